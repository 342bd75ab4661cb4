#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;

// One reminder of a schedule entry, signing record or stage link.
struct RemindInfo
{
    QString remindId;
    int remindtype = 0; // e.g. 201 SMS, 202 e-mail, 206 push
    QString reminddate;
    QString remindtypename;
    QString agendaId; // the schedule entry's identifier
};

// Clears `list`, then appends one reminder per object element in array order.
void parseRemindList(const QJsonArray &array, QVector<RemindInfo> &list);

Q_DECLARE_METATYPE(RemindInfo)
