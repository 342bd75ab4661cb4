/*
 * Checks the functions that turn JSON replies into LawCaseNet, Network and UserContactNet records,
 * with no server and no window. The reader tests feed in JSON literals and look at the members,
 * above all at what wrong types, missing keys and stray list elements become. The last test reads
 * each seeded row, writes it back through a toJson overload and matches it key by key in
 * compareSeeded, which gathers the differences in one list. Another test sends records through
 * queued signals to a second thread and looks up the type names registered in initTestCase.
 */
#include "app/MetaTypes.h"
#include "case/net/LawCaseDocNet.h"
#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"
#include "contacts/net/UserContactNet.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace LawCaseNet;

namespace {

// A literal with a syntax error gives an empty object and no message, so a test that suddenly sees
// nothing but defaults should first have its JSON checked.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Text of the other kind yields an empty container: an object literal becomes an empty array here.
QJsonArray jsonArray(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

// These declarations must stand before toJsonArray. The overloads live in an unnamed namespace,
// where argument-dependent lookup for LawCaseNet and Network types does not look, so the template
// sees just those declared above its definition.
QJsonObject toJson(const StageLinkMember &m);
QJsonObject toJson(const StageLink &l);
QJsonObject toJson(const LawCaseFlowTempletStageLinkBean &l);
QJsonObject toJson(const LawCaseFlowTempletStageBean &s);
QJsonObject toJson(const Network::CaseFile &f);

// What a reader kept, written back under the keys it read, so that a seeded
// record can be compared key by key with what came out of its reader.
QJsonObject toJson(const DynamicBean &d)
{
    return {{"allUserId", d.allUserId}, {"content", d.content},     {"created", d.created},
            {"headUrl", d.headUrl},     {"lawCaseId", d.lawCaseId}, {"lawyerName", d.lawyerName}};
}

QJsonObject toJson(const LawCase &c)
{
    // A member left out of this list makes compareSeeded report its seeded key as not read, so a
    // new seeded key needs an entry in the matching overload.
    return {{"advisoryUnitId", c.advisoryUnitId},
            {"allUserId", c.allUserId},
            {"lawCaseId", c.lawCaseId},
            {"name", c.name},
            {"created", c.created},
            {"procedureNum", c.procedureNum},
            {"proxyName", c.proxyName},
            {"currentUser", c.currentUser},
            {"unit", c.unit},
            {"joinCase", c.joinCase},
            {"status", c.status},
            {"starttime", c.starttime},
            {"endtime", c.endtime},
            {"top", c.top},
            {"stageLinkName", c.stageLinkName},
            {"remindNum", c.remindNum},
            {"dynamicBean", toJson(c.dynamicBean)}};
}

// Amounts are numbers in the seed but text in the record, so they are turned back into whole
// numbers: "80000" becomes 80000. The member is called template_ because template is a C++
// keyword; the key has no underscore.
QJsonObject toJson(const LawCaseInfo &i)
{
    return {{"lawCaseId", i.lawCaseId},
            {"name", i.name},
            {"causenatureId", i.causenatureId},
            {"causeNames", QJsonArray::fromStringList(i.causeNames)},
            {"hearprocedureId", i.hearprocedureId},
            {"litigationroleId", i.litigationroleId},
            {"causenaturename", i.causenaturename},
            {"hearprocedurename", i.hearprocedurename},
            {"litigationrolename", i.litigationrolename},
            {"courtname", i.courtname},
            {"courtnum", i.courtnum},
            {"courtId", i.courtId},
            {"targetmoney", i.targetmoney.toLongLong()},
            {"servermoney", i.servermoney.toLongLong()},
            {"description", i.description},
            {"starttime", i.starttime},
            {"chargeTypeId", i.chargeTypeId},
            {"chargeTypeName", i.chargeTypeName},
            {"status", i.status},
            {"isactive", i.isactive},
            {"authority", i.authority},
            {"template", i.template_},
            {"allUserId", i.allUserId},
            {"casenum", i.casenum},
            {"advisoryUnitId", i.advisoryUnitId}};
}

// Lets a result that is already JSON pass through the same check as the records; the party rows
// use it.
QJsonObject toJson(const QJsonObject &object)
{
    return object;
}

// Two fixed decimals restore the text form that the seed has to use: 1200.5 is written as
// "1200.50", so a seeded "1200.5" would be reported as a difference.
QJsonObject toJson(const LawCaseMoney &m)
{
    return {{"lawCaseId", m.lawCaseId},
            {"paymoney", QString::number(m.paymoney, 'f', 2)},
            {"paydate", m.paydate}};
}

// checked is left out, since the reader does not take it from the JSON, as contactsAndMembers
// shows.
QJsonObject toJson(const UserContactNet::ContactListItem &c)
{
    return {{"id", c.id},       {"name", c.name},       {"letter", c.letter},     {"phone", c.phone},
            {"email", c.email}, {"address", c.address}, {"unitName", c.unitName}, {"caseNum", c.caseNum},
            {"grade", c.grade}};
}

QJsonObject toJson(const CaseCommonReply &e)
{
    return {{"id", e.id}, {"name", e.name}, {"letter", e.letter}};
}

// The element type needs a toJson overload declared above this point. The order is kept, because
// compareSeeded matches lists by index.
template <class T> QJsonArray toJsonArray(const QVector<T> &list)
{
    QJsonArray array;
    for (const T &element : list)
        array.append(toJson(element));
    return array;
}

QJsonObject toJson(const StageLinkMember &m)
{
    return {
        {"id", m.id}, {"relevanceId", m.relevanceId}, {"allUserId", m.allUserId}, {"realname", m.realname}};
}

QJsonObject toJson(const StageLink &l)
{
    return {{"stageLinkId", l.stageLinkId},
            {"stageId", l.stageId},
            {"allUserId", l.allUserId},
            {"name", l.name},
            {"share", l.share},
            {"lawCaseId", l.lawCaseId},
            {"hours", l.hours},
            {"minutes", l.minutes},
            {"content", l.content},
            {"status", l.status},
            {"statusTime", l.statusTime},
            {"starttime", l.starttime},
            {"overtime", l.overtime},
            {"sort", l.sort},
            {"stageName", l.stageName},
            {"memberList", toJsonArray(l.memberList)}};
}

// A stage keeps its sort as text, while a stage link keeps it as a number. compareSeeded compares
// the JSON type too, so the two must not be made alike.
QJsonObject toJson(const Stage &s)
{
    return {{"stageId", s.stageId}, {"lawCaseId", s.lawCaseId},
            {"name", s.name},       {"allUserId", s.allUserId},
            {"sort", s.sort},       {"stageLinkList", toJsonArray(s.stageLinkList)}};
}

QJsonObject toJson(const LawCaseFlowTempletStageLinkBean &l)
{
    return {{"templetStageLinkId", l.templetStageLinkId},
            {"templetStageId", l.templetStageId},
            {"name", l.name},
            {"allUserId", l.allUserId},
            {"content", l.content},
            {"hours", l.hours},
            {"memberList", toJsonArray(l.memberList)}};
}

QJsonObject toJson(const LawCaseFlowTempletStageBean &s)
{
    return {{"templetStageId", s.templetStageId},
            {"templetId", s.templetId},
            {"name", s.name},
            {"allUserId", s.allUserId},
            {"stageLinkList", toJsonArray(s.stageLinkList)}};
}

// Writes the whole tree of stages, links and members, each level through its own overload, so a
// difference deep down is reported with its full path.
QJsonObject toJson(const TempletInfoDetail &t)
{
    return {
        {"templetId", t.templetId}, {"allUserId", t.allUserId},     {"name", t.name},
        {"describe", t.describe},   {"templetType", t.templetType}, {"publisher", t.publisher},
        {"created", t.created},     {"isPublic", t.isPublic},       {"stageList", toJsonArray(t.stageList)}};
}

QJsonObject toJson(const TempletType &t)
{
    return {{"templetTypeId", t.templetTypeId}, {"templetType", t.templetType}};
}

// Entries nest through childrenDocList: toJsonArray calls this overload again for each child, and
// the recursion ends at an entry with an empty list.
QJsonObject toJson(const Network::CaseFile &f)
{
    return {{"id", f.id},
            {"parentNodeId", f.parentNodeId},
            {"allFileId", f.allFileId},
            {"name", f.name},
            {"format", f.format},
            {"created", f.created},
            {"size", f.size},
            {"num", f.num},
            {"isFile", f.isFile},
            {"url", f.url},
            {"lawCaseId", f.lawCaseId},
            {"creatname", f.creatname},
            {"status", f.status},
            {"allUserId", f.allUserId},
            {"updateUserName", f.updateUserName},
            {"updated", f.updated},
            {"lawCaseDocId", f.lawCaseDocId},
            {"sort", f.sort},
            {"childrenDocList", toJsonArray(f.childrenDocList)}};
}

QJsonObject toJson(const LawCaseDocListByUserReply &g)
{
    return {{"allUserId", g.allUserId},
            {"lawyerName", g.lawyerName},
            {"headUrl", g.headUrl},
            {"docList", toJsonArray(g.docList)}};
}

// Just the user id is compared; a further key in a seeded member row that is not a link key would
// be reported as not read.
QJsonObject toJson(const Network::LawyerInfo &l)
{
    return {{"allUserId", l.allUserId}};
}

// Every key of `seeded` except the link keys came out of the reader with its value.
void compareSeeded(const QJsonObject &seeded, const QJsonObject &read, const QStringList &linkKeys,
                   const QString &where, QStringList &faults)
{
    // The walk goes over the seeded keys, so a key that toJson writes but the row lacks is no
    // fault. linkKeys applies to this level alone; the nested calls pass an empty list.
    for (auto it = seeded.begin(); it != seeded.end(); ++it) {
        if (linkKeys.contains(it.key()))
            continue;
        // Paths grow with the nesting, for example lawCaseStages[0].stageLinkList[1].name, so a
        // fault names both the row and the member.
        const QString at = where + QLatin1Char('.') + it.key();
        if (!read.contains(it.key())) {
            faults << at + QStringLiteral(" not read");
        } else if (it.value().isArray() && read.value(it.key()).isArray()) {
            const QJsonArray seededList = it.value().toArray();
            const QJsonArray readList = read.value(it.key()).toArray();
            // Lists of different length are not compared further: after a dropped element the
            // indexes would pair the wrong records and bury the cause under follow-up faults.
            if (seededList.size() != readList.size()) {
                faults << at + QStringLiteral(" count");
                continue;
            }
            for (int i = 0; i < seededList.size(); ++i) {
                // Objects go through the same key-by-key walk; plain values are compared directly,
                // type included, so 1 and "1" differ.
                if (seededList.at(i).isObject())
                    compareSeeded(seededList.at(i).toObject(), readList.at(i).toObject(), {},
                                  at + QStringLiteral("[%1]").arg(i), faults);
                else if (seededList.at(i) != readList.at(i))
                    faults << at + QStringLiteral("[%1]").arg(i);
            }
        } else if (it.value().isObject()) {
            compareSeeded(it.value().toObject(), read.value(it.key()).toObject(), {}, at, faults);
        } else if (it.value() != read.value(it.key())) {
            // Also catches a seeded list that came back as something else. The text shown is the
            // value that was read, not the seeded one.
            faults << at + QStringLiteral(" = ") + read.value(it.key()).toVariant().toString();
        }
    }
}

QJsonObject seed()
{
    // QFINDTESTDATA also looks relative to this source file, so the test need not be started from
    // one fixed directory. A file that cannot be opened or parsed gives an empty object, which
    // seededRecordsReadWhole turns into a failure.
    QFile file(QFINDTESTDATA("../../devservice/seed/seed.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class tst_LawCaseReaders : public QObject
{
    Q_OBJECT

private slots:
    // The class has no members to share state through: the tests call free functions and can run
    // alone or in another order, as long as initTestCase has run.
    void initTestCase();

    void fieldKinds_data();
    void fieldKinds();
    void caseListReplies();
    void addCaseAndDetail();
    void stageLinks_data();
    void stageLinks();
    void flowReplies();
    void documentReplies();
    void contactsAndMembers();
    void malformedInputNeverCrashes();
    void oversizedPageIsCut();
    void wrongTopLevelGivesDefaults();
    void metaTypesCrossQueuedConnections();
    void seededRecordsReadWhole();
};

void tst_LawCaseReaders::initTestCase()
{
    // Binds the record types to the names used in signal signatures.
    // metaTypesCrossQueuedConnections looks the types up by those names.
    registerMetaTypes();
}

// Each kind of field of the one rule set, by a field that uses it.
void tst_LawCaseReaders::fieldKinds_data()
{
    // field picks the member to look at, input is the whole object given to the readers, and
    // expected is that member as text. A changed rule then fails in the row that names it.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // A number counts if it is whole: 1.5 becomes 0 and is neither cut to 1 nor rounded to 2.
    QTest::newRow("integer from true") << QString("top") << QByteArray(R"({"top": true})") << QString("0");
    QTest::newRow("integer from 1") << QString("top") << QByteArray(R"({"top": 1})") << QString("1");
    QTest::newRow("integer from fraction") << QString("top") << QByteArray(R"({"top": 1.5})") << QString("0");
    // Kinds are not converted into each other: both 1 and "true" read as false.
    QTest::newRow("flag from 1") << QString("currentUser") << QByteArray(R"({"currentUser": 1})")
                                 << QString("false");
    QTest::newRow("flag from \"true\"")
        << QString("currentUser") << QByteArray(R"({"currentUser": "true"})") << QString("false");
    QTest::newRow("flag from true") << QString("currentUser") << QByteArray(R"({"currentUser": true})")
                                    << QString("true");
    QTest::newRow("text from number")
        << QString("lawCaseId") << QByteArray(R"({"lawCaseId": 42})") << QString("");
    // Target amounts arrive as numbers and are kept as text. A fraction or a text gives "0", while
    // an absent key leaves the text empty, so a missing amount can be told from one that could not
    // be read.
    QTest::newRow("whole amount") << QString("targetmoney") << QByteArray(R"({"targetmoney": 80000})")
                                  << QString("80000");
    QTest::newRow("negative amount") << QString("targetmoney") << QByteArray(R"({"targetmoney": -5})")
                                     << QString("-5");
    QTest::newRow("fractional amount")
        << QString("targetmoney") << QByteArray(R"({"targetmoney": 80000.5})") << QString("0");
    QTest::newRow("amount as text") << QString("targetmoney") << QByteArray(R"({"targetmoney": "80000"})")
                                    << QString("0");
    QTest::newRow("amount absent") << QString("targetmoney") << QByteArray(R"({})") << QString("");
    // Payments go the opposite way, text in and number out. The text "1200.50" gives 1200.5 but
    // the JSON number 1200.5 gives 0, so the two money rules cannot be merged.
    QTest::newRow("payment as text") << QString("paymoney") << QByteArray(R"({"paymoney": "1200.50"})")
                                     << QString("1200.5");
    QTest::newRow("payment as number")
        << QString("paymoney") << QByteArray(R"({"paymoney": 1200.5})") << QString("0");
    QTest::newRow("payment absent") << QString("paymoney") << QByteArray(R"({})") << QString("0");
    // A comma makes the whole text invalid: neither 12 from "12,5" nor 1200.5 from "1,200.50" is
    // taken.
    QTest::newRow("payment not a number")
        << QString("paymoney") << QByteArray(R"({"paymoney": "12,5"})") << QString("0");
    QTest::newRow("payment with comma")
        << QString("paymoney") << QByteArray(R"({"paymoney": "1,200.50"})") << QString("0");
    // A wrong element stays as an empty string. Joined with a bar, the list of "a" and 3 reads
    // "a|"; dropping the 3 would give "a".
    QTest::newRow("text list") << QString("causeNames") << QByteArray(R"({"causeNames": ["a", 3]})")
                               << QString("a|");
    QTest::newRow("text list not array")
        << QString("causeNames") << QByteArray(R"({"causeNames": "a"})") << QString("");
}

void tst_LawCaseReaders::fieldKinds()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);

    const QJsonObject object = QJsonDocument::fromJson(input).object();
    // The same object goes to all three readers. Each takes the keys it knows and leaves defaults
    // for the rest, so one row exercises one member.
    const LawCase lawCase = readLawCase(object);
    const LawCaseInfo info = readCaseInfo(object);
    QVector<LawCaseMoney> money;
    // This reader takes a list, so the object is wrapped. One record comes out even for an empty
    // object, which the row without a payment depends on.
    readLawCaseMoneyList(QJsonArray{object}, money);
    QCOMPARE(money.size(), 1);

    // The lawCaseId branch joins the ids of both records, so the empty result expected there means
    // that both readers refused the number. A field name without a branch leaves actual empty.
    QString actual;
    if (field == "top")
        actual = QString::number(lawCase.top);
    else if (field == "currentUser")
        actual = lawCase.currentUser ? "true" : "false";
    else if (field == "lawCaseId")
        actual = lawCase.lawCaseId + info.lawCaseId;
    else if (field == "targetmoney")
        actual = info.targetmoney;
    else if (field == "paymoney")
        actual = QString::number(money.first().paymoney);
    else if (field == "causeNames")
        actual = info.causeNames.join('|');
    QCOMPARE(actual, expected);
}

void tst_LawCaseReaders::caseListReplies()
{
    const LawCaseReply page = readLawCaseReply(json(R"({"list": [{"lawCaseId": "c1", "name": "甲", "top": 1},
        7, "c", {"lawCaseId": "c2", "dynamicBean": "x"}], "totalPage": 3, "totleNum": 30, "pageNum": 2,
        "ids": ["a", 1]})"));
    // Four elements go in and two come out: 7 and "c" are not objects and are skipped without
    // ending the list.
    QCOMPARE(page.list.size(), 2);
    QCOMPARE(page.list.at(0).lawCaseId, QString("c1"));
    QCOMPARE(page.list.at(0).name, QString("甲"));
    QCOMPARE(page.list.at(1).lawCaseId, QString("c2"));
    // A bean of the wrong type costs just the bean; the case around it is kept.
    QVERIFY(page.list.at(1).dynamicBean.lawyerName.isEmpty());
    QVERIFY(page.list.at(1).dynamicBean.headUrl.isEmpty());
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.totleNum, 30);
    QCOMPARE(page.pageNum, 2);
    // ids is a list of texts, so the number 1 keeps its place as an empty string instead of being
    // skipped like the stray cases.
    QCOMPARE(page.ids, (QVector<QString>{"a", ""}));

    const LawCaseReply bare = readLawCaseReply(json(R"({"list": 5, "totalNum": 9})"));
    QVERIFY(bare.list.isEmpty());
    QCOMPARE(bare.totalPage, 0);
    // The key that the reader knows is totleNum, so the 9 under totalNum has no effect. Correcting
    // the spelling in the reader would lose the count.
    QCOMPARE(bare.totleNum, 0);
    QCOMPARE(bare.pageNum, 0);

    const LawCase withDynamic = readLawCase(json(R"({"dynamicBean": {"lawyerName": "李思涵",
        "headUrl": "http://h/u.png", "content": 3}})"));
    QCOMPARE(withDynamic.dynamicBean.lawyerName, QString("李思涵"));
    QCOMPARE(withDynamic.dynamicBean.headUrl, QString("http://h/u.png"));
    QVERIFY(withDynamic.dynamicBean.content.isEmpty());
    QVERIFY(!withDynamic.checked);
}

