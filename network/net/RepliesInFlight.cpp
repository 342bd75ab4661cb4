/*
 * Keeps one plain counter, raised by track and lowered by the tracked object's destroyed signal.
 */
#include "network/net/RepliesInFlight.h"

#include <QObject>

namespace {

int s_count = 0;

} // namespace

namespace RepliesInFlight {

void track(QObject *reply)
{
    ++s_count;
    QObject::connect(reply, &QObject::destroyed, [] { --s_count; });
}

int count()
{
    return s_count;
}

} // namespace RepliesInFlight
