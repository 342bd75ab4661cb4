/*
 * Shows one stage link of a case and sends the user's changes to the service. setLinkDetail stores
 * the whole detail in m_detail and fills the panel from it; later actions take their ids and old
 * values from there. Each request goes out through m_option and its answer comes back to a slot,
 * which updates the panel or emits signalUpDateStageLink to have the detail fetched again.
 * m_finished locks most editing, and hasAuthority guards the members, the working time and the
 * deletion. setCaseMembers supplies the people to choose from, so it must run before the member
 * picker or the editor opens.
 */
#include "case/WigStageLinkInfo.h"

#include "case/DlgAddOprateManual.h"
#include "case/DlgLinkDetailInformation.h"
#include "case/DlgManhourProgress.h"
#include "case/DlgUpdateLaw.h"
#include "case/WigCaseOperateManual.h"
#include "case/net/LawCaseOption.h"
#include "common/CaseFolders.h"
#include "common/CommonDialog.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/net/ScheduleNet.h"
#include "ui_WigStageLinkInfo.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolTip>

WigStageLinkInfo::WigStageLinkInfo(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigStageLinkInfo), m_option(new LawCaseOption(this))
{
    ui->setupUi(this);
    connect(m_option, &LawCaseOption::signalUpdateLawCaseFlowStageLinkStatus, this,
            &WigStageLinkInfo::slotUpdateLawCaseFlowStageLinkStatus);
    connect(m_option, &LawCaseOption::signalUpdateStageLinkWorkingTime, this,
            &WigStageLinkInfo::slotUpdateStageLinkWorkingTime);
    connect(m_option, &LawCaseOption::signalDeleteLawCaseFlowManual, this,
            &WigStageLinkInfo::slotDeleteLawCaseFlowManual);
    connect(m_option, &LawCaseOption::signalDeleteLawCaseFlowStageLink, this,
            &WigStageLinkInfo::slotDeleteLawCaseFlowStageLink);
    connect(m_option, &LawCaseOption::signalUpdateLawCaseFlowStageLinkMemeber, this,
            &WigStageLinkInfo::slotUpdateLawCaseFlowStageLinkMemeber);

    m_lawyerPicker = new DlgUpdateLaw(this);
    m_lawyerPicker->hide();
    connect(m_lawyerPicker, &DlgUpdateLaw::signalCheckedMember, this, &WigStageLinkInfo::slotSetMembers);
    m_manhour = new DlgManhourProgress(this);
    connect(m_manhour, &DlgManhourProgress::signalTime, this, &WigStageLinkInfo::slotTime);
    m_manualDialog = new DlgAddOprateManual(this);
    m_manualDialog->hide();
    connect(m_manualDialog, &DlgAddOprateManual::signalUpdateManual, this,
            &WigStageLinkInfo::slotUpdateManual);
    m_workRecords = new WigWorkRecordManager(2, this);
    m_workRecords->setTopBarVisible(false);
    connect(m_workRecords, &WigWorkRecordManager::signalSettingSchedule, this,
            &WigStageLinkInfo::slotSettingSchedule);
    // A record saved, edited or deleted in the panel's list shows once the
    // link's detail is fetched again.
    connect(m_workRecords, &WigWorkRecordManager::signalUpDateWorkRecordList, this,
            [this] { emit signalUpDateStageLink(m_detail.stageLinkBean.stageLinkId, false); });
    ui->verticalLayout_gzjl->addWidget(m_workRecords);

    // Clicks and hovering on these four widgets are handled in eventFilter, not through signals of
    // their own.
    ui->frame_caseAddPerson->installEventFilter(this);
    ui->frame_caseTime->installEventFilter(this);
    ui->label_caseManualMore->installEventFilter(this);
    ui->label_caseMember->installEventFilter(this);
}

WigStageLinkInfo::~WigStageLinkInfo()
{
    delete ui;
}

QString WigStageLinkInfo::allUserId() const
{
    return Global::instance()->userInfo().allUserId;
}

