#include "platform/SessionBus.h"

#include <QDBusConnection>
#include <QThreadPool>

namespace SessionBus {

void connectAside()
{
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // Qt keeps one shared connection per bus: the first to ask opens it.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}

} // namespace SessionBus
