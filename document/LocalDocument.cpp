/*
 * Tells from a path's suffix alone, without opening the file, whether its kind is an editable one.
 */
#include "document/LocalDocument.h"

#include "common/FileKind.h"

#include <QFileInfo>

namespace {

int kindOf(const QString &path)
{
    return getFileKind(QStringLiteral("Y"), QLatin1Char('.') + QFileInfo(path).suffix());
}

} // namespace

bool isEditableDocument(const QString &path)
{
    const int kind = kindOf(path);
    return kind >= 1 && kind <= 4;
}
