#include "common/OpenLocalFile.h"

#include "common/FileKind.h"

#include <QDesktopServices>
#include <QFileInfo>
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

void openContainingFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
