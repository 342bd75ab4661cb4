/*
 * Fills a form from one stage link and posts the changes back. setLinkDetail keeps the loaded
 * record in m_detail, which later supplies the ids for saving, the authority for the pickers and
 * the original assignees. Clicks on the time and assignee fields pass through eventFilter, which
 * opens a picker; its answer updates both the field and the member that is saved. The OK button
 * gathers these members, the text fields, the attachments and the reminders into one request, and
 * the button stays disabled until that request is answered or a transfer fails.
 */
#include "case/DlgLinkDetailInformation.h"

#include "case/CaseGlobal.h"
#include "case/DlgUpdateLaw.h"
#include "case/net/LawCaseOption.h"
#include "common/CaseFolders.h"
#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/WidAddFile.h"
#include "schedule/WigRemindManger.h"
#include "ui_DlgLinkDetailInformation.h"

#include <QEvent>
#include <QFileDialog>

#include <algorithm>

namespace {

// Puts the separator only between names: two people give "甲、乙", one gives the bare name, and an
// empty list gives an empty string.
QString joinNames(const QVector<Network::LawyerInfo> &people)
{
    QStringList names;
    for (const Network::LawyerInfo &person : people)
        names << person.realname;
    return names.join(QStringLiteral("、"));
}

} // namespace

DlgLinkDetailInformation::DlgLinkDetailInformation(QWidget *parent)
    : CommonDialog(QStringLiteral("环节详细信息"), parent), ui(new Ui::DlgLinkDetailInformation),
      m_option(new LawCaseOption(this))
{
    setupForm(*ui);
    m_reminds = new WigRemindManger(ui->frame, 2);
    m_reminds->hide();
    ui->verticalLayout_tixing->addWidget(m_reminds);
    // One calendar serves both time fields; m_editingStart tells OnDateTime which of them the
    // chosen time belongs to.
    m_calendar = new DateTimeCalendar(this, true);
    m_calendar->hide();
    m_files = new WidAddFile(getTempDataDir(), ui->frame, true);
    ui->verticalLayout_fujian->addWidget(m_files);
    m_lawyerPicker = new DlgUpdateLaw(this);
    m_lawyerPicker->hide();

    connect(m_calendar, &DateTimeCalendar::signalDateTime, this, &DlgLinkDetailInformation::OnDateTime);
    connect(m_lawyerPicker, &DlgUpdateLaw::signalCheckedMember, this,
            &DlgLinkDetailInformation::OnSetMembers);
    connect(m_option, &LawCaseOption::signalUpdateLawCaseFlowStageLinkRecord, this,
            &DlgLinkDetailInformation::OnUpdateLawCaseFlowStageLinkRecord);
    connect(m_option, &NetworkOption::signalTransferFinished, this,
            &DlgLinkDetailInformation::slotTransferFinished);
    // A line edit has no clicked signal, so eventFilter watches these three fields for mouse
    // releases.
    ui->lineEdit_linkDetailInfo_startTime->installEventFilter(this);
    ui->lineEdit_linkDetailInfo_endTime->installEventFilter(this);
    ui->lineEdit_linkDetailInfo_assign->installEventFilter(this);
}

DlgLinkDetailInformation::~DlgLinkDetailInformation()
{
    delete ui;
}

// Checks the assignees as loaded, not those picked since, so the answer stays the same however
// often the picker is used.
bool DlgLinkDetailInformation::selfIsLinkMember() const
{
    const QString self = Global::instance()->userInfo().allUserId;
    return std::any_of(m_detail.memberList.begin(), m_detail.memberList.end(),
                       [&](const Network::LawyerInfo &member) { return member.allUserId == self; });
}

void DlgLinkDetailInformation::setLinkDetail(const LawCaseNet::CaseStageLinkDetail &detail,
                                             const QVector<Network::LawyerInfo> &caseMembers)
{
    // Attachments and reminders of a link shown before must go first, or they could end up in this
    // one.
    m_files->clear(true);
    m_reminds->clear();
    m_detail = detail;
    m_pickedMembers.clear();
    const LawCaseNet::StageLink &link = detail.stageLinkBean;
    // Saving sends these two texts, not the contents of the fields. They start with the loaded
    // times, so a time the user doesn't touch goes back unchanged.
    m_startText = link.starttime;
    m_endText = link.overtime;
    ui->lineEdit->setText(link.name);
    ui->label_linkName->setText(link.stageName);
    ui->textEdit_linkDetailInfo->setPlainText(link.content);
    ui->lineEdit_linkDetailInfo_startTime->setText(link.starttime);
    ui->lineEdit_linkDetailInfo_endTime->setText(link.overtime);
    ui->lineEdit_linkDetailInfo_assign->setText(joinNames(detail.memberList));
    m_reminds->setReminds(detail.remindList);
    m_lawyerPicker->setData(caseMembers, detail.memberList);
    m_files->setFileList(detail.fileList, true, false);

    const bool mayEdit = detail.authority != 0;
    ui->pushButton_ok->setVisible(mayEdit);
    // An earlier request may have left the button disabled.
    ui->pushButton_ok->setEnabled(true);
    ui->lineEdit->setEnabled(mayEdit);
    ui->textEdit_linkDetailInfo->setEnabled(mayEdit);
    ui->pushButton_addFileSchedule->setVisible(mayEdit);
}

