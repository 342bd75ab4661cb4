/*
 * Checks the readers that turn server JSON into records by feeding them hand-written values and
 * comparing the resulting members. Rule tests put one value under several keys at once, so a
 * single data row exercises readers of different records together. Shape and checkShape verify the
 * mapping from keys to members, while ListReader and probe run the list readers through one common
 * signature. Further tests cover nested file trees, their depth and node limits, whole reply
 * bodies, and passing the records through QVariant and a queued signal. Helpers build the
 * fixtures, and the comparisons stay in the slots, apart from those in checkShape.
 */
#include "TestTimeouts.h"
#include "app/MetaTypes.h"
#include "marketplace/net/SelvardOrderNet.h"
#include "network/net/CaseRecordNet.h"
#include "network/net/JsonRules.h"
#include "network/net/NetworkDefine.h"
#include "network/net/SharedReaders.h"
#include "network/net/UserNet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Test JSON written in this file must itself be valid.
QJsonObject json(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A broken fixture ends the whole run here instead of failing one row. A valid top-level array
    // is refused too, because document.object() would then be empty, and rows that expect default
    // values would pass without testing anything.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad test JSON: %s", text.constData());
    return document.object();
}

// An object in which every given key holds `snippet` (a JSON value as text);
// a null snippet leaves the keys out.
QJsonObject everyKeyHolds(const QStringList &keys, const QByteArray &snippet)
{
    // Null and empty differ here: QByteArray() stands for a missing key, while QByteArray("\"\"")
    // is a snippet holding an empty JSON text. The "missing" rows rely on this difference.
    if (snippet.isNull())
        return QJsonObject();
    QByteArray text = "{";
    // Keys are inserted unescaped, so they must not contain quotes or backslashes. For keys a and
    // b with snippet 7 the loop produces {"a":7,"b":7, with one comma too many at the end.
    for (const QString &key : keys)
        text += "\"" + key.toUtf8() + "\":" + snippet + ",";
    // Drops the trailing comma, which JSON does not allow. At least one key is needed: with an
    // empty list this would remove the opening brace, and json would abort on the remaining "}".
    text.chop(1);
    return json(text + "}");
}

// Reserves the full length up front, since callers ask for as many as 100000 copies. Zero times
// gives an empty text, which caseFileTreeBody relies on for a single level.
QByteArray repeated(const QByteArray &part, int times)
{
    QByteArray text;
    text.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// A body {"data":[node]} whose nodes nest `levels` deep through "childrenDocList".
QByteArray caseFileTreeBody(int levels)
{
    // The outer object and the data array open two brackets, each inner level opens two more and
    // the leaf one. For 3 levels the wrapper is repeated twice around the leaf; for 1 level the
    // array holds just the leaf. The closing part must be repeated exactly as often as the opening
    // part.
    return "{\"data\":[" + repeated("{\"id\":\"n\",\"childrenDocList\":[", levels - 1) + "{\"id\":\"leaf\"}" +
           repeated("]}", levels - 1) + "]}";
}

// Counts levels by following the first child of each node, so the result is the full depth only
// for trees that are a single chain, like those built here. A node without children has depth 1.
int treeDepth(const Network::CaseFile &top)
{
    int depth = 1;
    // Walks by pointer instead of recursion, so even a very deep chain costs no stack here. The
    // nodes are const, so first() hands out a reference into the existing vector without detaching
    // it.
    for (const Network::CaseFile *node = &top; !node->childrenDocList.isEmpty();
         node = &node->childrenDocList.first())
        ++depth;
    return depth;
}

// The readers that take one element object; records read "in place" by a list
// reader are reached through that list reader.
Network::CommonStrPair readPair(const QJsonObject &object)
{
    // Wraps the object in a one-element array to get a function with the signature Shape::reader
    // expects. If the list reader dropped the element, value(0) would return a default record and
    // the comparisons would fail normally instead of hitting an assertion.
    QVector<Network::CommonStrPair> list;
    parseCommonStrPairList(QJsonArray{object}, list);
    return list.value(0);
}

// Same wrapping as readPair, here for the manual records that are reached through
// parseRelevanceFileList.
SelvardOrderNet::OrderFlowManual readManual(const QJsonObject &object)
{
    QVector<SelvardOrderNet::OrderFlowManual> list;
    parseRelevanceFileList(QJsonArray{object}, list);
    return list.value(0);
}

// Which key of a record goes to which member, by rule.
template <class R> struct Shape
{
    // Must be a plain function taking one object and returning the record by value; checkShape
    // calls it three times with different input.
    R (*reader)(const QJsonObject &);
    // Each pair joins a JSON key with a pointer to the member it must fill. The three lists are
    // separate because the member type decides both the value that is fed in and the default
    // expected when it is absent or mistyped.
    QVector<QPair<QString, QString R::*>> texts;
    QVector<QPair<QString, int R::*>> integers;
    QVector<QPair<QString, bool R::*>> flags;
};

// Reads a record three times: with every key holding a distinct value of the
// right type, with no keys, and with every key holding a value of a wrong type.
template <class R> void checkShape(const Shape<R> &shape)
{
    // Text values are derived from their own key, such as "name-值" for "name", so two swapped
    // members show up as a mismatch. The non-ASCII suffix also checks that characters survive the
    // reading.
    QJsonObject full;
    for (const auto &m : shape.texts)
        full.insert(m.first, m.first + QStringLiteral("-值"));
    // Numbers count up from 100, so the first integer key gets 100 and the second 101. Swapped
    // members are therefore noticed, and no expected value equals the default 0.
    for (int i = 0; i < shape.integers.size(); ++i)
        full.insert(shape.integers[i].first, 100 + i);
    for (const auto &m : shape.flags)
        full.insert(m.first, true);
    // Servers may send keys a record does not know; this extra one must not disturb the members
    // that are read.
    full.insert(QStringLiteral("unknownKey"), QStringLiteral("ignored"));

    // Each wrong value looks convertible: a number for a text, "7" for an integer, "true" for a
    // flag. A reader that converts leniently would yield 12345, 7 or true here instead of the
    // default.
    QJsonObject mistyped;
    for (const auto &m : shape.texts)
        mistyped.insert(m.first, 12345);
    for (const auto &m : shape.integers)
        mistyped.insert(m.first, QStringLiteral("7"));
    for (const auto &m : shape.flags)
        mistyped.insert(m.first, QStringLiteral("true"));

    // A failing QCOMPARE or QVERIFY2 returns from checkShape only, not from the test slot that
    // called it. That is why the caller asks QTest::currentTestFailed() between the records.
    const R read = shape.reader(full);
    for (const auto &m : shape.texts)
        QCOMPARE(read.*(m.second), m.first + QStringLiteral("-值"));
    for (int i = 0; i < shape.integers.size(); ++i)
        QCOMPARE(read.*(shape.integers[i].second), 100 + i);
    for (const auto &m : shape.flags)
        QVERIFY2(read.*(m.second), qPrintable(m.first));

    // Missing and mistyped keys must give the same result, so both records go through one set of
    // checks: empty text, 0 and false. The key is passed as the failure message for texts and
    // flags to show which member was wrong.
    for (const R &empty : {shape.reader(QJsonObject()), shape.reader(mistyped)}) {
        for (const auto &m : shape.texts)
            QVERIFY2((empty.*(m.second)).isEmpty(), qPrintable(m.first));
        for (const auto &m : shape.integers)
            QCOMPARE(empty.*(m.second), 0);
        for (const auto &m : shape.flags)
            QVERIFY2(!(empty.*(m.second)), qPrintable(m.first));
    }
}

// Runs a list reader on a list that already holds a stale record and returns
// the identifying key of each record read.
using ListProbe = std::function<QStringList(const QJsonArray &)>;

// Erases the record type, so readers for different records can sit in one table. R is deduced from
// the reader's signature, and id is a callable that picks the identifying text from a record. Both
// are captured by value, because the returned function outlives this call.
template <class R, class Id> ListProbe probe(void (*reader)(const QJsonArray &, QVector<R> &), Id id)
{
    return [reader, id](const QJsonArray &array) {
        // Starts with one default record, whose id is empty. A reader that appends without
        // clearing would give {"", "a"} for an array holding one object with id a, and so fail the
        // comparison.
        QVector<R> list(1);
        reader(array, list);
        QStringList ids;
        for (const R &record : list)
            ids << id(record);
        return ids;
    };
}

// One row of the table of list readers. The name selects the reader when a data row is run, and
// idKey is the JSON key whose value run reports for each record.
struct ListReader
{
    const char *name;
    const char *idKey;
    ListProbe run;
};

// Adding a list reader to this table is enough to have it covered by both listReaders and
// replyBodies. The idKey must name the same field the lambda returns, otherwise the ids in the
// generated fixtures come back empty.
QVector<ListReader> allListReaders()
{
    using namespace Network;
    using namespace CaseRecordNet;
    using namespace SelvardOrderNet;
    return {
        {"parseFileModelList", "id", probe(parseFileModelList, [](const AllFileModel &r) { return r.id; })},
        {"parseCaseFileList", "id", probe(parseCaseFileList, [](const CaseFile &r) { return r.id; })},
        {"parseLawyerInfoList", "allUserId",
         probe(parseLawyerInfoList, [](const LawyerInfo &r) { return r.allUserId; })},
        {"parseCommonStrPairList", "id",
         probe(parseCommonStrPairList, [](const CommonStrPair &r) { return r.id; })},
        {"parseCaseRecordList", "id",
         probe(parseCaseRecordList, [](const CaseRecordData &r) { return r.id; })},
        {"parseCaseRecordReplyList", "replayId",
         probe(parseCaseRecordReplyList, [](const CaseRecordReplyBean &r) { return r.replayId; })},
        {"parseRelevanceFileList", "id",
         probe(parseRelevanceFileList, [](const OrderFlowManual &r) { return r.id; })},
        {"parseOrderFlowInfoList", "stageLinkId",
         probe(parseOrderFlowInfoList, [](const OrderFlowInfo &r) { return r.stageLinkId; })},
        {"parseServiceResultList", "resultId",
         probe(parseServiceResultList, [](const ResultAreaInfo &r) { return r.resultId; })},
    };
}

} // namespace

