#pragma once

#include "case/net/LawCaseNet.h"
#include "common/CommonDialog.h"
#include "contacts/net/UserContactNet.h"

#include <memory>

class LawCaseOption;
class WigAddCasePersonInfo;

namespace Ui {
class DlgEditThirdInfo;
}

// "修改各方信息": changes one party of a case; it stays open until the
// service has answered, and keeps the values when the change is refused.
class DlgEditThirdInfo final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgEditThirdInfo)

public:
    explicit DlgEditThirdInfo(QWidget *parent);
    ~DlgEditThirdInfo() override;

    void setRoleContact(const LawCaseNet::RoleContact &party);

    WigAddCasePersonInfo *entry() const { return m_entry; }

signals:
    void signalUpdateThirdInfo();

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_cancle_clicked();
    void slotUpdateLawCaseRoleContact(bool reply);
    void slotContactList(QVector<UserContactNet::ContactListItem> contactsList);

private:
    std::unique_ptr<Ui::DlgEditThirdInfo> ui;
    LawCaseOption *m_caseOption = nullptr;
    WigAddCasePersonInfo *m_entry = nullptr;
};