void tst_LawCaseReaders::addCaseAndDetail()
{
    const AddCaseReply added = readAddCaseReply(
        json(R"({"result": true, "joinCase": "1", "lawCaseInfo": {"lawCaseId": "c9", "joinCase": "0"}})"));
    QVERIFY(added.result);
    QCOMPARE(added.joinCase, QString("1"));
    // joinCase can stand at the top and inside lawCaseInfo, and the top one wins: "1" outside and
    // "0" inside give "1" in both places. When the top one is absent, as in the next reply, the
    // inner "0" stays.
    QCOMPARE(added.lawCaseInfo.joinCase, QString("1"));
    QCOMPARE(added.lawCaseInfo.lawCaseId, QString("c9"));

    const AddCaseReply nested =
        readAddCaseReply(json(R"({"result": "true", "lawCaseInfo": {"joinCase": "0"}})"));
    // The result must be a boolean; the text "true" reads as false.
    QVERIFY(!nested.result);
    QCOMPARE(nested.lawCaseInfo.joinCase, QString("0"));
    QVERIFY(nested.joinCase.isEmpty());

    const CaseDetailTwo detail = readCaseDetailTwo(json(R"({"lawCaseInfo": [{"name": "x"}], "joinCase": "1",
        "groupId": "g1", "result": true, "caseRole": [{"name": "钱某", "phone": "1,2"}, 4],
        "lawCaseMember": [{"allUserId": "u1"}], "contactsList": [{"id": "k1"}],
        "lawCaseMoney": [{"paymoney": "99.50", "paydate": "2026-01-01"}, {"paydate": "2026-02-01"}]})"));
    // An array where an object is expected counts as absent, so the amount is empty and not "0",
    // just as for a missing key.
    QVERIFY(detail.lawCaseInfo.name.isEmpty());
    QVERIFY(detail.lawCaseInfo.targetmoney.isEmpty());
    QCOMPARE(detail.joinCase, QString("1"));
    QCOMPARE(detail.groupId, QString("g1"));
    QVERIFY(detail.result);
    QCOMPARE(detail.caseRole.size(), 1);
    // A comma in the phone text is kept; the reader does not split it into two numbers.
    QCOMPARE(detail.caseRole.first().phone, QString("1,2"));
    QCOMPARE(detail.lawCaseMember.size(), 1);
    QCOMPARE(detail.contactsList.size(), 1);
    QCOMPARE(detail.lawCaseMoney.size(), 2);
    QCOMPARE(detail.lawCaseMoney.at(0).paymoney, 99.5);
    // The second payment has no paymoney. It is still listed, with an amount of 0.
    QCOMPARE(detail.lawCaseMoney.at(1).paymoney, 0.0);

    const CaseDetailTwo info = readCaseDetailTwo(json(R"({"lawCaseInfo": {"template": true, "authority": 2,
        "servermoney": 3000, "causeNames": ["借贷", "买卖"]}})"));
    QVERIFY(info.lawCaseInfo.template_);
    QCOMPARE(info.lawCaseInfo.authority, 2);
    QCOMPARE(info.lawCaseInfo.servermoney, QString("3000"));
    QCOMPARE(info.lawCaseInfo.causeNames, (QStringList{"借贷", "买卖"}));
    QVERIFY(!info.result);

    // A party written for a request carries all nine keys, empty ones too.
    RoleContact party;
    party.name = "钱某";
    const QJsonObject written = party.toJson();
    QCOMPARE(written.size(), 9);
    QCOMPARE(written.value("name").toString(), QString("钱某"));
    QVERIFY(written.value("contactsId").isString());
    // The name written for a request can be read back by the reply reader, so both sides agree on
    // its key.
    QCOMPARE(readCaseRole(written).name, QString("钱某"));
}