// Exists to send the records through a real signal. Its argument types are written with their
// namespaces, because moc records the names as spelled and Qt can look up meta-types by those
// names.
class CarrierForTest final : public QObject
{
    Q_OBJECT

signals:
    void carried(const QVector<Network::CaseFile> &files, const UserNet::RegisterReply &reply,
                 const SelvardOrderNet::OrderFlowDetail &detail);
};

// QTest runs the private slots in order of declaration. A slot whose name ends in _data is not a
// test itself: it fills the rows for the slot of the same name, which is then run once per row and
// fetches its columns with QFETCH.
class tst_SharedReaders : public QObject
{
    Q_OBJECT

private slots:
    void textRule_data();
    void textRule();
    void keysInEveryForm();
    void integerRule_data();
    void integerRule();
    void fileNodeSize_data();
    void fileNodeSize();
    void flagRule_data();
    void flagRule();
    void textListRule_data();
    void textListRule();
    void recordListMembers_data();
    void recordListMembers();
    void everyRecordReadsItsKeys();
    void listReaders_data();
    void listReaders();
    void caseFileTreeThreeLevels();
    void caseFileTreeDepth();
    void caseFileTreeBudget_data();
    void caseFileTreeBudget();
    void orderFlowDetailReadsTopLevel();
    void replyBodies_data();
    void replyBodies();
    void metaTypesCrossQueuedConnections();
};

// Each rule is checked through several members of different records, so a
// reader that applies the wrong rule to one of them shows up too.
void tst_SharedReaders::textRule_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    // Only a JSON text is taken over; every other kind of value reads as empty, with no
    // conversion. An id sent as 12345 therefore gives "" and not "12345".
    QTest::newRow("string") << QByteArray("\"a1\"") << "a1";
    QTest::newRow("empty string") << QByteArray("\"\"") << "";
    // In JSON this value is two characters followed by the escapes for a line feed, a quote and
    // the letter A, so the reader has to return the decoded characters and not the escape
    // sequences.
    QTest::newRow("unicode and escapes") << QByteArray("\"律师\\n\\\"\\u0041\"") << "律师\n\"A";
    QTest::newRow("number id") << QByteArray("12345") << "";
    QTest::newRow("fraction") << QByteArray("2.5") << "";
    QTest::newRow("true") << QByteArray("true") << "";
    QTest::newRow("null") << QByteArray("null") << "";
    QTest::newRow("array") << QByteArray("[\"a\"]") << "";
    QTest::newRow("object") << QByteArray("{\"a\":\"b\"}") << "";
    QTest::newRow("missing") << QByteArray() << "";
}

