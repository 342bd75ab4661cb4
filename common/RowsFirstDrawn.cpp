/*
 * Keeps one flag per row and runs the callback when a paint area reaches a row whose flag is
 * false. Model signals clear, shift or drop flags; the viewport's event filter reads and sets them
 * before the paint goes on. The flags may be fewer than the rows until the next paint fills them
 * up with false.
 */
#include "common/RowsFirstDrawn.h"

#include "common/RowWidgetView.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QPaintEvent>

RowsFirstDrawn::RowsFirstDrawn(RowWidgetView *view, std::function<void(int row)> firstDrawn)
    : QObject(view), m_view(view), m_firstDrawn(std::move(firstDrawn))
{
    m_view->viewport()->installEventFilter(this);
    const QAbstractItemModel *model = m_view->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_drawn.clear(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        if (first < m_drawn.size())
            m_drawn.insert(first, last - first + 1, false);
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        // Clamped to the flags held: with 5 flags, removing rows 3 to 9 drops two.
        if (first < m_drawn.size())
            m_drawn.remove(first, qMin(last, m_drawn.size() - 1) - first + 1);
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row() && row < m_drawn.size(); ++row)
                    m_drawn[row] = false;
            });
}

bool RowsFirstDrawn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_view->viewport())
        drawnIn(static_cast<QPaintEvent *>(event)->rect());
    return QObject::eventFilter(watched, event);
}

void RowsFirstDrawn::drawnIn(const QRect &area)
{
    const int rows = m_view->rowCount();
    if (m_drawn.size() < rows)
        m_drawn.resize(rows);
    // With no row at the area's top the index is invalid, its row is -1 and nothing runs.
    for (int row = m_view->indexAt(QPoint(0, area.top())).row(); row >= 0 && row < rows; ++row) {
        if (m_view->visualRect(m_view->model()->index(row, 0)).top() > area.bottom())
            break;
        if (m_drawn.at(row))
            continue;
        // Marked before the call, so that a record changed during it clears the mark again.
        m_drawn[row] = true;
        m_firstDrawn(row);
    }
}
