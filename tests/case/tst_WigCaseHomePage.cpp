/*
 * Drives a WigCaseHomePage against an in-process fake service and judges it by the requests that
 * arrive, the state of its child widgets, the signals it emits and the last tip shown. The service
 * and the logged-in user are set up once for the whole run, while routes, the request log and the
 * settings sandbox are renewed before each test. A test normally builds a page, waits for its
 * first case request and then acts, so the counts it compares are running totals since the last
 * reset. Requests travel asynchronously: expected ones are polled for, and unwanted ones are ruled
 * out after a short settling time.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/DlgAddCase.h"
#include "case/WigCaseFileList.h"
#include "case/WigCaseHomePage.h"
#include "case/WigCaseList.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "contacts/DlgAddPerson.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// One case on a page that is also the last (pageNum 1 of totalPage 1), so paging adds no requests
// of its own and the counts in the tests move only with the page's actions.
QByteArray casePage()
{
    return R"({"list":[{"lawCaseId":"c1","name":"甲案","status":"2101"}],"totalPage":1,"pageNum":1})";
}

} // namespace

// The case home page against the fake service: what showing it resets and
// introduces, how its filters reach the requests, and the card operations
// with their tips.
class tst_WigCaseHomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showResetsTheFiltersAndIntroducesOnce();
    void insideAUnitShowsAllAndTheLinkGuide();
    void embeddedPageKeepsTheHostsSet();
    void filtersReachTheRequests();
    void fileNameSearchSwitchesToTheFileList();
    void theSortMenuAndTheListAgree();
    void cardOperations_data();
    void cardOperations();
    void addLawyersFixesTheCreator();
    void newCaseOpensInTheWorkspace();

private:
    // Returns a snapshot of the log, so a caller that waits for more requests has to call it again
    // rather than keep the vector.
    QVector<FakeService::Request> caseRequests() const
    {
        return m_service.requestsFor("lawCaseController", "getLawCaseList");
    }
    // The unit id goes in before show(), because showing sends the first request and that request
    // must already carry it. The page has no parent, so the returned pointer is its sole owner.
    std::unique_ptr<WigCaseHomePage> shownPage(bool embedded = false, const QString &unit = QString())
    {
        auto page = std::make_unique<WigCaseHomePage>(nullptr, embedded);
        if (!unit.isEmpty())
            page->setAdvisoryUnitId(unit);
        page->resize(900, 500);
        page->show();
        return page;
    }
    // Searches the whole child tree and returns null when either the type or the object name
    // differs, so the names used in the tests must match the page's object names exactly.
    template <typename T> static T *find(QWidget &page, const char *name)
    {
        return page.findChild<T *>(QString::fromLatin1(name));
    }

    // Declared first and therefore destroyed last, after the sandbox and the temporary directory.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Runs once. A failed start of the service ends the run here, since Qt Test skips the test
// functions when initTestCase fails.
void tst_WigCaseHomePage::initTestCase()
{
    registerMetaTypes();
    // QSignalSpy keeps arguments as QVariant, which needs the enum registered;
    // newCaseOpensInTheWorkspace reads the value back out of its spy.
    qRegisterMetaType<Common::ShowCasePage>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // This id comes back as allUserId in the card operations and as the creator in
    // addLawyersFixesTheCreator.
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

// Runs before each test and before each data row of cardOperations, so a route that one row
// installs is gone for the next.
void tst_WigCaseHomePage::init()
{
    // The old sandbox clears the settings scope the new one points at.
    m_sandbox.reset();
    // A plain assignment would construct the new sandbox before destroying the old one, hence the
    // separate reset first.
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    m_service.clearRoutes();
    m_service.clearRequests();
    // The case list sends its first request for a category out of this reply and sends none when
    // there are no categories, so the tests need at least one here.
    m_service.onAction("lawCaseTagController", "getLawCaseTagList",
                       FakeService::Reply::json(R"({"list":[{"tagId":"t1","name":"全部"}]})"));
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(casePage()));
    m_service.onAction("lawCaseController", "getLawCaseFileList",
                       FakeService::Reply::json(R"({"list":[],"totalPage":0,"pageNum":1})"));
}

void tst_WigCaseHomePage::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigCaseHomePage::showResetsTheFiltersAndIntroducesOnce()
{
    // Attached before the page exists, so an introduction emitted while it is being shown is
    // counted too.
    QSignalSpy guides(Global::instance(), &Global::signalNewGuidRect);
    auto page = shownPage();
    QTRY_COMPARE(caseRequests().size(), 1);
    QCOMPARE(caseRequests().first().field("status"), QString("2101"));
    QCOMPARE(find<QComboBox>(*page, "comboBox_caseStaus")->currentIndex(), 1);
    QCOMPARE(guides.size(), 1);
    // The third argument tells the introductions apart: 0 for the plain page, 1 for the page
    // inside a unit.
    QCOMPARE(guides.first().at(2).toInt(), 0);
    QVERIFY(QSettings().value(KEY_NEW_GUID_CASE_TYPE).toBool());

    // A sort, a status and a search text are all undone by the next show;
    // clearing the text reloads at once.
    page->sortMenu()->actions().at(2)->trigger();
    find<QComboBox>(*page, "comboBox_caseStaus")->setCurrentIndex(2);
    find<QLineEdit>(*page, "lineEdit_sarch")->setText("甲");
    // One request from the first show and one for each of the three changes make 4. setText emits
    // a single textChanged, unlike typing.
    QTRY_COMPARE(caseRequests().size(), 4);
    // The three requests leave at once and may arrive in any order.
    const QVector<FakeService::Request> sent = caseRequests();
    // Picked by keyword and not by position. The text was changed last, so its request carries all
    // three changes together: order casenum, status 2102 and the keyword.
    const auto searched = std::find_if(sent.cbegin(), sent.cend(), [](const FakeService::Request &request) {
        return request.field("keyword") == "甲";
    });
    QVERIFY(searched != sent.cend());
    QCOMPARE(searched->field("order"), QString("casenum"));
    QCOMPARE(searched->field("status"), QString("2102"));
    page->hide();
    page->show();
    // Clearing the text and showing again each send a request, so 4 grows to at least 6. What
    // counts is the content of the latest one.
    QTRY_VERIFY(caseRequests().size() >= 6);
    const FakeService::Request last = caseRequests().last();
    QCOMPARE(last.field("status"), QString("2101"));
    QCOMPARE(last.field("order"), QString());
    QCOMPARE(last.field("keyword"), QString());
    QVERIFY(find<QLineEdit>(*page, "lineEdit_sarch")->text().isEmpty());
    // No sort entry is checked after the reset, which is a different state from choosing the
    // second entry: that one also sends an empty order but stays checked.
    for (QAction *action : page->sortMenu()->actions())
        QVERIFY(!action->isChecked());
    QCOMPARE(guides.size(), 1);
}

void tst_WigCaseHomePage::insideAUnitShowsAllAndTheLinkGuide()
{
    QSignalSpy guides(Global::instance(), &Global::signalNewGuidRect);
    auto page = shownPage(false, "au1");
    QSignalSpy linked(page.get(), &WigCaseHomePage::signalUnitRelevanceCase);
    QTRY_COMPARE(caseRequests().size(), 1);
    // Inside a unit the status starts empty, where the plain page starts with 2101.
    QCOMPARE(caseRequests().first().field("status"), QString());
    QCOMPARE(caseRequests().first().field("advisoryUnitId"), QString("au1"));
    QCOMPARE(guides.size(), 1);
    QCOMPARE(guides.first().at(2).toInt(), 1);
    QVERIFY(QSettings().value(KEY_NEW_GUID_CASE_RELEVANCE).toBool());
    // The two introductions have separate flags, so seeing one must not use up the other. The
    // check relies on the fresh settings made in init.
    QVERIFY(!QSettings().value(KEY_NEW_GUID_CASE_TYPE).toBool());
    QVERIFY(find<QPushButton>(*page, "pushButton_fanhui")->isVisible());
    find<QPushButton>(*page, "pushButton_unitRelevanceCase")->click();
    QCOMPARE(linked.size(), 1);
    QCOMPARE(linked.first().first().toString(), QString("au1"));
}

void tst_WigCaseHomePage::embeddedPageKeepsTheHostsSet()
{
    auto page = std::make_unique<WigCaseHomePage>(nullptr, true);
    // With false as the last argument the set is only stored; the show further down sends it. The
    // filter must survive that show, where a page that is not embedded resets its own.
    page->filterCaseList("", "newCase", false);
    // Counts requests for any action, so a premature category request would be noticed as well.
    QCOMPARE(m_service.requestCount(), 0);
    page->resize(900, 500);
    page->show();
    QTRY_COMPARE(caseRequests().size(), 1);
    QCOMPARE(caseRequests().first().field("status"), QString());
    QCOMPARE(caseRequests().first().field("parameter"), QString("newCase"));
    for (const char *name :
         {"comboBox_caseStaus", "comboBox_caseSarcheType", "pushButton_caseTypeSet", "line"})
        QVERIFY2(!find<QWidget>(*page, name)->isVisible(), name);
    QVERIFY(find<QPushButton>(*page, "pushButton_addCase")->isVisible());
    QVERIFY(find<QPushButton>(*page, "pushButton_sort")->isVisible());

    // Returning to the panel loads the same set again.
    page->hide();
    page->show();
    QTRY_COMPARE(caseRequests().size(), 2);
    QCOMPARE(caseRequests().last().field("parameter"), QString("newCase"));
}

void tst_WigCaseHomePage::filtersReachTheRequests()
{
    auto page = shownPage();
    QTRY_COMPARE(caseRequests().size(), 1);
    // The fourth entry is not sent as a status: status stays empty and jointType becomes 1.
    find<QComboBox>(*page, "comboBox_caseStaus")->setCurrentIndex(3);
    QTRY_COMPARE(caseRequests().size(), 2);
    QCOMPARE(caseRequests().last().field("status"), QString());
    QCOMPARE(caseRequests().last().field("jointType"), QString("1"));

    QTest::keyClicks(find<QLineEdit>(*page, "lineEdit_sarch"), "ab");
    // keyClicks sends one key event per character, so "ab" searches for "a" and then "ab", taking
    // the count from 2 to 4.
    QTRY_COMPARE(caseRequests().size(), 4);
    // Compared as a set because the two searches may arrive in either order. Both carry the same
    // jointType, so the check on index 3 holds for whichever came second.
    const QSet<QString> keywords{caseRequests().at(2).field("keyword"),
                                 caseRequests().at(3).field("keyword")};
    QCOMPARE(keywords, QSet<QString>({"a", "ab"}));
    QCOMPARE(caseRequests().at(3).field("jointType"), QString("1"));

    page->sortMenu()->actions().at(0)->trigger();
    QTRY_COMPARE(caseRequests().size(), 5);
    QCOMPARE(caseRequests().last().field("order"), QString("created"));
    // The second entry sends an empty order, yet it counts as a choice: it becomes checked and the
    // first entry loses its mark.
    page->sortMenu()->actions().at(1)->trigger();
    QTRY_COMPARE(caseRequests().size(), 6);
    QCOMPARE(caseRequests().last().field("order"), QString());
    QVERIFY(page->sortMenu()->actions().at(1)->isChecked());
    QVERIFY(!page->sortMenu()->actions().at(0)->isChecked());
}

void tst_WigCaseHomePage::fileNameSearchSwitchesToTheFileList()
{
    auto page = shownPage();
    QTRY_COMPARE(caseRequests().size(), 1);
    find<QComboBox>(*page, "comboBox_caseSarcheType")->setCurrentIndex(1);
    QVERIFY(!find<QComboBox>(*page, "comboBox_caseStaus")->isVisible());
    QVERIFY(!find<QPushButton>(*page, "pushButton_sort")->isVisible());
    QCOMPARE(find<QStackedWidget>(*page, "stackedWidget")->currentWidget(), page->fileList());
    QTRY_COMPARE(m_service.requestsFor("lawCaseController", "getLawCaseFileList").size(), 1);
    const FakeService::Request files =
        m_service.requestsFor("lawCaseController", "getLawCaseFileList").first();
    QCOMPARE(files.header("actionId"), QByteArray("103"));
    QCOMPARE(files.field("pageNum"), QString("1"));
    const QStringList names = files.fieldNames();
    // indexOf gives -1 for a missing field. pageNum is known to be present, so this comparison
    // also fails when keyword was not sent at all.
    QVERIFY(names.indexOf("pageNum") < names.indexOf("keyword"));

    // The status combo now reloads the file list and leaves the cases alone.
    find<QComboBox>(*page, "comboBox_caseStaus")->setCurrentIndex(2);
    QTRY_COMPARE(m_service.requestsFor("lawCaseController", "getLawCaseFileList").size(), 2);
    // Still the single request from the first show, although both combos have changed since.
    QCOMPARE(caseRequests().size(), 1);

    find<QComboBox>(*page, "comboBox_caseSarcheType")->setCurrentIndex(0);
    QVERIFY(find<QComboBox>(*page, "comboBox_caseStaus")->isVisible());
    QCOMPARE(find<QStackedWidget>(*page, "stackedWidget")->currentWidget(), page->caseList());
}

void tst_WigCaseHomePage::theSortMenuAndTheListAgree()
{
    auto page = shownPage();
    QTRY_COMPARE(caseRequests().size(), 1);
    QAction *byNumber = page->sortMenu()->actions().at(2);
    byNumber->trigger();
    QTRY_COMPARE(caseRequests().size(), 2);
    QCOMPARE(caseRequests().last().field("order"), QString("casenum"));

    // There and back: the list is shown as it was, not reloaded.
    auto *type = find<QComboBox>(*page, "comboBox_caseSarcheType");
    type->setCurrentIndex(1);
    type->setCurrentIndex(0);
    // A polled comparison would succeed at once with the count at 2, so an unwanted reload is
    // given 200 ms to arrive before the count is read.
    TestEnv::settle(200);
    QCOMPARE(caseRequests().size(), 2);
    QVERIFY(byNumber->isChecked());
    QTest::keyClicks(find<QLineEdit>(*page, "lineEdit_sarch"), "a");
    QTRY_COMPARE(caseRequests().size(), 3);
    QCOMPARE(caseRequests().last().field("order"), QString("casenum"));

    // Shown anew while the file list is current: both start over.
    type->setCurrentIndex(1);
    page->hide();
    page->show();
    QVERIFY(!byNumber->isChecked());
    type->setCurrentIndex(0);
    // Hiding, showing and switching back add one case request, from 3 to 4, where the plain round
    // trip above added none.
    QTRY_COMPARE(caseRequests().size(), 4);
    QCOMPARE(caseRequests().last().field("order"), QString());
    QTest::keyClicks(find<QLineEdit>(*page, "lineEdit_sarch"), "b");
    QTRY_COMPARE(caseRequests().size(), 5);
    // The further search proves that the list has dropped casenum too, and not just the menu its
    // check mark.
    QCOMPARE(caseRequests().last().field("order"), QString());
}

// Each row pairs an action with the header id and the tip expected for one answer. The streamed
// values must keep the order of the columns.
void tst_WigCaseHomePage::cardOperations_data()
{
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("actionId");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("tip");
    QTest::newRow("delete ok") << "deleteLawCase" << QByteArray("124") << true << "删除案件成功";
    QTest::newRow("delete refused") << "deleteLawCase" << QByteArray("124") << false << "删除案件失败";
    QTest::newRow("pin ok") << "updateLawCaseTop" << QByteArray("125") << true << "操作成功";
    QTest::newRow("pin refused") << "updateLawCaseTop" << QByteArray("125") << false << "操作案件失败";
    QTest::newRow("quit ok") << "quitLawCase" << QByteArray("127") << true << "退出案件成功";
    QTest::newRow("quit refused") << "quitLawCase" << QByteArray("127") << false << "退出案件失败";
}

void tst_WigCaseHomePage::cardOperations()
{
    QFETCH(QString, actId);
    QFETCH(QByteArray, actionId);
    QFETCH(bool, result);
    QFETCH(QString, tip);
    // Installed before the page is shown, with the row's answer as the only difference between
    // success and refusal.
    m_service.onAction("lawCaseController", actId,
                       FakeService::Reply::json(result ? R"({"result":true})" : R"({"result":false})"));
    auto page = shownPage();
    QTRY_COMPARE(caseRequests().size(), 1);
    if (actId == "deleteLawCase")
        page->slotDelete("c1");
    else if (actId == "updateLawCaseTop")
        page->slotTopping("c1", 1);
    else
        page->slotQuitCase("c1");
    // The six tips all differ, so one left over from the previous row cannot satisfy this wait.
    // The tip follows the reply, so the request read next is already in the log.
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    const FakeService::Request request = m_service.requestsFor("lawCaseController", actId).first();
    QCOMPARE(request.header("actionId"), actionId);
    QCOMPARE(request.field("lawCaseId"), QString("c1"));
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    // A done operation asks for the list again; a refused one leaves it.
    if (result) {
        QTRY_COMPARE(caseRequests().size(), 2);
    } else {
        TestEnv::settle(50);
        QCOMPARE(caseRequests().size(), 1);
    }
}

void tst_WigCaseHomePage::addLawyersFixesTheCreator()
{
    m_service.onAction(
        "lawCaseController", "getLawCaseMember",
        FakeService::Reply::json(
            R"({"isCreated":true,"creatUserId":"u1001","memberList":[{"allUserId":"u1001","realname":"张明远"},{"allUserId":"u1002","realname":"李思涵"}]})"));
    m_service.onAction("lawCaseController", "updateLawCaseMember",
                       FakeService::Reply::json(R"({"result":true})"));
    m_service.onAction("allUserController", "getLocalOfficeLawyerList", FakeService::Reply::json(R"({})"));
    // The picker's team tab asks too; an unanswered request would end in a
    // late error tip over the one this test waits for.
    m_service.onAction("teamOrgGroupController", "getTeamGroupList", FakeService::Reply::json(R"({})"));
    auto page = shownPage();
    QTRY_COMPARE(caseRequests().size(), 1);
    page->slotAddPerson("c7");
    // The condition is evaluated repeatedly while waiting, possibly before a picker exists, hence
    // the null test in front.
    QTRY_VERIFY(page->personPicker() && page->personPicker()->isVisible());
    QCOMPARE(m_service.requestsFor("lawCaseController", "getLawCaseMember").first().header("actionId"),
             QByteArray("114"));
    QCOMPARE(page->personPicker()->selectedPersons().size(), 2);

    // Hands the picker's own preselection back as the choice, both members from the reply, without
    // clicking through the dialog.
    emit page->personPicker()->signalChossePerson(page->personPicker()->selectedPersons());
    QTRY_COMPARE(m_service.requestsFor("lawCaseController", "updateLawCaseMember").size(), 1);
    const FakeService::Request update =
        m_service.requestsFor("lawCaseController", "updateLawCaseMember").first();
    QCOMPARE(update.header("actionId"), QByteArray("115"));
    QCOMPARE(update.field("lawCaseId"), QString("c7"));
    // memberIds is a repeated field and its order is compared as well: the creator first, then the
    // other lawyer.
    QCOMPARE(update.fields("memberIds"), QStringList({"u1001", "u1002"}));
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作成功"));
    TestEnv::settle(50);
    // Changing the members does not reload the cases, unlike a successful delete, pin or quit.
    QCOMPARE(caseRequests().size(), 1);
}

void tst_WigCaseHomePage::newCaseOpensInTheWorkspace()
{
    auto page = shownPage();
    QTRY_COMPARE(caseRequests().size(), 1);
    QSignalSpy opened(page.get(), &WigCaseHomePage::signalCaseBaseInfo);
    find<QPushButton>(*page, "pushButton_addCase")->click();
    // Checked without waiting: the click has to return with the form already created, so the page
    // must not block in a modal loop here.
    QVERIFY(page->caseForm());
    QTRY_VERIFY(page->caseForm()->isVisible());
    QCOMPARE(page->caseForm()->findChild<QPushButton *>("pushButton_OK")->text(), QString("创建"));

    LawCaseNet::AddCaseReply reply;
    reply.result = true;
    reply.lawCaseInfo.lawCaseId = "c99";
    // Emitted by hand with a made-up reply, so no request to create a case is involved.
    emit page->caseForm()->signalAddCaseSucceed(reply);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).toString(), QString("c99"));
    // A new case opens on its progress page with true as the last argument, whereas a click on an
    // existing card opens the details with false.
    QCOMPARE(opened.first().at(1).value<Common::ShowCasePage>(), Common::CasePageProgress);
    QCOMPARE(opened.first().at(2).toBool(), true);
    QTRY_COMPARE(caseRequests().size(), 2);
}

// The moc file included below is needed because the Q_OBJECT class is defined in a source file;
// without it the program does not link.
QTEST_MAIN(tst_WigCaseHomePage)
#include "tst_WigCaseHomePage.moc"
