/*
 * Lays documents out as a grid, filled row by row from m_files, with a tile widget only where one
 * is needed. The other cells are painted by the delegate from a single hidden stamp. One live tile
 * follows the mouse; once it has been clicked or typed into, it is fixed to its cell and a new one
 * is made for later hovering. Fixed tiles are listed in m_own, and setFiles and clearTiles drop
 * them all before the cells get other contents.
 */
#include "document/TableWidget.h"

#include "common/ItemTips.h"
#include "common/RowWidgetView.h"
#include "document/WigFileIconShow.h"

#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

// Draws each cell that has no tile widget by showing its document in the
// stamp, a hidden tile, and drawing the stamp in the cell's place over the
// cell's own background (its selection).
class FileTileDelegate final : public QStyledItemDelegate
{
public:
    // The stamp has no parent widget, so the destructor has to delete it.
    FileTileDelegate(TableWidget *grid, int kind)
        : QStyledItemDelegate(grid), m_grid(grid), m_stamp(new WigFileIconShow(kind, nullptr, false))
    {
        // Shown without a window, so that its layouts and style work as on screen.
        m_stamp->setAttribute(Qt::WA_DontShowOnScreen);
        // Keeps the stamp, which counts as shown, from holding the application open after the last
        // real window closes.
        m_stamp->setAttribute(Qt::WA_QuitOnClose, false);
        m_stamp->show();
    }
    ~FileTileDelegate() override { delete m_stamp; }

    // Read once the stamp has been shown; the grid takes its fixed cell size from it.
    QSize tileSize() const { return m_stamp->size(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const std::optional<Network::CaseFile> file = m_grid->fileAt(index.row(), index.column());
        // Cells past the last document stay blank, and a cell with a widget is left to that
        // widget.
        if (!file || m_grid->hasTile(index))
            return;
        // One stamp serves all cells, so each paint must fill it, settle its layouts and draw it,
        // in that order.
        m_stamp->setFile(*file);
        RowWidgetView::settleStampLayouts(m_stamp);
        RowWidgetView::drawStamp(painter, m_stamp, option.rect.topLeft());
    }

private:
    TableWidget *m_grid;
    WigFileIconShow *m_stamp;
};

TableWidget::TableWidget(int kind, QWidget *parent, bool withMenu)
    : QTableWidget(parent), m_kind(kind), m_withMenu(withMenu), m_delegate(new FileTileDelegate(this, kind))
{
    setObjectName(QStringLiteral("docIconShowTableWidget"));
    setItemDelegate(m_delegate);
    keepRowWidgetTips(this);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every cell is one tile: the grid places them without measuring each.
    const QSize tile = m_delegate->tileSize();
    // The style's own minimum could otherwise make cells larger than a small tile.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(tile.width());
    verticalHeader()->setDefaultSectionSize(tile.height());
    setAcceptDrops(true);
    setShowGrid(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Moves and resizes arrive at the viewport, not at the grid itself.
    viewport()->installEventFilter(this);
    // Cells move under a still mouse when the grid scrolls.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TableWidget::hoverUnderCursor);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TableWidget::hoverUnderCursor);
}

TableWidget::~TableWidget() = default;

WigFileIconShow *TableWidget::newTile(QWidget *parent)
{
    auto *tile = new WigFileIconShow(m_kind, parent, m_withMenu);
    connect(tile, &WigFileIconShow::signalModifyFileOrFolderReply, this,
            &TableWidget::signalModifyFileOrFolderReply);
    // A deletion is handled by the grid itself, while the reply to a change is passed on as the
    // grid's own signal.
    connect(tile, &WigFileIconShow::signalDeleteFileReply, this, &TableWidget::slotDeleteFileReply);
    return tile;
}

int TableWidget::indexOf(int row, int column) const
{
    // The column check matters: with 4 per row, column 4 of row 0 would otherwise name the first
    // document of row 1.
    if (row < 0 || column < 0 || column >= m_perRow)
        return -1;
    const int at = row * m_perRow + column;
    // The last row may be partly filled: with 9 documents and 4 per row, row 2, column 1 gives 9
    // and so -1.
    return at < m_files.size() ? at : -1;
}

std::optional<Network::CaseFile> TableWidget::fileAt(int row, int column) const
{
    const int at = indexOf(row, column);
    if (at < 0)
        return std::nullopt;
    return m_files.at(at);
}

void TableWidget::setFiles(const QVector<Network::CaseFile> &files, int perRow)
{
    // Comes first, while the indexes of the tiles still name their old cells.
    dropTiles();
    // At least one column, as the row count below divides by it.
    m_perRow = std::max(perRow, 1);
    m_files = files;
    clearContents();
    setColumnCount(m_perRow);
    // Rounds up: 9 documents at 4 per row give (9 + 3) / 4 = 3 rows, and none give 0.
    setRowCount((m_files.size() + m_perRow - 1) / m_perRow);
}

void TableWidget::addFile(const Network::CaseFile &file, bool rename)
{
    if (m_perRow < 1) {
        m_perRow = 1;
        setColumnCount(1);
    }
    m_files.append(file);
    const int at = m_files.size() - 1;
    // A row is added only when the last one is full: at 4 per row the ninth document has index 8
    // and needs row 2.
    if (at / m_perRow >= rowCount())
        insertRow(rowCount());
    // Renaming happens in a tile, so one is fixed to the cell, which must exist by now.
    if (rename)
        tileAt(at / m_perRow, at % m_perRow)->setRenaming(true);
}

void TableWidget::clearTiles()
{
    dropTiles();
    m_files.clear();
    clearContents();
    setRowCount(0);
}

void TableWidget::dropTiles()
{
    // A live tile in use moves into m_own here, so the loop below drops it with the others.
    hideLive();
    for (const auto &own : qAsConst(m_own)) {
        QPointer<WigFileIconShow> tile = own.first;
        // Off its cell first, so that the cell's next document does not
        // find it before it goes.
        if (tile && own.second.isValid())
            setIndexWidget(own.second, nullptr);
        if (tile) {
            tile->hide();
            // Deletion waits for the event loop, because a tile's own delete signal can lead here
            // while that tile is still running.
            tile->deleteLater();
        }
    }
    m_own.clear();
}

void TableWidget::removeFiles(QStringList ids)
{
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&ids](const Network::CaseFile &file) { return ids.contains(file.id); }),
                  m_files.end());
    // Later documents move up to close the gaps, so all cells are filled anew.
    relayout();
}