void tst_LawCaseReaders::stageLinks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("sort");

    // An absent sort reads as -1, but one that is present and unusable, null included, reads as 0.
    // The -1 therefore marks a missing key and must not be merged with 0.
    QTest::newRow("absent") << QByteArray(R"({"name": "开庭"})") << -1;
    QTest::newRow("whole") << QByteArray(R"({"sort": 3})") << 3;
    QTest::newRow("digits as text") << QByteArray(R"({"sort": "3"})") << 0;
    QTest::newRow("null") << QByteArray(R"({"sort": null})") << 0;
}

void tst_LawCaseReaders::stageLinks()
{
    QFETCH(QByteArray, input);
    QFETCH(int, sort);
    QCOMPARE(readStageLink(QJsonDocument::fromJson(input).object()).sort, sort);
}

void tst_LawCaseReaders::flowReplies()
{
    QVector<Stage> stages;
    readStageList(jsonArray(R"([{"stageId": "s1", "sort": 2, "stageLinkList": [{"stageLinkId": "l1",
        "memberList": {"id": "m"}}, 5, {"stageLinkId": "l2", "memberList": [{"realname": "张明远"}, 1]}]},
        {"stageId": "s2", "sort": "1"}])"),
                  stages);
    QCOMPARE(stages.size(), 2);
    // The stage sort has to be text, so the number 2 is refused and the text "1" is taken. A link
    // does the opposite.
    QVERIFY(stages.at(0).sort.isEmpty());
    QCOMPARE(stages.at(1).sort, QString("1"));
    QCOMPARE(stages.at(0).stageLinkList.size(), 2);
    // An object is not treated as a list of one: its member is lost, but the link stays.
    QVERIFY(stages.at(0).stageLinkList.at(0).memberList.isEmpty());
    QCOMPARE(stages.at(0).stageLinkList.at(1).memberList.size(), 1);
    QCOMPARE(stages.at(0).stageLinkList.at(1).memberList.first().realname, QString("张明远"));

    const CaseStageLinkDetail detail = readCaseStageLinkDetail(json(R"({"stageLinkBean": [1],
        "remindList": [{"remindId": "r1", "remindtype": 201}, "x"], "operationLogList": [{"title": "t"}],
        "lawCaseRecordList": [{"id": "w1"}], "lawCaseFlowManualList": [{"id": "m1", "fileList": [{"name": "f"}]}],
        "lawCaseName": "案件"})"));
    QCOMPARE(detail.authority, 0);
    // The array [1] is no link, so the bean keeps its defaults, with -1 for sort, as though the
    // key were absent.
    QCOMPARE(detail.stageLinkBean.sort, -1);
    QCOMPARE(detail.remindList.size(), 1);
    QCOMPARE(detail.remindList.first().remindtype, 201);
    QCOMPARE(detail.operationLogList.size(), 1);
    QCOMPARE(detail.operationLogList.first().kindType, 0);
    QCOMPARE(detail.lawCaseRecordList.size(), 1);
    QCOMPARE(detail.lawCaseFlowManualList.first().fileList.size(), 1);
    QCOMPARE(detail.lawCaseName, QString("案件"));

    const SaveTempletReply saved = readSaveTempletReply(json(R"({"code": "1", "bean": {"templetId": "tp1",
        "stageList": [{"templetStageId": "ts1", "stageLinkList": [{"hours": 2}]}]}})"));
    QCOMPARE(saved.code, QString("1"));
    QCOMPARE(saved.bean.templetId, QString("tp1"));
    // Reaches through the bean, a stage and a link to show that the nested lists are read along
    // with the reply.
    QCOMPARE(saved.bean.stageList.first().stageLinkList.first().hours, 2);

    const RenameAndAddStageReply renamed = readRenameAndAddStageReply(json(R"({"code": 1, "bean": []})"));
    // The code has to be text, so the number 1 gives an empty one. The array in place of the bean
    // gives a stage without an id.
    QVERIFY(renamed.code.isEmpty());
    QVERIFY(renamed.bean.stageId.isEmpty());
    const UseTempletReply used = readUseTempletReply(json(R"({"code": "1", "bean": [{"stageId": "s"}, 2]})"));
    QCOMPARE(used.bean.size(), 1);
    const AddStageLinkReply link = readAddStageLinkReply(json(R"({"bean": {"sort": 4},
        "lawCaseFlowBean": {"authority": 1, "stageLinkBean": {"name": "n"}}})"));
    // Two links arrive in this reply, one as bean and one inside lawCaseFlowBean. They are read
    // independently, so the sort of the first does not show up in the second.
    QCOMPARE(link.bean.sort, 4);
    QCOMPARE(link.lawCaseFlowBean.authority, 1);
    QCOMPARE(link.lawCaseFlowBean.stageLinkBean.name, QString("n"));
    const UpdateLinkStatusReply status =
        readUpdateLinkStatusReply(json(R"({"lawCaseFlowBean": {"memberList": [{"allUserId": "u"}]}})"));
    // Both bean and the inner stageLinkBean are absent, and each still comes out as a link with
    // sort -1.
    QCOMPARE(status.bean.sort, -1);
    QCOMPARE(status.lawCaseFlowBean.memberList.size(), 1);
    QCOMPARE(status.lawCaseFlowBean.stageLinkBean.sort, -1);
}

