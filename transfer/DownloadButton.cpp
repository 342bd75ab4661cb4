/*
 * Paints the button itself in one of four pictures, picked by two flags: whether a progress value
 * is on show and whether the mouse is over it. setProgress and the enter and leave events only
 * change state and ask for a repaint.
 */
#include "transfer/DownloadButton.h"

#include "common/UiUtils.h"

#include <QFont>
#include <QPainter>

DownloadButton::DownloadButton(QWidget *parent) : QPushButton(parent)
{
    setFixedSize(scaleByDpi(30), scaleByDpi(30));
}

void DownloadButton::setProgress(int progress)
{
    if (progress == -1) {
        // m_progress is left as it was, so progress() means something only while isActive() is
        // true.
        m_active = false;
    } else {
        m_progress = progress;
        m_active = true;
    }
    update();
}

void DownloadButton::enterEvent(QEvent *event)
{
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void DownloadButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

// The base class is not called, so the usual frame, icon and text of a QPushButton do not appear.
void DownloadButton::paintEvent(QPaintEvent *)
{
    QString picture;
    if (m_active)
        picture = m_hover ? QStringLiteral(":/images/homePage/download_hover.png")
                          : QStringLiteral(":/images/homePage/downloading.png");
    else
        picture = m_hover ? QStringLiteral(":/images/homePage/fileUpload_hover.png")
                          : QStringLiteral(":/images/homePage/fileUpload.png");

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int side = scaleByDpi(30);
    painter.drawPixmap(rect(), loadAvatarPixmap(picture, QSize(side, side), scaleByDpi(15)));
    if (!m_active)
        return;

    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPointSize(scaleByDpi(9));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 255));
    // Taking the rest of the height instead of half of it loses no pixel when it is odd: 45 splits
    // into 22 and 23.
    const QRect lowerHalf(0, height() / 2, width(), height() - height() / 2);
    painter.drawText(lowerHalf, Qt::AlignCenter, QString::number(m_progress) + QLatin1Char('%'));
}
