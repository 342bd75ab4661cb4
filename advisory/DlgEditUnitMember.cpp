/*
 * Edits one member of an advisory unit and posts it. newMember or setMemberInfo prepares the form
 * and sets the ids, where an empty m_memberId stands for a new member. The role is text in the
 * data but a row in the combo box, so it is converted on the way in and again on the way out.
 * After posting the form closes, and slotEditAdvisoryUnitMember reports the outcome.
 */
#include "advisory/DlgEditUnitMember.h"
#include "ui_DlgEditUnitMember.h"

#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/SheetDrawnRows.h"

namespace {

// Used as row numbers of comboBox_memberRole, so the values must follow the order of its entries.
enum MemberRole
{
    AdminRole = 0,
    PlainRole = 1
};

} // namespace

DlgEditUnitMember::DlgEditUnitMember(QWidget *parent)
    : CommonDialog(tr("企业成员"), parent), ui(std::make_unique<Ui::DlgEditUnitMember>()),
      m_option(new AdvisoryUnitOption(this))
{
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox_memberRole});
    setTitle(tr("企业成员"));
    connect(m_option, &AdvisoryUnitOption::signalEditAdvisoryUnitMember, this,
            &DlgEditUnitMember::slotEditAdvisoryUnitMember);
}

DlgEditUnitMember::~DlgEditUnitMember() = default;

void DlgEditUnitMember::newMember(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    m_memberId.clear();
    ui->lineEdit_memberName->clear();
    ui->lineEdit_memberPhone->clear();
    ui->lineEdit_memberJob->clear();
    // A new member starts out as administrator unless the user picks the other row.
    ui->comboBox_memberRole->setCurrentIndex(AdminRole);
}

void DlgEditUnitMember::setMemberInfo(const AdvisoryUnitNet::AdvisoryUnitMember &member)
{
    ui->lineEdit_memberName->setText(member.name);
    ui->lineEdit_memberPhone->setText(member.phone);
    ui->lineEdit_memberJob->setText(member.position);
    m_advisoryUnitId = member.advisoryUnitId;
    m_memberId = member.memberId;
    // Any text counts as administrator: "admin" selects row 0, an empty role row 1.
    ui->comboBox_memberRole->setCurrentIndex(member.role.isEmpty() ? PlainRole : AdminRole);
}

void DlgEditUnitMember::on_pushButton_cancle_clicked()
{
    close();
}

void DlgEditUnitMember::on_pushButton__ok_clicked()
{
    // Only the name is required; phone and position may be posted empty.
    if (ui->lineEdit_memberName->text().isEmpty()) {
        MessageBox box(this);
        box.setText(tr("请输入成员名称!"), QStringLiteral("确定"));
        box.exec();
        return;
    }
    AdvisoryUnitNet::AdvisoryUnitMember member;
    member.name = ui->lineEdit_memberName->text();
    member.phone = ui->lineEdit_memberPhone->text();
    member.position = ui->lineEdit_memberJob->text();
    // The reverse of setMemberInfo: row 0 becomes "admin", any other row an empty text.
    member.role = ui->comboBox_memberRole->currentIndex() == AdminRole ? QStringLiteral("admin") : QString();
    member.advisoryUnitId = m_advisoryUnitId;
    member.memberId = m_memberId;
    m_option->editAdvisoryUnitMember(Global::instance()->userInfo().allUserId, member);
    close();
}

void DlgEditUnitMember::slotEditAdvisoryUnitMember(bool result)
{
    // The id still held after closing tells which of the two actions was answered.
    const bool adding = m_memberId.isEmpty();
    // Both outcomes are told as information.
    if (result)
        Global::showInfoTip(adding ? QStringLiteral("新增成员成功") : QStringLiteral("修改成员成功"));
    else
        Global::showInfoTip(adding ? QStringLiteral("新增成员失败") : QStringLiteral("修改成员失败"));
    // After a failure the member list has nothing new to load, so no signal is sent.
    if (result)
        emit signalUpdateMembers();
}
