#pragma once

#include "case/net/LawCaseNet.h"

#include <QVector>
#include <QWidget>

namespace Ui {
class CaseInfoShow;
}

// The read-only panel at the top of a case's details page: the case's main
// data as caption/value pairs, the payments received as payment tiles
// (three to a line) and the remarks. It sends nothing; the details page
// fills it.
class CaseInfoShow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseInfoShow)

public:
    explicit CaseInfoShow(QWidget *parent);
    ~CaseInfoShow() override;

    // Empties the values and the payments; the start time and the amount
    // caption stay until the next setCaseInfo.
    void clearInfo();
    void setCaseDetail(const LawCaseNet::CaseDetailTwo &detail);
    void setCaseInfo(const LawCaseNet::LawCaseInfo &info);
    void setMembers(const QVector<Network::LawyerInfo> &members);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::CaseInfoShow *ui;
    const int m_accountColumns = 3;
};
