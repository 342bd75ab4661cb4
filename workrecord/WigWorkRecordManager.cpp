/*
 * Lists work records page by page and joins the filters, the cards and the dialogs to the request
 * objects. A listing starts in reload(), which empties the view and restarts the pager; the pager
 * calls back with a page and a token, and the answer runs through slotGetLawCaseRecordList() to
 * showRecordList(), where m_replace decides between replacing and appending. Card signals carry a
 * record or its id to slots here, which open a dialog or send a request. Where a later answer does
 * not say which record it belongs to, the id is kept in a member beforehand.
 */
#include "workrecord/WigWorkRecordManager.h"
#include "ui_WigWorkRecordManager.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "common/MessageBox.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgAtPerson.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/net/ScheduleNet.h"
#include "team/net/FriendOption.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/DlgWorkRecordTimeQuantum.h"
#include "workrecord/DlgWorkRedord.h"
#include "workrecord/WidWorkRecordReply.h"
#include "workrecord/WigWorkRecord.h"
#include "workrecord/net/CaseRecord.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QListView>

WigWorkRecordManager::WigWorkRecordManager(int scope, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigWorkRecordManager>()), m_scope(scope),
      m_showRelationCase(scope == 0 || scope == 3), m_option(new CaseRecord(this)),
      m_friendOption(new FriendOption(this)), m_pager(new ListPager(this))
{
    // Also connects the on_<object>_<signal> slots by name, so they have no connect() below;
    // renaming a widget in the form cuts its slot off.
    ui->setupUi(this);
    auto *view = new RowWidgetView(ui->widgetCommonEmpty);
    view->setObjectName(QStringLiteral("listView_workRecords"));
    view->setFrameShape(QFrame::NoFrame);
    ui->verticalLayout_widget->addWidget(view);
    // The stretch takes the spare height, so that few cards stay at the top.
    ui->verticalLayout_widget->addStretch();
    m_view = view;
    // Cards differ in height (text, attachments); the list grows inside the
    // page's scroll area, which pages on reaching its end.
    view->setRowHeightsVary(scaleByDpi(CardGap));
    view->setFitsRows(true);
    // makeCard() supplies the row widgets, which is what lets the second function cast without a
    // check; it fills a card from the record its row holds.
    view->setRowWidgets([this](QWidget *parent) { return makeCard(parent); },
                        [](QWidget *card, const QVariant &record) {
                            static_cast<WigWorkRecord *>(card)->setWorkRecord(
                                record.value<CaseRecordNet::CaseRecordData>());
                        });
    if (scope == 2)
        connect(view, &RowWidgetView::rowsHeightChanged, this, &WigWorkRecordManager::fitStageLinkPanel);
    connect(m_option, &CaseRecord::signalGetLawCaseRecordList, this,
            &WigWorkRecordManager::slotGetLawCaseRecordList);
    connect(m_option, &CaseRecord::signalDeleteRecord, this, &WigWorkRecordManager::slotDeleteRecord);
    connect(m_option, &CaseRecord::signalShareLawCaseRecord, this,
            &WigWorkRecordManager::slotShareLawCaseRecord);
    connect(m_option, &CaseRecord::signalgetUserListReplay, this,
            &WigWorkRecordManager::slotgetUserListReplay);
    connect(m_option, &CaseRecord::signalWorkRecordNotice, this, &WigWorkRecordManager::slotWorkRecordNotice);
    connect(m_option, &CaseRecord::signalGetCaseRecordData, this,
            &WigWorkRecordManager::slotGetCaseRecordData);
    // A list request that fails ends the waiting indicator; the request
    // layer has shown why.
    connect(m_option, &NetworkOption::signalTransferFinished, this, [](const QString &, bool ok) {
        if (!ok)
            Global::hideProgress();
    });
    connect(m_friendOption, &FriendOption::signalGetTeamMembers, this,
            &WigWorkRecordManager::slotSetCaseJionMember);
    // A label has no click signal, so its mouse release is caught in eventFilter(). The filter on
    // the page itself catches its own Show event there.
    ui->label_CommSarchIcon->installEventFilter(this);
    installEventFilter(this);
    ui->pushButton_fanhui->hide();
    ui->comboBox_workRecordPerson->setView(new QListView(ui->comboBox_workRecordPerson));
    {
        // Nothing is listed before the page is complete and shown.
        const QSignalBlocker blocker(ui->comboBox_workRecordPerson);
        // The first item of an empty box moves the current index from -1 to 0. Unblocked, that
        // would run reload() before the pager has its request and while m_timeQuantum is still
        // null.
        ui->comboBox_workRecordPerson->addItem(QStringLiteral("全部"));
    }

    m_editor = new DlgAddWorkRecord(scope, this);
    connect(m_editor, &DlgAddWorkRecord::signalUpdateWorkRecordList, this,
            &WigWorkRecordManager::slotUpDateWorkRecordListNei);
    m_schedule = new WigAddModifySchedule(this);
    // A child made before its parent is shown would appear together with it, so the form is hidden
    // until slotTransformSchedule() needs it.
    m_schedule->hide();
    connect(m_schedule, &WigAddModifySchedule::signalReturn, this, &WigWorkRecordManager::slotReturn);
    // The list asks from page 0. The stage link's panel hands its records in
    // and pages nothing.
    m_pager->setFirstPage(0);
    // The pager chooses page and token; the request carries the token along, and the answer is
    // checked against it in slotGetLawCaseRecordList().
    m_pager->setRequest(m_option,
                        [this](int page, const QString &token) { getLawCaseRecordList(page, token); });
    if (scope != 2)
        m_pager->follow(ui->scrollArea);
    m_replyPage = new WidWorkRecordReply(this);
    connect(m_replyPage, &WidWorkRecordReply::signalUpdate, this, &WigWorkRecordManager::slotUpdateRecord);
    m_replyPage->hide();
    m_export = new DlgWorkRedord(this);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigWorkRecordManager::signalFanhui);
    m_atPerson = new DlgAtPerson(this, 0);
    // Both pickers end in the same slot, so sending a notice does not depend on which of them was
    // opened.
    connect(m_atPerson, &DlgAtPerson::signalPerson, this, &WigWorkRecordManager::slotSetCheckName);
    m_addPerson = new DlgAddPerson(this);
    connect(m_addPerson, &DlgAddPerson::signalChossePerson, this, &WigWorkRecordManager::slotSetCheckName);
    m_timeQuantum = new DlgWorkRecordTimeQuantum(this);
    connect(m_timeQuantum, &DlgWorkRecordTimeQuantum::signalUpdateWorkRecord, this,
            &WigWorkRecordManager::slotUpDateWorkRecordListWai);
    // Only the object name changes, after setupUi() has used the old one; the ui pointer still
    // leads to the widget.
    if (scope == 2)
        ui->widgetCommonEmpty->setObjectName(QStringLiteral("CaseProgressRecord"));
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
WigWorkRecordManager::~WigWorkRecordManager() = default;

