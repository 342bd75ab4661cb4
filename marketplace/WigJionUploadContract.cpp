/*
 * Lists contract samples page by page through a pager that calls back for each request with a page
 * number and a token. The reply returns that token, and one the pager does not accept is dropped.
 * Showing the page, changing the filter, and a successful upload or delete all go through
 * updatContractList, which empties the table and restarts the pager. Row actions come from the
 * delegate as row numbers and are turned into contract ids or addresses by the model. The
 * sold-samples panel shares m_option but keeps its own page and token.
 */
#include "marketplace/WigJionUploadContract.h"
#include "ui_WigJionUploadContract.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/SheetDrawnRows.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "marketplace/UploadContractDelegate.h"
#include "marketplace/UploadContractModel.h"
#include "marketplace/WidSaleContract.h"
#include "marketplace/net/SelvardOption.h"
#include "network/net/WebAddress.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QUrl>

namespace {

// The listing-status filter: its text and the status it asks for (100: all).
struct ContractFilter
{
    const char *text;
    int status;
};
constexpr ContractFilter kContractFilters[] = {{"全部", 100},     {"未编辑", 0}, {"审核中", 1},
                                               {"审核不通过", 2}, {"已上架", 3}, {"已下架", 4}};
constexpr int kContractSlideMs = 500;

} // namespace

WigJionUploadContract::WigJionUploadContract(QWidget *parent, bool benchFlag)
    : QWidget(parent), ui(std::make_unique<Ui::WigJionUploadContract>()), m_option(new SelvardOption(this)),
      m_pager(new ListPager(this)), m_bench(benchFlag)
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox_contractType});
    setAttribute(Qt::WA_StyledBackground, true);
    ui->pushButton_fanhui->setVisible(benchFlag);
    ui->pushButton_saleContrsct->setVisible(benchFlag);
    ui->frame_uploadContractBackground->setProperty("backGround", benchFlag);
    // The property is set after setupUi, so the frame must be repolished for style rules that
    // depend on it to apply.
    repolishWidget(ui->frame_uploadContractBackground);

    connect(m_option, &SelvardOption::signalContractList, this, &WigJionUploadContract::slotContractList);
    connect(m_option, &SelvardOption::signalContractUpload, this, &WigJionUploadContract::slotContractUpload);
    connect(m_option, &SelvardOption::signalDeleteContract, this,
            &WigJionUploadContract::slotDeleteContractReply);
    connect(m_option, &SelvardOption::signalHetongSellRecordList, this,
            &WigJionUploadContract::slotHetongSellRecordList);
    // The page filters its own events, so that eventFilter sees its Show event.
    installEventFilter(this);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigJionUploadContract::signalFanhui);

    XTableView *table = ui->tableView;
    table->horizontalHeader()->setObjectName(QStringLiteral("WigCaseDetailsThird"));
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    // Without tracking, Qt reports mouse moves only while a button is held down.
    table->setMouseTracking(true);
    connect(table, &XTableView::sigHoverRow, this, &WigJionUploadContract::slotHoverRow);
    // The filter is read when a request is made, not when this is set up, so a restart after a new
    // choice asks for the new status.
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->contractList(currentFilter(), page, token);
    });
    m_pager->follow(table);

    m_model = new UploadContractModel(table, false);
    table->setModel(m_model);
    // Per-column modes need existing columns, so this comes after setModel; it overrides the Fixed
    // mode set for the whole header above.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setColumnWidth(1, scaleByDpi(120));
    table->setColumnWidth(2, scaleByDpi(120));
    m_delegate = new UploadContractDelegate(table);
    table->setItemDelegateForColumn(2, m_delegate);
    connect(m_delegate, &UploadContractDelegate::signalPreview, this,
            &WigJionUploadContract::slotContractPreview);
    connect(m_delegate, &UploadContractDelegate::signalModify, this,
            &WigJionUploadContract::slotContractPutAway);
    connect(m_delegate, &UploadContractDelegate::signalDelete, this,
            &WigJionUploadContract::slotDeleteContract);

    {
        // Adding the first item to an empty combo box makes it current and emits
        // currentIndexChanged, which would start a load while the page is still being built. The
        // first load is left to the Show event.
        const QSignalBlocker blocker(ui->comboBox_contractType);
        for (const ContractFilter &filter : kContractFilters)
            ui->comboBox_contractType->addItem(QString::fromUtf8(filter.text), filter.status);
    }

    m_salePanel = new WidSaleContract(this);
    // Hidden explicitly, or Qt would show the panel together with the page.
    m_salePanel->hide();
    connect(m_salePanel, &WidSaleContract::signalFanhui, this, &WigJionUploadContract::slotFanhui);
    connect(m_salePanel, &WidSaleContract::signalGetNextPage, this, &WigJionUploadContract::getSaleContract);
    m_salePanel->followFailures(m_option);
}

WigJionUploadContract::~WigJionUploadContract() = default;

