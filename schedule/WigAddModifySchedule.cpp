/*
 * Edits one schedule entry, either new or existing, and sends it to the service through m_option.
 * Some fields live in the form, others in the pop-ups, pickers, reminder editor and file list, and
 * are gathered only on saving. A load or a save raises a flag that disables OK until the reply or
 * a failed transfer lowers it. The host picks the mode first and then loads or presets the entry,
 * because switching to a new entry resets the form. A successful save emits signalUpdateSchelue
 * and then signalReturn.
 */
#include "schedule/WigAddModifySchedule.h"

#include "common/Constants.h"
#include "common/DateTimeCalendar.h"
#include "common/FirstRunGuide.h"
#include "common/Global.h"
#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "contacts/DlgAddPerson.h"
#include "pickers/DlgCaseList.h"
#include "schedule/StyleProperty.h"
#include "schedule/WidgetScheduleType.h"
#include "schedule/WigRemindManger.h"
#include "schedule/WigScheduleAddrEdit.h"
#include "schedule/net/ScheduleOption.h"
#include "ui_WigAddModifySchedule.h"

#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>

namespace {

// Without an AM/PM marker, hh counts 24 hours, so five past two in the afternoon reads 14:05.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm");
constexpr int RemindColumns = 2;
constexpr int GuideStep = 6;

QString nowText()
{
    return QDateTime::currentDateTime().toString(DateTimeFormat);
}

// The attachments' local folder; empty without a realname.
QString getScheduleDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_SCHEDULE);
}

} // namespace

WigAddModifySchedule::WigAddModifySchedule(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigAddModifySchedule), m_files(nullptr), m_reminds(nullptr),
      m_option(nullptr), m_personPicker(nullptr), m_casePicker(nullptr), m_calendar(nullptr),
      m_typePopUp(nullptr), m_addrPopUp(nullptr)
{
    ui->setupUi(this);
    // The form filters its own events to notice when it is shown; see eventFilter.
    installEventFilter(this);
    ui->lineEdit_dateTime->installEventFilter(this);
    ui->textEdit_content->setMinimumHeight(scaleByDpi(200));
    // Without focus the field takes no typing, so the user changes the date only through the
    // picker or the clear button, and the text keeps the expected format.
    ui->lineEdit_dateTime->setFocusPolicy(Qt::NoFocus);

    // The folder is worked out once, here, so the user's realname has to be known before the form
    // is built.
    m_files = new WidAddFile(getScheduleDir(), this, true);
    ui->verticalLayout_fujian->addWidget(m_files);
    m_reminds = new WigRemindManger(this, RemindColumns);
    ui->verticalLayout_tixing->addWidget(m_reminds);

    setDateTimeText(nowText());

    m_option = new ScheduleOption(this);
    m_personPicker = new DlgAddPerson(this);
    m_casePicker = new DlgCaseList(this);
    m_calendar = new DateTimeCalendar(this, true);
    m_typePopUp = new WidgetScheduleType(this);
    m_addrPopUp = new WigScheduleAddrEdit(this);
    connect(m_personPicker, &DlgAddPerson::signalChossePerson, this, &WigAddModifySchedule::slotSetCheckName);
    connect(m_casePicker, &DlgCaseList::signalCaseInfo, this, &WigAddModifySchedule::slotCaseInfo);
    connect(m_calendar, &DateTimeCalendar::signalDateTime, this, &WigAddModifySchedule::slotDateTimeChanged);
    connect(m_typePopUp, &WidgetScheduleType::signalScheduleType, this,
            &WigAddModifySchedule::slotScheduleType);
    connect(m_addrPopUp, &WigScheduleAddrEdit::signalScheduleAddr, this,
            &WigAddModifySchedule::slotScheduleAddr);
    connect(m_option, &ScheduleOption::signalAgendaReminByIdReply, this,
            &WigAddModifySchedule::slotAgendaReminByIdReply);
    connect(m_option, &ScheduleOption::signalUpdateAgendaReply, this,
            &WigAddModifySchedule::slotUpdateAgendaReply);
    connect(m_option, &ScheduleOption::signalAddUserAgendaReply, this,
            &WigAddModifySchedule::slotAddUserAgendaReply);
    // A request lost on the way never answers: the form must not stay locked.
    connect(m_option, &ScheduleOption::signalTransferFinished, this,
            &WigAddModifySchedule::slotTransferFinished);

    // Gives each button a defined "bChecked" value from the start, so the style sheet's selectors
    // have something to match.
    setAtMarked(false);
    setTypeMarked(false);
    setAddrMarked(false);
    setCaseMarked(false);
}

WigAddModifySchedule::~WigAddModifySchedule()
{
    delete ui;
}

