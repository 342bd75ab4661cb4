#include "common/DialogPlacement.h"

#include "common/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace DialogPlacement {

namespace {

const char kClientAreaProperty[] = "dialogClientArea";

const char kPlacedProperty[] = "placedOverItsWindow";

// Places a dialog as Qt shows it, before the window system maps it. The
// application's filter sees the show event before the dialog does, and a
// dialog's own show event centres it on its parent's window unless it counts
// as moved: so it stays marked moved while it is shown, and is unmarked when
// it hides, so that its next showing is placed again over wherever the window
// is then.
void placeOverItsWindow(QWidget *dialog)
{
    // A dialog the program moved keeps its place.
    if (!dialog->isWindow() || dialog->windowType() != Qt::Dialog || dialog->testAttribute(Qt::WA_Moved) ||
        !dialog->parentWidget())
        return;
    const QRect area = clientArea(dialog->parentWidget()->window());
    if (area.isNull())
        return;
    // A dialog taller or wider than the area starts at its top left, below
    // the title bar; none leaves the screen.
    QRect placed(QPoint(), dialog->size());
    placed.moveCenter(area.center());
    placed.moveTopLeft(keptInside(placed, area));
    // The area's middle may lie off every screen, dragged there with its
    // window: the window's own screen then.
    QScreen *screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = dialog->parentWidget()->window()->screen();
    if (screen)
        placed.moveTopLeft(keptInside(placed, screen->availableGeometry()));
    dialog->move(placed.topLeft());
    dialog->setProperty(kPlacedProperty, true);
}

void forgetPlace(QWidget *dialog)
{
    if (!dialog->property(kPlacedProperty).toBool())
        return;
    dialog->setProperty(kPlacedProperty, QVariant());
    dialog->setAttribute(Qt::WA_Moved, false);
}

class ChildDialogPlacer final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show)
            placeOverItsWindow(static_cast<QWidget *>(watched));
        else if (event->type() == QEvent::Hide)
            forgetPlace(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void setClientArea(QWidget *window, QWidget *area)
{
    window->setProperty(kClientAreaProperty, QVariant::fromValue(QPointer<QWidget>(area)));
    // One watcher for the program, from the first window that has a client
    // area on: dialogs are shown from anywhere below such a window.
    static QObject *const placer = [] {
        auto *watcher = new ChildDialogPlacer(qApp);
        qApp->installEventFilter(watcher);
        return watcher;
    }();
    Q_UNUSED(placer)
}

QRect clientArea(const QWidget *window)
{
    const QPointer<QWidget> area = window->property(kClientAreaProperty).value<QPointer<QWidget>>();
    if (!area || !area->isVisible())
        return {};
    return QRect(area->mapToGlobal(QPoint()), area->size());
}

} // namespace DialogPlacement
