/*
 * Feeds literal JSON to the ScheduleNet readers and checks the records that come back, with the
 * weight on odd input: keys that are missing, values of the wrong JSON type and stray array
 * elements. The two small parsing helpers turn raw text into the object or array a reader takes,
 * and the fields are then compared one at a time. One test is data driven, so the same agenda
 * array passes through several kinds of reply. The last test leaves parsing aside and sends filled
 * records from a worker thread to a receiver on the test thread, which needs the record types
 * registered first and a running event loop.
 */
#include "TestTimeouts.h"
#include "app/MetaTypes.h"
#include "schedule/net/ScheduleReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <functional>

// Reads the agendas of one kind of list reply from the JSON array text.
using AgendaReader = std::function<QVector<ScheduleNet::AgendaItem>(const QByteArray &agendas)>;
// QTest keeps table cells as variants, so a std::function can be a data column only once it is
// declared as a meta-type. The macro has to stand at global scope, before the first addColumn or
// QFETCH that uses the type.
Q_DECLARE_METATYPE(AgendaReader)

// The schedule's reply readers: what each key gives, what odd input gives.
class tst_ScheduleReaders : public QObject
{
    Q_OBJECT

private slots:
    void agendaItemIsReadWhole();
    void agendaFieldsTakeOnlyTheirJsonType();
    void everyListReplyReadsOwnerAndAuthority_data();
    void everyListReplyReadsOwnerAndAuthority();
    void detailReadsRemindersReceiversAndFiles();
    void listsSkipElementsThatAreNoObjects();
    void missingCountersReadZero();
    void recordsCrossQueuedConnections();
};

namespace {

// Text that fails to parse, or whose root is not an object, yields an empty object and no error. A
// typo in a test literal therefore looks like a reply with every key missing, which matters in
// tests that expect zeros and empty strings.
QJsonObject objectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonArray arrayOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}

// Sets every key that agendaItemIsReadWhole compares, plus two deliberate oddities: the bare 4 in
// allFileList, which must be dropped, and the key "unknown", which must do no harm.
const QByteArray FullAgenda = R"({
    "id": "ag1", "startdate": "2026-01-05 09:30", "created": "2026-01-01 10:00:00", "username": "张明远",
    "content": "开庭", "reminddate": "2026-01-05 09:00", "title": "开庭", "type": 1402, "address": "法院",
    "allFileList": [{"allFileId": "af1", "name": "a.txt"}, 4], "receiverIdList": ["u2", "u3"],
    "result": "ok", "allUserId": "u1", "authority": 1, "casename": "买卖合同纠纷", "finish": 1,
    "isShare": "1", "lawCaseId": "case-1", "unknown": "ignored"})";

} // namespace

void tst_ScheduleReaders::agendaItemIsReadWhole()
{
    const ScheduleNet::AgendaItem item = ScheduleNet::readAgendaItem(objectOf(FullAgenda));
    QCOMPARE(item.id, QStringLiteral("ag1"));
    QCOMPARE(item.startdate, QStringLiteral("2026-01-05 09:30"));
    QCOMPARE(item.created, QStringLiteral("2026-01-01 10:00:00"));
    QCOMPARE(item.username, QStringLiteral("张明远"));
    QCOMPARE(item.content, QStringLiteral("开庭"));
    QCOMPARE(item.reminddate, QStringLiteral("2026-01-05 09:00"));
    QCOMPARE(item.title, QStringLiteral("开庭"));
    QCOMPARE(item.type, 1402);
    QCOMPARE(item.address, QStringLiteral("法院"));
    // The array holds an object and the number 4, and just the object becomes a file entry.
    QCOMPARE(item.allFileList.size(), 1);
    QCOMPARE(item.allFileList.first().allFileId, QStringLiteral("af1"));
    QCOMPARE(item.receiverIdList, (QStringList{"u2", "u3"}));
    QCOMPARE(item.result, QStringLiteral("ok"));
    QCOMPARE(item.allUserId, QStringLiteral("u1"));
    QCOMPARE(item.authority, 1);
    QCOMPARE(item.casename, QStringLiteral("买卖合同纠纷"));
    QCOMPARE(item.finish, 1);
    QCOMPARE(item.isShare, QStringLiteral("1"));
    QCOMPARE(item.lawCaseId, QStringLiteral("case-1"));
    // Readers keep no state.
    const ScheduleNet::AgendaItem again = ScheduleNet::readAgendaItem(objectOf(FullAgenda));
    // The lists are where leftover state would show: a reader that kept adding to earlier results
    // would give four receiver ids here instead of two.
    QCOMPARE(again.receiverIdList, item.receiverIdList);
    QCOMPARE(again.allFileList.size(), item.allFileList.size());
}

