#include "common/OpenLocalFile.h"

#include "common/FileKind.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

bool opensDirectly(const QString &path)
{
    // Only the name decides. A file's content cannot: a few "#define" lines
    // make a valid picture that is also a valid script or desktop entry.
    const int kind = fileKindOfEnding(QFileInfo(path).suffix());
    return kind >= 1 && kind <= 8;
}

void openDownloadedFile(const QString &path)
{
    if (opensDirectly(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    else
        openContainingFolder(path);
}

bool openPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QFileInfo file(path);
    if (!file.isFile() || !reader.canRead())
        return false;
    QString format = QString::fromLatin1(reader.format());
    const QString suffix = file.suffix().toLower();
    if (suffix == format || (format == QLatin1String("jpeg") && suffix == QLatin1String("jpg"))) {
        openDownloadedFile(path);
        return true;
    }
    // Named by what it is: a picture the kinds' table does not know (an XBM,
    // which is also valid as a script) then shows its folder, as any other
    // file of that ending would.
    const QString named = file.absoluteFilePath() + QLatin1Char('.') + format;
    const QFileInfo link(named);
    if ((link.isSymLink() && link.symLinkTarget() == file.absoluteFilePath()) ||
        QFile::link(file.absoluteFilePath(), named))
        openDownloadedFile(named);
    else
        openContainingFolder(path);
    return true;
}

void openContainingFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