void tst_SharedReaders::textRule()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    // All keys hold the same value, so one row tests the rule directly through JsonRules::text and
    // again through the record readers. A new member can join by adding its key here and a
    // comparison below.
    const QJsonObject object =
        everyKeyHolds({"id", "allUserId", "size", "msg", "stageLinkId", "content", "resultId"}, value);
    QCOMPARE(JsonRules::text(object, "id"), expected);
    QCOMPARE(parseFileModel(object).id, expected);
    QCOMPARE(parseFileModel(object).size, expected); // a file size sent as a number reads empty
    QCOMPARE(parseCaseFile(object).id, expected);
    QCOMPARE(parseLawyerInfo(object).allUserId, expected);
    QCOMPARE(parseUserInfo(object).allUserId, expected);
    QCOMPARE(parseCommonReply(object).msg, expected);
    QCOMPARE(parseCaseRecordData(object).content, expected);
    QCOMPARE(SelvardOrderNet::parseOrderFlowInfo(object).stageLinkId, expected);
    QCOMPARE(SelvardOrderNet::parseResultAreaInfo(object).resultId, expected);
}

void tst_SharedReaders::keysInEveryForm()
{
    const QJsonObject object = QJsonDocument::fromJson(R"({"id":"a","名称":"b","n":"7"})").object();
    const QString key = QStringLiteral("id");
    // The key may be given as a char literal, a QString or a QLatin1String, and each form must
    // find the same entry.
    QCOMPARE(JsonRules::text(object, "id"), QStringLiteral("a"));
    QCOMPARE(JsonRules::text(object, key), QStringLiteral("a"));
    QCOMPARE(JsonRules::text(object, QLatin1String("id")), QStringLiteral("a"));
    // A literal key beyond ASCII is matched by its characters, not its bytes.
    QCOMPARE(JsonRules::text(object, "名称"), QStringLiteral("b"));
    QCOMPARE(JsonRules::text(object, QStringLiteral("名称")), QStringLiteral("b"));
    // The value of n is the text "7", which is not a JSON number, so it counts as 0 and is written
    // out as "0". An absent key gives an empty text instead, so callers can tell the two cases
    // apart.
    QCOMPARE(JsonRules::integerText(object, "n"), QStringLiteral("0"));
    QCOMPARE(JsonRules::integerText(object, "名称x"), QString());
    QCOMPARE(JsonRules::text(object, "missing"), QString());
}

void tst_SharedReaders::integerRule_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole number") << QByteArray("7") << 7;
    QTest::newRow("negative") << QByteArray("-1") << -1;
    // The value counts, not the notation: 1e2 is the whole number 100, so it is accepted like
    // plain digits.
    QTest::newRow("whole in exponent form") << QByteArray("1e2") << 100;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    // The literal is cast because 2147483648 does not fit an int, which gives the negated
    // expression a wider type. Row data must have exactly the type of its column.
    QTest::newRow("int min") << QByteArray("-2147483648") << int(-2147483648LL);
    // One past the range gives 0. It is neither clamped to 2147483647 nor wrapped to -2147483648.
    QTest::newRow("past int max") << QByteArray("2147483648") << 0;
    QTest::newRow("huge") << QByteArray("1e300") << 0;
    // A fraction is rejected as a whole and not rounded or cut: 2.5 gives 0, not 2 or 3.
    QTest::newRow("fraction") << QByteArray("2.5") << 0;
    QTest::newRow("digits as text") << QByteArray("\"2\"") << 0;
    QTest::newRow("true") << QByteArray("true") << 0;
    QTest::newRow("null") << QByteArray("null") << 0;
    QTest::newRow("array") << QByteArray("[1]") << 0;
    QTest::newRow("object") << QByteArray("{\"v\":1}") << 0;
    QTest::newRow("missing") << QByteArray() << 0;
}

void tst_SharedReaders::integerRule()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    // The same value under six keys, as in textRule. The members belong to different records, and
    // some keys are shared: "hours" is read by both parseCaseRecordData and parseOrderFlowInfo.
    const QJsonObject object =
        everyKeyHolds({"result", "hours", "share", "num", "userKind", "status"}, value);
    QCOMPARE(JsonRules::integer(object, "result"), expected);
    QCOMPARE(parseCommonReply(object).result, expected);
    QCOMPARE(parseCaseRecordData(object).hours, expected);
    QCOMPARE(parseCaseRecordData(object).share, expected);
    QCOMPARE(parseCaseFile(object).num, expected);
    QCOMPARE(parseUserInfo(object).userKind, expected);
    QCOMPARE(SelvardOrderNet::parseOrderFlowInfo(object).hours, expected);
    QCOMPARE(SelvardOrderNet::parseResultAreaInfo(object).status, expected);
}

// The size of a CaseFile is the exception to the integer rule: besides a JSON number it accepts
// decimal text. "2048" gives 2048 here, while integerRule expects 0 for "2". The size of an
// AllFileModel is a text instead and is covered by textRule.
void tst_SharedReaders::fileNodeSize_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QByteArray("2048") << 2048;
    QTest::newRow("decimal text") << QByteArray("\"2048\"") << 2048;
    QTest::newRow("negative text") << QByteArray("\"-3\"") << -3;
    QTest::newRow("letters") << QByteArray("\"abc\"") << 0;
    QTest::newRow("empty text") << QByteArray("\"\"") << 0;
    // Text must be a whole decimal number that fits an int. "12.5" is not read as 12, and
    // "99999999999" gives 0 like a number out of range.
    QTest::newRow("fraction text") << QByteArray("\"12.5\"") << 0;
    QTest::newRow("text past int max") << QByteArray("\"99999999999\"") << 0;
    QTest::newRow("fraction") << QByteArray("12.5") << 0;
    QTest::newRow("true") << QByteArray("true") << 0;
    QTest::newRow("missing") << QByteArray() << 0;
}

