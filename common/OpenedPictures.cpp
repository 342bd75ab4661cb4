#include "common/OpenedPictures.h"

#include "common/SafePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString s_openedPicturesFolder;

// Names tried for one picture before it opens its folder instead.
constexpr int kOpenedPictureNames = 100;

bool isOwnOpenedPicturesFolder(const QString &dir)
{
    // A folder that is a link is somebody else's: links made through it
    // would land in, and the clean-up would empty, the folder it names.
    return !QFileInfo(QDir::cleanPath(dir)).isSymLink();
}

void removeOpenedPicturesAtQuit()
{
    static bool connected = false;
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     &OpenedPictures::removeAll);
}

} // namespace

namespace OpenedPictures {

QString folder()
{
    if (!s_openedPicturesFolder.isEmpty())
        return s_openedPicturesFolder;
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/openedPictures");
}

void setFolder(const QString &folder)
{
    s_openedPicturesFolder = folder;
}

QString linkTo(const QString &picture, const QString &format)
{
    const QString dir = folder();
    if (!isOwnOpenedPicturesFolder(dir) || !QDir().mkpath(dir))
        return QString();
    const QString target = QFileInfo(picture).absoluteFilePath();
    // The picture's own name, so the viewer shows which picture it is; a
    // number goes in front (a long name loses its end to fit).
    const QString named = QFileInfo(picture).fileName() + QLatin1Char('.') + format;
    for (int number = 0; number < kOpenedPictureNames; ++number) {
        const QString link = SafePath::joinInside(
            dir, number == 0 ? named : QString::number(number) + QLatin1Char('-') + named);
        if (link.isEmpty())
            return QString();
        if (QFile::link(target, link)) {
            removeOpenedPicturesAtQuit();
            return link;
        }
        const QFileInfo taken(link);
        if (taken.isSymLink() && taken.symLinkTarget() == target)
            return link;
    }
    return QString();
}

void removeAll()
{
    // Only links are made here, and only links are removed: whatever a link
    // points at stays where it is.
    const QString dir = folder();
    if (!isOwnOpenedPicturesFolder(dir))
        return;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            QFile::remove(entry.filePath());
    }
    QDir().rmdir(dir);
}

} // namespace OpenedPictures
