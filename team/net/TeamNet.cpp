#include "team/net/TeamNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

namespace TeamNet {

namespace {

using JsonRules::array;
using JsonRules::flag;
using JsonRules::integer;
using JsonRules::text;

} // namespace

ChatAtPerson parseChatAtPerson(const QJsonObject &object)
{
    ChatAtPerson person;
    person.id = text(object, QStringLiteral("id"));
    person.realname = text(object, QStringLiteral("realname"));
    person.sort = integer(object, QStringLiteral("sort"));
    return person;
}

void parseChatAtPersonList(const QJsonArray &list, QVector<ChatAtPerson> &target)
{
    JsonRules::readList(list, target, parseChatAtPerson);
}

TaskRecord parseTaskRecord(const QJsonObject &object)
{
    TaskRecord record;
    record.allFileId = text(object, QStringLiteral("allFileId"));
    record.allUserId = text(object, QStringLiteral("allUserId"));
    record.allUserName = text(object, QStringLiteral("allUserName"));
    parseChatAtPersonList(array(object, QStringLiteral("chatAtList")), record.chatAtList);
    record.content = text(object, QStringLiteral("content"));
    record.created = text(object, QStringLiteral("created"));
    record.currentUser = flag(object, QStringLiteral("currentUser"));
    record.fileName = text(object, QStringLiteral("fileName"));
    parseFileModelList(array(object, QStringLiteral("fileList")), record.fileList);
    record.format = text(object, QStringLiteral("format"));
    record.headUrl = text(object, QStringLiteral("headUrl"));
    record.id = text(object, QStringLiteral("id"));
    record.isNextTime = flag(object, QStringLiteral("isNextTime"));
    record.path = text(object, QStringLiteral("path"));
    record.isturn = text(object, QStringLiteral("isturn"));
    record.recordType = text(object, QStringLiteral("recordType"));
    record.size = text(object, QStringLiteral("size"));
    record.url = text(object, QStringLiteral("url"));
    record.playTime = text(object, QStringLiteral("playTime"));
    record.isSoundFile = text(object, QStringLiteral("isSoundFile"));
    return record;
}

void parseTaskRecordList(const QJsonArray &list, QVector<TaskRecord> &target)
{
    JsonRules::readList(list, target, parseTaskRecord);
}

TaskProcess parseTaskProcess(const QJsonObject &object)
{
    TaskProcess process;
    process.allFileId = text(object, QStringLiteral("allFileId"));
    process.is_sound_file = flag(object, QStringLiteral("is_sound_file"));
    process.elephant = text(object, QStringLiteral("elephant"));
    process.currentUser = flag(object, QStringLiteral("currentUser"));
    process.format = text(object, QStringLiteral("format"));
    process.url = text(object, QStringLiteral("url"));
    process.size = text(object, QStringLiteral("size"));
    process.id = text(object, QStringLiteral("id"));
    process.content = text(object, QStringLiteral("content"));
    process.username = text(object, QStringLiteral("username"));
    process.created = text(object, QStringLiteral("created"));
    process.filename = text(object, QStringLiteral("filename"));
    process.playtime = text(object, QStringLiteral("playtime"));
    process.nextTime = flag(object, QStringLiteral("nextTime"));
    process.allUserId = text(object, QStringLiteral("allUserId"));
    process.isturn = text(object, QStringLiteral("isturn"));
    process.isTran = flag(object, QStringLiteral("isTran"));
    process.tranText = text(object, QStringLiteral("tranText"));
    process.playTime = text(object, QStringLiteral("playTime"));
    parseChatAtPersonList(array(object, QStringLiteral("chatAtList")), process.chatAtList);
    return process;
}

void parseTaskProcessList(const QJsonArray &list, QVector<TaskProcess> &target)
{
    JsonRules::readList(list, target, parseTaskProcess);
}

TeamCaseTaskBean parseTeamCaseTaskBean(const QJsonObject &object)
{
    TeamCaseTaskBean task;
    task.advisoryUnitId = text(object, QStringLiteral("advisoryUnitId"));
    task.allUserId = text(object, QStringLiteral("allUserId"));
    task.authority = integer(object, QStringLiteral("authority"));
    task.caseName = text(object, QStringLiteral("caseName"));
    task.completedate = text(object, QStringLiteral("completedate"));
    task.cooperator = text(object, QStringLiteral("cooperator"));
    parseLawyerInfoList(array(object, QStringLiteral("cooperatorList")), task.cooperatorList);
    task.created = text(object, QStringLiteral("created"));
    task.description = text(object, QStringLiteral("description"));
    parseFileModelList(array(object, QStringLiteral("fileList")), task.fileList);
    task.headUrl = text(object, QStringLiteral("headUrl"));
    task.id = text(object, QStringLiteral("id"));
    // The service marks its own tasks with the text "1" only.
    task.isSelf = text(object, QStringLiteral("isSelf")) == QLatin1String("1");
    task.isValid = text(object, QStringLiteral("isValid"));
    task.isactive = text(object, QStringLiteral("isactive"));
    task.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    task.name = text(object, QStringLiteral("name"));
    task.realname = text(object, QStringLiteral("realname"));
    task.srcUserName = text(object, QStringLiteral("srcUserName"));
    // The state travels as decimal text; a bare number is not this service's form.
    task.status = text(object, QStringLiteral("status")).toInt();
    parseTaskRecordList(array(object, QStringLiteral("taskRecordList")), task.taskRecordList);
    task.taskType = integer(object, QStringLiteral("taskType"));
    return task;
}

void parseTeamCaseTaskBeanList(const QJsonArray &list, QVector<TeamCaseTaskBean> &target)
{
    JsonRules::readList(list, target, parseTeamCaseTaskBean);
}

TeamCaseTaskBeanReply parseTeamCaseTaskBeanReply(const QJsonObject &object)
{
    TeamCaseTaskBeanReply reply;
    parseTeamCaseTaskBeanList(array(object, QStringLiteral("list")), reply.list);
    reply.total = integer(object, QStringLiteral("total"));
    reply.totalPage = integer(object, QStringLiteral("totalPage"));
    reply.pageSize = integer(object, QStringLiteral("pageSize"));
    reply.pageNum = integer(object, QStringLiteral("pageNum"));
    return reply;
}

LawyerInfoReply parseLawyerInfoReply(const QJsonObject &object)
{
    LawyerInfoReply reply;
    reply.pageNum = integer(object, QStringLiteral("pageNum"));
    reply.totalPage = integer(object, QStringLiteral("totalPage"));
    reply.totleNum = integer(object, QStringLiteral("totleNum"));
    parseLawyerInfoList(array(object, QStringLiteral("list")), reply.list);
    return reply;
}

LocalOfficeLawyer parseLocalOfficeLawyer(const QJsonObject &object)
{
    LocalOfficeLawyer office;
    parseLawyerInfoList(array(object, QStringLiteral("lawyerList")), office.lawyerList);
    for (const QJsonValue &letter : array(object, QStringLiteral("letterList"))) {
        if (letter.isString())
            office.letterList.append(letter.toString());
    }
    return office;
}

} // namespace TeamNet