void tst_SharedReaders::fileNodeSize()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    QCOMPARE(parseCaseFile(everyKeyHolds({"size"}, value)).size, expected);
}

// A flag is set by the JSON value true alone. Common substitutes such as 1, "1" and "true" all
// read as false, so a server change to one of these forms would switch the flag off without any
// error.
void tst_SharedReaders::flagRule_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("text true") << QByteArray("\"true\"") << false;
    QTest::newRow("one") << QByteArray("1") << false;
    QTest::newRow("text one") << QByteArray("\"1\"") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("array of true") << QByteArray("[true]") << false;
    QTest::newRow("missing") << QByteArray() << false;
}

void tst_SharedReaders::flagRule()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    const QJsonObject object = everyKeyHolds({"isBindWX", "enabled", "isLocal", "isadd", "file"}, value);
    QCOMPARE(JsonRules::flag(object, "file"), expected);
    QCOMPARE(parseUserInfo(object).isBindWX, expected);
    QCOMPARE(parseUserInfo(object).enabled, expected);
    QCOMPARE(parseFileModel(object).isLocal, expected);
    QCOMPARE(parseCaseRecordReply(object).isadd, expected);
    QCOMPARE(SelvardOrderNet::parseOrderFlowInfo(object).file, expected);
}

void tst_SharedReaders::textListRule_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QVector<QString>>("expected");
    QTest::newRow("three texts") << QByteArray("[\"a\",\"b\",\"c\"]") << QVector<QString>{"a", "b", "c"};
    // Elements that are not texts keep their place as empty entries, so five elements give five
    // entries and the positions still match the array. Record lists behave differently: they drop
    // elements that are not objects.
    QTest::newRow("odd elements read empty")
        << QByteArray("[\"a\",1,null,[\"x\"],{}]") << QVector<QString>{"a", "", "", "", ""};
    QTest::newRow("empty array") << QByteArray("[]") << QVector<QString>();
    // Text is not split at commas. Anything other than an array gives an empty list.
    QTest::newRow("text") << QByteArray("\"a,b\"") << QVector<QString>();
    QTest::newRow("object") << QByteArray("{\"0\":\"a\"}") << QVector<QString>();
    QTest::newRow("missing") << QByteArray() << QVector<QString>();
}

void tst_SharedReaders::textListRule()
{
    QFETCH(QByteArray, value);
    QFETCH(QVector<QString>, expected);
    QCOMPARE(parseCaseRecordData(everyKeyHolds({"remindList"}, value)).remindList, expected);
}

void tst_SharedReaders::recordListMembers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    // The number and the text are dropped, while the empty object is kept as a record with default
    // members. That leaves 2 of the 4 elements.
    QTest::newRow("array with other values") << QByteArray("[{\"id\":\"a\"},3,\"x\",{}]") << 2;
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    // A single object is not treated as a list of one, and an array sent as text is not parsed a
    // second time; both give an empty list.
    QTest::newRow("object") << QByteArray("{\"id\":\"a\"}") << 0;
    QTest::newRow("array as text") << QByteArray("\"[{}]\"") << 0;
    QTest::newRow("null") << QByteArray("null") << 0;
    QTest::newRow("missing") << QByteArray() << 0;
}

void tst_SharedReaders::recordListMembers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    // Puts the same value under the list keys of several records. The elements need no matching
    // keys, because only the number of records is compared: {"id":"a"} counts as a member although
    // LawyerInfo is identified by allUserId.
    const QJsonObject object =
        everyKeyHolds({"fileList", "replayList", "childrenDocList", "docList", "lawCaseRecordList",
                       "memberList", "templateFileList", "lawCaseFlowManualList"},
                      value);
    const CaseRecordNet::CaseRecordData record = parseCaseRecordData(object);
    QCOMPARE(record.fileList.size(), expected);
    QCOMPARE(record.replayList.size(), expected);
    QCOMPARE(parseCaseFile(object).childrenDocList.size(), expected);
    QCOMPARE(readManual(object).fileList.size(), expected);
    QCOMPARE(SelvardOrderNet::parseResultAreaInfo(object).docList.size(), expected);
    const SelvardOrderNet::OrderFlowDetail detail = SelvardOrderNet::parseOrderFlowDetail(object);
    QCOMPARE(detail.fileList.size(), expected);
    QCOMPARE(detail.lawCaseRecordList.size(), expected);
    QCOMPARE(detail.memberList.size(), expected);
    QCOMPARE(detail.templateFileList.size(), expected);
    QCOMPARE(detail.lawCaseFlowManualList.size(), expected);
}

