#pragma once

#include <QPixmap>
#include <QRect>

#include <functional>

class QString;
class QWidget;

// The one way a page asks for a first-run guide step. The step is sent to the
// main window (Global::signalNewGuidRect) only once the control is really in
// front of the user: any slide has ended, the control is visible, lies wholly
// inside the main window and is not covered by another page. Only then is the
// page's flag stored, so a step that could not be shown comes the next time
// the page asks. A step pointed at a control that is off screen would dim the
// window with its close button out of reach.
namespace FirstRunGuide {

// Fills the picture and the global rectangle of what the step points at, as
// they are at the moment the step goes out.
using Capture = std::function<void(QPixmap &picture, QRect &globalRect)>;

// Asks for the step whose flag is key, pointing at the area capture gives,
// which must show anchor (or a child of it) at its centre. Nothing happens
// when the flag is set or the same step is already waiting.
void request(QWidget *anchor, const QString &key, int index, Capture capture);
// The step points at control itself.
void request(QWidget *control, const QString &key, int index);

// Widgets that only dim the main window (the shade, the guide overlay) do not
// hide a control from the guide.
void markAsDimmer(QWidget *widget);

// Whether the area at globalRect lies inside the main window (or, without
// one, anchor's window) and shows anchor in front at its centre.
bool isInFront(const QWidget *anchor, const QRect &globalRect);

} // namespace FirstRunGuide