void tst_LawCaseReaders::documentReplies()
{
    const LawCaseFileReply page = readLawCaseFileReply(json(R"({"list": [{"id": "1", "allFileId": 7,
        "fileName": "a.pdf"}, "x", {"id": "2"}], "totalPage": 3, "pageNum": 1, "totleNum": 5})"));
    QCOMPARE(page.list.size(), 2);
    QCOMPARE(page.list.at(0).fileName, QString("a.pdf"));
    // A numeric allFileId is refused like other numbers in text fields, but the row itself is
    // kept.
    QVERIFY(page.list.at(0).allFileId.isEmpty());
    QCOMPARE(page.list.at(1).id, QString("2"));
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.pageNum, 1);

    const LawCaseFileReply counters = readLawCaseFileReply(json(R"({"list": {"id": "1"}})"));
    // An object in place of the list gives no rows, and counters absent from the reply are 0.
    QVERIFY(counters.list.isEmpty());
    QCOMPARE(counters.totalPage, 0);
    QCOMPARE(counters.pageNum, 0);

    QVector<LawCaseDocListByUserReply> groups;
    readLawCaseDocListByUserReplies(jsonArray(R"([5, {"lawyerName": "王浩然", "docList": [{"id": "d1",
        "childrenDocList": [{"id": "d2", "childrenDocList": [{"id": "d3"}]}]}]}, {"lawyerName": "x", "docList": 3}])"),
                                    groups);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).lawyerName, QString("王浩然"));
    QCOMPARE(groups.at(0).docList.size(), 1);
    // Three levels, d1, d2 and d3, show that children are read by recursion and not just one level
    // down.
    QCOMPARE(groups.at(0).docList.first().childrenDocList.first().childrenDocList.first().id, QString("d3"));
    QCOMPARE(groups.at(1).lawyerName, QString("x"));
    // A docList of the wrong type leaves its group in place with no documents, whereas the 5 at
    // the start of the list is no group at all and was skipped.
    QVERIFY(groups.at(1).docList.isEmpty());
}

