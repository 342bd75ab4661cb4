/*
 * Turns the service's JSON objects into the plain records of AdvisoryUnitNet. Each object reader
 * starts from a default record and fills it key by key through JsonRules, so an incomplete reply
 * still gives a usable record and no error is reported. The array readers hand one of these object
 * readers to JsonRules::readList. Larger replies are put together from the smaller readers and
 * from the shared ones for files, reminders, work records and chat groups.
 */
#include "advisory/net/AdvisoryUnitNet.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

namespace AdvisoryUnitNet {

namespace {

// Kept to this file, so other code reaches it through parseAdvisoryUnitMemberList. `checked` is
// not read and stays false, so members arrive unselected.
AdvisoryUnitMember readAdvisoryUnitMember(const QJsonObject &object)
{
    AdvisoryUnitMember member;
    member.name = JsonRules::text(object, "name");
    member.phone = JsonRules::text(object, "phone");
    member.position = JsonRules::text(object, "position");
    member.memberId = JsonRules::text(object, "memberId");
    member.role = JsonRules::text(object, "role");
    member.advisoryUnitId = JsonRules::text(object, "advisoryUnitId");
    member.groupId = JsonRules::text(object, "groupId");
    member.headUrl = JsonRules::text(object, "headUrl");
    return member;
}

} // namespace

AdvisoryUnit parseAdvisoryUnit(const QJsonObject &object)
{
    AdvisoryUnit unit;
    unit.allUserId = JsonRules::text(object, "allUserId");
    unit.advisoryUnitId = JsonRules::text(object, "advisoryUnitId");
    unit.caseNum = JsonRules::integer(object, "caseNum");
    unit.name = JsonRules::text(object, "name");
    unit.type = JsonRules::text(object, "type");
    unit.code = JsonRules::text(object, "code");
    unit.phone = JsonRules::text(object, "phone");
    unit.address = JsonRules::text(object, "address");
    unit.email = JsonRules::text(object, "email");
    unit.level = JsonRules::integer(object, "level");
    unit.web = JsonRules::text(object, "web");
    unit.linkMan = JsonRules::text(object, "linkMan");
    unit.status = JsonRules::integer(object, "status");
    unit.statusStr = JsonRules::text(object, "statusStr");
    unit.toDoNum = JsonRules::integer(object, "toDoNum");
    unit.industryId = JsonRules::text(object, "industryId");
    unit.industry = JsonRules::text(object, "industry");
    return unit;
}

// page.result is not read here and keeps its default false; a caller that relies on it has to set
// it from the reply.
AdvisoryUnitList parseAdvisoryUnitList(const QJsonObject &object)
{
    AdvisoryUnitList page;
    // The array is cut to MaxPageRows before parsing, so a longer reply costs no more than that
    // many records. The counters below come from their own keys and are not adjusted, so total may
    // be larger than the size of page.list.
    parseAdvisoryUnitArray(JsonRules::head(JsonRules::array(object, "list"), JsonRules::MaxPageRows),
                           page.list);
    page.pageNum = JsonRules::integer(object, "pageNum");
    page.pageSize = JsonRules::integer(object, "pageSize");
    page.totalPage = JsonRules::integer(object, "totalPage");
    page.total = JsonRules::integer(object, "total");
    return page;
}

AdvisoryUnitSigningRecord parseSigningRecord(const QJsonObject &object)
{
    AdvisoryUnitSigningRecord record;
    record.advisoryUnitId = JsonRules::text(object, "advisoryUnitId");
    // Read without JsonRules::integer because a fee may have decimals and that reader takes whole
    // numbers only. 1500.5 is kept as it is; the string "1500.5" gives 0, and so does a missing
    // key, for which value() returns an undefined value.
    const QJsonValue charge = object.value(QStringLiteral("charge"));
    record.charge = charge.isDouble() ? charge.toDouble() : 0;
    record.starttime = JsonRules::text(object, "starttime");
    record.endtime = JsonRules::text(object, "endtime");
    record.remarks = JsonRules::text(object, "remarks");
    record.signingRecordId = JsonRules::text(object, "signingRecordId");
    parseFileModelList(JsonRules::array(object, "fileList"), record.fileList);
    parseRemindList(JsonRules::array(object, "remindList"), record.remindList);
    return record;
}

UnitRelevanceCase parseUnitRelevanceCase(const QJsonObject &object)
{
    UnitRelevanceCase relevance;
    relevance.advisoryUnitId = JsonRules::text(object, "advisoryUnitId");
    relevance.lawCaseId = JsonRules::text(object, "lawCaseId");
    relevance.name = JsonRules::text(object, "name");
    relevance.showType = JsonRules::integer(object, "showType");
    // Derived once the keys above have been read, so it must stay below them. An empty
    // advisoryUnitId with showType 0 gives neither linked nor hidden; a filled id with showType 2
    // gives both. Editing these flags later does not change the two source fields.
    relevance.linked = !relevance.advisoryUnitId.isEmpty();
    relevance.hidden = relevance.showType != 0;
    return relevance;
}

// Close to parseAdvisoryUnit but filling a different struct: this one reads isactive and has no
// level or industry. A new key wanted in both records has to be added to both readers.
AdvisoryUnitBean parseAdvisoryUnitBean(const QJsonObject &object)
{
    AdvisoryUnitBean bean;
    bean.address = JsonRules::text(object, "address");
    bean.advisoryUnitId = JsonRules::text(object, "advisoryUnitId");
    bean.allUserId = JsonRules::text(object, "allUserId");
    bean.caseNum = JsonRules::integer(object, "caseNum");
    bean.code = JsonRules::text(object, "code");
    bean.email = JsonRules::text(object, "email");
    bean.industryId = JsonRules::text(object, "industryId");
    bean.isactive = JsonRules::text(object, "isactive");
    bean.linkMan = JsonRules::text(object, "linkMan");
    bean.name = JsonRules::text(object, "name");
    bean.phone = JsonRules::text(object, "phone");
    bean.status = JsonRules::integer(object, "status");
    bean.statusStr = JsonRules::text(object, "statusStr");
    bean.toDoNum = JsonRules::integer(object, "toDoNum");
    bean.type = JsonRules::text(object, "type");
    bean.web = JsonRules::text(object, "web");
    return bean;
}

// The bench has a caseNum of its own beside the one inside advisoryUnitBean. They are read from
// different objects and are not compared, so they can differ.
UnitbenchInfo parseUnitbenchInfo(const QJsonObject &object)
{
    UnitbenchInfo bench;
    bench.caseNum = JsonRules::integer(object, "caseNum");
    bench.contractTaskNum = JsonRules::integer(object, "contractTaskNum");
    bench.taskNum = JsonRules::integer(object, "taskNum");
    // By the shared rules a missing object leaves a bean of empty texts and zeros, and the rest of
    // the bench is still read.
    bench.advisoryUnitBean = parseAdvisoryUnitBean(JsonRules::object(object, "advisoryUnitBean"));
    parseCaseRecordList(JsonRules::array(object, "lawCaseRecordList"), bench.lawCaseRecordList);
    parseFriendGroupMemberList(JsonRules::array(object, "memberList"), bench.memberList);
    bench.teamInfo = parseFriendGroup(JsonRules::object(object, "teamInfo"));
    return bench;
}

void parseAdvisoryUnitArray(const QJsonArray &array, QVector<AdvisoryUnit> &list)
{
    // No row limit applies here. A caller that needs one cuts the array first, as
    // parseAdvisoryUnitList does.
    JsonRules::readList(array, list, parseAdvisoryUnit);
}

void parseAdvisoryUnitMemberList(const QJsonArray &array, QVector<AdvisoryUnitMember> &list)
{
    JsonRules::readList(array, list, readAdvisoryUnitMember);
}

void parseSigningRecordList(const QJsonArray &array, QVector<AdvisoryUnitSigningRecord> &list)
{
    // parseSigningRecord runs for each element, so the files and reminders nested in a record are
    // read along with it.
    JsonRules::readList(array, list, parseSigningRecord);
}

void parseUnitRelevanceCaseList(const QJsonArray &array, QVector<UnitRelevanceCase> &list)
{
    // Each case gets its linked and hidden flags here as well, ready for editing without a further
    // pass.
    JsonRules::readList(array, list, parseUnitRelevanceCase);
}

} // namespace AdvisoryUnitNet
