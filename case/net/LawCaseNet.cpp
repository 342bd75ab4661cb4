/*
 * Turns the JSON answers about cases into plain records. A reader starts from a
 * default-constructed record, fills it key by key through the JsonRules helpers and returns it by
 * value, so calls share no state and may run in any order. Larger answers are put together from
 * smaller readers: a page of cases passes through readLawCaseReply, readLawCaseList, readLawCase
 * and readCaseDynamic, while readCaseDetailTwo joins parties, members, clients, payments and the
 * case's own data. The one way back to JSON here is RoleContact::toJson.
 */
#include "case/net/LawCaseNet.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>

using JsonRules::array;
using JsonRules::flag;
using JsonRules::integer;
using JsonRules::text;

namespace LawCaseNet {

namespace {

// The most cases one page of the case list may bring. A page is twenty cases;
// the bound keeps a runaway answer from filling memory with records, while
// the list itself stays fast at any length.
constexpr int MaxPageCases = 5000;

// Local to this source; other code reaches it through readLawCaseMoneyList, which hands it to
// JsonRules::readList.
LawCaseMoney readLawCaseMoney(const QJsonObject &object)
{
    LawCaseMoney money;
    money.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    // The amount is a text value in the JSON but a double in the record, so it needs
    // decimalFromText: "1500.50" becomes 1500.5.
    money.paymoney = JsonRules::decimalFromText(object, QStringLiteral("paymoney"));
    money.paydate = text(object, QStringLiteral("paydate"));
    return money;
}

} // namespace

// Writes the same nine keys that readCaseRole reads, so a party can be read, edited and sent back.
// A new field has to be added in both places, or it is lost on the way back.
QJsonObject RoleContact::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("lawCaseId"), lawCaseId},
                       {QStringLiteral("rolename"), rolename},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("phone"), phone},
                       {QStringLiteral("unit"), unit},
                       {QStringLiteral("address"), address},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("contactsId"), contactsId}};
}

// Nothing marks a case without activity: an empty object gives a record of six empty strings, and
// the caller has to test those.
DynamicBean readCaseDynamic(const QJsonObject &object)
{
    DynamicBean dynamic;
    dynamic.allUserId = text(object, QStringLiteral("allUserId"));
    dynamic.content = text(object, QStringLiteral("content"));
    dynamic.created = text(object, QStringLiteral("created"));
    dynamic.headUrl = text(object, QStringLiteral("headUrl"));
    dynamic.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    dynamic.lawyerName = text(object, QStringLiteral("lawyerName"));
    return dynamic;
}

// The `checked` member keeps its default, so freshly read cases are unselected. A caller that
// replaces a list it already shows has to carry the selection over itself.
LawCase readLawCase(const QJsonObject &object)
{
    LawCase lawCase;
    lawCase.advisoryUnitId = text(object, QStringLiteral("advisoryUnitId"));
    lawCase.allUserId = text(object, QStringLiteral("allUserId"));
    lawCase.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    lawCase.name = text(object, QStringLiteral("name"));
    lawCase.created = text(object, QStringLiteral("created"));
    lawCase.procedureNum = text(object, QStringLiteral("procedureNum"));
    lawCase.proxyName = text(object, QStringLiteral("proxyName"));
    lawCase.currentUser = flag(object, QStringLiteral("currentUser"));
    lawCase.unit = flag(object, QStringLiteral("unit"));
    lawCase.joinCase = text(object, QStringLiteral("joinCase"));
    lawCase.status = text(object, QStringLiteral("status"));
    lawCase.starttime = text(object, QStringLiteral("starttime"));
    lawCase.endtime = text(object, QStringLiteral("endtime"));
    lawCase.top = integer(object, QStringLiteral("top"));
    lawCase.stageLinkName = text(object, QStringLiteral("stageLinkName"));
    lawCase.remindNum = integer(object, QStringLiteral("remindNum"));
    lawCase.dynamicBean = readCaseDynamic(JsonRules::object(object, QStringLiteral("dynamicBean")));
    return lawCase;
}

// readLawCase is passed as the element reader, so a change there also changes what the case lists
// hold.
void readLawCaseList(const QJsonArray &elements, QVector<LawCase> &list)
{
    JsonRules::readList(elements, list, readLawCase);
}

// Builds one page. The rows are cut before they are read, so a dropped row never becomes a record:
// of 6000 rows, 5000 reach the list.
LawCaseReply readLawCaseReply(const QJsonObject &object)
{
    LawCaseReply reply;
    // A page holds a few dozen cases; rows beyond MaxPageCases are dropped,
    // so no answer can make a list build thousands of rows at once.
    readLawCaseList(JsonRules::head(array(object, QStringLiteral("list")), MaxPageCases), reply.list);
    // These counts are the service's own and are not compared with the rows read, so totleNum may
    // well differ from list.size().
    reply.totalPage = integer(object, QStringLiteral("totalPage"));
    reply.totleNum = integer(object, QStringLiteral("totleNum"));
    reply.pageNum = integer(object, QStringLiteral("pageNum"));
    reply.ids = JsonRules::textList(object, QStringLiteral("ids"));
    return reply;
}

