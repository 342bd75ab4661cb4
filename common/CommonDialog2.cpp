#include "common/CommonDialog2.h"
#include "ui_CommonDialog2.h"

#include "common/FrameScale.h"
#include "common/Global.h"
#include "common/UiUtils.h"

#include <QKeyEvent>
#include <QMouseEvent>

CommonDialog2::CommonDialog2(QWidget *parent)
    : QDialog(parent), ui(new Ui::CommonDialog2), m_hub(Global::instance())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->pushButton_Dialog2Close, &QPushButton::clicked, this, &CommonDialog2::OnCloseClicked);
}

CommonDialog2::~CommonDialog2()
{
    // A dialog deleted while open must not leave the main window dimmed.
    releaseShade();
    delete ui;
}

void CommonDialog2::setContentWidget(QWidget *content)
{
    ui->horizontalLayout_widget->addWidget(content);
    slotlogicalDotsPerInchChanged(currentLogicalDpi());
}

void CommonDialog2::slotlogicalDotsPerInchChanged(double dpi)
{
    setFixedSize(scaleFrameSize(size(), dpi));
}

void CommonDialog2::OnCloseClicked()
{
    close();
}

void CommonDialog2::onPositionChanged() {}

void CommonDialog2::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->pos();
        event->accept();
    }
    QDialog::mousePressEvent(event);
}

void CommonDialog2::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    if (m_dragging && event->buttons() == Qt::LeftButton) {
        move(event->globalPos() - m_pressPos);
        event->accept();
    }
    onPositionChanged();
    QDialog::mouseMoveEvent(event);
}

void CommonDialog2::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CommonDialog2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void CommonDialog2::showEvent(QShowEvent *event)
{
    if (!m_shaded) {
        m_shaded = true;
        if (m_hub)
            emit m_hub->signalShadeEffect(true);
    }
    QRect frame = geometry();
    frame.moveCenter(Global::centerPoint());
    move(frame.topLeft());
    onPositionChanged();
    QDialog::showEvent(event);
}

void CommonDialog2::closeEvent(QCloseEvent *event)
{
    releaseShade();
    QDialog::closeEvent(event);
}

void CommonDialog2::hideEvent(QHideEvent *event)
{
    // accept(), reject() and hide() end the dialog without a close event; a
    // minimise by the window system (spontaneous) does not end it.
    if (!event->spontaneous())
        releaseShade();
    QDialog::hideEvent(event);
}

void CommonDialog2::releaseShade()
{
    if (m_shaded) {
        m_shaded = false;
        if (m_hub)
            emit m_hub->signalShadeEffect(false);
    }
}
