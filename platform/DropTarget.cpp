#include "platform/DropTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QString>

namespace {

DropTarget::Locator &installedLocator()
{
    static DropTarget::Locator locator;
    return locator;
}

} // namespace

namespace DropTarget {

QString folderAt(const QPoint &globalPos)
{
    const Locator &locator = installedLocator();
    const QString folder = locator ? locator(globalPos) : QString();
    // Whatever names the place, only a folder that exists is a target.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

void setLocator(Locator locator)
{
    installedLocator() = std::move(locator);
}

} // namespace DropTarget
