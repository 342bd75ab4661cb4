/*
 * Plays the README's guide against a running development service as HTTP requests and checks what
 * the answers hold. Two constant tables, accounts and first requests, are crossed into test rows;
 * formOf fills a row's form for one account, ask posts it, and guideSucceeded and guideHasData
 * judge the JSON that comes back. One service process serves the whole run, so a later test sees
 * what an earlier one changed. That is why initTestCase first gives two accounts their certificate
 * and phone link, and why the wizard test, which moves accounts to another join status, comes
 * last.
 */
#include "tests/devservice/DevServiceProcess.h"

#include <QDate>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

// The accounts the README names, each with one of its advisory units.
struct GuideAccount
{
    // Goes only into row names and failure messages, so it may hold Chinese text. The other four
    // fields pass through QLatin1String and have to stay ASCII.
    const char *name;
    const char *phone;
    const char *allUserId;
    const char *bindAllUserId;
    // Reaches the service only through "%a" in a form; the bench test asks the service for the
    // caller's units instead of using this one.
    const char *unitId;
};

// The ids and the third phone number are spelled out again in initTestCase and in the wizard's
// data rows, so a change here has to be made there too.
constexpr GuideAccount GuideAccounts[] = {
    {"张明远", "13800000001", "u1001", "b1001", "au3001"},
    {"李思涵", "13800000002", "u1002", "b1002", "au3007"},
    {"王浩然", "13900000003", "u1003", "b1003", "au3008"},
};

// The first request of each place the README's guide sends the user to, as
// the pages ask it: a dispatcher action ("controller/action") or a site path,
// the form ("%u" the account, "%b" its marketplace id, "%p" its phone, "%a"
// its unit, "%d" today), and the key of the answer that holds the data (""
// for an answer that is the record itself).
struct GuideRoute
{
    // A label for the row name. Several rows share one place when its page starts with more than
    // one request, so the route is added to tell them apart.
    const char *place;
    // The leading slash decides how ask sends it: with one, the text is the path to post to;
    // without one, it is split at the first slash into controller and action.
    const char *route;
    const char *form;
    // Has to be "" and not null where there is no key, because the test reads its first character
    // to choose between a key and the whole answer.
    const char *data;
    // The "result" that says success where it is not true.
    const char *success = nullptr;
};

