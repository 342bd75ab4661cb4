#include "platform/WindowFrame.h"

#include "platform/XDisplay.h"

#include <QBitmap>
#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QRegion>
#include <QScopedValueRollback>
#include <QVector>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>

namespace WindowFrame {

namespace {

// Set on every window that asked for translucency, so that what checks the
// looks knows which margins a compositor would let through.
const char kSeeThroughProperty[] = "seeThroughWhereComposited";

// The question's X connection, kept from its answer until the application
// object exists. An X server with no other client resets when its last
// client leaves and drops a connection that arrives meanwhile: closed just
// as Qt connects, the question's connection would take Qt's with it.
struct HeldConnection
{
    std::mutex mutex;
    xcb_connection_t *connection = nullptr;
    bool released = false;
};

HeldConnection &heldConnection()
{
    static HeldConnection held;
    return held;
}

void holdUntilClosed(xcb_connection_t *connection)
{
    HeldConnection &held = heldConnection();
    const std::lock_guard<std::mutex> lock(held.mutex);
    if (held.released)
        xcb_disconnect(connection);
    else
        held.connection = connection;
}

struct Answer
{
    bool reachable = false;
    bool owned = false;
};

// A compositing manager owns the selection "_NET_WM_CM_S<screen>".
Answer askXServer()
{
    int screen = 0;
    // Torvale is restarted by the updater, which quits at once: the display
    // may be resetting as this first connection comes.
    xcb_connection_t *connection = XDisplay::connect(XDisplay::PatienceMs, &screen);
    Answer answer;
    answer.reachable = connection != nullptr;
    if (answer.reachable) {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            answer.owned = owner && owner->owner != XCB_WINDOW_NONE;
            free(owner);
        }
        free(atom);
        holdUntilClosed(connection);
    }
    return answer;
}

// The question goes over a connection of its own (a connect, the server's
// set-up reply and two round trips), so it is asked off the GUI thread.
const std::shared_future<Answer> &compositorOwned()
{
    static const std::shared_future<Answer> answer = std::async(std::launch::async, askXServer).share();
    return answer;
}

// The pixels whose centres lie inside rect with corners rounded by radius:
// those a smoothed drawing of the same shape touches.
QRegion roundedRegion(const QRect &rect, int radius)
{
    radius = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    QRegion region(rect.adjusted(0, radius, 0, -radius));
    // The rows within radius of the top and the bottom edge are shorter at
    // both ends, by as much as the arc there leaves out.
    for (int row = 0; row < radius; ++row) {
        const double fromCentre = radius - (row + 0.5);
        const double inset = radius - std::sqrt(double(radius) * radius - fromCentre * fromCentre);
        const int cut = int(std::ceil(inset - 0.5));
        region += QRect(rect.x() + cut, rect.y() + row, rect.width() - 2 * cut, 1);
        region += QRect(rect.x() + cut, rect.bottom() - row, rect.width() - 2 * cut, 1);
    }
    return region;
}

// Keeps a window cut to its drawn frame and floating widgets: the shape is
// taken again whenever one of them is shown, hidden, moved or resized, before
// the window system shows the change.
class MarginCut final : public QObject
{
public:
    MarginCut(QWidget *window, QWidget *frame, int radius, const QList<QWidget *> &floating)
        : QObject(window), m_window(window), m_frame(frame), m_radius(radius)
    {
        window->installEventFilter(this);
        if (frame != window)
            frame->installEventFilter(this);
        for (QWidget *widget : floating) {
            m_floating.append(widget);
            widget->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
            // The window's own moves (a drag) leave its shape as it is.
            if (watched != m_window)
                cut();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Resize:
            cut();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPoint inWindow(const QWidget *widget) const
    {
        return widget == m_window ? QPoint() : widget->mapTo(m_window, QPoint());
    }

    void cut()
    {
        // Grabbing a floating widget settles its pending move and resize
        // first, which reach this filter again: the shape is taken once,
        // after them.
        if (m_cutting)
            return;
        const QScopedValueRollback<bool> cutting(m_cutting, true);
        QRegion shape;
        if (m_frame && (m_frame == m_window || m_frame->isVisibleTo(m_window)))
            shape = roundedRegion(QRect(inWindow(m_frame), m_frame->size()), m_radius);
        for (const QPointer<QWidget> &widget : qAsConst(m_floating)) {
            if (!widget || !widget->isVisibleTo(m_window) || widget->size().isEmpty())
                continue;
            // What the widget draws; its transparent surroundings stay cut
            // away, as a compositor would let them through.
            QImage picture = widget->grab().toImage();
            if (picture.size() != widget->size())
                picture = picture.scaled(widget->size());
            const QRegion drawn = picture.hasAlphaChannel()
                                      ? QRegion(QBitmap::fromImage(picture.createAlphaMask()))
                                      : QRegion(picture.rect());
            shape += drawn.translated(inWindow(widget));
        }
        m_window->setMask(shape);
    }

    QWidget *m_window;
    QPointer<QWidget> m_frame;
    int m_radius;
    QVector<QPointer<QWidget>> m_floating;
    bool m_cutting = false;
};

// The line along a cut frame's edge: a see-through layer over the frame's
// contents, sized with the frame and kept above the widgets added to it.
class FrameOutline final : public QWidget
{
public:
    FrameOutline(QWidget *frame, int radius) : QWidget(frame), m_radius(radius)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(frame->rect());
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
            else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::Show)
                raise();
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        // On the pixels the cut keeps: their centres lie inside the rounded
        // rectangle, so the line runs half a pixel in.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // A dark shadow's grey where it meets the frame.
        painter.setPen(QPen(QColor(51, 50, 51, 110), 1));
        painter.setBrush(Qt::NoBrush);
        const qreal radius = qMax(0.0, m_radius - 0.5);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    int m_radius;
};

} // namespace

void askCompositorAside()
{
    compositorOwned();
}

void closeCompositorQuestion()
{
    HeldConnection &held = heldConnection();
    const std::lock_guard<std::mutex> lock(held.mutex);
    held.released = true;
    if (held.connection)
        xcb_disconnect(held.connection);
    held.connection = nullptr;
}

bool compositorOwnsScreen()
{
    return compositorOwned().get().owned;
}

bool displayReachable()
{
    return compositorOwned().get().reachable;
}

bool compositionEnabled()
{
    static const bool enabled =
        QGuiApplication::platformName() == QLatin1String("xcb") && compositorOwnsScreen();
    return enabled;
}

void keepSystemShadow(QWidget *) {}

void useTranslucency(QWidget *window)
{
    window->setProperty(kSeeThroughProperty, true);
    window->setAttribute(Qt::WA_TranslucentBackground, compositionEnabled());
}

void useTranslucency(QWidget *window, QWidget *frame, int radius, const QList<QWidget *> &floating)
{
    useTranslucency(window);
    if (!compositionEnabled())
        new MarginCut(window, frame, radius, floating);
}

void outlineWithoutCompositor(QWidget *frame, int radius)
{
    if (!compositionEnabled())
        new FrameOutline(frame, radius);
}

bool seeThroughWhereComposited(const QWidget *window)
{
    return window->property(kSeeThroughProperty).toBool();
}

} // namespace WindowFrame
