#include "platform/PluginsAtStart.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkConfigurationManager>
#include <QThreadPool>

namespace PluginsAtStart {

void leaveBearerPluginsUnloaded()
{
    // The bearer layer looks for its plugins once, when it is first set up:
    // with no plugin folder then, it finds none. Plugin loaders made earlier
    // keep what they found and scan nothing again when the folders return.
    const QStringList folders = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QNetworkConfigurationManager bearerLayer;
        QT_WARNING_POP
    }
    QCoreApplication::setLibraryPaths(folders);
}

void loadImagePluginsAside()
{
    QThreadPool::globalInstance()->start([] {
        // Never read: asking for the format is what loads the plugins.
        QByteArray nothing;
        QBuffer device(&nothing);
        device.open(QIODevice::ReadOnly);
        QImageReader(&device, "png").canRead();
    });
}

} // namespace PluginsAtStart
