/*
 * Calls the marketplace client's methods against a local HTTP service and checks both directions
 * of the traffic. One half compares the path, the actionId header and the ordered form fields of a
 * request with an expected list. The other half plants a reply body and checks which signals come
 * out and with what arguments. The fake service, the server addresses and the logged-in user are
 * shared by the whole run, so init() puts routes, recorded requests, the default reply and the
 * user back before each test and each data row. Requests are asynchronous, so a test has to wait
 * for the request or the signal before it looks at the result.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/net/SelvardOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Send = std::function<void(SelvardOption &)>;
// Lets a table column hold a call to the client: QTest::addColumn and QFETCH store their values by
// meta-type, which std::function lacks without this declaration.
Q_DECLARE_METATYPE(Send)

// Records the links the program hands to the browser.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival, since homePageLink() tells its two links apart by first and last.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot named open: QDesktopServices finds its handler through the meta-object by
    // the name given to setUrlHandler().
    void open(const QUrl &url) { urls << url; }
};

// The marketplace client against the fake service: the forms it posts and
// the signals its replies end in.
class tst_SelvardOption : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before everything else, init() before each test function and each
    // data row, and cleanupTestCase() once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test pairs a _data slot with the test of the same name, so both have to be renamed
    // together.
    void siteForms_data();
    void siteForms();
    void dispatcherForms_data();
    void dispatcherForms();
    void profileUploadIsMultipart();
    void resultFlag_data();
    void resultFlag();
    void badBodiesStillEmitWithDefaults();
    void keysComeFromTheirPlaces();
    void listsCarryTheirUserData();
    void unawaitedTopImageEmitsNothing();
    void refusedConnectionEmitsNothing();
    void homePageLink();

private:
    // Replaces the global user, which stays in place until the next login().
    void login(const QString &bindAllUserId);

    FakeService m_service;
    // Holds the disk cache and the small files the upload tests write. The directory is deleted
    // with the test object, so nothing needs removing by hand.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_SelvardOption::initTestCase()
{
    // The reply handler's parse errors are written to the request layer's log.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.net.debug=true"));
    // Comes before any QSignalSpy is made, because a spy can only record arguments whose types the
    // meta-type system knows.
    registerMetaTypes();
    // A failure here ends the run: Qt Test skips the test functions when initTestCase() fails, so
    // they need no check of their own that the service is up.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_SelvardOption::init()
{
    // A route planted by one test, such as those in keysComeFromTheirPlaces(), would otherwise
    // answer requests of the next.
    m_service.clearRoutes();
    // The tests wait for one request and then read the last one. A leftover request would end that
    // wait at once and be compared in place of the new one.
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Needed for each test because homePageLink() leaves another user logged in.
    login(QStringLiteral("b1001"));
}

void tst_SelvardOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_SelvardOption::login(const QString &bindAllUserId)
{
    // The two ids differ on purpose: u1001 is expected in the dispatcher forms and b1001 in the
    // site forms, so a mix-up shows in the comparison.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = bindAllUserId;
    Global::instance()->setUserInfo(user);
}

// Each row is one client call with the path, code and fields it must produce. The fields stand in
// the order they are sent, because siteForms() compares ordered lists.
void tst_SelvardOption::siteForms_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    // True when the form has to open with bindAllUserId. Rows that pass false expect the form to
    // go out without any user id.
    QTest::addColumn<bool>("namesLawyer");
    QTest::addColumn<QStringList>("fields"); // name=value after the lawyer

    // Values must be streamed in the order and with the exact types of the columns above, so the
    // path is turned into a QString here and the lambda becomes a Send by being passed as a
    // parameter.
    const auto row = [](const char *name, Send send, const char *path, int code, QStringList fields,
                        bool namesLawyer = true) {
        QTest::newRow(name) << send << QString::fromLatin1(path) << code << namesLawyer << fields;
    };
    row("checkHetongLawyer", [](SelvardOption &o) { o.checkHetongLawyer(); }, "checkHetongLawyer", 0, {});
    row("lawyerInfo", [](SelvardOption &o) { o.lawyerInfo(); }, "lawyerInfo", 1, {});
    // With namesLawyer false the whole expected form is hetongInfoId=h1 followed by
    // clientFlag=windows.
    row(
        "contractInfo", [](SelvardOption &o) { o.contractInfo("h1"); }, "contractInfo", 2,
        {"hetongInfoId=h1"}, false);
    row(
        "contentTemplet", [](SelvardOption &o) { o.contentTemplet(2); }, "contentTemplet", 3, {"type=2"},
        false);
    row("contractList", [](SelvardOption &o) { o.contractList(100, 1); }, "contractList", 4,
        {"status=100", "pageNum=1"});
    row("deleteContract", [](SelvardOption &o) { o.deleteContract("h1"); }, "deleteContract", 7,
        {"hetongInfoId=h1"});
    row(
        "getHetongClassify", [](SelvardOption &o) { o.getHetongClassify(); }, "getHetongClassify", 8, {},
        false);
    row(
        "getIndustryClassify", [](SelvardOption &o) { o.getIndustryClassify(); }, "getIndustryClassify", 9,
        {}, false);
    row("hetongSellRecordList", [](SelvardOption &o) { o.hetongSellRecordList(3); }, "hetongSellRecordList",
        10, {"pageNum=3"});
    row("lawyerServicePrice", [](SelvardOption &o) { o.lawyerServicePrice(); }, "lawyerServicePrice", 11, {});
    // Every member gets a value of its own, so two fields swapped in the client would show up as a
    // mismatch.
    row("updateContractInfo",
        [](SelvardOption &o) {
            SelvardNet::ContractDetailInfo info;
            info.hetongInfoId = "h1";
            // The ampersand separates fields in a form body, so this title arrives whole only if
            // the client escapes it. The Chinese characters check the text encoding in the same
            // way.
            info.title = "租赁&合同";
            info.industryCategory = "ic";
            info.descripition = "d";
            info.attentionPoint = "a";
            info.backgroundNote = "b";
            info.interpretation = "i";
            info.priceDescription = "p";
            info.hetongClassifyId = "c1";
            info.industryClassifyId = "c2";
            info.tag = "t";
            // A negative price is expected to go out unchanged as sellPrice=-3, with no clamping
            // in the client.
            info.sellPrice = -3;
            info.status = 1;
            o.updateContractInfo(info);
        },
        "updateContractInfo", 12,
        {"hetongInfoId=h1", "title=租赁&合同", "industryCategory=ic", "descripition=d", "attentionPoint=a",
         "backgroundNote=b", "interpretation=i", "priceDescription=p", "hetongClassifyId=c1",
         "industryClassifyId=c2", "tag=t", "sellPrice=-3", "status=1"});
    row("updateLawyerStatus", [](SelvardOption &o) { o.updateLawyerStatus(2); }, "updateLawyerStatus", 14,
        {"status=2"});
    row("getLawyerAdvisoryType", [](SelvardOption &o) { o.getLawyerAdvisoryType(); }, "getLawyerAdvisoryType",
        16, {});
    // A list travels as one field holding a compact JSON array of strings, not as a repeated
    // field.
    row("updateLawyerAdvisoryType",
        [](SelvardOption &o) {
            o.updateLawyerAdvisoryType({"3", "7"});
        },
        "updateLawyerAdvisoryType", 17, {R"(advisoryTypeId=["3","7"])"});
    // An empty list drops the field altogether; it is not sent as an empty array.
    row("updateLawyerAdvisoryType empty", [](SelvardOption &o) { o.updateLawyerAdvisoryType({}); },
        "updateLawyerAdvisoryType", 17, {});
    row("updateServicePrice",
        [](SelvardOption &o) {
            SelvardNet::ServicePrice p;
            p.hetongprice = 1;
            p.hetongPhonePrice = 2;
            p.hetongAdvisoryPrice = 3;
            p.hetongMeetPrice = 4;
            p.hetongauditprice = 5;
            p.videoAdvisoryPrice = 6;
            o.updateServicePrice(p);
        },
        "updateServicePrice", 18,
        {"hetongprice=1", "hetongPhonePrice=2", "hetongAdvisoryPrice=3", "hetongMeetPrice=4",
         "hetongauditprice=5", "videoAdvisoryPrice=6"});
    row("hetongIndex", [](SelvardOption &o) { o.hetongIndex(); }, "service/hetongIndex", 19, {});
    row("moneyRecord", [](SelvardOption &o) { o.moneyRecord(2); }, "moneyRecord", 20, {"pageNum=2"});
    // The call takes finish first and the page second, while the form sends the page first: (2, 1)
    // becomes pageNum=1, finish=2.
    row("serviceInfoList", [](SelvardOption &o) { o.serviceInfoList(2, 1); }, "service/serviceInfoList", 21,
        {"pageNum=1", "finish=2"});
    row("lawyerAppraise", [](SelvardOption &o) { o.lawyerAppraise(1, 2); }, "lawyerAppraise", 22,
        {"noReply=1", "pageNum=2"});
    row("praiseDetailInfo", [](SelvardOption &o) { o.praiseDetailInfo("s1"); }, "praiseDetailInfo", 23,
        {"serviceInfoId=s1"});
    row("lawyerReplyPraise", [](SelvardOption &o) { o.lawyerReplyPraise("p1", "谢谢"); }, "lawyerReplyPraise",
        24, {"id=p1", "replyContent=谢谢"});
    row("getLawyerAdvisoryUnits", [](SelvardOption &o) { o.getLawyerAdvisoryUnits(); },
        "getLawyerAdvisoryUnits", 25, {});
    row("addLawyerUnit", [](SelvardOption &o) { o.addLawyerUnit("某公司"); }, "addLawyerUnit", 26,
        {"content=某公司"});
    row("delLawyerUnit", [](SelvardOption &o) { o.delLawyerUnit("1"); }, "delLawyerUnit", 27, {"id=1"});
    row("getLawyerCases", [](SelvardOption &o) { o.getLawyerCases(); }, "getLawyerCases", 28, {});
    row("addLawyerCase", [](SelvardOption &o) { o.addLawyerCase("T", "2019"); }, "addLawyerCase", 29,
        {"title=T", "year=2019"});
    row("delLawyerCase", [](SelvardOption &o) { o.delLawyerCase("2"); }, "delLawyerCase", 30, {"id=2"});
    row("adviserPackageOrderIndex", [](SelvardOption &o) { o.adviserPackageOrderIndex("p1"); },
        "service/adviserPackageOrderIndex", 31, {"packageOrderId=p1"});
    row("adviserPackageOrderContent", [](SelvardOption &o) { o.adviserPackageOrderContent("p1"); },
        "service/adviserPackageOrderContent", 32, {"packageOrderId=p1"});
    row("orderInfo", [](SelvardOption &o) { o.orderInfo("s1"); }, "service/orderInfo", 33, {"serviceId=s1"});
    // Zero is a real value for finish and has to be sent, so (0, 2, "p1") gives pageNum=2,
    // finish=0, packageOrderId=p1.
    row("orderList", [](SelvardOption &o) { o.orderList(0, 2, "p1"); }, "service/orderList", 34,
        {"pageNum=2", "finish=0", "packageOrderId=p1"});
    // Unlike an empty list, an empty text keeps its field and is sent as "option=". The flag goes
    // out as the word true.
    row("updateAcceptService", [](SelvardOption &o) { o.updateAcceptService("s1", "", true, 300); },
        "service/updateAcceptService", 37, {"option=", "serviceId=s1", "accept=true", "price=300"});
    row("robbingOrder", [](SelvardOption &o) { o.robbingOrder("s1", "", ""); }, "service/robbingOrder", 38,
        {"option=", "serviceId=s1", "phone="});
    // A refusal still sends its false and its zero price explicitly.
    row("lawyerAcceptStatus", [](SelvardOption &o) { o.lawyerAcceptStatus("s1", "贵", false, 0); },
        "service/lawyerAcceptStatus", 39, {"option=贵", "serviceId=s1", "accept=false", "price=0"});
    row("confirmService", [](SelvardOption &o) { o.confirmService("s1"); }, "service/confirmService", 40,
        {"serviceId=s1"});
    row("explain", [](SelvardOption &o) { o.explain(6); }, "service/explain", 41, {"serviceType=6"});
    row("unReadNum", [](SelvardOption &o) { o.unReadNum(); }, "service/unReadNum", 43, {});
}

// Runs one row with a client of its own and rebuilds the full expected form around the row's
// fields.
void tst_SelvardOption::siteForms()
{
    QFETCH(Send, send);
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(bool, namesLawyer);
    QFETCH(QStringList, fields);
    SelvardOption option(nullptr);
    send(option);
    // The call returns before the request has reached the service, so reading lastRequest()
    // without this wait would find nothing.
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.path, QStringLiteral("/hetong/quorbel/") + path);
    // The row's code travels in this header, which ties the request to its kind without touching
    // the form.
    QCOMPARE(request.header("actionId"), QByteArray::number(code));
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    // The row lists only its own fields; the common first and last ones are added here. For
    // contractList(100, 1) the result is bindAllUserId=b1001, status=100, pageNum=1,
    // clientFlag=windows.
    QStringList expected = fields;
    if (namesLawyer)
        expected.prepend(QStringLiteral("bindAllUserId=b1001"));
    expected << QStringLiteral("clientFlag=windows");
    QCOMPARE(sent, expected);
}

// These calls share one address and are told apart by urlId and actId in the request, and they
// name the user by allUserId where the site forms use bindAllUserId.
void tst_SelvardOption::dispatcherForms_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("fields");
    // The explicit Send is required: a bare lambda has its own type, which would not match the
    // column.
    QTest::newRow("getServiceTeamList") << Send([](SelvardOption &o) { o.getServiceTeamList(); })
                                        << "getServiceTeamList" << 35 << QStringList{"allUserId=u1001"};
    QTest::newRow("getLegalAdviserPackageIndex")
        << Send([](SelvardOption &o) { o.getLegalAdviserPackageIndex("a1"); })
        << "getLegalAdviserPackageIndex" << 42 << QStringList{"allUserId=u1001", "advisoryUnitId=a1"};
}

void tst_SelvardOption::dispatcherForms()
{
    QFETCH(Send, send);
    QFETCH(QString, actId);
    QFETCH(int, code);
    QFETCH(QStringList, fields);
    SelvardOption option(nullptr);
    send(option);
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.path, FakeService::dispatcherPath());
    QCOMPARE(request.urlId(), QStringLiteral("lawCaseServiceController"));
    QCOMPARE(request.actId(), actId);
    QCOMPARE(request.header("actionId"), QByteArray::number(code));
    QStringList sent;
    // The first two pairs are left out of the comparison. A getServiceTeamList form of four pairs
    // thus leaves allUserId=u1001 and clientFlag=windows.
    for (const auto &field : request.form.mid(2))
        sent << field.first + QLatin1Char('=') + field.second;
    QCOMPARE(sent, fields + QStringList{"clientFlag=windows"});
}

// Sends three uploads through one client: a profile with a photo, a profile with only a file to
// delete, and a service reply with a photo.
void tst_SelvardOption::profileUploadIsMultipart()
{
    const QString photo = m_dir.filePath("photo.png");
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    // Closing flushes the bytes to disk before the upload opens the file by its path.
    file.close();

    SelvardOption option(nullptr);
    // Coordinates are sent with two decimals, so 31.2 becomes 31.20 and 121.456 is rounded to
    // 121.46. The empty list before the photo is the files to delete, and its field is missing
    // from the names expected below.
    option.updateLawyerInfo(31.2, 121.456, "上海", "简介", {"3", "7"}, {}, {photo});
    QVERIFY(m_service.waitForRequests(1));
    FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.path, QStringLiteral("/hetong/quorbel/updateLawyerInfo"));
    QCOMPARE(request.header("actionId"), QByteArray("6"));
    QCOMPARE(request.fieldNames(), (QStringList{"bindAllUserId", "latitude", "longitude", "address",
                                                "description", "advisoryTypeId", "clientFlag"}));
    QCOMPARE(request.field("latitude"), QStringLiteral("31.20"));
    QCOMPARE(request.field("longitude"), QStringLiteral("121.46"));
    QCOMPARE(request.field("advisoryTypeId"), QStringLiteral(R"(["3","7"])"));
    QStringList fileParts;
    // Only parts with a file name are files; the rest are plain fields. The expected entry also
    // shows that the bare name photo.png is sent and not the local path.
    for (const FakeService::Part &part : request.parts) {
        if (!part.fileName.isEmpty())
            fileParts << part.name + QLatin1Char(':') + part.fileName;
    }
    QCOMPARE(fileParts, QStringList{"uploaded_file:photo.png"});

    // Without this the next wait would be satisfied by the upload already recorded.
    m_service.clearRequests();
    // The reverse case: no advisory types, so that field disappears, and one file to delete, so
    // delFileId appears as a JSON array.
    option.updateLawyerInfo(0, 0, "", "", {}, {"f1"}, {});
    QVERIFY(m_service.waitForRequests(1));
    request = m_service.lastRequest();
    QVERIFY(!request.hasField("advisoryTypeId"));
    QCOMPARE(request.field("delFileId"), QStringLiteral(R"(["f1"])"));

    m_service.clearRequests();
    option.addServiceReply("答复", "s1", "p1", {photo});
    QVERIFY(m_service.waitForRequests(1));
    request = m_service.lastRequest();
    QCOMPARE(request.path, QStringLiteral("/hetong/quorbel/service/addServiceReply"));
    QCOMPARE(request.fieldNames(),
             (QStringList{"bindAllUserId", "content", "serviceId", "personInfoId", "clientFlag"}));
    // The file part comes after all plain fields, clientFlag included.
    QCOMPARE(request.parts.last().name, QStringLiteral("uploaded_file"));
}

// Only the JSON value true and the text "true" count as success. The number 1 does not, nor does a
// true flag inside an array, because the flag is looked for in a root object.
void tst_SelvardOption::resultFlag_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::newRow("bool") << QByteArray(R"({"result":true})") << true;
    QTest::newRow("text true") << QByteArray(R"({"result":"true"})") << true;
    QTest::newRow("number") << QByteArray(R"({"result":1})") << false;
    QTest::newRow("missing") << QByteArray("{}") << false;
    QTest::newRow("array") << QByteArray(R"([{"result":true}])") << false;
    QTest::newRow("not json") << QByteArray("<html>") << false;
}

// Sends the same body to eight calls that share the plain success flag and expects one signal from
// each.
void tst_SelvardOption::resultFlag()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    SelvardOption option(nullptr);
    QList<bool> seen;
    const auto record = [&seen](bool value) {
        seen << value;
    };
    connect(&option, &SelvardOption::signalRobbingOrder, this, record);
    connect(&option, &SelvardOption::signalUpdateAcceptService, this, record);
    connect(&option, &SelvardOption::signalLawyerAcceptStatus, this, record);
    connect(&option, &SelvardOption::signalConfirmService, this, record);
    connect(&option, &SelvardOption::signalDeleteContract, this, record);
    connect(&option, &SelvardOption::signalUpdateLawyerStatus, this, record);
    connect(&option, &SelvardOption::signalAddLawyerCase, this, record);
    connect(&option, &SelvardOption::signalDelLawyerUnit, this, record);
    option.robbingOrder("s", "", "");
    option.updateAcceptService("s", "", true, 1);
    option.lawyerAcceptStatus("s", "", true, 1);
    option.confirmService("s");
    option.deleteContract("h");
    option.updateLawyerStatus(2);
    option.addLawyerCase("t", "2019");
    option.delLawyerUnit("u");
    // Replies may finish in any order. That does not matter here, since all eight values have to
    // be equal.
    QTRY_COMPARE(seen.size(), 8);
    QCOMPARE(seen,
             QList<bool>() << result << result << result << result << result << result << result << result);
}

// A reply that cannot be used must still end in its signal, with a false flag and empty data, so
// that a caller waiting for it is released.
void tst_SelvardOption::badBodiesStillEmitWithDefaults()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("[1,2]"); });
    SelvardOption option(nullptr);
    QSignalSpy order(&option, &SelvardOption::signalOrderInfo);
    QSignalSpy page(&option, &SelvardOption::signalServiceInfoList);
    option.orderInfo("s1");
    option.serviceInfoList(2, 1);
    QTRY_VERIFY(order.size() == 1 && page.size() == 1);
    QCOMPARE(order.first().at(0).toBool(), false);
    QVERIFY(order.first().at(1).value<SelvardNet::orderInfo>().serviceInfoBean.id.isEmpty());
    QVERIFY(page.first().at(1).value<SelvardNet::ServiceInfoList>().list.isEmpty());

    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::text("not json"); });
    // Has to be set before the request. Qt Test also fails the test if the message does not turn
    // up, which is why initTestCase() switches on debug output for the request layer.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Json error ::: "));
    QSignalSpy check(&option, &SelvardOption::signalCheckHetongLawyer);
    option.checkHetongLawyer();
    QVERIFY(check.wait(TestEnv::waitMs));
    QCOMPARE(check.first(), (QList<QVariant>{false, 0, 0, QString()}));
}

// Several bodies carry the same key at two levels with different values, so the value that arrives
// shows which level the client reads.
void tst_SelvardOption::keysComeFromTheirPlaces()
{
    const auto answer = [this](const char *path, const char *body) {
        m_service.onPath(QStringLiteral("/hetong/quorbel/") + QLatin1String(path),
                         FakeService::Reply::json(body));
    };
    // The root status 1 has to win over the 3 inside data.
    answer("checkHetongLawyer",
           R"({"result":true,"status":1,"lawyerGrade":1,"option":"ok","data":{"status":3}})");
    // Mixed levels: money comes from the root, so 12 and not 99, while the list comes from data.
    answer("moneyRecord",
           R"({"result":true,"money":12,"data":{"money":99,"list":[{"money":5}],"totalNum":1}})");
    // Here the inner text has to win over the one at the root.
    answer("service/explain", R"({"result":true,"explain":"top","data":{"explain":"<p>inner</p>"}})");
    // Both counts are read from data only. The 8 at the root is ignored, so unReadNum2 ends up as
    // 0.
    answer("service/unReadNum", R"({"result":true,"unReadNum2":8,"data":{"unReadNum1":3}})");
    // A failed result still hands over its message and its page: the flag is false, yet totalPage
    // arrives as 2.
    answer("contractList",
           R"({"result":false,"msg":"没有权限","data":{"list":[{"title":"t"}],"totalPage":2}})");
    answer(
        "service/hetongIndex",
        R"({"result":true,"doingNum":3,"finishNum":5,"serviceInfoList":[{"id":"a"}],"finishServiceInfoList":[{"id":"b"},{"id":"c"}]})");
    // The root fileList replaces the one inside serviceBean, so the order's only file is "out".
    answer(
        "praiseDetailInfo",
        R"({"result":true,"praiseBean":{"id":"p1","score":5},"serviceBean":{"id":"s1","fileList":[{"name":"in"}]},"fileList":[{"name":"out"}]})");
    // An id sent as a number turns into an empty text but keeps its place, so [3,"5"] arrives as
    // "" and "5".
    answer("getLawyerAdvisoryType",
           R"({"result":true,"advisoryTypeIds":[3,"5"],"advisoryTypeList":[{"id":"5","name":"婚姻"}]})");
    // Dispatcher calls share one path, so this reply is bound to the controller and action names.
    // The stray "x" in teamList is skipped, leaving two of the three entries.
    m_service.onAction(
        "lawCaseServiceController", "getServiceTeamList",
        FakeService::Reply::json(
            R"({"result":true,"memberList":[{"name":"甲"}],"teamList":[{"teamId":"t"},"x",{"teamId":"u"}]})"));

    SelvardOption option(nullptr);
    QSignalSpy check(&option, &SelvardOption::signalCheckHetongLawyer);
    QSignalSpy money(&option, &SelvardOption::signalMoneyRecord);
    QSignalSpy explain(&option, &SelvardOption::signalExplain);
    QSignalSpy unread(&option, &SelvardOption::signalUnReadNum);
    QSignalSpy contracts(&option, &SelvardOption::signalContractList);
    QSignalSpy index(&option, &SelvardOption::signalHetongIndex);
    QSignalSpy praise(&option, &SelvardOption::signalPraiseDetailInfo);
    QSignalSpy types(&option, &SelvardOption::signalGetLawyerAdvisoryType);
    QSignalSpy team(&option, &SelvardOption::signalGetServiceTeamList);
    option.checkHetongLawyer();
    option.moneyRecord(1);
    option.explain(1);
    option.unReadNum();
    option.contractList(100, 1);
    option.hetongIndex();
    option.praiseDetailInfo("s1");
    option.getLawyerAdvisoryType();
    option.getServiceTeamList();
    // The nine replies can arrive in any order, so nothing is examined until each spy has exactly
    // one signal.
    QTRY_VERIFY(check.size() == 1 && money.size() == 1 && explain.size() == 1 && unread.size() == 1 &&
                contracts.size() == 1 && index.size() == 1 && praise.size() == 1 && types.size() == 1 &&
                team.size() == 1);

    QCOMPARE(check.first(), (QList<QVariant>{true, 1, 1, QStringLiteral("ok")}));
    const auto account = money.first().at(1).value<SelvardNet::AccountList>();
    QCOMPARE(account.money, 12);
    QCOMPARE(account.list.size(), 1);
    QCOMPARE(explain.first().at(1).toString(), QStringLiteral("<p>inner</p>"));
    const auto counts = unread.first().at(1).value<SelvardNet::unReadNumInfo>();
    QCOMPARE(counts.unReadNum1, 3);
    QCOMPARE(counts.unReadNum2, 0);
    QCOMPARE(contracts.first().at(0).toBool(), false);
    QCOMPARE(contracts.first().at(1).toString(), QStringLiteral("没有权限"));
    QCOMPARE(contracts.first().at(2).value<SelvardNet::ContractList>().totalPage, 2);
    QCOMPARE(index.first().at(1).toInt(), 3);
    QCOMPARE(index.first().at(2).toInt(), 5);
    QCOMPARE(index.first().at(4).value<QVector<SelvardNet::ServiceInfo>>().size(), 2);
    QVERIFY(index.first().at(5).value<QVector<SelvardNet::PackageOrderInfo>>().isEmpty());
    const auto order = praise.first().at(2).value<SelvardNet::ServiceDetail>();
    QCOMPARE(order.id, QStringLiteral("s1"));
    QCOMPARE(order.fileList.size(), 1);
    QCOMPARE(order.fileList.first().name, QStringLiteral("out"));
    QCOMPARE(praise.first().at(1).value<SelvardNet::AppraiseInfo>().score, 5);
    QCOMPARE(types.first().at(1).toStringList(), (QStringList{"", "5"}));
    QCOMPARE(team.first().at(1).value<QVector<FriendNet::FriendGroupMember>>().size(), 1);
    QCOMPARE(team.first().at(2).value<QVector<FriendNet::FriendGroup>>().size(), 2);
}

// The last argument of a list call is a tag that replyUserData() gives back while the reply's
// signal is being handled, which lets a receiver match an answer to its request.
void tst_SelvardOption::listsCarryTheirUserData()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    SelvardOption option(nullptr);
    QStringList seen;
    // Reads the tag inside the slot, during the emission, because it belongs to the reply being
    // handled at that moment.
    const auto note = [&] {
        seen << option.replyUserData();
    };
    connect(&option, &SelvardOption::signalServiceInfoList, this, note);
    connect(&option, &SelvardOption::signalOrderList, this, note);
    connect(&option, &SelvardOption::signalMoneyRecord, this, note);
    connect(&option, &SelvardOption::signalContractList, this, note);
    connect(&option, &SelvardOption::signalHetongSellRecordList, this, note);
    connect(&option, &SelvardOption::signalLawyerAppraise, this, note);
    option.serviceInfoList(2, 1, "1");
    // Each call waits for its answer before the next one starts, so the tags are collected in a
    // known order.
    QTRY_COMPARE(seen.size(), 1);
    option.orderList(0, 1, "p", "2");
    QTRY_COMPARE(seen.size(), 2);
    option.moneyRecord(1, "3");
    QTRY_COMPARE(seen.size(), 3);
    option.contractList(1, 1, "4");
    QTRY_COMPARE(seen.size(), 4);
    option.hetongSellRecordList(1, "5");
    QTRY_COMPARE(seen.size(), 5);
    option.lawyerAppraise(0, 1, "6");
    QTRY_COMPARE(seen, (QStringList{"1", "2", "3", "4", "5", "6"}));
}

// The image upload has no result signal of its own, so the test watches every signal the class
// declares and expects silence.
void tst_SelvardOption::unawaitedTopImageEmitsNothing()
{
    const QString photo = m_dir.filePath("top.png");
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });

    SelvardOption option(nullptr);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = &SelvardOption::staticMetaObject;
    // Starting at methodOffset() leaves out inherited methods, so the base class's
    // signalTransferFinished is not counted among the spies.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // The "2" put before the signature is the mark the SIGNAL() macro adds, and QSignalSpy
        // expects it when a signal is given as text.
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(
                std::make_unique<QSignalSpy>(&option, QByteArray("2") + method.methodSignature()));
    }
    // Proves that the loop found the signals, since an empty list would make the silence below
    // meaningless. Adding or removing a signal in SelvardOption means changing this number.
    QCOMPARE(int(spies.size()), 43);
    // Silence cannot be waited for, so the end of the transfer serves as the moment to look.
    QSignalSpy finished(&option, &NetworkOption::signalTransferFinished);
    option.updateLawyerTopimage(photo);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(m_service.lastRequest().path, QStringLiteral("/hetong/quorbel/updateLawyerTopimage"));
    QCOMPARE(m_service.lastRequest().parts.last().name, QStringLiteral("uploaded_file"));
    // A second request that does have a signal shows that the spies work: the total must be one,
    // not zero.
    option.unReadNum();
    QTRY_COMPARE(finished.size(), 2);
    int emitted = 0;
    for (const auto &spy : spies)
        emitted += spy->size();
    QCOMPARE(emitted, 1); // the unread counts alone
}

void tst_SelvardOption::refusedConnectionEmitsNothing()
{
    // Listening for a moment obtains a free port from the system. Once it is closed, a connection
    // to that port is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    // Must come before the client is built. The fake service is put back before the request goes
    // out, so the test relies on the client keeping the addresses it was created with, and later
    // tests find the usual ones again.
    ServerSetting::useBases(base, base, base, base);
    SelvardOption option(nullptr);
    TestEnv::useFakeService(m_service);
    QSignalSpy order(&option, &SelvardOption::signalOrderInfo);
    QSignalSpy failed(&option, &NetworkOption::signalTransferFinished);
    option.orderInfo("s1");
    // A failed transfer still reports its end, which gives the test something to wait for before
    // it checks that no order signal came.
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(order.size(), 0);
}

void tst_SelvardOption::homePageLink()
{
    UrlCatcher catcher;
    // Diverts http links to the catcher, so no browser opens during the run.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    SelvardOption option(nullptr);
    option.openLawyerHomePage();
    // The same client is used after the login, so the id has to be read when the link is opened.
    // Unescaped, this id would be cut at the ampersand and read back as just "b".
    login(QStringLiteral("b&1#2"));
    option.openLawyerHomePage();
    // Done before the comparisons, because a failing one returns at once and would leave the
    // handler pointing at a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.urls.size(), 2);
    const QString root = ServerSetting::instance()->marketplaceRootUrl;
    QCOMPARE(catcher.urls.first().toString(),
             root + QStringLiteral("hetong/person/law/lawyer/lawyerInfo?allUserId=b1001"));
    // The root address already ends in a slash, so the path has to be joined without another one.
    QVERIFY(!catcher.urls.first().toString().contains(QStringLiteral("//hetong")));
    QCOMPARE(QUrlQuery(catcher.urls.last()).queryItemValue(QStringLiteral("allUserId"), QUrl::FullyDecoded),
             QStringLiteral("b&1#2"));
}

// Supplies main() and runs the private slots. The moc output is included after it because the
// classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(tst_SelvardOption)
#include "tst_SelvardOption.moc"
