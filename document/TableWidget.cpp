#include "document/TableWidget.h"

#include "document/WigFileIconShow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Every tile is a widget of its own. A grid builds at most this many, so a
// folder of any size shows at once and at a bounded cost; the list view
// shows every document.
constexpr int kMaxTiles = 200;

} // namespace

TableWidget::TableWidget(int kind, QWidget *parent, bool withMenu)
    : QTableWidget(parent), m_kind(kind), m_withMenu(withMenu)
{
    setObjectName(QStringLiteral("docIconShowTableWidget"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setAcceptDrops(true);
    setShowGrid(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setFocusPolicy(Qt::NoFocus);
}

WigFileIconShow *TableWidget::newTile(const Network::CaseFile &file)
{
    auto *tile = new WigFileIconShow(m_kind, this, m_withMenu);
    connect(tile, &WigFileIconShow::signalModifyFileOrFolderReply, this,
            &TableWidget::signalModifyFileOrFolderReply);
    connect(tile, &WigFileIconShow::signalDeleteFileReply, this, &TableWidget::slotDeleteFileReply);
    tile->setFile(file);
    return tile;
}

void TableWidget::place(WigFileIconShow *tile, int row, int column)
{
    setCellWidget(row, column, tile);
    setRowHeight(row, tile->height());
    setColumnWidth(column, tile->width());
}

void TableWidget::setFiles(const QVector<Network::CaseFile> &files, int perRow)
{
    clearTiles();
    m_perRow = std::max(perRow, 1);
    setColumnCount(m_perRow);
    setRowCount(0);
    m_tileCount = std::min(files.size(), kMaxTiles);
    if (files.isEmpty())
        return;
    insertRow(0);
    int row = 0;
    int column = 0;
    for (int i = 0; i < m_tileCount; ++i) {
        place(newTile(files.at(i)), row, column);
        if (++column == m_perRow && i + 1 < m_tileCount) {
            column = 0;
            insertRow(++row);
        }
    }
}

void TableWidget::addFile(const Network::CaseFile &file, bool rename)
{
    if (m_perRow < 1) {
        m_perRow = 1;
        setColumnCount(1);
    }
    WigFileIconShow *tile = newTile(file);
    const int rows = rowCount();
    if (rows > 0 && m_tileCount < rows * m_perRow) {
        place(tile, rows - 1, m_tileCount - (rows - 1) * m_perRow);
    } else {
        insertRow(rows);
        place(tile, rows, 0);
    }
    if (rename)
        tile->startRename(true);
    ++m_tileCount;
}

void TableWidget::clearTiles()
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (QWidget *tile = cellWidget(row, column))
                tile->deleteLater();
        }
    }
    clear();
    setRowCount(0);
    m_tileCount = 0;
}

void TableWidget::removeFiles(QStringList ids)
{
    for (int row = 0; row < rowCount() && !ids.isEmpty(); ++row) {
        for (int column = 0; column < columnCount() && !ids.isEmpty(); ++column) {
            WigFileIconShow *tile = tileAt(row, column);
            if (!tile || !ids.contains(tile->file().id))
                continue;
            ids.removeAll(tile->file().id);
            // The view deletes the cell's widget later.
            removeCellWidget(row, column);
        }
    }
    relayout();
}

void TableWidget::relayout()
{
    setFiles(files(), m_perRow);
}

void TableWidget::updateFile(const Network::CaseFile &file)
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            WigFileIconShow *tile = tileAt(row, column);
            if (tile && tile->file().id == file.id) {
                tile->setFile(file);
                viewport()->update();
                return;
            }
        }
    }
}

WigFileIconShow *TableWidget::tileAt(int row, int column) const
{
    return qobject_cast<WigFileIconShow *>(cellWidget(row, column));
}

QVector<Network::CaseFile> TableWidget::files() const
{
    QVector<Network::CaseFile> records;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (WigFileIconShow *tile = tileAt(row, column))
                records.append(tile->file());
        }
    }
    return records;
}

void TableWidget::slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result)
{
    if (result)
        updateFile(reply);
}

void TableWidget::slotDeleteFileReply(const QStringList &ids, bool result)
{
    if (result)
        removeFiles(ids);
}

void TableWidget::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && tileAt(index.row(), index.column())) {
        emit signalClickedIndex(selectionModel()->selectedIndexes());
        QTableWidget::mousePressEvent(event);
        return;
    }
    clearFocus();
    clearSelection();
    emit signalClickedIndex(QModelIndexList());
}

void TableWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || !tileAt(current.row(), current.column())) {
            clearFocus();
            clearSelection();
        }
    }
    QTableWidget::keyPressEvent(event);
}
