#include "common/FirstRunGuide.h"

#include "common/Global.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace {

const char kGuideDimmerProperty[] = "torvaleGuideDimmer";

// The keys whose steps wait for their control.
QSet<QString> &pendingGuideKeys()
{
    static QSet<QString> keys;
    return keys;
}

// The topmost visible widget at pos (in parent's coordinates) among parent's
// descendants, passing over the dimmers and what lets the mouse through.
QWidget *frontWidgetAt(const QWidget *parent, const QPoint &pos)
{
    const QObjectList &children = parent->children();
    for (int i = children.size() - 1; i >= 0; --i) {
        auto *child = qobject_cast<QWidget *>(children.at(i));
        if (!child || child->isWindow() || child->isHidden() ||
            child->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            child->property(kGuideDimmerProperty).toBool() || !child->geometry().contains(pos))
            continue;
        QWidget *deeper = frontWidgetAt(child, pos - child->pos());
        return deeper ? deeper : child;
    }
    return nullptr;
}

// One step on its way: it waits a turn of the event loop (the page finishes
// laying out what it just showed), then for any slide to end, and then goes
// out if its area is in front.
class GuideStepRequest final : public QObject
{
public:
    GuideStepRequest(QWidget *anchor, const QString &key, int index, FirstRunGuide::Capture capture)
        : QObject(anchor), m_anchor(anchor), m_key(key), m_index(index), m_capture(std::move(capture))
    {
        pendingGuideKeys().insert(m_key);
        QTimer::singleShot(0, this, [this] { attempt(); });
    }
    ~GuideStepRequest() override { settle(); }

private:
    void attempt()
    {
        Global *hub = Global::instance();
        if (hub->isSliding()) {
            // Laid out again once the panel lies where it stays.
            connect(hub, &Global::signalSlideFinished, this, [this] { attemptAfterSlide(); });
            return;
        }
        if (m_anchor) {
            QPixmap picture;
            QRect globalRect;
            m_capture(picture, globalRect);
            if (FirstRunGuide::isInFront(m_anchor, globalRect)) {
                emit hub->signalNewGuidRect(picture, globalRect, m_index);
                QSettings().setValue(m_key, true);
            }
        }
        settle();
        deleteLater();
    }

    // The page may ask again from now on.
    void settle()
    {
        if (m_waiting)
            pendingGuideKeys().remove(m_key);
        m_waiting = false;
    }

    void attemptAfterSlide()
    {
        disconnect(Global::instance(), &Global::signalSlideFinished, this, nullptr);
        QTimer::singleShot(0, this, [this] { attempt(); });
    }

    QPointer<QWidget> m_anchor;
    QString m_key;
    int m_index;
    FirstRunGuide::Capture m_capture;
    bool m_waiting = true;
};

} // namespace

namespace FirstRunGuide {

void request(QWidget *anchor, const QString &key, int index, Capture capture)
{
    if (!anchor || pendingGuideKeys().contains(key) || QSettings().value(key, false).toBool())
        return;
    new GuideStepRequest(anchor, key, index, std::move(capture));
}

void request(QWidget *control, const QString &key, int index)
{
    request(control, key, index, [control](QPixmap &picture, QRect &globalRect) {
        picture = control->grab();
        globalRect = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    });
}

void markAsDimmer(QWidget *widget)
{
    widget->setProperty(kGuideDimmerProperty, true);
}

bool isInFront(const QWidget *anchor, const QRect &globalRect)
{
    if (!anchor || !anchor->isVisible() || globalRect.isEmpty())
        return false;
    QWidget *window = anchor->window();
    QWidget *main = Global::instance()->mainWindow();
    if (main && window != main)
        return false;
    const QRect inWindow(window->mapFromGlobal(globalRect.topLeft()), globalRect.size());
    if (!window->rect().contains(inWindow))
        return false;
    const QWidget *hit = frontWidgetAt(window, inWindow.center());
    return hit && (hit == anchor || anchor->isAncestorOf(hit));
}

} // namespace FirstRunGuide
