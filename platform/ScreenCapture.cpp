#include "platform/ScreenCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {

// The frozen screen with the region being dragged; it reports the chosen
// picture (null when none) once and then closes.
class CaptureOverlay final : public QWidget
{
public:
    CaptureOverlay(const QPixmap &screen, std::function<void(const QPixmap &)> done)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), m_screen(screen),
          m_done(std::move(done))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        // Modal itself: the newest modal window takes the input, so a capture
        // started from a modal page (feedback) is not blocked by that page.
        setWindowModality(Qt::ApplicationModal);
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_screen);
        painter.fillRect(rect(), QColor(0, 0, 0, 100));
        const QRect region = selection();
        if (!region.isEmpty()) {
            painter.drawPixmap(region, m_screen, sourceRect(region));
            painter.setPen(QPen(QColor(30, 140, 255), 1));
            painter.drawRect(region.adjusted(0, 0, -1, -1));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton) {
            finish(QPixmap());
            return;
        }
        m_start = m_end = event->pos();
        m_dragging = true;
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_dragging)
            return;
        m_end = event->pos();
        update();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_dragging || event->button() != Qt::LeftButton)
            return;
        m_end = event->pos();
        const QRect region = selection();
        finish(region.width() > 1 && region.height() > 1 ? m_screen.copy(sourceRect(region)) : QPixmap());
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            finish(QPixmap());
    }

    void closeEvent(QCloseEvent *event) override
    {
        finish(QPixmap());
        QWidget::closeEvent(event);
    }

private:
    QRect selection() const { return m_dragging ? QRect(m_start, m_end).normalized() : QRect(); }

    // The region in the picture's own pixels (a high-DPI screen has more).
    QRect sourceRect(const QRect &region) const
    {
        const qreal ratio = m_screen.devicePixelRatio();
        return QRectF(QPointF(region.topLeft()) * ratio, QSizeF(region.size()) * ratio).toRect();
    }

    void finish(const QPixmap &picture)
    {
        if (!m_done)
            return;
        auto done = std::move(m_done);
        m_done = nullptr;
        done(picture);
        close();
    }

    QPixmap m_screen;
    std::function<void(const QPixmap &)> m_done;
    QPoint m_start;
    QPoint m_end;
    bool m_dragging = false;
};

} // namespace

ScreenCapture::ScreenCapture(QObject *parent) : QObject(parent) {}

ScreenCapture::~ScreenCapture()
{
    delete m_overlay;
}

void ScreenCapture::start()
{
    if (m_overlay)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull()) {
        emit finished(1);
        return;
    }
    QPointer<ScreenCapture> self(this);
    auto *overlay = new CaptureOverlay(shot, [self](const QPixmap &picture) {
        if (!self)
            return;
        if (!picture.isNull())
            QApplication::clipboard()->setPixmap(picture);
        emit self->finished(picture.isNull() ? 1 : 0);
    });
    m_overlay = overlay;
    overlay->setGeometry(screen->geometry());
    overlay->show();
    overlay->raise();
    overlay->activateWindow();
    overlay->setFocus();
    // Escape reaches the overlay even while the window system keeps the focus
    // on the window that started the capture.
    overlay->grabKeyboard();
}