// Reloads from page 1 on every Show event, so rows and scroll position from an earlier visit are
// not kept. The event itself is passed on.
bool WigJionUploadContract::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        updatContractList();
    return QWidget::eventFilter(watched, event);
}

void WigJionUploadContract::resizeEvent(QResizeEvent *event)
{
    // A panel slid out stays beside the page, outside it.
    if (m_salePanel->isVisible() && m_salePanel->geometry().left() < width())
        m_salePanel->setGeometry(rect());
    else
        m_salePanel->setGeometry(SlidePanel::outside(this));
    QWidget::resizeEvent(event);
}

int WigJionUploadContract::currentPage() const
{
    return m_pager->page();
}

// Returns the status stored with the entry, not its index: "已上架" is the fifth entry, index 4, but
// gives 3, and "全部" at index 0 gives 100.
int WigJionUploadContract::currentFilter() const
{
    return ui->comboBox_contractType->currentData().toInt();
}

// The rows must be cleared before the restart because replies are appended; otherwise page 1 would
// land below the old rows.
void WigJionUploadContract::updatContractList()
{
    ui->tableView->scrollToTop();
    m_model->clearRows();
    m_pager->restart();
}

void WigJionUploadContract::slotContractList(bool result, const QString &msg,
                                             const SelvardNet::ContractList &list)
{
    // Checked before the result, so a reply that is not accepted neither adds rows nor shows its
    // error.
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    if (!result) {
        Global::showErrorTip(msg);
        return;
    }
    // The pager learns the page reached and the total from the reply, while the rows go below
    // those of earlier pages.
    m_pager->received(list.pageNum, list.totalPage);
    m_model->appendRows(list);
}

// The index is not needed: the pager's request reads the filter from the combo box.
void WigJionUploadContract::on_comboBox_contractType_currentIndexChanged(int)
{
    updatContractList();
}

void WigJionUploadContract::on_pushButton_upLoad_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("选择文件"), QStringLiteral("/home"),
                                                            QStringLiteral("(*.doc *.docx)"), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    // Cancelling the dialog gives an empty list, and then nothing is sent.
    if (!paths.isEmpty())
        m_option->contractUpload(paths);
}

void WigJionUploadContract::slotContractUpload(bool result, const QString &msg)
{
    if (result)
        updatContractList();
    else
        Global::showErrorTip(tr("上传合同失败,%1").arg(msg));
}

// Model and delegate each keep the hovered row, so both must be told before the repaint. The whole
// viewport is repainted because the row left behind changes as well as the one entered.
void WigJionUploadContract::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
    m_delegate->setHoverRow(row);
    ui->tableView->viewport()->update();
}

void WigJionUploadContract::slotContractPreview(int row)
{
    // Only a web address of the service's preview reaches the desktop.
    const QUrl url(m_model->itemAt(row).previewUrl);
    if (WebAddress::isWeb(url))
        QDesktopServices::openUrl(url);
}

void WigJionUploadContract::slotContractPutAway(int row)
{
    emit signalPutawayContract(m_model->itemAt(row).hetongInfoId);
}

// The row stays in the table until the reply reports success and the list is loaded again.
void WigJionUploadContract::slotDeleteContract(int row)
{
    m_option->deleteContract(m_model->itemAt(row).hetongInfoId);
}

void WigJionUploadContract::slotDeleteContractReply(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("删除失败"));
        return;
    }
    // A full reload instead of removing one row also brings the page count up to date, at the
    // price of going back to the top.
    updatContractList();
    Global::showInfoTip(tr("删除成功"));
}

void WigJionUploadContract::on_pushButton_saleContrsct_clicked()
{
    // Kept as a separate statement because the paging must be reset before currentPage() is read;
    // C++ does not fix the order in which the arguments of one call are evaluated.
    const QString token = m_salePanel->resetPaging();
    m_option->hetongSellRecordList(m_salePanel->currentPage(), token);
    SlidePanel::slideIn(m_salePanel, this, kContractSlideMs);
}

// Asks for the panel's current page under its current token; unlike opening the panel, it does not
// reset the paging.
void WigJionUploadContract::getSaleContract()
{
    m_option->hetongSellRecordList(m_salePanel->currentPage(), m_salePanel->pageToken());
}

void WigJionUploadContract::slotHetongSellRecordList(bool result, const QString &msg,
                                                     const SelvardNet::ContractList &list)
{
    // The panel judges the token itself, apart from m_pager, so reloading the contract list does
    // not affect its pages.
    if (!m_salePanel->acceptReply(m_option->replyUserData()))
        return;
    if (result)
        m_salePanel->setSellRecords(list);
    else
        Global::showErrorTip(tr("获取失败%1").arg(msg));
}

// Serves the panel's back signal and needs sender() to find the panel. The page's own back button
// emits signalFanhui for the host instead.
void WigJionUploadContract::slotFanhui()
{
    auto *panel = qobject_cast<QWidget *>(sender());
    if (panel)
        SlidePanel::slideOut(panel, this, kContractSlideMs);
}
