/*
 * Turns mouse drags on the bar into target positions for its window and passes on the close
 * button's click, so the owner must connect both signals.
 */
#include "common/DialogTitle.h"
#include "ui_DialogTitle.h"

#include <QMouseEvent>

DialogTitle::DialogTitle(QWidget *parent) : QWidget(parent), ui(new Ui::DialogTitle)
{
    ui->setupUi(this);
    connect(ui->pushButton_dlgCloseSmall, &QPushButton::clicked, this, &DialogTitle::signalCloseClicked);
}

DialogTitle::~DialogTitle()
{
    delete ui;
}

void DialogTitle::setTitle(const QString &title)
{
    ui->label_dlgTitle->setText(title);
}

void DialogTitle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->pos();
        event->accept();
    }
    QWidget::mousePressEvent(event);
}

void DialogTitle::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    if (m_dragging && event->buttons() == Qt::LeftButton) {
        // The global mouse position less the grab point gives the bar's own top-left corner, which
        // is the window's when the bar lies in that corner.
        emit signalMove(event->globalPos() - m_pressPos);
        event->accept();
    }
    QWidget::mouseMoveEvent(event);
}

void DialogTitle::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
