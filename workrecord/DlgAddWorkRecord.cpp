/*
 * Fills, edits and sends one work record. Smaller dialogs each choose one part, and their signals
 * update the labels, the button marks and the members here. Choices are kept in different places:
 * the case and the persons in members, the start in a label, the type, place and duration in their
 * pickers, and the attachments in m_files. on_pushButton_OK_clicked gathers them all and sends
 * them through m_option, whose answers return by signal. Call setAddMode first, since it empties
 * the form, and only then hand in a case or load a record.
 */
#include "workrecord/DlgAddWorkRecord.h"
#include "ui_DlgAddWorkRecord.h"

#include "common/Date.h"
#include "common/Global.h"
#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgAtPerson.h"
#include "pickers/DlgCaseList.h"
#include "workrecord/DlgWordRecordTime.h"
#include "workrecord/WigRecordAddrEdit.h"
#include "workrecord/WigWorkRecordType.h"
#include "workrecord/WorkRecordDir.h"
#include "workrecord/net/CaseRecord.h"

#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>

namespace {

// The start label is written and parsed in this format, and DlgWordRecordTime spells out the same
// pattern for its own field. Changing one alone would break the weekday lookup.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm");

// For 1 and 30 this gives "1小时30分钟", the same form DlgWordRecordTime sends with its signal.
QString durationText(int hours, int minutes)
{
    return QStringLiteral("%1小时%2分钟").arg(hours).arg(minutes);
}

// Drops the time of day and passes on the ISO date. A text that doesn't match the format makes an
// invalid date, so an empty string is passed on.
QString weekdayOf(const QString &dateTime)
{
    return Date::weekdayName(QDateTime::fromString(dateTime, kDateTimeFormat).date().toString(Qt::ISODate));
}

} // namespace

DlgAddWorkRecord::DlgAddWorkRecord(int scope, QWidget *parent)
    : CommonDialog(QStringLiteral("新增工作记录"), parent), ui(std::make_unique<Ui::DlgAddWorkRecord>()),
      m_scope(scope), m_option(new CaseRecord(this)), m_files(nullptr), m_atPerson(nullptr),
      m_caseList(nullptr), m_addPerson(nullptr), m_timePicker(nullptr), m_typePicker(nullptr),
      m_placePicker(nullptr)
{
    setupForm(*ui);
    setTitle(QStringLiteral("新增工作记录"));
    ui->verticalLayout_content->setContentsMargins(scaleByDpi(20), scaleByDpi(20), scaleByDpi(20),
                                                   scaleByDpi(20));
    ui->pushButton_return->hide();
    connect(m_option, &CaseRecord::signalAddLawCaseRecord, this, &DlgAddWorkRecord::slotAddLawCaseRecord);
    connect(m_option, &CaseRecord::signalGetCaseRecordData, this, &DlgAddWorkRecord::setCaseRecord);
    connect(m_option, &CaseRecord::signalUpdateCaseRecord, this, &DlgAddWorkRecord::slotUpdateCaseRecord);
    connect(m_option, &CaseRecord::signalgetUserListReplay, this, &DlgAddWorkRecord::slotgetUserListReplay);
    m_files = new WidAddFile(getWorkRecordDir(), this, true);
    ui->verticalLayout_fujian->addWidget(m_files);
    m_atPerson = new DlgAtPerson(this, 0);
    // This dialog and m_addPerson below report to the same slot, so whichever was confirmed last
    // decides who is told.
    connect(m_atPerson, &DlgAtPerson::signalPerson, this, &DlgAddWorkRecord::slotSetCheckName);
    m_caseList = new DlgCaseList(this);
    connect(m_caseList, &DlgCaseList::signalCaseInfo, this, &DlgAddWorkRecord::slotCaseInfo);
    m_addPerson = new DlgAddPerson(this);
    connect(m_addPerson, &DlgAddPerson::signalChossePerson, this, &DlgAddWorkRecord::slotSetCheckName);
    if (m_scope != 0)
        ui->pushButton_workRecordCase->hide();
    m_timePicker = new DlgWordRecordTime(this);
    m_typePicker = new WigWorkRecordType(this);
    m_placePicker = new WigRecordAddrEdit(this);
    connect(m_timePicker, &DlgWordRecordTime::signalDateTimeInfo, this, &DlgAddWorkRecord::slotDateTimeInfo);
    connect(m_typePicker, &WigWorkRecordType::signalWorkRecordType, this,
            &DlgAddWorkRecord::updateWorkRecordTypeStatues);
    connect(m_placePicker, &WigRecordAddrEdit::signalRecordAddr, this,
            &DlgAddWorkRecord::updateWorkRecordAddrStatues);
    // A frame has no clicked signal, so eventFilter watches for the mouse release on it.
    ui->frame_2->installEventFilter(this);
    // This comes last because resetForm calls into the type, place and time pickers, the file list
    // and m_addPerson, which are null until made above.
    resetForm();
}

DlgAddWorkRecord::~DlgAddWorkRecord() = default;