// Adding a row here is enough to have it tested for all the accounts. Routes, forms and keys are
// read as Latin-1, so Chinese text belongs only in the place.
constexpr GuideRoute GuideRoutes[] = {
    {"signing in", "loginController/login", "account=%p&password=torvale123&version=1.0.0.41", "bean", "3"},
    {"首页", "msgController/getIndexCount", "allUserId=%u", "dynamicList"},
    {"首页", "userAgendaRemindController/getAgendaIndex", "allUserId=%u&status=1", "list"},
    {"首页 daily article", "msgController/getLawArticlesInfo", "allUserId=%u", "bean"},
    {"电话簿", "userContactsController/getUserContactsList",
     "allUserId=%u&keyword=&category=&groupId=", "list"},
    {"电话簿", "userContactsController/groupList", "allUserId=%u", "list"},
    {"案件管理", "lawCaseTagController/getLawCaseTagList", "allUserId=%u&tagType=0&advisoryUnitId=", "list"},
    {"案件管理", "lawCaseController/getLawCaseList",
     "allUserId=%u&pageNum=0&status=2101&order=&parameter=&jointType=&keyword=&advisoryUnitId=&causenatureId="
     "&tagId=&pageSize=12&caseManage=1",
     "list"},
    {"日程安排", "userAgendaRemindController/getAgendaCalendar",
     "allUserId=%u&appointData=%d&type=0&keyword=", "calendarList"},
    {"消息任务", "friendController/myFriends", "allUserId=%u&pageNum=0", "list"},
    {"消息任务", "teamOrgGroupController/getTeamGroupList",
     "allUserId=%u&teamType=&keyword=&friend=", "list"},
    {"任务指派", "teamCaseTaskController/getTeamCaseTaskListNew",
     "allUserId=%u&lawCaseId=&advisoryUnitId=&keyword=&pageNum=0&taskType=0&pageSize=20&status=100", "list"},
    {"工作记录", "lawCaseRecordController/getLawCaseRecordList",
     "allUserId=%u&source=1&founder=&stageLinkId=&keyword=&startDate=&endDate=&lawCaseId=&pageNum=0&pageSize="
     "6&advisoryUnitId=&recordType=",
     "list"},
    {"知识库", "knowledgeDocController/getKnowledgeDocCategory",
     "allUserId=%u&keyword=&order=&parentNodeId=", "list"},
    {"服务", "/sfj/quorbel/searchAdvisory",
     "bindAllUserId=%u&pageNum=1&isLocal=local&isFinish=false&isReplay=0&isWin=", "personAdvisoryList"},
    {"服务 消息设置", "/sfj/quorbel/getLawyerPushSet", "bindAllUserId=%b", ""},
    {"法律顾问", "advisoryUnitController/getAdvisoryunitList", "allUserId=%u&keyword=&pageNum=0&pageSize=5",
     "list"},
    {"法律顾问 bench", "advisoryUnitController/getAdvisoryIndex", "allUserId=%u&advisoryUnitId=%a",
     "advisoryUnitBean"},
    {"法律顾问 待办项目", "lawCaseTagController/getLawCaseTagList",
     "allUserId=%u&tagType=1&advisoryUnitId=%a", "list"},
    {"法律顾问 资料库", "legalDatabaseController/getUnitLegalDatabaseList", "advisoryUnitId=%a&allUserId=%u",
     "data"},
    {"Selvard", "/hetong/quorbel/checkHetongLawyer", "bindAllUserId=%b", "status"},
    {"Selvard join wizard", "/hetong/quorbel/contractList", "bindAllUserId=%b&status=100&pageNum=1", "data"},
    {"Selvard join wizard", "/hetong/quorbel/lawyerInfo", "bindAllUserId=%b", "lawyerInfo"},
    {"Selvard join wizard", "/hetong/quorbel/getLawyerAdvisoryType", "bindAllUserId=%b", "advisoryTypeList"},
    {"Selvard join wizard", "/hetong/quorbel/contentTemplet", "bindAllUserId=%b&type=1", "data"},
    {"Selvard join wizard", "/hetong/quorbel/lawyerServicePrice", "bindAllUserId=%b", "data"},
    {"user centre", "allUserController/getLawyerInfo", "allUserId=%u", ""},
    {"user centre", "userPrivacyConfigController/getUserPrivacyConfig", "allUserId=%u", "bean"},
};

// Containers and strings need content, but a number or a bool counts by being there, whatever its
// value. A "status" of 0 from checkHetongLawyer is therefore data, while null and a missing key
// fall through to the last line and give false.
bool guideHasData(const QJsonValue &value)
{
    if (value.isArray())
        return !value.toArray().isEmpty();
    if (value.isObject())
        return !value.toObject().isEmpty();
    if (value.isString())
        return !value.toString().isEmpty();
    return value.isDouble() || value.isBool();
}

// Answers say success in one of the service's ways; one that says nothing
// of it succeeded when it came.
bool guideSucceeded(const QJsonObject &reply, const char *success = nullptr)
{
    // An answer that was no JSON object or list arrives here as an empty object. Without this
    // check the missing "result" would pass as success below.
    if (reply.isEmpty())
        return false;
    // A missing key gives an undefined value, which is kept apart from false and null in the last
    // test of this function.
    const QJsonValue flag = reply.value(QStringLiteral("result"));
    // Comparing as text lets the number 3 and the string "3" both match "3". With an expected
    // value given, a missing "result" turns into an empty string and fails.
    if (success)
        return flag.toVariant().toString() == QLatin1String(success);
    // True needs its own comparison because its text form is "true", not "1". So true, 1 and "1"
    // pass, as does no "result" at all, while false, 0 and null fail.
    return flag.isUndefined() || flag == QJsonValue(true) ||
           flag.toVariant().toString() == QLatin1String("1");
}

} // namespace

