#include "common/DragImage.h"

#include "ui_DragImage.h"

#include <QLayout>

DragImage::DragImage(QWidget *parent) : QWidget(parent), ui(new Ui::DragImage)
{
    ui->setupUi(this);
}

DragImage::~DragImage()
{
    delete ui;
}

void DragImage::setDragText(const QString &text)
{
    ui->label_DragText->setText(text);
}

QPixmap DragImage::renderPixmap(QWidget *parent, const QString &text)
{
    // Made for one picture and discarded: nothing refers to it after the drag starts.
    DragImage image(parent);
    image.setDragText(text);
    image.ensurePolished();
    image.layout()->activate();
    QPixmap pixmap(image.size());
    pixmap.fill(Qt::transparent);
    image.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}