void tst_SharedReaders::everyRecordReadsItsKeys()
{
    using namespace Network;
    using Reply = CaseRecordNet::CaseRecordReplyBean;
    using Record = CaseRecordNet::CaseRecordData;
    using Flow = SelvardOrderNet::OrderFlowInfo;
    using Result = SelvardOrderNet::ResultAreaInfo;
    using Manual = SelvardOrderNet::OrderFlowManual;
    using User = UserNet::UserInfo;

    // Keys that look alike belong to different members: "all_file_id" and "allFileId" are read
    // separately, as are "name" and "filename". Their values differ by key, so mixing up a pair
    // fails here.
    checkShape(Shape<AllFileModel>{parseFileModel,
                                   {{"name", &AllFileModel::name},
                                    {"path", &AllFileModel::path},
                                    {"wx_imageid", &AllFileModel::wx_imageid},
                                    {"all_file_id", &AllFileModel::all_file_id},
                                    {"url", &AllFileModel::url},
                                    {"format", &AllFileModel::format},
                                    {"size", &AllFileModel::size},
                                    {"is_sound_file", &AllFileModel::is_sound_file},
                                    {"playtime", &AllFileModel::playtime},
                                    {"allFileId", &AllFileModel::allFileId},
                                    {"id", &AllFileModel::id},
                                    {"created", &AllFileModel::created},
                                    {"updated", &AllFileModel::updated},
                                    {"filename", &AllFileModel::filename},
                                    {"timeLength", &AllFileModel::timeLength},
                                    {"updateUserName", &AllFileModel::updateUserName}},
                                   {},
                                   {{"isLocal", &AllFileModel::isLocal}}});
    // checkShape can only return from itself when a comparison fails. Without this check the slot
    // would go on to the next record after a failure and report later errors on top of the first.
    if (QTest::currentTestFailed())
        return;
    // "size" is left to fileNodeSize: it also accepts decimal text.
    checkShape(Shape<CaseFile>{parseCaseFile,
                               {{"id", &CaseFile::id},
                                {"parentNodeId", &CaseFile::parentNodeId},
                                {"allFileId", &CaseFile::allFileId},
                                {"name", &CaseFile::name},
                                {"format", &CaseFile::format},
                                {"created", &CaseFile::created},
                                {"isFile", &CaseFile::isFile},
                                {"url", &CaseFile::url},
                                {"lawCaseId", &CaseFile::lawCaseId},
                                {"creatname", &CaseFile::creatname},
                                {"status", &CaseFile::status},
                                {"unitId", &CaseFile::unitId},
                                {"allUserId", &CaseFile::allUserId},
                                {"headUrl", &CaseFile::headUrl},
                                {"updateUserName", &CaseFile::updateUserName},
                                {"lawCaseDocId", &CaseFile::lawCaseDocId},
                                {"path", &CaseFile::path},
                                {"updated", &CaseFile::updated}},
                               {{"num", &CaseFile::num}, {"sort", &CaseFile::sort}},
                               {}});
    if (QTest::currentTestFailed())
        return;
    checkShape(Shape<LawyerInfo>{parseLawyerInfo,
                                 {{"allUserId", &LawyerInfo::allUserId},
                                  {"realname", &LawyerInfo::realname},
                                  {"letter", &LawyerInfo::letter},
                                  {"elephant", &LawyerInfo::elephant},
                                  {"headUrl", &LawyerInfo::headUrl},
                                  {"officename", &LawyerInfo::officename},
                                  {"memberAccount", &LawyerInfo::memberAccount}},
                                 {},
                                 {}});
    if (QTest::currentTestFailed())
        return;
    // Goes through readPair, because this record is read as an element of a list.
    checkShape(
        Shape<CommonStrPair>{readPair, {{"id", &CommonStrPair::id}, {"name", &CommonStrPair::name}}, {}, {}});
    if (QTest::currentTestFailed())
        return;
    checkShape(Shape<CommonReply>{parseCommonReply,
                                  {{"msg", &CommonReply::msg},
                                   {"code", &CommonReply::code},
                                   {"res", &CommonReply::res},
                                   {"bindAllUserId", &CommonReply::bindAllUserId},
                                   {"headUrl", &CommonReply::headUrl}},
                                  {{"result", &CommonReply::result}},
                                  {}});
    if (QTest::currentTestFailed())
        return;
    // Some members that sound like flags are texts here, such as isSFJ, isLawyer and
    // updatePassword, while isBindWX and enabled are real flags. Moving a key to another group
    // changes which JSON values its reader must accept.
    checkShape(Shape<User>{parseUserInfo,
                           {{"allUserId", &User::allUserId},
                            {"name", &User::name},
                            {"realname", &User::realname},
                            {"allOfficeId", &User::allOfficeId},
                            {"allOfficeName", &User::allOfficeName},
                            {"elephant", &User::elephant},
                            {"authority", &User::authority},
                            {"phone", &User::phone},
                            {"email", &User::email},
                            {"bindAllUserId", &User::bindAllUserId},
                            {"lawyerLicense", &User::lawyerLicense},
                            {"isSFJ", &User::isSFJ},
                            {"isLawyer", &User::isLawyer},
                            {"headUrl", &User::headUrl},
                            {"updatePassword", &User::updatePassword},
                            {"memberAccount", &User::memberAccount},
                            {"allowType", &User::allowType},
                            {"letter", &User::letter},
                            {"address", &User::address},
                            {"password", &User::password}},
                           {{"lawArticles", &User::lawArticles},
                            {"userKind", &User::userKind},
                            {"userStatus", &User::userStatus}},
                           {{"isBindWX", &User::isBindWX}, {"enabled", &User::enabled}}});
    if (QTest::currentTestFailed())
        return;
    // The list members of this record are not part of the shape, since Shape knows only texts,
    // integers and flags. recordListMembers covers fileList and replayList, and textListRule
    // covers remindList.
    checkShape(Shape<Record>{parseCaseRecordData,
                             {{"advisoryUnitId", &Record::advisoryUnitId},
                              {"id", &Record::id},
                              {"startTime", &Record::startTime},
                              {"content", &Record::content},
                              {"lawyerName", &Record::lawyerName},
                              {"allUserId", &Record::allUserId},
                              {"lawCaseId", &Record::lawCaseId},
                              {"recordPlace", &Record::recordPlace},
                              {"lawCaseName", &Record::lawCaseName},
                              {"stageLinkId", &Record::stageLinkId}},
                             {{"hours", &Record::hours},
                              {"minutes", &Record::minutes},
                              {"replyCount", &Record::replyCount},
                              {"recordType", &Record::recordType},
                              {"share", &Record::share}},
                             {}});
    if (QTest::currentTestFailed())
        return;
    // The keys are spelled "replay", not "reply", and must stay that way to match the JSON.
    // "lawCaseRecordId" and "lawCaseRecordReplayId" are two separate members.
    checkShape(Shape<Reply>{parseCaseRecordReply,
                            {{"lawCaseRecordId", &Reply::lawCaseRecordId},
                             {"lawCaseRecordReplayId", &Reply::lawCaseRecordReplayId},
                             {"time", &Reply::time},
                             {"replayUserId", &Reply::replayUserId},
                             {"url", &Reply::url},
                             {"content", &Reply::content},
                             {"replayUserName", &Reply::replayUserName},
                             {"toUserName", &Reply::toUserName},
                             {"replayId", &Reply::replayId}},
                            {},
                            {{"isadd", &Reply::isadd}}});
    if (QTest::currentTestFailed())
        return;
    checkShape(Shape<Manual>{
        readManual,
        {{"content", &Manual::content}, {"id", &Manual::id}, {"relevanceId", &Manual::relevanceId}},
        {},
        {}});
    if (QTest::currentTestFailed())
        return;
    // "status" is a number and "statusTime" a text, so the two follow different rules although
    // they are named alike.
    checkShape(Shape<Flow>{
        SelvardOrderNet::parseOrderFlowInfo,
        {{"allUserId", &Flow::allUserId},
         {"content", &Flow::content},
         {"lawCaseId", &Flow::lawCaseId},
         {"name", &Flow::name},
         {"overtime", &Flow::overtime},
         {"stageId", &Flow::stageId},
         {"stageLinkId", &Flow::stageLinkId},
         {"statusTime", &Flow::statusTime}},
        {{"hours", &Flow::hours},
         {"minutes", &Flow::minutes},
         {"share", &Flow::share},
         {"sort", &Flow::sort},
         {"status", &Flow::status}},
        {{"file", &Flow::file}, {"uploadFile", &Flow::uploadFile}, {"workRecord", &Flow::workRecord}}});
    if (QTest::currentTestFailed())
        return;
    checkShape(Shape<Result>{SelvardOrderNet::parseResultAreaInfo,
                             {{"lawCaseId", &Result::lawCaseId},
                              {"opinion", &Result::opinion},
                              {"resultId", &Result::resultId},
                              {"statusName", &Result::statusName},
                              {"updated", &Result::updated}},
                             {{"status", &Result::status}},
                             {}});
}

