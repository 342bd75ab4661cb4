/*
 * Adds hovering, renaming by slow click and dragging out to a plain table view. Entering a cell
 * shows the name tip and moves the hover row, which is kept both here and in the model. Clicks on
 * a name start a single-shot timer, and the time left on it decides whether the next click edits.
 * A left press sets m_pressed, which holds back the view's own mouse moves until a release, caught
 * by a filter on the application, ends it and looks for a target folder.
 */
#include "document/TableView.h"

#include "common/UiUtils.h"
#include "document/DragOut.h"
#include "document/FileInfoModel.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int kNameColumn = 1;

} // namespace

TableView::TableView(QWidget *parent) : QTableView(parent), m_slowClick(new QTimer(this))
{
    m_slowClick->setSingleShot(true);
    setMouseTracking(true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setObjectName(QStringLiteral("docTableViewHeader"));
    setShowGrid(false);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    connect(this, &QAbstractItemView::clicked, this, &TableView::slotClicked);
    connect(this, &QAbstractItemView::entered, this, &TableView::showToolTip);
    // Filtering the application lets eventFilter see a release whichever object of the program
    // receives it.
    qApp->installEventFilter(this);
}

void TableView::setHoverRow(int row)
{
    // Moving between cells of one row ends here without a repaint.
    if (row == m_hoverRow)
        return;
    const int oldRow = m_hoverRow;
    m_hoverRow = row;
    // The model supplies the hover background, so it must know the new row before the cells are
    // painted again.
    if (auto *files = qobject_cast<FileInfoModel *>(model()))
        files->setHoverRow(row);
    if (!model())
        return;
    for (int changed : {oldRow, row}) {
        if (changed < 0)
            continue;
        for (int column = 0; column < model()->columnCount(); ++column)
            update(model()->index(changed, column));
    }
}

void TableView::dragOutTo(const QPoint &globalPos)
{
    const QString target = dragOutFolder(globalPos);
    if (target.isEmpty())
        return;
    // Asking for column 0 gives one index per selected row, not one per cell.
    emit signalTargetPath(target, selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList());
}

void TableView::slotClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != kNameColumn)
        return;
    // After 1.5 s the timer has 1500 ms left, less than 2000, and the editor opens. After 0.5 s it
    // has 2500 left, so the click counts as a new first one and restarts the wait.
    if (index.row() == m_clickedRow && m_slowClick->isActive() &&
        m_slowClick->remainingTime() < kSlowClickLeftMs) {
        // Opened whatever the edit triggers say: renaming is this click's job.
        edit(index, QAbstractItemView::AllEditTriggers, nullptr);
        return;
    }
    m_clickedRow = index.row();
    m_slowClick->start(kSlowClickMs);
}

void TableView::showToolTip(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (index.column() == kNameColumn) {
        const QString name = index.data(Qt::DisplayRole).toString();
        if (!name.isEmpty())
            QToolTip::showText(QCursor::pos(), name, this);
    } else {
        QToolTip::hideText();
    }
    setHoverRow(index.row());
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    // A press on empty space drops focus, selection and current cell before the base class handles
    // it.
    if (!indexAt(event->pos()).isValid()) {
        clearFocus();
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QTableView::mousePressEvent(event);
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    // While armed for a drag-out the item view must not start a rubber band
    // or a drag of its own.
    if (m_pressed) {
        setCursor(Qt::DragCopyCursor);
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void TableView::leaveEvent(QEvent *event)
{
    setHoverRow(-1);
    QTableView::leaveEvent(event);
}

bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pressed && event->type() == QEvent::MouseButtonRelease) {
        // Cleared before the drop is handled: an application filter can meet one release twice,
        // first on the window and then on the widget, and the second must not drag out again.
        m_pressed = false;
        setCursor(Qt::ArrowCursor);
        dragOutTo(static_cast<QMouseEvent *>(event)->globalPos());
    }
    return QTableView::eventFilter(watched, event);
}

bool TableView::viewportEvent(QEvent *event)
{
    // A mouse resting on a name keeps the tip its hover showed: the delegate
    // has no tip for the row and would hide it.
    if (event->type() == QEvent::ToolTip) {
        showToolTip(indexAt(static_cast<QHelpEvent *>(event)->pos()));
        // Reporting the event as handled keeps the base class from passing it to the delegate.
        return true;
    }
    return QTableView::viewportEvent(event);
}
