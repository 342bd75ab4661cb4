#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QStringList>
#include <QVector>

class QJsonObject;

namespace TeamNet {

// The lawyers of the user's own office, with the initial letters under
// which a picker groups them.
struct LocalOfficeLawyer
{
    QVector<Network::LawyerInfo> lawyerList;
    QStringList letterList;
};

LocalOfficeLawyer readLocalOfficeLawyer(const QJsonObject &object);

} // namespace TeamNet

Q_DECLARE_METATYPE(TeamNet::LocalOfficeLawyer)
