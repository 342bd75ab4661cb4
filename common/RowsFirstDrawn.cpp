#include "common/RowsFirstDrawn.h"

#include "common/RowWidgetView.h"

#include <QEvent>
#include <QPaintEvent>

RowsFirstDrawn::RowsFirstDrawn(RowWidgetView *view, std::function<void(int row)> firstDrawn)
    : QObject(view), m_view(view), m_firstDrawn(std::move(firstDrawn))
{
    m_view->viewport()->installEventFilter(this);
}

void RowsFirstDrawn::restart()
{
    m_drawn.clear();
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
    for (int row = m_view->indexAt(QPoint(0, area.top())).row(); row >= 0 && row < rows; ++row) {
        if (m_view->visualRect(m_view->model()->index(row, 0)).top() > area.bottom())
            break;
        if (m_drawn.at(row))
            continue;
        m_drawn[row] = true;
        m_firstDrawn(row);
    }
}