// Chooses which request OK sends. Switching to a new entry also empties the form, so presets such
// as setStartDay or setScheduleDetail have to follow this call. Switching to editing leaves the
// fields alone, since loadSchedule clears them; loadSchedule in turn does not set the mode, so
// both calls are needed to edit an entry.
void WigAddModifySchedule::setModify(bool modify)
{
    m_modify = modify;
    setWindowTitle((modify ? QStringLiteral("编辑") : QStringLiteral("新建")) + QStringLiteral("日程"));
    if (!modify) {
        // A detail still on its way belongs to the entry edited before.
        m_loading = false;
        updateOkEnabled();
        resetForm();
    }
}

void WigAddModifySchedule::loadSchedule(const QString &id)
{
    // Until the entry arrives the form shows nothing of another one, and OK
    // cannot write its empty fields over it.
    resetForm();
    // Remembered for two uses: matching the reply to this load, and naming the entry when an
    // update is sent.
    m_scheduleId = id;
    m_loading = true;
    updateOkEnabled();
    m_option->getAgendaRemindById(Global::instance()->userInfo().allUserId, id);
}

// Fills the form from a detail the caller already holds. No request is sent, and neither the mode
// nor m_scheduleId changes.
void WigAddModifySchedule::setScheduleDetail(const ScheduleNet::ScheduleDetailReply &detail)
{
    fillFromDetail(detail, true);
}

// A fixed case takes the place of the user's choice when saving, which is why its button
// disappears. resetForm does not touch it, so it stays in force from one entry to the next.
void WigAddModifySchedule::setRelevanceCase(bool fixed, const QString &caseId)
{
    if (fixed) {
        m_fixedCaseId = caseId;
        ui->pushButton_rcRelevanceCase->hide();
    }
    m_fixedCase = fixed;
}

// Read at the moment the form is shown, so it has to be set before that to have an effect.
void WigAddModifySchedule::setGuideEnabled(bool enabled)
{
    m_guideEnabled = enabled;
}

void WigAddModifySchedule::hideTitleBar()
{
    ui->frame->hide();
}

// Combines the given day with the current time: "2024-03-05" set at 14:20 gives "2024-03-05
// 14:20". A day that does not parse makes the date-time invalid, which formats as an empty text
// and leaves the entry without a start.
void WigAddModifySchedule::setStartDay(const QString &day)
{
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    setDateTimeText(QDateTime(date, QTime::currentTime()).toString(DateTimeFormat));
}

// Empties whatever describes an entry, including the parts held by the pop-ups and child editors,
// and sets the start to now. The mode, the entry id, the fixed case and the loading and saving
// flags are left to the callers.
void WigAddModifySchedule::resetForm()
{
    setDateTimeText(nowText());
    ui->textEdit_content->setPlainText(QString());
    m_relatedCaseId.clear();
    m_participants.clear();
    m_addrPopUp->clear();
    m_reminds->clear();
    m_files->clear(true);
    m_personPicker->clearSelection();
    m_typePopUp->setScheduleType(WidgetScheduleType::GeneralSchedule);
    setAtMarked(false);
    setTypeMarked(false);
    setAddrMarked(false);
    setCaseMarked(false);
}

// Starts from a reset form so that nothing of the previous entry remains, then spreads the detail
// over the fields and the helper widgets. The button marks are set here as well, because they do
// not follow from the stored values by themselves. keepFileIds is handed on to the file list: true
// for a detail given by the caller, false for one loaded by id.
void WigAddModifySchedule::fillFromDetail(const ScheduleNet::ScheduleDetailReply &detail, bool keepFileIds)
{
    resetForm();
    m_relatedCaseId = detail.lawCaseId;
    setCaseMarked(!detail.lawCaseId.isEmpty());
    setTypeMarked(detail.type == WidgetScheduleType::CourtHearing);
    setAddrMarked(!detail.address.isEmpty());
    m_addrPopUp->setAddress(detail.address);
    m_typePopUp->setScheduleType(detail.type);
    setDateTimeText(detail.startdate);
    ui->textEdit_content->setPlainText(detail.content);

    m_participants = detail.receiverList;
    setAtMarked(!m_participants.isEmpty());
    // The picker works with LawyerInfo and the service with ReceiverInfo, so the participants are
    // converted in both directions; slotSetCheckName does the reverse.
    QVector<Network::LawyerInfo> persons;
    for (const ScheduleNet::ReceiverInfo &receiver : m_participants) {
        Network::LawyerInfo person;
        person.allUserId = receiver.allUserId;
        person.realname = receiver.realname;
        persons.append(person);
    }
    m_personPicker->setSelectedPersons(persons, QString());

    m_reminds->setReminds(detail.remindList);
    m_files->setFileList(detail.allFileList, true, keepFileIds);
}

