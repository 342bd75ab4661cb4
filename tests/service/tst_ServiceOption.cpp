/*
 * Drives ServiceOption against a local FakeService: the request tests compare path, action number
 * and fields with what the service recorded, the reply tests compare the emitted signals with the
 * body it was told to send. Replies come from a route set by onAction() or onPath(), or else from
 * the fallback, which init() resets to "{}". The parse functions of ServiceDefine are also called
 * directly, which checks their rules for missing and wrongly typed values without the network. The
 * user stored in initTestCase() is shared by the whole run, and some requests take fields from it.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"
#include "service/net/ServiceOption.h"
#include "tests/support/TipProbe.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The consultation service's thirteen requests as the service receives them,
// and what each reply turns into.
class tst_ServiceOption : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase() runs once, init() before each test and each data row, cleanupTestCase() after
    // the last test. The tests run in the order declared here, but none relies on another having
    // run.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestForms_data();
    void requestForms();
    void repeatedTimesAndEmptyLists();
    void multipartRequests();
    void envelopes();
    void bodyThatIsNoJson();
    void shapesThatDoNotFit();
    void readers();
    void listsAreReplacedNotAppended();
    void searchCarriesItsGeneration();
    void transportFailuresEmitNothing();

private:
    using Send = std::function<void(ServiceOption &)>;
    // Sends one request answered with body and returns the request seen.
    FakeService::Request answer(const QByteArray &body, const Send &send);
    static QStringList fieldList(const FakeService::Request &request);
    // Every signal of the class, counted together.
    static int signalCount(const QVector<QSignalSpy *> &spies);

    // The service, directory and sandbox last for the whole run. m_dir holds the cache and also
    // the photo that multipartRequests() uploads; it is removed after the sandbox, as members are
    // destroyed in reverse order.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_ServiceOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // Requests that are not given a user id read it from here: getLawyerLicense() sends
    // allUserId=u1, and checkLawyerLicense() sends that id and the password. The two ids differ,
    // so a request that used the wrong one would fail its comparison.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1");
    user.bindAllUserId = QStringLiteral("b1");
    user.password = QStringLiteral("pw-from-login");
    user.phone = QStringLiteral("13800000001");
    Global::instance()->setUserInfo(user);
}

void tst_ServiceOption::init()
{
    // Without this reset, a route or body set by one test would answer the requests of the next,
    // and old requests would still be in the log that answer() reads.
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_ServiceOption::cleanupTestCase()
{
    m_service.stop();
}

// A test that calls this more than once clears the requests in between; otherwise the wait for one
// request would already be met by the earlier one. The reply itself is not awaited, only the
// arrival of the request.
FakeService::Request tst_ServiceOption::answer(const QByteArray &body, const Send &send)
{
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    ServiceOption option(nullptr);
    send(option);
    m_service.waitForRequests(1);
    return m_service.lastRequest();
}

QStringList tst_ServiceOption::fieldList(const FakeService::Request &request)
{
    // Serves multipart requests too: multipartRequests() compares this list with the expected text
    // parts, so form holds those parts without the files.
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    return sent;
}

// Adds up the emissions of the spies passed in. With one request sent per step, a sum that rises
// by exactly one shows that one of the watched signals came and no second one with it.
int tst_ServiceOption::signalCount(const QVector<QSignalSpy *> &spies)
{
    int count = 0;
    for (const QSignalSpy *spy : spies)
        count += spy->count();
    return count;
}

void tst_ServiceOption::requestForms_data()
{
    // The action number travels as a header, and handleReply() takes such a number to tell the
    // replies apart. Ten of the numbers 1 to 13 appear in this table; updateLawyerPushAcceptKind()
    // has number 12 and a test of its own, and the two uploads are covered by multipartRequests().
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path"); // below "/sfj/quorbel/", or "" for the dispatcher
    QTest::addColumn<QStringList>("fields");

    const QString c = QStringLiteral("clientFlag=windows");
    // Dispatcher requests share one path, so urlId and actId come first and name the operation.
    // allUserId=u1 is no argument of this call but the id of the stored user.
    QTest::newRow("certificate data")
        << 1 << "" << QStringList{"urlId=allUserController", "actId=getLawyerLicense", "allUserId=u1", c};
    QTest::newRow("code") << 3 << ""
                          << QStringList{"urlId=accountController", "actId=sendCodeByRelationAccount",
                                         "type=2", "account=a@b.cn", c};
    QTest::newRow("link") << 4 << ""
                          << QStringList{"urlId=allUserController",
                                         "actId=bindingAccountByCode",
                                         "allUserId=u1",
                                         "type=1",
                                         "account=13800000001",
                                         "code=123456",
                                         c};
    // The field order is not the argument order: searchAdvisory("u1", "local", false, 1, 2, "")
    // sends pageNum=2 long before isReplay=1. The empty last argument is still sent, as "isWin=".
    QTest::newRow("search")
        << 5 << "searchAdvisory"
        << QStringList{
               "bindAllUserId=u1", "pageNum=2", "isLocal=local", "isFinish=false", "isReplay=1", "isWin=", c};
    QTest::newRow("detail") << 6 << "advisoryInfoDetail" << QStringList{"bindAllUserId=b1", "id=pa1", c};
    // Has a path of its own and yet carries urlId and actId; the other rows with their own path do
    // without them.
    QTest::newRow("push set") << 8 << "getLawyerPushSet"
                              << QStringList{"urlId=advicePushSetController", "actId=getAdvicePushSet",
                                             "bindAllUserId=b1", c};
    QTest::newRow("pause") << 9 << "updateLawyerPushTempClose"
                           << QStringList{"bindAllUserId=b1", "tempClose=1", "hour=24", c};
    // The ids go out as one comma-separated text, not as a repeated field like the times of
    // updateLawyerPushAcceptKind().
    QTest::newRow("types chosen") << 10 << "updateLawyerPushAdvisoryType"
                                  << QStringList{"bindAllUserId=b1", "advisorytypeKind=1",
                                                 "advisorytypeIds=1,3", c};
    QTest::newRow("push times") << 11 << "getLawyerPushTime" << QStringList{"bindAllUserId=b1", c};
    // The call takes no argument and adds no user id, which leaves clientFlag as the only field.
    QTest::newRow("types") << 13 << "getAdvisoryType" << QStringList{c};
}

void tst_ServiceOption::requestForms()
{
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    // The action column picks the call from this map. A new row needs an entry here too, since a
    // missing key yields an empty std::function that throws when called.
    const QMap<int, Send> sends{{1,
                                 [](ServiceOption &o) {
                                     o.getLawyerLicense();
                                 }},
                                {3,
                                 [](ServiceOption &o) {
                                     o.sendCodeByRelationAccount(2, "a@b.cn");
                                 }},
                                {4,
                                 [](ServiceOption &o) {
                                     o.bindingAccountByCode(1, "13800000001", "123456");
                                 }},
                                {5,
                                 [](ServiceOption &o) {
                                     o.searchAdvisory("u1", "local", false, 1, 2, "");
                                 }},
                                {6,
                                 [](ServiceOption &o) {
                                     o.advisoryInfoDetail("b1", "pa1");
                                 }},
                                {8,
                                 [](ServiceOption &o) {
                                     o.getLawyerPushSet("b1");
                                 }},
                                {9,
                                 [](ServiceOption &o) {
                                     o.updateLawyerPushTempClose("b1", 1, 24);
                                 }},
                                {10,
                                 [](ServiceOption &o) {
                                     o.updateLawyerPushAdvisoryType("b1", 1, "1,3");
                                 }},
                                {11,
                                 [](ServiceOption &o) {
                                     o.getLawyerPushTime("b1");
                                 }},
                                {13, [](ServiceOption &o) {
                                     o.getAdvisoryType();
                                 }}};
    // The body "{}" is enough here, as only the request is examined.
    const FakeService::Request request = answer("{}", sends.value(action));
    QCOMPARE(request.path,
             path.isEmpty() ? FakeService::dispatcherPath() : QStringLiteral("/sfj/quorbel/") + path);
    QCOMPARE(request.header("actionId"), QByteArray::number(action));
    QCOMPARE(request.header("userData"), QByteArray());
    QCOMPARE(fieldList(request), fields);
}

void tst_ServiceOption::repeatedTimesAndEmptyLists()
{
    // Two starts and two ends show how lists are sent: each time is a field of its own under a
    // repeated name, all starts before all ends. A start and its end are linked only by their
    // position, 08:30:00 with 12:00:00 and 13:30:00 with 18:00:00.
    FakeService::Request request = answer("{}", [](ServiceOption &o) {
        o.updateLawyerPushAcceptKind("b1", 0, 1, {"08:30:00", "13:30:00"}, {"12:00:00", "18:00:00"});
    });
    QCOMPARE(request.path, QStringLiteral("/sfj/quorbel/updateLawyerPushAcceptKind"));
    QCOMPARE(request.header("actionId"), QByteArray("12"));
    QCOMPARE(fieldList(request), (QStringList{"bindAllUserId=b1", "acceptKind=0", "remindTime=1",
                                              "startTime=08:30:00", "startTime=13:30:00", "endTime=12:00:00",
                                              "endTime=18:00:00", "clientFlag=windows"}));
    // Drops the first request, so that answer() waits for the second instead of finding the first.
    m_service.clearRequests();
    request = answer("{}", [](ServiceOption &o) { o.updateLawyerPushAcceptKind("b1", 2, 0, {}, {}); });
    // Empty lists leave startTime and endTime out of the form entirely instead of sending them
    // without a value.
    QCOMPARE(fieldList(request),
             (QStringList{"bindAllUserId=b1", "acceptKind=2", "remindTime=0", "clientFlag=windows"}));
}

void tst_ServiceOption::multipartRequests()
{
    // The name is not plain ASCII and must come back unchanged as the file name of the uploaded
    // part.
    const QString photo = m_dir.filePath(QStringLiteral("执业证.png"));
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png bytes");
    // Closed before any upload, so that the bytes are on disk when only the path is handed over.
    file.close();

    // One upload and what the service must see of it: texts lists the text parts as name=value in
    // their order, files the names of the attached files. name only labels the message of
    // QVERIFY2.
    struct Case
    {
        const char *name;
        Send send;
        QString path;
        QStringList texts;
        QStringList files;
    };
    // delFileIdList is a JSON array in text form and is sent even when nothing is dropped, as [].
    // The reply requests likewise send content when it is empty, and issound as the word true or
    // false.
    const QVector<Case> cases{
        {"certificate, nothing dropped",
         [](ServiceOption &o) { o.checkLawyerLicense({}, {}, "133012008"); },
         FakeService::dispatcherPath(),
         {"urlId=allUserController", "actId=checkLawyerLicense", "lawyerLicense=133012008", "allUserId=u1",
          "password=pw-from-login", "delFileIdList=[]", "clientFlag=windows"},
         {}},
        {"certificate with photos",
         [photo](ServiceOption &o) {
             // The first list holds the ids to drop and ends up in delFileIdList; the second holds
             // the paths to upload and ends up as file parts.
             o.checkLawyerLicense({"12", "15"}, {photo}, "133012008");
         },
         FakeService::dispatcherPath(),
         {"urlId=allUserController", "actId=checkLawyerLicense", "lawyerLicense=133012008", "allUserId=u1",
          "password=pw-from-login", R"(delFileIdList=["12","15"])", "clientFlag=windows"},
         {"执业证.png"}},
        {"reply, text only",
         [](ServiceOption &o) { o.addPersonAdvisoryReply("b1", "pa1", "pi1", false, 0, "可以起诉", {}); },
         "/sfj/quorbel/addPersonAdvisoryReply",
         {"bindAllUserId=b1", "id=pa1", "content=可以起诉", "personInfoId=pi1", "issound=false", "timesum=0",
          "clientFlag=windows"},
         {}},
        {"reply with a file",
         [photo](ServiceOption &o) { o.addPersonAdvisoryReply("b1", "pa1", "pi1", true, 12, "", {photo}); },
         "/sfj/quorbel/addPersonAdvisoryReply",
         {"bindAllUserId=b1", "id=pa1", "content=", "personInfoId=pi1", "issound=true", "timesum=12",
          "clientFlag=windows"},
         {"执业证.png"}},
    };
    for (const Case &c : cases) {
        m_service.clearRequests();
        const FakeService::Request request = answer("{}", c.send);
        // Parts must be there even when no file is attached: these two requests are multipart in
        // either case, not plain forms.
        QVERIFY2(!request.parts.isEmpty(), c.name);
        QCOMPARE(request.path, c.path);
        QCOMPARE(fieldList(request), c.texts);
        QStringList partNames;
        QStringList fileNames;
        for (const FakeService::Part &part : request.parts) {
            partNames << part.name;
            if (!part.fileName.isEmpty())
                fileNames << part.fileName;
        }
        QCOMPARE(fileNames, c.files);
        // Text parts first, then one "uploaded_file" part per file.
        QCOMPARE(partNames.mid(c.texts.size()),
                 QVector<QString>(c.files.size(), QStringLiteral("uploaded_file")).toList());
    }
}

void tst_ServiceOption::envelopes()
{
    // One option and one set of spies serve the whole test. The counts grow from step to step, and
    // last() is the newest emission, so each step waits for its own count before it reads.
    ServiceOption option(nullptr);
    QSignalSpy license(&option, &ServiceOption::signalGetLawyerLicense);
    QSignalSpy check(&option, &ServiceOption::signalCheckLawyerLicense);
    QSignalSpy code(&option, &ServiceOption::signalSendCodeByRelationAccount);
    QSignalSpy link(&option, &ServiceOption::signalBindingAccountByCode);
    QSignalSpy reply(&option, &ServiceOption::signalAddPersonAdvisoryReply);
    QSignalSpy pause(&option, &ServiceOption::signalUpdateLawyerPushTempClose);
    QSignalSpy kinds(&option, &ServiceOption::signalUpdateLawyerPushAdvisoryType);
    QSignalSpy accept(&option, &ServiceOption::signalUpdateLawyerPushAcceptKind);

    // Each row: the body of the reply, then what the signal carries.
    m_service.onAction("allUserController", "getLawyerLicense",
                       FakeService::Reply::json(R"({"result":"true","lawyerLicense":"133"})"));
    option.getLawyerLicense();
    QTRY_COMPARE(license.count(), 1);
    // For the certificate data the text "true" does count as success, unlike in the linking and
    // reply requests further down.
    QVERIFY(license.last().at(0).toBool());
    QCOMPARE(license.last().at(1).value<ServiceDefine::LawyerLicenseInfo>().lawyerLicense,
             QStringLiteral("133"));

    m_service.onAction("allUserController", "checkLawyerLicense",
                       FakeService::Reply::json(R"({"result":"5","msg":"请先关联手机号"})"));
    option.checkLawyerLicense({}, {}, "1");
    QTRY_COMPARE(check.count(), 1);
    // This signal carries the result as a text code, not as a yes or no, so "5" must arrive
    // unchanged next to its message.
    QCOMPARE(check.last().at(0).toString(), QStringLiteral("5"));
    QCOMPARE(check.last().at(1).toString(), QStringLiteral("请先关联手机号"));
    m_service.onAction("allUserController", "checkLawyerLicense",
                       FakeService::Reply::json(R"({"result":1,"msg":"ok"})"));
    option.checkLawyerLicense({}, {}, "1");
    QTRY_COMPARE(check.count(), 2);
    QCOMPARE(check.last().at(0).toString(), QString()); // a number is no code

    // The code is read from the key "status" in this reply, not from "result".
    m_service.onAction("accountController", "sendCodeByRelationAccount",
                       FakeService::Reply::json(R"({"status":"3","msg":"验证码已发送"})"));
    option.sendCodeByRelationAccount(1, "13800000001");
    QTRY_COMPARE(code.count(), 1);
    QCOMPARE(code.last().at(0).toString(), QStringLiteral("3"));

    // Linking and replying need the JSON boolean; the text "true" is false.
    for (const QByteArray &body : {QByteArray(R"({"result":"true","msg":"m"})"),
                                   QByteArray(R"({"result":true,"msg":"m","bean":{"id":"r9"}})")}) {
        m_service.onAction("allUserController", "bindingAccountByCode", FakeService::Reply::json(body));
        m_service.onPath("/sfj/quorbel/addPersonAdvisoryReply", FakeService::Reply::json(body));
        // Both requests are sent once in each round, so the two counts rise together and one
        // earlier value serves for both.
        const int before = link.count();
        option.bindingAccountByCode(1, "a", "c");
        option.addPersonAdvisoryReply("b1", "pa1", "pi1", false, 0, "x", {});
        QTRY_VERIFY(link.count() == before + 1 && reply.count() == before + 1);
        // Tells the two bodies apart by their bytes: in the first a quote follows the word true,
        // so only the body with the bare boolean contains "true,". Reordering the keys of the
        // second body would break this test of the text.
        const bool expected = body.contains("true,");
        QCOMPARE(link.last().at(0).toBool(), expected);
        QCOMPARE(link.last().at(1).toString(), QStringLiteral("m"));
        QCOMPARE(reply.last().at(0).toBool(), expected);
        // Only the second body has a bean, so the id is r9 there and stays empty for the first.
        QCOMPARE(reply.last().at(1).value<ServiceDefine::Reply>().id,
                 expected ? QStringLiteral("r9") : QString());
    }

    // "res" of the push settings: only the boolean counts.
    const QVector<QPair<QByteArray, bool>> resBodies{
        {R"({"res":true})", true}, {R"({"res":"true"})", false}, {R"({"result":true})", false}};
    // No route is set for the three requests below, so the fallback answers them. The last row
    // shows that "result" does not stand in for a missing "res".
    for (const auto &row : resBodies) {
        m_service.setFallback(
            [row](const FakeService::Request &) { return FakeService::Reply::json(row.first); });
        const int before = pause.count();
        option.updateLawyerPushTempClose("b1", 0, 0);
        option.updateLawyerPushAdvisoryType("b1", 0, "");
        option.updateLawyerPushAcceptKind("b1", 0, 0, {}, {});
        QTRY_VERIFY(pause.count() == before + 1 && kinds.count() == before + 1 &&
                    accept.count() == before + 1);
        QCOMPARE(pause.last().at(0).toBool(), row.second);
        QCOMPARE(kinds.last().at(0).toBool(), row.second);
        QCOMPARE(accept.last().at(0).toBool(), row.second);
    }
}

void tst_ServiceOption::bodyThatIsNoJson()
{
    // No error status is given, so the transfer succeeds and the body gets as far as the JSON
    // parser. Failing transfers are the subject of transportFailuresEmitNothing().
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::text("<html>502</html>"); });
    // The parser's complaint is a debug message. Its category has to be switched on, or the line
    // expected by ignoreMessage() below would never appear and the test would fail.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*.debug=true"));
    ServiceOption option(nullptr);
    QSignalSpy license(&option, &ServiceOption::signalGetLawyerLicense);
    QSignalSpy check(&option, &ServiceOption::signalCheckLawyerLicense);
    QSignalSpy code(&option, &ServiceOption::signalSendCodeByRelationAccount);
    QSignalSpy link(&option, &ServiceOption::signalBindingAccountByCode);
    QSignalSpy search(&option, &ServiceOption::signalSearchAdvisory);
    QSignalSpy detail(&option, &ServiceOption::signalAdvisoryInfoDetail);
    QSignalSpy reply(&option, &ServiceOption::signalAddPersonAdvisoryReply);
    QSignalSpy pushSet(&option, &ServiceOption::signalGetLawyerPushSet);
    QSignalSpy types(&option, &ServiceOption::signalGetAdvisoryType);
    QSignalSpy times(&option, &ServiceOption::signalGetLawyerPushTime);
    QSignalSpy pause(&option, &ServiceOption::signalUpdateLawyerPushTempClose);
    // These eleven spies match the eleven calls in sends; a call added there needs its spy here,
    // or the total falls behind.
    const QVector<QSignalSpy *> all{&license, &check,   &code,  &link,  &search, &detail,
                                    &reply,   &pushSet, &types, &times, &pause};
    // One request, one signal, one line naming the parser's complaint.
    const QVector<Send> sends{
        [](ServiceOption &o) { o.getLawyerLicense(); },
        [](ServiceOption &o) { o.checkLawyerLicense({}, {}, "1"); },
        [](ServiceOption &o) { o.sendCodeByRelationAccount(1, "a"); },
        [](ServiceOption &o) { o.bindingAccountByCode(1, "a", "c"); },
        [](ServiceOption &o) { o.searchAdvisory("u1", "", true, 0, 1, ""); },
        [](ServiceOption &o) { o.advisoryInfoDetail("b1", "pa1"); },
        [](ServiceOption &o) { o.addPersonAdvisoryReply("b1", "pa1", "pi1", false, 0, "x", {}); },
        [](ServiceOption &o) { o.getLawyerPushSet("b1"); },
        [](ServiceOption &o) { o.getAdvisoryType(); },
        [](ServiceOption &o) { o.getLawyerPushTime("b1"); },
        [](ServiceOption &o) {
            o.updateLawyerPushTempClose("b1", 0, 0);
        }};
    // The requests go out one at a time: the total must reach i + 1 before the next is sent, so
    // each emission and each logged line belongs to a known request.
    for (int i = 0; i < sends.size(); ++i) {
        // Has to be called before the message appears. It accepts one matching message, and Qt
        // Test fails the test if none comes, so this is a check as well as a filter.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Json error ::: "));
        sends.at(i)(option);
        QTRY_COMPARE(signalCount(all), i + 1);
    }
    // Filter rules apply to the whole process; an empty text takes back the one set above.
    QLoggingCategory::setFilterRules(QString());
    // In place of parsed data the signals carry defaults: false, 0, an empty text or an empty
    // list. A receiver thus hears of an unreadable body through the usual signal and can only tell
    // it by these values.
    QVERIFY(!license.first().at(0).toBool());
    QCOMPARE(license.first().at(1).value<ServiceDefine::LawyerLicenseInfo>().fileList.size(), 0);
    QCOMPARE(check.first().at(0).toString(), QString());
    QCOMPARE(check.first().at(1).toString(), QString());
    QCOMPARE(code.first().at(0).toString(), QString());
    QVERIFY(!link.first().at(0).toBool());
    QCOMPARE(search.first().at(0).value<ServiceDefine::SearchAdvisorys>().totalPage, 0);
    QVERIFY(!detail.first().at(0).value<ServiceDefine::AdvisoryDetails>().replyAble);
    QVERIFY(!reply.first().at(0).toBool());
    QCOMPARE(pushSet.first().at(0).value<ServiceDefine::LawyerPushSet>().accpet_kind, 0);
    QVERIFY(types.first().at(0).value<QVector<ServiceDefine::AdvisoryType>>().isEmpty());
    QVERIFY(times.first().at(0).value<QVector<ServiceDefine::LawyerPushTime>>().isEmpty());
    QVERIFY(!pause.first().at(0).toBool());
}

void tst_ServiceOption::shapesThatDoNotFit()
{
    ServiceOption option(nullptr);
    QSignalSpy times(&option, &ServiceOption::signalGetLawyerPushTime);
    QSignalSpy types(&option, &ServiceOption::signalGetAdvisoryType);
    QSignalSpy search(&option, &ServiceOption::signalSearchAdvisory);
    // Three mismatches that are valid JSON: an object where a list of times belongs, a list of
    // types with a stray text in it, and an array where the search page should be an object. Each
    // still produces its signal.
    m_service.onPath("/sfj/quorbel/getLawyerPushTime",
                     FakeService::Reply::json(R"({"startTime":"08:00:00","endTime":"09:00:00"})"));
    m_service.onPath("/sfj/quorbel/getAdvisoryType",
                     FakeService::Reply::json(R"([{"id":"2","name":"劳动纠纷","index":1},"x",{"id":"5"}])"));
    m_service.onPath("/sfj/quorbel/searchAdvisory", FakeService::Reply::json(R"([{"pageNum":3}])"));
    option.getLawyerPushTime("b1");
    option.getAdvisoryType();
    option.searchAdvisory("u1", "", false, 0, 1, "");
    QTRY_VERIFY(times.count() == 1 && types.count() == 1 && search.count() == 1);
    QVERIFY(times.first().at(0).value<QVector<ServiceDefine::LawyerPushTime>>().isEmpty());
    const auto typeList = types.first().at(0).value<QVector<ServiceDefine::AdvisoryType>>();
    // The "x" is skipped, while the object with nothing but an id is kept, so id 5 stands at index
    // 1.
    QCOMPARE(typeList.size(), 2);
    QCOMPARE(typeList.at(0).name, QStringLiteral("劳动纠纷"));
    QCOMPARE(typeList.at(0).index, 1);
    QCOMPARE(typeList.at(1).id, QStringLiteral("5"));
    // The page sits inside an array and is not looked for there, so pageNum keeps its default 0
    // instead of becoming 3.
    QCOMPARE(search.first().at(0).value<ServiceDefine::SearchAdvisorys>().pageNum, 0);

    // A number the class does not send emits nothing.
    struct Handler : NetworkOption
    {
        using NetworkOption::handleReply;
    };
    QSignalSpy license(&option, &ServiceOption::signalGetLawyerLicense);
    QSignalSpy accept(&option, &ServiceOption::signalUpdateLawyerPushAcceptKind);
    // No Handler is ever created: its using declaration only makes handleReply() accessible by
    // name. &Handler::handleReply is still a pointer to a member of NetworkOption, which is why it
    // can be called on option. 0 and 14 lie just outside the numbers 1 to 13, and the body sets
    // both "result" and "res", so neither key is lacking for a signal.
    for (int action : {0, 14, -1})
        (option.*(&Handler::handleReply))(R"({"result":true,"res":true})", action, QString());
    // The 3 stands for the one emission each of times, types and search from above; anything sent
    // by the calls with unknown numbers would raise the sum.
    QCOMPARE(license.count() + accept.count() + times.count() + types.count() + search.count(), 3);
}

void tst_ServiceOption::readers()
{
    // A page of the search with its consultations, read by the shared rules.
    const ServiceDefine::SearchAdvisorys page = ServiceDefine::parseSearchAdvisorys(
        QJsonDocument::fromJson(R"({"pageNum":1,"totalPage":3,"totleNum":25,"res":"1","personAdvisoryList":[
            {"id":"pa1","personName":"王丽","advisoryContent":"问\n详","isfinish":true,"replayCount":2,
             "publishMoney":30,"fristReplyTime":"2026-01-02","cooperationUnitStr":"杭州市","isWin":true},
            {"id":42,"status":"2","isfinish":"true","replayCount":1.5},
            "x"]})")
            .object());
    // A slip in the JSON text above would make the document null and its object empty, and only
    // defaults would come out. Checking values other than the defaults guards against that.
    QCOMPARE(page.totleNum, 25);
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.res, QStringLiteral("1"));
    // The bare "x" is dropped, while the object with wrongly typed members stays in the list and
    // falls back to defaults member by member.
    QCOMPARE(page.personAdvisoryList.size(), 2);
    const ServiceDefine::PersonAdvisory &first = page.personAdvisoryList.at(0);
    QCOMPARE(first.personName, QStringLiteral("王丽"));
    // In the raw string \n is two characters that the JSON parser turns into a line break; in the
    // literal on this line the compiler does it.
    QCOMPARE(first.advisoryContent, QStringLiteral("问\n详"));
    QVERIFY(first.isfinish);
    QVERIFY(first.isWin);
    QCOMPARE(first.replayCount, 2);
    QCOMPARE(first.publishMoney, 30);
    QCOMPARE(first.fristReplyTime, QStringLiteral("2026-01-02"));
    const ServiceDefine::PersonAdvisory &odd = page.personAdvisoryList.at(1);
    QCOMPARE(odd.id, QString());  // a number is no text
    QCOMPARE(odd.status, 0);      // a text is no number
    QVERIFY(!odd.isfinish);       // a text is no flag
    QCOMPARE(odd.replayCount, 0); // a fraction is no integer

    // A detail with groups of replies and attachments.
    const ServiceDefine::AdvisoryDetails details = ServiceDefine::parseAdvisoryDetails(
        QJsonDocument::fromJson(R"({"money":50,"replyAble":true,"replyCount":3,"res":"1",
            "annexs":[{},{"a":1},{"b":2},"s"],"advisorySupplyBeans":[1,{}],
            "replyBeans":[{"allUserId":"u1001","lawyerName":"张明远","win":true,"officeName":"明理",
              "replys":[{"id":"r1","isLawyerToOpenid":true,"replyContent":"答","createdStr":"2026-12-01 10:00",
                "personAdvisoryReplyFileBeans":[{"filename":"清单.docx","filepathUrl":"http://h/f1","filesize":1090,
                  "id":"f1","issound":false}]},
                {"id":"r2","isLawyerToOpenid":false,"replyContent":"问"}]}]})")
            .object());
    // Three of the four annexs are objects and count, the empty one included; the text "s" does
    // not. By the same rule [1,{}] gives one entry below.
    QCOMPARE(details.annexs.size(), 3);
    QCOMPARE(details.advisorySupplyBeans.size(), 1);
    QCOMPARE(details.money, 50);
    QVERIFY(details.replyAble);
    QCOMPARE(details.advisoryBean.id, QString()); // no bean: its defaults
    QCOMPARE(details.advisoryBean.publishMoney, 0);
    QVERIFY(!details.advisoryBean.isfinish);
    // The replies are nested: replyBeans holds groups, a group holds its replys, and a reply holds
    // its personAdvisoryReplyFileBeans. The checks go down this path one level at a time.
    QCOMPARE(details.replyBeans.size(), 1);
    const ServiceDefine::ReplyBean &group = details.replyBeans.first();
    QVERIFY(group.win);
    QCOMPARE(group.lawyerName, QStringLiteral("张明远"));
    QCOMPARE(group.replys.size(), 2);
    QVERIFY(group.replys.at(0).isLawyerToOpenid);
    QVERIFY(!group.replys.at(1).isLawyerToOpenid);
    QCOMPARE(group.replys.at(0).personAdvisoryReplyFileBeans.size(), 1);
    QCOMPARE(group.replys.at(0).personAdvisoryReplyFileBeans.first().filename, QStringLiteral("清单.docx"));
    QCOMPARE(group.replys.at(0).personAdvisoryReplyFileBeans.first().filesize, 1090);

    // The certificate data with its nested lawyer and text lists.
    const ServiceDefine::LawyerLicenseInfo license = ServiceDefine::parseLawyerLicenseInfo(
        QJsonDocument::fromJson(R"({"lawyerLicense":"133","areaBeans":[1,"a"],"typeIds":["3"],
            "lawyerInfo":{"elephent":"0571","ids":["x",2],"acceptsamecity":true,"lawyerlicense":"l"},
            "fileList":[{"allFileId":"lf1","name":"p.png","url":"http://h/p","size":840},7]})")
            .object());
    // Lists of text follow another rule than lists of objects: an entry of the wrong type is kept
    // as an empty text, so the list keeps its length and positions and [1,"a"] gives two entries.
    // In fileList below, the stray 7 is dropped.
    QCOMPARE(license.areaBeans, (QStringList{QString(), QStringLiteral("a")}));
    QCOMPARE(license.typeIds, QStringList{QStringLiteral("3")});
    QCOMPARE(license.lawyerInfo.elephent, QStringLiteral("0571"));
    QCOMPARE(license.lawyerInfo.ids, (QStringList{QStringLiteral("x"), QString()}));
    QVERIFY(license.lawyerInfo.acceptsamecity);
    // lawyerlicense inside lawyerInfo and lawyerLicense at the top level are separate keys with
    // separate values, here "l" and "133".
    QCOMPARE(license.lawyerInfo.lawyerlicense, QStringLiteral("l"));
    QCOMPARE(license.fileList.size(), 1);
    QCOMPARE(license.fileList.first().size, 840);

    const ServiceDefine::LawyerPushSet set = ServiceDefine::parseLawyerPushSet(
        QJsonDocument::fromJson(R"({"accept_advisorytype_kind":1,"accpet_advisorytype":"1,3","accpet_kind":2,
            "remind_time":1,"temp_close":"1","isactive":true})")
            .object());
    // Keys are matched letter by letter, so the differing spellings accept_advisorytype_kind and
    // accpet_advisorytype must stay as they are in both the JSON and the struct.
    QCOMPARE(set.accept_advisorytype_kind, 1);
    QCOMPARE(set.accpet_advisorytype, QStringLiteral("1,3"));
    QCOMPARE(set.accpet_kind, 2);
    QCOMPARE(set.remind_time, 1);
    // Sent as the text "1", which is not read as a number, whereas remind_time is a JSON number
    // and gives 1.
    QCOMPARE(set.temp_close, 0);
    QVERIFY(set.isactive);
}

void tst_ServiceOption::listsAreReplacedNotAppended()
{
    // Starts with three default entries: appending would give 4 and overwriting in place would
    // leave 3, so only a replaced list has size 1.
    QVector<ServiceDefine::LawyerPushTime> times(3);
    ServiceDefine::parseLawyerPushTimeList(
        QJsonDocument::fromJson(R"([{"startTime":"08:00:00","endTime":"09:00:00"}])").array(), times);
    QCOMPARE(times.size(), 1);
    QCOMPARE(times.first().endTime, QStringLiteral("09:00:00"));
    // An empty array has to clear the two old entries as well, not leave them standing because
    // there is nothing to read.
    QVector<ServiceDefine::AdvisoryType> types(2);
    ServiceDefine::parseAdvisoryTypeList(QJsonArray(), types);
    QVERIFY(types.isEmpty());
}

void tst_ServiceOption::searchCarriesItsGeneration()
{
    // The last argument of both calls is user data. It goes out as the userData header and can be
    // read through replyUserData() while the signal is delivered, so a receiver can compare it
    // with its latest request and ignore an older answer.
    ServiceOption option(nullptr);
    QStringList seen;
    connect(&option, &ServiceOption::signalSearchAdvisory, this,
            [&] { seen << QStringLiteral("search:") + option.replyUserData(); });
    connect(&option, &ServiceOption::signalAdvisoryInfoDetail, this,
            [&] { seen << QStringLiteral("detail:") + option.replyUserData(); });
    option.searchAdvisory("u1", "", false, 0, 1, "", "7");
    QTRY_COMPARE(seen.size(), 1);
    // Sent only after the search has been answered, which fixes the order in seen and makes this
    // the last request the service recorded.
    option.advisoryInfoDetail("b1", "pa1", "8");
    QTRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen, (QStringList{"search:7", "detail:8"}));
    QCOMPARE(m_service.lastRequest().header("userData"), QByteArray("8"));
}

void tst_ServiceOption::transportFailuresEmitNothing()
{
    // In each of the three failures below a tip appears and no signal is sent. This differs from
    // an unreadable body, which does produce a signal, so code that waits for one must not count
    // on it after a failed transfer.
    ServiceOption option(nullptr);
    QSignalSpy search(&option, &ServiceOption::signalSearchAdvisory);
    QSignalSpy license(&option, &ServiceOption::signalGetLawyerLicense);
    QSignalSpy check(&option, &ServiceOption::signalCheckLawyerLicense);
    // No answer past a lowered time-out.
    m_service.onPath("/sfj/quorbel/searchAdvisory", FakeService::Reply::noAnswer());
    // The time-out is a static setting shared by every option in the process, so the old value is
    // kept and put back once the tip has appeared.
    const int timeout = NetworkOption::formPostTimeoutMs();
    NetworkOption::setFormPostTimeoutMs(300);
    // Cleared before each failing request, so that a tip left from an earlier one cannot satisfy
    // the check.
    TipProbe::clearTip();
    option.searchAdvisory("u1", "", false, 0, 1, "");
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("网络超时"));
    NetworkOption::setFormPostTimeoutMs(timeout);
    // A service that answers with an error status.
    m_service.onAction("allUserController", "getLawyerLicense", FakeService::Reply::json("{}", 500));
    TipProbe::clearTip();
    // The body "{}" is valid JSON, so it is the status 500 alone that must keep the reply from
    // reaching the signal.
    option.getLawyerLicense();
    QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
    // A refused connection.
    QTcpServer closed;
    // Listening without a port number lets the system choose a free one. Once the server is
    // closed, nothing accepts connections there, and the request below is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    ServerSetting::useBases(base, base, base, base);
    {
        // Built after the bases were changed and confined to this block, so it is gone before the
        // fake service is put back.
        ServiceOption refused(nullptr);
        QSignalSpy refusedCheck(&refused, &ServiceOption::signalCheckLawyerLicense);
        TipProbe::clearTip();
        refused.checkLawyerLicense({}, {}, "1");
        QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
        // The tip shows that the failure was noticed. The extra time lets a late signal arrive
        // before the count is compared with zero.
        TestEnv::settle(50);
        QCOMPARE(refusedCheck.count(), 0);
    }
    // Undoes useBases(), which had pointed all four bases at the closed port.
    TestEnv::useFakeService(m_service);
    // Checked last, so that a late emission from the timed-out or the failed request would still
    // be counted.
    QCOMPARE(search.count() + license.count() + check.count(), 0);
}

// The .moc include after this line supplies the meta-object code of the class above, which has
// Q_OBJECT in a .cpp file; without it the program does not link.
QTEST_MAIN(tst_ServiceOption)
#include "tst_ServiceOption.moc"