// Sends no request. The cards of the former case stay until the next records arrive, which then
// replace them.
void WigWorkRecordManager::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
    m_replace = true;
}

// The editor gets the ids at once too. Unlike setLawCaseId(), this leaves m_replace as it is.
void WigWorkRecordManager::setLawCaseAndStageLink(const QString &lawCaseId, const QString &stageLinkId)
{
    m_lawCaseId = lawCaseId;
    m_stageLinkId = stageLinkId;
    m_editor->setCaseAndStageLink(lawCaseId, stageLinkId);
}

void WigWorkRecordManager::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
}

void WigWorkRecordManager::resetRecordPerson(const QVector<Network::LawyerInfo> &members)
{
    // setRecordPerson() blocks nothing itself. The blocker lives to the end of the method, so
    // selecting index 0 stays silent as well and starts no listing.
    const QSignalBlocker blocker(ui->comboBox_workRecordPerson);
    setRecordPerson(members);
    m_pager->stop();
    m_replace = true;
    ui->comboBox_workRecordPerson->setCurrentIndex(0);
}

void WigWorkRecordManager::clearRecordList()
{
    m_pager->stop();
    m_replace = true;
    removeCards();
}

void WigWorkRecordManager::setTopBarVisible(bool visible)
{
    ui->frame_newWorkRecord->setVisible(visible);
}

void WigWorkRecordManager::setReturnVisible(bool visible)
{
    ui->pushButton_fanhui->setVisible(visible);
}

