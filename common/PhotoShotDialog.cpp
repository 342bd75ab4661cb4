/*
 * Shades the parent widget except for the crop box centred on it. An event filter on the parent
 * keeps the layer at the parent's size, and painting leaves out the box's rectangle. The parent
 * must not be null, since the constructor uses it at once.
 */
#include "common/PhotoShotDialog.h"

#include "common/CutDialog.h"

#include <QEvent>
#include <QPainter>

PhotoShotDialog::PhotoShotDialog(QWidget *parent, int width, int height, int ratioWidth, int ratioHeight)
    : QWidget(parent), m_cutBox(new CutDialog(this, width, height, ratioWidth, ratioHeight))
{
    setWindowFlags(Qt::FramelessWindowHint);
    // Cover the canvas whenever it changes size.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
}

bool PhotoShotDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PhotoShotDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRegion(QRegion(rect()).subtracted(m_cutBox->geometry()));
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.7 * 255)));
}

void PhotoShotDialog::showEvent(QShowEvent *event)
{
    // A parent 800 wide and a box 300 wide give x = 250.
    m_cutBox->move((parentWidget()->width() - m_cutBox->width()) / 2,
                   (parentWidget()->height() - m_cutBox->height()) / 2);
    QWidget::showEvent(event);
}
