/*
 * Drives LawCaseOption and CaseTagOption against one local FakeService and checks both directions
 * of the traffic. For requests, sendAndWait empties the service's log, runs one call and hands
 * back what arrived, so that field names, their order, values and the actionId header can be
 * compared. For replies, a test sets canned bodies, calls the client and watches its signals with
 * QSignalSpy while the QTRY macros run the event loop. The service is shared by the whole run:
 * initTestCase starts it before pointing the clients at it, and init resets its routes, log and
 * fallback before each test.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/net/CaseTagOption.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace LawCaseNet;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The list keeps the order of the posted form and repeats a name for each occurrence, so comparing
// it with a QStringList fails on a moved, missing, added or doubled field.
QStringList names(const FakeService::Request &request)
{
    return request.fieldNames();
}

} // namespace

// The case and case-tag clients against the fake service: the forms they
// post, field by field, and how every kind of reply turns into signals.
class tst_LawCaseOption : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, init before each test and each data row, and cleanupTestCase
    // once at the end. Routes and requests left in the service are therefore gone in the next
    // test, but static settings of NetworkOption are not reset in init, so a test that changes
    // them must restore them.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void listAndDictionaryForms();
    void caseForms();
    void partyAndMemberForms();
    void resultTests();
    void oddReplies();
    void unansweredActionsEmitNothing();
    void repliesCarryTheirUserData();
    void flowAndDocumentReplies();
    void tagForms();
    void tagReplies();
    void networkFailureEmitsNothing_data();
    void networkFailureEmitsNothing();

private:
    // Fits a call that posts one form: it returns the last request seen, or an empty Request when
    // none arrives in time, which then fails the comparisons in the caller.
    FakeService::Request sendAndWait(const std::function<void()> &send);
    // Posts a bare form with an action number through the object's own
    // access manager, for actions whose requests another module sends.
    void sendRaw(LawCaseOption &option, int actionId);

    FakeService m_service;
    // Holds the directories handed out in initTestCase; QTemporaryDir deletes the folder when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_LawCaseOption::initTestCase()
{
    // The parse error line is debug output of the request layer.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*.debug=true"));
    // QSignalSpy stores arguments as QVariant, so the record types in the signals have to be known
    // to the meta-type system before the first spy is made.
    registerMetaTypes();
    QVERIFY(m_service.start());
    // start() comes first, so that the service already has its address when the clients are
    // pointed at it.
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // updateLawCaseUser takes no user id as an argument; partyAndMemberForms expects this u1001 in
    // its allUserId field.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_LawCaseOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // With no route set, a request gets an empty object. That lets the form tests look at the
    // request alone, whatever the reply is turned into.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_LawCaseOption::cleanupTestCase()
{
    m_service.stop();
}

FakeService::Request tst_LawCaseOption::sendAndWait(const std::function<void()> &send)
{
    // Clearing first keeps an earlier request from satisfying the wait. The post is asynchronous,
    // so the wait has to follow the call before the log can be read.
    m_service.clearRequests();
    send();
    if (!m_service.waitForRequests(1))
        return FakeService::Request();
    return m_service.lastRequest();
}

void tst_LawCaseOption::sendRaw(LawCaseOption &option, int actionId)
{
    // The manager is looked up among the option's children, so that the reply comes back through
    // the same manager as the option's own requests. QVERIFY leaves just this helper when it
    // fails; the calling test goes on and fails at its own wait.
    auto *manager = option.findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    QNetworkRequest request(QUrl(m_service.url(FakeService::dispatcherPath())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // The number travels in a header, not in the body. The body is the same for each raw call, so
    // the tests that use this helper rely on the reply being dispatched by the header.
    request.setRawHeader("actionId", QByteArray::number(actionId));
    manager->post(request, QByteArray("urlId=lawCaseController&actId=raw"));
}

void tst_LawCaseOption::listAndDictionaryForms()
{
    LawCaseOption option(nullptr);
    // Empty filters are still posted: the form has all fifteen names although ten of the arguments
    // are empty strings. Page number 0 goes out as the text "0".
    FakeService::Request list =
        sendAndWait([&] { option.getLawCaseList("", 0, "", "", "", "", "", "", "", "", 12, ""); });
    QCOMPARE(names(list), (QStringList{"urlId", "actId", "allUserId", "pageNum", "status", "order",
                                       "parameter", "jointType", "keyword", "advisoryUnitId", "causenatureId",
                                       "tagId", "pageSize", "caseManage", "clientFlag"}));
    QCOMPARE(list.field("urlId"), QString("lawCaseController"));
    QCOMPARE(list.field("actId"), QString("getLawCaseList"));
    QCOMPARE(list.field("pageNum"), QString("0"));
    QCOMPARE(list.field("pageSize"), QString("12"));
    QCOMPARE(list.field("clientFlag"), QString("windows"));
    QCOMPARE(list.header("actionId"), QByteArray("100"));

    const FakeService::Request files =
        sendAndWait([&] { option.getLawCaseFileList("u1", "合同 & 协议", 3); });
    QCOMPARE(names(files), (QStringList{"urlId", "actId", "allUserId", "pageNum", "keyword", "clientFlag"}));
    QCOMPARE(files.field("pageNum"), QString("3"));
    // An unescaped ampersand would end the field in a form body, so getting the keyword back whole
    // shows that the client escapes it. The Chinese text checks the character encoding in the same
    // way.
    QCOMPARE(files.field("keyword"), QString("合同 & 协议"));
    QCOMPARE(files.header("actionId"), QByteArray("103"));

    const FakeService::Request cause = sendAndWait([&] { option.getCause("u1", "cn01", "借"); });
    // The key is causeNatureId here but causenatureId in the list and add forms. The comparison is
    // case-sensitive, so the two spellings must not be merged.
    QCOMPARE(names(cause),
             (QStringList{"urlId", "actId", "allUserId", "causeNatureId", "keyword", "clientFlag"}));
    const FakeService::Request roles = sendAndWait([&] { option.getLitigationrole("u1", "cn01", "hp01"); });
    QCOMPARE(names(roles),
             (QStringList{"urlId", "actId", "allUserId", "causeNatureId", "hearprocedureId", "clientFlag"}));
    const FakeService::Request court = sendAndWait([&] { option.getAllCourt("u1", "杭州"); });
    QCOMPARE(court.field("actId"), QString("getAllCourt"));
    QCOMPARE(court.header("actionId"), QByteArray("110"));
    QCOMPARE(sendAndWait([&] { option.getLawCaseCloseRecord("u1"); }).header("actionId"), QByteArray("160"));
}

void tst_LawCaseOption::caseForms()
{
    LawCaseOption option(nullptr);
    AddCaseInfo info;
    info.name = "甲诉乙";
    info.causeId = "ca01";
    info.causeNames = QStringList{"借贷", "买卖", "租赁"};
    // The three cause names become three fields with the same name, in list order. The parties,
    // payments, members and principals are still empty in info at this point and leave no field
    // behind.
    FakeService::Request added = sendAndWait([&] { option.addLawCase("u1", "of1", info, ""); });
    QCOMPARE(
        names(added),
        (QStringList{"urlId",      "actId",         "allUserId",       "allOfficeId",      "advisoryUnitId",
                     "name",       "causenatureId", "hearprocedureId", "litigationroleId", "causeId",
                     "causeNames", "causeNames",    "causeNames",      "targetmoney",      "servermoney",
                     "courtId",    "starttime",     "chargeTypeId",    "description",      "casenum",
                     "courtnum",   "courtname",     "clientFlag"}));
    QCOMPARE(added.fields("causeNames"), (QStringList{"借贷", "买卖", "租赁"}));
    QCOMPARE(added.header("actionId"), QByteArray("153"));

    LawCaseMoney payment;
    payment.lawCaseId = "c1";
    payment.paydate = "2026-01-02";
    // Lists are posted in two ways: payments, parties and principals go out as one JSON field
    // each, members as one repeated field per id. The amount is sent as text with two decimals, so
    // 1234.5 becomes "1234.50".
    payment.paymoney = 1234.5;
    info.lawCaseMoney = {payment};
    RoleContact party;
    party.name = "钱某";
    info.caseRole = {party};
    info.lawCaseMember = {"u2", "u3"};
    info.lawCasePrincipal = {{"k1", "陈建国"}};
    FakeService::Request full = sendAndWait([&] { option.updateLawCaseInfo("u1", "c1", info, "au1"); });
    QCOMPARE(names(full).mid(0, 5),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "advisoryUnitId"}));
    // An update names the case by lawCaseId and leaves out the office id that the add form
    // carries.
    QVERIFY(!full.hasField("allOfficeId"));
    // Taking what follows courtname isolates the optional fields. clientFlag has to stay the last
    // field, after them.
    QCOMPARE(names(full).mid(names(full).indexOf("courtname") + 1),
             (QStringList{"caseRole", "lawCaseMoney", "lawCaseMember", "lawCaseMember", "lawCasePrincipal",
                          "clientFlag"}));
    QCOMPARE(full.field("lawCaseMoney"),
             QString(R"([{"lawCaseId":"c1","paydate":"2026-01-02","paymoney":"1234.50"}])"));
    // QJsonObject keeps its keys sorted, which is why the expected text is in alphabetical order.
    // Unset members are written as empty strings, not left out.
    QCOMPARE(
        full.field("caseRole"),
        QString(
            R"([{"address":"","contactsId":"","email":"","id":"","lawCaseId":"","name":"钱某","phone":"","rolename":"","unit":""}])"));
    QCOMPARE(full.field("lawCasePrincipal"), QString(R"([{"contactsId":"k1","name":"陈建国"}])"));
    QCOMPARE(full.header("actionId"), QByteArray("155"));

    const FakeService::Request top = sendAndWait([&] { option.updateLawCaseTop("u1", "c1", 1); });
    QCOMPARE(names(top), (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "top", "clientFlag"}));
    QCOMPARE(top.field("top"), QString("1"));
    const FakeService::Request close = sendAndWait([&] { option.closeLawCase("u1", "c1", "2102", "审结"); });
    QCOMPARE(names(close),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "status", "content", "clientFlag"}));
}

void tst_LawCaseOption::partyAndMemberForms()
{
    LawCaseOption option(nullptr);
    // All arguments are strings, so two swapped ones would still compile; that is why the value of
    // id is checked as well as the names.
    const FakeService::Request update = sendAndWait([&] {
        option.updateLawCaseRoleContact("u1", "c1", "钱某", "被告", "r9", "137", "公司", "杭州", "k1",
                                        "a@b.cn");
    });
    QCOMPARE(names(update),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "name", "rolename", "phone", "id",
                          "unit", "address", "contactsId", "email", "clientFlag"}));
    QCOMPARE(update.field("id"), QString("r9"));
    QCOMPARE(update.header("actionId"), QByteArray("111"));
    const FakeService::Request remove = sendAndWait([&] { option.deleteLawCaseRoleContact("r9"); });
    QCOMPARE(names(remove), (QStringList{"urlId", "actId", "id", "clientFlag"}));

    // An empty list is posted differently by the two calls: updateLawCaseUser still sends
    // userIdList as [], while updateLawCaseMember below sends no memberIds field at all. The first
    // also puts allUserId ahead of urlId and takes it from the user set in initTestCase.
    const FakeService::Request users = sendAndWait([&] { option.updateLawCaseUser("c1", {}); });
    QCOMPARE(names(users),
             (QStringList{"allUserId", "urlId", "actId", "lawCaseId", "userIdList", "clientFlag"}));
    QCOMPARE(users.field("allUserId"), QString("u1001"));
    QCOMPARE(users.field("userIdList"), QString("[]"));
    QCOMPARE(sendAndWait([&] {
                 option.updateLawCaseUser("c1", {"12", "15"});
             }).field("userIdList"),
             QString(R"(["12","15"])"));

    const FakeService::Request none = sendAndWait([&] { option.updateLawCaseMember("u1", "c1", {}); });
    QCOMPARE(names(none), (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "clientFlag"}));
    const FakeService::Request two = sendAndWait([&] {
        option.updateLawCaseMember("u1", "c1", {"u2", "u3"});
    });
    QCOMPARE(two.fields("memberIds"), (QStringList{"u2", "u3"}));
    QCOMPARE(names(sendAndWait([&] { option.getLawCaseUserList("c1"); })),
             (QStringList{"urlId", "actId", "lawCaseId", "clientFlag"}));
}

// The result check takes "true" as text, the result flag only the boolean.
void tst_LawCaseOption::resultTests()
{
    for (const QByteArray &body : {QByteArray(R"({"result":"true"})"), QByteArray(R"({"result":true})")}) {
        // The body is copied into the handler, because the handler runs later, when the request
        // reaches the service.
        m_service.setFallback(
            [body](const FakeService::Request &) { return FakeService::Reply::json(body); });
        LawCaseOption option(nullptr);
        QSignalSpy deleted(&option, &LawCaseOption::signalDeleteLawCase);
        QSignalSpy added(&option, &LawCaseOption::signalAddLawCaseRoleContact);
        QSignalSpy members(&option, &LawCaseOption::signalUpdateLawCaseMember);
        option.deleteLawCase("u1", "c1");
        option.addLawCaseRoleContact("u1", "c1", "n", "r", "p", "u", "a", "k", "e");
        option.updateLawCaseMember("u1", "c1", {});
        QTRY_VERIFY(deleted.size() == 1 && added.size() == 1 && members.size() == 1);
        // Tells the two bodies apart: in the text body a quotation mark stands between true and
        // the brace, so "true}" is found in the boolean one alone. The flag is thus false in the
        // first pass and true in the second, while signalDeleteLawCase has to carry true in both.
        const bool flag = body.contains("true}");
        QCOMPARE(deleted.first().at(0).toBool(), true);
        QCOMPARE(added.first().at(0).toBool(), flag);
        // The flag is the second argument of this signal, not the first.
        QCOMPARE(members.first().at(1).toBool(), flag);
    }
}

void tst_LawCaseOption::oddReplies()
{
    // Each route answers with a shape its action does not expect: text that is no JSON, an object
    // for a list, an array for an object, and lists with stray elements. The clients must still
    // signal, with defaults in place of what they could not read.
    m_service.onAction("lawCaseController", "getCause", FakeService::Reply::text("not json"));
    m_service.onAction("lawCaseController", "getCausenature", FakeService::Reply::json(R"({"id":"x"})"));
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(R"([{"list":[]}])"));
    m_service.onAction("lawCaseController", "getHearprocedure",
                       FakeService::Reply::json(R"([{"id":"b","name":"二审"},3,{"id":"a"}])"));
    m_service.onAction("lawCaseController", "getLawCaseCloseRecord",
                       FakeService::Reply::json(R"({"list":["审结",4]})"));
    LawCaseOption option(nullptr);
    QSignalSpy cause(&option, &LawCaseOption::signalGetCause);
    QSignalSpy nature(&option, &LawCaseOption::signalGetCausenature);
    QSignalSpy list(&option, &LawCaseOption::signalGetLawCaseList);
    QSignalSpy procedures(&option, &LawCaseOption::signalGetHearprocedure);
    QSignalSpy reasons(&option, &LawCaseOption::signalGetLawCaseCloseRecord);
    // The expected message has to be announced before it appears, and Qt Test fails the test if it
    // does not come. The reply to getCause is awaited on its own, so the other requests start
    // after the unparsable one is dealt with.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Json error ::: "));
    option.getCause("u1", "cn01", "");
    QTRY_COMPARE(cause.size(), 1);
    QVERIFY(cause.first().at(0).value<QVector<CaseCommonReply>>().isEmpty());
    option.getCausenature("u1");
    option.getLawCaseList("u1", 0, "", "", "", "", "", "", "", "", 12, "");
    option.getHearprocedure("u1", "cn01");
    option.getLawCaseCloseRecord("u1");
    QTRY_VERIFY(nature.size() == 1 && list.size() == 1 && procedures.size() == 1 && reasons.size() == 1);
    QVERIFY(nature.first().at(0).value<QVector<CaseCommonReply>>().isEmpty());
    const LawCaseReply page = list.first().at(0).value<LawCaseReply>();
    QVERIFY(page.list.isEmpty());
    QCOMPARE(page.totalPage, 0);
    const QVector<CaseCommonReply> entries = procedures.first().at(0).value<QVector<CaseCommonReply>>();
    // The number 3 between the two entries is skipped, so two records remain.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).name, QString("二审"));
    // A list of texts keeps the place of a wrong element instead: 4 becomes an empty string, and
    // the positions of the others do not shift.
    QCOMPARE(reasons.first().at(0).toStringList(), (QStringList{"审结", ""}));
}

void tst_LawCaseOption::unansweredActionsEmitNothing()
{
    // A successful result is sent, so that silence cannot be put down to a failed reply.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    LawCaseOption option(nullptr);
    QSignalSpy any(&option, &LawCaseOption::signalDeleteLawCase);
    QSignalSpy finished(&option, &NetworkOption::signalTransferFinished);
    QVector<QSignalSpy *> spies;
    const QMetaObject *meta = &LawCaseOption::staticMetaObject;
    int signalCount = 0;
    // methodOffset skips inherited methods, so signalTransferFinished of the base class is not
    // counted although it does fire. The fixed count of 58 makes an added or removed signal show
    // up here.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() != QMetaMethod::Signal)
            continue;
        ++signalCount;
        spies.append(new QSignalSpy(&option, meta->method(i)));
    }
    QCOMPARE(signalCount, 58);
    sendRaw(option, LawCaseNet::updateLawCaseDocSecret);
    sendRaw(option, LawCaseNet::updateStageSort);
    sendRaw(option, 999);
    // signalTransferFinished marks the end of a transfer even for an action with no signal of its
    // own, so it can be waited for where silence is expected.
    QTRY_COMPARE(finished.size(), 3);
    // One that is answered, to be sure the replies were handled by now.
    sendRaw(option, LawCaseNet::deleteLawCase);
    QTRY_COMPARE(any.size(), 1);
    int emitted = 0;
    for (QSignalSpy *spy : spies)
        emitted += spy->size();
    // The spies are freed before the comparison, because QCOMPARE returns from the test when it
    // fails. One emission is expected: signalDeleteLawCase, seen both by any and by the spy that
    // the loop made for it.
    qDeleteAll(spies);
    QCOMPARE(emitted, 1);
}

void tst_LawCaseOption::repliesCarryTheirUserData()
{
    // The first request is answered last.
    m_service.setFallback([](const FakeService::Request &request) {
        // The page number is echoed as a bare number, so each reply can be recognised. Page 1 is
        // held back by 400 ms and page 2 is not, which makes the replies arrive in the opposite
        // order to the requests.
        FakeService::Reply reply = FakeService::Reply::json(
            QStringLiteral(R"({"pageNum":%1,"totalPage":5})").arg(request.field("pageNum")).toUtf8());
        reply.delayMs = request.field("pageNum") == "1" ? 400 : 0;
        return reply;
    });
    LawCaseOption option(nullptr);
    QStringList seen;
    connect(&option, &LawCaseOption::signalGetLawCaseList, this, [&](const LawCaseReply &reply) {
        // The user data has to be read inside the slot: it belongs to the reply being delivered
        // and is empty again once the emission is over, as the last check shows.
        seen << QString::number(reply.pageNum) + QLatin1Char(':') + option.replyUserData();
    });
    option.getLawCaseList("u1", 1, "", "", "", "", "", "", "", "", 12, "", "gen-1");
    option.getLawCaseList("u1", 2, "", "", "", "", "", "", "", "", 12, "", "gen-2");
    QTRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen, (QStringList{"2:gen-2", "1:gen-1"}));
    QVERIFY(option.replyUserData().isEmpty());
}

void tst_LawCaseOption::flowAndDocumentReplies()
{
    // Replies are chosen by action number, since sendRaw posts the same body for each action. 149
    // gets a numeric code, 151 the same code as text, and 144 a list with a stray number; the
    // document info and share actions receive the general object at the end.
    m_service.setFallback([](const FakeService::Request &request) {
        if (request.header("actionId") == "149")
            return FakeService::Reply::json(R"({"code":5})");
        if (request.header("actionId") == "151")
            return FakeService::Reply::json(R"({"code":"5"})");
        if (request.header("actionId") == "119")
            return FakeService::Reply::json(R"([])");
        if (request.header("actionId") == "144")
            return FakeService::Reply::json(R"([{"stageId":"s1","stageLinkList":[{"name":"立案"}]}, 2])");
        return FakeService::Reply::json(
            R"({"description":"说明","list":[{"id":"d1"}],"result":"true","msg":"m"})");
    });
    LawCaseOption option(nullptr);
    QSignalSpy stage(&option, &LawCaseOption::signalDeleteLawCaseFlowStage);
    QSignalSpy sort(&option, &LawCaseOption::signalUpdateStageLinkSort);
    QSignalSpy download(&option, &LawCaseOption::signalGetLawCaseDocListDownload);
    QSignalSpy stages(&option, &LawCaseOption::signalGetLawCaseFlowStage);
    QSignalSpy docInfo(&option, &LawCaseOption::signalGetLawCaseDocInfo);
    QSignalSpy share(&option, &LawCaseOption::signalUpdateShareLawCaseFlowStageLink);
    sendRaw(option, LawCaseNet::deleteLawCaseFlowStage);
    sendRaw(option, LawCaseNet::updateStageLinkSort);
    sendRaw(option, LawCaseNet::getLawCaseFlowStage);
    sendRaw(option, LawCaseNet::getLawCaseDocInfo);
    sendRaw(option, LawCaseNet::updateShareLawCaseFlowStageLink);
    QTRY_VERIFY(stage.size() == 1 && sort.size() == 1 && stages.size() == 1 && docInfo.size() == 1 &&
                share.size() == 1);
    // The code is accepted as text alone: the number 5 comes out as an empty string, the text "5"
    // as it is.
    QCOMPARE(stage.first().at(0).toString(), QString());
    QCOMPARE(sort.first().at(0).toString(), QString("5"));
    const QVector<Stage> flow = stages.first().at(0).value<QVector<Stage>>();
    QCOMPARE(flow.size(), 1);
    // The link in the reply has no sort, which reads as -1 and not as 0.
    QCOMPARE(flow.first().stageLinkList.first().sort, -1);
    QCOMPARE(docInfo.first().at(0).toString(), QString("说明"));
    QCOMPARE(docInfo.first().at(1).value<QVector<Network::CaseFile>>().size(), 1);
    // The text "true" does not count as success for this signal, yet the message is still passed
    // on.
    QCOMPARE(share.first().at(0).toBool(), false);
    QCOMPARE(share.first().at(1).toString(), QString("m"));
}

void tst_LawCaseOption::tagForms()
{
    CaseTagOption option(nullptr);
    const FakeService::Request list = sendAndWait([&] { option.getLawCaseTagList("u1", 1, "au1"); });
    QCOMPARE(names(list),
             (QStringList{"urlId", "actId", "allUserId", "tagType", "advisoryUnitId", "clientFlag"}));
    QCOMPARE(list.field("urlId"), QString("lawCaseTagController"));
    QCOMPARE(list.field("tagType"), QString("1"));
    // 0 is a real action number for this client, so it must not be used to mean that no action is
    // set.
    QCOMPARE(list.header("actionId"), QByteArray("0"));
    const FakeService::Request edit = sendAndWait([&] { option.editLawCaseTag("u1", "", "重点", 0, ""); });
    QCOMPARE(names(edit), (QStringList{"urlId", "actId", "allUserId", "tagId", "name", "tagType",
                                       "advisoryUnitId", "clientFlag"}));
    // No lawCaseIds field is posted for an empty list, while two ids go out as one JSON array.
    QCOMPARE(names(sendAndWait([&] { option.updateLawCaseRelation("t1", {}); })),
             (QStringList{"urlId", "actId", "tagId", "clientFlag"}));
    QCOMPARE(sendAndWait([&] {
                 option.updateLawCaseRelation("t1", {"c1", "c2"});
             }).field("lawCaseIds"),
             QString(R"(["c1","c2"])"));
    // The order of the ids is the content of this call, so t2 must still come before t1.
    QCOMPARE(sendAndWait([&] {
                 option.updateLawCaseTagSort("t1", {"t2", "t1"});
             }).field("tagIds"),
             QString(R"(["t2","t1"])"));
    QCOMPARE(names(sendAndWait([&] { option.deleteLawCaseTag("t1"); })),
             (QStringList{"urlId", "actId", "tagId", "clientFlag"}));
    QCOMPARE(names(sendAndWait([&] { option.getTagLawCaseIds("t1"); })),
             (QStringList{"urlId", "actId", "tagId", "clientFlag"}));
}

void tst_LawCaseOption::tagReplies()
{
    // Captured by reference below, so assigning a new body changes what the next list request gets
    // without setting the route again.
    QByteArray listBody;
    m_service.onAction(
        "lawCaseTagController", "getLawCaseTagList",
        [&listBody](const FakeService::Request &) { return FakeService::Reply::json(listBody); });
    m_service.onAction("lawCaseTagController", "editLawCaseTag",
                       FakeService::Reply::json(R"({"result":"true","msg":"x"})"));
    m_service.onAction("lawCaseTagController", "getTagLawCaseIds",
                       FakeService::Reply::json(R"({"lawCaseId":["11",12],"lawCaseIds":["9"]})"));
    CaseTagOption option(nullptr);
    QSignalSpy tags(&option, &CaseTagOption::signalGetLawCaseTagList);
    QSignalSpy edited(&option, &CaseTagOption::signalEditLawCaseTag);
    QSignalSpy ids(&option, &CaseTagOption::signalGetTagLawCaseIds);
    QSignalSpy finished(&option, &NetworkOption::signalTransferFinished);

    listBody =
        R"({"list":[{"tagId":"t1","name":"全部","tagType":1,"sort":2,"system":1},"x",{"tagId":"t2"}]})";
    option.getLawCaseTagList("u1", 0, "");
    QTRY_COMPARE(tags.size(), 1);
    const QVector<CaseTagDefine::CaseTag> read = tags.first().at(0).value<QVector<CaseTagDefine::CaseTag>>();
    // The stray "x" is dropped. tagType arrives as a number and is kept as text, so 1 becomes "1"
    // and an absent one "0".
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).tagType, QString("1"));
    QCOMPARE(read.at(0).sort, 2);
    QCOMPARE(read.at(0).system, 1);
    QCOMPARE(read.at(1).tagType, QString("0"));
    QCOMPARE(read.at(1).sort, 0);

    // An empty list is an answer and is signalled; a reply without a list, tested next, is not.
    listBody = R"({"list":[]})";
    option.getLawCaseTagList("u1", 0, "");
    QTRY_COMPARE(tags.size(), 2);
    QVERIFY(tags.at(1).at(0).value<QVector<CaseTagDefine::CaseTag>>().isEmpty());

    listBody = R"({"result":true})";
    // Emptying the spy makes the next transfer the first one counted. The edit sent afterwards
    // gives the list reply further time, so tags still holding two entries shows that no late
    // signal came.
    finished.clear();
    option.getLawCaseTagList("u1", 0, "");
    QTRY_COMPARE(finished.size(), 1);
    option.editLawCaseTag("u1", "t1", "x", 0, "");
    QTRY_COMPARE(edited.size(), 1);
    QCOMPARE(tags.size(), 2);
    // For an edit, unlike the share action, the text "true" does count as success.
    QCOMPARE(edited.first().at(0).toBool(), true);
    QCOMPARE(edited.first().at(1).toString(), QString("x"));

    option.getTagLawCaseIds("t1", "gen-7");
    QString userData;
    // Connecting after the request is early enough, because the reply is delivered by the event
    // loop, which next runs in the QTRY below.
    connect(&option, &CaseTagOption::signalGetTagLawCaseIds, this,
            [&] { userData = option.replyUserData(); });
    QTRY_COMPARE(ids.size(), 1);
    // The ids come from the lawCaseId key; the "9" under lawCaseIds is ignored, and the number 12
    // leaves an empty string.
    QCOMPARE(ids.first().at(0).toStringList(), (QStringList{"11", ""}));
    QCOMPARE(userData, QString("gen-7"));
}

void tst_LawCaseOption::networkFailureEmitsNothing_data()
{
    // Both rows expect the same silence and differ in how the transfer dies and in the tip: a
    // closed port gives the network error text, a server that does not answer the time-out text.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("tip");
    QTest::newRow("refused") << true << QStringLiteral("网络错误");
    QTest::newRow("time-out") << false << QStringLiteral("网络超时");
}

void tst_LawCaseOption::networkFailureEmitsNothing()
{
    QFETCH(bool, refused);
    QFETCH(QString, tip);

    FakeService dead;
    if (refused) {
        // Starting and then stopping a service yields an address where nothing listens, so the
        // connection is refused.
        QVERIFY(dead.start());
        TestEnv::useFakeService(dead);
        dead.stop();
    } else {
        m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::noAnswer(); });
    }
    // 200 ms keeps the time-out row short. The setting is static and would carry over to later
    // tests, so it is put back ahead of the comparisons, which return on failure.
    const int savedTimeout = NetworkOption::formPostTimeoutMs();
    NetworkOption::setFormPostTimeoutMs(200);
    // A tip left by the earlier row could otherwise be taken for this one's.
    TipProbe::clearTip();
    // The clients must be constructed while the dead address is set. It is switched back to
    // m_service before the requests go out, and in the refused row those requests must still fail.
    LawCaseOption cases(nullptr);
    CaseTagOption tags(nullptr);
    TestEnv::useFakeService(m_service);
    QSignalSpy caseList(&cases, &LawCaseOption::signalGetLawCaseList);
    QSignalSpy tagList(&tags, &CaseTagOption::signalGetLawCaseTagList);
    QSignalSpy caseFinished(&cases, &NetworkOption::signalTransferFinished);
    QSignalSpy tagFinished(&tags, &NetworkOption::signalTransferFinished);
    cases.getLawCaseList("u1", 0, "", "", "", "", "", "", "", "", 12, "");
    tags.getLawCaseTagList("u1", 0, "");
    // A failed transfer also ends with signalTransferFinished, with false as its second argument.
    // After that point the absence of list signals can be checked.
    QTRY_VERIFY(caseFinished.size() == 1 && tagFinished.size() == 1);
    NetworkOption::setFormPostTimeoutMs(savedTimeout);
    QCOMPARE(caseFinished.first().at(1).toBool(), false);
    QCOMPARE(tagFinished.first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), tip);
    QVERIFY(caseList.isEmpty());
    QVERIFY(tagList.isEmpty());
}

// The class with Q_OBJECT is declared in this source file, so the moc file has to be included
// after it.
QTEST_MAIN(tst_LawCaseOption)
#include "tst_LawCaseOption.moc"