void tst_LawCaseReaders::contactsAndMembers()
{
    // The vector starts with one element on purpose. Two at the end, for two valid objects, show
    // that the reader replaces the content; appending would give three.
    QVector<UserContactNet::ContactListItem> contacts{UserContactNet::ContactListItem()};
    UserContactNet::readContactListItems(
        jsonArray(
            R"([{"id": "k1", "unitName": "公司", "caseNum": 2, "grade": 3, "checked": true}, [], {"id": "k2"}])"),
        contacts);
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts.at(0).unitName, QString("公司"));
    QCOMPARE(contacts.at(0).caseNum, 2);
    QCOMPARE(contacts.at(0).grade, 3);
    // checked is true in the JSON but stays false, because a reply has no say over this flag.
    QVERIFY(!contacts.at(0).checked);
    QCOMPARE(contacts.at(1).caseNum, 0);
    QCOMPARE(contacts.at(1).grade, 0);

    const Members members = readMembers(json(R"({"isCreated": true, "creatUserId": "u1",
        "memberList": [{"allUserId": "u1", "realname": "张明远"}, null]})"));
    QVERIFY(members.isCreated);
    QCOMPARE(members.creatUserId, QString("u1"));
    // null is skipped like the other list elements that are not objects.
    QCOMPARE(members.memberList.size(), 1);

    const FilePermissionReply permission =
        readFilePermissionReply(json(R"({"visible": [{"allUserId": "u1"}], "invisible": {}})"));
    QCOMPARE(permission.visible.size(), 1);
    QVERIFY(permission.invisible.isEmpty());
}

