/*
 * Wraps the order body in a page with a return button and an explanation panel. The page keeps no
 * order of its own: setOrderInfo passes it to WigOrderBase, which holds it, and gives the
 * explanation only the service type.
 */
#include "marketplace/WigOrderDetails.h"

#include "marketplace/WigExplain.h"
#include "marketplace/WigOrderBase.h"
#include "ui_WigOrderDetails.h"

#include <QEvent>
#include <QScrollBar>

WigOrderDetails::WigOrderDetails(QWidget *parent) : QWidget(parent), ui(new Ui::WigOrderDetails)
{
    ui->setupUi(this);
    m_base = new WigOrderBase(this);
    ui->square_order_widget_layout->addWidget(m_base);
    m_explain = new WigExplain(this);
    m_explain->hide();
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigOrderDetails::signalReturn);
    ui->frame_lawyer_description->installEventFilter(this);
    // The page slides over the shell: it paints its own background.
    setAttribute(Qt::WA_StyledBackground, true);
}

WigOrderDetails::~WigOrderDetails()
{
    delete ui;
}

void WigOrderDetails::setOrderInfo(const SelvardNet::orderInfo &info)
{
    // Re-reads that WigOrderBase makes itself do not pass through here, so the explanation keeps
    // the type from the last call.
    m_base->setOrderInfo(info);
    m_explain->setServiceType(info.serviceInfoBean.serviceType);
}

const SelvardNet::orderInfo &WigOrderDetails::orderInfo() const
{
    // A reference to the body's live copy: its contents change whenever the order is read again.
    return m_base->orderInfo();
}

bool WigOrderDetails::eventFilter(QObject *watched, QEvent *event)
{
    // The frame has no clicked signal, so the release is caught here; the event still goes on to
    // the frame.
    if (watched == ui->frame_lawyer_description && event->type() == QEvent::MouseButtonRelease)
        m_explain->show();
    return QWidget::eventFilter(watched, event);
}

void WigOrderDetails::showEvent(QShowEvent *event)
{
    // The same page can be shown again for another order, so it starts at the top instead of where
    // the last reader stopped.
    ui->square_order_scroll->verticalScrollBar()->setValue(0);
    QWidget::showEvent(event);
}