// Follows the README's guide through the development service as every
// account it names: each place answers with data, the bench's counters
// count what the lists they open show, and the join wizard can be finished.
class tst_GuidePaths : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared, with a "_data" slot called just
    // before the test it feeds. Moving a slot changes what service state it meets.
    void initTestCase();
    void cleanupTestCase();

    void everyGuidePlaceAnswersWithData_data();
    void everyGuidePlaceAnswersWithData();
    void benchCountersCountWhatTheirListsShow();
    // Leaves its accounts with a submitted application, so a second run of the same rows against
    // the same service would not find the starting status they expect.
    void joinWizardReachesTheSubmittedApplication_data();
    void joinWizardReachesTheSubmittedApplication();

private:
    // The answer; one that is a bare list comes as its "list".
    QJsonObject ask(const QString &route, const Fields &form)
    {
        // For "loginController/login" this gives urlId "loginController" and actId "login". The
        // pair is used only for dispatcher actions; a site path is posted with the form alone.
        Fields all{{QStringLiteral("urlId"), route.section(QLatin1Char('/'), 0, 0)},
                   {QStringLiteral("actId"), route.section(QLatin1Char('/'), 1)}};
        const QJsonDocument reply = route.startsWith(QLatin1Char('/')) ? m_service.postForm(route, form)
                                                                       : m_service.postForm(all + form);
        // The wrapping lets callers read every answer as an object. An empty bare list becomes a
        // non-empty object holding an empty "list", so guideSucceeded accepts it and guideHasData
        // is what turns it down.
        return reply.isArray() ? QJsonObject{{QStringLiteral("list"), reply.array()}} : reply.object();
    }
    static Fields formOf(const QString &text, const GuideAccount &account)
    {
        // For the first account "allUserId=%u&status=1" becomes the pairs allUserId, u1001 and
        // status, 1. Values are taken as written, with no percent-decoding.
        Fields form;
        for (const QString &pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // Takes all that follows the first "=", so "keyword=" stays in the form as a field
            // with an empty value, as the pages send it.
            QString value = pair.section(QLatin1Char('='), 1);
            value.replace(QStringLiteral("%u"), QLatin1String(account.allUserId))
                .replace(QStringLiteral("%b"), QLatin1String(account.bindAllUserId))
                .replace(QStringLiteral("%p"), QLatin1String(account.phone))
                .replace(QStringLiteral("%a"), QLatin1String(account.unitId))
                .replace(QStringLiteral("%d"), QDate::currentDate().toString(Qt::ISODate));
            form.append({pair.section(QLatin1Char('='), 0, 0), value});
        }
        return form;
    }
    // Adds the certificate with a photo, as the certificate dialog saves it.
    bool addCertificate(const QString &allUserId, const QString &license);
    // Registers a new lawyer of the seeded office with the code the service
    // logs; his ids, empty when that failed.
    QPair<QString, QString> registerLawyer(const QString &phone);

    // Started once and kept for all the tests, so accounts, links and join statuses carry over
    // from one test to the next.
    DevServiceProcess m_service;
};

void tst_GuidePaths::initTestCase()
{
    // When a check in this function fails, Qt Test skips the test functions, so a service that did
    // not start shows up as one failure and not as one per row.
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    // The consultation service and the marketplace open after the
    // certificate check, which the README has the two colleagues pass
    // first: 李思涵 adds her certificate with a photo of it, 王浩然 links his
    // phone with the code the service logs.
    QVERIFY(addCertificate(QStringLiteral("u1002"), QStringLiteral("13301202110002002")));
    // The code has to be requested before the log is searched for it. This answer is not checked,
    // since a request that failed would show in the binding below.
    ask(QStringLiteral("accountController/sendCodeByRelationAccount"),
        {{"type", "1"}, {"account", "13900000003"}});
    const QString code = m_service.waitForLogLine(
        QRegularExpression(QStringLiteral("verification code for 13900000003: (\\d+)")));
    // Compares with a JSON true exactly; unlike in guideSucceeded, a 1 or "1" would not do here.
    QCOMPARE(ask(QStringLiteral("allUserController/bindingAccountByCode"),
                 {{"allUserId", "u1003"}, {"type", "1"}, {"account", "13900000003"}, {"code", code}})
                 .value("result"),
             QJsonValue(true));
}