void tst_SharedReaders::listReaders_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("array");
    QTest::addColumn<QStringList>("expected");
    for (const ListReader &reader : allListReaders()) {
        const QByteArray key = reader.idKey;
        // The probe starts with a stale record, so an empty result shows that the reader clears
        // its list even when there is nothing to add.
        QTest::addRow("%s: empty array clears", reader.name)
            << reader.name << QByteArray("[]") << QStringList();
        // Only the direct objects survive, in their order: "a", "b" and the empty object, whose id
        // is "". The object inside the inner array must not be lifted out, so "nested" does not
        // appear.
        QTest::addRow("%s: objects kept in order", reader.name)
            << reader.name
            << "[1,\"x\",{\"" + key + "\":\"a\"},null,[{\"" + key + "\":\"nested\"}],true,{\"" + key +
                   "\":\"b\"},{},2.5]"
            << QStringList{"a", "b", ""};
        // Contains empty arrays, simple values and the text "{}", which looks like an object but
        // is not one. None of them may produce a record.
        QTest::addRow("%s: no objects", reader.name)
            << reader.name << QByteArray("[[],[[]],\"{}\",0,false,null]") << QStringList();
    }
}

void tst_SharedReaders::listReaders()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, array);
    QFETCH(QStringList, expected);
    // json accepts only objects, so the array is wrapped under a key and taken out again.
    const QJsonArray elements = json("{\"a\":" + array + "}").value("a").toArray();
    // The row carries the reader's name instead of the function, which keeps the columns to types
    // QTest can store. The name is looked up again in the same table that generated the rows.
    for (const ListReader &candidate : allListReaders()) {
        if (reader == QLatin1String(candidate.name))
            QCOMPARE(candidate.run(elements), expected);
    }
}

void tst_SharedReaders::caseFileTreeThreeLevels()
{
    // Mixes the forms a node can take: size as text and as number, children present, absent, and
    // given as the text "none". The last must read as a node without children and must not affect
    // its siblings.
    const QJsonObject body = json(R"({"data":[
        {"id":"root","name":"案卷","isFile":"0","size":"0","childrenDocList":[
            {"id":"sub","childrenDocList":[
                {"id":"f1","name":"a.pdf","isFile":"1","size":"2048"},
                {"id":"f2","name":"b.pdf","isFile":"1","size":4096}
            ]},
            {"id":"sibling","childrenDocList":"none"}
        ]},
        {"id":"second"}
    ]})");
    // Three stale entries are more than the two nodes in the body, so a reader that overwrites
    // entries without shrinking the list would leave a size of 3.
    QVector<Network::CaseFile> tree(3);
    parseCaseFileList(body.value("data").toArray(), tree);

    QCOMPARE(tree.size(), 2);
    const Network::CaseFile &root = tree.at(0);
    QCOMPARE(root.name, QStringLiteral("案卷"));
    QCOMPARE(root.childrenDocList.size(), 2);
    const Network::CaseFile &sub = root.childrenDocList.at(0);
    QCOMPARE(sub.id, QStringLiteral("sub"));
    QCOMPARE(sub.childrenDocList.size(), 2);
    QCOMPARE(sub.childrenDocList.at(0).id, QStringLiteral("f1"));
    QCOMPARE(sub.childrenDocList.at(0).size, 2048);
    QCOMPARE(sub.childrenDocList.at(1).size, 4096);
    QVERIFY(sub.childrenDocList.at(1).childrenDocList.isEmpty());
    QCOMPARE(root.childrenDocList.at(1).id, QStringLiteral("sibling"));
    QVERIFY(root.childrenDocList.at(1).childrenDocList.isEmpty());
    QCOMPARE(tree.at(1).id, QStringLiteral("second"));

    // A service result keeps the same nesting in its document list.
    QVector<SelvardOrderNet::ResultAreaInfo> results;
    // Uses the same data array as the document list of a result. The path below leads from root
    // through sub to its second file, f2, which shows that the nested levels are kept here as
    // well.
    parseServiceResultList(QJsonArray{QJsonObject{{"resultId", "r1"}, {"docList", body.value("data")}}},
                           results);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).docList.at(0).childrenDocList.at(0).childrenDocList.at(1).id,
             QStringLiteral("f2"));
}

