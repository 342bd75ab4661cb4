#include "common/OpenLocalFile.h"

#include "common/FileKind.h"
#include "common/OpenedPictures.h"

#include <QDesktopServices>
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
    const QString format = QString::fromLatin1(reader.format());
    const QString suffix = file.suffix().toLower();
    if (suffix == format || (format == QLatin1String("jpeg") && suffix == QLatin1String("jpg"))) {
        openDownloadedFile(path);
        return true;
    }
    // A picture of a kind the kinds' table does not open (an XBM, which is
    // also valid as a script) shows its folder, as any file of that ending
    // would.
    if (!opensDirectly(QStringLiteral("picture.") + format)) {
        openContainingFolder(path);
        return true;
    }
    // Named by what it is, through a link of the program's own: nothing is
    // written beside the picture.
    const QString link = OpenedPictures::linkTo(file.absoluteFilePath(), format);
    if (link.isEmpty())
        openContainingFolder(path);
    else
        openDownloadedFile(link);
    return true;
}

void openContainingFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