// Builds the request by hand, because a file has to travel as multipart form data while ask sends
// plain fields. It posts the same urlId and actId pair that ask would, and gives false on a
// timeout or when "result" is anything but the string "1".
bool tst_GuidePaths::addCertificate(const QString &allUserId, const QString &license)
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const Fields fields = {{"urlId", "allUserController"}, {"actId", "checkLawyerLicense"},
                           {"allUserId", allUserId},       {"lawyerLicense", license},
                           {"delFileIdList", "[]"},        {"clientFlag", "windows"}};
    for (const auto &field : fields) {
        QHttpPart part;
        // Each plain field becomes a part of its own, named in its header, for example form-data;
        // name="urlId".
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(field.first));
        part.setBody(field.second.toUtf8());
        multi->append(part);
    }
    QHttpPart photo;
    // The filename is what marks this part as an uploaded file and not as one more text field.
    photo.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QStringLiteral("form-data; name=\"uploaded_file\"; filename=\"license.png\""));
    photo.setBody(QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
    multi->append(photo);
    QNetworkReply *reply =
        m_service.network().post(QNetworkRequest(QUrl(m_service.baseUrl() + "/vkq/mobile/enter")), multi);
    // The parts are read while the request is being sent, so they have to outlive the call to
    // post. As a child of the reply they are freed together with it.
    multi->setParent(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Asking isFinished first avoids waiting the full timeout for a signal that came before the
    // spy was set up.
    if (!reply->isFinished() && !finished.wait(DevServiceProcess::timeoutMs))
        return false;
    // Deletion waits until control is back in the event loop, so the body can still be read on the
    // next line.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object().value("result").toString() ==
           QLatin1String("1");
}

void tst_GuidePaths::cleanupTestCase()
{
    m_service.stop();
}

void tst_GuidePaths::everyGuidePlaceAnswersWithData_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("route");
    // Three accounts times 28 requests make 84 rows. The rows carry indexes into the tables
    // because plain ints need no metatype registration, and the row name tells account, place and
    // route.
    for (int a = 0; a < int(std::size(GuideAccounts)); ++a) {
        for (int r = 0; r < int(std::size(GuideRoutes)); ++r)
            QTest::addRow("%s %s %s", GuideAccounts[a].name, GuideRoutes[r].place, GuideRoutes[r].route)
                << a << r;
    }
}

void tst_GuidePaths::everyGuidePlaceAnswersWithData()
{
    QFETCH(int, account);
    QFETCH(int, route);
    const GuideRoute &place = GuideRoutes[route];
    const QJsonObject reply =
        ask(QLatin1String(place.route), formOf(QLatin1String(place.form), GuideAccounts[account]));
    // Goes into the failure message, cut to 400 bytes so that a long list does not flood the log.
    // It is a local because the checks below use its raw pointer.
    const QByteArray body = QJsonDocument(reply).toJson(QJsonDocument::Compact).left(400);
    QVERIFY2(guideSucceeded(reply, place.success), body.constData());
    // With an empty key the whole answer is the data, as for getLawyerPushSet, whose fields are
    // the record itself.
    const QJsonValue data = *place.data ? reply.value(QLatin1String(place.data)) : QJsonValue(reply);
    QVERIFY2(guideHasData(data), body.constData());
}