void tst_SharedReaders::caseFileTreeDepth()
{
    // The deepest tree a reply body can carry is read whole.
    QJsonParseError error;
    // 500 levels open 1001 brackets: two for the body, two for each of the 499 wrappers and one
    // for the leaf. This stays just within the nesting of 1024 that Qt's JSON parser accepts.
    const QJsonObject deepBody = JsonRules::parseObject(caseFileTreeBody(500), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVector<Network::CaseFile> tree;
    parseCaseFileList(deepBody.value("data").toArray(), tree);
    QCOMPARE(tree.size(), 1);
    QCOMPARE(treeDepth(tree.at(0)), 500);

    // A tree built in memory may nest deeper than any body; reading it stops
    // at the depth limit instead of exhausting the stack.
    QJsonObject node{{"id", "leaf"}};
    // Wraps the leaf 10000 times from the inside out, giving 10001 levels without passing through
    // the text parser and its own nesting limit.
    for (int i = 0; i < 10000; ++i)
        node = QJsonObject{{"id", "n"}, {"childrenDocList", QJsonArray{node}}};
    // treeDepth counts the top node as level 1, so the limit applies to the levels below it. That
    // explains the extra one in the expected depth.
    QCOMPARE(treeDepth(parseCaseFile(node)), caseFileTreeDepthLimit + 1);
}

namespace {

// Nodes of a tree, counted over every level.
int treeNodes(const QVector<Network::CaseFile> &nodes)
{
    // Each node counts itself and everything below it, so an empty list gives 0. The budget is
    // stated in the same unit: nodes on all levels, not just top entries.
    int count = 0;
    for (const Network::CaseFile &node : nodes)
        count += 1 + treeNodes(node.childrenDocList);
    return count;
}

// width nodes a level, depth levels: width + width^2 + … nodes.
QJsonArray wideTree(int width, int depth)
{
    // For width 3 and depth 3 this gives 3 + 9 + 27 = 39 nodes. The count grows by a factor of
    // width with each level, so 10 and 4 already make 11110. Numbering restarts in each list, so
    // ids are unique among siblings but not across the tree.
    QJsonArray level;
    for (int i = 0; i < width; ++i) {
        QJsonObject node{{"id", QStringLiteral("n%1").arg(i)}, {"isFile", "N"}};
        // Nodes on the last level get no "childrenDocList" key at all, which also ends the
        // recursion.
        if (depth > 1)
            node.insert("childrenDocList", wideTree(width, depth - 1));
        level.append(node);
    }
    return level;
}

} // namespace

void tst_SharedReaders::caseFileTreeBudget_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("maxNodes");
    QTest::addColumn<int>("read");
    // The cap equals the number of nodes, so nothing may be dropped. The next row lowers it by one
    // and must lose exactly one node, which pins down the boundary from both sides.
    QTest::newRow("fits") << 3 << 3 << 39 << 39;
    QTest::newRow("one too many") << 3 << 3 << 38 << 38;
    // The cap holds below the top level as well: ten top folders stay,
    // their nested children are cut.
    QTest::newRow("deep below few tops") << 10 << 4 << 100 << 100;
    QTest::newRow("top level alone") << 1000 << 1 << 10 << 10;
    // A cap of 0 is valid and gives an empty list, so the stale record placed in the list
    // beforehand has to go as well.
    QTest::newRow("nothing") << 5 << 2 << 0 << 0;
}

void tst_SharedReaders::caseFileTreeBudget()
{
    QFETCH(int, width);
    QFETCH(int, depth);
    QFETCH(int, maxNodes);
    QFETCH(int, read);
    const QJsonArray tree = wideTree(width, depth);
    QVector<Network::CaseFile> all;
    // Reads the same tree without passing a cap, to get the total that the capped result is
    // compared with.
    parseCaseFileList(tree, all);
    QVector<Network::CaseFile> capped{Network::CaseFile()};
    // The return value tells whether nodes were left out. With 39 nodes it must be false for a cap
    // of 39 and true for 38, so a caller can notice an incomplete tree.
    const bool dropped = parseCaseFileTree(tree, capped, maxNodes);
    QCOMPARE(treeNodes(capped), read);
    QCOMPARE(dropped, read < treeNodes(all));
    // What is kept comes first in reading order: the first node whole.
    if (read > 0)
        QCOMPARE(capped.first().id, QStringLiteral("n0"));
}

void tst_SharedReaders::orderFlowDetailReadsTopLevel()
{
    // A fragment without its outer braces, so the same members can be placed at the top level
    // first and under "data" afterwards.
    const QByteArray lists = R"("fileList":[{"id":"f"}],"lawCaseRecordList":[{"id":"r","remindList":["x"]}],
        "memberList":[{"allUserId":"u"}],"stageLinkBean":{"stageLinkId":"s","status":1,"file":true},
        "templateFileList":[{"id":"t"},{"id":"t2"}],
        "lawCaseFlowManualList":[{"id":"m","content":"c","fileList":[{"id":"mf"}],"relevanceId":"rel"}])";

    const SelvardOrderNet::OrderFlowDetail detail =
        SelvardOrderNet::parseOrderFlowDetail(json("{\"result\":true," + lists + "}"));
    // value(0) returns a default record when the list is empty, so a reader that misses a key
    // fails the comparison instead of stopping on an index out of range. at(0) is used further
    // down, once the size has been checked.
    QCOMPARE(detail.fileList.value(0).id, QStringLiteral("f"));
    QCOMPARE(detail.lawCaseRecordList.value(0).remindList, QVector<QString>{"x"});
    QCOMPARE(detail.memberList.value(0).allUserId, QStringLiteral("u"));
    QCOMPARE(detail.stageLinkBean.stageLinkId, QStringLiteral("s"));
    QCOMPARE(detail.stageLinkBean.status, 1);
    QVERIFY(detail.stageLinkBean.file);
    QCOMPARE(detail.templateFileList.size(), 2);
    QCOMPARE(detail.lawCaseFlowManualList.size(), 1);
    QCOMPARE(detail.lawCaseFlowManualList.at(0).relevanceId, QStringLiteral("rel"));
    QCOMPARE(detail.lawCaseFlowManualList.at(0).fileList.value(0).id, QStringLiteral("mf"));

    // The same members one level deeper must not be found: this reader does not unwrap "data".
    // Every list stays empty and stageLinkBean keeps its defaults, even though the JSON itself is
    // valid.
    const SelvardOrderNet::OrderFlowDetail wrapped =
        SelvardOrderNet::parseOrderFlowDetail(json("{\"result\":true,\"data\":{" + lists + "}}"));
    QVERIFY(wrapped.fileList.isEmpty());
    QVERIFY(wrapped.lawCaseRecordList.isEmpty());
    QVERIFY(wrapped.memberList.isEmpty());
    QVERIFY(wrapped.templateFileList.isEmpty());
    QVERIFY(wrapped.lawCaseFlowManualList.isEmpty());
    QVERIFY(wrapped.stageLinkBean.stageLinkId.isEmpty());
    QCOMPARE(wrapped.stageLinkBean.status, 0);
}

