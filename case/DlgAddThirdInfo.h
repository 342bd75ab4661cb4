#pragma once

#include "case/net/LawCaseNet.h"
#include "common/CommonDialog.h"

#include <QPointer>
#include <QVector>

#include <memory>

class LawCaseOption;
class WigAddCasePersonInfo;
class WigAddThird;

namespace Ui {
class DlgAddThirdInfo;
}

// "新建各方信息": adds the named parties of its list to a case, one request
// after the other. Each party the service takes leaves the list with a tip
// and a reload signal; a refusal stops with the rest still in the list, so
// nothing typed is lost. The dialog closes once every party is added.
class DlgAddThirdInfo final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddThirdInfo)

public:
    explicit DlgAddThirdInfo(QWidget *parent);
    ~DlgAddThirdInfo() override;

    void setLawCaseId(const QString &lawCaseId);
    // Replaces all entries by one showing the party.
    void setRoleContact(const LawCaseNet::RoleContact &party);

    WigAddThird *partyList() const { return m_addThird; }

signals:
    void signalUpdateThirdInfo();

private slots:
    void on_pushButton_cancle_clicked();
    void on_pushButton_OK_clicked();
    void slotAddLawCaseRoleContact(bool reply);
    void slotTransferFinished(QString fileId, bool succeeded);

private:
    void sendNext();
    void stopSending();

    std::unique_ptr<Ui::DlgAddThirdInfo> ui;
    LawCaseOption *m_caseOption = nullptr;
    WigAddThird *m_addThird = nullptr;
    QString m_lawCaseId;
    // Entries still to send, the first one on its way.
    QVector<QPointer<WigAddCasePersonInfo>> m_pending;
};
