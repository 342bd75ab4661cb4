/*
 * Runs the bench of one advisory unit and switches it in place from unit to unit.
 * setAdvisoryUnit() stores the id, returns to the first page, hides the sliding panels and
 * requests the index, whose answer fills the counters and chats. The embedded record list and chat
 * list are built at once; the other pages, panels and dialogs are made at first use, kept, and
 * given their unit or data at each opening. Clicks on the counter frames arrive through the event
 * filter, those on the buttons through slots.
 */
#include "advisory/WigAdvisWorkBench.h"
#include "ui_WigAdvisWorkBench.h"

#include "advisory/DlgRelevanceCase.h"
#include "advisory/DlgRelevanceLegalDB.h"
#include "advisory/WigAdvisoryUnitBaseInfo.h"
#include "advisory/WigAdvisoryUnitMember.h"
#include "advisory/WigAdvisoryUnitSignRecord.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "case/WigCaseManager.h"
#include "common/CommonDialog.h"
#include "common/Constants.h"
#include "common/ElidedText.h"
#include "common/FirstRunGuide.h"
#include "common/Global.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddPerson.h"
#include "im/WigBenchChatList.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/net/ScheduleNet.h"
#include "team/WigTaskManager.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

// Both work record lists are built with this scope, so that the short list and the full one cover
// the same kind of records.
constexpr int kWorkRecordUnitScope = 3;
// The task types go to the task page in openTasks() and come back in slotUpdateTaskNum(), so both
// directions must use the same values.
constexpr int kContractTaskType = 1;
constexpr int kMatterTaskType = 2;
constexpr int kMemberGuideStep = 2;

} // namespace

WigAdvisWorkBench::WigAdvisWorkBench(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigAdvisWorkBench>()), m_option(new AdvisoryUnitOption(this))
{
    // setupUi() also connects the on_<object>_<signal> slots by name. Renaming a button in the
    // form or its slot here breaks the connection without a compile error.
    ui->setupUi(this);
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryIndex, this,
            &WigAdvisWorkBench::slotGetAdvisoryIndex);
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryUnitLawyer, this,
            &WigAdvisWorkBench::slotGetAdvisoryUnitLawyer);
    connect(m_option, &AdvisoryUnitOption::signalUpdateAdvisoryUnitLawyer, this,
            &WigAdvisWorkBench::slotUpdateAdvisoryUnitLawyer);
    // The counter frames are watched through a filter, and eventFilter() tells them apart by
    // pointer. The bench also watches itself, to catch its own Show event.
    ui->frame_benchDbht->installEventFilter(this);
    ui->frame_benchDbxm->installEventFilter(this);
    ui->frame_benchDbsx->installEventFilter(this);
    installEventFilter(this);
    m_workRecords = new WigWorkRecordManager(kWorkRecordUnitScope, this);
    connect(m_workRecords, &WigWorkRecordManager::signalSettingSchedule, this,
            &WigAdvisWorkBench::slotSettingSchedule);
    m_workRecords->setTopBarVisible(false);
    ui->verticalLayout_workRecord->addWidget(m_workRecords);
    m_chatList = new WigBenchChatList(this);
    ui->verticalLayout_chat->addWidget(m_chatList);
    ui->label_benchHgxx->hide();
    ui->pushButton_benchHgxx->hide();
}

WigAdvisWorkBench::~WigAdvisWorkBench() = default;

void WigAdvisWorkBench::setAdvisoryUnit(const QString &advisoryUnitId, const QString &unitName)
{
    m_advisoryUnitId = advisoryUnitId;
    // Going back to page 0 keeps a page opened for the previous unit out of sight. The case page
    // and the full record list receive the new id only when they are next opened.
    ui->stackedWidget->setCurrentIndex(0);
    m_unitName = unitName;
    showUnitName();
    m_workRecords->setAdvisoryUnitId(advisoryUnitId);
    // The task page exists only once tasks have been opened; from then on it follows each change
    // of unit.
    if (m_taskPage)
        m_taskPage->setAdvisoryUnitId(advisoryUnitId);
    // The casts give the three panel classes one common type, which the braced list needs. A null
    // entry is a panel not opened so far.
    for (QWidget *panel : {static_cast<QWidget *>(m_detailPanel), static_cast<QWidget *>(m_memberPanel),
                           static_cast<QWidget *>(m_signPanel)}) {
        if (panel)
            panel->hide();
    }
    m_option->getAdvisoryIndex(Global::instance()->userInfo().allUserId, advisoryUnitId);
}

