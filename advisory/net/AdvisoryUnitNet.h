#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;

// Records of the advisory units (retained client companies).
namespace AdvisoryUnitNet {

// A member of a client company; also the users of a case and task members.
// `checked` is the selection state of pickers and is never read from a reply.
struct AdvisoryUnitMember
{
    QString name;
    QString phone;
    QString position;
    QString memberId;
    QString role;
    QString advisoryUnitId;
    QString groupId;
    QString headUrl;
    bool checked = false;
};

// Clears `list`, then appends one member per object element in array order.
void parseAdvisoryUnitMemberList(const QJsonArray &array, QVector<AdvisoryUnitMember> &list);

} // namespace AdvisoryUnitNet

Q_DECLARE_METATYPE(AdvisoryUnitNet::AdvisoryUnitMember)
