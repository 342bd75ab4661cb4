#include "common/OpenLocalFile.h"

#include "common/FileKind.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

bool opensDirectly(const QString &path)
{
    // The kinds' table spells some endings in capitals ("AVI", "3GP"); a
    // file's ending counts whatever its case.
    const QString suffix = QFileInfo(path).suffix();
    for (const QString &ending : {suffix.toLower(), suffix.toUpper()}) {
        const int kind = getFileKind(QStringLiteral("Y"), QLatin1Char('.') + ending);
        if (kind >= 1 && kind <= 8)
            return true;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

void openDownloadedFile(const QString &path)
{
    if (opensDirectly(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    else
        openContainingFolder(path);
}

void openContainingFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
