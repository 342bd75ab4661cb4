#pragma once

#include <functional>

class QPoint;
class QString;

// Where documents dragged out of the program were let go. On Windows the
// Explorer window or the desktop under the cursor names a folder; Linux
// desktops offer no such query, so there the answer is always "none".
namespace DropTarget {

// The existing folder shown under the global screen point, or "" for none.
QString folderAt(const QPoint &globalPos);

// Replaces the platform's answer (tests name a temporary folder); an empty
// function restores it.
using Locator = std::function<QString(const QPoint &globalPos)>;
void setLocator(Locator locator);

} // namespace DropTarget