// Any value other than 0 counts as permission. The answer follows the detail on show, so it can
// change with each setLinkDetail.
bool WigStageLinkInfo::hasAuthority() const
{
    return m_detail.authority != 0;
}

// The layout is the only record of the cards. Entries that hold no widget, or another kind of
// widget, are skipped by the cast.
QVector<WigCaseOperateManual *> WigStageLinkInfo::manualCards() const
{
    QVector<WigCaseOperateManual *> cards;
    for (int i = 0; i < ui->verticalLayout_caseczzn->count(); ++i) {
        if (auto *card =
                qobject_cast<WigCaseOperateManual *>(ui->verticalLayout_caseczzn->itemAt(i)->widget()))
            cards.append(card);
    }
    return cards;
}

void WigStageLinkInfo::setLinkDetail(const LawCaseNet::CaseStageLinkDetail &detail)
{
    // Must come first: addManualCard takes the case name from m_detail, and hasAuthority reads it
    // for the button text below.
    m_detail = detail;
    setMembers(detail.memberList);
    showStageLink(detail.stageLinkBean);
    // Cards of the link shown before would otherwise stay above the new ones.
    clearLayout(ui->verticalLayout_caseczzn);
    for (const LawCaseNet::LawCaseFlowManualBean &manual : detail.lawCaseFlowManualList)
        addManualCard(manual);
    const bool hasManuals = !detail.lawCaseFlowManualList.isEmpty();
    ui->label_caseManualMore->setVisible(hasManuals);
    if (hasManuals)
        setManualsUnfolded(true);
    else
        ui->frame_czzn->hide();
    // Without manuals the frame is hidden directly, not through setManualsUnfolded, so the flag is
    // set here to match.
    m_manualsUnfolded = hasManuals;
    m_workRecords->showRecordList(detail.lawCaseRecordList);
    ui->pushButton_Save->setText(hasAuthority() ? QStringLiteral("编辑") : QStringLiteral("查看"));
}

// These are all the people of the case, offered for choice; the link's own assignees are kept in
// m_detail.memberList.
void WigStageLinkInfo::setCaseMembers(const LawCaseNet::Members &members)
{
    m_members = members;
}

WigCaseOperateManual *WigStageLinkInfo::addManualCard(const LawCaseNet::LawCaseFlowManualBean &manual)
{
    auto *card = new WigCaseOperateManual(ui->frame_czzn);
    connect(card, &WigCaseOperateManual::signalModifyOperateManual, this,
            &WigStageLinkInfo::slotModifyOperateManual);
    connect(card, &WigCaseOperateManual::signalDeleteOperateManual, this,
            &WigStageLinkInfo::slotDeleteOperateManual);
    ui->verticalLayout_caseczzn->addWidget(card);
    // The case name comes from m_detail, so the detail must be stored before a card is added.
    card->setManual(manual, m_detail.lawCaseName);
    return card;
}

// Keeps the flag, the frame and the look of the toggle label in step; eventFilter flips the flag
// to decide the next state.
void WigStageLinkInfo::setManualsUnfolded(bool unfolded)
{
    m_manualsUnfolded = unfolded;
    ui->frame_czzn->setVisible(unfolded);
    ui->label_caseManualMore->setProperty("unfold", unfolded);
    repolishWidget(ui->label_caseManualMore);
}

// Writes to the widgets only and leaves m_detail alone, so a caller with a newer link must store
// it as well. A link with 1 hour and 30 minutes shows as "1小时30分", and an empty overtime hides the
// two labels that go with the end time.
void WigStageLinkInfo::showStageLink(const LawCaseNet::StageLink &link)
{
    ui->label_time->setText(QStringLiteral("%1小时%2分").arg(link.hours).arg(link.minutes));
    const bool hasDeadline = !link.overtime.isEmpty();
    ui->label_7->setVisible(hasDeadline);
    ui->label_9->setVisible(hasDeadline);
    ui->label_endTime->setText(link.overtime);
    ui->lineEdit_caseLinkTitle->setText(link.name);
    ui->lineEdit_caseLinkTitle->setProperty("finish", link.status != 0);
    repolishWidget(ui->lineEdit_caseLinkTitle);
    // setChecked does not emit clicked, so showing a status never sends a status request.
    ui->checkBox_finished->setChecked(link.status != 0);
    setLinkState(link.status != 0);
}