// Every change of the start goes through here, which keeps the clear button visible exactly while
// there is a text to clear.
void WigAddModifySchedule::setDateTimeText(const QString &text)
{
    ui->lineEdit_dateTime->setText(text);
    ui->pushButton_scheduleClearDate->setVisible(!text.isEmpty());
}

void WigAddModifySchedule::setAtMarked(bool marked)
{
    setStyleProperty(ui->pushButton_scheduleAt, "bChecked", marked);
}

void WigAddModifySchedule::setTypeMarked(bool marked)
{
    setStyleProperty(ui->pushButton_scheduleType, "bChecked", marked);
}

void WigAddModifySchedule::setAddrMarked(bool marked)
{
    setStyleProperty(ui->pushButton_scheduleAddr, "bChecked", marked);
}

void WigAddModifySchedule::setCaseMarked(bool marked)
{
    setStyleProperty(ui->pushButton_rcRelevanceCase, "bChecked", marked);
}

bool WigAddModifySchedule::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        showGuide();
    else if (watched == ui->lineEdit_dateTime && event->type() == QEvent::MouseButtonRelease)
        openDateTimePicker();
    // The base class returns false, so watched events are only observed and still reach their
    // widget.
    return QWidget::eventFilter(watched, event);
}

void WigAddModifySchedule::showGuide()
{
    if (!m_guideEnabled)
        return;
    // The add line is measured when the step goes out, once the host has
    // slid the form into place.
    FirstRunGuide::request(m_reminds, KEY_NEW_GUID_SCHEDULE_ADD, GuideStep,
                           [reminds = m_reminds](QPixmap &snapshot, QRect &onScreen) {
                               QRect frame;
                               // The call also fills frame, so it has to come before frame is
                               // mapped to the screen.
                               snapshot = reminds->grabNewGuidFrame(frame);
                               // The add line lies inside the reminder editor, which lies in
                               // the scrolled contents: map through the editor itself.
                               onScreen = QRect(reminds->mapToGlobal(frame.topLeft()), frame.size());
                           });
}

void WigAddModifySchedule::showPopUp(QWidget *popUp)
{
    // Lines the pop-up's right edge up with the form's and puts its top at the mouse: in a form
    // 600 wide, a pop-up 135 wide starts at x 465. The point is in form coordinates and is mapped
    // to the screen before use.
    const QPoint local(width() - popUp->width(), mapFromGlobal(QCursor::pos()).y());
    showOnScreen(popUp, mapToGlobal(local));
    popUp->update();
}

void WigAddModifySchedule::openDateTimePicker()
{
    // The picker starts from the text shown, which is empty after the date was cleared.
    m_calendar->setDateTime(ui->lineEdit_dateTime->text());
    m_calendar->show();
}

// If entry A is requested and then B, the reply for A fails the id test and m_loading stays set
// until B's reply arrives. A reply without an id is taken as the answer to the current load.
void WigAddModifySchedule::slotAgendaReminByIdReply(ScheduleNet::ScheduleDetailReply detail)
{
    // A late answer for an entry no longer being loaded changes nothing.
    if (!m_loading || (!detail.id.isEmpty() && detail.id != m_scheduleId))
        return;
    m_loading = false;
    updateOkEnabled();
    fillFromDetail(detail, false);
}

void WigAddModifySchedule::slotUpdateAgendaReply(bool ok)
{
    m_saving = false;
    updateOkEnabled();
    // After a refusal the form stays open with its contents and OK works again, so the user can
    // retry.
    if (!ok) {
        Global::showErrorTip(QStringLiteral("更新日程失败"));
        return;
    }
    // Announces the change before asking to return, so listeners hear of the new data first.
    // slotAddUserAgendaReply keeps the same order.
    emit signalUpdateSchelue();
    Global::showInfoTip(QStringLiteral("更新日程成功"));
    emit signalReturn();
}

void WigAddModifySchedule::slotAddUserAgendaReply(bool ok)
{
    m_saving = false;
    updateOkEnabled();
    if (!ok) {
        Global::showErrorTip(QStringLiteral("新增日程失败"));
        return;
    }
    emit signalUpdateSchelue();
    Global::showInfoTip(QStringLiteral("新增日程成功"));
    emit signalReturn();
}

void WigAddModifySchedule::slotTransferFinished(QString, bool succeeded)
{
    // A completed transfer is left to the reply slots, which lower the flag that belongs to them.
    if (succeeded)
        return;
    // The network layer has shown its own tip.
    m_saving = false;
    // The failed request is not told apart, so both flags are lowered.
    m_loading = false;
    updateOkEnabled();
}

void WigAddModifySchedule::slotSetCheckName(QVector<Network::LawyerInfo> persons)
{
    // The picker's answer replaces the whole list; confirming an empty choice therefore removes
    // all participants and the button's mark.
    m_participants.clear();
    for (const Network::LawyerInfo &person : persons) {
        ScheduleNet::ReceiverInfo receiver;
        receiver.allUserId = person.allUserId;
        receiver.realname = person.realname;
        m_participants.append(receiver);
    }
    setAtMarked(!persons.isEmpty());
}

