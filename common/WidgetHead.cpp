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

void WidgetHead::showOwnerMark()
{
    QLabel *mark = ui->label_newMsg;
    mark->setText(tr("群主"));
    mark->show();
    mark->setProperty("showProperty", QStringLiteral("owner"));
    repolishWidget(mark);
}

void WidgetHead::hideOwnerMark()
{
    QLabel *mark = ui->label_newMsg;
    // Most heads never carried it: nothing to polish again.
    if (mark->isHidden() && mark->property("showProperty").toString().isEmpty())
        return;
    mark->clear();
    mark->hide();
    mark->setProperty("showProperty", QString());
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