// The signals carry a record or an id instead of the card, because a row may have no widget by the
// time a slot runs; the slots find the row again through rowOf().
WigWorkRecord *WigWorkRecordManager::makeCard(QWidget *parent)
{
    auto *card = new WigWorkRecord(parent, m_showRelationCase);
    // The card that only draws rows (no parent) is never clicked.
    if (!parent)
        return card;
    connect(card, &WigWorkRecord::signalEditRecord, this, &WigWorkRecordManager::slotEditRecord);
    connect(card, &WigWorkRecord::signalTransformSchedule, this,
            &WigWorkRecordManager::slotTransformSchedule);
    connect(card, &WigWorkRecord::signalDeleteWordRecord, this, &WigWorkRecordManager::slotDeleteWordRecord);
    connect(card, &WigWorkRecord::signalHfWorkRecord, this, &WigWorkRecordManager::slotHfWorkRecord);
    connect(card, &WigWorkRecord::signalShareWorkRecord, this, &WigWorkRecordManager::slotShareWorkRecord);
    connect(card, &WigWorkRecord::signalWorkRecordAt, this, &WigWorkRecordManager::slotAtMember);
    return card;
}

RowWidgetView *WigWorkRecordManager::recordView() const
{
    return m_view;
}

int WigWorkRecordManager::recordCount() const
{
    return m_view->rowCount();
}

CaseRecordNet::CaseRecordData WigWorkRecordManager::record(int row) const
{
    return m_view->record(row).value<CaseRecordNet::CaseRecordData>();
}

// Null when the view gives no widget for the row, so callers must check.
WigWorkRecord *WigWorkRecordManager::card(int row)
{
    return qobject_cast<WigWorkRecord *>(m_view->rowWidget(row));
}

// Searches the loaded rows from the top and returns -1 for a record that is not among them, for
// instance one on a page not fetched yet.
int WigWorkRecordManager::rowOf(const QString &workRecordId) const
{
    for (int row = 0; row < recordCount(); ++row) {
        if (record(row).id == workRecordId)
            return row;
    }
    return -1;
}

// A record without a row is ignored: an answer may arrive after the list was emptied or filled
// with other records.
void WigWorkRecordManager::updateRecord(const CaseRecordNet::CaseRecordData &record)
{
    const int row = rowOf(record.id);
    if (row >= 0)
        m_view->setRecord(row, QVariant::fromValue(record));
}

void WigWorkRecordManager::removeCards()
{
    // With the id forgotten, slotGetCaseRecordData() ignores an answer still on its way for the
    // rows removed here.
    m_replyRecordId.clear();
    m_view->clearRecords();
}

// At a scale of 1, no rows give a minimum height of 172, and rows of 300 in total give 310.
void WigWorkRecordManager::fitStageLinkPanel(int rowsHeight)
{
    // The stage link's panel scrolls as a whole: the list takes all its
    // cards' height, with a gap below the last.
    setMinimumHeight(rowsHeight < 1 ? scaleByDpi(172) : rowsHeight + scaleByDpi(CardGap));
}

// Takes both fetched pages and records handed in from outside. It does not reset m_replace; only
// slotGetLawCaseRecordList() can make it false, so without a fetched listing each call replaces
// what is shown.
void WigWorkRecordManager::showRecordList(const QVector<CaseRecordNet::CaseRecordData> &records)
{
    if (m_replace)
        removeCards();
    QVector<QVariant> rows;
    rows.reserve(records.size());
    for (const CaseRecordNet::CaseRecordData &record : records)
        rows.append(QVariant::fromValue(record));
    m_view->appendRecords(rows);
    // Without cards the page's ground shows that there are none.
    m_view->setVisible(recordCount() > 0);
    // Called directly as well as through rowsHeightChanged, since showing an empty list in an
    // empty view changes no height that could be signalled.
    if (m_scope == 2)
        fitStageLinkPanel(m_view->rowsHeight());
    // Qt does not restyle a widget when a dynamic property changes, so the style has to be applied
    // again for a rule on "empty" to take effect.
    ui->widgetCommonEmpty->setProperty("empty", recordCount() == 0);
    repolishWidget(ui->widgetCommonEmpty);
}