void TableWidget::relayout()
{
    // setFiles receives m_files itself by reference, so it must not change that vector before its
    // assignment.
    setFiles(m_files, m_perRow);
}

void TableWidget::updateFile(const Network::CaseFile &file)
{
    const auto found = std::find_if(m_files.begin(), m_files.end(),
                                    [&file](const Network::CaseFile &held) { return held.id == file.id; });
    // A document the grid does not hold is ignored, not added.
    if (found == m_files.end())
        return;
    *found = file;
    const int at = int(found - m_files.begin());
    const QModelIndex index = model()->index(at / m_perRow, at % m_perRow);
    if (auto *own = qobject_cast<WigFileIconShow *>(indexWidget(index)))
        own->setFile(file);
    if (m_live && m_liveIndex == index)
        m_live->setFile(file);
    // Cells without a widget show the new record only when the delegate paints them again.
    viewport()->update();
}

// Gives the cell a lasting tile: the one already fixed there, else the live tile if it is showing
// on that cell, else a new one. Returns null where the grid has no document.
WigFileIconShow *TableWidget::tileAt(int row, int column)
{
    const std::optional<Network::CaseFile> file = fileAt(row, column);
    if (!file)
        return nullptr;
    const QModelIndex index = model()->index(row, column);
    if (auto *own = qobject_cast<WigFileIconShow *>(indexWidget(index)))
        return own;
    if (m_live && m_liveIndex == index && !m_live->isHidden()) {
        // Remembered first, because keepLiveOnItsCell clears m_live.
        WigFileIconShow *live = m_live;
        keepLiveOnItsCell();
        return live;
    }
    WigFileIconShow *tile = newTile(viewport());
    tile->setFile(*file);
    keepOnCell(tile, index);
    return tile;
}

bool TableWidget::hasTile(const QModelIndex &index) const
{
    // The delegate asks this so that the stamp is not painted beneath a widget.
    return indexWidget(index) || (m_live && !m_live->isHidden() && m_liveIndex == index);
}

