#include "common/Media.h"

#include "common/MediaFactory.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace Media {

namespace {

MediaFactory *g_mediaFactoryInUse = nullptr;

} // namespace

QString libraryFileName()
{
    return QStringLiteral("libtorvale_media.so");
}

MediaFactory *factory()
{
    if (g_mediaFactoryInUse)
        return g_mediaFactoryInUse;
    // The loader keeps the library loaded for the life of the process.
    static const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + libraryFileName();
    static QPluginLoader *loader = new QPluginLoader(path);
    auto *factory = qobject_cast<MediaFactory *>(loader->instance());
    // The loader forgets a path it found no file at: the warning names it.
    if (!factory)
        qWarning("Media: cannot load %s: %s", qPrintable(path), qPrintable(loader->errorString()));
    return factory;
}

std::unique_ptr<SoundPlayer> createSoundPlayer()
{
    MediaFactory *media = factory();
    return media ? media->createSoundPlayer() : nullptr;
}

std::unique_ptr<VideoProbe> createVideoProbe()
{
    MediaFactory *media = factory();
    return media ? media->createVideoProbe() : nullptr;
}

void setFactory(MediaFactory *factory)
{
    g_mediaFactoryInUse = factory;
}

} // namespace Media