// A value of the wrong JSON type is not converted: it reads as if the key were absent. The text
// "1402" gives type 0, the number 17 gives an empty id, and true gives an empty isShare.
void tst_ScheduleReaders::agendaFieldsTakeOnlyTheirJsonType()
{
    const ScheduleNet::AgendaItem item = ScheduleNet::readAgendaItem(objectOf(R"({
        "id": 17, "type": "1402", "finish": "1", "isShare": true, "authority": "2",
        "receiverIdList": ["a", 3, "b"], "allFileList": {"allFileId": "af1"}})"));
    QVERIFY(item.id.isEmpty());
    QCOMPARE(item.type, 0);
    QCOMPARE(item.finish, 0);
    QVERIFY(item.isShare.isEmpty());
    QCOMPARE(item.authority, 0);
    // A list of plain strings keeps its length: the 3 turns into an empty string in the middle, so
    // later ids hold their positions. Lists of objects behave differently and drop elements of the
    // wrong type.
    QCOMPARE(item.receiverIdList, (QStringList{"a", "", "b"}));
    // A lone object where an array is expected gives an empty list; it is not taken as a list of
    // one.
    QVERIFY(item.allFileList.isEmpty());
    QVERIFY(ScheduleNet::readAgendaItem(QJsonObject()).allFileList.isEmpty());
    QCOMPARE(ScheduleNet::readAgendaItem(objectOf(R"({"receiverIdList": "u2"})")).receiverIdList,
             QStringList());
}

void tst_ScheduleReaders::everyListReplyReadsOwnerAndAuthority_data()
{
    using Reader = AgendaReader;
    QTest::addColumn<Reader>("reader");
    // Builds a one-key reply around the array text, so key "list" with agendas [] becomes
    // {"list":[]}. The lambdas below capture it by value because they run after this function has
    // returned.
    const auto wrap = [](const char *key, const QByteArray &agendas) {
        return objectOf("{\"" + QByteArray(key) + "\":" + agendas + "}");
    };
    QTest::newRow("date list") << Reader([wrap](const QByteArray &a) {
        return ScheduleNet::readCalendarScheduleReply(wrap("agendaList", a)).agendaList;
    });
    QTest::newRow("paged list") << Reader(
        [wrap](const QByteArray &a) { return ScheduleNet::readUserAgendaRemindReply(wrap("list", a)).list; });
    QTest::newRow("custom query") << Reader([wrap](const QByteArray &a) {
        return ScheduleNet::readTodayScheduleReply(wrap("agendaList", a)).agendaList;
    });
    QTest::newRow("court list") << Reader(
        [wrap](const QByteArray &a) { return ScheduleNet::readTrialScheduleReply(wrap("list", a)).list; });
    // Here the agendas sit one level deeper, inside a day. value(0) returns a default day when the
    // list is empty, so a reader that loses the day shows up as a failed size comparison and not
    // as an out-of-range access.
    QTest::newRow("day list") << Reader([](const QByteArray &a) {
        QVector<ScheduleNet::EverySchedule> days;
        ScheduleNet::readEveryScheduleList(arrayOf("[{\"agendaList\":" + a + "}]"), days);
        return days.value(0).agendaList;
    });
    QTest::newRow("earlier days") << Reader([](const QByteArray &a) {
        return ScheduleNet::readMoreEverySchedule(objectOf("{\"list\":[{\"agendaList\":" + a + "}]}"))
            .list.value(0)
            .agendaList;
    });
}

