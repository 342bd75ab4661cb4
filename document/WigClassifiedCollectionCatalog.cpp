/*
 * Lists the signed-in user's collection catalogues in a table and carries the changes made there
 * to the service. Requests go out through one WebPageOption, whose reply signals the constructor
 * connects before any request is sent; the replies then update the table's model. A rename runs
 * the other way round: the editor writes the model first, dataChanged sends the new name, and a
 * refusal puts the old one back. Adding and deleting change the table after the service has
 * agreed.
 */
#include "document/WigClassifiedCollectionCatalog.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "document/ClassifiedCollectionCatalogModel.h"
#include "document/net/WebPageOption.h"
#include "ui_WigClassifiedCollectionCatalog.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

WigClassifiedCollectionCatalog::WigClassifiedCollectionCatalog(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigClassifiedCollectionCatalog)
{
    ui->setupUi(this);
    m_option = new WebPageOption(this);
    connect(m_option, &WebPageOption::signalGetWebpageShareCatalogList, this,
            &WigClassifiedCollectionCatalog::slotGetWebpageShareCatalogList);
    connect(m_option, &WebPageOption::signalAddWebpageShareCatalog, this,
            &WigClassifiedCollectionCatalog::slotAddWebpageShareCatalog);
    connect(m_option, &WebPageOption::signalUpdateWebpageShareCatalog, this,
            &WigClassifiedCollectionCatalog::slotUpdateWebpageShareCatalog);
    connect(m_option, &WebPageOption::signalDelWebpageShareCatalog, this,
            &WigClassifiedCollectionCatalog::slotDelWebpageShareCatalog);
    setupTable();
}

WigClassifiedCollectionCatalog::~WigClassifiedCollectionCatalog()
{
    delete ui;
}

void WigClassifiedCollectionCatalog::setupTable()
{
    QTableView *table = ui->tableView;
    // The widget filters its own events to see its Show event, which is what loads the list.
    installEventFilter(this);
    table->installEventFilter(this);
    table->verticalHeader()->hide();
    // Editors open through explicit edit() calls alone, which this setting does not block; a
    // double click is thus free to open the catalogue.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->hide();
    table->setShowGrid(false);
    table->verticalHeader()->setDefaultSectionSize(scaleByDpi(46));
    table->setIconSize(QSize(scaleByDpi(36), scaleByDpi(36)));
    table->setFocusPolicy(Qt::NoFocus);
    connect(ui->tableView, &XTableView::sigHoverRow, this, &WigClassifiedCollectionCatalog::slotHoverRow);
    m_model = new ClassifiedCollectionCatalogModel(table);
    table->setModel(m_model);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            &WigClassifiedCollectionCatalog::slotDataChanged);
    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("编辑"), this, &WigClassifiedCollectionCatalog::slotEdit);
    m_menu->addAction(QStringLiteral("删除"), this, &WigClassifiedCollectionCatalog::slotDelete);
}

bool WigClassifiedCollectionCatalog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        requestCatalogList();
    } else if (watched == ui->tableView && event->type() == QEvent::ContextMenu) {
        // Without a selection neither menu entry would have a row to work on.
        if (ui->tableView->selectionModel()->hasSelection()) {
            showOnScreen(m_menu, QCursor::pos());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WigClassifiedCollectionCatalog::requestCatalogList()
{
    m_option->getWebpageShareCatalogList(Global::instance()->userInfo().allUserId);
}

void WigClassifiedCollectionCatalog::slotGetWebpageShareCatalogList(
    QVector<WebPageNet::WebpageShareCatalog> reply)
{
    m_model->setCatalogList(reply);
}

void WigClassifiedCollectionCatalog::on_tableView_doubleClicked(const QModelIndex &index)
{
    emit signalGotoWebPage(m_model->catalogAt(index.row()).id);
}

// The proposed name ends in the current row count: three rows give 我的收藏3, an empty table 我的收藏0.
// Nothing is shown until slotAddWebpageShareCatalog() gets the reply.
void WigClassifiedCollectionCatalog::on_pushButton_addWebPageCatalog_clicked()
{
    // The proposal counts the rows, not the names: the user renames it at once.
    const QString name = QStringLiteral("我的收藏%1").arg(m_model->rowCount());
    m_option->addWebpageShareCatalog(Global::instance()->userInfo().allUserId, name);
}

void WigClassifiedCollectionCatalog::slotAddWebpageShareCatalog(bool result,
                                                                WebPageNet::WebpageShareCatalog catalog)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("添加收藏分类失败"));
        return;
    }
    m_model->addCatalog(catalog);
    // Row 0 is taken to be the new catalogue, so addCatalog() must insert at the top; otherwise
    // the editor would open on another catalogue and rename that one.
    const QModelIndex first = m_model->index(0, 0);
    ui->tableView->setCurrentIndex(first);
    ui->tableView->edit(first);
}

void WigClassifiedCollectionCatalog::slotDataChanged(const QModelIndex &topLeft,
                                                     const QModelIndex &bottomRight,
                                                     const QVector<int> &roles)
{
    Q_UNUSED(bottomRight)
    if (!roles.contains(Qt::EditRole))
        return;
    // The model already holds the new name here. The id goes along a second time as the request's
    // user data, from which slotUpdateWebpageShareCatalog() learns whose name to restore after a
    // refusal. Changes without EditRole send nothing.
    const WebPageNet::WebpageShareCatalog catalog = m_model->catalogAt(topLeft.row());
    m_option->updateWebpageShareCatalog(catalog.id, catalog.name, catalog.id);
}

void WigClassifiedCollectionCatalog::slotUpdateWebpageShareCatalog(bool result,
                                                                   WebPageNet::WebpageShareCatalog catalog)
{
    if (result) {
        m_model->updateCatalog(catalog.id, catalog);
        return;
    }
    // The service kept the old name: show it again rather than a name that
    // is not stored.
    m_model->restoreName(m_option->replyUserData());
    Global::showErrorTip(QStringLiteral("重命名失败"));
}

void WigClassifiedCollectionCatalog::slotEdit()
{
    ui->tableView->edit(ui->tableView->currentIndex());
}

void WigClassifiedCollectionCatalog::slotDelete()
{
    MessageBox box(this);
    box.setText(MSG_CONFIRM_DELETE.arg(QStringLiteral("收藏")), QStringLiteral("删除"));
    if (box.exec() != QDialog::Accepted)
        return;
    // The index is read after the box has closed: exec() runs its own event loop, in which a reply
    // may reset the rows and leave no valid current index.
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return;
    m_option->delWebpageShareCatalog(m_model->catalogAt(current.row()).id);
}

void WigClassifiedCollectionCatalog::slotDelWebpageShareCatalog(bool isOk)
{
    if (!isOk) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除成功"));
    // The list is fetched again instead of removing a row, because the reply carries a success
    // flag and not the id that was deleted.
    requestCatalogList();
}

void WigClassifiedCollectionCatalog::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}
