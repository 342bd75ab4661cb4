/*
 * Exercises the work-record list page, its cards and its export dialog through real widgets, with
 * a local fake service answering their requests. The service starts once for the run, and before
 * each test its routes and request log are reset and two default records are served. A test builds
 * a page, shows it, triggers buttons or emits signals, then waits with polling checks until the
 * log, the cards or the last tip reach the expected state. Counts of logged requests are
 * cumulative within a test, so a check depends on the steps before it unless the log is cleared in
 * between.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgAtPerson.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "schedule/WigAddModifySchedule.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/DlgWorkRecordTimeQuantum.h"
#include "workrecord/DlgWorkRedord.h"
#include "workrecord/WidWorkRecordReply.h"
#include "workrecord/WigWorkRecord.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

// The work-record list page against the fake service, in its four places:
// what it asks for, how pages of cards arrive, and what its cards' actions
// send. Also the export dialog it opens.
class tst_WigWorkRecordManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots of this class: initTestCase() once at the start, init()
    // before each test function, cleanupTestCase() once at the end. If initTestCase() fails, the
    // test functions are not run.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // These run in the order they are declared. Since init() resets the service each time, none
    // may count on requests or replies left by the one before.
    void mainPageAsksForTheUsersRecords();
    void caseAndUnitScopes();
    void stageLinkListShowsWhatItIsHanded();
    void paging();
    void newerSearchWins();
    void reloads();
    void deleteAsksFirst();
    void notify();
    void share();
    void scheduleFromARecord();
    void replyRefreshesItsCard();
    void newRecordAndEdit();
    void exportDialog();
    void refusedNextPageKeepsTheCards();
    void thousandRecordsAreDrawnNotBuilt();
    void authorFilterListOpensBelowIt();
    void exportTypeListOpensBelowIt();

private:
    // The list requests logged since the last clearRequests(), oldest first, from whichever pages
    // are alive. Two open pages add to the same count.
    QVector<FakeService::Request> lists() const
    {
        return m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordList");
    }
    std::unique_ptr<WigWorkRecordManager> shownPage(int scope);
    void serveRecords(int total, int delayMs = 0);

    // Shared by all tests; a route or reply set in one test lasts until the next init().
    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    // Holds the disk cache and the file database for the run; QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// Finds a named child that lives in the page's own window. Dialogs and pop-ups parented to the
// page are children too, but windows of their own, so a widget of the same name inside one of them
// is passed over. Returns null when nothing matches, and callers use the result unchecked.
template <typename T> T *own(QWidget *page, const char *name)
{
    for (T *widget : page->findChildren<T *>(QLatin1String(name))) {
        if (widget->window() == page->window())
            return widget;
    }
    return nullptr;
}

// One record as the service would send it, with its id made from n. Odd numbers belong to case c1
// and even ones to no case: recordJson(1) is wr1 in c1, recordJson(0) is wr0 with an empty case
// id. Tests choose between the first and last card on that basis.
QJsonObject recordJson(int n, const QString &author = "u1001")
{
    return {{"id", QString("wr%1").arg(n)},
            {"allUserId", author},
            {"lawyerName", "张明远"},
            {"content", QString("记录%1").arg(n)},
            {"startTime", "2026-12-14 09:30"},
            {"lawCaseId", n % 2 ? "c1" : ""},
            {"lawCaseName", "甲案"},
            {"hours", 1},
            {"minutes", 30},
            {"replyCount", 0}};
}

// The drop-down's list opens under the box, in rows the style sheet sets in.
void opensBelowInTheProgramsRows(QComboBox *filter)
{
    // Qt's own list (its drop-down's rows) ignores the sheet's row rules.
    QVERIFY(!filter->view()->inherits("QComboBoxListView"));
    // The caller's box must be visible and hold at least two rows, since row 1 is the one measured
    // below.
    filter->showPopup();
    // The opened list sits in a top-level window of its own, so its geometry is in screen
    // coordinates; the box is mapped to the screen as well before the two are compared.
    QWidget *list = filter->view()->window();
    QTRY_VERIFY(list->isVisible());
    const QRect box(filter->mapToGlobal(QPoint()), filter->size());
    // Qt lays the list's top edge on the box's bottom row, its border.
    QVERIFY2(list->geometry().top() >= box.bottom(), "the list opens over its box");
    // An index past the end would give an empty rectangle of height 0 and fail the check. The row
    // has to be at least 8 pixels taller than its text: with a 16 pixel font height, 24 or more.
    const int rowHeight = filter->view()->visualRect(filter->model()->index(1, 0)).height();
    QVERIFY2(rowHeight >= filter->view()->fontMetrics().height() + 8, qPrintable(QString::number(rowHeight)));
    filter->hidePopup();
}

// Answers the next message box with its OK button or, with accept false, by closing it.
void answerNextBox(bool accept, QString *text)
{
    // Call this before the action that opens the box. The box blocks its caller while it is open,
    // so the answer has to be queued already and is delivered by the event loop the box runs. The
    // string behind text must still exist at that moment.
    QTimer::singleShot(0, [accept, text] {
        // With no message box in front, nothing is clicked and text keeps its old value, which the
        // caller's comparison then shows.
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->findChild<QLabel *>(QStringLiteral("label_text"))->text();
        if (accept)
            box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        else
            box->reject();
    });
}

Network::LawyerInfo person(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}

} // namespace

void tst_WigWorkRecordManager::initTestCase()
{
    registerMetaTypes();
    // A failed start leaves this function here, and Qt Test then skips the tests instead of
    // running them without a service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Cache and file database both go to the temporary directory, so nothing downloaded in one run
    // can answer a request in the next.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // The signed-in user. The main page filters by this id, the default records are written by it,
    // and the export sends it as allUserId.
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WigWorkRecordManager::init()
{
    // Routes go as well as requests, because tests replace replies such as deleteRecord's with
    // refusals that must not reach the next test.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Actions without a route of their own get an empty object, so a test only has to set up the
    // replies it looks at.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction("teamOrgGroupController", "getTeamGroupList", FakeService::Reply::json("[]"));
    // The signed-in user is deliberately listed second: a filter that simply took the first member
    // would show the wrong name in mainPageAsksForTheUsersRecords().
    m_service.onAction("teamOrgGroupController", "getTeamMembers",
                       FakeService::Reply::json(R"({"list":[{"allUserId":"u1002","realname":"李思涵"},)"
                                                R"({"allUserId":"u1001","realname":"张明远"}]})"));
    serveRecords(2);
    // The last tip outlives the test that caused it, and a waiting comparison would accept an old
    // one at once.
    TipProbe::clearTip();
}

void tst_WigWorkRecordManager::cleanupTestCase()
{
    m_service.stop();
}

// Serves total records in pages of six, numbered from wr0. Calling it again replaces the earlier
// answer, which is how a test swaps the two default records for a longer list.
void tst_WigWorkRecordManager::serveRecords(int total, int delayMs)
{
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordList",
                       [total, delayMs](const FakeService::Request &request) {
                           // The page asks for its first page as number 0 and for the following
                           // ones as 2, 3 and so on, so 0 and 1 both mean the first page here.
                           const int page = std::max(1, request.field("pageNum").toInt());
                           // Rounds up: 14 records give 19 / 6 = 3 pages, 8 give 13 / 6 = 2, and
                           // none give 0.
                           const int totalPage = (total + 5) / 6;
                           QJsonArray list;
                           // The last page is cut at total. For 14 records page 3 runs from 12 to
                           // 13 and holds two; a page beyond the end comes back empty.
                           for (int i = (page - 1) * 6; i < std::min(total, page * 6); ++i)
                               list.append(recordJson(i));
                           FakeService::Reply reply =
                               FakeService::Reply::json(QJsonDocument(QJsonObject{{"list", list},
                                                                                  {"pageNum", page},
                                                                                  {"totalPage", totalPage},
                                                                                  {"total", total}})
                                                            .toJson(QJsonDocument::Compact));
                           reply.delayMs = delayMs;
                           return reply;
                       });
}

// Builds a page of the given scope and sizes it, but leaves it hidden so that the caller can set
// its case or unit first. Scopes 0, 1 and 3 ask for the user's, a case's and an advisory unit's
// records, sent as source 1, 2 and 4; scope 2 is the stage link's panel, which is handed its
// records. The caller owns the page.
std::unique_ptr<WigWorkRecordManager> tst_WigWorkRecordManager::shownPage(int scope)
{
    auto page = std::make_unique<WigWorkRecordManager>(scope, nullptr);
    page->resize(781, 555);
    return page;
}

void tst_WigWorkRecordManager::mainPageAsksForTheUsersRecords()
{
    auto page = shownPage(0);
    page->show();
    QTRY_COMPARE(lists().size(), 1);
    // Taken without waiting: the members have to be asked for by the time the first list request
    // is logged, as first() needs an entry in the log.
    const FakeService::Request members =
        m_service.requestsFor("teamOrgGroupController", "getTeamMembers").first();
    QCOMPARE(members.field("allUserId"), QString("u1001"));
    QCOMPARE(members.field("teamType"), QString("organization"));
    auto *filter = own<QComboBox>(page.get(), "comboBox_workRecordPerson");
    // "全部" and the two members served by init().
    QCOMPARE(filter->count(), 3);
    QCOMPARE(filter->itemText(0), QString("全部"));
    QCOMPARE(filter->currentText(), QString("张明远"));
    QVERIFY(!filter->itemIcon(1).isNull());
    const FakeService::Request list = lists().first();
    QCOMPARE(list.field("source"), QString("1"));
    QCOMPARE(list.field("founder"), QString("u1001"));
    // Page number 0 stands for a fresh search; see serveRecords().
    QCOMPARE(list.field("pageNum"), QString("0"));
    QCOMPARE(list.field("pageSize"), QString("6"));
    QCOMPARE(list.field("recordType"), QString());
    QTRY_COMPARE(page->recordCount(), 2);

    // Row 0 is "全部". Choosing it reloads without another click, and the author is sent empty
    // rather than left out of the search by some other value.
    filter->setCurrentIndex(0);
    QTRY_COMPARE(lists().size(), 2);
    QCOMPARE(lists().last().field("founder"), QString());
}

void tst_WigWorkRecordManager::caseAndUnitScopes()
{
    // As the case workspace drives its tab.
    auto caseTab = shownPage(1);
    caseTab->clearRecordList();
    caseTab->setLawCaseAndStageLink("c7", QString());
    caseTab->setLawCaseId("c7");
    // A case tab gets its authors from its host, so the filter holds "全部" and these two, and the
    // page sends no getTeamMembers of its own.
    caseTab->resetRecordPerson({person("u1002", "李思涵"), person("u1003", "王浩然")});
    QCOMPARE(own<QComboBox>(caseTab.get(), "comboBox_workRecordPerson")->count(), 3);
    // Gives any request queued by the setters time to reach the log; only showing the tab may
    // start the search.
    TestEnv::settle(20);
    QVERIFY(lists().isEmpty());
    caseTab->show();
    QTRY_COMPARE(lists().size(), 1);
    QCOMPARE(lists().first().field("source"), QString("2"));
    QCOMPARE(lists().first().field("lawCaseId"), QString("c7"));
    QCOMPARE(lists().first().field("founder"), QString());
    QVERIFY(m_service.requestsFor("teamOrgGroupController", "getTeamMembers").isEmpty());
    QTRY_COMPARE(caseTab->recordCount(), 2);
    // A case tab never offers its own case.
    caseTab->card(caseTab->recordCount() - 1)->currentMenu();
    // The last card is wr1, the one of the two served records that has a case, so a hidden action
    // here is not due to a record without one.
    QVERIFY(!caseTab->card(caseTab->recordCount() - 1)->relationCaseAction()->isVisible());

    auto bench = shownPage(3);
    bench->setAdvisoryUnitId("au1");
    bench->show();
    // The case tab is still open and its request is still in the log, so this page's first request
    // is the second entry.
    QTRY_COMPARE(lists().size(), 2);
    QCOMPARE(lists().last().field("source"), QString("4"));
    QCOMPARE(lists().last().field("advisoryUnitId"), QString("au1"));
}

void tst_WigWorkRecordManager::stageLinkListShowsWhatItIsHanded()
{
    auto panel = shownPage(2);
    panel->setTopBarVisible(false);
    panel->show();
    // Without this pause the check that nothing was asked would pass before a request could
    // arrive.
    TestEnv::settle(50);
    QVERIFY(lists().isEmpty());
    QVERIFY(!own<QWidget>(panel.get(), "frame_newWorkRecord")->isVisible());
    QVERIFY(own<QWidget>(panel.get(), "CaseProgressRecord"));
    // An empty list still takes up room: the panel keeps a fixed minimum height, scaled to the
    // screen, and marks its frame with the property "empty". Handing it a record clears the mark
    // again.
    panel->showRecordList({});
    QCOMPARE(panel->minimumHeight(), scaleByDpi(172));
    QCOMPARE(own<QWidget>(panel.get(), "CaseProgressRecord")->property("empty").toBool(), true);
    CaseRecordNet::CaseRecordData record;
    record.id = "wr1";
    record.lawCaseId = "c1";
    panel->showRecordList({record});
    QCOMPARE(panel->recordCount(), 1);
    QVERIFY(panel->minimumHeight() > 1);
    QCOMPARE(own<QWidget>(panel.get(), "CaseProgressRecord")->property("empty").toBool(), false);
}

void tst_WigWorkRecordManager::paging()
{
    // Three pages, of 6, 6 and 2 records.
    serveRecords(14);
    AnswerProbe answers(m_service);
    auto page = shownPage(1);
    page->setLawCaseId("c1");
    // Low enough that six cards overflow the view; otherwise there would be nothing to scroll.
    page->resize(781, 300);
    page->show();
    QTRY_VERIFY(page->recordCount() >= 6);
    QVERIFY(answers.waitForQuiet());
    // Measured rather than assumed to be 1, since the page may fetch more than one page to fill
    // its view. Quiet is awaited first so that no request of its own is still on the way.
    const int asked = lists().size();
    auto *bar = own<QScrollArea>(page.get(), "scrollArea")->verticalScrollBar();
    // The range stays 0 until the cards are laid out, and setting the bar to its current value
    // would emit no signal and ask for nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(lists().size(), asked + 1);
    // The first request counts as page 1 although it was sent as 0. After one request the next is
    // page 2, after two it is page 3.
    QCOMPARE(lists().last().field("pageNum"), QString::number(asked + 1));
    // Six more cards for each full page, up to the total: 12 after two pages, and 14 rather than
    // 18 after three.
    QTRY_COMPARE(page->recordCount(), 6 * (asked + 1) > 14 ? 14 : 6 * (asked + 1));
    // Later pages are added below; the first card stays where it was.
    QCOMPARE(page->card(0)->workRecord().id, QString("wr0"));

    // A first page that does not fill the view asks for the next by itself.
    m_service.clearRequests();
    // Two pages, of 6 and 2, in a view 2000 pixels high. The log was cleared because the lower
    // page above has filled it, and the count below is meant for this page alone.
    serveRecords(8);
    auto tall = shownPage(1);
    tall->setLawCaseId("c1");
    tall->resize(781, 2000);
    tall->show();
    QTRY_COMPARE(tall->recordCount(), 8);
    QCOMPARE(lists().size(), 2);
    QCOMPARE(lists().last().field("pageNum"), QString("2"));
}

void tst_WigWorkRecordManager::newerSearchWins()
{
    auto page = shownPage(1);
    page->setLawCaseId("c1");
    page->show();
    QTRY_COMPARE(page->recordCount(), 2);
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordList",
                       [](const FakeService::Request &request) {
                           // The earlier search is answered 300 ms late with wr1, the newer one at
                           // once with wr2, so the answers arrive in the reverse order of the
                           // questions.
                           const bool slow = request.field("keyword") == "会";
                           FakeService::Reply reply = FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{"list", QJsonArray{recordJson(slow ? 1 : 2)}},
                                                         {"pageNum", 1},
                                                         {"totalPage", 1}})
                                   .toJson(QJsonDocument::Compact));
                           reply.delayMs = slow ? 300 : 0;
                           return reply;
                       });
    AnswerProbe answers(m_service);
    auto *search = own<QLineEdit>(page.get(), "lineEdit_sarch");
    search->setText("会");
    // Setting text from code does not emit editingFinished, which otherwise comes from Return or
    // from leaving the field, so it is emitted by hand.
    emit search->editingFinished();
    search->setText("会见");
    emit search->editingFinished();
    // The first load and the two searches.
    QTRY_COMPARE(lists().size(), 3);
    QTRY_COMPARE(page->recordCount(), 1);
    // The newer answer is already shown at this point. Waiting for the late one as well is what
    // gives it the chance to overwrite the list; without it the checks below would prove nothing.
    QVERIFY(answers.waitForAll());
    QCOMPARE(page->recordCount(), 1);
    QCOMPARE(page->card(0)->workRecord().id, QString("wr2"));
    QCOMPARE(search->text(), QString("会见"));
}

void tst_WigWorkRecordManager::reloads()
{
    auto page = shownPage(0);
    page->show();
    QTRY_COMPARE(page->recordCount(), 2);
    // Drops the first load, so the counts below begin with the search.
    m_service.clearRequests();
    auto *search = own<QLineEdit>(page.get(), "lineEdit_sarch");
    search->setText("起诉");
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(lists().size(), 1);
    QCOMPARE(lists().last().field("keyword"), QString("起诉"));
    // The icon repeats the search with the text still in the field, again from the first page.
    QTest::mouseClick(own<QLabel>(page.get(), "label_CommSarchIcon"), Qt::LeftButton);
    QTRY_COMPARE(lists().size(), 2);
    QCOMPARE(lists().last().field("keyword"), QString("起诉"));
    QCOMPARE(lists().last().field("pageNum"), QString("0"));

    // A date change reloads with the days and without the search text.
    own<QPushButton>(page.get(), "dateTimeButton")->click();
    QVERIFY(page->timeQuantum()->isVisible());
    // The picker's signal stands in for a click in its calendar. Only the start day is set, so the
    // end day has to go out empty.
    emit page->timeQuantum()->startPicker()->signalDateTime("2026-12-01");
    QTRY_COMPARE(lists().size(), 3);
    QCOMPARE(lists().last().field("startDate"), QString("2026-12-01"));
    QCOMPARE(lists().last().field("endDate"), QString());
    QCOMPARE(lists().last().field("keyword"), QString());
    QCOMPARE(lists().last().field("pageNum"), QString("0"));
}

void tst_WigWorkRecordManager::deleteAsksFirst()
{
    m_service.onAction("lawCaseRecordController", "deleteRecord",
                       FakeService::Reply::json(R"({"result":true})"));
    auto page = shownPage(1);
    page->setLawCaseId("c1");
    page->show();
    QTRY_COMPARE(page->recordCount(), 2);
    QString asked;
    // Queued before the trigger, because trigger() does not return until the box is closed.
    answerNextBox(false, &asked);
    page->card(0)->deleteAction()->trigger();
    QCOMPARE(asked, QString("一旦删除该工作记录,其相关资料都会一并被删除,您确定要删除吗?"));
    // Leaves time for a request that should not come after the question was declined.
    TestEnv::settle(50);
    QVERIFY(m_service.requestsFor("lawCaseRecordController", "deleteRecord").isEmpty());

    // Takes the first load out of the count, so that the single list request expected below is the
    // reload after the deletion.
    m_service.clearRequests();
    answerNextBox(true, &asked);
    page->card(0)->deleteAction()->trigger();
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "deleteRecord").size(), 1);
    QCOMPARE(m_service.requestsFor("lawCaseRecordController", "deleteRecord").first().field("id"),
             QString("wr0"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除工作记录成功"));
    QTRY_COMPARE(lists().size(), 1);

    m_service.onAction("lawCaseRecordController", "deleteRecord",
                       FakeService::Reply::json(R"({"result":false})"));
    // The fake service goes on serving both records after a deletion, so the reloaded page has two
    // cards again and card 0 is still wr0.
    QTRY_COMPARE(page->recordCount(), 2);
    answerNextBox(true, &asked);
    page->card(0)->deleteAction()->trigger();
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除工作记录失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
}

void tst_WigWorkRecordManager::notify()
{
    m_service.onAction("lawCaseRecordController", "workRecordNotice",
                       FakeService::Reply::json(R"({"result":true})"));
    // The people of a case, asked for only when the record has one.
    m_service.onAction("lawCaseRecordController", "getUserList",
                       FakeService::Reply::json(R"([{"allUserId":"u1002","realname":"李思涵"}])"));
    auto page = shownPage(1);
    page->setLawCaseId("c1");
    page->show();
    QTRY_COMPARE(page->recordCount(), 2);
    // wr0 has no case: the full picker, nothing asked.
    page->card(0)->findChild<QPushButton *>("pushButton_workRecordAt")->click();
    QTRY_VERIFY(page->addPersonPicker()->isVisible());
    QVERIFY(m_service.requestsFor("lawCaseRecordController", "getUserList").isEmpty());
    // Confirming the picker with nobody chosen must send no notice.
    emit page->addPersonPicker()->signalChossePerson({});
    TestEnv::settle(30);
    QVERIFY(m_service.requestsFor("lawCaseRecordController", "workRecordNotice").isEmpty());
    page->addPersonPicker()->hide();

    // The last card is wr1, which belongs to c1: it opens the smaller picker, filled with the
    // people of that case.
    page->card(page->recordCount() - 1)->findChild<QPushButton *>("pushButton_workRecordAt")->click();
    QTRY_VERIFY(page->atPersonPicker()->isVisible());
    QCOMPARE(m_service.requestsFor("lawCaseRecordController", "getUserList").first().field("lawCaseId"),
             QString("c1"));
    emit page->atPersonPicker()->signalPerson({person("u1002", "李思涵"), person("u1003", "王浩然")});
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "workRecordNotice").size(), 1);
    const FakeService::Request notice =
        m_service.requestsFor("lawCaseRecordController", "workRecordNotice").first();
    QCOMPARE(notice.field("id"), QString("wr1"));
    // The chosen ids travel in one field as a compact JSON array, in the order they were picked.
    QCOMPARE(notice.field("receiverIdList"), QString(R"(["u1002","u1003"])"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("提醒对方成功"));
    // The text "true" is not the boolean true. The page takes such an answer for a refusal and
    // says so with an info tip, not an error.
    m_service.onAction("lawCaseRecordController", "workRecordNotice",
                       FakeService::Reply::json(R"({"result":"true"})"));
    emit page->atPersonPicker()->signalPerson({person("u1002", "李思涵")});
    QTRY_COMPARE(TipProbe::lastTip(), QString("提醒对方失败"));
    QCOMPARE(TipProbe::tipType(), QString("info"));
}

void tst_WigWorkRecordManager::share()
{
    m_service.onAction("lawCaseRecordController", "shareLawCaseRecord",
                       FakeService::Reply::json(R"({"result":false,"msg":"只有记录的作者可以分享"})"));
    auto page = shownPage(0);
    page->show();
    // The served records have to be in before the list is replaced; an answer arriving later would
    // push out the record handed over below.
    QTRY_COMPARE(page->recordCount(), 2);
    CaseRecordNet::CaseRecordData record;
    // Written by the signed-in user and tied to an advisory unit, unlike the served records, which
    // name no unit.
    record.id = "wr5";
    record.allUserId = "u1001";
    record.advisoryUnitId = "au1";
    page->showRecordList({record});
    WigWorkRecord *card = page->card(0);
    card->currentMenu();
    card->shareAction()->trigger();
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "shareLawCaseRecord").size(), 1);
    const FakeService::Request request =
        m_service.requestsFor("lawCaseRecordController", "shareLawCaseRecord").first();
    QCOMPARE(request.field("id"), QString("wr5"));
    QCOMPARE(request.field("share"), QString("1"));
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    // The service's own message is shown word for word, as an error.
    QTRY_COMPARE(TipProbe::lastTip(), QString("只有记录的作者可以分享"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    QVERIFY(card->findChild<QPushButton *>("pushButton_workRecordShared")->isVisible());
}

void tst_WigWorkRecordManager::scheduleFromARecord()
{
    CaseRecordNet::CaseRecordData record;
    record.id = "wr5";
    record.content = "会见当事人";
    record.lawCaseId = "c1";
    record.lawCaseName = "甲案";
    record.startTime = "2026-12-14 09:30";
    record.recordPlace = "看守所";
    // In these two places the page leaves the schedule to its host: it emits signalSettingSchedule
    // once and keeps its own form closed.
    for (int scope : {2, 3}) {
        auto page = shownPage(scope);
        page->showRecordList({record});
        // The signal is emitted during trigger(), so the spy can be read right after it without
        // waiting.
        QSignalSpy asked(page.get(), &WigWorkRecordManager::signalSettingSchedule);
        page->card(0)->scheduleAction()->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY(!page->scheduleForm()->isVisible());
    }
    auto page = shownPage(0);
    page->show();
    QTRY_COMPARE(page->recordCount(), 2);
    page->showRecordList({record});
    QSignalSpy asked(page.get(), &WigWorkRecordManager::signalSettingSchedule);
    page->card(0)->scheduleAction()->trigger();
    // The user's main page has no host to pass this to, so it opens its own form, filled from the
    // record, and emits nothing.
    QCOMPARE(asked.size(), 0);
    QVERIFY(page->scheduleForm()->isVisible());
    QCOMPARE(page->scheduleForm()->findChild<QTextEdit *>("textEdit_content")->toPlainText(),
             QString("会见当事人"));
    QCOMPARE(page->scheduleForm()->relatedCaseId(), QString("c1"));
    // The form covers the whole page while it is open, and signalReturn closes it again.
    QTRY_COMPARE(page->scheduleForm()->geometry(), page->rect());
    emit page->scheduleForm()->signalReturn();
    QTRY_VERIFY(!page->scheduleForm()->isVisible());
}

void tst_WigWorkRecordManager::replyRefreshesItsCard()
{
    m_service.onAction("lawCaseRecordController", "getUserList", FakeService::Reply::json("[]"));
    auto page = shownPage(1);
    page->setLawCaseId("c1");
    page->show();
    QTRY_COMPARE(page->recordCount(), 2);
    // wr1, the record with a case, so opening its replies also asks for the people of c1. The
    // pointer is used until the end of the test: an update has to change this card in place.
    WigWorkRecord *card = page->card(page->recordCount() - 1);
    card->findChild<QPushButton *>("pushButton_hf")->click();
    QVERIFY(page->replyPage()->isVisible());
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordInfo").size(), 1);
    QCOMPARE(m_service.requestsFor("lawCaseRecordController", "getUserList").first().field("lawCaseId"),
             QString("c1"));

    // The same record with a new reply count. The service wraps a single record in "bean", unlike
    // the "list" of a page.
    QJsonObject changed = recordJson(1);
    changed.insert("replyCount", 4);
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo",
                       FakeService::Reply::json(QJsonDocument(QJsonObject{{"bean", changed}}).toJson()));
    // Tells the page that the replies of wr1 have changed. It asks for that record again and
    // updates the card with the same id; the card of wr0 keeps its count of 0.
    emit page->replyPage()->signalUpdate("wr1");
    QTRY_COMPARE(card->findChild<QPushButton *>("pushButton_hf")->text(), QString("回复(4)"));
    QCOMPARE(page->card(0)->findChild<QPushButton *>("pushButton_hf")->text(), QString("回复(0)"));

    // Another record's answer changes no card.
    changed.insert("id", "wr9");
    // A count that differs from 4, so an answer applied to the wrong card would be seen in its
    // button.
    changed.insert("replyCount", 7);
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo",
                       FakeService::Reply::json(QJsonDocument(QJsonObject{{"bean", changed}}).toJson()));
    // Set up before the signal so that the answer is not missed. An unchanged text means something
    // only once that answer has arrived.
    AnswerProbe answers;
    emit page->replyPage()->signalUpdate("wr9");
    QVERIFY(answers.waitFor(1));
    QCOMPARE(card->findChild<QPushButton *>("pushButton_hf")->text(), QString("回复(4)"));
}

void tst_WigWorkRecordManager::newRecordAndEdit()
{
    m_service.onAction("lawCaseRecordController", "addLawCaseRecord",
                       FakeService::Reply::json(R"({"result":true})"));
    auto page = shownPage(3);
    page->setAdvisoryUnitId("au1");
    // Unit and case are both set, and the record added below must carry both.
    page->setLawCaseAndStageLink("c1", QString());
    page->show();
    QTRY_COMPARE(page->recordCount(), 2);
    QSignalSpy saved(page.get(), &WigWorkRecordManager::signalUpDateWorkRecordList);
    own<QPushButton>(page.get(), "pushButton_newRecord")->click();
    QVERIFY(page->editor()->isVisible());
    QVERIFY(page->editor()->isAddMode());
    page->editor()->findChild<QTextEdit *>("textEdit_content")->setPlainText("审查合同");
    page->editor()->findChild<QPushButton *>("pushButton_OK")->click();
    // The signal tells the host that its lists are out of date; the page reloads its own as well,
    // which makes the second list request below.
    QTRY_COMPARE(saved.size(), 1);
    const FakeService::Request added =
        m_service.requestsFor("lawCaseRecordController", "addLawCaseRecord").first();
    QCOMPARE(added.field("advisoryUnitId"), QString("au1"));
    QCOMPARE(added.field("lawCaseId"), QString("c1"));
    QTRY_COMPARE(lists().size(), 2);
    QTRY_COMPARE(page->recordCount(), 2);

    page->card(0)->currentMenu();
    page->card(0)->editAction()->trigger();
    QVERIFY(!page->editor()->isAddMode());
    // Editing asks for the record by its id instead of relying on what the card holds.
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordInfo").size(), 1);
    QCOMPARE(m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordInfo").first().field("id"),
             QString("wr0"));
}

void tst_WigWorkRecordManager::exportDialog()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("工作记录.xls");
    m_service.serveFile("/files/export.xls", "sheet");
    // The export has two steps: this reply gives the address of the finished sheet, which the
    // dialog then downloads to the chosen file.
    m_service.onAction(
        "lawCaseRecordController", "workRedordExcel",
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"result", m_service.baseUrl() + "/files/export.xls"}}).toJson()));
    auto page = shownPage(1);
    page->setLawCaseId("c1");
    page->show();
    own<QPushButton>(page.get(), "pushButton_exportRecord")->click();
    DlgWorkRedord *dialog = page->exportDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->lawCaseId(), QString("c1"));
    QVERIFY(DlgWorkRedord::proposedPath().endsWith("/工作记录.xls"));

    // Drives the save dialog; a question whether to replace the file is answered yes.
    const auto saveAs = [](const QString &path) {
        // Queued before the export button is clicked, since the save dialog blocks inside that
        // click. An empty path cancels the dialog.
        QTimer::singleShot(0, [path] {
            auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!files)
                return;
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            // Has to be queued before accept, which blocks while it asks about an existing file.
            // The first export meets no such file, so this timer finds no box and does nothing;
            // later ones do.
            QTimer::singleShot(100, [] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
            files->selectFile(path);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
    };
    auto *exportButton = dialog->findChild<QPushButton *>("pushButton_export");
    // Cancelling the save dialog must not start an export on the service.
    saveAs(QString());
    exportButton->click();
    TestEnv::settle(50);
    QVERIFY(m_service.requestsFor("lawCaseRecordController", "workRedordExcel").isEmpty());

    // The hidden part's type does not narrow "导出全部".
    dialog->findChild<QComboBox *>("comboBox")->setCurrentIndex(2);
    saveAs(target);
    exportButton->click();
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "workRedordExcel").size(), 1);
    FakeService::Request request =
        m_service.requestsFor("lawCaseRecordController", "workRedordExcel").first();
    // Compares seven fields with their order, starting from the third; the first two are not
    // checked. Fields without a value are sent empty, not dropped, and the type is 0 although the
    // hidden box stands at row 2.
    QCOMPARE(request.form.mid(2, 7), (QList<QPair<QString, QString>>{{"lawCaseId", "c1"},
                                                                     {"allUserId", "u1001"},
                                                                     {"stageLinkId", ""},
                                                                     {"recordType", "0"},
                                                                     {"startDate", ""},
                                                                     {"endDate", ""},
                                                                     {"keyword", ""}}));
    // The success tip is awaited before the file is read, since it is shown only after the
    // download.
    QTRY_COMPARE(TipProbe::lastTip(), QString("导出成功"));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("sheet"));

    // With the part chosen, the type picked earlier at row 2 counts and goes out as recordType 2,
    // along with both days.
    dialog->findChild<QRadioButton *>("radioButton_part")->click();
    QVERIFY(dialog->findChild<QWidget *>("frame_widget")->isVisible());
    emit dialog->startCalendar()->signalDateTime("2026-12-01");
    emit dialog->endCalendar()->signalDateTime("2026-12-31");
    saveAs(target);
    exportButton->click();
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "workRedordExcel").size(), 2);
    request = m_service.requestsFor("lawCaseRecordController", "workRedordExcel").last();
    QCOMPARE(request.field("recordType"), QString("2"));
    QCOMPARE(request.field("startDate"), QString("2026-12-01"));
    QCOMPARE(request.field("endDate"), QString("2026-12-31"));

    // No address: the chosen file is left as it was.
    m_service.onAction("lawCaseRecordController", "workRedordExcel",
                       FakeService::Reply::json(R"({"result":""})"));
    // The tip of the exports before would still read "导出成功" and spoil the check below.
    TipProbe::clearTip();
    AnswerProbe answers(m_service);
    saveAs(target);
    exportButton->click();
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "workRedordExcel").size(), 3);
    QVERIFY(answers.waitForAll());
    QVERIFY(TipProbe::lastTip() != QString("导出成功"));
    // The file is still open from the first check and was read to its end, so reading starts over
    // from the beginning.
    saved.seek(0);
    QCOMPARE(saved.readAll(), QByteArray("sheet"));
}

void tst_WigWorkRecordManager::refusedNextPageKeepsTheCards()
{
    // A service of its own, because it is stopped halfway through while m_service has to go on for
    // the tests that follow.
    FakeService gone;
    QVERIFY(gone.start());
    gone.onAction("lawCaseRecordController", "getLawCaseRecordList", [](const FakeService::Request &request) {
        // Only the first page is ever served: a later one fails whenever it is asked for.
        if (request.field("pageNum").toInt() > 0)
            return FakeService::Reply::text("", 503);
        QJsonArray list;
        for (int i = 0; i < 6; ++i)
            list.append(recordJson(i));
        // Three pages are announced though one is served, so the page believes there is more and
        // asks when it is scrolled down.
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"list", list}, {"pageNum", 1}, {"totalPage", 3}}).toJson());
    });
    // Every request of this page goes to a service that stops after the first page.
    TestEnv::useFakeService(gone);
    // Built after the switch, so that its very first request goes to the service that will stop.
    auto page = shownPage(1);
    page->resize(781, 300);
    page->show();
    page->setLawCaseId("c1");
    QTRY_COMPARE(page->recordCount(), 6);
    gone.stop();
    TipProbe::clearTip();
    auto *bar = own<QScrollArea>(page.get(), "scrollArea")->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Reaching the end asks for page 2, which nobody answers any more.
    bar->setValue(bar->maximum());
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络错误"));
    // A failed request must end the busy display just as an answer does.
    QTRY_VERIFY(!TipProbe::busyIndicatorVisible());
    // Points the program back at the shared service before the local one goes out of scope.
    TestEnv::useFakeService(m_service);
    QCOMPARE(page->recordCount(), 6);
}

void tst_WigWorkRecordManager::thousandRecordsAreDrawnNotBuilt()
{
    // Records unlike in height: a line, a long text that wraps, attachments.
    QVector<CaseRecordNet::CaseRecordData> records;
    // Three kinds of card in turn: rows 0, 3, 6 have one short line, rows 1, 4, 7 a long text, and
    // rows 2, 5, 8 a short line with three attachments. The height checks below rely on this
    // order.
    for (int i = 0; i < 1000; ++i) {
        CaseRecordNet::CaseRecordData record;
        record.id = QString("wr%1").arg(i);
        record.allUserId = "u1001";
        record.lawyerName = "张明远";
        record.startTime = "2026-12-14 09:30";
        record.lawCaseId = "c1";
        record.lawCaseName = "甲案";
        record.hours = 1;
        record.content = i % 3 == 1 ? QString("会见当事人，核对证据目录并整理质证意见。").repeated(12)
                                    : QString("记录%1").arg(i);
        if (i % 3 == 2) {
            Network::AllFileModel file;
            file.name = "起诉状.docx";
            file.allFileId = QString("f%1").arg(i);
            record.fileList = {file, file, file};
        }
        records.append(record);
    }
    // The stage link's panel: handed its records, it asks for none and
    // grows to all its cards inside the panel's own scroll area.
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // The style sheet applies to the whole application and would change the look in later tests.
    // Declared before the scroll area, the guard runs after that has been destroyed.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QScrollArea stage;
    stage.setWidgetResizable(true);
    // The scroll area takes ownership in setWidget(), so the panel is not deleted here.
    auto *panel = new WigWorkRecordManager(2, nullptr);
    panel->setTopBarVisible(false);
    stage.setWidget(panel);
    stage.resize(781, 555);
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage, TestEnv::waitMs));
    panel->showRecordList(records);
    QCOMPARE(panel->recordCount(), 1000);
    QCOMPARE(panel->record(999).id, QString("wr999"));
    QCoreApplication::processEvents();
    // A thousand rows, yet no more than one card widget: the rest are painted by the view. A
    // widget for each record would make the count 1000.
    QVERIFY(panel->findChildren<WigWorkRecord *>().size() <= 1);

    RowWidgetView *view = panel->recordView();
    const auto rowRect = [view](int row) {
        return view->visualRect(view->model()->index(row, 0));
    };
    QVERIFY(rowRect(1).height() > rowRect(0).height());
    QVERIFY(rowRect(2).height() > rowRect(0).height());
    // Rows 0 and 3 hold the same kind of card. The gap is part of every row but the first, as
    // space above its card, so row 3 is taller by exactly that gap.
    QCOMPARE(rowRect(3).height(), rowRect(0).height() + scaleByDpi(WigWorkRecordManager::CardGap));
    // Cards follow one another with the gap between them, and the panel
    // takes the height of them all.
    QCOMPARE(rowRect(1).top(), rowRect(0).bottom() + 1);
    // The view is as high as all its rows and does not scroll by itself; the scroll area around
    // the panel does that.
    QCOMPARE(view->height(), view->rowsHeight());
    QCOMPARE(view->rowsHeight(), rowRect(999).bottom() + 1);
    // With the gap below the last card, as when each card was a widget.
    QCOMPARE(panel->minimumHeight(), view->rowsHeight() + scaleByDpi(WigWorkRecordManager::CardGap));

    // A drawn card looks like the card made for its row, pixel for pixel,
    // in the program's own look.
    for (int row : {0, 1, 2}) {
        const QRect drawn = view->widgetRect(view->model()->index(row, 0));
        // The painted row is captured before card() is called, because that call puts a real
        // widget in its place. Both pictures are converted to one format, as images of different
        // formats do not compare equal.
        const QImage picture = view->viewport()->grab(drawn).toImage().convertToFormat(QImage::Format_RGB32);
        WigWorkRecord *card = panel->card(row);
        // Gives the new widget time to be laid out and painted before it is measured and grabbed.
        QTest::qWait(20);
        QCOMPARE(card->geometry(), drawn);
        QCOMPARE(view->viewport()->grab(drawn).toImage().convertToFormat(QImage::Format_RGB32), picture);
    }
    // One for each row asked for in the loop; the cards made by card() stay, and no others have
    // been built.
    QCOMPARE(panel->findChildren<WigWorkRecord *>().size(), 3);

    // A narrower page wraps the long text on more lines: rows are measured again.
    const int wrapped = rowRect(1).height();
    stage.resize(520, 555);
    QTRY_VERIFY(rowRect(1).height() > wrapped);
    QCOMPARE(panel->minimumHeight(), view->rowsHeight() + scaleByDpi(WigWorkRecordManager::CardGap));
}

// The author filter opens its list under itself, in rows with room around
// their names, as the program's style sheets draw it: laid over the box at
// the chosen author, it climbed over the window's title bar.
void tst_WigWorkRecordManager::authorFilterListOpensBelowIt()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    auto page = shownPage(0);
    page->move(100, 100);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVector<Network::LawyerInfo> members;
    // Six authors, 律师0 to 律师5, which with "全部" make seven rows.
    for (int i = 0; i < 6; ++i)
        members.append(person(QStringLiteral("u20%1").arg(i), QStringLiteral("律师%1").arg(i)));
    page->resetRecordPerson(members);
    auto *filter = own<QComboBox>(page.get(), "comboBox_workRecordPerson");
    {
        // Changing the author normally reloads the list, which has no part in this test. Row 5 is
        // 律师4, far enough down that a list lined up on its current row would begin well above the
        // box.
        const QSignalBlocker quiet(filter);
        filter->setCurrentIndex(5);
    }
    opensBelowInTheProgramsRows(filter);
}

// The export dialog's type box, in the part shown by "导出部分", in the
// forms' drop-down look.
void tst_WigWorkRecordManager::exportTypeListOpensBelowIt()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    DlgWorkRedord dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The type box belongs to the part that is hidden until this button is chosen, and a hidden
    // box could not open its list.
    dialog.findChild<QRadioButton *>("radioButton_part")->click();
    auto *type = dialog.findChild<QComboBox *>("comboBox");
    QTRY_VERIFY(type->isVisible());
    // A thin light edge round a white face.
    const QImage closed = type->grab().toImage();
    // The edge is sampled in the middle of the top row, away from the corners, and the face four
    // pixels in from the left at half height, inside the edge.
    QCOMPARE(QColor(closed.pixel(closed.width() / 2, 0)), QColor(229, 229, 229));
    QCOMPARE(QColor(closed.pixel(4, closed.height() / 2)), QColor(Qt::white));
    opensBelowInTheProgramsRows(type);
}

// Supplies main() with a QApplication and runs the class. The moc file has to be included after it
// because the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(tst_WigWorkRecordManager)
#include "tst_WigWorkRecordManager.moc"
