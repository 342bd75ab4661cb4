#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;

// One reminder of a schedule entry, signing record or stage link.
struct RemindInfo
{
    QString remindId;
    int remindtype = 0; // 206 push message, 202 e-mail, 201 text message
    QString reminddate; // "yyyy-MM-dd hh:mm"
    QString remindtypename;
    QString agendaId;
};

// Clears list, then appends one reminder per object element of array, in
// array order; other elements are skipped. Keys follow the shared reader rules.
void parseRemindList(const QJsonArray &array, QVector<RemindInfo> &list);

// The reminders as a request sends them: one object per reminder in list
// order, "remindtype" a number and every other member a string.
QJsonArray remindListToJson(const QVector<RemindInfo> &list);

// The value of a request's "remindList" field: that array as compact JSON
// text (the members of each object in ascending key order).
QString remindListText(const QVector<RemindInfo> &list);

Q_DECLARE_METATYPE(RemindInfo)
