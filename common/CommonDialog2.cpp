#include "common/CommonDialog2.h"
#include "ui_CommonDialog2.h"

#include "common/DialogPlacement.h"
#include "common/FrameScale.h"
#include "common/Global.h"
#include "common/ScreenPlacement.h"
#include "common/ShadeTracker.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

CommonDialog2::CommonDialog2(QWidget *parent) : QDialog(parent), ui(new Ui::CommonDialog2)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this);
    connect(ui->pushButton_Dialog2Close, &QPushButton::clicked, this, &CommonDialog2::OnCloseClicked);
    // The hub may be gone before a dialog left open at shutdown.
    m_shade = new ShadeTracker(this, [hub = QPointer<Global>(Global::instance())](bool on) {
        if (hub)
            emit hub->signalShadeEffect(on);
    });
}

CommonDialog2::~CommonDialog2()
{
    // A dialog deleted while open must not leave the main window dimmed.
    m_shade->release();
    delete ui;
}

void CommonDialog2::setContentWidget(QWidget *content)
{
    // The content still has its form's size: the layout has not placed it yet.
    const QSize formSize = content->size();
    ui->horizontalLayout_widget->addWidget(content);
    WindowFrame::useTranslucency(this, content, 0, {ui->pushButton_Dialog2Close});
    // Its pages and pictures reach the content's edge: without a compositor's
    // shadow a white one would melt into the page below.
    WindowFrame::outlineWithoutCompositor(content, 0);
    DialogPlacement::setClientArea(this, content);
    setFixedSize(scaleFrameSize(formSize, currentLogicalDpi()));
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
    move(centredOnScreen(size(), Global::centerPoint()));
    onPositionChanged();
    QDialog::showEvent(event);
}
