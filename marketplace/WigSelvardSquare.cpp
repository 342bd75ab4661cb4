#include "marketplace/WigSelvardSquare.h"

#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "marketplace/SelvardAvatar.h"
#include "marketplace/WigSelvardSquareItem.h"
#include "marketplace/net/SelvardOption.h"
#include "ui_WigSelvardSquare.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QScrollBar>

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
    // The list's own slot takes the scroll bar's moves to the pager.
    m_pager->follow(ui->square_scroll_area, false);
    connect(ui->square_scroll_area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigSelvardSquare::OnScrollBar);
    // The cards are rows drawn from their orders; only the card under the
    // mouse is a widget. The list grows inside the scroll area.
    m_cards = new RowWidgetView(ui->square_scroll_area_widet);
    m_cards->setObjectName(QStringLiteral("listView_orderCards"));
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setFitsRows(true);
    m_cards->setRowWidgets(
        [squareMode](QWidget *parent) -> QWidget * { return new WigSelvardSquareItem(parent, squareMode); },
        [](QWidget *card, const QVariant &order) {
            static_cast<WigSelvardSquareItem *>(card)->setServiceInfo(order.value<SelvardNet::ServiceInfo>());
        });
    ui->square_scroll_widget_layout->addWidget(m_cards);
    ui->square_scroll_widget_layout->addStretch();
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

void WigSelvardSquare::OnScrollBar(int value)
{
    m_pager->scrolled(value);
}

void WigSelvardSquare::OnbuttonClicked(int id)
{
    m_cards->clearRecords();
    ui->label_qb_num_grad->setProperty("checked", id == FilterAll);
    ui->label_yjs_num_grad->setProperty("checked", id == FilterFinished);
    ui->label_jxz_num_grad->setProperty("checked", id == FilterDoing);
    for (QLabel *count : {ui->label_qb_num_grad, ui->label_jxz_num_grad, ui->label_yjs_num_grad})
        repolishWidget(count);
    m_pager->restart();
}

void WigSelvardSquare::refresh()
{
    m_cards->clearRecords();
    m_pager->restart();
}

void WigSelvardSquare::showPackageOrders(const QString &packageOrderId)
{
    m_packageOrderId = packageOrderId;
    m_cards->clearRecords();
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
    QVector<QVariant> rows;
    rows.reserve(infoList.list.size());
    for (const SelvardNet::ServiceInfo &info : infoList.list) {
        rows.append(QVariant::fromValue(info));
        // Each picture is fetched once into the cache; the rows are drawn
        // again when it arrives.
        const QString path = SelvardAvatar::cachePath(info.personHeadImage);
        if (!path.isEmpty() && !QFileInfo::exists(path))
            SelvardAvatar::load(info.personHeadImage, m_cards, [this](QString) { m_cards->refreshRows(); });
    }
    m_cards->appendRecords(rows);
    m_pager->received(infoList.pageNum, infoList.totalPage);
    setCounts(infoList);
    ui->frame_square_list_bg->setProperty("empty", m_cards->rowCount() == 0);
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
    for (int row = 0; row < m_cards->rowCount(); ++row) {
        SelvardNet::ServiceInfo order = m_cards->record(row).value<SelvardNet::ServiceInfo>();
        if (order.id == id) {
            order.read = 1;
            m_cards->setRecord(row, QVariant::fromValue(order));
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