void tst_ScheduleReaders::everyListReplyReadsOwnerAndAuthority()
{
    // The type named here must be the one the column was added with; both names are aliases of the
    // same std::function.
    QFETCH(AgendaReader, reader);
    const QVector<ScheduleNet::AgendaItem> items =
        reader(R"([{"id":"ag1","allUserId":"u7","authority":3}, "skip", {"id":"ag2"}])");
    // Three elements go in and the string "skip" is dropped, leaving ag1 and ag2. The size is
    // compared first because first() and last() need a non-empty list, and QCOMPARE leaves the
    // function on a mismatch.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.first().allUserId, QStringLiteral("u7"));
    QCOMPARE(items.first().authority, 3);
    QCOMPARE(items.last().id, QStringLiteral("ag2"));
}

void tst_ScheduleReaders::detailReadsRemindersReceiversAndFiles()
{
    const ScheduleNet::ScheduleDetailReply detail = ScheduleNet::readScheduleDetailReply(objectOf(R"({
        "id": "ag1", "content": "c", "lawCaseId": "case-1", "startdate": "2026-01-05 09:30", "casename": "n",
        "title": "t", "address": "a", "reminddate": "2026-01-05 09:00", "type": 1401, "isShare": "1",
        "remindList": [{"remindId": "r1", "remindtype": 202, "reminddate": "2026-01-05 09:00",
                        "remindtypename": "邮件提醒", "agendaId": "ag1"},
                       {"remindId": 5, "remindtype": "206"}, "x"],
        "allFileList": [{"allFileId": "af1", "url": "http://h/f"}],
        "receiverList": [{"allUserId": "u2", "realname": "李思涵", "headUrl": "http://h/u2.png",
                          "officename": "明理"}, 9]})"));
    QCOMPARE(detail.id, QStringLiteral("ag1"));
    QCOMPARE(detail.lawCaseId, QStringLiteral("case-1"));
    QCOMPARE(detail.casename, QStringLiteral("n"));
    QCOMPARE(detail.title, QStringLiteral("t"));
    QCOMPARE(detail.reminddate, QStringLiteral("2026-01-05 09:00"));
    QCOMPARE(detail.type, 1401);
    QCOMPARE(detail.isShare, QStringLiteral("1"));
    // The string "x" is dropped, but the second reminder stays although both its values have the
    // wrong type. Being an object is enough to be kept; its fields then fall back to empty and 0,
    // as checked below.
    QCOMPARE(detail.remindList.size(), 2);
    QCOMPARE(detail.remindList.first().remindtype, 202);
    QCOMPARE(detail.remindList.first().remindtypename, QStringLiteral("邮件提醒"));
    QCOMPARE(detail.remindList.first().agendaId, QStringLiteral("ag1"));
    QVERIFY(detail.remindList.last().remindId.isEmpty());
    QCOMPARE(detail.remindList.last().remindtype, 0);
    QCOMPARE(detail.allFileList.first().url, QStringLiteral("http://h/f"));
    QCOMPARE(detail.receiverList.size(), 1);
    QCOMPARE(detail.receiverList.first().realname, QStringLiteral("李思涵"));
    QCOMPARE(detail.receiverList.first().headUrl, QStringLiteral("http://h/u2.png"));
    QCOMPARE(detail.receiverList.first().officename, QStringLiteral("明理"));
}

