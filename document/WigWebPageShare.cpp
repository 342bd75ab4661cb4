/*
 * Lists one catalogue's saved pages in a table and turns clicks and menu choices into requests on
 * m_option. A new catalogue, a changed search text, a refresh or a finished operation restarts
 * m_pager, which calls back for a page; the answer passes through m_pager again before its rows
 * reach m_model. A title edit runs the other way: the model reports the change, the new title is
 * sent, and the answer either updates the row or restores the old title. Cut and copy only fill
 * m_clipboard; the request goes out on paste, for the catalogue shown by then.
 */
#include "document/WigWebPageShare.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "document/WebpageShareModel.h"
#include "document/net/WebPageOption.h"
#include "network/net/WebAddress.h"
#include "ui_WigWebPageShare.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>

namespace {

const int kPageSize = 20;
// A second click on the same title opens its editor when it comes more than
// a second after the first, within the clock's 3 s period.
const int kClickPeriodMs = 3000;
// Compared with the time left on the timer, not the time passed: a click 1.5 s after the first
// finds 1500 ms left, under 2000, and edits; one after 0.4 s finds 2600 ms and does not.
const int kEditBeforeRemainingMs = 2000;

} // namespace

WigWebPageShare::WigWebPageShare(QWidget *parent) : QWidget(parent), ui(new Ui::WigWebPageShare)
{
    // setupUi also connects slots such as on_tableView_clicked by their names, so renaming a
    // widget or such a slot breaks the link without a compile error.
    ui->setupUi(this);
    m_option = new WebPageOption(this);
    connect(m_option, &WebPageOption::signalGetWebpageShareList, this,
            &WigWebPageShare::slotGetWebpageShareList);
    connect(m_option, &WebPageOption::signalUpdateWebpageShare, this,
            &WigWebPageShare::slotUpdateWebpageShare);
    connect(m_option, &WebPageOption::signalOperationWebpageShare, this,
            &WigWebPageShare::slotOperationWebpageShare);
    m_pager = new ListPager(this);
    // The first request asks for page 0, which the service answers as page 1.
    m_pager->setFirstPage(0);
    m_pager->setRequest(m_option,
                        [this](int page, const QString &token) { requestWebpageShareList(page, token); });
    // Needs the widgets from setupUi and the pager made above, since it calls m_pager->follow().
    setupTable();
    createMenus();
}

WigWebPageShare::~WigWebPageShare()
{
    delete ui;
}

void WigWebPageShare::setupTable()
{
    QTableView *table = ui->tableView;
    table->installEventFilter(this);
    // Presses and context menus arrive at the viewport, not at the table.
    table->viewport()->installEventFilter(this);
    table->verticalHeader()->hide();
    // Editing starts only from code, in slotRenameWebPage() and on_tableView_clicked(). A double
    // click opens no editor, which leaves it free to open the page.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // selectedShares() therefore yields at most one page, and paste and delete take just the first
    // entry.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->setDefaultSectionSize(scaleByDpi(46));
    connect(ui->tableView, &XTableView::sigHoverRow, this, &WigWebPageShare::slotHoverRow);
    m_model = new WebpageShareModel(table);
    table->setModel(m_model);
    m_pager->follow(table);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &WigWebPageShare::slotDataChanged);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigWebPageShare::signalreturn);
}