void WigWorkRecordManager::getLawCaseRecordList(int pageNum, const QString &token)
{
    // "全部" was added without user data, so it yields an empty founder; a member's entry yields
    // that member's allUserId.
    const QString founder = ui->comboBox_workRecordPerson->currentData().toString();
    const QPoint centre = mapToGlobal(rect().center());
    qCDebug(lcApp) << "WigWorkRecordManager::getLawCaseRecordList = " << rect().center() << centre;
    // Ended by the accepted answer in slotGetLawCaseRecordList(), or by the failure handler
    // connected in the constructor.
    Global::showProgress(centre);
    // The request counts scopes from 1: scope 0 is sent as 1 and scope 3 as 4. The dates are read
    // from the date range dialog on each call, so later pages use whatever it holds then.
    m_option->getLawCaseRecordList(Global::instance()->userInfo().allUserId, m_scope + 1, founder,
                                   m_stageLinkId, m_keyword, m_timeQuantum->startDate(),
                                   m_timeQuantum->endDate(), m_lawCaseId, pageNum, PageSize, m_advisoryUnitId,
                                   token);
}

// Every new listing starts here. The keyword is stored because the pager asks for later pages
// without passing one; an empty keyword drops the last search. The rows go before the request, so
// old cards do not stand under new filters.
void WigWorkRecordManager::reload(const QString &keyword)
{
    m_keyword = keyword;
    m_replace = true;
    removeCards();
    m_pager->restart();
}

void WigWorkRecordManager::slotUpDateWorkRecordListWai()
{
    reload(QString());
}

// Does the same as slotUpDateWorkRecordListWai(), but first tells listeners outside the page that
// the records changed.
void WigWorkRecordManager::slotUpDateWorkRecordListNei()
{
    emit signalUpDateWorkRecordList();
    reload(QString());
}

// With 14 records and six a page, the first answer replaces the cards with 6, and the next two
// append to make 12 and then 14.
void WigWorkRecordManager::slotGetLawCaseRecordList(CaseRecordNet::CaseRecordDataListReply reply)
{
    // An answer to a request that a newer one replaced is dropped.
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    // Runs only after the check above, so a dropped answer leaves the waiting indicator to the
    // newer request.
    Global::hideProgress();
    // Read before received() tells the pager about this page, as it concerns the answer in hand.
    m_replace = m_pager->firstOfListing();
    m_pager->received(reply.pageNum, reply.totalPage);
    showRecordList(reply.list);
}

void WigWorkRecordManager::slotGoHome()
{
    ui->stackedWidget->setCurrentIndex(0);
}

// An area of the page's size, two widths to the right: on a page 800 wide it starts at x = 1600,
// one full width beyond the right edge. The schedule form slides in from there and back.
QRect WigWorkRecordManager::outsideRect() const
{
    return QRect(2 * width(), 0, width(), height());
}

void WigWorkRecordManager::slotReturn()
{
    // sender() names the panel only while a signal is being delivered; a direct call finds none
    // and does nothing.
    if (auto *panel = qobject_cast<QWidget *>(sender()))
        Global::instance()->animateGeometry(panel, rect(), outsideRect());
}

void WigWorkRecordManager::addWorkRecord()
{
    m_editor->setAddMode(true);
    m_editor->setCaseAndStageLink(m_lawCaseId, m_stageLinkId);
    m_editor->show();
}

// The editor is one lasting object, so its mode and ids are set on each opening; an earlier edit
// may have left it out of add mode. The advisory unit goes along as well here.
void WigWorkRecordManager::on_pushButton_newRecord_clicked()
{
    m_editor->setAddMode(true);
    m_editor->setCaseAndStageLink(m_lawCaseId, m_stageLinkId);
    m_editor->setAdvisoryUnitId(m_advisoryUnitId);
    m_editor->show();
}

void WigWorkRecordManager::slotEditRecord(CaseRecordNet::CaseRecordData record)
{
    m_editor->setAddMode(false);
    // Only the id is handed over, so the editor loads the record itself instead of taking the
    // list's copy.
    m_editor->loadWorkRecord(record.id);
    m_editor->show();
}

// Leaves m_replyRecordId alone, since a record opened this way need not have a row here.
void WigWorkRecordManager::showWorkRecord(const QString &workRecordId)
{
    m_replyPage->loadWorkRecord(workRecordId, QString());
    m_replyPage->show();
}