void tst_ScheduleReaders::listsSkipElementsThatAreNoObjects()
{
    // Starts with one default cell to show that the reader replaces the vector's content.
    // Appending would end with three cells, not two.
    QVector<ScheduleNet::AgendaCalendarBean> cells{ScheduleNet::AgendaCalendarBean()};
    ScheduleNet::readAgendaCalendarBeanList(arrayOf(R"([
        {"thisMonth": true, "date": "2026-01-05", "day": "5", "lunarCalendar": "十七", "holiday": "1",
         "agenda": true, "color": 2, "style": 3},
        5,
        {"date": "2026-01-06", "style": "3", "agenda": 1}])"),
                                            cells);
    QCOMPARE(cells.size(), 2);
    QVERIFY(cells.first().thisMonth);
    QCOMPARE(cells.first().day, QStringLiteral("5"));
    QCOMPARE(cells.first().lunarCalendar, QStringLiteral("十七"));
    QCOMPARE(cells.first().holiday, QStringLiteral("1"));
    QVERIFY(cells.first().agenda);
    QCOMPARE(cells.first().color, 2);
    QCOMPARE(cells.first().style, 3);
    QVERIFY(!cells.last().thisMonth);
    // The second cell has "agenda": 1, and a number does not count as true. Its style is the text
    // "3", which likewise reads as 0.
    QVERIFY(!cells.last().agenda);
    QCOMPARE(cells.last().style, 0);

    QVector<ScheduleNet::WeekSchedule> week;
    ScheduleNet::readWeekScheduleList(arrayOf(R"([{"date": "2026-01-05", "scheduleNum": 2, "agendaNum": 1,
        "week": "星期一", "day": "5", "lunarCalendar": "十七", "holiday": "2"}, null])"),
                                      week);
    QCOMPARE(week.size(), 1);
    QCOMPARE(week.first().week, QStringLiteral("星期一"));
    QCOMPARE(week.first().holiday, QStringLiteral("2"));

    // The month reply keeps style as text.
    QVector<ScheduleNet::MonthShedule> month;
    ScheduleNet::readMonthSheduleList(arrayOf(R"([{"date": "2026-01-05", "style": "2"}, {"style": 2}])"),
                                      month);
    QCOMPARE(month.size(), 2);
    QCOMPARE(month.first().style, QStringLiteral("2"));
    // The second element is an object, so it is kept, but its numeric style 2 is not turned into
    // text.
    QVERIFY(month.last().style.isEmpty());

    // The vector still holds two entries at this point, so this shows that an empty array clears
    // earlier results.
    ScheduleNet::readMonthSheduleList(QJsonArray(), month);
    QVERIFY(month.isEmpty());
}

void tst_ScheduleReaders::missingCountersReadZero()
{
    const ScheduleNet::TodayScheduleReply today = ScheduleNet::readTodayScheduleReply(objectOf(
        R"({"todayString": "2026-01-05", "weekString": "星期一", "totalNum": 3, "agendaList": []})"));
    // The reply carries 3 under "totalNum", while the reader looks for the key spelled "totleNum",
    // so the counter stays 0. The next totleNum check uses that spelling and gets 4.
    QCOMPARE(today.totleNum, 0);
    QCOMPARE(today.weekString, QStringLiteral("星期一"));
    QCOMPARE(ScheduleNet::readTodayScheduleReply(objectOf(R"({"totleNum": 4})")).totleNum, 4);
    QCOMPARE(ScheduleNet::readTrialScheduleReply(objectOf(R"({"status": "2"})")).totleNum, 0);

    const ScheduleNet::MoreEverySchedule more = ScheduleNet::readMoreEverySchedule(objectOf(
        R"({"list": [{"date": "2026-01-02", "total": 2}], "pageNum": 1, "pageSize": 3, "totalPage": 2, "total": 4})"));
    // Both levels have a "total": 2 belongs to the day and 4 to the whole reply, and neither may
    // overwrite the other.
    QCOMPARE(more.list.first().total, 2);
    QCOMPARE(more.pageSize, 3);
    QCOMPARE(more.totalPage, 2);
    QCOMPARE(more.total, 4);
    const ScheduleNet::UserAgendaRemindReply page =
        ScheduleNet::readUserAgendaRemindReply(objectOf(R"({"pageNum": "2", "total": 9})"));
    QCOMPARE(page.pageNum, 0);
    QCOMPARE(page.total, 9);
    QCOMPARE(ScheduleNet::readCalendarScheduleReply(objectOf(R"({"dataList": ["2026-01-05", 1]})")).dataList,
             (QStringList{"2026-01-05", ""}));
}

// A sender on another thread and a receiver joined by signatures, so the
// records must be known to the meta-type system by their names.
class ScheduleEmitter final : public QObject
{
    Q_OBJECT
signals:
    void detail(ScheduleNet::ScheduleDetailReply reply);
    void calendar(QVector<ScheduleNet::AgendaCalendarBean> cells);
    void days(bool more, QVector<ScheduleNet::EverySchedule> days);
    void general(ScheduleNet::NormalScheduleReply reply);
};

