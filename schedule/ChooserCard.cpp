/*
 * Draws a white card without an outline on the given widget; since QPainter targets that widget,
 * call it from the widget's paintEvent.
 */
#include "schedule/ChooserCard.h"

#include "common/UiUtils.h"

#include <QPainter>
#include <QWidget>

void paintChooserCard(QWidget *chooser)
{
    QPainter painter(chooser);
    painter.setPen(QColor(0, 0, 0, 0));
    painter.fillRect(chooser->rect(), QColor(255, 255, 255, 0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(0, scaleByDpi(7), chooser->width(), chooser->height() - scaleByDpi(14)), 6,
                            6);
}
