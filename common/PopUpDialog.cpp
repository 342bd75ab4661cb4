/*
 * Paints a frameless dialog's own border: a shadow picture stretched around the edge, then a white
 * body inside it.
 */
#include "common/PopUpDialog.h"
#include "platform/WindowFrame.h"

#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {
constexpr int kShadowWidth = 8;
}

PopUpDialog::PopUpDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this);
}

void PopUpDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Loading by file name goes through the pixmap cache.
    const QPixmap shadow(QStringLiteral(":/images/tools/shadow.png"));
    const QMargins margins(kShadowWidth, kShadowWidth, kShadowWidth, kShadowWidth);
    QPainter painter(this);
    // The same margins cut picture and target, so the corners keep their size.
    qDrawBorderPixmap(&painter, rect(), margins, shadow, shadow.rect(), margins);
    // A 200 by 100 dialog gets a 184 by 84 body.
    painter.fillRect(rect().adjusted(kShadowWidth, kShadowWidth, -kShadowWidth, -kShadowWidth), Qt::white);
}
