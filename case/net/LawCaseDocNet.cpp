/*
 * Turns the JSON of two document answers into plain records. A list function hands
 * JsonRules::readList the target vector together with the reader for a single element, and the
 * reader of an enclosing object fetches the array by its key and calls down. The functions keep no
 * state between calls, so the paged list and the per-lawyer groups can be read independently and
 * in either order.
 */
#include "case/net/LawCaseDocNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

using JsonRules::text;

namespace LawCaseNet {

LawCaseFileItem readLawCaseFileItem(const QJsonObject &object)
{
    LawCaseFileItem item;
    item.id = text(object, QStringLiteral("id"));
    item.allFileId = text(object, QStringLiteral("allFileId"));
    item.allUserId = text(object, QStringLiteral("allUserId"));
    item.fileName = text(object, QStringLiteral("fileName"));
    item.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    item.name = text(object, QStringLiteral("name"));
    item.updateTime = text(object, QStringLiteral("updateTime"));
    item.updateUserName = text(object, QStringLiteral("updateUserName"));
    item.format = text(object, QStringLiteral("format"));
    item.url = text(object, QStringLiteral("url"));
    return item;
}

void readLawCaseFileList(const QJsonArray &array, LawCaseFileReply &reply)
{
    JsonRules::readList(array, reply.list, readLawCaseFileItem);
}

LawCaseFileReply readLawCaseFileReply(const QJsonObject &object)
{
    LawCaseFileReply reply;
    // Fills reply.list in place; the page numbers below are read on their own and are not checked
    // against the number of items.
    readLawCaseFileList(JsonRules::array(object, QStringLiteral("list")), reply);
    reply.totalPage = JsonRules::integer(object, QStringLiteral("totalPage"));
    reply.pageNum = JsonRules::integer(object, QStringLiteral("pageNum"));
    return reply;
}

LawCaseDocListByUserReply readLawCaseDocListByUserReply(const QJsonObject &object)
{
    LawCaseDocListByUserReply group;
    group.allUserId = text(object, QStringLiteral("allUserId"));
    group.lawyerName = text(object, QStringLiteral("lawyerName"));
    group.headUrl = text(object, QStringLiteral("headUrl"));
    // These elements are Network::CaseFile records, so they go through the shared parser and not
    // through readLawCaseFileItem, which serves the flat paged list.
    parseCaseFileList(JsonRules::array(object, QStringLiteral("docList")), group.docList);
    return group;
}

void readLawCaseDocListByUserReplies(const QJsonArray &array, QVector<LawCaseDocListByUserReply> &list)
{
    JsonRules::readList(array, list, readLawCaseDocListByUserReply);
}

} // namespace LawCaseNet