// "待办合同", "待办事项" and "待办项目" each open a list of the caller's; a
// counter that promised more than its list shows would send him to an
// empty page.
void tst_GuidePaths::benchCountersCountWhatTheirListsShow()
{
    // Sums the three counters over all the accounts and units, for the check after the loops.
    int nonZero = 0;
    for (const GuideAccount &account : GuideAccounts) {
        const QString user = QLatin1String(account.allUserId);
        const QJsonArray units =
            ask(QStringLiteral("advisoryUnitController/getAdvisoryunitList"),
                {{"allUserId", user}, {"keyword", ""}, {"pageNum", "0"}, {"pageSize", "50"}})
                .value("list")
                .toArray();
        // Without units the inner loop would not run, and the account would pass with nothing
        // compared.
        QVERIFY2(!units.isEmpty(), account.name);
        for (const QJsonValue &unit : units) {
            const QString unitId = unit.toObject().value("advisoryUnitId").toString();
            const QJsonObject bench = ask(QStringLiteral("advisoryUnitController/getAdvisoryIndex"),
                                          {{"allUserId", user}, {"advisoryUnitId", unitId}});
            // Counts the entries of one page of the task list. The bench test compares type "1"
            // with contractTaskNum and type "2" with taskNum, and a page holds 20, so the seeded
            // counts have to stay within that.
            const auto tasks = [&](const char *type) {
                return ask(QStringLiteral("teamCaseTaskController/getTeamCaseTaskListNew"),
                           {{"allUserId", user},
                            {"lawCaseId", ""},
                            {"advisoryUnitId", unitId},
                            {"keyword", ""},
                            {"pageNum", "0"},
                            {"taskType", type},
                            {"pageSize", "20"},
                            {"status", "100"}})
                    .value("list")
                    .toArray()
                    .size();
            };
            const QJsonArray categories =
                ask(QStringLiteral("lawCaseTagController/getLawCaseTagList"),
                    {{"allUserId", user}, {"tagType", "1"}, {"advisoryUnitId", unitId}})
                    .value("list")
                    .toArray();
            // Has to come before the case request, which takes the tagId of the first category;
            // first() may not be called on an empty array.
            QVERIFY2(!categories.isEmpty(), qPrintable(unitId));
            // Counts the cases under the first category alone, so caseNum is held against that one
            // list and not against all the unit's categories.
            const int cases = ask(QStringLiteral("lawCaseController/getLawCaseList"),
                                  {{"allUserId", user},
                                   {"pageNum", "0"},
                                   {"status", ""},
                                   {"advisoryUnitId", unitId},
                                   {"tagId", categories.first().toObject().value("tagId").toString()},
                                   {"pageSize", "50"},
                                   {"caseManage", "1"}})
                                  .value("list")
                                  .toArray()
                                  .size();
            const QString where = QStringLiteral("%1 %2").arg(QString::fromUtf8(account.name), unitId);
            // Checked before the counters because a missing counter reads as 0, and a failed
            // answer would then agree with lists that are empty.
            QVERIFY2(bench.value("result") == QJsonValue(true), qPrintable(where));
            QCOMPARE(bench.value("contractTaskNum").toInt(), tasks("1"));
            QCOMPARE(bench.value("taskNum").toInt(), tasks("2"));
            QCOMPARE(bench.value("caseNum").toInt(), cases);
            nonZero += bench.value("contractTaskNum").toInt() + bench.value("taskNum").toInt() +
                       bench.value("caseNum").toInt();
        }
    }
    // Zero everywhere would agree too and show nothing.
    QVERIFY(nonZero > 0);
}

// Goes through the sign-up as a user does: request a code, read it from the log, register, then
// log in. The login is needed because both ids are taken from its "bean"; if it fails, they come
// out as empty strings.
QPair<QString, QString> tst_GuidePaths::registerLawyer(const QString &phone)
{
    // The README's registration password: the form keeps at most nine characters.
    const QString password = QStringLiteral("mingli123");
    ask(QStringLiteral("accountController/sendCodeByPhoneForRegister"), {{"phone", phone}});
    // The phone number is part of the pattern, so a code logged earlier for another number, such
    // as the one from initTestCase, cannot match.
    const QString code = m_service.waitForLogLine(
        QRegularExpression(QStringLiteral("verification code for %1: (\\d+)").arg(phone)));
    const QJsonObject registered =
        ask(QStringLiteral("registerController/register"), {{"phone", phone},
                                                            {"realname", QStringLiteral("周新律")},
                                                            {"password", password},
                                                            {"email", "zhou@mingli.law"},
                                                            {"code", code},
                                                            {"allOfficeId", "of1001"}});
    // Here "result" has to be the JSON number 1, as toInt gives 0 for a string or a bool.
    if (code.isEmpty() || registered.value("result").toInt() != 1)
        return {};
    const QJsonObject login = ask(QStringLiteral("loginController/login"),
                                  {{"account", phone}, {"password", password}, {"version", "1.0.0.41"}});
    const QJsonObject bean = login.value("bean").toObject();
    return {bean.value("allUserId").toString(), bean.value("bindAllUserId").toString()};
}

