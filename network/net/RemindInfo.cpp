/*
 * Converts reminders between the service's JSON and RemindInfo records, under the same five keys
 * in both directions. Reading hands a reader for one object to the shared list reader. The text
 * form is made from the array form, so the two agree.
 */
#include "network/net/RemindInfo.h"

#include "network/net/JsonRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// These keys must match the ones remindListToJson writes; a key renamed on one side only loses its
// value on the way back.
RemindInfo readRemindInfo(const QJsonObject &object)
{
    RemindInfo remind;
    remind.remindId = JsonRules::text(object, QStringLiteral("remindId"));
    remind.remindtype = JsonRules::integer(object, QStringLiteral("remindtype"));
    remind.reminddate = JsonRules::text(object, QStringLiteral("reminddate"));
    remind.remindtypename = JsonRules::text(object, QStringLiteral("remindtypename"));
    remind.agendaId = JsonRules::text(object, QStringLiteral("agendaId"));
    return remind;
}

} // namespace

void parseRemindList(const QJsonArray &array, QVector<RemindInfo> &list)
{
    JsonRules::readList(array, list, readRemindInfo);
}

QJsonArray remindListToJson(const QVector<RemindInfo> &list)
{
    QJsonArray array;
    for (const RemindInfo &remind : list)
        array.append(QJsonObject{{QStringLiteral("remindId"), remind.remindId},
                                 {QStringLiteral("remindtype"), remind.remindtype},
                                 {QStringLiteral("reminddate"), remind.reminddate},
                                 {QStringLiteral("remindtypename"), remind.remindtypename},
                                 {QStringLiteral("agendaId"), remind.agendaId}});
    return array;
}

// An empty list gives "[]", not an empty string.
QString remindListText(const QVector<RemindInfo> &list)
{
    return QString::fromUtf8(QJsonDocument(remindListToJson(list)).toJson(QJsonDocument::Compact));
}