void WigAdvisWorkBench::slideIn(QWidget *panel)
{
    // A plain QWidget subclass does not paint a style sheet background by itself. With these two
    // settings the panel covers the bench below it, and raise() puts it above its siblings.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setAutoFillBackground(true);
    panel->raise();
    SlidePanel::slideIn(panel, this);
}

void WigAdvisWorkBench::slotGotoFirstPage()
{
    // The panel to slide out is whichever one emitted the signal, so one slot serves all three.
    // Called directly, outside a signal, sender() is null and nothing happens.
    if (auto *panel = qobject_cast<QWidget *>(sender()))
        SlidePanel::slideOut(panel, this);
}

void WigAdvisWorkBench::slotGotoStackedFirstPage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void WigAdvisWorkBench::slotUpdateTaskNum(int type, int num)
{
    // The stored bench data and the label change together. A type other than these two is ignored;
    // type 2 with num 5, for example, sets taskNum and the matter counter to 5.
    if (type == kContractTaskType) {
        m_bench.contractTaskNum = num;
        ui->label_dbhtCount->setText(QString::number(num));
    } else if (type == kMatterTaskType) {
        m_bench.taskNum = num;
        ui->label_dbsxCount->setText(QString::number(num));
    }
}

void WigAdvisWorkBench::on_pushButton_benchKhxq_clicked()
{
    if (!m_detailPanel) {
        m_detailPanel = new WigAdvisoryUnitBaseInfo(this, true);
        connect(m_detailPanel, &WigAdvisoryUnitBaseInfo::signalFanhui, this,
                &WigAdvisWorkBench::slotGotoFirstPage);
        // Hiding it explicitly keeps Qt from showing the new child along with the bench the next
        // time the bench is shown; only slideIn() should reveal it.
        m_detailPanel->hide();
    }
    m_detailPanel->setAdvisoryUnitId(m_advisoryUnitId);
    slideIn(m_detailPanel);
}

void WigAdvisWorkBench::on_pushButton_benchKhcy_clicked()
{
    if (!m_memberPanel) {
        m_memberPanel = new WigAdvisoryUnitMember(this, true);
        connect(m_memberPanel, &WigAdvisoryUnitMember::signalFanhui, this,
                &WigAdvisWorkBench::slotGotoFirstPage);
        // A change of members also affects the member chats on the bench, so the panel's signal
        // requests the index again.
        connect(m_memberPanel, &WigAdvisoryUnitMember::signalUpdateAdvisoryIndex, this,
                &WigAdvisWorkBench::slotUpdateAdvisoryIndex);
        m_memberPanel->hide();
    }
    m_memberPanel->setAdvisoryUnitId(m_advisoryUnitId);
    slideIn(m_memberPanel);
}

void WigAdvisWorkBench::on_pushButton_benchkQyfw_clicked()
{
    if (!m_signPanel) {
        m_signPanel = new WigAdvisoryUnitSignRecord(this);
        connect(m_signPanel, &WigAdvisoryUnitSignRecord::signalFanhui, this,
                &WigAdvisWorkBench::slotGotoFirstPage);
        m_signPanel->hide();
    }
    m_signPanel->setAdvisoryUnitId(m_advisoryUnitId);
    slideIn(m_signPanel);
}

void WigAdvisWorkBench::on_pushButton_benchHgxx_clicked() {}

void WigAdvisWorkBench::slotUnitRelevanceCase(QString advisUnitId)
{
    if (!m_caseLinks) {
        m_caseLinks = new DlgRelevanceCase(this);
        connect(m_caseLinks, &DlgRelevanceCase::signalUpdateUnit, this,
                &WigAdvisWorkBench::slotGotoCaseListHomePage);
    }
    // The dialog works on the id the case page sent with its signal, and is kept for later
    // openings.
    m_caseLinks->setAdvisoryUnitId(advisUnitId);
    m_caseLinks->show();
}

void WigAdvisWorkBench::on_pushButton_benchWorkRecordMore_clicked()
{
    if (!m_fullWorkRecords) {
        m_fullWorkRecords = new WigWorkRecordManager(kWorkRecordUnitScope, this);
        m_fullWorkRecords->setReturnVisible(true);
        connect(m_fullWorkRecords, &WigWorkRecordManager::signalFanhui, this,
                &WigAdvisWorkBench::slotGotoStackedFirstPage);
        connect(m_fullWorkRecords, &WigWorkRecordManager::signalSettingSchedule, this,
                &WigAdvisWorkBench::slotSettingSchedule);
        // setCurrentWidget() only accepts widgets already in the stack. Adding at the end leaves
        // index 0, the first page, in place.
        ui->stackedWidget->addWidget(m_fullWorkRecords);
        // A record saved in either list shows in the other as well.
        connect(m_workRecords, &WigWorkRecordManager::signalUpDateWorkRecordList, m_fullWorkRecords,
                &WigWorkRecordManager::slotUpDateWorkRecordListWai);
        connect(m_fullWorkRecords, &WigWorkRecordManager::signalUpDateWorkRecordList, m_workRecords,
                &WigWorkRecordManager::slotUpDateWorkRecordListWai);
    }
    m_fullWorkRecords->setAdvisoryUnitId(m_advisoryUnitId);
    ui->stackedWidget->setCurrentWidget(m_fullWorkRecords);
}

