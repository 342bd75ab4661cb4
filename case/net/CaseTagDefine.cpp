/*
 * Turns the service's JSON tags into CaseTag records, with readCaseTag serving both single objects
 * and the elements of a list.
 */
#include "case/net/CaseTagDefine.h"

#include "network/net/JsonRules.h"

namespace CaseTagDefine {

CaseTag readCaseTag(const QJsonObject &object)
{
    CaseTag tag;
    tag.allUserId = JsonRules::text(object, QStringLiteral("allUserId"));
    tag.name = JsonRules::text(object, QStringLiteral("name"));
    tag.sort = JsonRules::integer(object, QStringLiteral("sort"));
    tag.system = JsonRules::integer(object, QStringLiteral("system"));
    tag.tagId = JsonRules::text(object, QStringLiteral("tagId"));
    // Read as a number but kept as text, so 1 in the reply becomes "1" in the record.
    tag.tagType = QString::number(JsonRules::integer(object, QStringLiteral("tagType")));
    return tag;
}

void readCaseTagList(const QJsonArray &array, QVector<CaseTag> &list)
{
    JsonRules::readList(array, list, readCaseTag);
}

} // namespace CaseTagDefine