// Every reader over shapes the service should never send.
void tst_LawCaseReaders::malformedInputNeverCrashes()
{
    // Wraps a leaf 3000 times, with the lower level under four list keys at once. Whichever of
    // these keys a reader follows, it finds a further level, so a reader that recurses has its
    // stack use put to the test.
    QJsonObject deep{{"id", "leaf"}};
    for (int i = 0; i < 3000; ++i)
        deep = QJsonObject{{"childrenDocList", QJsonArray{deep}},
                           {"docList", QJsonArray{deep}},
                           {"stageLinkList", QJsonArray{deep}},
                           {"list", QJsonArray{deep}}};
    // 1 << 20 gives a text of 1,048,576 characters.
    const QString huge(1 << 20, QChar(u'案'));
    QJsonObject everyKeyWrong;
    QJsonObject everyKeyHuge;
    // The keys belong to lists, objects, numbers and texts. One object gives each of them an array
    // with no object in it, the other a huge text, so that one of the two is the wrong kind for
    // each key.
    for (const char *key : {"list",         "lawCaseInfo",   "caseRole",   "lawCaseMoney",    "lawCaseMember",
                            "contactsList", "dynamicBean",   "bean",       "lawCaseFlowBean", "stageLinkBean",
                            "stageList",    "stageLinkList", "memberList", "remindList",      "fileList",
                            "docList",      "causeNames",    "ids",        "targetmoney",     "paymoney",
                            "sort",         "top",           "authority",  "visible",         "invisible",
                            "joinCase"}) {
        everyKeyWrong.insert(key, QJsonArray{1, "x", QJsonArray{}});
        everyKeyHuge.insert(key, huge);
    }
    const QVector<QJsonObject> inputs{QJsonObject(), everyKeyWrong, everyKeyHuge, deep};
    for (const QJsonObject &input : inputs) {
        // Two of the five elements are objects, so the list readers checked below must return two
        // records for each input. Even an empty object counts as a record.
        const QJsonArray asArray{input, 1, "x", QJsonValue(), input};
        // The results are dropped: for these calls it is enough that each one comes back.
        readLawCaseReply(input);
        readCaseDetailTwo(input);
        readAddCaseReply(input);
        readMembers(input);
        readFilePermissionReply(input);
        readCaseStageLinkDetail(input);
        readStageLinkFlowBean(input);
        readRenameAndAddStageReply(input);
        readUseTempletReply(input);
        readAddStageLinkReply(input);
        readUpdateLinkStatusReply(input);
        readSaveTempletReply(input);
        readTempletInfoDetail(input);
        readLawCaseFileReply(input);
        readTempletType(input);
        readCaseCommonReply(input);
        QVector<Stage> stages;
        readStageList(asArray, stages);
        QVector<TempletInfoDetail> templets;
        readTempletInfoList(asArray, templets);
        QCOMPARE(templets.size(), 2);
        QVector<LawCaseDocListByUserReply> groups;
        readLawCaseDocListByUserReplies(asArray, groups);
        QCOMPARE(groups.size(), 2);
        QVector<LawCase> cases;
        readLawCaseList(asArray, cases);
        QCOMPARE(cases.size(), 2);
        QVector<UserContactNet::ContactListItem> contacts;
        UserContactNet::readContactListItems(asArray, contacts);
        QVector<LawCaseMoney> money;
        readLawCaseMoneyList(asArray, money);
    }
    QCOMPARE(readLawCaseReply(everyKeyHuge).list.size(), 0);
    // joinCase is a text, so here the huge value is of the right kind and comes through uncut,
    // while the same text under list gave no cases.
    QCOMPARE(readAddCaseReply(everyKeyHuge).joinCase, huge);
}

