#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "common/CommonDialog.h"

#include <memory>

class AdvisoryUnitOption;
namespace Ui {
class DlgEditUnitMember;
}

// The member form "企业成员": adds or modifies one member of a unit. It posts
// and closes at once; the tip and signalUpdateMembers follow the answer.
class DlgEditUnitMember final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgEditUnitMember)

public:
    explicit DlgEditUnitMember(QWidget *parent);
    ~DlgEditUnitMember() override;

    void newMember(const QString &advisoryUnitId);
    void setMemberInfo(const AdvisoryUnitNet::AdvisoryUnitMember &member);

signals:
    void signalUpdateMembers();

public slots:
    void on_pushButton_cancle_clicked();
    void on_pushButton__ok_clicked();
    void slotEditAdvisoryUnitMember(bool result);

private:
    std::unique_ptr<Ui::DlgEditUnitMember> ui;
    AdvisoryUnitOption *m_option;
    QString m_advisoryUnitId;
    QString m_memberId;
};
