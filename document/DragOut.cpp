#include "document/DragOut.h"

#include "common/LogCategories.h"
#include "platform/DropTarget.h"

#include <QApplication>
#include <QPoint>
#include <QString>

QString dragOutFolder(const QPoint &globalPos)
{
    // A release back inside the program is no drop onto a folder, whatever
    // lies behind the program's window.
    if (QApplication::widgetAt(globalPos))
        return QString();
    const QString folder = DropTarget::folderAt(globalPos);
    if (!folder.isEmpty())
        qCDebug(lcApp).noquote() << "targetPath = " << folder;
    return folder;
}