void WigAddModifySchedule::slotCaseInfo(QString caseId, QString)
{
    m_relatedCaseId = caseId;
    setCaseMarked(!caseId.isEmpty());
}

void WigAddModifySchedule::slotDateTimeChanged(QString dateTime)
{
    setDateTimeText(dateTime);
}

void WigAddModifySchedule::on_pushButton_OK_clicked()
{
    // Repeats the condition behind the disabled button, so a click that still gets through cannot
    // send a second save or write over an entry that is still loading.
    if (m_saving || m_loading)
        return;
    const QString content = ui->textEdit_content->toPlainText();
    // Checked before m_saving is raised, so this early return leaves the form unlocked.
    if (content.isEmpty()) {
        Global::showErrorTip(QStringLiteral("日程内容为空!"));
        return;
    }
    const QString caseId = m_fixedCase ? m_fixedCaseId : m_relatedCaseId;
    QStringList receiverIds;
    for (const ScheduleNet::ReceiverInfo &receiver : m_participants)
        receiverIds.append(receiver.allUserId);
    const QString type = QString::number(m_typePopUp->scheduleType());
    const QString address = m_addrPopUp->address();
    const QString start = ui->lineEdit_dateTime->text();
    const QVector<RemindInfo> reminds = m_reminds->reminds();
    const QString me = Global::instance()->userInfo().allUserId;

    // Raised before the request goes out, so a reply, however early, finds the flag set and has
    // the last word on it.
    m_saving = true;
    updateOkEnabled();
    // An update names the entry and lists the attachments to remove; an addition has no id yet and
    // passes on the ids of files the list already holds. Both send the paths of newly added local
    // files.
    if (m_modify)
        m_option->updateAgenda(m_scheduleId, content, caseId, me, start, address, type, reminds,
                               m_files->deletedFileIds(), receiverIds, m_files->addedFilePaths());
    else
        m_option->addUserAgenda(content, caseId, me, start, address, type, reminds, receiverIds,
                                m_files->addedFilePaths(), m_files->fileIds());
}

void WigAddModifySchedule::on_dateTimeButton_clicked()
{
    openDateTimePicker();
}

void WigAddModifySchedule::on_pushButton_addFileSchedule_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("附件"), QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
    // Cancelling the file dialog gives an empty list, which leaves the attachments as they are.
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void WigAddModifySchedule::on_pushButton_scheduleAt_clicked()
{
    QVector<Network::LawyerInfo> persons;
    for (const ScheduleNet::ReceiverInfo &receiver : m_participants) {
        Network::LawyerInfo person;
        person.allUserId = receiver.allUserId;
        person.realname = receiver.realname;
        person.headUrl = receiver.headUrl;
        person.officename = receiver.officename;
        persons.append(person);
    }
    // Cleared first so that the picker opens on the form's participants alone, not on ticks left
    // from an earlier visit.
    m_personPicker->clearSelection();
    m_personPicker->setSelectedPersons(persons, QString());
    m_personPicker->show();
}

void WigAddModifySchedule::on_pushButton_scheduleType_clicked()
{
    showPopUp(m_typePopUp);
}

void WigAddModifySchedule::on_pushButton_scheduleAddr_clicked()
{
    showPopUp(m_addrPopUp);
}

void WigAddModifySchedule::on_pushButton_rcRelevanceCase_clicked()
{
    // Opens on the case chosen so far; the form's value changes only when slotCaseInfo receives an
    // answer.
    m_casePicker->showWithSelectedCase(m_relatedCaseId);
}

void WigAddModifySchedule::slotScheduleType(bool courtHearing)
{
    // Only the button's mark is updated; the type itself stays in the pop-up, where saving reads
    // it.
    setTypeMarked(courtHearing);
}

void WigAddModifySchedule::slotScheduleAddr(bool notEmpty)
{
    // As with the type, the address text stays in its pop-up until saving.
    setAddrMarked(notEmpty);
}

void WigAddModifySchedule::on_pushButton_scheduleClearDate_clicked()
{
    // An empty start is allowed: saving sends it as it is. The clear button hides itself along
    // with the text.
    setDateTimeText(QString());
}

void WigAddModifySchedule::on_pushButton_fanhui_clicked()
{
    // Leaves without saving. The fields keep their contents until the next reset.
    emit signalReturn();
}

// Derives the button's state from both flags, so it has to be called after each change to either.
// A save that ends during a load thus leaves OK disabled.
void WigAddModifySchedule::updateOkEnabled()
{
    ui->pushButton_OK->setEnabled(!m_saving && !m_loading);
}