void tst_SharedReaders::replyBodies_data()
{
    // parses and keys are separate columns because a body can be valid JSON and still give an
    // empty object. keys counts the top-level members of the object that is returned.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("keys");
    QTest::newRow("object") << QByteArray(R"({"result":1,"msg":"ok","bean":{"allUserId":"u1"}})") << true
                            << 3;
    QTest::newRow("empty body") << QByteArray() << false << 0;
    QTest::newRow("html error page") << QByteArray("<html>502 Bad Gateway</html>") << false << 0;
    // Valid JSON, so no error is reported, but it is not an object and the result has no keys.
    // Code that checks only the error would not notice this case.
    QTest::newRow("top-level array") << QByteArray(R"([{"result":1}])") << true << 0;
    QTest::newRow("top-level text") << QByteArray("\"result\"") << false << 0;
    QTest::newRow("null") << QByteArray("null") << false << 0;
    QTest::newRow("truncated") << QByteArray(R"({"result":1,"msg":"o)") << false << 0;
    // A complete object followed by more text is refused as a whole; the first object is not
    // returned on its own.
    QTest::newRow("trailing garbage") << QByteArray(R"({"result":1} {"result":2})") << false << 0;
    QTest::newRow("invalid UTF-8") << QByteArray("{\"msg\":\"\xff\xfe\"}") << false << 0;
    // The length is given explicitly because a QByteArray built from a plain literal would end at
    // the NUL. The object takes 12 bytes, and the NUL and the stray brace make 14.
    QTest::newRow("embedded NUL") << QByteArray("{\"result\":1}\0{", 14) << false << 0;
    QTest::newRow("unbalanced brackets") << repeated("[", 100000) << false << 0;
    // The brackets are balanced here, unlike in the row before, so the depth of the nesting is the
    // reason for the refusal and not the syntax.
    QTest::newRow("10000 nested arrays")
        << "{\"data\":" + repeated("[", 10000) + repeated("]", 10000) + "}" << false << 0;
    QTest::newRow("10000 nested objects")
        << "{\"bean\":" + repeated("{\"bean\":", 10000) + "1" + repeated("}", 10000) + "}" << false << 0;
    QTest::newRow("10000-level file tree") << caseFileTreeBody(10000) << false << 0;
    // The counterpart to the row before: the same kind of tree at 500 levels is still parsed, and
    // "data" is its one key.
    QTest::newRow("deep but accepted") << caseFileTreeBody(500) << true << 1;
}

// Whatever the body, the handler gets an object and every reader runs on it.
void tst_SharedReaders::replyBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(int, keys);

    QJsonParseError error;
    const QJsonObject reply = JsonRules::parseObject(body, &error);
    QCOMPARE(error.error == QJsonParseError::NoError, parses);
    QCOMPARE(reply.size(), keys);

    // A missing or mistyped key gives an empty object or array, so the readers below need no check
    // for bodies that failed to parse.
    const QJsonObject bean = JsonRules::object(reply, "bean");
    const QJsonArray data = JsonRules::array(reply, "data");
    // Holds because "data" is either empty or contains nothing but objects in these rows. With the
    // 500-level tree each reader returns one record, including those that know none of its keys. A
    // row with other values in "data" would break this comparison.
    for (const ListReader &reader : allListReaders())
        QCOMPARE(reader.run(data).size(), data.size());
    const Network::CommonReply common = parseCommonReply(reply);
    const UserNet::UserInfo user = parseUserInfo(bean);
    const SelvardOrderNet::OrderFlowDetail detail = SelvardOrderNet::parseOrderFlowDetail(reply);
    // Without any keys the records must look like untouched ones, so a failed reply reads as
    // result 0 with empty texts and lists.
    if (keys == 0) {
        QCOMPARE(common.result, 0);
        QVERIFY(common.msg.isEmpty());
        QVERIFY(user.allUserId.isEmpty());
        QVERIFY(detail.fileList.isEmpty());
    }
}

void tst_SharedReaders::metaTypesCrossQueuedConnections()
{
    // Must come before the lookups by name and the queued signal below. QMetaType::type gives
    // UnknownType for a name that has not been registered.
    registerMetaTypes();
    for (const char *name : {"Network::CaseFile", "Network::LawyerInfo", "Network::AllFileModel"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    QCOMPARE(QMetaType::typeName(qMetaTypeId<Network::CaseFile>()), "Network::CaseFile");
    // Both names must lead to the same id, because UserNet::RegisterReply and Network::CommonReply
    // are one type, and a signal may spell it either way.
    QCOMPARE(QMetaType::type("UserNet::RegisterReply"), qMetaTypeId<Network::CommonReply>());

    // A CaseFile contains a list of its own type, so the copies made below have to carry the
    // nested child along, not just the top node.
    Network::CaseFile folder;
    folder.childrenDocList.append(Network::CaseFile());
    folder.childrenDocList[0].name = QStringLiteral("child");
    const QVariant item = QVariant::fromValue(folder);
    QCOMPARE(item.value<Network::CaseFile>().childrenDocList.value(0).name, QStringLiteral("child"));

    CarrierForTest carrier;
    QVector<Network::CaseFile> received;
    // A queued connection stores copies of the arguments in an event and calls the lambda later
    // from the event loop. The arguments of the emit are temporaries that are gone by then, so
    // delivery depends on the meta-types being able to copy them.
    connect(
        &carrier, &CarrierForTest::carried, this,
        [&received](const QVector<Network::CaseFile> &files, const UserNet::RegisterReply &,
                    const SelvardOrderNet::OrderFlowDetail &) { received = files; },
        Qt::QueuedConnection);
    emit carrier.carried({folder}, UserNet::RegisterReply(), SelvardOrderNet::OrderFlowDetail());
    // Nothing has arrived right after the emit. QTRY_COMPARE keeps processing events until the
    // size is 1 or its timeout runs out, where a plain QCOMPARE would still see an empty list.
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.at(0).childrenDocList.value(0).name, QStringLiteral("child"));
}

// Creates a QCoreApplication without any GUI, which is enough for the event loop the queued
// connection needs. The moc output is included below because the classes with Q_OBJECT are defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SharedReaders)
#include "tst_SharedReaders.moc"
