/*
 * Turns the service's JSON into the structs that the work-record signals carry. Each reply reader
 * starts from a default struct and fills it key by key, passing nested arrays to list readers,
 * which hand the element parsers above to JsonRules::readList.
 */
#include "workrecord/net/WorkRecordReaders.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

namespace CaseRecordNet {

namespace {

RecordTypeItem parseRecordTypeItem(const QJsonObject &object)
{
    RecordTypeItem item;
    item.name = JsonRules::text(object, "name");
    item.status = JsonRules::integer(object, "status");
    return item;
}

RecordUser parseRecordUser(const QJsonObject &object)
{
    RecordUser user;
    user.allUserId = JsonRules::text(object, "allUserId");
    user.realname = JsonRules::text(object, "realname");
    return user;
}

} // namespace

CaseRecordDataListReply parseCaseRecordDataListReply(const QJsonObject &object)
{
    CaseRecordDataListReply reply;
    reply.pageNum = JsonRules::integer(object, "pageNum");
    reply.pageSize = JsonRules::integer(object, "pageSize");
    reply.totalPage = JsonRules::integer(object, "totalPage");
    reply.total = JsonRules::integer(object, "total");
    // The array is cut to MaxPageRows before it is parsed, so an oversized page costs no more than
    // that many rows. The counters above stay as the service sent them, so `list` can be shorter
    // than `pageSize` says.
    parseCaseRecordList(JsonRules::head(JsonRules::array(object, "list"), JsonRules::MaxPageRows),
                        reply.list);
    return reply;
}

RecordParametersReply parseRecordParametersReply(const QJsonObject &object)
{
    RecordParametersReply reply;
    // The texts are converted through toList() because the field is a QStringList.
    reply.recordPlaceList = QStringList(JsonRules::textList(object, "recordPlaceList").toList());
    parseRecordUserList(JsonRules::array(object, "userList"), reply.userList);
    parseRecordTypeList(JsonRules::array(object, "typeList"), reply.typeList);
    return reply;
}

void parseRecordTypeList(const QJsonArray &array, QVector<RecordTypeItem> &list)
{
    JsonRules::readList(array, list, parseRecordTypeItem);
}

void parseRecordUserList(const QJsonArray &array, QVector<RecordUser> &list)
{
    JsonRules::readList(array, list, parseRecordUser);
}

} // namespace CaseRecordNet
