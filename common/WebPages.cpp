#include "common/WebPages.h"

#include "common/WebPageFactory.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace WebPages {

QString libraryFileName()
{
    return QStringLiteral("libtorvale_webpages.so");
}

WebPageFactory *factory()
{
    // The loader keeps the library loaded for the life of the process.
    static QPluginLoader *loader = nullptr;
    if (!loader)
        loader =
            new QPluginLoader(QCoreApplication::applicationDirPath() + QLatin1Char('/') + libraryFileName());
    auto *factory = qobject_cast<WebPageFactory *>(loader->instance());
    if (!factory)
        qWarning("WebPages: cannot load %s: %s", qPrintable(loader->fileName()),
                 qPrintable(loader->errorString()));
    return factory;
}

} // namespace WebPages