void tst_GuidePaths::joinWizardReachesTheSubmittedApplication_data()
{
    QTest::addColumn<QString>("bindAllUserId");
    QTest::addColumn<int>("status");
    // The status column is what checkHetongLawyer has to answer before the wizard starts. The
    // empty id in the last row tells the test to register an account first.
    QTest::newRow("李思涵, not applied") << "b1002" << 0;
    QTest::newRow("王浩然, refused") << "b1003" << 3;
    QTest::newRow("a new account") << "" << 0;
}

// The wizard's steps as the pages send them: the profile with its areas of
// expertise, the prices, the submission; a refused application is
// withdrawn first.
void tst_GuidePaths::joinWizardReachesTheSubmittedApplication()
{
    QFETCH(QString, bindAllUserId);
    QFETCH(int, status);
    // Uses a number that none of the seeded accounts has. The caller needs only the marketplace
    // id, the second of the pair.
    if (bindAllUserId.isEmpty())
        bindAllUserId = registerLawyer(QStringLiteral("13700000009")).second;
    QVERIFY(!bindAllUserId.isEmpty());
    // Takes the form by value, so putting the id in front changes a copy. The id is captured by
    // reference and is already settled at this point.
    const auto site = [&](const char *path, Fields form) {
        form.prepend({QStringLiteral("bindAllUserId"), bindAllUserId});
        return ask(QStringLiteral("/hetong/quorbel/") + QLatin1String(path), form);
    };
    QCOMPARE(site("checkHetongLawyer", {}).value("status").toInt(), status);

    const QJsonObject profile = site("lawyerInfo", {});
    QVERIFY(guideSucceeded(profile));
    QVERIFY(!profile.value("lawyerInfo").toObject().value("realname").toString().isEmpty());
    const QJsonArray types = profile.value("advisoryTypeList").toArray();
    QVERIFY(!types.isEmpty());
    // Taken from the service's own list, so the test does not depend on particular ids.
    const QString typeId = types.first().toObject().value("id").toString();
    // The type ids travel as a JSON array inside a text field: an id of 5 would be sent as ["5"].
    QVERIFY(
        guideSucceeded(site("updateLawyerInfo", {{"latitude", "30.27"},
                                                 {"longitude", "120.13"},
                                                 {"address", "杭州市西湖区文三路 90 号"},
                                                 {"description", "执业律师，专注劳动争议。"},
                                                 {"advisoryTypeId", QStringLiteral("[\"%1\"]").arg(typeId)},
                                                 {"delFileId", "[]"}})));
    // Reads the profile back, so the test checks what was stored and not just that the update was
    // accepted. The chosen type has to show in both answers that report it.
    const QJsonObject saved = site("lawyerInfo", {});
    QCOMPARE(saved.value("lawyerInfo").toObject().value("description").toString(),
             QString("执业律师，专注劳动争议。"));
    QCOMPARE(saved.value("advisoryTypeIds").toArray(), QJsonArray{typeId});
    QCOMPARE(site("getLawyerAdvisoryType", {}).value("advisoryTypeIds").toArray(), QJsonArray{typeId});

    QVERIFY(guideSucceeded(site("lawyerServicePrice", {})));
    QVERIFY(guideSucceeded(site("updateServicePrice", {{"hetongAdvisoryPrice", "60"},
                                                       {"videoAdvisoryPrice", "120"},
                                                       {"hetongPhonePrice", "120"},
                                                       {"hetongMeetPrice", "300"}})));
    // Sent as the text "300" but expected back as a JSON number, because toInt would turn a string
    // into 0.
    QCOMPARE(site("lawyerServicePrice", {}).value("data").toObject().value("hetongMeetPrice").toInt(), 300);

    // The refused account goes from 3 to 4 to 2, the others straight from 0 to 2.
    if (status == 3)
        QVERIFY(guideSucceeded(site("updateLawyerStatus", {{"status", "4"}})));
    QVERIFY(guideSucceeded(site("updateLawyerStatus", {{"status", "2"}})));
    QCOMPARE(site("checkHetongLawyer", {}).value("status").toInt(), 2);
}

QTEST_MAIN(tst_GuidePaths)
#include "tst_GuidePaths.moc"
