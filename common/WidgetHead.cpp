#include "common/WidgetHead.h"

#include "ui_WidgetHead.h"

#include "common/UiUtils.h"

#include <QPainter>

WidgetHead::WidgetHead(QWidget *parent) : QFrame(parent), ui(new Ui::WidgetHead)
{
    ui->setupUi(this);
    ui->label_newMsg->clear();
    ui->label_newMsg->setProperty("showProperty", QString());
    ui->label_newMsg->hide();
    setFixedSize(scaleByDpi(40), scaleByDpi(40));
}

WidgetHead::~WidgetHead() = default;

void WidgetHead::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void WidgetHead::setOwnerMarkShown(bool shown)
{
    QLabel *mark = ui->label_newMsg;
    if (shown == !mark->isHidden())
        return;
    mark->setText(shown ? tr("群主") : QString());
    mark->setProperty("showProperty", shown ? QStringLiteral("owner") : QString());
    mark->setVisible(shown);
    repolishWidget(mark);
}

QLabel *WidgetHead::markLabel() const
{
    return ui->label_newMsg;
}

void WidgetHead::paintEvent(QPaintEvent *)
{
    // The frame's own shape is not drawn: only the picture, clipped at the
    // edges when it is larger; the mark is a child and lies above it.
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap((width() - m_pixmap.width()) / 2, (height() - m_pixmap.height()) / 2, m_pixmap);
}
