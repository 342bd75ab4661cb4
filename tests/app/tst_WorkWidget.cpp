/*
 * Drives a whole WorkWidget against a fake HTTP service and a test control for the IM SDK. Every
 * test gets a new work area from init(), with a certificate check that passes and an empty request
 * log. Tests click navigation buttons or emit signals of the shared Global object, then check the
 * current page, the checked button and the requests that reached the service. Page switches can be
 * checked at once, but requests and their answers arrive later, so tests poll for them and let
 * traffic end before they clear the log. The user in Global, the service and the sandbox outlive
 * the single test.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "SolidPng.h"
#include "TestEnv.h"
#include "advisory/AdvisoryUnitManager.h"
#include "advisory/WigAdvisWorkBench.h"
#include "app/WorkWidget.h"
#include "case/WigCaseBaseInfo.h"
#include "case/WigCaseHomePage.h"
#include "case/WigCaseManager.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "contacts/WigAskFriend.h"
#include "document/WigRepository.h"
#include "home/DlgArticlesOfLaw.h"
#include "home/HomePageManger.h"
#include "im/ConvListModel.h"
#include "im/WigMsgTaskManager.h"
#include "im/WigMsgTaskMessage.h"
#include "im/net/IMServerObject.h"
#include "marketplace/SelvardManager.h"
#include "marketplace/WigEditLawyerArticle.h"
#include "marketplace/WigEditProfessional.h"
#include "marketplace/WigSelvard.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigDaySchedule.h"
#include "schedule/WigScheduleManager.h"
#include "service/DlgVerificationCode.h"
#include "service/LawyerLiceseVerify.h"
#include "service/WigLawyerAuthentication.h"
#include "service/WigServiceHome.h"
#include "service/net/ServiceOption.h"
#include "team/WigMsgFriendManager.h"
#include "transfer/DlgTransferFile.h"
#include "transfer/DownloadButton.h"
#include "transfer/WidTransferFile.h"
#include "usercenter/DlgUserCenter.h"
#include "usercenter/WigFeedBack.h"
#include "workrecord/WidWorkRecordReply.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// This id comes back in the requests, in the IM login and as the file name of the cached head
// picture.
const QString kUserId = QStringLiteral("work-area-user");

// The value of a text part of a multipart request.
QString partValue(const FakeService::Request &request, const QString &name)
{
    for (const FakeService::Part &part : request.parts) {
        if (part.name == name && part.fileName.isEmpty())
            return QString::fromUtf8(part.data);
    }
    return QString();
}

// The certificate check shares the dispatcher path with other actions, so it is recognised by its
// actId part and not by the path.
bool isLicenseCheck(const FakeService::Request &request)
{
    return partValue(request, QStringLiteral("actId")) == QLatin1String("checkLawyerLicense");
}

} // namespace

class tst_WorkWidget : public QObject
{
    Q_OBJECT

public slots:
    // A slot because QDesktopServices calls it by its name. It stands in the public section since
    // Qt Test takes private slots for test functions.
    void recordUrl(const QUrl &url) { m_openedUrls.append(url); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void navigationButtonCreatesItsPageOnce_data();
    void navigationButtonCreatesItsPageOnce();
    void navigationButtonsCallTheirPages();
    void certificateGate_data();
    void certificateGate();
    void certificateAnswerAfterMovingOnChangesNothing();
    void globalRequestsLandOnTheRightPage();
    void teamTaskRequests_data();
    void teamTaskRequests();
    void marketplaceEntryWaitsForTheCheck();
    void unreadBadge_data();
    void unreadBadge();
    void conversationEventRefreshesBadge();
    void firstShowRunsOnce();
    void noDailyArticleWhenAlreadyShown();
    void headPictureAndName();
    void userCentreFromHeader();
    void toolButtons();
    void marketplaceEditorsOpenOnRequest();
    void transferIndicatorFollowsTheWindow();

private:
    // Searches all descendants by type and object name and gives null when nothing matches. Most
    // callers use the result directly, so a renamed widget shows up as a crash rather than a
    // failed comparison.
    template <class T> T *find(const char *name) const { return m_work->findChild<T *>(QLatin1String(name)); }
    QRadioButton *button(const char *name) const { return find<QRadioButton>(name); }
    // Pages hold stacks with the same object name. The work area's own is met first, because the
    // pages lie inside it and findChild looks at a parent's children before it goes deeper.
    QWidget *currentPage() const { return find<QStackedWidget>("stackedWidget")->currentWidget(); }
    // True when the messages page shows the tab of that button, checked.
    static bool messageTab(WigMsgTaskManager *messages, const char *buttonName)
    {
        // The position in this table is the tab's index in the stack. For pushButton_friend the
        // loop stops at 1 and asks for both a checked button and a current index of 1, so a button
        // and a page that disagree give false. A name outside the table gives false too.
        static const char *const tabs[] = {"pushButton_message", "pushButton_friend",
                                           "pushButton_taskAssignment"};
        auto *stack = messages->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        for (int index = 0; index < 3; ++index) {
            if (qstrcmp(tabs[index], buttonName) == 0)
                return messages->findChild<QPushButton *>(QLatin1String(buttonName))->isChecked() &&
                       stack->currentIndex() == index;
        }
        return false;
    }
    // Answers the certificate check with result after delayMs.
    void answerLicenseCheck(const QString &result, int delayMs = 0);
    // The requests sent to the marketplace site path.
    QVector<FakeService::Request> marketRequests(const QString &path) const;
    QVector<FakeService::Request> serviceRequests(const QString &path) const;
    void setUser(int lawArticles, const QString &realname = QStringLiteral("张律师"));

    // Members are destroyed in reverse order, so the sandbox, declared first, outlasts the service
    // and the work area.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    std::unique_ptr<WorkWidget> m_work;
    QList<QUrl> m_openedUrls;
    // The bytes served as the head picture, kept to compare them with the cached file.
    QByteArray m_head;
};

void tst_WorkWidget::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Transfer records go to a database inside the sandbox. The directory is set here, before
    // init() makes the first work area.
    FileUpDownLoadDataBase::setDirectory(m_sandbox->root());
    m_head = solidPng(Qt::darkCyan, 8);
    m_service.serveFile(QStringLiteral("/heads/zhang.png"), m_head);
    // Links of both schemes come to recordUrl, so a click on a link adds to m_openedUrls and
    // starts no browser. cleanupTestCase has to unset both handlers, as they refer to this object.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "recordUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "recordUrl");
}

// Replaces the whole user in Global, so fields not named here go back to their defaults. The
// lawArticles value decides about the daily article: with 0 the first show opens it and asks for
// its content, with 1 it does not.
void tst_WorkWidget::setUser(int lawArticles, const QString &realname)
{
    UserNet::UserInfo user;
    user.allUserId = kUserId;
    user.realname = realname;
    user.lawyerLicense = QStringLiteral("13101200710888888");
    user.headUrl = m_service.url(QStringLiteral("/heads/zhang.png"));
    user.lawArticles = lawArticles;
    Global::instance()->setUserInfo(user);
}

void tst_WorkWidget::init()
{
    // Tests put their own user or answers in place of these, so they are set again before each
    // test or data row.
    setUser(0);
    answerLicenseCheck(QStringLiteral("1"));
    // 张明远 has joined the marketplace.
    m_service.onPath(QStringLiteral("/hetong/quorbel/checkHetongLawyer"),
                     FakeService::Reply::json(R"({"result":true,"status":1,"lawyerGrade":1,"option":""})"));
    // The logs are emptied before the work area is made, so whatever its construction sends counts
    // towards the test.
    m_service.clearRequests();
    m_openedUrls.clear();
    m_work = std::make_unique<WorkWidget>();
}

void tst_WorkWidget::cleanup()
{
    m_work.reset();
    // Global outlives each work area, so its record of slid-in panels is emptied once the widgets
    // are gone and does not reach the next test.
    Global::instance()->clearSlidPanels();
}

void tst_WorkWidget::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The database is deleted while the sandbox that holds its directory still exists.
    delete FileUpDownLoadDataBase::instance();
}

// The path is relative to the marketplace prefix: service/orderInfo is looked up as
// /hetong/quorbel/service/orderInfo.
QVector<FakeService::Request> tst_WorkWidget::marketRequests(const QString &path) const
{
    return m_service.requestsForPath(QStringLiteral("/hetong/quorbel/") + path);
}

// The consultation pages have a prefix of their own, so a marketplace request with the same last
// part is not counted here.
QVector<FakeService::Request> tst_WorkWidget::serviceRequests(const QString &path) const
{
    return m_service.requestsForPath(QStringLiteral("/sfj/quorbel/") + path);
}

// Sets one handler for the whole dispatcher path, which decides for each request: a certificate
// check gets the given result, another action an empty object. The delay holds for both kinds.
// Tests call it again before their click to change what init() set.
void tst_WorkWidget::answerLicenseCheck(const QString &result, int delayMs)
{
    const QByteArray body =
        QStringLiteral("{\"result\":\"%1\",\"msg\":\"执业证号无效\"}").arg(result).toUtf8();
    // Body and delay are captured by value, because the handler runs long after this function has
    // returned.
    m_service.onPath(FakeService::dispatcherPath(), [body, delayMs](const FakeService::Request &request) {
        FakeService::Reply reply =
            FakeService::Reply::json(isLicenseCheck(request) ? body : QByteArray("{}"));
        reply.delayMs = delayMs;
        return reply;
    });
}

// The page name is the object name of the page widget. The test uses it both to recognise the
// current page and to count how many such widgets exist.
void tst_WorkWidget::navigationButtonCreatesItsPageOnce_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("pageName");

    QTest::newRow("home") << "rabtn_home"
                          << "HomePageManger";
    QTest::newRow("cases") << "rabtn_case"
                           << "WigCaseManager";
    QTest::newRow("schedule") << "rabtn_schedule"
                              << "WigScheduleManager";
    QTest::newRow("messages") << "rabtn_team"
                              << "WigMsgTaskManager";
    QTest::newRow("work records") << "rabtn_notes"
                                  << "WigWorkRecordManager";
    QTest::newRow("repository") << "rabtn_repository"
                                << "WigRepository";
    QTest::newRow("advisory units") << "rabtn_fvgw"
                                    << "AdvisoryUnitManager";
    QTest::newRow("service") << "rabtn_service"
                             << "WigServiceHome";
    QTest::newRow("marketplace") << "rabtn_svd"
                                 << "SelvardManager";
}

void tst_WorkWidget::navigationButtonCreatesItsPageOnce()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, pageName);
    auto *navButton = button(buttonName.toLatin1().constData());
    QVERIFY(navButton);

    // A panel that slid in over the work area goes away with every switch.
    QWidget host;
    auto *panel = new QWidget(&host);
    // The first press may make the page, the second has to find it again, so the count of widgets
    // with that name is 1 after both.
    for (int press = 0; press < 2; ++press) {
        Global::instance()->animateGeometry(panel, QRect(300, 0, 50, 50), QRect(0, 0, 50, 50), 1);
        // The slide must have ended before the click. With the panel in place and visible first,
        // its being hidden afterwards can only come from the button.
        QTRY_COMPARE(panel->geometry(), QRect(0, 0, 50, 50));
        QVERIFY(!panel->isHidden());
        navButton->click();
        QVERIFY(panel->isHidden());
        // Polled for, because the service and marketplace pages open after the certificate answer,
        // while the panel above must be gone as soon as the click returns.
        QTRY_COMPARE(currentPage()->objectName(), pageName);
        QCOMPARE(m_work->findChildren<QWidget *>(pageName).size(), 1);
        QVERIFY(navButton->isChecked());
    }
}

// A press does more than switch pages: it also puts the page on its starting view. Where a block
// first moves the page elsewhere, the next press has to bring it back.
void tst_WorkWidget::navigationButtonsCallTheirPages()
{
    button("rabtn_case")->click();
    auto *cases = m_work->findChild<WigCaseManager *>();
    QCOMPARE(cases->pages()->currentWidget(), cases->homePage());
    // The work area is not shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() tells whether the widget would appear if the page were shown.
    QVERIFY(
        cases->homePage()->findChild<QWidget *>(QStringLiteral("comboBox_caseStaus"))->isVisibleTo(cases));

    button("rabtn_schedule")->click();
    // A second press while the page is already current must leave the day view in place.
    button("rabtn_schedule")->click();
    auto *schedule = m_work->findChild<WigScheduleManager *>();
    QCOMPARE(currentPage(), schedule);
    QVERIFY(schedule->dayView()->isVisibleTo(schedule));

    button("rabtn_team")->click();
    auto *messages = m_work->findChild<WigMsgTaskManager *>();
    QVERIFY(messageTab(messages, "pushButton_message"));
    // Pressed again from another tab, the button comes back to the conversations.
    messages->showPage(QString(), Common::TaskMsgPageTask, 0);
    // Makes sure the tab really changed, or the press that follows would prove nothing.
    QVERIFY(messageTab(messages, "pushButton_taskAssignment"));
    button("rabtn_team")->click();
    QVERIFY(messageTab(messages, "pushButton_message"));

    button("rabtn_notes")->click();
    QCOMPARE(m_work->findChild<WigWorkRecordManager *>()->scope(), 0);

    button("rabtn_repository")->click();
    auto *repositoryTabs = m_work->findChild<WigRepository *>()->findChild<QTabWidget *>("tabWidget");
    QCOMPARE(repositoryTabs->currentIndex(), 0);
    repositoryTabs->setCurrentIndex(1);
    button("rabtn_repository")->click();
    QCOMPARE(repositoryTabs->currentIndex(), 0);

    // The unit page comes back on its card list, also from a unit's bench.
    button("rabtn_fvgw")->click();
    auto *units = m_work->findChild<AdvisoryUnitManager *>();
    // Limited to direct children, so the search cannot hit a stack of the same name inside a
    // nested page.
    auto *unitStack = units->findChild<QStackedWidget *>("stackedWidget", Qt::FindDirectChildrenOnly);
    units->openAdvisoryUnit(QStringLiteral("au1"), QStringLiteral("志强建设"));
    QVERIFY(unitStack->currentIndex() != 0);
    button("rabtn_fvgw")->click();
    QCOMPARE(unitStack->currentIndex(), 0);

    // The home page is found although this test has not pressed its button yet: it exists from the
    // start, unlike the pages made on demand.
    auto *home = m_work->findChild<HomePageManger *>();
    auto *homeStack = home->findChild<QStackedWidget *>("stackedWidget");
    home->slotGoContact();
    QVERIFY(homeStack->currentIndex() != 0);
    button("rabtn_home")->click();
    QCOMPARE(homeStack->currentIndex(), 0);
    QCOMPARE(currentPage(), home);
}

// Result 1 lets the page open, while 2, 4 and 5 leave the user on the page before. The test also
// works out from the result which dialog it expects, so a new refused row needs no further column.
void tst_WorkWidget::certificateGate_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("opens");

    QTest::newRow("service, passed") << "rabtn_service"
                                     << "1" << true;
    QTest::newRow("service, refused") << "rabtn_service"
                                      << "4" << false;
    QTest::newRow("service, no certificate") << "rabtn_service"
                                             << "2" << false;
    QTest::newRow("marketplace, passed") << "rabtn_svd"
                                         << "1" << true;
    QTest::newRow("marketplace, account to link") << "rabtn_svd"
                                                  << "5" << false;
}

void tst_WorkWidget::certificateGate()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, result);
    QFETCH(bool, opens);
    answerLicenseCheck(result);
    QWidget *before = currentPage();
    // The spy is set up before the click, so the answer cannot pass unseen. It also connects after
    // the work area did, so the work area's slot has run by the time wait() returns.
    QSignalSpy answers(m_work->findChild<ServiceOption *>(), &ServiceOption::signalCheckLawyerLicense);

    button(buttonName.toLatin1().constData())->click();
    QVERIFY(answers.wait(TestEnv::waitMs));

    // Gathers every dispatcher request and not just the checks. A count of 1 therefore also shows
    // that nothing else has gone to that path since init() cleared the log.
    QVector<FakeService::Request> checks;
    for (const FakeService::Request &request : m_service.requests()) {
        if (request.path == FakeService::dispatcherPath())
            checks << request;
    }
    QCOMPARE(checks.size(), 1);
    QVERIFY(isLicenseCheck(checks.first()));
    QCOMPARE(partValue(checks.first(), QStringLiteral("urlId")), QStringLiteral("allUserController"));
    QCOMPARE(partValue(checks.first(), QStringLiteral("lawyerLicense")), QStringLiteral("13101200710888888"));
    QCOMPARE(partValue(checks.first(), QStringLiteral("allUserId")), kUserId);
    QCOMPARE(partValue(checks.first(), QStringLiteral("delFileIdList")), QStringLiteral("[]"));

    // The pressed button is checked in the refused cases too, although the page before it stays
    // current.
    QVERIFY(button(buttonName.toLatin1().constData())->isChecked());
    if (!opens) {
        QCOMPARE(currentPage(), before);
        QVERIFY(!m_work->findChild<WigServiceHome *>());
        QVERIFY(!m_work->findChild<SelvardManager *>());
        // A missing certificate opens the certificate form, an account to
        // link the code dialog; a refusal only explains itself.
        auto *verify = m_work->findChild<LawyerLiceseVerify *>();
        // Comparing with the result covers every refused row: 2 expects the form alone, 5 the code
        // dialog alone, and 4 neither of them.
        QCOMPARE(verify->certificateDialog()->isVisible(), result == QLatin1String("2"));
        QCOMPARE(verify->codeDialog()->isVisible(), result == QLatin1String("5"));
        verify->certificateDialog()->close();
        verify->codeDialog()->close();
    } else if (buttonName == QLatin1String("rabtn_service")) {
        // The consultation library loads its local consultations.
        auto *service = m_work->findChild<WigServiceHome *>();
        QCOMPARE(currentPage(), service);
        QTRY_COMPARE(serviceRequests(QStringLiteral("searchAdvisory")).size(), 1);
        QCOMPARE(serviceRequests(QStringLiteral("searchAdvisory")).first().field(QStringLiteral("isLocal")),
                 QStringLiteral("local"));
    } else {
        // The marketplace asks whether the lawyer has joined; joined, it
        // shows its shell.
        auto *market = m_work->findChild<SelvardManager *>();
        // Here a second request, the join check, follows the certificate answer, so the page is
        // waited for. The service page above is already current when the certificate answer has
        // been handled.
        QTRY_COMPARE(currentPage(), market);
        QCOMPARE(marketRequests(QStringLiteral("checkHetongLawyer")).size(), 1);
        QCOMPARE(market->currentPage(), market->shell());
    }
}

// The delay of 200 ms holds the answer back until the second button has been pressed. Although the
// answer is a pass, it must be dropped then: the cases page stays current and no service page is
// made.
void tst_WorkWidget::certificateAnswerAfterMovingOnChangesNothing()
{
    answerLicenseCheck(QStringLiteral("1"), 200);
    QSignalSpy answers(m_work->findChild<ServiceOption *>(), &ServiceOption::signalCheckLawyerLicense);

    button("rabtn_service")->click();
    button("rabtn_case")->click();
    QVERIFY(answers.wait(TestEnv::waitMs));

    QCOMPARE(currentPage(), m_work->findChild<WigCaseManager *>());
    QVERIFY(button("rabtn_case")->isChecked());
    QVERIFY(!m_work->findChild<WigServiceHome *>());
}

// One long run through the signals of Global, with the request log as evidence. Between the parts
// the test waits for traffic to end where loads are still running, clears the log and restarts the
// probe, so that a late request of one page is not counted for the next. Pages made in one part
// live on in those that follow, so the order of the parts matters.
void tst_WorkWidget::globalRequestsLandOnTheRightPage()
{
    Global *hub = Global::instance();
    AnswerProbe answers(m_service);

    emit hub->signalGotoCase(QStringLiteral("case-9"), Common::CasePageDocuments);
    // Looked up right after the emit without waiting, since the slots run inside that call. The
    // requests they send reach the service later and are polled for.
    auto *cases = m_work->findChild<WigCaseManager *>();
    QVERIFY(cases);
    QVERIFY(cases->workspace());
    QCOMPARE(cases->pages()->currentWidget(), cases->workspace());
    QCOMPARE(cases->workspace()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(),
             int(Common::CasePageDocuments));
    QTRY_COMPARE(
        m_service.requestsFor(QStringLiteral("lawCaseController"), QStringLiteral("getLawCaseInfo")).size(),
        1);
    QCOMPARE(m_service.requestsFor(QStringLiteral("lawCaseController"), QStringLiteral("getLawCaseInfo"))
                 .first()
                 .field(QStringLiteral("lawCaseId")),
             QStringLiteral("case-9"));
    QCOMPARE(currentPage(), cases);
    QVERIFY(button("rabtn_case")->isChecked());
    // The details page's party dialogs ask for the party roles when made;
    // all of the case's requests are in before the next page is counted.
    QTRY_COMPARE(
        m_service.requestsFor(QStringLiteral("lawCaseController"), QStringLiteral("getAllCaseRole")).size(),
        2);
    // The documents tab asks for the case's folder tree (each time the tab
    // is given the case), then for its first folder when the tree has one.
    QTRY_VERIFY(
        !m_service.requestsFor(QStringLiteral("lawCaseController"), QStringLiteral("getAllLawCaseDocList"))
             .isEmpty());
    QVERIFY(answers.waitForQuiet());
    // The number of document requests is not fixed, so it is counted from the log and added to the
    // expected total.
    const int documentLoads =
        m_service.requestsFor(QStringLiteral("lawCaseController"), QStringLiteral("getAllLawCaseDocList"))
            .size() +
        m_service.requestsFor(QStringLiteral("lawCaseController"), QStringLiteral("getLawCaseDocList"))
            .size();
    // The fixed part is one getLawCaseInfo and two getAllCaseRole, which makes 3. With one tree
    // request and one folder request documentLoads is 2 and the total must be 5, so an unexpected
    // extra request fails here.
    QCOMPARE(m_service.requestCount(), 3 + documentLoads);
    m_service.clearRequests();
    answers.restart();

    emit hub->signalGotoSchedule(QStringLiteral("agenda-3"));
    auto *schedule = m_work->findChild<WigScheduleManager *>();
    QCOMPARE(schedule->editedScheduleId(), QStringLiteral("agenda-3"));
    QCOMPARE(currentPage(), schedule);
    QVERIFY(button("rabtn_schedule")->isChecked());
    // The entry's editor slides over the page; the shared slide is free
    // again once it is there.
    QVERIFY(schedule->scheduleForm()->isModify());
    QTRY_COMPARE(schedule->scheduleForm()->geometry(), schedule->rect());
    // The editor asked for the entry (its people picker's preset asks for
    // the teams besides); what follows must ask nothing.
    QTRY_COMPARE(m_service.requestCount() - m_service
                                                .requestsFor(QStringLiteral("teamOrgGroupController"),
                                                             QStringLiteral("getTeamGroupList"))
                                                .size(),
                 1);
    m_service.clearRequests();
    answers.restart();

    emit hub->signalGotoWorkRecord(QStringLiteral("record-7"));
    auto *records = m_work->findChild<WigWorkRecordManager *>();
    // The record opens on the page's reply page, asked for by its id.
    QVERIFY(records->replyPage()->isVisible());
    QTRY_VERIFY(
        !m_service
             .requestsFor(QStringLiteral("lawCaseRecordController"), QStringLiteral("getLawCaseRecordInfo"))
             .isEmpty());
    QCOMPARE(
        m_service
            .requestsFor(QStringLiteral("lawCaseRecordController"), QStringLiteral("getLawCaseRecordInfo"))
            .first()
            .field(QStringLiteral("id")),
        QStringLiteral("record-7"));
    records->replyPage()->hide();
    // The page's own loading (author filter, list, place choices) is not
    // what follows.
    QVERIFY(answers.waitForQuiet());
    m_service.clearRequests();
    answers.restart();
    QCOMPARE(currentPage(), records);
    QVERIFY(button("rabtn_notes")->isChecked());

    // A unit asked for by id opens its bench on the unit page.
    emit hub->signalGotoAdvisoryUnit(QStringLiteral("au3001"));
    auto *units = m_work->findChild<AdvisoryUnitManager *>();
    QCOMPARE(currentPage(), units);
    QVERIFY(button("rabtn_fvgw")->isChecked());
    QVERIFY(units->workBench());
    QCOMPARE(units->findChild<QStackedWidget *>("stackedWidget", Qt::FindDirectChildrenOnly)->currentWidget(),
             units->workBench());
    QCOMPARE(units->workBench()->advisoryUnitId(), QStringLiteral("au3001"));
    QTRY_VERIFY(
        !m_service.requestsFor(QStringLiteral("advisoryUnitController"), QStringLiteral("getAdvisoryIndex"))
             .isEmpty());
    QVERIFY(answers.waitForQuiet());
    m_service.clearRequests();
    answers.restart();

    emit hub->signalGotoCustomerService();
    auto *messages = m_work->findChild<WigMsgTaskManager *>();
    QVERIFY(messageTab(messages, "pushButton_message"));
    // Read from the current item of the list's model, which shows that the conversation was
    // selected and not merely listed.
    auto *conversations = qobject_cast<ConvListModel *>(
        messages->messagePage()->findChild<QListView *>(QStringLiteral("ChatConvListView"))->model());
    QCOMPARE(conversations->currentItem().convId, QStringLiteral("VKQCustomerService"));
    QCOMPARE(conversations->currentItem().name, QStringLiteral("Pelvano客服"));
    QCOMPARE(currentPage(), messages);
    QVERIFY(button("rabtn_team")->isChecked());

    // The consultation pages open from a request without the certificate check.
    emit hub->signalGotoServiceDetails(QStringLiteral("advice-2"));
    auto *service = m_work->findChild<WigServiceHome *>();
    QTRY_COMPARE(serviceRequests(QStringLiteral("advisoryInfoDetail")).size(), 1);
    QCOMPARE(serviceRequests(QStringLiteral("advisoryInfoDetail")).first().field(QStringLiteral("id")),
             QStringLiteral("advice-2"));
    QCOMPARE(currentPage(), service);
    QVERIFY(button("rabtn_service")->isChecked());
    // Going home first means that the next signal has to switch the page by itself. It must bring
    // back the service page made above and not make a second one, as the count at the end of this
    // part checks.
    button("rabtn_home")->click();
    emit hub->signalGotoServiceIndex();
    QCOMPARE(currentPage(), service);
    // Gives a wrongly sent search time to arrive. The index request just brings the page forward,
    // whereas opening it through the button sends one searchAdvisory, as certificateGate expects.
    TestEnv::settle();
    QVERIFY(serviceRequests(QStringLiteral("searchAdvisory")).isEmpty());
    QVERIFY(button("rabtn_service")->isChecked());
    QCOMPARE(m_work->findChildren<WigServiceHome *>().size(), 1);

    emit hub->signalGotoSelvard(QStringLiteral("order-1"), Common::SelvardPageOrder);
    auto *market = m_work->findChild<SelvardManager *>();
    QCOMPARE(currentPage(), market);
    QVERIFY(button("rabtn_svd")->isChecked());
    // The order is fetched; a notification does not check the join status.
    QTRY_COMPARE(marketRequests(QStringLiteral("service/orderInfo")).size(), 1);
    QCOMPARE(marketRequests(QStringLiteral("service/orderInfo")).first().field(QStringLiteral("serviceId")),
             QStringLiteral("order-1"));
    QVERIFY(marketRequests(QStringLiteral("checkHetongLawyer")).isEmpty());
    QVERIFY(answers.waitForQuiet());
    m_service.clearRequests();
    answers.restart();

    QCOMPARE(m_service.requestCount(), 0);
    // The page is moved to the friends tab first, so that openMessagesPage has to change both the
    // current page and the tab.
    messages->showPage(QString(), Common::TaskMsgPageFriends, 0);
    m_work->openMessagesPage(QStringLiteral("conv-1"));
    QCOMPARE(currentPage(), messages);
    QVERIFY(messageTab(messages, "pushButton_message"));
}

// The friendPage value matters for the friends rows: 3 must check pushButton_Organization and 1
// pushButton_newFriend. An empty categoryButton leaves that check out.
void tst_WorkWidget::teamTaskRequests_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("friendPage");
    QTest::addColumn<QString>("tabButton");
    QTest::addColumn<QString>("categoryButton");

    QTest::newRow("task group") << "task-4" << 2 << 0 << "pushButton_taskAssignment"
                                << "";
    QTest::newRow("friends, teams tab") << "ignored" << 1 << 3 << "pushButton_friend"
                                        << "pushButton_Organization";
    QTest::newRow("friends, requests") << "" << 1 << 1 << "pushButton_friend"
                                       << "pushButton_newFriend";
    QTest::newRow("messages") << "conv-2" << 0 << 0 << "pushButton_message"
                              << "";
}

void tst_WorkWidget::teamTaskRequests()
{
    QFETCH(QString, id);
    QFETCH(int, page);
    QFETCH(int, friendPage);
    QFETCH(QString, tabButton);
    QFETCH(QString, categoryButton);

    emit Global::instance()->signalGotoTeamTask(id, Common::ShowTaskMsgPage(page), friendPage);
    auto *messages = m_work->findChild<WigMsgTaskManager *>();
    QCOMPARE(currentPage(), messages);
    QVERIFY(button("rabtn_team")->isChecked());
    QVERIFY(messageTab(messages, tabButton.toLatin1().constData()));
    // The page number is used twice, as the enum value sent with the signal and as the expected
    // index in the stack, so the two have to keep the same order.
    QCOMPARE(messages->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), page);
    if (!categoryButton.isEmpty())
        QVERIFY(messages->friendPage()->findChild<QPushButton *>(categoryButton)->isChecked());
}

// The delay of 100 ms makes the state in between visible: the button is checked and the slid-in
// panel hidden at once, while the old page stays until the answer comes. An order opened from a
// notification goes straight to the marketplace, but the entry page passes the certificate check
// and then one join check.
void tst_WorkWidget::marketplaceEntryWaitsForTheCheck()
{
    answerLicenseCheck(QStringLiteral("1"), 100);
    QWidget *before = currentPage();
    QWidget host;
    auto *panel = new QWidget(&host);
    Global::instance()->animateGeometry(panel, QRect(300, 0, 50, 50), QRect(0, 0, 50, 50), 1);
    QTRY_COMPARE(panel->geometry(), QRect(0, 0, 50, 50));
    QSignalSpy answers(m_work->findChild<ServiceOption *>(), &ServiceOption::signalCheckLawyerLicense);

    emit Global::instance()->signalGotoSelvard(QString(), Common::SelvardPageEntry);
    QVERIFY(button("rabtn_svd")->isChecked());
    QVERIFY(panel->isHidden());
    QCOMPARE(currentPage(), before);

    QVERIFY(answers.wait(TestEnv::waitMs));
    auto *market = m_work->findChild<SelvardManager *>();
    QTRY_COMPARE(currentPage(), market);
    QCOMPARE(marketRequests(QStringLiteral("checkHetongLawyer")).size(), 1);
}

// The badge shows the sum over all conversations: {2, 0, 5} gives 7, and {100, 50} gives 150,
// written in full. A sum of 0 hides it, whether the conversations are read or there are none.
void tst_WorkWidget::unreadBadge_data()
{
    QTest::addColumn<QVector<int>>("unread");
    QTest::addColumn<QString>("shown"); // empty: hidden

    QTest::newRow("2, 0 and 5") << QVector<int>{2, 0, 5} << "7";
    QTest::newRow("all read") << QVector<int>{0, 0} << "";
    QTest::newRow("no conversations") << QVector<int>{} << "";
    QTest::newRow("many") << QVector<int>{100, 50} << "150";
}

void tst_WorkWidget::unreadBadge()
{
    QFETCH(QVector<int>, unread);
    QFETCH(QString, shown);
    auto *badge = find<QLabel>("label_msgallCount");
    QVERIFY(badge);
    QVERIFY(badge->isHidden());
    // A badge left from before must follow the new list.
    m_work->slotGetConvList({ImServerDefine::ConvInfo{}});
    // One conversation with 3 unread messages makes the badge visible before the row's own list
    // arrives. Without this step the rows that expect it hidden would pass on a badge that never
    // changed.
    m_work->slotGetConvList(QVector<ImServerDefine::ConvInfo>(1, [] {
        ImServerDefine::ConvInfo conv;
        conv.conv_unread_num = 3;
        return conv;
    }()));
    QVERIFY(!badge->isHidden());

    QVector<ImServerDefine::ConvInfo> list;
    for (int count : unread) {
        ImServerDefine::ConvInfo conv;
        conv.conv_unread_num = uint64_t(count);
        list.append(conv);
    }
    m_work->slotGetConvList(list);
    QCOMPARE(badge->isHidden(), shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(badge->text(), shown);
}

void tst_WorkWidget::conversationEventRefreshesBadge()
{
    IMServerObject login;
    QSignalSpy loggedIn(&login, &IMServerObject::signalLogin);
    // Logs in with the same id for which the conversation list is set below, and waits for the
    // result before going on.
    login.login(kUserId, QStringLiteral("signature"));
    QTRY_COMPARE(loggedIn.count(), 1);
    QVERIFY(loggedIn.first().at(0).toBool());
    QVERIFY(ImSdkTestControl::setConvList(kUserId.toStdString(),
                                          R"([{"conv_id":"a","conv_type":1,"conv_unread_num":2},
                                   {"conv_id":"b","conv_type":2,"conv_unread_num":0},
                                   {"conv_id":"c","conv_type":1,"conv_unread_num":5}])"));

    auto *badge = find<QLabel>("label_msgallCount");
    // The event names conversation c alone, with 5 unread, but the badge must show 7, the sum of
    // 2, 0 and 5. The number therefore has to come from the full list and not from the content of
    // the event.
    ImSdkTestControl::pushConvEvent(TIMConvEvent_Updated,
                                    R"([{"conv_id":"c","conv_type":1,"conv_unread_num":5}])");
    QTRY_VERIFY(!badge->isHidden());
    QCOMPARE(badge->text(), QStringLiteral("7"));

    // Conversation a now comes without conv_unread_num, which has to count as 0 and hide the
    // badge.
    QVERIFY(ImSdkTestControl::setConvList(kUserId.toStdString(), R"([{"conv_id":"a","conv_type":1}])"));
    ImSdkTestControl::pushConvEvent(TIMConvEvent_Updated, R"([{"conv_id":"a","conv_type":1}])");
    QTRY_VERIFY(badge->isHidden());
    // Ends the login, so the tests that follow do not start with a logged-in IM user.
    login.logout();
}

void tst_WorkWidget::firstShowRunsOnce()
{
    // An interrupted download of this user is resumed at the first show.
    const QByteArray content(3000, 'd');
    m_service.serveFile(QStringLiteral("/files/left.bin"), content);
    const QString local = m_sandbox->fileDir() + QStringLiteral("left.bin");
    // The record names a file the service can deliver and the local path it belongs to. It has to
    // be in the database before the first show, because that is when open transfers are picked up.
    const QString key = FileUpDownLoadDataBase::instance()->addRecord(
        QStringLiteral("left"), QStringLiteral("all-left"), QString(), true, local, QString(),
        m_service.url(QStringLiteral("/files/left.bin")), 0, 0);
    QVERIFY(!key.isEmpty());

    m_work->show();
    QCOMPARE(find<QLabel>("lb_name")->text(), QStringLiteral("张律师"));
    auto *article = m_work->findChild<DlgArticlesOfLaw *>();
    QVERIFY(article);
    // Counts from the log at each call, so the same lambda serves for polling now and for the
    // check after the second show.
    const auto articleRequests = [this] {
        return m_service.requestsFor(QStringLiteral("msgController"), QStringLiteral("getLawArticlesInfo"));
    };
    QTRY_COMPARE(articleRequests().size(), 1);
    QCOMPARE(articleRequests().first().field(QStringLiteral("allUserId")), kUserId);
    QCOMPARE(currentPage(), m_work->findChild<HomePageManger *>());
    QVERIFY(button("rabtn_home")->isChecked());
    auto *table =
        m_work->findChild<DlgTransferFile *>()->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 1);
    // The key ties the table row to the record added above, so a row for some other transfer would
    // not pass.
    QCOMPARE(qobject_cast<WidTransferFile *>(table->cellWidget(0, 0))->key(), key);
    // A size of 3000 bytes, the length of content, shows that the whole file arrived. QFileInfo is
    // made anew at each poll, since one object would keep the size it read first.
    QTRY_COMPARE(QFileInfo(local).size(), qint64(content.size()));

    // Later shows only refresh the name and the picture.
    button("rabtn_case")->click();
    setUser(0, QStringLiteral("张大律师"));
    // The second show happens on the cases page. If the work of the first show ran again, it would
    // be seen as a return to the home page, another article request or a second transfer row.
    m_work->hide();
    m_work->show();
    QCOMPARE(find<QLabel>("lb_name")->text(), QStringLiteral("张大律师"));
    // Gives a wrongly repeated request time to arrive before the requests are counted.
    TestEnv::settle(50);
    QCOMPARE(articleRequests().size(), 1);
    QCOMPARE(m_work->findChildren<DlgArticlesOfLaw *>().size(), 1);
    QCOMPARE(currentPage(), m_work->findChild<WigCaseManager *>());
    QCOMPARE(table->rowCount(), 1);
}

void tst_WorkWidget::noDailyArticleWhenAlreadyShown()
{
    // With lawArticles at 1 the article is left out, but the rest of the first show still takes
    // place: the home page becomes current.
    setUser(1);
    m_work->show();
    QVERIFY(!m_work->findChild<DlgArticlesOfLaw *>());
    QCOMPARE(currentPage(), m_work->findChild<HomePageManger *>());
}

void tst_WorkWidget::headPictureAndName()
{
    // The cached file is named after the user id. It is removed first, so the picture must come
    // from the service and the file read below must have been written by that fetch.
    const QString cached = cacheDir(DIR_HEAD_IMAGE) + kUserId + QStringLiteral(".png");
    QFile::remove(cached);
    auto *head = find<QLabel>("label_header_image");

    m_work->show();
    QTRY_VERIFY(!head->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(head->size(), scaledAvatarSize47());
    QFile file(cached);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Equal bytes show that the picture is stored as received and not encoded again.
    QCOMPARE(file.readAll(), m_head);
    // The served picture has a single colour, which scaling does not change, so one pixel in the
    // middle is enough to recognise it.
    QCOMPARE(head->pixmap(Qt::ReturnByValue).toImage().pixelColor(head->width() / 2, head->height() / 2),
             QColor(Qt::darkCyan));

    // A new picture from the user centre is fetched again.
    // Pages shown with the work area post their own loads meanwhile: count the picture's fetches only.
    const auto headFetches = [this] {
        int count = 0;
        for (const FakeService::Request &request : m_service.requests())
            count += request.method == QLatin1String("GET") ? 1 : 0;
        return count;
    };
    // Earlier fetches do not matter, since the count before the signal is the base and has to grow
    // by exactly one.
    const int fetches = headFetches();
    // The head address in the user info is unchanged and the cached file exists by now, so this
    // also shows that the cache does not hold back a fetch after the picture was modified.
    emit Global::instance()->signalModifyHead();
    QTRY_COMPARE(headFetches(), fetches + 1);

    // The signal carries no name, so the new one has to be in Global before it is emitted.
    setUser(0, QStringLiteral("李律师"));
    emit Global::instance()->signalModifyName();
    QCOMPARE(find<QLabel>("lb_name")->text(), QStringLiteral("李律师"));
}

void tst_WorkWidget::userCentreFromHeader()
{
    m_work->show();
    QSignalSpy exits(m_work.get(), &WorkWidget::signalExit);

    // QLabel has no click(), so the header picture and the name are pressed with real mouse
    // events.
    QTest::mouseClick(find<QLabel>("label_header_image"), Qt::LeftButton);
    auto *centre = m_work->findChild<DlgUserCenter *>();
    QVERIFY(centre);
    QVERIFY(centre->isVisible());
    auto *pages = centre->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("WigAccount"));
    // The dialog is left on the update page, so that opening it again has something to reset.
    centre->findChild<QRadioButton *>(QStringLiteral("rabtn_update"))->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("WigUpdateVersions"));
    // Closing must hide the dialog without deleting it, as the same pointer is used again after
    // the next click.
    centre->close();

    // The same dialog opens again, always on the account page.
    QTest::mouseClick(find<QLabel>("lb_name"), Qt::LeftButton);
    QCOMPARE(m_work->findChildren<DlgUserCenter *>().size(), 1);
    QVERIFY(centre->isVisible());
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("WigAccount"));
    QVERIFY(centre->findChild<QRadioButton *>(QStringLiteral("rabtn_account"))->isChecked());

    centre->findChild<QRadioButton *>(QStringLiteral("rabtn_exit"))->click();
    // Leaving takes two steps, the choice of rabtn_exit and then this button. The spy listens on
    // the work area and not on the dialog, so the exit has to be passed on, and exactly once.
    centre->findChild<QPushButton *>(QStringLiteral("pushButton_exit"))->click();
    QCOMPARE(exits.count(), 1);
}

void tst_WorkWidget::marketplaceEditorsOpenOnRequest()
{
    Global *hub = Global::instance();
    const QString articleInfo = QStringLiteral("/hetong/quorbel/getLawyerArticleInfo");
    const auto articleRequests = [this, &articleInfo] {
        QStringList ids;
        for (const FakeService::Request &request : m_service.requests()) {
            if (request.path == articleInfo)
                ids << request.field(QStringLiteral("id"));
        }
        return ids;
    };
    // The second signal must use the editor the first one made: two articles asked for, but one
    // WigEditLawyerArticle.
    emit hub->signalGotoLawyerArticle(QStringLiteral("art7"));
    emit hub->signalGotoLawyerArticle(QStringLiteral("art8"));
    QCOMPARE(m_work->findChildren<WigEditLawyerArticle *>().size(), 1);
    auto *article = m_work->findChild<WigEditLawyerArticle *>();
    QVERIFY(article->isVisible());
    // Both go out at once; which the service sees first is the network's choice.
    QTRY_COMPARE(articleRequests().size(), 2);
    QStringList asked = articleRequests();
    asked.sort();
    QCOMPARE(asked, (QStringList{"art7", "art8"}));
    article->close();

    emit hub->signalGotoProfessional(QStringLiteral("sub3"));
    auto *professional = m_work->findChild<WigEditProfessional *>();
    QVERIFY(professional);
    QVERIFY(professional->isVisible());
    const QString subjectInfo = QStringLiteral("/hetong/quorbel/getLawyerSubjectInfo");
    // Looks for one request with the right path and id and does not count, so other loads of the
    // editor cannot disturb the check.
    const auto askedForSub3 = [this, &subjectInfo] {
        for (const FakeService::Request &request : m_service.requests()) {
            if (request.path == subjectInfo && request.field(QStringLiteral("id")) == QLatin1String("sub3"))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(askedForSub3());
    professional->close();
}

void tst_WorkWidget::toolButtons()
{
    // Two clicks must give a single dialog; the feedback button below is held to the same rule.
    auto *invite = find<QPushButton>("pushButton_fenxiang");
    invite->click();
    invite->click();
    QCOMPARE(m_work->findChildren<WigAskFriend *>().size(), 1);
    QVERIFY(m_work->findChild<WigAskFriend *>()->isVisible());
    m_work->findChild<WigAskFriend *>()->close();

    auto *feedback = find<QPushButton>("pushButton_feedback");
    feedback->click();
    feedback->click();
    QCOMPARE(m_work->findChildren<WigFeedBack *>().size(), 1);
    QVERIFY(m_work->findChild<WigFeedBack *>()->isVisible());
    m_work->findChild<WigFeedBack *>()->close();

    find<QPushButton>("pushButton_home_helper")->click();
    // The link arrives through the handler set in initTestCase. init() emptied the list, so a size
    // of 1 means that this click opened exactly one address.
    QCOMPARE(m_openedUrls.size(), 1);
    QCOMPARE(m_openedUrls.first(), QUrl(ServerSetting::webBase() + QStringLiteral("quorbel/help")));
}

void tst_WorkWidget::transferIndicatorFollowsTheWindow()
{
    Global *hub = Global::instance();
    auto *indicator = find<DownloadButton>("pushButton_uploadHomePage");
    auto *window = m_work->findChild<DlgTransferFile *>();
    QVERIFY(!indicator->isActive());
    QVERIFY(!window->isVisible());

    // The signal and the indicator each have to open the window by themselves, so it is closed
    // between the two.
    emit hub->signalShowTranferFileDlg();
    QVERIFY(window->isVisible());
    window->close();
    indicator->click();
    QVERIFY(window->isVisible());
    window->close();

    // The record is written first, because its key links the two signals below to the same
    // transfer.
    const QString key = FileUpDownLoadDataBase::instance()->addRecord(QString(), QString(), QString(), false,
                                                                      QStringLiteral("/tmp/brief.docx"),
                                                                      QString(), QString(), 0, 0);
    emit hub->signalTransferFile(key, QStringLiteral("/tmp/brief.docx"), false);
    // 150 of 300 bytes must read as 50, so the indicator holds a percentage and not the raw count.
    emit hub->signalTrasferProgress(150, 300, key);
    QVERIFY(indicator->isActive());
    QCOMPARE(indicator->progress(), 50);

    auto *table = window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // Deletes the only running transfer through the button in its own row. The indicator must go
    // off although the transfer had reached just half.
    table->cellWidget(0, 0)->findChild<QPushButton *>(QStringLiteral("pushButton_transfferDelete"))->click();
    QVERIFY(!indicator->isActive());
}

QTEST_MAIN(tst_WorkWidget)
#include "tst_WorkWidget.moc"
