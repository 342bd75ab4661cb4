#include "AnswerProbe.h"
#include "RequestFor.h"
#include "common/Global.h"
#include "devservice/core/FakeService.h"
#include "im/ChatListDelegate.h"
#include "im/WigChatWidget.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TipProbe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace Control = ImSdkTestControl;

namespace {

// Fills only the fields that pick a target: the push type chooses the route and the module id is
// passed along it.
modelInfo card(const QString &pushType, const QString &moduleId)
{
    modelInfo info;
    info.msgElem.elem_type = 3;
    info.msgElem.custom.data.pushType = pushType;
    info.msgElem.custom.data.moduleId = moduleId;
    return info;
}

// Answers the status question with status for every item, after delayMs.
FakeService::Handler statusAnswer(int status, int delayMs = 0)
{
    // Values are captured by copy because the handler runs later, after statusAnswer() has
    // returned. The module and its id are echoed from the request, so one handler serves every
    // card.
    return [status, delayMs](const FakeService::Request &request) {
        QJsonObject data{
            {"module", request.field("module")}, {"moduleId", request.field("moduleId")}, {"status", status}};
        // Only a status other than 1 comes with a message; refusedStatusNavigatesNowhere() expects
        // it as the tip.
        if (status != 1)
            data.insert("msg", QStringLiteral("该案件已被删除"));
        FakeService::Reply reply = FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson(QJsonDocument::Compact));
        reply.delayMs = delayMs;
        return reply;
    };
}

} // namespace

// What a click on a notification card's details link does.
class tst_ChatCardNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void statusQuestion_data();
    void statusQuestion();
    void refusedStatusNavigatesNowhere();
    void twoCasesInARow();
    void directTargets();

private:
    void click(const modelInfo &info);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    // Kept for the whole run, so whatever the pane remembers about one click is still there for
    // the next.
    std::unique_ptr<WigChatWidget> m_pane;
};

void tst_ChatCardNavigation::initTestCase()
{
    // The spies below read these enums back from signal arguments, which requires registered
    // types.
    qRegisterMetaType<Common::ShowTaskMsgPage>("Common::ShowTaskMsgPage");
    qRegisterMetaType<Common::ShowSelvardPage>("Common::ShowSelvardPage");
    qRegisterMetaType<Common::ShowCasePage>("Common::ShowCasePage");
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    // Created last, when the service and the signed-in user are already in place.
    m_pane = std::make_unique<WigChatWidget>();
}

void tst_ChatCardNavigation::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    TipProbe::clearTip();
}

// The pane goes before the server object, with a wait for pending SDK work in between, so
// callbacks do not reach deleted objects.
void tst_ChatCardNavigation::cleanupTestCase()
{
    m_pane.reset();
    QVERIFY(Control::waitForIdle());
    delete ImServer::instance();
}

// Emits the delegate's signal in place of a real mouse click, so no message has to be in the list.
// The cast relies on the view using a ChatListDelegate.
void tst_ChatCardNavigation::click(const modelInfo &info)
{
    auto *view = m_pane->findChild<QListView *>(QStringLiteral("ChatListView"));
    emit static_cast<ChatListDelegate *>(view->itemDelegate())->SigClickCustomDetails(info);
}

// Each row gives the push type of the card, the module name expected in the question, the signal
// expected afterwards and the page it carries.
void tst_ChatCardNavigation::statusQuestion_data()
{
    QTest::addColumn<QString>("pushType");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("page");

    // Push types 13, 29 and 26 all ask about "lawCase" and differ only in the page opened: 0, 1
    // and 2.
    QTest::newRow("case details") << "13"
                                  << "lawCase"
                                  << "case" << 0;
    QTest::newRow("case progress") << "29"
                                   << "lawCase"
                                   << "case" << 1;
    QTest::newRow("case documents") << "26"
                                    << "lawCase"
                                    << "case" << 2;
    QTest::newRow("task") << "8"
                          << "task"
                          << "task" << 2;
    // The page in this row and the next is a filler; statusQuestion() does not compare it for
    // these signals.
    QTest::newRow("work record") << "10"
                                 << "workRecord"
                                 << "workRecord" << 0;
    QTest::newRow("schedule") << "1"
                              << "agenda"
                              << "schedule" << 0;
}

// Follows one click through both halves: the question sent to the service, then the navigation
// after a status of 1.
void tst_ChatCardNavigation::statusQuestion()
{
    QFETCH(QString, pushType);
    QFETCH(QString, module);
    QFETCH(QString, signal);
    QFETCH(int, page);
    m_service.onAction("msgController", "getModuleStatus", statusAnswer(1));
    Global *global = Global::instance();
    QSignalSpy cases(global, &Global::signalGotoCase);
    QSignalSpy tasks(global, &Global::signalGotoTeamTask);
    QSignalSpy records(global, &Global::signalGotoWorkRecord);
    QSignalSpy schedules(global, &Global::signalGotoSchedule);

    click(card(pushType, "m42"));
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, "msgController", "getModuleStatus"));
    // The list comparison fixes the order of the fields as well as their names.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "moduleId", "module", "clientFlag"}));
    QCOMPARE(request.urlId(), QStringLiteral("msgController"));
    QCOMPARE(request.actId(), QStringLiteral("getModuleStatus"));
    QCOMPARE(request.field("allUserId"), QStringLiteral("u1001"));
    QCOMPARE(request.field("moduleId"), QStringLiteral("m42"));
    QCOMPARE(request.field("module"), module);

    // Adding up all four spies catches a click that navigates to a second place besides the
    // expected one.
    QTRY_COMPARE(cases.size() + tasks.size() + records.size() + schedules.size(), 1);
    if (signal == "case") {
        QCOMPARE(cases.first().at(0).toString(), QStringLiteral("m42"));
        QCOMPARE(cases.first().at(1).value<Common::ShowCasePage>(), Common::ShowCasePage(page));
    } else if (signal == "task") {
        QCOMPARE(tasks.first().at(0).toString(), QStringLiteral("m42"));
        QCOMPARE(tasks.first().at(1).value<Common::ShowTaskMsgPage>(), Common::ShowTaskMsgPage(page));
        QCOMPARE(tasks.first().at(2).toInt(), 0);
    } else if (signal == "workRecord") {
        QCOMPARE(records.first().at(0).toString(), QStringLiteral("m42"));
    } else {
        QCOMPARE(schedules.first().at(0).toString(), QStringLiteral("m42"));
    }
}