void TableWidget::keepOnCell(WigFileIconShow *tile, const QModelIndex &index)
{
    setIndexWidget(index, tile);
    // The delegate's editor keys (Tab, Return, Escape) are not for tiles.
    tile->removeEventFilter(itemDelegate());
    tile->show();
    // The persistent index lets dropTiles find the cell again even after rows were inserted or
    // removed.
    m_own.append({tile, QPersistentModelIndex(index)});
}

void TableWidget::keepLiveOnItsCell()
{
    WigFileIconShow *live = m_live;
    // With the live members cleared, the next hover builds a fresh tile instead of moving this
    // one.
    m_live = nullptr;
    m_liveUsed = false;
    const QModelIndex index = m_liveIndex;
    m_liveIndex = QPersistentModelIndex();
    // If the cell or its document has gone there is nothing to fix the tile to, and it is deleted.
    if (!index.isValid() || !fileAt(index.row(), index.column())) {
        live->deleteLater();
        return;
    }
    keepOnCell(live, index);
}

void TableWidget::hideLive()
{
    // A used tile may hold a rename in progress, so it stays on its cell instead of being hidden
    // and reused.
    if (m_live && m_liveUsed) {
        keepLiveOnItsCell();
        return;
    }
    if (m_live)
        m_live->hide();
    m_liveIndex = QPersistentModelIndex();
}

void TableWidget::hoverAt(const QPoint &pos)
{
    // A point outside the viewport counts as no cell, which hides the live tile.
    const QModelIndex index = viewport()->rect().contains(pos) ? indexAt(pos) : QModelIndex();
    if (m_live && !m_live->isHidden() && index.isValid() && index == m_liveIndex)
        return;
    hideLive();
    const std::optional<Network::CaseFile> file =
        index.isValid() ? fileAt(index.row(), index.column()) : std::nullopt;
    if (!file || indexWidget(index))
        return;
    if (!m_live) {
        m_live = newTile(viewport());
        m_live->installEventFilter(this);
        // Presses and keys go to the widgets inside the tile, so each of them is watched as well
        // as the tile.
        const QList<QWidget *> inner = m_live->findChildren<QWidget *>();
        for (QWidget *child : inner)
            child->installEventFilter(this);
    }
    m_liveIndex = index;
    m_live->setFile(*file);
    m_live->setGeometry(visualRect(index));
    m_live->show();
    // Repaints the cell without the stamp, now that hasTile is true for it.
    viewport()->update(visualRect(index));
}

void TableWidget::hoverUnderCursor()
{
    hoverAt(viewport()->mapFromGlobal(QCursor::pos()));
}

void TableWidget::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (!m_live || m_live->isHidden())
        return;
    // The live tile is not an index widget, so the view does not move it when the layout changes;
    // it is placed here. If its cell is gone, it is hidden.
    if (m_liveIndex.isValid())
        m_live->setGeometry(visualRect(m_liveIndex));
    else
        hideLive();
}

bool TableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove)
            hoverAt(static_cast<QMouseEvent *>(event)->pos());
        else if (event->type() == QEvent::Resize)
            hoverUnderCursor();
        return QTableWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ContextMenu: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Tiles already fixed to a cell keep this filter, so the check makes sure that only the
        // present live tile is marked.
        if (m_live && widget && (widget == m_live || m_live->isAncestorOf(widget)))
            m_liveUsed = true;
        break;
    }
    default:
        break;
    }
    return QTableWidget::eventFilter(watched, event);
}

void TableWidget::slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result)
{
    // A failed reply leaves the shown record as it was.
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
    if (index.isValid() && fileAt(index.row(), index.column())) {
        emit signalClickedIndex(selectionModel()->selectedIndexes());
        QTableWidget::mousePressEvent(event);
        return;
    }
    // A press beside the documents does not reach the base class; it clears the selection and
    // reports an empty one.
    clearFocus();
    clearSelection();
    emit signalClickedIndex(QModelIndexList());
}

void TableWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QModelIndex current = currentIndex();
        // Return on a cell without a document drops the selection before the base class sees the
        // key.
        if (!current.isValid() || !fileAt(current.row(), current.column())) {
            clearFocus();
            clearSelection();
        }
    }
    QTableWidget::keyPressEvent(event);
}