// The one place that sets m_finished, which eventFilter and slotTime consult. A finished link
// loses its editing buttons and the pointing hand, but its check box stays usable.
void WigStageLinkInfo::setLinkState(bool finished)
{
    m_finished = finished;
    ui->frame_caseTime->setCursor(finished ? Qt::ArrowCursor : Qt::PointingHandCursor);
    ui->frame_caseAddPerson->setCursor(finished ? Qt::ArrowCursor : Qt::PointingHandCursor);
    ui->frame_2->setVisible(!finished);
    ui->pushButton_Save->setVisible(!finished);
    ui->pushButton_delete_stageLinke->setVisible(!finished);
    ui->pushButton_addczzn->setEnabled(!finished);
    // A finished link can be reopened.
    ui->checkBox_finished->setEnabled(true);
}

// The label may show the names cut short, so the full text is kept in its whatsThis for the
// tooltip. m_detail is updated too, because the picker opens with the assignees found there.
void WigStageLinkInfo::setMembers(QVector<Network::LawyerInfo> members)
{
    m_detail.memberList = members;
    const QString names = joinLawyerNames(members);
    elideLabelText(ui->label_caseMember, names);
    ui->label_caseMember->setWhatsThis(names);
}

bool WigStageLinkInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Tested before m_finished, so the manuals of a finished link can still be folded and
    // unfolded. The branches below work on an unfinished link only.
    if (event->type() == QEvent::MouseButtonRelease && watched == ui->label_caseManualMore) {
        setManualsUnfolded(!m_manualsUnfolded);
    } else if (!m_finished && event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->frame_caseAddPerson) {
            if (!hasAuthority()) {
                Global::showErrorTip(QStringLiteral("没有权限"));
            } else {
                // The first list is everyone to choose from, the second those already assigned.
                m_lawyerPicker->setData(m_members.memberList, m_detail.memberList);
                m_lawyerPicker->show();
            }
        } else if (watched == ui->frame_caseTime) {
            if (!hasAuthority()) {
                Global::showErrorTip(QStringLiteral("没有权限"));
            } else {
                m_manhour->setTime(m_detail.stageLinkBean.hours, m_detail.stageLinkBean.minutes);
                // Centred above the pointer, its bottom edge at the pointer.
                const QPoint pointer = QCursor::pos();
                const QSize size = sizeWhenShown(m_manhour);
                // With the pointer at (500, 400), a dialog of 300 by 200 is asked to open at (350,
                // 200): it reaches from 350 to 650 and ends at height 400. The size is needed
                // before the dialog is visible, hence sizeWhenShown.
                showOnScreen(m_manhour, pointer - QPoint(size.width() / 2, size.height()), pointer);
                m_manhour->activateWindow();
            }
        }
    } else if (!m_finished && event->type() == QEvent::Enter) {
        // Entering any other watched widget takes the names away again.
        if (watched == ui->label_caseMember)
            QToolTip::showText(QCursor::pos(), ui->label_caseMember->whatsThis(), ui->label_caseMember);
        else
            QToolTip::hideText();
    }
    // The events are only observed here; the base class lets them go on to the widget.
    return QWidget::eventFilter(watched, event);
}

void WigStageLinkInfo::on_checkBox_finished_clicked(bool checked)
{
    // The box has already flipped when this runs, so the old status is saved from the record for a
    // refusal. m_finished and the editing buttons keep their state until showStageLink runs again.
    m_statusBeforeClick = m_detail.stageLinkBean.status;
    m_detail.stageLinkBean.status = checked ? 1 : 0;
    m_option->updateLawCaseFlowStageLinkStatus(allUserId(), checked ? 1 : 0,
                                               m_detail.stageLinkBean.stageLinkId);
}

