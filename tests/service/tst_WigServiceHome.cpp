/*
 * Drives the consultation home and its settings dialog as a user would, clicking child widgets
 * found by object name, and checks both the widget state and the requests that reach a local fake
 * service. The service, the signed-in user and the temporary directories are set up once and
 * shared, while routes, recorded requests and the last tip are reset before each test. A test
 * therefore registers its own answers before it builds the widgets or triggers the call, and
 * counts requests from zero. Page switches are checked at once, but whatever depends on a request
 * or its answer is polled with the QTRY macros, which keep the event loop running.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "service/DlgReminderSet.h"
#include "service/WigConsultationType.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigDailyReminder.h"
#include "service/WigServiceDetails.h"
#include "service/WigServiceHome.h"
#include "service/WigServiceUserCenter.h"
#include "service/WigTemporaryReminder.h"
#include "service/WigTimeRange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Prefix of the paths both routed and queried here. It has to match the path the client requests,
// otherwise the fallback answers and the request counts stay at zero.
const QString kSite = QStringLiteral("/sfj/quorbel/");

// Builds a JSON array of ids "1" to "9", sent as strings, with names from 类型1 to 类型9.
// consultationTypes() relies on this exact count for its grid shape and its joined id list.
QByteArray nineTypes()
{
    QJsonArray types;
    for (int i = 1; i <= 9; ++i)
        types << QJsonObject{{"id", QString::number(i)}, {"name", QStringLiteral("类型%1").arg(i)}};
    return QJsonDocument(types).toJson(QJsonDocument::Compact);
}

} // namespace

// The consultation home with its tabs, and the push and reminder settings,
// against the service stand-in.
class tst_WigServiceHome : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once before the tests, init() before
    // each of them, and cleanupTestCase() once after the last. The tests run in the order of
    // declaration.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tabsSwitchPagesAndReload();
    void detailOfAnotherModuleOpensOverTheLibrary();
    void settingsDialogIsMadeOnce();
    void temporaryPause();
    void dailyReception();
    void consultationTypes();

private:
    QVector<FakeService::Request> siteRequests(const QString &name) const;
    DlgReminderSet *openSettings(WigServiceHome &home);

    // Members are destroyed in reverse order: the sandbox goes first, then the temporary directory
    // with its files, and the service last.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigServiceHome::initTestCase()
{
    registerMetaTypes();
    // The service has to be listening before the client is pointed at it. A failed QVERIFY here
    // returns at once, and Qt Test then skips the tests.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // This user stays in the global object for the whole run. The tests expect its bindAllUserId,
    // b1001, in the requests they inspect.
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.bindAllUserId = QStringLiteral("b1001");
    me.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(me);
}

void tst_WigServiceHome::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A request without a route gets an empty JSON object, so a test needs to register only the
    // answers it cares about.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onPath(kSite + "getAdvisoryType", FakeService::Reply::json(nineTypes()));
    // Without this, a 保存成功 left by one test could satisfy the tip check of the next before its own
    // save was answered.
    TipProbe::clearTip();
}

void tst_WigServiceHome::cleanupTestCase()
{
    m_service.stop();
}

QVector<FakeService::Request> tst_WigServiceHome::siteRequests(const QString &name) const
{
    // Returns what has been recorded since init(), so counts add up within a test. The QTRY macros
    // evaluate the call again on each attempt and so see requests that arrive later.
    return m_service.requestsForPath(kSite + name);
}

void tst_WigServiceHome::tabsSwitchPagesAndReload()
{
    WigServiceHome home(nullptr);
    home.resize(700, 500);
    home.show();
    QVERIFY(!home.findChild<QToolButton *>("toolButton_spzx")->isVisible());
    for (const char *tab : {"toolButton_spzx", "toolButton_zxk", "toolButton_wdjd", "toolButton_yhzx"})
        QVERIFY(!home.findChild<QToolButton *>(tab)->isChecked());
    // No search may go out before a tab is chosen; the counts below depend on starting from zero.
    QCOMPARE(siteRequests("searchAdvisory").size(), 0);

    home.showConsultingLibrary();
    QVERIFY(home.findChild<QToolButton *>("toolButton_zxk")->isChecked());
    auto *stack = home.findChild<QStackedWidget *>("stackedWidget");
    QCOMPARE(stack->currentWidget(), home.library());
    // The page changes synchronously, but the request reaches the service only once the event loop
    // runs, hence the polling.
    QTRY_COMPARE(siteRequests("searchAdvisory").size(), 1);
    QCOMPARE(siteRequests("searchAdvisory").last().field("isLocal"), QStringLiteral("local"));

    home.findChild<QToolButton *>("toolButton_wdjd")->click();
    QCOMPARE(stack->currentWidget(), home.myAnswers());
    // The count is cumulative: one search from the library and one from this tab make 2. The
    // isReplay field tells the second from the first.
    QTRY_COMPARE(siteRequests("searchAdvisory").size(), 2);
    QCOMPARE(siteRequests("searchAdvisory").last().field("isReplay"), QStringLiteral("1"));

    home.findChild<QToolButton *>("toolButton_yhzx")->click();
    QCOMPARE(stack->currentWidget(), home.userCenter());
    // This tab calls another controller, outside the kSite prefix, so it is looked up by
    // controller and method.
    QTRY_COMPARE(m_service.requestsFor("allUserController", "getLawyerLicense").size(), 1);
}

void tst_WigServiceHome::detailOfAnotherModuleOpensOverTheLibrary()
{
    m_service.onPath(kSite + "advisoryInfoDetail",
                     FakeService::Reply::json(R"({"advisoryBean":{"id":"pa3"},"replyAble":true,"money":5})"));
    WigServiceHome home(nullptr);
    home.resize(700, 500);
    home.show();
    // Starting on another tab makes the later checks prove that the detail request itself brings
    // the library to the front.
    home.findChild<QToolButton *>("toolButton_yhzx")->click();
    home.requestAdvisoryDetail(QStringLiteral("pa3"));
    QTRY_COMPARE(siteRequests("advisoryInfoDetail").size(), 1);
    QCOMPARE(siteRequests("advisoryInfoDetail").first().field("id"), QStringLiteral("pa3"));
    QCOMPARE(siteRequests("advisoryInfoDetail").first().field("bindAllUserId"), QStringLiteral("b1001"));
    WigServiceDetails *panel = home.library()->detailPanel();
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(home.findChild<QStackedWidget *>("stackedWidget")->currentWidget(), home.library());
    QVERIFY(home.findChild<QToolButton *>("toolButton_zxk")->isChecked());
    // geometry() is relative to the panel's parent while rect() starts at 0,0, so equality means
    // the panel fills the library from its top left corner. Polling leaves time for the size to
    // settle after the panel appears.
    QTRY_COMPARE(panel->geometry(), home.library()->rect());
}

DlgReminderSet *tst_WigServiceHome::openSettings(WigServiceHome &home)
{
    // click() works even when the home is not shown, as in the settings tests, and the dialog
    // already exists when it returns. The dialog is a child of the home and is deleted with it, so
    // the returned pointer must not outlive the home.
    home.findChild<QPushButton *>("pushButton_service_set")->click();
    return home.reminderDialog();
}

void tst_WigServiceHome::settingsDialogIsMadeOnce()
{
    WigServiceHome home(nullptr);
    DlgReminderSet *first = openSettings(home);
    QVERIFY(first && first->isVisible());
    first->close();
    QCOMPARE(openSettings(home), first);
    QVERIFY(first->isVisible());
    QCOMPARE(home.findChildren<DlgReminderSet *>().size(), 1);
    // The dialog is reused but its settings are not: each of the two openings asks the service
    // again.
    QTRY_COMPARE(siteRequests("getLawyerPushSet").size(), 2);
    first->close();
}

void tst_WigServiceHome::temporaryPause()
{
    m_service.onPath(kSite + "updateLawyerPushTempClose", FakeService::Reply::json(R"({"res":true})"));
    WigServiceHome home(nullptr);
    DlgReminderSet *dialog = openSettings(home);
    WigTemporaryReminder *page = dialog->temporaryPage();
    QVERIFY(page->isVisible());
    auto *pause = page->findChild<QRadioButton *>("radioButton_service_check");
    auto *durations = page->findChild<QWidget *>("frame");
    QVERIFY(!pause->isChecked());
    QVERIFY(!durations->isVisible());
    pause->click();
    QVERIFY(durations->isVisible());
    // The three duration tiles share one object name and are told apart only by their order among
    // the page's children. The first is the default, and the last stands for 24 hours, as the
    // saved request shows.
    const QList<QPushButton *> tiles = page->findChildren<QPushButton *>("pushButton_adeptDomain");
    QCOMPARE(tiles.size(), 3);
    QVERIFY(tiles.at(0)->isChecked());
    tiles.at(2)->click();
    page->findChild<QPushButton *>("pushButton_4")->click();
    QTRY_COMPARE(siteRequests("updateLawyerPushTempClose").size(), 1);
    const FakeService::Request saved = siteRequests("updateLawyerPushTempClose").first();
    QCOMPARE(saved.field("tempClose"), QStringLiteral("1"));
    QCOMPARE(saved.field("hour"), QStringLiteral("24"));
    QCOMPARE(saved.field("bindAllUserId"), QStringLiteral("b1001"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("保存成功"));

    // A new showing switches the pause off again.
    dialog->close();
    // The dialog is the same object as before, so the page, pause and durations pointers remain
    // valid.
    openSettings(home);
    QVERIFY(!pause->isChecked());
    QVERIFY(!durations->isVisible());
    m_service.onPath(kSite + "updateLawyerPushTempClose", FakeService::Reply::json(R"({"res":false})"));
    page->findChild<QPushButton *>("pushButton_4")->click();
    // The previous tip still reads 保存成功, so this waits for it to change. The tip follows the
    // answer, which means the request is already recorded and the next line needs no polling.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("保存失败"));
    QCOMPARE(siteRequests("updateLawyerPushTempClose").last().field("tempClose"), QStringLiteral("0"));
    dialog->close();
}

void tst_WigServiceHome::dailyReception()
{
    m_service.onPath(
        kSite + "getLawyerPushSet",
        FakeService::Reply::json(R"({"accpet_kind":1,"remind_time":1,"accept_advisorytype_kind":1,
                                                  "accpet_advisorytype":"11,12"})"));
    // Two periods in the answer give two rows on the page. They come from a different request than
    // the combo box values, so each is awaited separately.
    m_service.onPath(kSite + "getLawyerPushTime",
                     FakeService::Reply::json(R"([{"startTime":"08:30:00","endTime":"12:00:00"},
                                                  {"startTime":"14:00:00","endTime":"18:30:00"}])"));
    m_service.onPath(kSite + "updateLawyerPushAcceptKind", FakeService::Reply::json(R"({"res":true})"));
    WigServiceHome home(nullptr);
    DlgReminderSet *dialog = openSettings(home);
    WigDailyReminder *page = dialog->dailyPage();
    dialog->findChild<QToolButton *>("toolButton_2")->click();
    QVERIFY(page->isVisible());
    QTRY_COMPARE(page->periods().size(), 2);
    QTRY_COMPARE(page->findChild<QComboBox *>("comboBox")->currentIndex(), 1);
    QCOMPARE(page->findChild<QComboBox *>("comboBox_2")->currentIndex(), 1);
    auto *add = page->findChild<QPushButton *>("pushButton_service_add");
    // The add button is offered while comboBox_2 is at index 1, and is hidden again once it goes
    // to index 0 below.
    QVERIFY(add->isVisible());
    add->click();
    QCOMPARE(page->periods().size(), 3);
    page->periods().last()->findChild<QTimeEdit *>("timeEdit")->setTime(QTime(19, 5, 0));
    page->periods().last()->findChild<QTimeEdit *>("timeEdit_2")->setTime(QTime(21, 0, 0));
    page->findChild<QPushButton *>("pushButton_2")->click();
    QTRY_COMPARE(siteRequests("updateLawyerPushAcceptKind").size(), 1);
    const FakeService::Request saved = siteRequests("updateLawyerPushAcceptKind").first();
    // The order and the repeats matter: all start times come first, then all end times, one per
    // row. They pair by position, so the third start, 19:05:00, belongs to the third end,
    // 21:00:00.
    QCOMPARE(saved.fieldNames(),
             (QStringList{"bindAllUserId", "acceptKind", "remindTime", "startTime", "startTime", "startTime",
                          "endTime", "endTime", "endTime", "clientFlag"}));
    QCOMPARE(saved.fields("startTime"), (QStringList{"08:30:00", "14:00:00", "19:05:00"}));
    QCOMPARE(saved.fields("endTime"), (QStringList{"12:00:00", "18:30:00", "21:00:00"}));
    QCOMPARE(saved.field("acceptKind"), QStringLiteral("1"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("保存成功"));

    // A row's close button removes that row; "全天" empties the list.
    page->periods().first()->findChild<QPushButton *>("pushButton_timeRange_close")->click();
    QTRY_COMPARE(page->periods().size(), 2);
    page->findChild<QComboBox *>("comboBox_2")->setCurrentIndex(0);
    QTRY_COMPARE(page->periods().size(), 0);
    QVERIFY(!add->isVisible());
    page->findChild<QPushButton *>("pushButton_2")->click();
    QTRY_COMPARE(siteRequests("updateLawyerPushAcceptKind").size(), 2);
    // With no rows left the field is absent altogether rather than sent empty.
    QVERIFY(!siteRequests("updateLawyerPushAcceptKind").last().hasField("startTime"));
    QCOMPARE(siteRequests("updateLawyerPushAcceptKind").last().field("remindTime"), QStringLiteral("0"));
    dialog->close();
}

void tst_WigServiceHome::consultationTypes()
{
    m_service.onPath(
        kSite + "getLawyerPushSet",
        FakeService::Reply::json(R"({"accept_advisorytype_kind":1,"accpet_advisorytype":"2,11,12"})"));
    m_service.onPath(kSite + "updateLawyerPushAdvisoryType", FakeService::Reply::json(R"({"res":true})"));
    WigServiceHome home(nullptr);
    AnswerProbe answers(m_service);
    DlgReminderSet *dialog = openSettings(home);
    QTRY_COMPARE(siteRequests("getLawyerPushSet").size(), 1);
    // The count above only shows that the request arrived. The answer must be in as well before
    // the type tab is opened, so that the chosen ids are known when the tiles are built.
    QVERIFY(answers.waitForAll());
    WigConsultationType *page = dialog->typePage();
    dialog->findChild<QToolButton *>("toolButton_3")->click();
    QTRY_COMPARE(page->tiles().size(), 9);
    auto *grid = page->findChild<QGridLayout *>("gridLayout");
    // Nine tiles at four to a row fill two rows and leave one tile in the third, so position 2,0
    // is taken and 2,1 is empty.
    QCOMPARE(grid->rowCount(), 3);
    QVERIFY(grid->itemAtPosition(2, 0));
    QVERIFY(!grid->itemAtPosition(2, 1));
    QStringList checked;
    for (int i = 0; i < grid->count(); ++i) {
        auto *tile = qobject_cast<QPushButton *>(grid->itemAt(i)->widget());
        if (tile->isChecked())
            checked << tile->text();
    }
    // "11,12" names neither 1 nor 2; "2" is chosen on its own.
    QCOMPARE(checked, QStringList{"类型2"});
    QVERIFY(page->findChild<QRadioButton *>("radioButton")->isChecked());

    page->findChild<QRadioButton *>("radioButton_2")->click();
    page->findChild<QPushButton *>("pushButton")->click();
    QTRY_COMPARE(siteRequests("updateLawyerPushAdvisoryType").size(), 1);
    FakeService::Request saved = siteRequests("updateLawyerPushAdvisoryType").first();
    QCOMPARE(saved.field("advisorytypeKind"), QStringLiteral("0"));
    // Kind 0 covers every type, and the request spells that out by listing all nine ids, not just
    // the 2 chosen before.
    QCOMPARE(saved.field("advisorytypeIds"), QStringLiteral("1,2,3,4,5,6,7,8,9"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("保存成功"));

    page->findChild<QRadioButton *>("radioButton")->click();
    page->findChild<QPushButton *>("pushButton")->click();
    QTRY_COMPARE(siteRequests("updateLawyerPushAdvisoryType").size(), 2);
    saved = siteRequests("updateLawyerPushAdvisoryType").last();
    QCOMPARE(saved.field("advisorytypeKind"), QStringLiteral("1"));
    // Going back to kind 1 does not restore the earlier choice of type 2; the save carries no ids
    // until tiles are ticked again.
    QCOMPARE(saved.field("advisorytypeIds"), QString());

    // A second showing of the tab rebuilds one set of tiles.
    dialog->findChild<QToolButton *>("toolButton")->click();
    dialog->findChild<QToolButton *>("toolButton_3")->click();
    // The types are fetched anew on each showing of the tab, once for each of the two visits.
    QTRY_COMPARE(siteRequests("getAdvisoryType").size(), 2);
    // Nine tiles are already there from the first visit, so the counts mean something only after
    // the second answer has been handled. The grid is checked as well, since old tiles left in the
    // layout would make it 18.
    QVERIFY(answers.waitForAll());
    QCOMPARE(page->tiles().size(), 9);
    QCOMPARE(grid->count(), 9);
    dialog->close();
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc output is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WigServiceHome)
#include "tst_WigServiceHome.moc"
