#pragma once

#include <QStyledItemDelegate>

// Paints the rows of the drag-to-reorder lists: the dragged row in the
// selected look and, while a drag is over the list, a blue insertion marker
// between the rows where the dragged entry would land.
class DragItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(DragItemDelegate)

public:
    // kind names the list painted for: 0 the stage list, 1 a stage-link list,
    // 2 a DragTableView.
    DragItemDelegate(int kind, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // A row asks for no width of its own: the list lays each row across its
    // whole width, where a long name ends in an ellipsis, and never scrolls
    // sideways.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_kind;
};
