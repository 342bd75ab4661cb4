// bench_reader: the case list reply (5,000 cases, the most one page may
// carry: the reader drops the rest) and the schedule list reply (10,000
// entries) read through their readers, against a plain QJsonDocument parse
// of the same bytes that copies the same fields; prints
// "<case reader ms> <case plain ms> <schedule reader ms> <schedule plain ms>",
// the median of the rounds, the two ways of each reply taking turns.
#include "case/net/LawCaseNet.h"
#include "network/net/JsonRules.h"
#include "schedule/net/ScheduleReaders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Both counts serve twice: as the number of records built into a reply and as the number each
// reader must give back. timeMs reports -1 when they differ.
constexpr int kCases = 5000;
constexpr int kRecords = 10000;
// An odd number, so the median is a real middle value: index 5 of 11 sorted times.
constexpr int kRounds = 11;

// Builds the body once, outside the timed part. Some fields vary with i, so the records are not
// all alike: nine units in turn, every fifth case on top, remindNum from 0 to 3. The keys must
// match those read in readCasesPlain. A misspelt key would only leave a field empty there, and the
// count check would not notice it.
QByteArray caseListReply()
{
    QJsonArray list;
    for (int i = 0; i < kCases; ++i) {
        const QString n = QString::number(i);
        list.append(QJsonObject{{"advisoryUnitId", "unit-" + QString::number(i % 9)},
                                {"allUserId", "lawyer-1"},
                                {"lawCaseId", "case-" + n},
                                {"name", "张三与李四民间借贷纠纷第" + n + "号"},
                                {"created", "2024-05-01 10:00:00"},
                                {"procedureNum", "(2024)京0105民初" + n + "号"},
                                {"proxyName", "陈建国"},
                                {"currentUser", i % 2 == 0},
                                {"unit", false},
                                {"joinCase", "0"},
                                {"status", "2101"},
                                {"starttime", "2024-05-01"},
                                {"endtime", ""},
                                {"top", i % 5 == 0 ? 1 : 0},
                                {"stageLinkName", "立案"},
                                {"remindNum", i % 4},
                                {"dynamicBean", QJsonObject{{"allUserId", "lawyer-2"},
                                                            {"content", "上传了起诉状"},
                                                            {"created", "2024-05-02 11:00:00"},
                                                            {"headUrl", "http://127.0.0.1:18080/head/2.png"},
                                                            {"lawCaseId", "case-" + n},
                                                            {"lawyerName", "李律师"}}}});
    }
    return QJsonDocument(
               QJsonObject{{"list", list}, {"totalPage", 500}, {"totleNum", kCases}, {"pageNum", 1}})
        .toJson(QJsonDocument::Compact);
}

// Same rules as caseListReply: built before the clock starts, with keys that must match
// readSchedulesPlain. Each entry also carries a receiver list of two, so that reading includes a
// nested array.
QByteArray scheduleListReply()
{
    QJsonArray list;
    for (int i = 0; i < kRecords; ++i) {
        const QString n = QString::number(i);
        list.append(QJsonObject{{"id", "agenda-" + n},
                                {"startdate", "2024-05-01 09:30"},
                                {"created", "2024-04-20 10:00:00"},
                                {"username", "张律师"},
                                {"content", "第" + n + "次开庭，带齐证据原件"},
                                {"reminddate", "2024-05-01 08:30"},
                                {"title", "开庭"},
                                {"type", 1402},
                                {"address", "朝阳区人民法院第三法庭"},
                                {"allFileList", QJsonArray()},
                                {"receiverIdList", QJsonArray{"lawyer-1", "lawyer-2"}},
                                {"result", ""},
                                {"allUserId", "lawyer-1"},
                                {"authority", 1},
                                {"casename", "张三与李四民间借贷纠纷"},
                                {"finish", i % 2},
                                {"isShare", "0"},
                                {"lawCaseId", "case-" + n}});
    }
    return QJsonDocument(QJsonObject{{"result", "true"}, {"list", list}}).toJson(QJsonDocument::Compact);
}

// Parsing the bytes is part of the work, as in the plain version. Only the number of cases is
// returned, for timeMs to check.
int readCasesThroughReaders(const QByteArray &body)
{
    return LawCaseNet::readLawCaseReply(JsonRules::parseObject(body)).list.size();
}