void WigWorkRecordManager::slotHfWorkRecord(CaseRecordNet::CaseRecordData record)
{
    // Lets the row follow the reply page: its signalUpdate makes slotUpdateRecord() fetch the
    // record, and slotGetCaseRecordData() puts it in the row if the id still matches.
    m_replyRecordId = record.id;
    m_replyPage->loadWorkRecord(record.id, record.lawCaseId);
    m_replyPage->show();
}

void WigWorkRecordManager::slotUpdateRecord(QString workRecordId)
{
    m_option->getLawCaseRecordInfo(Global::instance()->userInfo().allUserId, workRecordId);
}

void WigWorkRecordManager::slotGetCaseRecordData(CaseRecordNet::CaseRecordData reply)
{
    // The test for empty keeps an answer without an id from matching when no replies were opened.
    if (!m_replyRecordId.isEmpty() && reply.id == m_replyRecordId)
        updateRecord(reply);
}

void WigWorkRecordManager::slotTransformSchedule(CaseRecordNet::CaseRecordData record)
{
    // For a stage link's panel and an advisory unit, whoever listens to the signal handles the
    // schedule; scopes 0 and 1 use the page's own form.
    if (m_scope == 2 || m_scope == 3) {
        emit signalSettingSchedule(record);
        return;
    }
    ScheduleNet::ScheduleDetailReply detail;
    detail.content = record.content;
    detail.lawCaseId = record.lawCaseId;
    detail.startdate = record.startTime;
    detail.casename = record.lawCaseName;
    detail.address = record.recordPlace;
    detail.allFileList = record.fileList;
    m_schedule->setModify(false);
    m_schedule->setScheduleDetail(detail);
    // The form covers the page: it paints its whole area and lies on top.
    m_schedule->setAttribute(Qt::WA_StyledBackground);
    m_schedule->setAutoFillBackground(true);
    Global::instance()->animateGeometry(m_schedule, outsideRect(), rect());
}

void WigWorkRecordManager::slotShareWorkRecord(QString id, int share)
{
    const int row = rowOf(id);
    if (row >= 0) {
        // The row's record is changed at once, without waiting for the answer, so the row is drawn
        // with the new state even when it has no widget.
        CaseRecordNet::CaseRecordData shared = record(row);
        shared.share = share;
        updateRecord(shared);
    }
    m_option->shareLawCaseRecord(id, share, Global::instance()->userInfo().allUserId);
}

void WigWorkRecordManager::slotShareLawCaseRecord(bool ok, QString msg)
{
    if (ok)
        Global::showInfoTip(msg);
    else
        Global::showErrorTip(msg);
}

// No row is removed here; that waits for slotDeleteRecord() to report success.
void WigWorkRecordManager::slotDeleteWordRecord(QString recordId)
{
    MessageBox box(this);
    box.setText(MSG_CONFIRM_DELETE.arg(QStringLiteral("工作记录")), QStringLiteral("删除"));
    if (box.exec() == QDialog::Accepted)
        m_option->deleteRecord(Global::instance()->userInfo().allUserId, recordId);
}

void WigWorkRecordManager::slotDeleteRecord(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("删除工作记录失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除工作记录成功"));
    // The answer has no record id, and a deletion shifts the pages: removing the third of 14
    // records moves the seventh onto the first page. So the whole list is fetched again.
    slotUpDateWorkRecordListWai();
}

void WigWorkRecordManager::on_pushButton_exportRecord_clicked()
{
    m_export->setLawCaseId(m_lawCaseId);
    m_export->show();
}

void WigWorkRecordManager::on_comboBox_workRecordPerson_currentIndexChanged(int)
{
    reload(ui->lineEdit_sarch->text());
}

// Clearing and refilling move the current index to -1 and back to 0. Both callers here hold a
// signal blocker, as otherwise each move would start a listing.
void WigWorkRecordManager::setRecordPerson(QVector<Network::LawyerInfo> members)
{
    QComboBox *combo = ui->comboBox_workRecordPerson;
    combo->clear();
    combo->addItem(QStringLiteral("全部"));
    for (const Network::LawyerInfo &member : qAsConst(members)) {
        const QPixmap head =
            loadAvatarPixmap(PersonAvatar::cachePath(member.allUserId), combo->iconSize(), 0);
        combo->addItem(QIcon(head), member.realname, member.allUserId);
    }
}