bool DlgLinkDetailInformation::eventFilter(QObject *watched, QEvent *event)
{
    // With authority 0 a click opens no picker, which matches the disabled inputs and hidden
    // buttons set in setLinkDetail.
    if (event->type() == QEvent::MouseButtonRelease && m_detail.authority != 0) {
        if (watched == ui->lineEdit_linkDetailInfo_startTime ||
            watched == ui->lineEdit_linkDetailInfo_endTime) {
            // Must be set before the calendar can answer, since OnDateTime relies on it to choose
            // the field.
            m_editingStart = watched == ui->lineEdit_linkDetailInfo_startTime;
            m_calendar->show();
        } else if (watched == ui->lineEdit_linkDetailInfo_assign) {
            m_lawyerPicker->show();
        }
    }
    return CommonDialog::eventFilter(watched, event);
}

void DlgLinkDetailInformation::OnDateTime(QString dateTime)
{
    if (m_editingStart) {
        ui->lineEdit_linkDetailInfo_startTime->setText(dateTime);
        m_startText = dateTime;
    } else {
        ui->lineEdit_linkDetailInfo_endTime->setText(dateTime);
        m_endText = dateTime;
    }
}

void DlgLinkDetailInformation::OnSetMembers(QVector<Network::LawyerInfo> memberList)
{
    // The picker never lists the user; he stays an assignee when he was one.
    m_pickedMembers.clear();
    // If the link was loaded with the user and B, and the picker returns C, the result is the user
    // and C. Taking the entry from m_detail after clearing the list keeps the user from being
    // added again on a second pick, and the break keeps him to one entry.
    if (selfIsLinkMember()) {
        const QString self = Global::instance()->userInfo().allUserId;
        for (const Network::LawyerInfo &member : qAsConst(m_detail.memberList)) {
            if (member.allUserId == self) {
                m_pickedMembers.append(member);
                break;
            }
        }
    }
    m_pickedMembers += memberList;
    ui->lineEdit_linkDetailInfo_assign->setText(joinNames(m_pickedMembers));
}

void DlgLinkDetailInformation::on_pushButton_addFileSchedule_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("附件"), QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void DlgLinkDetailInformation::on_pushButton_ok_clicked()
{
    QStringList userList;
    for (const Network::LawyerInfo &member : qAsConst(m_pickedMembers))
        userList << member.allUserId;
    const LawCaseNet::StageLink &link = m_detail.stageLinkBean;
    // One request at a time: a second press would upload the attachments twice.
    ui->pushButton_ok->setEnabled(false);
    // Attachments go out as a difference, the ids of removed files and the paths of new local
    // ones, while title, content and times are sent in full.
    m_option->updateLawCaseFlowStageLinkRecord(
        Global::instance()->userInfo().allUserId, link.lawCaseId, ui->lineEdit->text(), link.stageLinkId,
        m_startText, m_endText, ui->textEdit_linkDetailInfo->toPlainText(), m_files->deletedFileIds(),
        userList, m_files->addedFilePaths(), m_reminds->reminds());
}

void DlgLinkDetailInformation::on_pushButton_cancel_clicked()
{
    close();
}

void DlgLinkDetailInformation::OnUpdateLawCaseFlowStageLinkRecord(bool result, QString msg,
                                                                  LawCaseNet::AddStageLinkReply reply)
{
    Q_UNUSED(reply)
    ui->pushButton_ok->setEnabled(true);
    // The button is already enabled again here, so after a refusal the user can correct the input
    // and retry.
    if (!result) {
        Global::showErrorTip(msg);
        return;
    }
    emit CaseGlobal::instance()->SigUpdateStageLinkData();
    close();
}

// A successful transfer leaves the button disabled, because the record's own reply in
// OnUpdateLawCaseFlowStageLinkRecord enables it.
void DlgLinkDetailInformation::slotTransferFinished(QString, bool succeeded)
{
    // The network layer has told the user; the input stays for another try.
    if (!succeeded)
        ui->pushButton_ok->setEnabled(true);
}
