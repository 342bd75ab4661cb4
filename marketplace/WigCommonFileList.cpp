/*
 * Lists files in a table and opens one on a double click. addLocalFiles() collects files in
 * m_pendingFiles and shows them all, while setFiles() hands the model a list and leaves the
 * collected one alone. The model's local mode then decides what the user can do: local rows open
 * directly or can be deleted, stored ones are downloaded through m_files and opened in
 * slotDownloadFinished(). layoutColumns() follows each setFiles() on the model, as it also shows
 * or hides the table.
 */
#include "marketplace/WigCommonFileList.h"
#include "ui_WigCommonFileList.h"

#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "marketplace/DeleteDelegate.h"
#include "marketplace/ResultFileModel.h"
#include "network/net/FileNetOption.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QUrl>

namespace {

constexpr int kFileListDeleteColumn = 3;

} // namespace

WigCommonFileList::WigCommonFileList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCommonFileList), m_files(new FileNetOption(this))
{
    ui->setupUi(this);
    QTableView *table = ui->tableView;
    m_model = new ResultFileModel(table);
    table->setModel(m_model);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    // The new name must come after setupUi(), which connects on_tableView_doubleClicked by the
    // object name "tableView"; renamed earlier, the table would lose its double click.
    table->setObjectName(QStringLiteral("ContractTableView"));
    table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    m_delegate = new DeleteDelegate(table);
    table->setItemDelegateForColumn(kFileListDeleteColumn, m_delegate);
    table->hide();

    connect(m_delegate, &DeleteDelegate::signalDelete, this, &WigCommonFileList::slotDeleteFlowFile);
    connect(ui->tableView, &XTableView::sigHoverRow, this, &WigCommonFileList::slotHoverRow);
    connect(m_files, &NetworkOption::signalDownloadFinished, this, &WigCommonFileList::slotDownloadFinished);
}

WigCommonFileList::~WigCommonFileList()
{
    delete ui;
}

void WigCommonFileList::addLocalFiles(const QVector<Network::CaseFile> &files, bool local)
{
    m_pendingFiles += files;
    m_model->setFiles(m_pendingFiles, local);
    layoutColumns();
}

void WigCommonFileList::setFiles(const QVector<Network::CaseFile> &files, bool local)
{
    m_model->setFiles(files, local);
    layoutColumns();
}

void WigCommonFileList::clearFiles()
{
    m_pendingFiles.clear();
    // The mode is kept, so an emptied list still behaves as local or stored as it did before.
    m_model->setFiles({}, m_model->isLocalMode());
    layoutColumns();
}

QStringList WigCommonFileList::localFilePaths() const
{
    return m_model->localFilePaths();
}

int WigCommonFileList::fitHeight()
{
    const int rows = m_model->rowCount();
    // The height of row 0 stands for all rows, plus a small margin: 3 rows of 40 pixels with a
    // margin of 2 give 122.
    const int height = rows > 0 ? rows * ui->tableView->rowHeight(0) + scaleByDpi(2) : 0;
    setFixedHeight(height);
    return height;
}

void WigCommonFileList::layoutColumns()
{
    QHeaderView *header = ui->tableView->horizontalHeader();
    // This call sets the mode of all columns, so it has to precede the one that lets column 0
    // stretch.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->resizeSection(1, scaleByDpi(140));
    header->resizeSection(2, scaleByDpi(120));
    // Column 3 exists only when the model reports at least four columns.
    if (m_model->columnCount() > kFileListDeleteColumn)
        header->resizeSection(kFileListDeleteColumn, scaleByDpi(80));
    ui->tableView->setVisible(m_model->rowCount() > 0);
}

void WigCommonFileList::slotDeleteFlowFile(int row)
{
    // Picked files are the rows themselves: the row's own entry goes, and
    // another copy of the same file stays.
    if (!m_model->isLocalMode() || row < 0 || row >= m_pendingFiles.size())
        return;
    // The same index leaves both lists, so after addLocalFiles() row n of the table is still entry
    // n of m_pendingFiles at the next deletion.
    m_pendingFiles.remove(row);
    m_model->removeRows(row, 1);
}

void WigCommonFileList::on_tableView_doubleClicked(const QModelIndex &index)
{
    const Network::CaseFile file = m_model->rowAt(index.row());
    if (m_model->isLocalMode()) {
        // In local mode url holds a path on disk, hence fromLocalFile(); parsed as a plain URL, a
        // drive letter would be taken for a scheme.
        if (!file.url.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(file.url));
        return;
    }
    if (file.allFileId.isEmpty())
        return;
    // Each stored file has a folder of its own: another file of the same
    // name never writes over the copy that one is open from.
    const QString target = ownCopyPath(getContractDir(), file.allFileId, file.name);
    // Without a target path there is nowhere to write, so no download starts.
    if (target.isEmpty())
        return;
    m_files->downloadFile(file.id, file.allFileId, file.url, target, QString());
}

void WigCommonFileList::slotDownloadFinished(const QString &fileName)
{
    openDownloadedFile(fileName);
}

void WigCommonFileList::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}