// Marks a button through a dynamic property. Qt doesn't re-evaluate style sheet selectors when
// such a property changes, so without the repolish the button would keep its old look.
void DlgAddWorkRecord::setChecked(QPushButton *button, bool checked)
{
    button->setProperty("bChecked", checked);
    repolishWidget(button);
}

// The date label is more than display: on_pushButton_OK_clicked reads its text back as the start
// time to send.
void DlgAddWorkRecord::setDateLabels(const QString &dateTime, const QString &duration)
{
    ui->label_recordDate->setText(dateTime);
    ui->label_recordWeek->setText(weekdayOf(dateTime));
    ui->label_recordTime->setText(duration);
}

// Empties what belongs to a single record, the case id included. m_stageLinkId and
// m_advisoryUnitId are left as they are, so they carry over to the next record.
void DlgAddWorkRecord::resetForm()
{
    m_record = CaseRecordNet::CaseRecordData();
    m_typePicker->setCurrentType(0);
    m_lawCaseId.clear();
    m_atPersons.clear();
    m_placePicker->setCurrentPlace(QString());
    setDateLabels(QDateTime::currentDateTime().toString(kDateTimeFormat), durationText(0, 0));
    ui->textEdit_content->clear();
    m_timePicker->resetToNow();
    m_files->clear(true);
    m_addPerson->clearSelection();
    updateWorkRecordTypeStatues(false);
    updateWorkRecordAtStatues(false);
    updateWorkRecordAddrStatues(false);
    updateWorkRecordCaseStatues(false);
}

// Resets the form before switching the mode, so a case or record set earlier is lost. Call
// setCaseAndStageLink, setCaseRecord or loadWorkRecord afterwards.
void DlgAddWorkRecord::setAddMode(bool isNew)
{
    resetForm();
    m_addMode = isNew;
    setTitle(isNew ? QStringLiteral("新增工作记录") : QStringLiteral("编辑工作记录"));
}

void DlgAddWorkRecord::setCaseAndStageLink(const QString &caseId, const QString &stageLinkId)
{
    m_stageLinkId = stageLinkId;
    // Goes through the slot so that the case button's mark changes together with the id.
    slotCaseInfo(caseId, QString());
}

void DlgAddWorkRecord::setAdvisoryUnitId(const QString &id)
{
    m_advisoryUnitId = id;
}

// Only sends the request; the form is filled when the answer reaches setCaseRecord.
void DlgAddWorkRecord::loadWorkRecord(const QString &recordId)
{
    m_option->getLawCaseRecordInfo(Global::instance()->userInfo().allUserId, recordId);
}

void DlgAddWorkRecord::hideRecordAtButton()
{
    ui->pushButton_recordAt->hide();
}

void DlgAddWorkRecord::hideRecordAddrButton()
{
    ui->pushButton_recordAddr->hide();
}

void DlgAddWorkRecord::hideRecordTypeButton()
{
    ui->pushButton_reocrdType->hide();
}

// Spreads a loaded record over the form and the pickers. m_record is kept because an update needs
// its id and stage link. The persons to tell are not taken from the record, so after a reset an
// update names only those picked since.
void DlgAddWorkRecord::setCaseRecord(CaseRecordNet::CaseRecordData record)
{
    m_record = record;
    m_typePicker->setCurrentType(record.recordType);
    // Type 0 stands for no type chosen, as in resetForm, and leaves the button unmarked.
    updateWorkRecordTypeStatues(record.recordType != 0);
    m_lawCaseId = record.lawCaseId;
    updateWorkRecordCaseStatues(!m_lawCaseId.isEmpty());
    ui->textEdit_content->setPlainText(record.content);
    setDateLabels(record.startTime, durationText(record.hours, record.minutes));
    m_placePicker->setCurrentPlace(record.recordPlace);
    updateWorkRecordAddrStatues(!record.recordPlace.isEmpty());
    // The picker has to be loaded as well as the labels, since the duration sent is read from its
    // spin boxes. With 1 hour and 30 minutes, the label shows "1小时30分钟" and the boxes hold 1 and
    // 30.
    m_timePicker->slotDateTimeChanged(record.startTime);
    m_timePicker->setDuration(record.hours, record.minutes);
    m_files->setFileList(record.fileList, true, false);
}

void DlgAddWorkRecord::updateWorkRecordTypeStatues(bool checked)
{
    setChecked(ui->pushButton_reocrdType, checked);
}

void DlgAddWorkRecord::updateWorkRecordAtStatues(bool checked)
{
    setChecked(ui->pushButton_recordAt, checked);
}

void DlgAddWorkRecord::updateWorkRecordAddrStatues(bool checked)
{
    setChecked(ui->pushButton_recordAddr, checked);
}

void DlgAddWorkRecord::updateWorkRecordCaseStatues(bool checked)
{
    setChecked(ui->pushButton_workRecordCase, checked);
}

