/*
 * Runs PaidVideoOption against a local FakeService and checks both directions of its traffic: the
 * path, headers and form fields of a request, and the signal arguments made from a reply. A test
 * hands a lambda to answer() or replyOf(), which installs one JSON body as the fallback reply,
 * sends through a fresh option and returns the recorded request or the signal's arguments. The
 * service is shared by the whole run, so init() wipes its routes and request log before each test
 * and data row. The reader tests also feed wrongly typed values to fix which defaults come out.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "service/net/PaidVideoOption.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The paid video consultations' seven requests as the service receives them,
// and what each reply turns into.
class tst_PaidVideoOption : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds its tests through the private slots: initTestCase() runs once, init() before
    // each test function and each data row, cleanupTestCase() at the end. A slot ending in _data
    // only fills the table for the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestForms_data();
    void requestForms();
    void coordinates_data();
    void coordinates();
    void listPagesCarryTheirUserData();
    void profileReader();
    void profileNeedsTheBooleanResult();
    void pageReader();
    void detailReader();
    void grabAndSaveReplies_data();
    void grabAndSaveReplies();
    void bodyThatIsNoJson();

private:
    using Send = std::function<void(PaidVideoOption &)>;
    // Sends one request answered with body and returns the request seen.
    FakeService::Request answer(const QByteArray &body, const Send &send);
    // Returns the arguments of the first emission, or an empty list if none comes within
    // TestEnv::waitMs. Comparing the size or the whole list therefore catches the time-out too.
    template <typename Signal> QVariantList replyOf(const QByteArray &body, const Send &send, Signal signal);
    static QStringList fieldList(const FakeService::Request &request);

    // Members are destroyed in reverse order: first the sandbox, then the temporary directory with
    // the cache in it, then the service.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_PaidVideoOption::initTestCase()
{
    // The spies hand structs such as VideoLawyerInfo back as QVariant, which needs their types
    // known to Qt's meta-type system.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_PaidVideoOption::init()
{
    // answer() waits for one request and reads the last one, so a request left from an earlier row
    // would end that wait too soon. The fallback is not reset here; the tests set their own before
    // sending.
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_PaidVideoOption::cleanupTestCase()
{
    m_service.stop();
}

FakeService::Request tst_PaidVideoOption::answer(const QByteArray &body, const Send &send)
{
    // The fallback stays installed after this function returns, so the lambda holds its own copy
    // of body.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    // The option lives only for this call. On return the request has reached the service, but its
    // reply may not have been read; replyOf() is the helper for replies.
    PaidVideoOption option(nullptr);
    send(option);
    m_service.waitForRequests(1);
    return m_service.lastRequest();
}

template <typename Signal>
QVariantList tst_PaidVideoOption::replyOf(const QByteArray &body, const Send &send, Signal signal)
{
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    PaidVideoOption option(nullptr);
    // Connected before send() so that no emission can be missed. wait() runs the event loop, which
    // the network traffic needs to proceed.
    QSignalSpy spy(&option, signal);
    send(option);
    if (!spy.wait(TestEnv::waitMs))
        return {};
    return spy.first();
}

QStringList tst_PaidVideoOption::fieldList(const FakeService::Request &request)
{
    // Keeps the order and any repeated names, so one comparison checks order, number and values.
    // An omitted field gives no entry, an empty one gives "address=".
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    return sent;
}

void tst_PaidVideoOption::requestForms_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");

    const QString c = QStringLiteral("clientFlag=windows");
    QTest::newRow("profile") << 1 << "videoLawyerInfo" << QStringList{"bindAllUserId=b1", c};
    // The values contain characters that a form has to escape, such as a space, & and =, and must
    // arrive unchanged. The chosen types travel as one JSON array in text form, and longitude
    // 120.1357 arrives as 120.136.
    QTest::newRow("save with types") << 2 << "updateVideoLawyerInfo"
                                     << QStringList{"bindAllUserId=b1",    "latitude=30.2806",
                                                    "longitude=120.136",   "address=文三路 90 号 & 2楼",
                                                    "description=简介=好", R"(advisoryTypeId=["vt1","vt3"])",
                                                    "videoMinutePrice=5",  c};
    // 22 is a key of this table only and selects a second call of request 2. Without types the
    // advisoryTypeId field is left out altogether, while an empty address and description are
    // still sent. The price goes out as the text given, number or not.
    QTest::newRow("save without types")
        << 22 << "updateVideoLawyerInfo" << QStringList{"bindAllUserId=b1",
                                                        "latitude=0",
                                                        "longitude=0",
                                                        "address=",
                                                        "description=",
                                                        "videoMinutePrice=五元",
                                                        c};
    QTest::newRow("online") << 3 << "updateLawyerOnlineStatus"
                            << QStringList{"bindAllUserId=b1", "lawyerOnlineStatus=1", c};
    QTest::newRow("square") << 5 << "im/videoAdvisoryRecord"
                            << QStringList{"bindAllUserId=b1", "finish=2", "pageNum=3", c};
    QTest::newRow("own") << 6 << "im/lawyerVideoRecord"
                         << QStringList{"bindAllUserId=b1", "finish=1", "pageNum=1", c};
    QTest::newRow("detail") << 7 << "im/videoAdvisoryInfo"
                            << QStringList{"bindAllUserId=b1", "videoAdvisoryId=va1", c};
    QTest::newRow("grab") << 8 << "im/robbingOrder"
                          << QStringList{"bindAllUserId=b1", "videoAdvisoryId=va1", c};
}

void tst_PaidVideoOption::requestForms()
{
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    // Each action in the table needs an entry here: value() returns an empty std::function for an
    // unknown key, and calling that throws std::bad_function_call.
    const QMap<int, Send> sends{{1,
                                 [](PaidVideoOption &o) {
                                     o.videoLawyerInfo("b1");
                                 }},
                                {2,
                                 [](PaidVideoOption &o) {
                                     o.updateVideoLawyerInfo("b1", 30.2806, 120.1357,
                                                             QStringLiteral("文三路 90 号 & 2楼"),
                                                             QStringLiteral("简介=好"), {"vt1", "vt3"}, "5");
                                 }},
                                {22,
                                 [](PaidVideoOption &o) {
                                     o.updateVideoLawyerInfo("b1", 0, 0, "", "", {}, QStringLiteral("五元"));
                                 }},
                                {3,
                                 [](PaidVideoOption &o) {
                                     o.updateLawyerOnlineStatus("b1", 1);
                                 }},
                                {5,
                                 [](PaidVideoOption &o) {
                                     o.videoAdvisoryRecord("b1", 2, 3);
                                 }},
                                {6,
                                 [](PaidVideoOption &o) {
                                     o.lawyerVideoRecord("b1", 1, 1);
                                 }},
                                {7,
                                 [](PaidVideoOption &o) {
                                     o.videoAdvisoryInfo("b1", "va1");
                                 }},
                                {8, [](PaidVideoOption &o) {
                                     o.robbingOrder("b1", "va1");
                                 }}};
    const FakeService::Request request = answer("{}", sends.value(action));
    QCOMPARE(request.path, QStringLiteral("/sfj/quorbel/") + path);
    QCOMPARE(request.header("actionId"), QByteArray::number(action == 22 ? 2 : action));
    QCOMPARE(request.header("userData"), QByteArray());
    QCOMPARE(fieldList(request), fields);
}

void tst_PaidVideoOption::coordinates_data()
{
    // The expected texts have six significant digits, not six decimals, and no trailing zeros:
    // 26.0912345 has two digits before the point and keeps four after it, 118.123456 has three and
    // keeps three. A very small value switches to exponent form.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("sent");
    QTest::newRow("cut to six digits") << 26.0912345 << "26.0912";
    QTest::newRow("whole") << 118.0 << "118";
    QTest::newRow("rounded") << 118.123456 << "118.123";
    QTest::newRow("south and west") << -33.8688197 << "-33.8688";
    QTest::newRow("tiny") << 0.0000123 << "1.23e-05";
}

void tst_PaidVideoOption::coordinates()
{
    QFETCH(double, value);
    QFETCH(QString, sent);
    const FakeService::Request request = answer(
        "{}", [value](PaidVideoOption &o) { o.updateVideoLawyerInfo("b1", value, value, "", "", {}, "1"); });
    QCOMPARE(request.field("latitude"), sent);
    QCOMPARE(request.field("longitude"), sent);
}

void tst_PaidVideoOption::listPagesCarryTheirUserData()
{
    m_service.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(R"({"result":false,"data":{"list":[{"id":"va1"}],"pageNum":1}})");
    });
    PaidVideoOption option(nullptr);
    QStringList seen;
    // replyUserData() is read inside the slot, while the reply is being delivered. The second
    // request below goes out only after the first page has arrived, so the order in seen is fixed.
    connect(&option, &PaidVideoOption::signalVideoAdvisoryRecord, this,
            [&] { seen << QStringLiteral("square ") + option.replyUserData(); });
    connect(&option, &PaidVideoOption::signalLawyerVideoRecord, this,
            [&] { seen << QStringLiteral("own ") + option.replyUserData(); });
    option.videoAdvisoryRecord("b1", 0, 1, "7");
    QTRY_COMPARE(seen.size(), 1);
    option.lawyerVideoRecord("b1", 0, 1, "8");
    QTRY_COMPARE(seen.size(), 2);
    // "result" false still reaches the list as a page.
    QCOMPARE(seen, (QStringList{"square 7", "own 8"}));
}

void tst_PaidVideoOption::profileReader()
{
    const QVariantList args = replyOf(
        R"({"result":true,"advisoryTypeIds":[5,"5","vt2",null],
            "advisoryTypeList":[{"advisoryTypeId":"vt1","name":"婚姻家庭","sort":1,"icon":"i"},7,
                                {"advisoryTypeId":"vt2","name":"劳动纠纷","sort":"2"}],
            "lawyerInfo":{"address":"文三路","latitude":30.28,"longitude":120,"lawyerOnlineStatus":1,
                          "videoMinutePrice":"5","description":"简介","vedioStatus":2,"privateLawyer":true,
                          "lawyerName":7}})",
        [](PaidVideoOption &o) { o.videoLawyerInfo("b1"); }, &PaidVideoOption::signalVideoLawyerInfo);
    QCOMPARE(args.size(), 1);
    const auto info = args.first().value<PaidVideoDefine::VideoLawyerInfo>();
    // Four entries go in and two come out: "5" appears once, and null leaves no empty text behind.
    QCOMPARE(info.advisoryTypeIds, (QStringList{"5", "vt2"}));
    // The bare 7 is no object and is dropped, so vt2 stands at index 1.
    QCOMPARE(info.advisoryTypeList.size(), 2);
    QCOMPARE(info.advisoryTypeList.at(0).name, QStringLiteral("婚姻家庭"));
    QCOMPARE(info.advisoryTypeList.at(0).sort, 1);
    QCOMPARE(info.advisoryTypeList.at(1).sort, 0);
    QCOMPARE(info.address, QStringLiteral("文三路"));
    QCOMPARE(info.latitude, 30.28);
    QCOMPARE(info.longitude, 120.0);
    QCOMPARE(info.lawyerOnlineStatus, 1);
    // A number sent as text is not converted: "5" reads as 0, just as the numeric lawyerName below
    // reads as an empty text.
    QCOMPARE(info.videoMinutePrice, 0);
    QCOMPARE(info.vedioStatus, 2);
    QVERIFY(info.privateLawyer);
    QCOMPARE(info.lawyerName, QString());
}

void tst_PaidVideoOption::profileNeedsTheBooleanResult()
{
    // Only the JSON boolean true lets the profile through. The text "true", false and a missing
    // key each suppress the signal, although lawyerInfo is filled in all three bodies.
    for (const QByteArray &body : {QByteArray(R"({"result":"true","lawyerInfo":{"address":"a"}})"),
                                   QByteArray(R"({"result":false,"lawyerInfo":{"address":"a"}})"),
                                   QByteArray(R"({"lawyerInfo":{"address":"a"}})")}) {
        m_service.setFallback(
            [body](const FakeService::Request &) { return FakeService::Reply::json(body); });
        PaidVideoOption option(nullptr);
        QSignalSpy profile(&option, &PaidVideoOption::signalVideoLawyerInfo);
        // Silence is the expected outcome, so the test needs another event to wait for before it
        // counts: the end of the transfer.
        QSignalSpy ended(&option, &NetworkOption::signalTransferFinished);
        option.videoLawyerInfo("b1");
        QVERIFY(ended.wait(TestEnv::waitMs));
        QCOMPARE(profile.count(), 0);
    }
}

void tst_PaidVideoOption::pageReader()
{
    // The body has no "result" key, and the page is delivered all the same, unlike the profile.
    // The bare 3 among the entries is dropped.
    const QVariantList args = replyOf(
        R"({"data":{"list":[{"id":"va1","personName":"刘海燕","payMoney":0,"finish":true,"created":"2026-12-15 09:00"},
                            3,
                            {"id":"va2","payMoney":"60","videoTimeStr":"1分05秒"}],
                    "pageNum":"2","totalPage":3,"totleNum":23}})",
        [](PaidVideoOption &o) { o.lawyerVideoRecord("b1", 0, 2); },
        &PaidVideoOption::signalLawyerVideoRecord);
    QCOMPARE(args.size(), 1);
    const auto page = args.first().value<PaidVideoDefine::videoAdvisoryRecordInfo>();
    QCOMPARE(page.list.size(), 2);
    QCOMPARE(page.list.at(0).id, QStringLiteral("va1"));
    QCOMPARE(page.list.at(0).personName, QStringLiteral("刘海燕"));
    QVERIFY(page.list.at(0).finish);
    // The text "60" reads as 0, and so does the text "2" for pageNum below. totalPage and totleNum
    // are JSON numbers and come through.
    QCOMPARE(page.list.at(1).payMoney, 0);
    QCOMPARE(page.list.at(1).videoTimeStr, QStringLiteral("1分05秒"));
    QCOMPARE(page.pageNum, 0);
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.totleNum, 23);
}

void tst_PaidVideoOption::detailReader()
{
    // personname and personName are separate keys that differ only in case, and each must reach
    // its own member.
    const QVariantList args = replyOf(
        R"({"result":true,"data":{"id":"va1","allUserId":"","homeaddvress":"杭州","callNum":2,"channelId":"ch",
            "lawyerImAccount":"im1","personname":"小写","personName":"大写","finish":false,
            "fileList":[{"id":"f1","name":"a.png","url":"http://x/a"},"x",{"id":"f2","name":"b.docx"}]}})",
        [](PaidVideoOption &o) { o.videoAdvisoryInfo("b1", "va1"); },
        &PaidVideoOption::signalVideoAdvisoryInfo);
    QCOMPARE(args.size(), 1);
    const auto detail = args.first().value<PaidVideoDefine::videoAdvisoryDetailInfo>();
    QCOMPARE(detail.homeaddvress, QStringLiteral("杭州"));
    QCOMPARE(detail.callNum, 2);
    QCOMPARE(detail.channelId, QStringLiteral("ch"));
    QCOMPARE(detail.lawyerImAccount, QStringLiteral("im1"));
    QCOMPARE(detail.personname, QStringLiteral("小写"));
    QCOMPARE(detail.personName, QStringLiteral("大写"));
    QCOMPARE(detail.fileList.size(), 2);
    QCOMPARE(detail.fileList.at(1).name, QStringLiteral("b.docx"));

    // An object in place of the fileList array gives an empty list, and the detail signal is still
    // sent.
    const QVariantList noFiles = replyOf(R"({"result":true,"data":{"id":"va2","fileList":{"id":"f1"}}})",
                                         [](PaidVideoOption &o) { o.videoAdvisoryInfo("b1", "va2"); },
                                         &PaidVideoOption::signalVideoAdvisoryInfo);
    QVERIFY(noFiles.first().value<PaidVideoDefine::videoAdvisoryDetailInfo>().fileList.isEmpty());
}

void tst_PaidVideoOption::grabAndSaveReplies_data()
{
    // result and msg are read independently: the text "true" counts as false but keeps its
    // message, and a numeric msg becomes empty without changing result.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("msg");
    QTest::newRow("granted") << QByteArray(R"({"result":true,"msg":"抢单成功"})") << true << "抢单成功";
    QTest::newRow("refused") << QByteArray(R"({"result":false,"msg":"已被抢"})") << false << "已被抢";
    QTest::newRow("result as text") << QByteArray(R"({"result":"true","msg":"ok"})") << false << "ok";
    QTest::newRow("message as number") << QByteArray(R"({"result":true,"msg":5})") << true << "";
}

void tst_PaidVideoOption::grabAndSaveReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(QString, msg);
    const QVariantList grab = replyOf(
        body, [](PaidVideoOption &o) { o.robbingOrder("b1", "va1"); }, &PaidVideoOption::signalRobbingOrder);
    QCOMPARE(grab, (QVariantList{result, msg}));
    const QVariantList save = replyOf(
        body, [](PaidVideoOption &o) { o.updateVideoLawyerInfo("b1", 1, 1, "", "", {}, "1"); },
        &PaidVideoOption::signalUpdateVideoLawyerInfo);
    QCOMPARE(save, (QVariantList{result, msg}));
}

void tst_PaidVideoOption::bodyThatIsNoJson()
{
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json("<html>oops"); });
    PaidVideoOption option(nullptr);
    QSignalSpy profile(&option, &PaidVideoOption::signalVideoLawyerInfo);
    QSignalSpy detail(&option, &PaidVideoOption::signalVideoAdvisoryInfo);
    QSignalSpy grab(&option, &PaidVideoOption::signalRobbingOrder);
    QSignalSpy save(&option, &PaidVideoOption::signalUpdateVideoLawyerInfo);
    QSignalSpy square(&option, &PaidVideoOption::signalVideoAdvisoryRecord);
    QSignalSpy own(&option, &PaidVideoOption::signalLawyerVideoRecord);
    QSignalSpy ended(&option, &NetworkOption::signalTransferFinished);
    // Seven requests go out on one option without a wait in between. The count of ended transfers
    // shows when they are done, so no order of replies is assumed.
    option.videoLawyerInfo("b1");
    option.videoAdvisoryInfo("b1", "va1");
    option.updateLawyerOnlineStatus("b1", 0);
    option.robbingOrder("b1", "va1");
    option.updateVideoLawyerInfo("b1", 1, 1, "", "", {}, "1");
    option.videoAdvisoryRecord("b1", 0, 1);
    option.lawyerVideoRecord("b1", 0, 1);
    QTRY_COMPARE(ended.count(), 7);
    // Profile and detail send nothing for an unreadable body, while grab and save report false
    // with an empty message. The online status has no spy and counts only among the seven
    // transfers.
    QCOMPARE(profile.count(), 0);
    QCOMPARE(detail.count(), 0);
    QCOMPARE(grab.count(), 1);
    QCOMPARE(grab.first(), (QVariantList{false, QString()}));
    QCOMPARE(save.first(), (QVariantList{false, QString()}));
    // Both list requests still deliver one page each, without entries and with zero counters.
    for (QSignalSpy *page : {&square, &own}) {
        QCOMPARE(page->count(), 1);
        const auto info = page->first().first().value<PaidVideoDefine::videoAdvisoryRecordInfo>();
        QVERIFY(info.list.isEmpty());
        QCOMPARE(info.pageNum, 0);
        QCOMPARE(info.totalPage, 0);
    }
}

QTEST_MAIN(tst_PaidVideoOption)
#include "tst_PaidVideoOption.moc"