// Stores what arrives so the test can compare it afterwards. The object stays on the test thread,
// so queued slots run there while the test processes events, and the fields need no lock.
class ScheduleReceiver final : public QObject
{
    Q_OBJECT
public slots:
    void onDetail(ScheduleNet::ScheduleDetailReply reply) { detail = reply; }
    void onCalendar(QVector<ScheduleNet::AgendaCalendarBean> received) { cells = received; }
    void onDays(bool, QVector<ScheduleNet::EverySchedule> received) { days = received; }
    void onGeneral(ScheduleNet::NormalScheduleReply reply) { general = reply; }

public:
    ScheduleNet::ScheduleDetailReply detail;
    QVector<ScheduleNet::AgendaCalendarBean> cells;
    QVector<ScheduleNet::EverySchedule> days;
    ScheduleNet::NormalScheduleReply general;
};

void tst_ScheduleReaders::recordsCrossQueuedConnections()
{
    // Has to come before the signals are emitted, since a queued call copies its arguments through
    // the meta-type system.
    registerMetaTypes();
    ScheduleEmitter emitter;
    ScheduleReceiver receiver;
    QThread thread;
    emitter.moveToThread(&thread);
    thread.start();
    // The connection type is left automatic and is settled at emission: the signal is raised on
    // the worker while the receiver belongs to the test thread, so the call is queued. A
    // string-based connect is matched at run time, hence the check of its result.
    QVERIFY(connect(&emitter, SIGNAL(detail(ScheduleNet::ScheduleDetailReply)), &receiver,
                    SLOT(onDetail(ScheduleNet::ScheduleDetailReply))));
    QVERIFY(connect(&emitter, SIGNAL(calendar(QVector<ScheduleNet::AgendaCalendarBean>)), &receiver,
                    SLOT(onCalendar(QVector<ScheduleNet::AgendaCalendarBean>))));
    QVERIFY(connect(&emitter, SIGNAL(general(ScheduleNet::NormalScheduleReply)), &receiver,
                    SLOT(onGeneral(ScheduleNet::NormalScheduleReply))));
    QVERIFY(connect(&emitter, SIGNAL(days(bool, QVector<ScheduleNet::EverySchedule>)), &receiver,
                    SLOT(onDays(bool, QVector<ScheduleNet::EverySchedule>))));

    ScheduleNet::ScheduleDetailReply sent;
    sent.id = QStringLiteral("ag1");
    sent.remindList.append(RemindInfo());
    sent.remindList.first().remindtype = 206;
    sent.receiverList.append(ScheduleNet::ReceiverInfo());
    ScheduleNet::AgendaCalendarBean cell;
    cell.style = 3;
    ScheduleNet::NormalScheduleReply general;
    general.totleNum = 7;
    ScheduleNet::EverySchedule day;
    day.date = QStringLiteral("2026-01-05");
    day.agendaList.append(ScheduleNet::AgendaItem());
    // The emitter now belongs to the worker, so this call is queued there and returns at once. The
    // lambda refers to the local records, which must stay alive and unchanged until it has run.
    QMetaObject::invokeMethod(&emitter, [&] {
        emit emitter.detail(sent);
        emit emitter.calendar({cell});
        emit emitter.general(general);
        emit emitter.days(true, {day});
    });
    // The days signal is emitted last, and queued calls from one thread to one receiver arrive in
    // order. Once days has its entry, the other three records have been delivered and can be
    // compared without waiting.
    QTRY_COMPARE(receiver.days.size(), 1);
    QCOMPARE(receiver.detail.id, QStringLiteral("ag1"));
    QCOMPARE(receiver.detail.remindList.first().remindtype, 206);
    QCOMPARE(receiver.detail.receiverList.size(), 1);
    QCOMPARE(receiver.cells.first().style, 3);
    QCOMPARE(receiver.general.totleNum, 7);
    QCOMPARE(receiver.days.first().agendaList.size(), 1);
    // A QThread must not be destroyed while running, so its loop is ended and joined before the
    // locals go out of scope. The emitter is then destroyed with its thread already stopped.
    thread.quit();
    thread.wait();
}

// Provides a QCoreApplication without any GUI, which is enough for the event processing that
// queued delivery needs. The moc file is included below because the Q_OBJECT classes are defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ScheduleReaders)
#include "tst_ScheduleReaders.moc"