void WigAdvisWorkBench::slotGetAdvisoryIndex(AdvisoryUnitNet::UnitbenchInfo info)
{
    // An answer about the unit shown before must not fill this one's bench.
    const QString unitId = info.advisoryUnitBean.advisoryUnitId;
    // With unit B open, an answer carrying A's id is dropped here, before any label changes. An
    // answer without an id is accepted.
    if (!unitId.isEmpty() && unitId != m_advisoryUnitId)
        return;
    // A unit opened by id alone takes its name from the bench.
    if (m_unitName.isEmpty()) {
        m_unitName = info.advisoryUnitBean.name;
        showUnitName();
    }
    ui->label_dbhtCount->setText(QString::number(info.contractTaskNum));
    ui->label_dbxmCount->setText(QString::number(info.caseNum));
    ui->label_dbsxCount->setText(QString::number(info.taskNum));
    // The chat list takes a list of teams, so the single team is wrapped in one.
    m_chatList->setChatList(info.memberList, {info.teamInfo});
    m_bench = info;
}

void WigAdvisWorkBench::on_pushButton_benchqyls_clicked()
{
    // The lawyer answer carries no unit id, so the id asked for is remembered here and compared
    // when the answer arrives.
    m_lawyerUnitId = m_advisoryUnitId;
    m_option->getAdvisoryUnitLawyer(Global::instance()->userInfo().allUserId, m_advisoryUnitId);
}

void WigAdvisWorkBench::slotGetAdvisoryUnitLawyer(QVector<Network::LawyerInfo> lawyers)
{
    // If A's lawyers were requested and the bench has since moved to B, the ids differ and the
    // picker does not open over the wrong unit.
    if (m_lawyerUnitId != m_advisoryUnitId)
        return;
    if (!m_lawyerPicker) {
        m_lawyerPicker = new DlgAddPerson(this);
        connect(m_lawyerPicker, &DlgAddPerson::signalChossePerson, this,
                &WigAdvisWorkBench::slotChossePerson);
    }
    m_lawyerPicker->setSelectedPersons(lawyers, m_bench.advisoryUnitBean.allUserId);
    m_lawyerPicker->show();
}

void WigAdvisWorkBench::slotChossePerson(QVector<Network::LawyerInfo> lawerList)
{
    // The ids of all chosen lawyers are sent as one list, for the unit open at the time of the
    // choice.
    QStringList userIds;
    for (const Network::LawyerInfo &lawyer : lawerList)
        userIds << lawyer.allUserId;
    m_option->updateAdvisoryUnitLawyer(Global::instance()->userInfo().allUserId, m_advisoryUnitId, userIds);
}

void WigAdvisWorkBench::slotUpdateAdvisoryUnitLawyer(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("修改失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("修改成功"));
    // The index is requested again only after a successful change, so that the bench shows what
    // the server now holds.
    slotUpdateAdvisoryIndex();
}

void WigAdvisWorkBench::slotGotoCaseListHomePage()
{
    // The case page is created on demand, so there may be no list to refresh.
    if (!m_casePage)
        return;
    m_casePage->gotoCaseListHomePage();
    m_casePage->updateCaseList();
}

void WigAdvisWorkBench::on_pushButton_benchFlzlk_clicked()
{
    if (!m_legalDatabaseLinks)
        m_legalDatabaseLinks = new DlgRelevanceLegalDB(this);
    m_legalDatabaseLinks->setAdvisoryUnitId(m_advisoryUnitId);
    m_legalDatabaseLinks->show();
}

void WigAdvisWorkBench::slotSettingSchedule(CaseRecordNet::CaseRecordData record)
{
    if (!m_scheduleDialog) {
        m_scheduleDialog = new CommonDialog(QStringLiteral("新增日程"), this);
        m_scheduleDialog->setFixedSize(scaleByDpi(600), scaleByDpi(500));
        auto *frame = new QFrame(m_scheduleDialog);
        // The form starts as a child of the dialog; adding it to the layout makes the frame its
        // parent.
        m_scheduleForm = new WigAddModifySchedule(m_scheduleDialog);
        m_scheduleForm->setGuideEnabled(false);
        // The dialog is created with a title, so the form's own bar would be a second one.
        m_scheduleForm->hideTitleBar();
        auto *layout = new QHBoxLayout(frame);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_scheduleForm);
        m_scheduleDialog->setContentWidget(frame);
    }
    // The form is reused, so each opening sets it to adding, not modifying, and fills it from a
    // fresh detail. Values of the previous record do not carry over through that detail.
    m_scheduleForm->setModify(false);
    ScheduleNet::ScheduleDetailReply detail;
    detail.startdate = record.startTime;
    detail.content = record.content;
    detail.lawCaseId = record.lawCaseId;
    detail.casename = record.lawCaseName;
    detail.address = record.recordPlace;
    detail.allFileList = record.fileList;
    // A work record names no kind of schedule: 0 is none.
    detail.type = 0;
    m_scheduleForm->setScheduleDetail(detail);
    m_scheduleDialog->show();
}

