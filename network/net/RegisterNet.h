#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QVector>

namespace RegisterNet {

// How many lawyers use the service, and some of them to show on the login
// window.
struct RegisterData
{
    int totalNum = 0;
    QVector<Network::LawyerInfo> list;
};

} // namespace RegisterNet

Q_DECLARE_METATYPE(RegisterNet::RegisterData)
