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

// Places a dialog as Qt shows it, after Qt's own centring and before the
// window system maps it.
void placeOverItsWindow(QWidget *dialog)
{
    // A dialog the program moved keeps its place.
    if (!dialog->isWindow() || dialog->windowType() != Qt::Dialog || dialog->testAttribute(Qt::WA_Moved) ||
        !dialog->parentWidget())
        return;
    const QRect area = clientArea(dialog->parentWidget()->window());
    if (area.isNull())
        return;
    QRect placed(QPoint(), dialog->size());
    placed.moveCenter(area.center());
    placed.moveTopLeft(keptInside(placed, area));
    if (QScreen *screen = QGuiApplication::screenAt(area.center()))
        placed.moveTopLeft(keptInside(placed, screen->availableGeometry()));
    dialog->move(placed.topLeft());
    // Placed by this rule, not by the program: the next showing is placed
    // again, over wherever the window is then.
    dialog->setAttribute(Qt::WA_Moved, false);
}

class ChildDialogPlacer final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            placeOverItsWindow(static_cast<QWidget *>(watched));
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