void WigAdvisWorkBench::slotUpdateAdvisoryIndex()
{
    m_option->getAdvisoryIndex(Global::instance()->userInfo().allUserId, m_advisoryUnitId);
}

WigTaskManager *WigAdvisWorkBench::ensureTaskPage()
{
    // Creation and wiring happen once; later calls return the same page, so its signals are not
    // connected twice.
    if (!m_taskPage) {
        m_taskPage = new WigTaskManager(this);
        connect(m_taskPage, &WigTaskManager::signalReturn, this,
                &WigAdvisWorkBench::slotGotoStackedFirstPage);
        connect(m_taskPage, &WigTaskManager::signalUpdateTaskNum, this,
                &WigAdvisWorkBench::slotUpdateTaskNum);
        ui->stackedWidget->addWidget(m_taskPage);
    }
    return m_taskPage;
}

WigCaseManager *WigAdvisWorkBench::ensureCasePage()
{
    if (!m_casePage) {
        m_casePage = new WigCaseManager(this, false);
        connect(m_casePage, &WigCaseManager::signalUnitRelevanceCase, this,
                &WigAdvisWorkBench::slotUnitRelevanceCase);
        connect(m_casePage, &WigCaseManager::signalFanhui, this,
                &WigAdvisWorkBench::slotGotoStackedFirstPage);
        ui->stackedWidget->addWidget(m_casePage);
    }
    return m_casePage;
}

void WigAdvisWorkBench::openTasks(int type)
{
    // The page gets its type and unit before it becomes current, so it does not appear first with
    // the settings of an earlier opening.
    WigTaskManager *tasks = ensureTaskPage();
    tasks->setTaskType(type);
    tasks->setAdvisoryUnitId(m_advisoryUnitId);
    ui->stackedWidget->setCurrentWidget(tasks);
}

void WigAdvisWorkBench::showMemberGuide()
{
    FirstRunGuide::request(ui->pushButton_benchKhcy, KEY_NEW_GUID_UNIT_MEMBER, kMemberGuideStep);
}

bool WigAdvisWorkBench::eventFilter(QObject *watched, QEvent *event)
{
    // A widget's filter on itself runs before its own event handling. Comparing with this excludes
    // the Show events of the watched frames.
    if (watched == this && event->type() == QEvent::Show) {
        // Every showing asks again until the guide could be shown once.
        showMemberGuide();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->frame_benchDbht) {
            openTasks(kContractTaskType);
        } else if (watched == ui->frame_benchDbsx) {
            openTasks(kMatterTaskType);
        } else if (watched == ui->frame_benchDbxm) {
            WigCaseManager *cases = ensureCasePage();
            // The id is passed at every opening, because setAdvisoryUnit() does not update the
            // case page.
            cases->setAdvisoryUnitId(m_advisoryUnitId);
            ui->stackedWidget->setCurrentWidget(cases);
        }
    }
    // Nothing is swallowed: the frames and the bench still handle the events seen here.
    return QWidget::eventFilter(watched, event);
}

void WigAdvisWorkBench::resizeEvent(QResizeEvent *event)
{
    // The panels lie over the bench outside any layout, so their size has to follow the bench by
    // hand.
    for (QWidget *panel : {static_cast<QWidget *>(m_detailPanel), static_cast<QWidget *>(m_memberPanel),
                           static_cast<QWidget *>(m_signPanel)}) {
        if (panel)
            panel->setGeometry(rect());
    }
    showUnitName();
    QWidget::resizeEvent(event);
}

void WigAdvisWorkBench::showUnitName()
{
    // Eliding starts from the stored full name and not from the label's text, so a shortened name
    // can grow back when the bench widens.
    elideToLaidOutWidths(this, {{ui->label_benchUnitName, m_unitName}});
}