void WigWebPageShare::createMenus()
{
    m_rowMenu = new QMenu(this);
    m_rowMenu->addAction(QIcon(QStringLiteral(":/images/rightDown/copy.png")), tr("&打开链接"), this,
                         &WigWebPageShare::slotOpenUrl);
    m_rowMenu->addAction(QIcon(QStringLiteral(":/images/rightDown/rename.png")), tr("&重命名"), this,
                         &WigWebPageShare::slotRenameWebPage);
    m_rowMenu->addAction(QIcon(QStringLiteral(":/images/rightDown/cut.png")), tr("&剪切"), this,
                         &WigWebPageShare::slotCutWebPage);
    m_rowMenu->addAction(QIcon(QStringLiteral(":/images/rightDown/copy.png")), tr("&复制"), this,
                         &WigWebPageShare::slotCopyWebPage);
    m_rowMenu->addAction(QIcon(QStringLiteral(":/images/rightDown/delete.png")), tr("&删除"), this,
                         &WigWebPageShare::slotDeleteWebPage);
    m_blankMenu = new QMenu(this);
    m_blankMenu->addAction(QIcon(QStringLiteral(":/images/rightDown/newFolder.png")), tr("&刷新"), this,
                           &WigWebPageShare::slotUpdate);
    m_pasteAction = new QAction(QIcon(QStringLiteral(":/images/rightDown/paste.png")), tr("&粘贴"), this);
    m_pasteAction->setEnabled(false);
    connect(m_pasteAction, &QAction::triggered, this, &WigWebPageShare::slotPaste);
    m_blankMenu->addAction(m_pasteAction);
}

// Chooses the context menu and drops the selection on a press on blank space. It ends in the base
// filter, which returns false, so the table still handles the event itself.
bool WigWebPageShare::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *table = ui->tableView;
    if (watched != table && watched != table->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ContextMenu) {
        if (m_clipboardMode != -1)
            m_pasteAction->setEnabled(true);
        // The press of a right click arrives first and has already cleared the selection if it hit
        // blank space, so the blank menu appears there.
        QMenu *menu = table->selectionModel()->selectedRows().isEmpty() ? m_blankMenu : m_rowMenu;
        showOnScreen(menu, QCursor::pos());
    } else if (event->type() == QEvent::MouseButtonPress && watched == table->viewport()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (!table->indexAt(press->pos()).isValid()) {
            table->clearFocus();
            table->clearSelection();
            // Clearing the selection does not by itself reset the current index, and open and
            // rename work from that index rather than from the selection.
            table->setCurrentIndex(QModelIndex());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WigWebPageShare::setCatalogId(const QString &id)
{
    m_catalogId = id;
    reloadFirstPage();
}

void WigWebPageShare::on_lineEdit_sarch_textChanged(const QString &text)
{
    Q_UNUSED(text)
    reloadFirstPage();
}

void WigWebPageShare::reloadFirstPage()
{
    m_pager->restart();
}

// Reads the catalogue and the search text at the moment of sending. The token goes out with the
// request and accept() checks what comes back, so it must be passed on unchanged.
void WigWebPageShare::requestWebpageShareList(int page, const QString &token)
{
    m_option->getWebpageShareList(Global::instance()->userInfo().allUserId, m_catalogId, page,
                                  ui->lineEdit_sarch->text(), kPageSize, token);
}

void WigWebPageShare::slotGetWebpageShareList(WebPageNet::WebpageShareList reply)
{
    // An answer to a search or catalogue the user has since left is dropped;
    // a refused page is asked for again.
    if (!m_pager->accept(m_option->replyUserData()) || !reply.result)
        return;
    // Asked before received() is told of the page, because it decides between replacing the rows
    // and appending to them.
    const bool replace = m_pager->firstOfListing();
    if (!m_pager->received(reply.pageNum, reply.totalPage))
        return;
    if (replace) {
        // New rows start at the top; a scroll bar left at the bottom would
        // otherwise ask for the next page as soon as the range shrinks.
        ui->tableView->verticalScrollBar()->setValue(0);
        m_model->setShareList(reply.list);
    } else {
        m_model->appendShareList(reply.list);
    }
}

void WigWebPageShare::on_tableView_doubleClicked(const QModelIndex &index)
{
    openAddress(m_model->shareAt(index.row()).url);
}

void WigWebPageShare::slotOpenUrl()
{
    openAddress(m_model->shareAt(ui->tableView->currentIndex().row()).url);
}

void WigWebPageShare::openAddress(const QString &address)
{
    // Only web addresses go to the desktop: a stored "file:" or script
    // address must not open a local file or run anything.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !WebAddress::isWeb(url)) {
        Global::showErrorTip(QStringLiteral("链接地址无效"));
        return;
    }
    QDesktopServices::openUrl(url);
}

void WigWebPageShare::slotRenameWebPage()
{
    // The title is edited in column 0, whichever cell of the row is current. With no current cell,
    // row() is -1 and the check below ends the call.
    const QModelIndex index = m_model->index(ui->tableView->currentIndex().row(), 0);
    if (!index.isValid())
        return;
    ui->tableView->openPersistentEditor(index);
    ui->tableView->setFocus();
}

void WigWebPageShare::on_tableView_clicked(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != 0)
        return;
    if (index.row() == m_lastClickedRow && m_clickTimer.isActive() &&
        m_clickTimer.remainingTime() < kEditBeforeRemainingMs) {
        ui->tableView->edit(index);
        return;
    }
    m_lastClickedRow = index.row();
    m_clickTimer.start(kClickPeriodMs);
}