// A missing key or a value that is not a string gives an empty string, with no error.
QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The baseline: Qt's parser and a direct copy into the same LawCase structure, without checks.
// Values of the wrong type silently become empty, false or 0. A field added to the case reader
// should be added here and in caseListReply too, or the two times no longer stand for the same
// work.
int readCasesPlain(const QByteArray &body)
{
    const QJsonObject top = QJsonDocument::fromJson(body).object();
    const QJsonArray list = top.value(QLatin1String("list")).toArray();
    LawCaseNet::LawCaseReply reply;
    // Room for the whole list is taken at once, so the baseline does not pay for growing it.
    reply.list.reserve(list.size());
    for (const QJsonValue &value : list) {
        const QJsonObject o = value.toObject();
        LawCaseNet::LawCase c;
        c.advisoryUnitId = str(o, "advisoryUnitId");
        c.allUserId = str(o, "allUserId");
        c.lawCaseId = str(o, "lawCaseId");
        c.name = str(o, "name");
        c.created = str(o, "created");
        c.procedureNum = str(o, "procedureNum");
        c.proxyName = str(o, "proxyName");
        c.currentUser = o.value(QLatin1String("currentUser")).toBool();
        c.unit = o.value(QLatin1String("unit")).toBool();
        c.joinCase = str(o, "joinCase");
        c.status = str(o, "status");
        c.starttime = str(o, "starttime");
        c.endtime = str(o, "endtime");
        c.top = o.value(QLatin1String("top")).toInt();
        c.stageLinkName = str(o, "stageLinkName");
        c.remindNum = o.value(QLatin1String("remindNum")).toInt();
        // The nested object is looked up once and then read six times. If it is missing, an empty
        // object takes its place and the fields stay empty.
        const QJsonObject d = o.value(QLatin1String("dynamicBean")).toObject();
        c.dynamicBean.allUserId = str(d, "allUserId");
        c.dynamicBean.content = str(d, "content");
        c.dynamicBean.created = str(d, "created");
        c.dynamicBean.headUrl = str(d, "headUrl");
        c.dynamicBean.lawCaseId = str(d, "lawCaseId");
        c.dynamicBean.lawyerName = str(d, "lawyerName");
        reply.list.append(c);
    }
    // The page figures are copied too, although only the list size is returned, to keep the work
    // equal to filling a whole reply.
    reply.totalPage = top.value(QLatin1String("totalPage")).toInt();
    reply.totleNum = top.value(QLatin1String("totleNum")).toInt();
    reply.pageNum = top.value(QLatin1String("pageNum")).toInt();
    return reply.list.size();
}

int readSchedulesThroughReaders(const QByteArray &body)
{
    // The reader fills this vector through its second argument, and its size is then the number of
    // entries read.
    QVector<ScheduleNet::AgendaItem> items;
    ScheduleNet::readAgendaItemList(JsonRules::array(JsonRules::parseObject(body), QStringLiteral("list")),
                                    items);
    return items.size();
}

// The schedule counterpart of readCasesPlain, with the same silent defaults and the same need to
// keep its fields in step with the reader and the reply.
int readSchedulesPlain(const QByteArray &body)
{
    const QJsonArray list = QJsonDocument::fromJson(body).object().value(QLatin1String("list")).toArray();
    QVector<ScheduleNet::AgendaItem> items;
    items.reserve(list.size());
    for (const QJsonValue &value : list) {
        const QJsonObject o = value.toObject();
        ScheduleNet::AgendaItem item;
        item.id = str(o, "id");
        item.startdate = str(o, "startdate");
        item.created = str(o, "created");
        item.username = str(o, "username");
        item.content = str(o, "content");
        item.reminddate = str(o, "reminddate");
        item.title = str(o, "title");
        item.type = o.value(QLatin1String("type")).toInt();
        item.address = str(o, "address");
        // The inner loop copies each receiver on its own, two for each entry of the bench's reply,
        // so 20,000 strings in all.
        for (const QJsonValue &receiver : o.value(QLatin1String("receiverIdList")).toArray())
            item.receiverIdList << receiver.toString();
        item.result = str(o, "result");
        item.allUserId = str(o, "allUserId");
        item.authority = o.value(QLatin1String("authority")).toInt();
        item.casename = str(o, "casename");
        item.finish = o.value(QLatin1String("finish")).toInt();
        item.isShare = str(o, "isShare");
        item.lawCaseId = str(o, "lawCaseId");
        items.append(item);
    }
    return items.size();
}

// -1 when read did not give every record back.
template <class Read> double timeMs(const QByteArray &body, int records, Read read)
{
    // The clock covers parsing, copying and also freeing the results, since the read functions
    // destroy their own locals before they return. The body is already built by then. Nanoseconds
    // become milliseconds: 2,500,000 ns is 2.5 ms.
    QElapsedTimer clock;
    clock.start();
    if (read(body) != records)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

// Needs at least one value. When every round gave -1 the median is -1 too, which is how main
// learns of the failure.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The medians of the two ways of reading body, alternating round by round.
template <class Ours, class Plain>
std::pair<double, double> compare(const QByteArray &body, int records, Ours ours, Plain plain)
{
    std::vector<double> a;
    std::vector<double> b;
    // Taking turns spreads slow changes of the machine, such as its clock speed, over both ways
    // instead of letting them favour one.
    for (int round = 0; round < kRounds; ++round) {
        a.push_back(timeMs(body, records, ours));
        b.push_back(timeMs(body, records, plain));
    }
    return {median(a), median(b)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The reply is a temporary that lives until compare returns, so all rounds read the same
    // bytes. The case reply is freed before the schedule reply is built.
    const auto cases = compare(caseListReply(), kCases, readCasesThroughReaders, readCasesPlain);
    const auto schedules =
        compare(scheduleListReply(), kRecords, readSchedulesThroughReaders, readSchedulesPlain);
    std::printf("%.2f %.2f %.2f %.2f\n", cases.first, cases.second, schedules.first, schedules.second);
    // Checked after printing, so a failed run still writes its line, with -1.00 in the place of
    // the failing way, and then exits with 1.
    const bool failed = cases.first < 0 || cases.second < 0 || schedules.first < 0 || schedules.second < 0;
    return failed ? 1 : 0;
}