void WigWorkRecordManager::slotSetCaseJionMember(QVector<Network::LawyerInfo> members)
{
    {
        const QSignalBlocker blocker(ui->comboBox_workRecordPerson);
        setRecordPerson(members);
        // findText() gives -1 when the user is not a member, and 0 is "全部", so only a result above
        // 0 selects a person. With the user second among the members, it is 2.
        const int own = ui->comboBox_workRecordPerson->findText(Global::instance()->userInfo().realname);
        ui->comboBox_workRecordPerson->setCurrentIndex(own > 0 ? own : 0);
    }
    // The box was silent while it was filled, so this is the one listing that follows.
    reload(ui->lineEdit_sarch->text());
}

void WigWorkRecordManager::openFullPersonPicker()
{
    // The picker is kept between openings and would otherwise still show the last choice.
    m_addPerson->clearSelection();
    m_addPerson->resetToTeamTab();
    m_addPerson->show();
}

void WigWorkRecordManager::slotAtMember(QString workRecordId, QString relationCase)
{
    // Neither the member list's answer nor a picker's signal says which record is meant, so the id
    // waits here for slotSetCheckName().
    m_noticeRecordId = workRecordId;
    if (relationCase.isEmpty()) {
        openFullPersonPicker();
        return;
    }
    m_option->getUserList(relationCase, Global::instance()->userInfo().allUserId);
}

void WigWorkRecordManager::slotgetUserListReplay(QVector<Network::LawyerInfo> reply)
{
    // A case without members to offer falls back to the full picker, just as a record without a
    // case does.
    if (reply.isEmpty()) {
        openFullPersonPicker();
        return;
    }
    m_atPerson->setPersons(reply);
    // Uses the cursor's place when the answer arrives, which may differ from where the card was
    // clicked.
    m_atPerson->showAt(QCursor::pos());
}

void WigWorkRecordManager::slotSetCheckName(QVector<Network::LawyerInfo> nameList)
{
    // Without a chosen person there is nobody to notify, so no request is sent.
    if (nameList.isEmpty())
        return;
    TextList ids;
    for (const Network::LawyerInfo &person : qAsConst(nameList))
        ids.append(person.allUserId);
    m_option->workRecordNotice(m_noticeRecordId, Global::instance()->userInfo().allUserId, ids);
}

void WigWorkRecordManager::slotWorkRecordNotice(bool res)
{
    Global::showInfoTip(res ? QStringLiteral("提醒对方成功") : QStringLiteral("提醒对方失败"));
}

void WigWorkRecordManager::on_dateTimeButton_clicked()
{
    // Leaves 2 pixels to the right edge: a page 800 wide and a dialog 300 wide give x = 498.
    const QPoint at(width() - m_timeQuantum->width() - 2, ui->label_workRecordMangerLine->geometry().top());
    showOnScreen(m_timeQuantum, mapToGlobal(at));
}

// editingFinished comes on Return and also when the box loses focus, so leaving the box searches
// too.
void WigWorkRecordManager::on_lineEdit_sarch_editingFinished()
{
    reload(ui->lineEdit_sarch->text());
}

bool WigWorkRecordManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_CommSarchIcon && event->type() == QEvent::MouseButtonRelease) {
        reload(ui->lineEdit_sarch->text());
    } else if (watched == this && event->type() == QEvent::Show) {
        // In scope 0 the members come first, because the author filter must be preset before
        // anything is listed; slotSetCaseJionMember() then starts the listing. Scopes 1 and 3 list
        // at once, and scope 2 does nothing on being shown.
        if (m_scope == 0)
            m_friendOption->getTeamMembers(Global::instance()->userInfo().allUserId, GROUP_TYPE_ORGANIZATION);
        else if (m_scope == 1 || m_scope == 3)
            reload(QString());
    }
    return QWidget::eventFilter(watched, event);
}

void WigWorkRecordManager::resizeEvent(QResizeEvent *event)
{
    qCDebug(lcApp) << "WigWorkRecordManager::resizeEvent = " << rect();
    // The form lies over the page outside any layout, so its size has to be carried along by hand.
    m_schedule->setGeometry(rect());
    QWidget::resizeEvent(event);
}
