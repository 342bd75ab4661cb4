/*
 * Draws a short text mark along the top of the frame, right-aligned to a fixed x position, and
 * repaints when the mark changes.
 */
#include "schedule/FrameDayBkg.h"

#include <QFontMetrics>
#include <QPainter>

FrameDayBkg::FrameDayBkg(QWidget *parent) : QFrame(parent) {}

void FrameDayBkg::setMark(const QString &text, const QString &holiday)
{
    m_mark = text;
    m_holiday = holiday;
    update();
}

void FrameDayBkg::paintEvent(QPaintEvent *event)
{
    if (!m_mark.isEmpty()) {
        QPainter painter(this);
        painter.setPen(m_holiday == QLatin1String("1") ? QColor(254, 182, 33) : QColor(255, 0, 0));
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPointSize(7);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(m_mark);
        // The left edge follows the text width: a mark 10 pixels wide starts at 26 and ends at 36.
        painter.drawText(QRect(m_markRight - width, 0, width, metrics.height()), Qt::AlignCenter, m_mark);
    }
    QFrame::paintEvent(event);
}