// A page of 100,000 cases keeps its first 100.
void tst_LawCaseReaders::oversizedPageIsCut()
{
    // The ids run from c0 to c99999, so the first and last ids that were kept show which part of
    // the list survived.
    QJsonArray list;
    for (int i = 0; i < 100000; ++i)
        list.append(QJsonObject{{"lawCaseId", QStringLiteral("c%1").arg(i)}, {"name", "案件"}});
    const LawCaseReply page = readLawCaseReply(QJsonObject{{"list", list}, {"totalPage", 1}});
    // The reader stops at 5000 cases, taken from the front: c0 to c4999. totalPage is passed on as
    // sent and is not adjusted to the cut.
    QCOMPARE(page.list.size(), 5000);
    QCOMPARE(page.list.first().lawCaseId, QStringLiteral("c0"));
    QCOMPARE(page.list.last().lawCaseId, QStringLiteral("c4999"));
    QCOMPARE(page.totalPage, 1);
}

// A body of the wrong top-level kind reaches the readers as an empty object.
void tst_LawCaseReaders::wrongTopLevelGivesDefaults()
{
    const QJsonObject object = JsonRules::parseDocument("[1, 2]").object;
    const LawCaseReply page = readLawCaseReply(object);
    QVERIFY(page.list.isEmpty());
    QCOMPARE(page.totalPage + page.totleNum + page.pageNum, 0);
    QVERIFY(!readCaseDetailTwo(object).result);
    QVERIFY(!readAddCaseReply(object).result);
    QVERIFY(!readMembers(object).isCreated);
    // Defaults of a nested record are not plain zeros: the -1 for a missing sort holds for an
    // empty reply too.
    QCOMPARE(readCaseStageLinkDetail(object).stageLinkBean.sort, -1);
    QCOMPARE(readLawCaseFileReply(object).totalPage, 0);
    // The other way round it is the same: an object body leaves the array empty, so a caller reads
    // the member of the kind it expects.
    QVERIFY(JsonRules::parseDocument(R"({"a": 1})").array.isEmpty());
}

// A sender with nothing but two signals, so the crossing is tested without a network client. The
// types are written with their namespace because moc takes the spelling in a signature as it
// stands, and that spelling has to match the registered name.
class Carrier : public QObject
{
    Q_OBJECT
signals:
    void carryCases(QVector<LawCaseNet::LawCase> cases);
    void carryStage(LawCaseNet::Stage stage);
};

// QMetaType::type gives 0 for a name that is not registered, and the id of a type is not 0, so an
// unknown name yields false. A name passes if it leads to the id of T itself.
template <class T> bool registeredAs(const char *name)
{
    return QMetaType::type(name) == qMetaTypeId<T>();
}

