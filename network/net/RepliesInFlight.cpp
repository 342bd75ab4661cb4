#include "network/net/RepliesInFlight.h"

#include <QNetworkReply>

namespace {

int s_count = 0;

} // namespace

namespace RepliesInFlight {

void track(QNetworkReply *reply)
{
    ++s_count;
    QObject::connect(reply, &QObject::destroyed, [] { --s_count; });
}

int count()
{
    return s_count;
}

} // namespace RepliesInFlight