// Covers two ways to stay put: a status of 0 shows the service's message, and a reply whose result
// is false is ignored silently.
void tst_ChatCardNavigation::refusedStatusNavigatesNowhere()
{
    m_service.onAction("msgController", "getModuleStatus", statusAnswer(0));
    QSignalSpy cases(Global::instance(), &Global::signalGotoCase);
    click(card("29", "c404"));
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("该案件已被删除"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    QCOMPARE(cases.size(), 0);

    // A reply without a good result changes nothing.
    TipProbe::clearTip();
    // The status inside is 1, so only the false result can stop the navigation.
    m_service.onAction(
        "msgController", "getModuleStatus",
        FakeService::Reply::json(R"({"result":false,"data":{"status":1,"module":"lawCase"}})"));
    // Set up before the click so that it can follow the answer to it.
    AnswerProbe answers(m_service);
    click(card("29", "c1"));
    // The first request of this test is still counted, so the second click brings the total to
    // two.
    QVERIFY(m_service.waitForRequests(2));
    // Nothing visible follows an ignored reply, so the test waits for the answers themselves
    // before checking that nothing happened.
    QVERIFY(answers.waitForAll());
    QCOMPARE(cases.size(), 0);
    QCOMPARE(TipProbe::tipText(), QString());
}

// The delay of 150 ms leaves the first question unanswered when the second card is clicked. Each
// answer must still use its own card's page, not that of the latest click.
void tst_ChatCardNavigation::twoCasesInARow()
{
    m_service.onAction("msgController", "getModuleStatus", statusAnswer(1, 150));
    QSignalSpy cases(Global::instance(), &Global::signalGotoCase);
    click(card("13", "A"));
    click(card("26", "B"));
    QTRY_COMPARE(cases.size(), 2);
    // Keyed by case id, so the check holds in whichever order the two answers arrive.
    QMap<QString, int> tabs;
    for (const auto &call : cases)
        tabs.insert(call.at(0).toString(), int(call.at(1).value<Common::ShowCasePage>()));
    QCOMPARE(tabs.value("A"), 0);
    QCOMPARE(tabs.value("B"), 2);
}

// Covers the cards that need no status question. Their signals are emitted during the click, so
// the counts are read without waiting.
void tst_ChatCardNavigation::directTargets()
{
    Global *global = Global::instance();
    QSignalSpy details(global, &Global::signalGotoServiceDetails);
    QSignalSpy index(global, &Global::signalGotoServiceIndex);
    QSignalSpy selvard(global, &Global::signalGotoSelvard);

    click(card("33", "s1"));
    click(card("36", "s2"));
    click(card("51", "x51"));
    click(card("54", "x54"));
    click(card("58", "x58"));
    click(card("62", "x62"));
    click(card("63", "x63"));
    QCOMPARE(details.size(), 1);
    QCOMPARE(details.first().first().toString(), QStringLiteral("s1"));
    QCOMPARE(index.size(), 1);
    QCOMPARE(selvard.size(), 5);
    // Listed in click order. The page does not follow the push type's order: 51 gives 4, while 54,
    // 58, 62 and 63 give 0 to 3.
    const QVector<QPair<QString, int>> expected{{"x51", 4}, {"x54", 0}, {"x58", 1}, {"x62", 2}, {"x63", 3}};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(selvard.at(i).at(0).toString(), expected.at(i).first);
        QCOMPARE(int(selvard.at(i).at(1).value<Common::ShowSelvardPage>()), expected.at(i).second);
    }

    // The marketplace editors open through the hub, without a request.
    QSignalSpy article(global, &Global::signalGotoLawyerArticle);
    QSignalSpy professional(global, &Global::signalGotoProfessional);
    click(card("55", "art7"));
    QCOMPARE(article.size(), 1);
    QCOMPARE(article.first().first().toString(), QStringLiteral("art7"));
    click(card("53", "sub3"));
    QCOMPARE(professional.size(), 1);
    QCOMPARE(professional.first().first().toString(), QStringLiteral("sub3"));

    // Unlisted and empty push types do nothing.
    for (const QString &type : {QStringLiteral("5"), QStringLiteral("9"), QString()})
        click(card(type, "z"));
    // Leaves time for a stray request to reach the service before its absence is checked.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
    // One details, one index, five selvard, one article and one professional signal make 9, so the
    // last three clicks added none.
    QCOMPARE(details.size() + index.size() + selvard.size() + article.size() + professional.size(), 9);
}

QTEST_MAIN(tst_ChatCardNavigation)
#include "tst_ChatCardNavigation.moc"