void DlgAddWorkRecord::on_pushButton_OK_clicked()
{
    const QString content = ui->textEdit_content->toPlainText();
    // With no text, OK works like cancel: the dialog closes and nothing is sent, whatever else was
    // chosen.
    if (content.isEmpty()) {
        close();
        return;
    }
    TextList receivers;
    for (const Network::LawyerInfo &person : qAsConst(m_atPersons))
        receivers.append(person.allUserId);
    int hours = 0;
    int minutes = 0;
    // The duration comes from the picker as numbers, while the start time comes from the label as
    // text.
    m_timePicker->duration(hours, minutes);
    const QString userId = Global::instance()->userInfo().allUserId;
    const QString startTime = ui->label_recordDate->text();
    if (m_addMode) {
        m_option->addLawCaseRecord(content, m_lawCaseId, userId, m_stageLinkId, m_advisoryUnitId,
                                   m_placePicker->currentPlace(), startTime, hours, minutes,
                                   m_typePicker->currentType(), m_files->addedFilePaths(), receivers);
    } else {
        // The record keeps its own stage link, wherever it is edited from.
        m_option->updateCaseRecord(userId, m_record.id, content, m_lawCaseId, m_record.stageLinkId,
                                   m_placePicker->currentPlace(), startTime, hours, minutes,
                                   m_typePicker->currentType(), m_files->deletedFileIds(),
                                   m_files->addedFilePaths(), receivers);
    }
    close();
}

// Hosts hear signalUpdateWorkRecordList only after a success; a failure shows a tip and leaves
// their list alone.
void DlgAddWorkRecord::slotAddLawCaseRecord(bool res)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("新建记录失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("新建记录成功"));
    emit signalUpdateWorkRecordList();
}

void DlgAddWorkRecord::slotUpdateCaseRecord(bool res)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("更新记录失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("更新记录成功"));
    emit signalUpdateWorkRecordList();
}

void DlgAddWorkRecord::on_pushButton_return_clicked()
{
    close();
}

// Who can be picked depends on the case. Without one, the general person dialog opens at once with
// the current choice; with one, the case's persons are requested first and slotgetUserListReplay
// opens a dialog when they arrive.
void DlgAddWorkRecord::on_pushButton_recordAt_clicked()
{
    if (m_lawCaseId.isEmpty()) {
        m_addPerson->clearSelection();
        m_addPerson->setSelectedPersons(m_atPersons, QString());
        m_addPerson->show();
        return;
    }
    m_option->getUserList(m_lawCaseId, Global::instance()->userInfo().allUserId);
}

void DlgAddWorkRecord::slotgetUserListReplay(QVector<Network::LawyerInfo> persons)
{
    // A case without persons falls back to the general dialog, opened on its team tab.
    if (persons.isEmpty()) {
        m_addPerson->clearSelection();
        m_addPerson->resetToTeamTab();
        m_addPerson->show();
        return;
    }
    m_atPerson->setPersons(persons);
    // The pointer is read when the answer arrives, so the list opens where the mouse is then, not
    // where the button was clicked.
    m_atPerson->showAt(QCursor::pos());
}

// Replaces the earlier choice instead of adding to it; an empty list clears the button's mark.
void DlgAddWorkRecord::slotSetCheckName(QVector<Network::LawyerInfo> persons)
{
    m_atPersons = persons;
    updateWorkRecordAtStatues(!persons.isEmpty());
}

void DlgAddWorkRecord::on_pushButton_addFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("附件"), QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
    // The list is empty when the file dialog is cancelled.
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void DlgAddWorkRecord::on_pushButton_reocrdType_clicked()
{
    showOnScreen(m_typePicker, QCursor::pos());
}

void DlgAddWorkRecord::on_pushButton_recordAddr_clicked()
{
    // Its right edge on the dialog's, at the pointer's height.
    const QPoint cursor = QCursor::pos();
    // If the dialog's right edge is at x 1000 and the place picker is 300 wide, the picker's left
    // edge goes to 700.
    const QPoint topRight = mapToGlobal(QPoint(width(), 0));
    showOnScreen(m_placePicker, QPoint(topRight.x() - sizeWhenShown(m_placePicker).width(), cursor.y()),
                 cursor);
}

void DlgAddWorkRecord::on_pushButton_workRecordCase_clicked()
{
    m_caseList->showWithSelectedCase(m_lawCaseId);
}

// Serves both the case picker and setCaseAndStageLink. An empty id means no case: it clears the
// mark and sends the person button back to the general dialog.
void DlgAddWorkRecord::slotCaseInfo(QString caseId, QString)
{
    m_lawCaseId = caseId;
    updateWorkRecordCaseStatues(!caseId.isEmpty());
}

void DlgAddWorkRecord::slotDateTimeInfo(QString dateTime, QString duration)
{
    setDateLabels(dateTime, duration);
}

bool DlgAddWorkRecord::eventFilter(QObject *watched, QEvent *event)
{
    // The release is only observed; the event still goes on to the base class.
    if (watched == ui->frame_2 && event->type() == QEvent::MouseButtonRelease)
        m_timePicker->show();
    return CommonDialog::eventFilter(watched, event);
}
