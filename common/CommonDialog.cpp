#include "common/CommonDialog.h"
#include "ui_CommonDialog.h"

#include "common/DialogPlacement.h"
#include "common/FrameScale.h"
#include "common/Global.h"
#include "common/ScreenPlacement.h"
#include "common/ShadeTracker.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtMath>

namespace {

// Styles again, parents before their children, the widgets of the tree that
// were styled; the others are styled for their present names when first
// shown.
void restyleStyledWidgets(QWidget *top)
{
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget->testAttribute(Qt::WA_WState_Polished))
            repolishWidget(widget);
    }
}

} // namespace

CommonDialog::CommonDialog(const QString &title, QWidget *parent) : QWidget(parent), ui(new Ui::CommonDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The window paints its edge itself: lines one to three pixels in, the
    // outer one rounded as if it followed the inner ones (whose radius grows
    // by a pixel per pixel out).
    WindowFrame::useTranslucency(this, this, kEdgeRadius + kEdgeWidth - 1);
    setWindowModality(Qt::ApplicationModal);
    ui->label_dlgTitle->setText(title);
    connect(ui->pushButton_dlgClose, &QPushButton::clicked, this, &CommonDialog::close);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                &CommonDialog::slotlogicalDotsPerInchChanged);
    connect(this, &CommonDialog::signalShadeEffect, Global::instance(), &Global::signalShadeEffect);
    m_shade = new ShadeTracker(this, [this](bool on) { emit signalShadeEffect(on); });
}

CommonDialog::~CommonDialog()
{
    // A dialog deleted while open must not leave the main window dimmed.
    m_shade->release();
    delete ui;
}

void CommonDialog::setContentWidget(QWidget *content)
{
    content->setObjectName(QStringLiteral("CommonDialogFrame"));
    // Qt styles a widget for the names its ancestors have when it is first
    // styled, and again only when it moves. Content made elsewhere is styled
    // anew by its move into the dialog; content made in the dialog may hold
    // widgets styled already (a page a stack showed, a scroll area's
    // content), which would keep a look their rules do not give.
    if (content->parentWidget() == this)
        restyleStyledWidgets(content);
    ui->verticalLayout_widget->addWidget(content, 1);
    DialogPlacement::setClientArea(this, content);
    slotlogicalDotsPerInchChanged(currentLogicalDpi());
}

void CommonDialog::setTitle(const QString &title)
{
    ui->label_dlgTitle->setText(title);
}

void CommonDialog::hideTitleBar()
{
    ui->frame_dlgTitle->hide();
}

void CommonDialog::slotlogicalDotsPerInchChanged(double dpi)
{
    setFixedSize(scaleFrameSize(size(), dpi));
}

void CommonDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->pos();
        event->accept();
    }
    QWidget::mousePressEvent(event);
}

void CommonDialog::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    if (m_dragging && event->buttons() == Qt::LeftButton) {
        move(event->globalPos() - m_pressPos);
        event->accept();
    }
    QWidget::mouseMoveEvent(event);
}

void CommonDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void CommonDialog::paintEvent(QPaintEvent *event)
{
    // Three outlines fading outward into the transparent margin.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < kEdgeWidth; ++i) {
        const int alpha = static_cast<int>(120 - qSqrt(i) * 40);
        painter.setPen(QColor(0, 0, 0, alpha));
        painter.drawRoundedRect(kEdgeWidth - i, kEdgeWidth - i, width() + 2 * i - 2 * kEdgeWidth,
                                height() + 2 * i - 2 * kEdgeWidth, kEdgeRadius, kEdgeRadius,
                                Qt::AbsoluteSize);
    }
    QWidget::paintEvent(event);
}

void CommonDialog::showEvent(QShowEvent *event)
{
    // Centred on the main window, also when opened from another dialog: a
    // client area smaller than the dialog would leave it hanging off the
    // window.
    move(centredOnScreen(size(), Global::centerPoint()));
    QWidget::showEvent(event);
}
