/*
 * Checks MessageOption alone, without windows: which form fields each request sends, and which
 * signal and values each reply becomes. A test sets the fake service's reply, calls a request
 * method and reads the result from a signal spy or from the recorded request. Much of it concerns
 * malformed input, such as text in place of a number, wrong list elements, a missing list or a
 * body that is no JSON. One test hands replies straight to the handler, to use action numbers that
 * no request carries. The last one also covers the text form of a reminder list.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "home/net/MessageOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The dashboard's requests as the service receives them, and what each reply
// turns into.
class tst_MessageOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestFields_data();
    void requestFields();
    void countReplyReadsByTheSharedRules();
    void agendaIndexNeedsAList();
    void resultFlags_data();
    void resultFlags();
    void bodyThatIsNoJson();
    void unknownActionIsIgnored();
    void articlesAndReminders();

private:
    // Sends one request answered with body and returns the request seen.
    FakeService::Request answer(const QByteArray &body, const std::function<void(MessageOption &)> &send);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_MessageOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Sets no fallback reply, unlike a suite with one common answer, so a test that sends requests has
// to supply the replies itself.
void tst_MessageOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_MessageOption::cleanupTestCase()
{
    m_service.stop();
}

// The send callback must issue exactly one request, because the wait is for one and the last one
// recorded is returned. The body is captured by value, as the service holds the handler beyond
// this call. The option is destroyed on return, so this helper suits checks of the request, not of
// the reply.
FakeService::Request tst_MessageOption::answer(const QByteArray &body,
                                               const std::function<void(MessageOption &)> &send)
{
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    MessageOption option(nullptr);
    send(option);
    m_service.waitForRequests(1);
    return m_service.lastRequest();
}

// The action column is used twice: as the index into the sends list of requestFields() and as the
// actionId header expected. A new row therefore needs its call at the same position there.
void tst_MessageOption::requestFields_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    // Listed in the order in which they are sent, since the comparison is between ordered lists.
    QTest::addColumn<QStringList>("fields"); // name=value after urlId and actId

    QTest::newRow("counters") << 0 << "msgController"
                              << "getIndexCount" << QStringList{"allUserId=u1"};
    QTest::newRow("schedule tab") << 1 << "userAgendaRemindController"
                                  << "getAgendaIndex" << QStringList{"allUserId=u1", "status=4"};
    QTest::newRow("finish") << 2 << "userAgendaRemindController"
                            << "updateAgendaFinish" << QStringList{"allUserId=u1", "id=ag1", "finish=1"};
    QTest::newRow("dynamic") << 3 << "msgController"
                             << "getDynamicModule" << QStringList{"allUserId=u1", "dynamicId=dy1"};
    QTest::newRow("articles") << 4 << "msgController"
                              << "getLawArticlesInfo" << QStringList{"allUserId=u1"};
    QTest::newRow("article switch") << 5 << "msgController"
                                    << "updateLawArticlesShow"
                                    << QStringList{"allUserId=u1", "lawArticles=1"};
    QTest::newRow("module status") << 6 << "msgController"
                                   << "getModuleStatus"
                                   << QStringList{"allUserId=u1", "moduleId=c1", "module=lawCase"};
}

void tst_MessageOption::requestFields()
{
    QFETCH(int, action);
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QFETCH(QStringList, fields);
    // The order is fixed by the action numbers 0 to 6 in the data rows; swapping two entries would
    // compare a request with the wrong row.
    const QVector<std::function<void(MessageOption &)>> sends{
        [](MessageOption &o) { o.getIndexCount("u1"); },
        [](MessageOption &o) { o.getAgendaIndex("u1", 4); },
        [](MessageOption &o) { o.updateAgendaFinish("u1", "ag1", 1); },
        [](MessageOption &o) { o.getDynamicModule("u1", "dy1"); },
        [](MessageOption &o) { o.getLawArticlesInfo("u1"); },
        [](MessageOption &o) { o.updateLawArticlesShow("u1", 1); },
        [](MessageOption &o) {
            o.getModuleStatus("u1", "c1", "lawCase");
        }};
    // The reply does not matter here, so an empty object is enough.
    const FakeService::Request request = answer("{}", sends.at(action));
    // The action number travels with the request as a header, not as a form field, so it is
    // checked apart from the form.
    QCOMPARE(request.header("actionId"), QByteArray::number(action));
    // Flattens the form to name=value texts. Comparing the whole list catches a missing, added or
    // misplaced field as well as a wrong value.
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    // For "finish" this gives six entries: urlId, actId, allUserId=u1, id=ag1, finish=1 and
    // clientFlag=windows. The controller and action come first and the client flag last, for all
    // rows.
    const QStringList expected =
        QStringList{"urlId=" + urlId, "actId=" + actId} + fields + QStringList{"clientFlag=windows"};
    QCOMPARE(sent, expected);
}

// Mixes valid and wrong types in one reply. A field of the wrong type falls back to its default
// and a list element that is no object is dropped, while the rest of the reply is still read.
void tst_MessageOption::countReplyReadsByTheSharedRules()
{
    MessageOption option(nullptr);
    // The spy is made before the request is sent, so the answer cannot slip past it.
    QSignalSpy spy(&option, &MessageOption::signalGetIndexCount);
    m_service.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(R"({"monthNewCaseCnt":"5","doingCaseCnt":7,"monthDoneCaseCnt":2,
            "language":"今日格言","dynamicList":[{"dynamicId":"d1","content":"甲","isReplay":1},3,
            {"dynamicId":"d2","realname":"张明远"}]})");
    });
    option.getIndexCount("u1");
    QVERIFY(spy.wait(TestEnv::waitMs));
    const auto reply = spy.first().first().value<MessageNet::CountReply>();
    QCOMPARE(reply.monthNewCaseCnt, 0); // a counter sent as text reads 0
    QCOMPARE(reply.doingCaseCnt, 7);
    QCOMPARE(reply.monthDoneCaseCnt, 2);
    QCOMPARE(reply.language, QStringLiteral("今日格言"));
    // Three elements were sent, but the bare 3 is no object. It is skipped without leaving a gap,
    // so d2 moves up to index 1.
    QCOMPARE(reply.dynamicList.size(), 2);
    QCOMPARE(reply.dynamicList.at(0).dynamicId, QStringLiteral("d1"));
    QCOMPARE(reply.dynamicList.at(0).isReplay, 1);
    QCOMPARE(reply.dynamicList.at(1).realname, QStringLiteral("张明远"));
}

// A reply without a list must be told apart from one with an empty list: the first emits nothing,
// the second emits an empty vector.
void tst_MessageOption::agendaIndexNeedsAList()
{
    MessageOption option(nullptr);
    QSignalSpy days(&option, &MessageOption::signalGetAgendaIndex);
    QSignalSpy finished(&option, &MessageOption::signalUpdateAgendaFinish);
    // Without "list" nothing is emitted; the finish answers after it.
    m_service.onAction("userAgendaRemindController", "getAgendaIndex",
                       FakeService::Reply::json(R"({"result":true})"));
    m_service.onAction("userAgendaRemindController", "updateAgendaFinish",
                       FakeService::Reply::json(R"({"result":true})"));
    option.getAgendaIndex("u1", 1);
    option.updateAgendaFinish("u1", "a", 1);
    // There is no signal to wait for when a reply is dropped. The finish request, sent second,
    // marks the point at which the agenda reply has been dealt with.
    QVERIFY(finished.wait(TestEnv::waitMs));
    QCOMPARE(days.count(), 0);

    // Takes the place of the reply set above for the same action, so the next call gets an empty
    // list.
    m_service.onAction("userAgendaRemindController", "getAgendaIndex",
                       FakeService::Reply::json(R"({"list":[]})"));
    option.getAgendaIndex("u1", 1);
    QVERIFY(days.wait(TestEnv::waitMs));
    // The spy keeps all earlier signals, so the newest one is read with last().
    QVERIFY(days.last().first().value<QVector<MessageNet::HomePageScheduleList>>().isEmpty());

    // Puts a wrong element at each of three levels: 5 among the days, "x" among the agendas and 7
    // among the reminders.
    m_service.onAction("userAgendaRemindController", "getAgendaIndex", FakeService::Reply::json(R"({"list":[
        {"date":"2024-03-05","total":2,"agendaList":[{"id":"a1","startdate":"2024-03-05 09:30","remindNum":3,
          "remindList":[{"remindId":"r1","reminddate":"2024-03-05 09:00"},7]}, "x"]}, 5]})"));
    option.getAgendaIndex("u1", 1);
    QVERIFY(days.wait(TestEnv::waitMs));
    const auto list = days.last().first().value<QVector<MessageNet::HomePageScheduleList>>();
    // The wrong elements are gone, so each list has one entry. The counts are passed on as sent
    // and not recomputed: total stays 2 and remindNum stays 3, although one agenda and one
    // reminder are left.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().total, 2);
    QCOMPARE(list.first().agendaList.size(), 1);
    const MessageNet::HomePageAgendaInfo &entry = list.first().agendaList.first();
    QCOMPARE(entry.remindNum, 3);
    QCOMPARE(entry.remindList.size(), 1);
    QCOMPARE(entry.remindList.first().remindtype, 0); // no remindtype reads 0
    // The reminder has no agendaId of its own. It stays empty and is not filled from the agenda
    // around it, whose id is a1.
    QCOMPARE(entry.remindList.first().agendaId, QString());
}

// The three actions read "result" differently. The text "true" counts as success for the finish
// and the article switch but not for the module status, which needs a JSON boolean.
void tst_MessageOption::resultFlags_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<bool>("articleSwitch");
    QTest::addColumn<bool>("moduleStatus");

    QTest::newRow("boolean") << QByteArray(R"({"result":true})") << true << true << true;
    QTest::newRow("text") << QByteArray(R"({"result":"true"})") << true << true << false;
    QTest::newRow("false") << QByteArray(R"({"result":false})") << false << false << false;
    QTest::newRow("missing") << QByteArray("{}") << false << false << false;
}

void tst_MessageOption::resultFlags()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, finish);
    QFETCH(bool, articleSwitch);
    QFETCH(bool, moduleStatus);
    // One fallback answers all three requests with the same body, so a difference between the
    // flags comes from how each action reads it.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    MessageOption option(nullptr);
    QSignalSpy finishSpy(&option, &MessageOption::signalUpdateAgendaFinish);
    QSignalSpy switchSpy(&option, &MessageOption::signalUpdateLawArticlesShow);
    QSignalSpy statusSpy(&option, &MessageOption::signalGetModuleStatus);
    option.updateAgendaFinish("u1", "a", 1);
    option.updateLawArticlesShow("u1", 0);
    option.getModuleStatus("u1", "c1", "lawCase");
    // Waits for all three signals together, so the order of the answers does not matter. A signal
    // is expected for false and missing results too: failure is reported as a false flag, not as
    // silence.
    QTRY_VERIFY(finishSpy.count() == 1 && switchSpy.count() == 1 && statusSpy.count() == 1);
    QCOMPARE(finishSpy.first().first().toBool(), finish);
    QCOMPARE(switchSpy.first().first().toBool(), articleSwitch);
    QCOMPARE(statusSpy.first().first().toBool(), moduleStatus);
}

// With a body that cannot be parsed, six of the seven actions must still emit, with default
// values, so that a caller waiting for an answer gets one. The agenda request is the exception and
// emits nothing.
void tst_MessageOption::bodyThatIsNoJson()
{
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::text("<html>oops</html>"); });
    MessageOption option(nullptr);
    QSignalSpy counts(&option, &MessageOption::signalGetIndexCount);
    QSignalSpy days(&option, &MessageOption::signalGetAgendaIndex);
    QSignalSpy finish(&option, &MessageOption::signalUpdateAgendaFinish);
    QSignalSpy dynamic(&option, &MessageOption::signalGetDynamicModule);
    QSignalSpy articles(&option, &MessageOption::signalGetLawArticlesInfo);
    QSignalSpy articleSwitch(&option, &MessageOption::signalUpdateLawArticlesShow);
    QSignalSpy status(&option, &MessageOption::signalGetModuleStatus);
    // Sent first, so that its reply has had the longest time to arrive when its spy is checked.
    option.getAgendaIndex("u1", 1);
    option.getIndexCount("u1");
    option.updateAgendaFinish("u1", "a", 1);
    option.getDynamicModule("u1", "d");
    option.getLawArticlesInfo("u1");
    option.updateLawArticlesShow("u1", 1);
    option.getModuleStatus("u1", "c", "lawCase");
    QTRY_COMPARE(status.count(), 1);
    QTRY_COMPARE(counts.count() + finish.count() + dynamic.count() + articles.count() + articleSwitch.count(),
                 5);
    // Checked after the other six signals have arrived. Earlier, a count of 0 could merely mean
    // that the reply was still on its way.
    QCOMPARE(days.count(), 0);
    // The values below are what an empty reply gives: no dynamics, status 0 and false flags.
    QCOMPARE(counts.first().first().value<MessageNet::CountReply>().dynamicList.size(), 0);
    QVERIFY(!finish.first().first().toBool());
    QCOMPARE(dynamic.first().first().value<MessageNet::DynamicResult>().status, 0);
    QVERIFY(!articles.first().first().value<MessageNet::LawArticlesInfoList>().result);
    QVERIFY(!articleSwitch.first().first().toBool());
    QVERIFY(!status.first().first().toBool());
}

void tst_MessageOption::unknownActionIsIgnored()
{
    // The reply handler reached as the request layer reaches it, with a
    // number no request of the class carries.
    struct Handler : NetworkOption
    {
        using NetworkOption::handleReply;
    };
    MessageOption option(nullptr);
    // The using declaration makes the handler's name accessible in Handler, yet the pointer formed
    // from it still belongs to NetworkOption. It can therefore be applied to a MessageOption, and
    // the call reaches that class's own handling. The body holds both a result and a list, so it
    // would suit several actions.
    const auto deliver = [&option](int action) {
        (option.*(&Handler::handleReply))(R"({"result":true,"list":[]})", action, QString());
    };
    QSignalSpy counts(&option, &MessageOption::signalGetIndexCount);
    QSignalSpy days(&option, &MessageOption::signalGetAgendaIndex);
    QSignalSpy status(&option, &MessageOption::signalGetModuleStatus);
    // The requests use the numbers 0 to 6, so 7 lies just above the range and -1 just below it.
    deliver(7);
    deliver(-1);
    // No waiting is needed, because the handler is called directly and a signal would already be
    // recorded.
    QCOMPARE(counts.count() + days.count() + status.count(), 0);
    // Action 1 is the agenda request. Its signal shows that deliver() does reach the handler, so
    // the zeros above mean that the numbers were ignored.
    deliver(1);
    QCOMPARE(days.count(), 1);
}

void tst_MessageOption::articlesAndReminders()
{
    MessageOption option(nullptr);
    QSignalSpy articles(&option, &MessageOption::signalGetLawArticlesInfo);
    QSignalSpy dynamic(&option, &MessageOption::signalGetDynamicModule);
    // The second article has just an id. It must still count as an entry, since a missing field
    // does not drop an object from the list.
    m_service.onAction("msgController", "getLawArticlesInfo", FakeService::Reply::json(R"({"result":true,
        "month":"3月","day":5,"number":1,"bean":{"id":"b","content":"<p>b</p>"},
        "list":[{"id":"a1","title":"t1","content":"<p>1</p>","date":"d"},{"id":"a2"}]})"));
    m_service.onAction(
        "msgController", "getDynamicModule",
        FakeService::Reply::json(R"({"module":"lawCase","moduleId":"c1","status":1,"msg":""})"));
    option.getLawArticlesInfo("u1");
    option.getDynamicModule("u1", "d1");
    // The two requests are independent, so both signals are awaited at once without assuming an
    // order.
    QTRY_VERIFY(articles.count() == 1 && dynamic.count() == 1);
    const auto reply = articles.first().first().value<MessageNet::LawArticlesInfoList>();
    QVERIFY(reply.result);
    QCOMPARE(reply.month, QStringLiteral("3月"));
    QCOMPARE(reply.day, 5);
    QCOMPARE(reply.number, 1);
    QCOMPARE(reply.bean.content, QStringLiteral("<p>b</p>"));
    QCOMPARE(reply.list.size(), 2);
    QCOMPARE(reply.list.first().title, QStringLiteral("t1"));
    const auto result = dynamic.first().first().value<MessageNet::DynamicResult>();
    QCOMPARE(result.module, QStringLiteral("lawCase"));
    QCOMPARE(result.moduleId, QStringLiteral("c1"));
    QCOMPARE(result.status, 1);

    // The compact text requests carry for a reminder list.
    RemindInfo remind;
    // The fields are set in an order that differs from the text expected below.
    remind.remindId = "r1";
    remind.remindtype = 206;
    remind.reminddate = "2024-03-05 09:00";
    remind.remindtypename = "手机推送";
    remind.agendaId = "a1";
    // Keys are expected by character code, capitals before small letters, so remindId comes before
    // reminddate. The text has no spaces or line breaks, and remindtype is written as a number
    // without quotes.
    QCOMPARE(remindListText({remind}),
             QStringLiteral(R"([{"agendaId":"a1","remindId":"r1","reminddate":"2024-03-05 09:00",)"
                            R"("remindtype":206,"remindtypename":"手机推送"}])"));
    // An empty list must give a valid empty JSON array, not an empty string.
    QCOMPARE(remindListText({}), QStringLiteral("[]"));
}

QTEST_MAIN(tst_MessageOption)
#include "tst_MessageOption.moc"