void tst_LawCaseReaders::metaTypesCrossQueuedConnections()
{
    // The names that moc writes into signal signatures resolve to the records.
    QVERIFY(registeredAs<LawCase>("LawCaseNet::LawCase"));
    QVERIFY(registeredAs<QVector<LawCase>>("QVector<LawCaseNet::LawCase>"));
    QVERIFY(registeredAs<CaseCommonReply>("LawCaseNet::CaseCommonReply"));
    QVERIFY(registeredAs<QVector<CaseCommonReply>>("QVector<LawCaseNet::CaseCommonReply>"));
    QVERIFY(registeredAs<UserContactNet::ContactListItem>("UserContactNet::ContactListItem"));
    QVERIFY(
        registeredAs<QVector<UserContactNet::ContactListItem>>("QVector<UserContactNet::ContactListItem>"));
    QVERIFY(registeredAs<Stage>("LawCaseNet::Stage"));
    QVERIFY(registeredAs<QVector<Stage>>("QVector<LawCaseNet::Stage>"));
    QVERIFY(registeredAs<StageLink>("LawCaseNet::StageLink"));
    QVERIFY(registeredAs<QVector<StageLink>>("QVector<LawCaseNet::StageLink>"));
    QVERIFY(registeredAs<LawCaseFlowTempletStageBean>("LawCaseNet::LawCaseFlowTempletStageBean"));
    QVERIFY(registeredAs<QVector<LawCaseFlowTempletStageBean>>(
        "QVector<LawCaseNet::LawCaseFlowTempletStageBean>"));
    QVERIFY(registeredAs<LawCaseFlowTempletStageLinkBean>("LawCaseNet::LawCaseFlowTempletStageLinkBean"));
    QVERIFY(registeredAs<QVector<LawCaseFlowTempletStageLinkBean>>(
        "QVector<LawCaseNet::LawCaseFlowTempletStageLinkBean>"));

    // The checked values sit in nested records and lists, and link.sort is left at its default, so
    // a partial copy would be noticed at the end.
    LawCase lawCase;
    lawCase.lawCaseId = "c1";
    lawCase.dynamicBean.lawyerName = "张明远";
    Stage stage;
    stage.sort = "2";
    StageLink link;
    link.memberList.append({"m1", "l1", "u1", "张明远"});
    stage.stageLinkList.append(link);

    QThread worker;
    worker.start();
    QObject receiver;
    // The object has no parent, which moveToThread requires. It is the context of both
    // connections, and that makes the lambdas run in the worker's event loop.
    receiver.moveToThread(&worker);
    QVector<LawCase> receivedCases;
    Stage receivedStage;
    QSemaphore done;
    Carrier carrier;
    connect(
        &carrier, &Carrier::carryCases, &receiver,
        [&](QVector<LawCase> cases) {
            // The record is stored before the release, so that the test thread finds it there once
            // it has acquired.
            receivedCases = cases;
            done.release();
        },
        Qt::QueuedConnection);
    connect(
        &carrier, &Carrier::carryStage, &receiver,
        [&](Stage value) {
            receivedStage = value;
            done.release();
        },
        Qt::QueuedConnection);
    emit carrier.carryCases({lawCase});
    emit carrier.carryStage(stage);
    // One permit for each signal, with at most five seconds for both. Delivery is queued, so the
    // emits above return before the lambdas have run.
    QVERIFY(done.tryAcquire(2, 5000));
    worker.quit();
    // After this wait no lambda can still be writing to the received records, which belong to the
    // test thread from here on.
    worker.wait();
    QCOMPARE(receivedCases.size(), 1);
    QCOMPARE(receivedCases.first().dynamicBean.lawyerName, QString("张明远"));
    QCOMPARE(receivedStage.sort, QString("2"));
    QCOMPARE(receivedStage.stageLinkList.first().sort, -1);
    QCOMPARE(receivedStage.stageLinkList.first().memberList.first().realname, QString("张明远"));
}

void tst_LawCaseReaders::seededRecordsReadWhole()
{
    const QJsonObject tables = seed();
    // An empty object means that seed() failed. Stopping here gives one clear failure instead of a
    // fault for each table.
    QVERIFY(!tables.isEmpty());
    QStringList faults;
    const auto check = [&](const QString &table, auto reader, const QStringList &linkKeys) {
        // The reader is a generic parameter, so plain functions and lambdas both fit. A missing or
        // empty table is a fault in itself, as a loop over no rows would prove nothing.
        const QJsonArray rows = tables.value(table).toArray();
        if (rows.isEmpty())
            faults << table + QStringLiteral(" empty");
        for (int i = 0; i < rows.size(); ++i)
            compareSeeded(rows.at(i).toObject(), toJson(reader(rows.at(i).toObject())), linkKeys,
                          table + QStringLiteral("[%1]").arg(i), faults);
    };
    // Link keys tie a row to its case; the service answers them in other places.
    check("lawCases", readLawCase, {});
    check("lawCaseInfos", readCaseInfo, {});
    // This record brings its own toJson member, so its JSON passes through the overload that
    // returns an object unchanged.
    check("lawCaseRoles", [](const QJsonObject &o) { return readCaseRole(o).toJson(); }, {});
    check("lawCaseMoneys",
          [](const QJsonObject &o) {
              // Adapts a reader that works on lists: one row goes in and the first record comes
              // out, or a default one if the row was dropped.
              QVector<LawCaseMoney> list;
              readLawCaseMoneyList(QJsonArray{o}, list);
              return list.value(0);
          },
          {});
    check("lawCaseMembers", parseLawyerInfo, {"lawCaseId"});
    check("lawCasePrincipals", UserContactNet::readContactListItem, {"lawCaseId"});
    // A contact's kind, group, sex and details come with its detail and group answers.
    check("contacts", UserContactNet::readContactListItem,
          {"allUserId", "category", "groupId", "sex", "details"});
    check("lawCaseStages", readStage, {});
    check("lawCaseFlowTemplets", readTempletInfoDetail, {});
    check("lawCaseFlowTempletTypes", readTempletType, {});
    check("lawCaseDocs", readLawCaseDocListByUserReply, {"lawCaseId"});
    // These four tables share one record shape of id, name and letter and need no link key.
    for (const char *dictionary : {"causenatures", "caseRoles", "chargeTypes", "courts"})
        check(dictionary, readCaseCommonReply, {});
    // The rows of these dictionaries also carry the id of an entry they depend on. The record has
    // no member for it, so that key is left out of the comparison.
    check("causes", readCaseCommonReply, {"causeNatureId"});
    check("hearprocedures", readCaseCommonReply, {"causeNatureId"});
    check("litigationroles", readCaseCommonReply, {"hearprocedureId"});
    // Faults are gathered over all tables and shown together, one per line, so a single run lists
    // each difference with its row and key.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

    // The case list of the seeded lawyer pages over several pages and two categories.
    int ownCases = 0;
    // The comparison is a bool and adds 1 for a match, so ownCases ends as the number of member
    // rows of that user.
    for (const QJsonValue &row : tables.value("lawCaseMembers").toArray())
        ownCases += row.toObject().value("allUserId").toString() == "u1001";
    QVERIFY(ownCases >= 30);
}

// A QCoreApplication is enough here, as nothing in the tests needs a GUI.
QTEST_GUILESS_MAIN(tst_LawCaseReaders)
#include "tst_LawCaseReaders.moc"