void WigStageLinkInfo::slotUpdateLawCaseFlowStageLinkStatus(QString code, QString msg)
{
    if (code == QLatin1String("1")) {
        // Here the second argument is true, since the link's status changed; the other places that
        // emit this signal pass false.
        emit signalUpDateStageLink(m_detail.stageLinkBean.stageLinkId, true);
        return;
    }
    // Refused: the box shows again what the service holds.
    m_detail.stageLinkBean.status = m_statusBeforeClick;
    ui->checkBox_finished->setChecked(m_statusBeforeClick != 0);
    Global::showErrorTip(msg);
}

void WigStageLinkInfo::slotTime(int hours, int min)
{
    // Checked again because a time may arrive after the link was marked finished. The permission
    // was tested before the dialog opened.
    if (m_finished)
        return;
    m_option->updateStageLinkWorkingTime(allUserId(), m_detail.stageLinkBean.stageLinkId,
                                         QString::number(hours), QString::number(min));
}

void WigStageLinkInfo::slotUpdateStageLinkWorkingTime(LawCaseNet::UpdateLinkStatusReply reply)
{
    if (reply.code != QLatin1String("1")) {
        Global::showErrorTip(QStringLiteral("设置工时失败"));
        return;
    }
    // The reply carries the link itself, so the record and the labels take the service's values,
    // not the ones typed. The next opening of the time dialog starts from this record.
    m_detail.stageLinkBean = reply.bean;
    showStageLink(reply.bean);
    emit signalUpDateStageLink(reply.bean.stageLinkId, false);
    Global::showInfoTip(QStringLiteral("设置工时成功"));
}

// Builds the full new list of assignees and sends it whole. If the user and B are assigned and the
// picker returns C, the list becomes the user and C, and B is dropped; if the user was not
// assigned, it is just the picker's choice.
void WigStageLinkInfo::slotSetMembers(QVector<Network::LawyerInfo> members)
{
    // The picker never lists the user; he stays first when he was an assignee.
    m_pendingMembers.clear();
    const QString self = allUserId();
    for (const Network::LawyerInfo &member : qAsConst(m_detail.memberList)) {
        if (member.allUserId == self) {
            m_pendingMembers.append(member);
            break;
        }
    }
    m_pendingMembers += members;
    QStringList userList;
    for (const Network::LawyerInfo &member : qAsConst(m_pendingMembers))
        userList << member.allUserId;
    // The list waits in m_pendingMembers until the service agrees; until then the panel shows the
    // old names.
    m_option->updateLawCaseFlowStageLinkMemeber(allUserId(), m_detail.stageLinkBean.lawCaseId,
                                                m_detail.stageLinkBean.stageLinkId, userList);
}

void WigStageLinkInfo::slotUpdateLawCaseFlowStageLinkMemeber(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("更新负责人失败"));
        return;
    }
    // The reply says only yes or no, so the names come from the list kept when the request was
    // sent.
    setMembers(m_pendingMembers);
    Global::showInfoTip(QStringLiteral("更新负责人成功"));
}

void WigStageLinkInfo::on_pushButton_delete_stageLinke_clicked()
{
    if (!hasAuthority()) {
        Global::showErrorTip(QStringLiteral("没有权限"));
        return;
    }
    MessageBox box(this);
    box.setText(QStringLiteral("确定要删除该进程吗？"), QStringLiteral("删除"));
    // Any result other than 1 leaves the link as it is.
    if (box.exec() != 1)
        return;
    // The user who deletes is named, so the service checks his right.
    m_option->deleteLawCaseFlowStageLink(allUserId(), m_detail.stageLinkBean.stageLinkId);
}

void WigStageLinkInfo::slotDeleteLawCaseFlowStageLink(QString code)
{
    if (code != QLatin1String("1")) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return;
    }
    // The panel does not clear itself; the receiver gets the deleted link and has to act on it.
    emit signalDeleteStageLink(m_detail.stageLinkBean);
    Global::showInfoTip(QStringLiteral("删除成功"));
}

void WigStageLinkInfo::on_pushButton_addczzn_clicked()
{
    // A new manual is tied to the link on show by its id, while an edited one passes its own
    // relevanceId.
    m_manualDialog->prepare(true, m_detail.stageLinkBean.stageLinkId, m_detail.lawCaseName);
    m_manualDialog->show();
}

