#include "document/LocalDocument.h"

#include "common/FileKind.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

int kindOf(const QString &path)
{
    return getFileKind(QStringLiteral("Y"), QLatin1Char('.') + QFileInfo(path).suffix());
}

} // namespace

void openLocalDocument(const QString &path)
{
    const int kind = kindOf(path);
    const QFileInfo info(path);
    if (kind >= 1 && kind <= 8)
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

bool isEditableDocument(const QString &path)
{
    const int kind = kindOf(path);
    return kind >= 1 && kind <= 4;
}
