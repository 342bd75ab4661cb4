/*
 * Runs the schedule requests of ScheduleOption over real HTTP against a local FakeService and
 * checks both directions: the fields and headers the service recorded, and the signals a prepared
 * reply sets off. initTestCase() points the network layer at the service once, and init() wipes
 * routes, recorded requests and the fallback reply before each case and each data row, so a case
 * sees its own traffic only. Cases that go through many requests name them by actId and leave the
 * call to send(), whose fixed arguments the expected values rely on. Replies arrive through the
 * event loop, so a case must wait before it compares.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "schedule/net/ScheduleOption.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// The schedule API against the service stand-in: what each request sends,
// and which signal each reply gives.
class tst_ScheduleOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void addWithNothingOptionalSendsTheBareParts();
    void addSendsRelatedFilesAndUploads();
    void updateSendsRemindersAndLists();
    void formRequestsKeepTheirFieldOrder_data();
    void formRequestsKeepTheirFieldOrder();
    void resultReplies_data();
    void resultReplies();
    void listRepliesOfOddShape();
    void bodyThatIsNoJsonGivesOneSignalWithDefaults_data();
    void bodyThatIsNoJsonGivesOneSignalWithDefaults();
    void listRequestsHandTheirUserDataBack();
    void unknownNumbersAndRefusedConnectionsGiveNothing();

private:
    // Sends the request named by actId with fixed arguments.
    static void send(ScheduleOption &option, const QString &actId);

    // Members are destroyed in reverse order: the sandbox goes first, then the temporary directory
    // with the cache and the database in it, and the service last.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_ScheduleOption::initTestCase()
{
    // The service has to be running before it is handed on as the target of the requests. If this
    // check fails, Qt Test runs none of the cases.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and transfer database go into the temporary directory, so a run neither reads nor
    // leaves files of the user's own. Both are set before the first ScheduleOption is built.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Qt Test calls this before every test function and again before every data row. Without the
// cleared list, waitForRequests(1) could be satisfied by the request of an earlier row, and
// lastRequest() could return it.
void tst_ScheduleOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A request without a route of its own still gets a valid, empty JSON object, so cases that
    // look only at what was sent need not prepare a reply. This also replaces a fallback left by
    // the previous row.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_ScheduleOption::cleanupTestCase()
{
    m_service.stop();
}

// The argument values are part of the tests: the tables expect page size 15, end date 2026-01-11
// or page 3 because they are passed here, so a change has to be made in both places. The name must
// equal the actId the request sends, which formRequestsKeepTheirFieldOrder() compares. An unknown
// name fails the case but returns from this helper only.
void tst_ScheduleOption::send(ScheduleOption &option, const QString &actId)
{
    const QString me = QStringLiteral("u1");
    if (actId == QLatin1String("getAgendaRemindById"))
        option.getAgendaRemindById(me, QStringLiteral("ag1"));
    else if (actId == QLatin1String("delAgenda"))
        option.delAgenda(me, QStringLiteral("ag1"));
    else if (actId == QLatin1String("updateAgenda"))
        option.updateAgenda(QStringLiteral("ag1"), QStringLiteral("c"), QString(), me,
                            QStringLiteral("2026-01-05 09:00"), QString(), QStringLiteral("1401"), {}, {}, {},
                            {});
    else if (actId == QLatin1String("addUserAgenda"))
        option.addUserAgenda(QStringLiteral("c"), QString(), me, QStringLiteral("2026-01-05 09:00"),
                             QString(), QStringLiteral("1401"), {}, {}, {}, {});
    else if (actId == QLatin1String("getAgendaListByAppointData"))
        option.getAgendaListByAppointData(me, QStringLiteral("开庭"), QStringLiteral("2026-01-05"), 0,
                                          QStringLiteral("4"));
    else if (actId == QLatin1String("getAllAgendaList"))
        option.getAllAgendaList(me, QString(), QStringLiteral("case-7"), QString(), 2, 15,
                                QStringLiteral("2026-01-05"), QStringLiteral("0"), QStringLiteral("4"),
                                QString(), QString());
    else if (actId == QLatin1String("getAgendaListByCustom"))
        option.getAgendaListByCustom(me, QStringLiteral("1402"), QString(), QStringLiteral("2026-01-05"));
    else if (actId == QLatin1String("getAgendaCalendar"))
        option.getAgendaCalendar(me, QStringLiteral("2026-01-05"), QStringLiteral("0"), QString());
    else if (actId == QLatin1String("getWeekShedule"))
        option.getWeekShedule(me, QStringLiteral("1401"), QStringLiteral("k"), QStringLiteral("2026-01-05"),
                              QStringLiteral("2026-01-11"));
    else if (actId == QLatin1String("updateAgendaFinish"))
        option.updateAgendaFinish(me, QStringLiteral("ag1"), 1);
    else if (actId == QLatin1String("getEveryDayShedule"))
        option.getEveryDayShedule(me, QStringLiteral("2026-01-05"), QString(), QString(), QString());
    else if (actId == QLatin1String("getMoreSchedulePaging"))
        option.getMoreSchedulePaging(me, QStringLiteral("2026-01-05"), QString(), QString(), 3);
    else
        QFAIL(qPrintable(QStringLiteral("no request ") + actId));
}

void tst_ScheduleOption::addWithNothingOptionalSendsTheBareParts()
{
    ScheduleOption option(nullptr);
    option.addUserAgenda(QStringLiteral("会见 & 阅卷"), QStringLiteral("case-1"), QStringLiteral("u1"),
                         QStringLiteral("2026-01-05 09:30"), QStringLiteral("看守所"), QStringLiteral("1401"),
                         {}, {}, {}, {});
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
    // Empty lists are not treated alike: the receivers are still sent, as an empty JSON array,
    // whereas the related files leave no relevanceFileId field at all.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "content", "startdate", "address",
                          "type", "receiverIdList", "clientFlag"}));
    // fieldNames() leaves out file parts, as the upload case shows, where the last name is
    // clientFlag although a file part follows. Counting the parts proves that no file part was
    // added to the ten fields.
    QCOMPARE(request.parts.size(), 10);
    QCOMPARE(request.urlId(), QStringLiteral("userAgendaRemindController"));
    QCOMPARE(request.actId(), QStringLiteral("addUserAgenda"));
    // Multipart values travel without URL escaping, so the ampersand and the Chinese text must
    // arrive exactly as they were given.
    QCOMPARE(request.field("content"), QStringLiteral("会见 & 阅卷"));
    QCOMPARE(request.field("receiverIdList"), QStringLiteral("[]"));
    // The number travels as a request header, not as a form part, and therefore does not appear in
    // the field list above.
    QCOMPARE(request.header("actionId"), QByteArray("305"));
}

void tst_ScheduleOption::addSendsRelatedFilesAndUploads()
{
    const QString path = m_dir.filePath(QStringLiteral("证据.txt"));
    {
        // The inner block closes the file before the request is made; until then the text could
        // still sit in QFile's write buffer and the upload would read an empty file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("evidence");
    }
    ScheduleOption option(nullptr);
    option.addUserAgenda(QStringLiteral("c"), QString(), QStringLiteral("u1"),
                         QStringLiteral("2026-01-05 09:30"), QString(), QStringLiteral("1402"), {},
                         QStringList{"u2", "u3"}, {path}, QStringList{"f1", "f2"});
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    // The related files go out under one repeated name: first the whole list as a JSON array, then
    // each id by itself. Two ids therefore give three fields.
    QCOMPARE(request.fields("relevanceFileId"), (QStringList{R"(["f1","f2"])", "f1", "f2"}));
    QCOMPARE(request.field("receiverIdList"), QStringLiteral(R"(["u2","u3"])"));
    QCOMPARE(request.fieldNames().last(), QStringLiteral("clientFlag"));
    // The upload comes after clientFlag, the last ordinary field, and carries the bare file name
    // without its directory.
    QCOMPARE(request.parts.last().name, QStringLiteral("uploaded_file"));
    QCOMPARE(request.parts.last().fileName, QStringLiteral("证据.txt"));
    QCOMPARE(request.parts.last().data, QByteArray("evidence"));
    // No transfer record: the upload does not show in the transfer window.
    QVERIFY(!request.hasHeader("dataBaseId"));
}

void tst_ScheduleOption::updateSendsRemindersAndLists()
{
    // The members are filled in another order than the JSON below lists them, so the expected text
    // does not depend on the order of these lines.
    RemindInfo remind;
    remind.remindId = QStringLiteral("r1");
    remind.remindtype = 202;
    remind.reminddate = QStringLiteral("2026-01-05 09:00");
    remind.remindtypename = QStringLiteral("邮件提醒");
    remind.agendaId = QStringLiteral("ag1");
    ScheduleOption option(nullptr);
    option.updateAgenda(QStringLiteral("ag1"), QStringLiteral("c"), QStringLiteral("case-1"),
                        QStringLiteral("u1"), QStringLiteral("2026-01-05 09:30"), QStringLiteral("a"),
                        QStringLiteral("1401"), {remind}, QStringList{"af1"}, {}, {});
    option.updateAgenda(QStringLiteral("ag1"), QStringLiteral("c"), QString(), QStringLiteral("u1"),
                        QStringLiteral("2026-01-05 09:30"), QString(), QStringLiteral("1401"), {}, {}, {},
                        {});
    QVERIFY(m_service.waitForRequests(2));
    const QVector<FakeService::Request> requests = m_service.requests();
    // Both requests are under way together and may be recorded in either order, so they are told
    // apart by the presence of remindList. Should neither have it, withRemind is simply the last
    // one and the field comparison below fails.
    const FakeService::Request &withRemind =
        requests.first().hasField("remindList") ? requests.first() : requests.last();
    const FakeService::Request &without =
        requests.first().hasField("remindList") ? requests.last() : requests.first();
    QCOMPARE(withRemind.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "id", "lawCaseId", "content", "startdate", "address",
                          "type", "remindList", "delFileIdList", "receiverIdList", "clientFlag"}));
    QCOMPARE(withRemind.field("remindList"),
             QStringLiteral(R"([{"agendaId":"ag1","remindId":"r1","reminddate":"2026-01-05 09:00",)"
                            R"("remindtype":202,"remindtypename":"邮件提醒"}])"));
    QCOMPARE(withRemind.field("delFileIdList"), QStringLiteral(R"(["af1"])"));
    QCOMPARE(withRemind.field("receiverIdList"), QStringLiteral("[]"));
    QCOMPARE(withRemind.header("actionId"), QByteArray("304"));
    // An empty reminder list leaves its field out, while an empty list of files to delete is still
    // sent as an empty array.
    QVERIFY(!without.hasField("remindList"));
    QCOMPARE(without.field("delFileIdList"), QStringLiteral("[]"));
}

// The fields column holds only what lies between urlId and actId at the front and clientFlag at
// the end, which the test adds itself. One field per row is also checked by value; that value
// comes from the matching call in send().
void tst_ScheduleOption::formRequestsKeepTheirFieldOrder_data()
{
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("actionId");
    QTest::addColumn<QString>("checkedField");
    QTest::addColumn<QString>("checkedValue");
    QTest::newRow("detail") << "getAgendaRemindById" << QStringList{"allUserId", "id"} << QByteArray("302")
                            << "id"
                            << "ag1";
    QTest::newRow("delete") << "delAgenda" << QStringList{"allUserId", "id"} << QByteArray("303") << "id"
                            << "ag1";
    QTest::newRow("date") << "getAgendaListByAppointData"
                          << QStringList{"allUserId", "keyword", "appointData", "type", "status"}
                          << QByteArray("306") << "type"
                          << "0";
    // Four of the eleven arguments in send() are empty strings, yet all eleven names are expected:
    // an empty value does not drop its field.
    QTest::newRow("all") << "getAllAgendaList"
                         << QStringList{"allUserId", "keyword",    "type",        "lawCaseId",
                                        "pageNum",   "pageSize",   "appointData", "showBefore",
                                        "status",    "searchType", "founder"}
                         << QByteArray("308") << "pageSize"
                         << "15";
    QTest::newRow("custom") << "getAgendaListByCustom"
                            << QStringList{"allUserId", "keyword", "type", "parameter"} << QByteArray("309")
                            << "parameter"
                            << "2026-01-05";
    QTest::newRow("calendar") << "getAgendaCalendar"
                              << QStringList{"allUserId", "appointData", "type", "keyword"}
                              << QByteArray("310") << "type"
                              << "0";
    // The order sent is not the order of the parameters: getWeekShedule() takes type and keyword
    // before the two dates, but the form has the dates first. Swapped arguments would show here as
    // a wrong endDate.
    QTest::newRow("week") << "getWeekShedule"
                          << QStringList{"allUserId", "startDate", "endDate", "type", "keyword"}
                          << QByteArray("312") << "endDate"
                          << "2026-01-11";
    QTest::newRow("finish") << "updateAgendaFinish" << QStringList{"allUserId", "id", "finish"}
                            << QByteArray("313") << "finish"
                            << "1";
    QTest::newRow("day") << "getEveryDayShedule"
                         << QStringList{"allUserId", "appointData", "appointMonth", "type", "keyword"}
                         << QByteArray("314") << "appointData"
                         << "2026-01-05";
    QTest::newRow("earlier") << "getMoreSchedulePaging"
                             << QStringList{"allUserId", "appointData", "type", "keyword", "pageNum"}
                             << QByteArray("315") << "pageNum"
                             << "3";
}

void tst_ScheduleOption::formRequestsKeepTheirFieldOrder()
{
    QFETCH(QString, actId);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, actionId);
    QFETCH(QString, checkedField);
    QFETCH(QString, checkedValue);
    ScheduleOption option(nullptr);
    send(option, actId);
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    // Only the start is compared, so a charset or other parameter after the media type does no
    // harm.
    QVERIFY(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    QCOMPARE(request.urlId(), QStringLiteral("userAgendaRemindController"));
    QCOMPARE(request.actId(), actId);
    // For the detail row this makes urlId, actId, allUserId, id, clientFlag. The lists are
    // compared in order, so a missing, extra or moved field fails.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId"} + fields + QStringList{"clientFlag"}));
    QCOMPARE(request.field("allUserId"), QStringLiteral("u1"));
    QCOMPARE(request.field(checkedField), checkedValue);
    QCOMPARE(request.header("actionId"), actionId);
}

void tst_ScheduleOption::resultReplies_data()
{
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("expected");
    // The change answers with the JSON boolean alone; the others take "true" as text too.
    QTest::newRow("update bool") << "updateAgenda" << QByteArray(R"({"result":true})") << true;
    QTest::newRow("update text") << "updateAgenda" << QByteArray(R"({"result":"true"})") << false;
    // A reply without a result still has to produce the signal, with false, so that whoever waits
    // for the outcome hears of it.
    QTest::newRow("update missing") << "updateAgenda" << QByteArray(R"({})") << false;
    QTest::newRow("add text") << "addUserAgenda" << QByteArray(R"({"result":"true"})") << true;
    QTest::newRow("add false") << "addUserAgenda" << QByteArray(R"({"result":false})") << false;
    QTest::newRow("finish text") << "updateAgendaFinish" << QByteArray(R"({"result":"true"})") << true;
    // The number 1 does not count as true, not even for the requests that accept the text.
    QTest::newRow("finish number") << "updateAgendaFinish" << QByteArray(R"({"result":1})") << false;
    // The id stands in the body because the signal is not simply given the id of the request: for
    // a body that is no JSON, the same call must report an empty one.
    QTest::newRow("delete bool") << "delAgenda" << QByteArray(R"({"result":true,"id":"ag1"})") << true;
    QTest::newRow("delete text") << "delAgenda" << QByteArray(R"({"result":"true","id":"ag1"})") << true;
}

void tst_ScheduleOption::resultReplies()
{
    QFETCH(QString, actId);
    QFETCH(QByteArray, body);
    QFETCH(bool, expected);
    // The body is captured by copy because the service keeps the handler after this function has
    // returned, until init() replaces it.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    ScheduleOption option(nullptr);
    QList<bool> results;
    QStringList deletedIds;
    // The three signals that carry only a bool share one recorder, and the delete signal adds to
    // the same list. A reply that set off the wrong one of them as well would make the list longer
    // than one.
    const auto record = [&results](bool result) {
        results.append(result);
    };
    connect(&option, &ScheduleOption::signalUpdateAgendaReply, this, record);
    connect(&option, &ScheduleOption::signalAddUserAgendaReply, this, record);
    connect(&option, &ScheduleOption::signalUpdateAgendaFinish, this, record);
    connect(&option, &ScheduleOption::signalDeleteAgendaReply, this, [&](bool result, const QString &id) {
        results.append(result);
        deletedIds.append(id);
    });
    send(option, actId);
    // Runs the event loop until the reply has been handled, and fails when nothing comes within
    // QTRY_COMPARE's default of five seconds.
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results.first(), expected);
    if (actId == QLatin1String("delAgenda"))
        QCOMPARE(deletedIds, QStringList{"ag1"});
}

// Each reply here is valid JSON whose shape differs in part from what its handler reads. The rule
// checked is that unusable parts are passed over, the usable rest is kept, and the signal comes in
// any case.
void tst_ScheduleOption::listRepliesOfOddShape()
{
    ScheduleOption option(nullptr);
    QVector<ScheduleNet::ScheduleDetailReply> details;
    QVector<QVector<ScheduleNet::AgendaCalendarBean>> calendars;
    QVector<QVector<ScheduleNet::WeekSchedule>> weeks;
    QVector<QPair<bool, QVector<ScheduleNet::EverySchedule>>> days;
    connect(&option, &ScheduleOption::signalAgendaReminByIdReply, this,
            [&](const ScheduleNet::ScheduleDetailReply &detail) { details.append(detail); });
    connect(&option, &ScheduleOption::signalAgendaCalendar, this,
            [&](const QVector<ScheduleNet::AgendaCalendarBean> &cells) { calendars.append(cells); });
    connect(&option, &ScheduleOption::signalGetWeekShedule, this,
            [&](const QVector<ScheduleNet::WeekSchedule> &week) { weeks.append(week); });
    connect(&option, &ScheduleOption::signalGetEveryDayShedule, this,
            [&](bool more, const QVector<ScheduleNet::EverySchedule> &list) {
                days.append({more, list});
            });

    m_service.onAction("userAgendaRemindController", "getAgendaRemindById",
                       FakeService::Reply::json(R"({"result":true,"id":"ag1","content":"not in a bean"})"));
    send(option, QStringLiteral("getAgendaRemindById"));
    QTRY_COMPARE(details.size(), 1);
    // The id and content at the top level of the reply are not picked up; the signal carries a
    // detail with empty members.
    QVERIFY(details.first().id.isEmpty());
    QVERIFY(details.first().content.isEmpty());

    m_service.onAction("userAgendaRemindController", "getAgendaCalendar",
                       FakeService::Reply::json(R"({"result":true,"list":[{"date":"2026-01-05"}]})"));
    send(option, QStringLiteral("getAgendaCalendar"));
    QTRY_COMPARE(calendars.size(), 1);
    // The entry sits under the key list, which the calendar reply does not read, so the result is
    // empty even though an entry was sent.
    QVERIFY(calendars.first().isEmpty());

    // The week reply is a bare array; an object in its place reads empty.
    m_service.onAction("userAgendaRemindController", "getWeekShedule",
                       [](const FakeService::Request &request) {
                           // The keyword chooses the reply: send() passes k and gets the array, in
                           // which the 7 is no object and is skipped, leaving one week entry. The
                           // later call with an empty keyword gets the object.
                           return FakeService::Reply::json(
                               request.field("keyword") == QLatin1String("k")
                                   ? R"([{"date":"2026-01-05","scheduleNum":2,"agendaNum":1}, 7])"
                                   : R"({"list":[{"date":"2026-01-05"}]})");
                       });
    send(option, QStringLiteral("getWeekShedule"));
    QTRY_COMPARE(weeks.size(), 1);
    // Sent only after the first answer has arrived, so that first() and last() below surely belong
    // to the array and the object in that order.
    option.getWeekShedule(QStringLiteral("u1"), QString(), QString(), QStringLiteral("2026-01-05"),
                          QStringLiteral("2026-01-11"));
    QTRY_COMPARE(weeks.size(), 2);
    QCOMPARE(weeks.first().size(), 1);
    QCOMPARE(weeks.first().first().scheduleNum, 2);
    QCOMPARE(weeks.first().first().agendaNum, 1);
    QVERIFY(weeks.last().isEmpty());

    m_service.onAction("userAgendaRemindController", "getEveryDayShedule", FakeService::Reply::json(R"({
        "result":true, "more":true,
        "list":[{"date":"2026-01-05","total":1,"agendaList":[{"id":"ag1","type":1402}]}, "x"]})"));
    send(option, QStringLiteral("getEveryDayShedule"));
    QTRY_COMPARE(days.size(), 1);
    QVERIFY(days.first().first);
    // The text "x" in the list is skipped like the 7 in the week reply, so one day remains, with
    // its agenda intact.
    QCOMPARE(days.first().second.size(), 1);
    QCOMPARE(days.first().second.first().date, QStringLiteral("2026-01-05"));
    QCOMPARE(days.first().second.first().agendaList.first().type, 1402);
}

void tst_ScheduleOption::bodyThatIsNoJsonGivesOneSignalWithDefaults_data()
{
    QTest::addColumn<QString>("actId");
    // The row's name is also the request, so each entry must be one that send() knows. A new
    // request needs a line here, a branch there and a connection in the test below.
    for (const char *actId :
         {"getAgendaRemindById", "delAgenda", "updateAgenda", "addUserAgenda", "getAgendaListByAppointData",
          "getAllAgendaList", "getAgendaListByCustom", "getAgendaCalendar", "getWeekShedule",
          "updateAgendaFinish", "getEveryDayShedule", "getMoreSchedulePaging"})
        QTest::newRow(actId) << QString::fromLatin1(actId);
}

// A successful reply whose body cannot be parsed must still end in exactly one signal with default
// values. Every connection notes a short name, with an exclamation mark added when a value is not
// the default: a deletion reported as true would be noted as "delete!".
void tst_ScheduleOption::bodyThatIsNoJsonGivesOneSignalWithDefaults()
{
    QFETCH(QString, actId);
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::text("<html>busy</html>"); });
    ScheduleOption option(nullptr);
    QStringList received;
    const auto note = [&received](const QString &what) {
        received.append(what);
    };
    connect(&option, &ScheduleOption::signalAgendaReminByIdReply, this,
            [&](const ScheduleNet::ScheduleDetailReply &r) { note(r.id.isEmpty() ? "detail" : "detail!"); });
    connect(&option, &ScheduleOption::signalDeleteAgendaReply, this,
            [&](bool r, const QString &id) { note(!r && id.isEmpty() ? "delete" : "delete!"); });
    connect(&option, &ScheduleOption::signalUpdateAgendaReply, this,
            [&](bool r) { note(!r ? "update" : "update!"); });
    connect(&option, &ScheduleOption::signalAddUserAgendaReply, this,
            [&](bool r) { note(!r ? "add" : "add!"); });
    connect(&option, &ScheduleOption::signalListByAppointDate, this,
            [&](const ScheduleNet::CalendarScheduleReply &r) {
                note(r.agendaList.isEmpty() && r.dataList.isEmpty() ? "date" : "date!");
            });
    connect(&option, &ScheduleOption::signalAllAgendaList, this,
            [&](const ScheduleNet::UserAgendaRemindReply &r) {
                note(r.list.isEmpty() && r.totalPage == 0 ? "all" : "all!");
            });
    connect(&option, &ScheduleOption::signalListByCoustom, this,
            [&](const ScheduleNet::TodayScheduleReply &r) {
                note(r.agendaList.isEmpty() && r.totleNum == 0 ? "custom" : "custom!");
            });
    connect(&option, &ScheduleOption::signalAgendaCalendar, this,
            [&](const QVector<ScheduleNet::AgendaCalendarBean> &r) {
                note(r.isEmpty() ? "calendar" : "calendar!");
            });
    connect(&option, &ScheduleOption::signalGetWeekShedule, this,
            [&](const QVector<ScheduleNet::WeekSchedule> &r) { note(r.isEmpty() ? "week" : "week!"); });
    connect(&option, &ScheduleOption::signalUpdateAgendaFinish, this,
            [&](bool r) { note(!r ? "finish" : "finish!"); });
    connect(&option, &ScheduleOption::signalGetEveryDayShedule, this,
            [&](bool more, const QVector<ScheduleNet::EverySchedule> &r) {
                note(!more && r.isEmpty() ? "day" : "day!");
            });
    connect(
        &option, &ScheduleOption::signalGetMoreSchedulePaging, this,
        [&](const ScheduleNet::MoreEverySchedule &r) { note(r.list.isEmpty() ? "earlier" : "earlier!"); });
    QSignalSpy finished(&option, &NetworkOption::signalTransferFinished);
    send(option, actId);
    // The end of the transfer is awaited rather than the reply signal, so a missing signal shows
    // up as a count of 0 in the next line. This relies on the reply signal being emitted before
    // signalTransferFinished.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(received.size(), 1);
    QVERIFY2(!received.first().endsWith(QLatin1Char('!')), qPrintable(received.first()));
}

// Two pages are requested at once through one object, and replyUserData() must name the right
// request while each answer is being delivered. Callers can thus discard an answer that belongs to
// an earlier state of their list.
void tst_ScheduleOption::listRequestsHandTheirUserDataBack()
{
    m_service.setFallback([](const FakeService::Request &request) {
        // Each page names itself in its answer, and the first answers last
        // (usually: a loaded machine may deliver them in either order), so
        // each answer must carry its own request's user data, whatever the order.
        const QString page = request.field("pageNum");
        FakeService::Reply reply = FakeService::Reply::json(
            QStringLiteral(R"({"result":true,"pageNum":%1,"list":[]})").arg(page).toUtf8());
        // The delay makes the answers overtake each other: page 2 normally arrives before page 1.
        // It stays well below the five seconds that QTRY_COMPARE waits.
        if (page == QLatin1String("1"))
            reply.delayMs = 1500;
        return reply;
    });
    ScheduleOption option(nullptr);
    QStringList generations;
    connect(&option, &ScheduleOption::signalGetMoreSchedulePaging, this,
            [&](const ScheduleNet::MoreEverySchedule &r) {
                // replyUserData() has to be read inside the slot, because it is valid only while
                // the signal is being delivered. The page number comes from the reply body, so
                // each entry pairs the data of the request with the answer actually received.
                generations.append(
                    QStringLiteral("%1 answers page %2").arg(option.replyUserData()).arg(r.pageNum));
            });
    QStringList finishedIds;
    // No user data is passed to updateAgendaFinish(); the agenda id takes its place, so the slot
    // can tell which entry was changed.
    connect(&option, &ScheduleOption::signalUpdateAgendaFinish, this,
            [&] { finishedIds.append(option.replyUserData()); });
    option.getMoreSchedulePaging(QStringLiteral("u1"), QStringLiteral("2026-01-05"), QString(), QString(), 1,
                                 QStringLiteral("gen-1"));
    option.getMoreSchedulePaging(QStringLiteral("u1"), QStringLiteral("2026-01-05"), QString(), QString(), 2,
                                 QStringLiteral("gen-2"));
    option.updateAgendaFinish(QStringLiteral("u1"), QStringLiteral("ag9"), 0);
    QTRY_COMPARE(generations.size(), 2);
    QTRY_COMPARE(finishedIds.size(), 1);
    // Sorting removes the order of arrival, which the test does not prescribe. A mix-up would
    // still show, for instance as "gen-1 answers page 2".
    generations.sort();
    QCOMPARE(generations, (QStringList{"gen-1 answers page 1", "gen-2 answers page 2"}));
    QCOMPARE(finishedIds, QStringList{"ag9"});
    // Once the replies are handled the value is empty again, so data of an old reply cannot be
    // taken for that of a later one.
    QVERIFY(option.replyUserData().isEmpty());
}

// Covers the replies that must stay silent: those with an action number the class does not handle,
// and one whose connection failed. This differs from an unreadable body, which still gives a
// signal with defaults.
void tst_ScheduleOption::unknownNumbersAndRefusedConnectionsGiveNothing()
{
    m_service.setFallback([](const FakeService::Request &) {
        // The body is well-formed and reports success, so silence cannot come from unreadable
        // content; only the number is left as the cause.
        return FakeService::Reply::json(R"({"result":true,"list":[],"calendarList":[]})");
    });
    ScheduleOption option(nullptr);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = option.metaObject();
    // methodOffset() skips the inherited methods, so only signals declared by ScheduleOption
    // itself are watched; signalTransferFinished of the base class may still fire. The "2" is the
    // prefix that the SIGNAL() macro puts before a signature, which QSignalSpy expects. The spies
    // are held by pointer because a QObject cannot be copied or moved.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(&option, "2" + method.methodSignature()));
    }
    // Guards the loop above: with no spies the final check would pass without testing anything.
    // The number has to be adjusted when a signal is added or removed.
    QCOMPARE(int(spies.size()), 16);

    // Requests straight through the object's own access manager, as a reply
    // of a number the class does not know would reach it.
    auto *manager = option.findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    QTcpServer closed;
    // Listening lets the system choose a free port, and closing the server leaves that port with
    // nobody on it, so a connection there is refused at once.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    // 299 and 316 lie below and above the numbers used by the requests in this test, 302 to 315.
    // 310 is the calendar's number, so in the third entry only the refused connection can keep its
    // signal from coming.
    const QList<QPair<QString, QByteArray>> targets{{m_service.url(FakeService::dispatcherPath()), "299"},
                                                    {m_service.url(FakeService::dispatcherPath()), "316"},
                                                    {refusedUrl, "310"}};
    QList<QNetworkReply::NetworkError> errors;
    for (const auto &target : targets) {
        QNetworkRequest request{QUrl(target.first)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        request.setRawHeader("actionId", target.second);
        QNetworkReply *reply = manager->post(request, QByteArray("urlId=userAgendaRemindController"));
        // The object's own reply slot has run when this one does.
        connect(reply, &QNetworkReply::finished, this, [&errors, reply] { errors.append(reply->error()); });
    }
    QTRY_COMPARE(errors.size(), 3);
    // The three requests may end in any order, so the list is searched for the refused one instead
    // of being compared by position.
    QVERIFY(errors.contains(QNetworkReply::ConnectionRefusedError));
    // Checked only after all three replies have finished; earlier, an empty spy would prove
    // nothing. The message names the signal that fired.
    for (const auto &spy : spies)
        QVERIFY2(spy->isEmpty(), spy->signal().constData());
}

QTEST_MAIN(tst_ScheduleOption)
#include "tst_ScheduleOption.moc"