void WigStageLinkInfo::slotModifyOperateManual(LawCaseNet::LawCaseFlowManualBean manual)
{
    m_manualDialog->prepare(false, manual.relevanceId, m_detail.lawCaseName);
    m_manualDialog->setManual(manual);
    m_manualDialog->show();
}

void WigStageLinkInfo::slotDeleteOperateManual(QString manualId)
{
    m_option->deleteLawCaseFlowManual(allUserId(), manualId);
}

void WigStageLinkInfo::slotDeleteLawCaseFlowManual(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("删除操作指南失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除操作指南成功"));
    // The reply does not name the manual, so no card is removed here; the card goes when the
    // link's detail is set again.
    emit signalUpDateStageLink(m_detail.stageLinkBean.stageLinkId, false);
}

// Unlike a deletion, an added or edited manual is put on the panel directly, without fetching the
// detail. An edited one is matched by id, and if no card has that id nothing changes.
void WigStageLinkInfo::slotUpdateManual(bool bAdd, LawCaseNet::LawCaseFlowManualBean manual)
{
    if (!bAdd) {
        for (WigCaseOperateManual *card : manualCards()) {
            if (card->manual().id == manual.id) {
                card->setManual(manual, m_detail.lawCaseName);
                return;
            }
        }
        return;
    }
    addManualCard(manual);
    // setLinkDetail hides the toggle of a link without manuals, so the first card added has to
    // bring it back.
    ui->label_caseManualMore->show();
    setManualsUnfolded(true);
}

void WigStageLinkInfo::on_pushButton_caseAddGzjl_clicked()
{
    // setLinkDetail gives the record panel only its list, so the case and the link are named here,
    // before a record is added.
    m_workRecords->setLawCaseAndStageLink(m_detail.stageLinkBean.lawCaseId,
                                          m_detail.stageLinkBean.stageLinkId);
    m_workRecords->addWorkRecord();
}

void WigStageLinkInfo::on_pushButton_Save_clicked()
{
    // The dialog is made on the first click and kept; it is filled anew each time, so it opens
    // with the current detail and case members.
    if (!m_editor)
        m_editor = new DlgLinkDetailInformation(this);
    m_editor->setLinkDetail(m_detail, m_members.memberList);
    m_editor->show();
}

// Opens the form for a new schedule, filled in from a work record. The dialog is built once and
// reused, which also keeps signalReturn connected a single time.
void WigStageLinkInfo::slotSettingSchedule(CaseRecordNet::CaseRecordData record)
{
    if (!m_scheduleDialog) {
        m_scheduleDialog = new CommonDialog(QStringLiteral("新增日程"), this);
        auto *frame = new QFrame(m_scheduleDialog);
        auto *layout = new QHBoxLayout(frame);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        m_scheduleForm = new WigAddModifySchedule(frame);
        m_scheduleForm->setGuideEnabled(false);
        m_scheduleForm->hideTitleBar();
        layout->addWidget(m_scheduleForm);
        m_scheduleDialog->setContentWidget(frame);
        m_scheduleDialog->setFixedSize(scaleByDpi(600), scaleByDpi(500));
        // The form leaves after a confirmed save.
        connect(m_scheduleForm, &WigAddModifySchedule::signalReturn, m_scheduleDialog, &QWidget::close);
    }
    // Set at each opening, because the schedule is a new one even though its fields arrive filled.
    m_scheduleForm->setModify(false);
    ScheduleNet::ScheduleDetailReply detail;
    // Only the start, text, case, place and files are taken from the record; the other fields keep
    // the defaults of a fresh reply.
    detail.startdate = record.startTime;
    detail.content = record.content;
    detail.lawCaseId = record.lawCaseId;
    detail.casename = record.lawCaseName;
    detail.address = record.recordPlace;
    detail.allFileList = record.fileList;
    m_scheduleForm->setScheduleDetail(detail);
    m_scheduleDialog->show();
}