// Only a change that names EditRole is sent; one reported without roles is ignored. Model updates
// made for an answer or for hovering must not name that role, or each would send another rename.
void WigWebPageShare::slotDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QVector<int> &roles)
{
    Q_UNUSED(bottomRight)
    if (!roles.contains(Qt::EditRole))
        return;
    const WebPageNet::WebpageShare share = m_model->shareAt(topLeft.row());
    // The id goes twice: first as the page to rename, last as the user data by which
    // slotUpdateWebpageShare() finds the row again when the answer reports a failure.
    m_option->updateWebpageShare(share.id, share.title, share.id);
}

void WigWebPageShare::slotUpdateWebpageShare(bool result, WebPageNet::WebpageShare catalog)
{
    if (result) {
        m_model->updateShare(catalog.id, catalog);
        return;
    }
    // The service kept the old title: show it again rather than one that is
    // not stored.
    m_model->restoreTitle(m_option->replyUserData());
    Global::showErrorTip(QStringLiteral("重命名失败"));
}

QVector<WebPageNet::WebpageShare> WigWebPageShare::selectedShares() const
{
    QVector<WebPageNet::WebpageShare> shares;
    for (const QModelIndex &index : ui->tableView->selectionModel()->selectedRows())
        shares.append(m_model->shareAt(index.row()));
    return shares;
}

// Mode 1 is cut, 0 is copy, and the initial -1 means nothing was taken yet. Each call replaces
// what was taken before; the row itself stays in the list.
void WigWebPageShare::takeToClipboard(int mode)
{
    m_clipboardMode = mode;
    m_clipboard = selectedShares();
    m_pasteAction->setEnabled(true);
}

void WigWebPageShare::slotCutWebPage()
{
    takeToClipboard(1);
}

void WigWebPageShare::slotCopyWebPage()
{
    takeToClipboard(0);
}

void WigWebPageShare::slotPaste()
{
    // Cut or copy with no row selected sets a mode but leaves the clipboard empty, and first()
    // must not be called on an empty vector.
    if (m_clipboard.isEmpty())
        return;
    const QString id = m_clipboard.first().id;
    if (m_clipboardMode == 0)
        m_option->copyWebpageShare(id, m_catalogId);
    else if (m_clipboardMode == 1)
        m_option->moveWebpageShare(id, m_catalogId);
}

void WigWebPageShare::slotDeleteWebPage()
{
    const QVector<WebPageNet::WebpageShare> shares = selectedShares();
    if (!shares.isEmpty())
        m_option->delWebpageShare(shares.first().id);
}

void WigWebPageShare::slotUpdate()
{
    reloadFirstPage();
}

// A failure leaves the rows as they are. After a success the listing starts over, since an added
// or removed entry shifts the others between pages.
void WigWebPageShare::slotOperationWebpageShare(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("操作失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("操作成功"));
    reloadFirstPage();
}

void WigWebPageShare::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}