LawCaseInfo readCaseInfo(const QJsonObject &object)
{
    LawCaseInfo info;
    info.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    info.name = text(object, QStringLiteral("name"));
    info.causenatureId = text(object, QStringLiteral("causenatureId"));
    // textList gives a vector, which suits LawCaseReply::ids directly; this field is a QStringList
    // and needs toList().
    info.causeNames = JsonRules::textList(object, QStringLiteral("causeNames")).toList();
    info.hearprocedureId = text(object, QStringLiteral("hearprocedureId"));
    info.litigationroleId = text(object, QStringLiteral("litigationroleId"));
    info.causenaturename = text(object, QStringLiteral("causenaturename"));
    info.hearprocedurename = text(object, QStringLiteral("hearprocedurename"));
    info.litigationrolename = text(object, QStringLiteral("litigationrolename"));
    info.courtname = text(object, QStringLiteral("courtname"));
    info.courtnum = text(object, QStringLiteral("courtnum"));
    info.courtId = text(object, QStringLiteral("courtId"));
    // Keeping both amounts as text preserves the difference between no amount and an amount of
    // zero, which an int field would lose.
    info.targetmoney = JsonRules::integerText(object, QStringLiteral("targetmoney"));
    info.servermoney = JsonRules::integerText(object, QStringLiteral("servermoney"));
    info.description = text(object, QStringLiteral("description"));
    info.starttime = text(object, QStringLiteral("starttime"));
    info.chargeTypeId = text(object, QStringLiteral("chargeTypeId"));
    info.chargeTypeName = text(object, QStringLiteral("chargeTypeName"));
    info.status = text(object, QStringLiteral("status"));
    info.isactive = text(object, QStringLiteral("isactive"));
    info.authority = integer(object, QStringLiteral("authority"));
    info.template_ = flag(object, QStringLiteral("template"));
    info.allUserId = text(object, QStringLiteral("allUserId"));
    info.casenum = text(object, QStringLiteral("casenum"));
    info.advisoryUnitId = text(object, QStringLiteral("advisoryUnitId"));
    return info;
}

// Two identifiers are read here and must not be mixed up: `id` names the party within the case,
// `contactsId` the address-book contact behind it.
RoleContact readCaseRole(const QJsonObject &object)
{
    RoleContact role;
    role.name = text(object, QStringLiteral("name"));
    role.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    role.rolename = text(object, QStringLiteral("rolename"));
    role.email = text(object, QStringLiteral("email"));
    role.phone = text(object, QStringLiteral("phone"));
    role.unit = text(object, QStringLiteral("unit"));
    role.address = text(object, QStringLiteral("address"));
    role.id = text(object, QStringLiteral("id"));
    role.contactsId = text(object, QStringLiteral("contactsId"));
    return role;
}

void readCaseRoleList(const QJsonArray &elements, QVector<RoleContact> &list)
{
    JsonRules::readList(elements, list, readCaseRole);
}

void readLawCaseMoneyList(const QJsonArray &elements, QVector<LawCaseMoney> &list)
{
    JsonRules::readList(elements, list, readLawCaseMoney);
}

// Gathers the detail from four arrays, one nested object and three plain values. LawCaseOption
// uses it for the answers to both getLawCaseInfo and updateLawCaseInfo, so a change affects
// loading a case as well as saving it.
CaseDetailTwo readCaseDetailTwo(const QJsonObject &object)
{
    CaseDetailTwo detail;
    readCaseRoleList(array(object, QStringLiteral("caseRole")), detail.caseRole);
    parseLawyerInfoList(array(object, QStringLiteral("lawCaseMember")), detail.lawCaseMember);
    UserContactNet::readContactListItems(array(object, QStringLiteral("contactsList")), detail.contactsList);
    readLawCaseMoneyList(array(object, QStringLiteral("lawCaseMoney")), detail.lawCaseMoney);
    detail.lawCaseInfo = readCaseInfo(JsonRules::object(object, QStringLiteral("lawCaseInfo")));
    detail.joinCase = text(object, QStringLiteral("joinCase"));
    // False stands both for a refusal and for an answer without this key.
    detail.result = flag(object, QStringLiteral("result"));
    detail.groupId = text(object, QStringLiteral("groupId"));
    return detail;
}

Members readMembers(const QJsonObject &object)
{
    Members members;
    members.isCreated = flag(object, QStringLiteral("isCreated"));
    members.creatUserId = text(object, QStringLiteral("creatUserId"));
    parseLawyerInfoList(array(object, QStringLiteral("memberList")), members.memberList);
    return members;
}

// The two lists are read independently; nothing here checks that a person appears in only one of
// them.
FilePermissionReply readFilePermissionReply(const QJsonObject &object)
{
    FilePermissionReply reply;
    parseLawyerInfoList(array(object, QStringLiteral("visible")), reply.visible);
    parseLawyerInfoList(array(object, QStringLiteral("invisible")), reply.invisible);
    return reply;
}

// One shape serves all the dictionaries, so the record does not tell which dictionary an entry
// came from; the caller must know that from its request.
CaseCommonReply readCaseCommonReply(const QJsonObject &object)
{
    CaseCommonReply entry;
    entry.id = text(object, QStringLiteral("id"));
    entry.name = text(object, QStringLiteral("name"));
    entry.letter = text(object, QStringLiteral("letter"));
    return entry;
}

// Keeps reply.joinCase and the nested case's joinCase in step when the answer has the key at the
// top level.
AddCaseReply readAddCaseReply(const QJsonObject &object)
{
    AddCaseReply reply;
    reply.result = flag(object, QStringLiteral("result"));
    reply.lawCaseInfo = readLawCase(JsonRules::object(object, QStringLiteral("lawCaseInfo")));
    // Read after the nested case: the top-level answer is the one that holds.
    if (object.contains(QStringLiteral("joinCase"))) {
        // With "0" in the nested case and "1" at the top, both members end as "1". Without the
        // top-level key, the nested case keeps "0" and reply.joinCase stays empty.
        reply.joinCase = text(object, QStringLiteral("joinCase"));
        reply.lawCaseInfo.joinCase = reply.joinCase;
    }
    return reply;
}

} // namespace LawCaseNet
