#pragma once

#include "common/CommonDialog.h"

#include <memory>

class LawCaseOption;
namespace Ui {
class WigCloseCase;
}

// Closes a case with a reason picked or typed in a small dialog, or reopens
// one at once. The service's answer is passed on unchanged.
class WigCloseCase final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCloseCase)

public:
    explicit WigCloseCase(QWidget *parent);
    ~WigCloseCase() override;

    // "2102" asks for the reason first; "2101" reopens at once; any other
    // status is no request this dialog can make.
    void setCaseInfo(const QString &lawCaseId, const QString &status);

signals:
    void signalCloseLawCase(bool reply);

public slots:
    void slotGetLawCaseCloseRecord(QStringList list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_ok_clicked();
    void on_pushButton_cancle_clicked();

private:
    std::unique_ptr<Ui::WigCloseCase> ui;
    LawCaseOption *m_caseOption = nullptr;
    QString m_lawCaseId;
    QString m_status;
};
