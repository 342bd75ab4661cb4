/*
 * Maps the home page's JSON replies to MessageNet records. The readers in the unnamed namespace
 * each handle one element, and the public parsers below combine them through JsonRules::readList.
 * Nesting follows the data: a schedule day reads its agendas, and an agenda reads its files and
 * reminders. Values are copied by key and not interpreted, so the widgets decide what a status, a
 * date or an empty text means.
 */
#include "home/net/MessageNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

namespace {

// The dashboard entry shows content, created and realname, and sends dynamicId back when it is
// double-clicked; it colours realname where that text occurs in content.
MessageNet::DynamicInfo readDynamicInfo(const QJsonObject &object)
{
    MessageNet::DynamicInfo info;
    info.allUserId = JsonRules::text(object, "allUserId");
    info.caseName = JsonRules::text(object, "caseName");
    info.content = JsonRules::text(object, "content");
    info.created = JsonRules::text(object, "created");
    info.dynamicId = JsonRules::text(object, "dynamicId");
    // Kept as a number although the name reads like a yes or no; the same goes for isShare in an
    // agenda.
    info.isReplay = JsonRules::integer(object, "isReplay");
    info.kindtype = JsonRules::integer(object, "kindtype");
    info.lawCaseId = JsonRules::text(object, "lawCaseId");
    info.operate = JsonRules::text(object, "operate");
    info.priKey = JsonRules::text(object, "priKey");
    info.realname = JsonRules::text(object, "realname");
    info.title = JsonRules::text(object, "title");
    info.type = JsonRules::integer(object, "type");
    return info;
}

// Shared by the single article and the list in parseLawArticlesInfoList, so both always carry the
// same fields.
MessageNet::LawArticlesInfo readLawArticle(const QJsonObject &object)
{
    MessageNet::LawArticlesInfo article;
    article.content = JsonRules::text(object, "content");
    article.date = JsonRules::text(object, "date");
    article.id = JsonRules::text(object, "id");
    article.title = JsonRules::text(object, "title");
    return article;
}

MessageNet::HomePageAgendaInfo readAgenda(const QJsonObject &object)
{
    MessageNet::HomePageAgendaInfo agenda;
    agenda.address = JsonRules::text(object, "address");
    // Files and reminders have parsers of their own that fill the given vector; the agenda was
    // just created, so both vectors start empty.
    parseFileModelList(JsonRules::array(object, "allFileList"), agenda.allFileList);
    agenda.allUserId = JsonRules::text(object, "allUserId");
    agenda.authority = JsonRules::integer(object, "authority");
    agenda.casename = JsonRules::text(object, "casename");
    // Both dates stay text as sent; nothing here checks their format or that the start comes
    // before the completion.
    agenda.completedate = JsonRules::text(object, "completedate");
    agenda.content = JsonRules::text(object, "content");
    agenda.finish = JsonRules::integer(object, "finish");
    agenda.id = JsonRules::text(object, "id");
    agenda.isShare = JsonRules::integer(object, "isShare");
    agenda.lawCaseId = JsonRules::text(object, "lawCaseId");
    parseRemindList(JsonRules::array(object, "remindList"), agenda.remindList);
    agenda.remindNum = JsonRules::integer(object, "remindNum");
    agenda.startdate = JsonRules::text(object, "startdate");
    agenda.type = JsonRules::integer(object, "type");
    return agenda;
}

MessageNet::HomePageScheduleList readScheduleDay(const QJsonObject &object)
{
    MessageNet::HomePageScheduleList day;
    // Kept as text and not parsed, because the day item also accepts "待定时间" here for entries
    // without a date.
    day.date = JsonRules::text(object, "date");
    // The service's own count, not derived from agendaList. The day item shows this number in its
    // title but takes its height from the list: a total of 5 with two agendas shows 5 above two
    // rows.
    day.total = JsonRules::integer(object, "total");
    JsonRules::readList(JsonRules::array(object, "agendaList"), day.agendaList, readAgenda);
    return day;
}

} // namespace

// One reply carries both the counters and the latest dynamics. The three case counters read first
// are the ones WigHomeCase copies for its captions.
MessageNet::CountReply parseCountReply(const QJsonObject &object)
{
    MessageNet::CountReply reply;
    reply.monthNewCaseCnt = JsonRules::integer(object, "monthNewCaseCnt");
    reply.doingCaseCnt = JsonRules::integer(object, "doingCaseCnt");
    reply.monthDoneCaseCnt = JsonRules::integer(object, "monthDoneCaseCnt");
    reply.scheduleTodayCnt = JsonRules::integer(object, "scheduleTodayCnt");
    reply.scheduleCourtCnt = JsonRules::integer(object, "scheduleCourtCnt");
    reply.scheduleWeekCnt = JsonRules::integer(object, "scheduleWeekCnt");
    reply.teamCaseTaskCnt = JsonRules::integer(object, "teamCaseTaskCnt");
    reply.teamDynamicCnt = JsonRules::integer(object, "teamDynamicCnt");
    reply.msgCnt = JsonRules::integer(object, "msgCnt");
    reply.teamCnt = JsonRules::integer(object, "teamCnt");
    // The one text among the plain fields of this reply; the counters are all read as integers.
    reply.language = JsonRules::text(object, "language");
    JsonRules::readList(JsonRules::array(object, "dynamicList"), reply.dynamicList, readDynamicInfo);
    return reply;
}

// Reads the same four keys as parseModuleStatusInfo into a type of its own, so a renamed key may
// have to change in both.
MessageNet::DynamicResult parseDynamicResult(const QJsonObject &object)
{
    MessageNet::DynamicResult result;
    result.module = JsonRules::text(object, "module");
    result.moduleId = JsonRules::text(object, "moduleId");
    result.status = JsonRules::integer(object, "status");
    result.msg = JsonRules::text(object, "msg");
    return result;
}

// The counterpart of parseDynamicResult; module and moduleId name the target, while status and msg
// describe the outcome, and none of them is judged here.
MessageNet::ModuleStatusInfo parseModuleStatusInfo(const QJsonObject &object)
{
    MessageNet::ModuleStatusInfo info;
    info.module = JsonRules::text(object, "module");
    info.moduleId = JsonRules::text(object, "moduleId");
    info.msg = JsonRules::text(object, "msg");
    info.status = JsonRules::integer(object, "status");
    return info;
}

MessageNet::LawArticlesInfoList parseLawArticlesInfoList(const QJsonObject &object)
{
    MessageNet::LawArticlesInfoList reply;
    // The single article sits in a nested object of its own and is read apart from the list;
    // nothing here checks whether it also occurs in the list.
    reply.bean = readLawArticle(JsonRules::object(object, "bean"));
    reply.day = JsonRules::integer(object, "day");
    // Read as text while day is an integer, so the two cannot be handled alike when a date is put
    // together from them.
    reply.month = JsonRules::text(object, "month");
    reply.number = JsonRules::integer(object, "number");
    reply.result = JsonRules::flag(object, "result");
    JsonRules::readList(JsonRules::array(object, "list"), reply.list, readLawArticle);
    return reply;
}

// Expects the array of days itself, so the caller has to take it out of the reply first. Days are
// not sorted or merged here, and WigHomePageSchedule turns the list into rows in the order it
// receives.
void parseHomePageScheduleList(const QJsonArray &array, QVector<MessageNet::HomePageScheduleList> &list)
{
    JsonRules::readList(array, list, readScheduleDay);
}
