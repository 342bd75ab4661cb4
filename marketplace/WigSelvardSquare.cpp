#include "marketplace/WigSelvardSquare.h"

#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "marketplace/WigSelvardSquareItem.h"
#include "marketplace/net/SelvardOption.h"
#include "ui_WigSelvardSquare.h"

#include <QButtonGroup>
#include <QEvent>

WigSelvardSquare::WigSelvardSquare(QWidget *parent, bool squareMode)
    : QWidget(parent), ui(new Ui::WigSelvardSquare), m_option(new SelvardOption(this)),
      m_filters(new QButtonGroup(this)), m_pager(new ListPager(this)), m_squareMode(squareMode)
{
    ui->setupUi(this);
    qCDebug(lcApp) << "WigSelvardSquare::WigSelvardSquare" << (parent ? parent->objectName() : QString());
    connect(m_option, &SelvardOption::signalServiceInfoList, this, &WigSelvardSquare::OnServiceInfoList);
    connect(m_option, &SelvardOption::signalOrderList, this, &WigSelvardSquare::OnServiceInfoList);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigSelvardSquare::signalFanhui);
    ui->frame_fanhui->setVisible(!squareMode);
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        const int finish = m_filters->checkedId() < 0 ? FilterDoing : m_filters->checkedId();
        if (m_squareMode)
            m_option->serviceInfoList(finish, page, token);
        else
            m_option->orderList(finish, page, m_packageOrderId, token);
    });
    m_pager->follow(ui->square_scroll_area);
    m_filters->setExclusive(true);
    m_filters->addButton(ui->toolButton_order_qb, FilterAll);
    m_filters->addButton(ui->toolButton_order_yjs, FilterFinished);
    m_filters->addButton(ui->toolButton_order_jxz, FilterDoing);
    connect(m_filters, &QButtonGroup::idClicked, this, &WigSelvardSquare::OnbuttonClicked);
    for (QLabel *count : {ui->label_qb_num_grad, ui->label_jxz_num_grad, ui->label_yjs_num_grad}) {
        count->setVisible(!squareMode);
        count->installEventFilter(this);
    }
}

WigSelvardSquare::~WigSelvardSquare()
{
    delete ui;
}

int WigSelvardSquare::page() const
{
    return m_pager->page();
}

void WigSelvardSquare::loadPage()
{
    // A new listing: whatever is still on its way belongs to the old list.
    m_pager->restart();
}

void WigSelvardSquare::OnbuttonClicked(int id)
{
    clearLayout(ui->square_scroll_widget_layout);
    ui->label_qb_num_grad->setProperty("checked", id == FilterAll);
    ui->label_yjs_num_grad->setProperty("checked", id == FilterFinished);
    ui->label_jxz_num_grad->setProperty("checked", id == FilterDoing);
    for (QLabel *count : {ui->label_qb_num_grad, ui->label_jxz_num_grad, ui->label_yjs_num_grad})
        repolishWidget(count);
    m_pager->restart();
}

void WigSelvardSquare::refresh()
{
    clearLayout(ui->square_scroll_widget_layout);
    m_pager->restart();
}

void WigSelvardSquare::showPackageOrders(const QString &packageOrderId)
{
    m_packageOrderId = packageOrderId;
    clearLayout(ui->square_scroll_widget_layout);
    loadPage();
}

void WigSelvardSquare::setAutoLoad(bool autoLoad)
{
    m_autoLoad = autoLoad;
}

void WigSelvardSquare::OnServiceInfoList(bool result, const SelvardNet::ServiceInfoList &infoList)
{
    if (!m_pager->accept(m_option->replyUserData()) || !result)
        return;
    for (const SelvardNet::ServiceInfo &info : infoList.list) {
        auto *card = new WigSelvardSquareItem(this, m_squareMode);
        card->setServiceInfo(info);
        ui->square_scroll_widget_layout->addWidget(card);
    }
    ui->square_scroll_widget_layout->addStretch();
    m_pager->received(infoList.pageNum, infoList.totalPage);
    setCounts(infoList);
    ui->frame_square_list_bg->setProperty("empty", ui->square_scroll_widget_layout->count() <= 1);
    repolishWidget(ui->frame_square_list_bg);
}

void WigSelvardSquare::setCounts(const SelvardNet::ServiceInfoList &infoList)
{
    ui->label_qb_num_grad->setText(QString::number(infoList.doingNum + infoList.finishNum));
    ui->label_jxz_num_grad->setText(QString::number(infoList.doingNum));
    ui->label_yjs_num_grad->setText(QString::number(infoList.finishNum));
}

void WigSelvardSquare::markOrderRead(const QString &id)
{
    for (int i = 0; i < ui->square_scroll_widget_layout->count(); ++i) {
        auto *card =
            qobject_cast<WigSelvardSquareItem *>(ui->square_scroll_widget_layout->itemAt(i)->widget());
        if (card && card->orderId() == id) {
            card->setRead(true);
            return;
        }
    }
}

bool WigSelvardSquare::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        QAbstractButton *button = nullptr;
        if (watched == ui->label_qb_num_grad)
            button = ui->toolButton_order_qb;
        else if (watched == ui->label_jxz_num_grad)
            button = ui->toolButton_order_jxz;
        else if (watched == ui->label_yjs_num_grad)
            button = ui->toolButton_order_yjs;
        if (button) {
            button->setChecked(true);
            OnbuttonClicked(m_filters->checkedId());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WigSelvardSquare::showEvent(QShowEvent *event)
{
    if (m_autoLoad) {
        ui->toolButton_order_jxz->setChecked(true);
        OnbuttonClicked(m_filters->checkedId());
    }
    QWidget::showEvent(event);
}
