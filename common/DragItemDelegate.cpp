/*
 * Paints a list row in up to three layers: the selected look, the insertion marker, and then the
 * standard item painting on top. The marker depends on the DragListState that the list itself
 * supplies through DragListStateSource, so the delegate keeps no drag state of its own. The list
 * must repaint the affected rows whenever that state changes.
 */
#include "common/DragItemDelegate.h"

#include "common/DragListState.h"

#include <QPainter>
#include <QPolygon>

namespace {

const QColor kMarkerColor(66, 133, 244);
const QColor kListBackground(245, 245, 247);
const QColor kSelectedEdge(180, 0, 0);
const QColor kSelectedFill(230, 231, 234);

// A marker is one bar and a small wedge at each end, all in one brush.
void drawMarker(QPainter *painter, const QColor &color, const QRect &bar, const QPolygon &leftWedge,
                const QPolygon &rightWedge)
{
    painter->setBrush(color);
    painter->drawPolygon(leftWedge);
    painter->drawPolygon(rightWedge);
    painter->drawRect(bar);
}

QPolygon wedge(const QPoint &a, const QPoint &b, const QPoint &c)
{
    return QPolygon({a, b, c});
}

void fillSelectedLook(QPainter *painter, const QRect &r)
{
    // A stripe 4 pixels wide at the left edge; the fill takes the rest of the row.
    painter->fillRect(QRect(r.left(), r.top(), 4, r.height()), kSelectedEdge);
    painter->fillRect(QRect(r.left() + 4, r.top(), r.width() - 4, r.height()), kSelectedFill);
}

} // namespace

DragItemDelegate::DragItemDelegate(int kind, QObject *parent) : QStyledItemDelegate(parent), m_kind(kind) {}

QSize DragItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(0, QStyledItemDelegate::sizeHint(option, index).height());
}

void DragItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QRect &r = option.rect;
    const int L = r.left();
    const int T = r.top();
    const int W = r.width();
    // Right and bottom are the last pixels inside the row: top 40 and height 40 give B = 79.
    const int Rr = L + W - 1;
    const int B = T + r.height() - 1;
    const int row = index.row();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    if (option.state & QStyle::State_Selected)
        fillSelectedLook(painter, r);

    // A cross-cast from the widget to the interface beside it; it gives null for a widget that is
    // not such a list, and the row is then painted without a marker.
    const auto *list = dynamic_cast<const DragListStateSource *>(option.widget);
    if (m_kind < 0 || m_kind > 2 || !list || list->dragListKind() != m_kind ||
        !list->dragListState().isDragging) {
        // Restored before the base class paints, so that it does not inherit the missing pen and
        // the antialiasing.
        painter->restore();
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const DragListState &state = list->dragListState();
    const int D = state.dragRow;
    const int S = state.selectedRow;
    const int H = state.highlightedRow;
    const int last = index.model()->rowCount(index.parent()) - 1;

    // Wipe what an earlier marker may have left on the row the drag started from.
    if (row == S && D != S) {
        // Covers the marker's place in the background colour, at the bottom edge if the insertion
        // point is below this row and at the top edge if it is above.
        if (row == H && row != D - 1) {
            drawMarker(painter, kListBackground, QRect(L, B - 3, W, 4),
                       wedge({L, B - 3}, {L, B - 7}, {L + 4, B - 3}),
                       wedge({Rr + 1, B - 3}, {Rr + 1, B - 7}, {Rr - 3, B - 3}));
        } else if (row == H + 1 && row != D + 1) {
            drawMarker(painter, kListBackground, QRect(L, T, W, 4),
                       wedge({L, T + 4}, {L, T + 8}, {L + 4, T + 4}),
                       wedge({Rr + 1, T + 4}, {Rr + 1, T + 8}, {Rr - 3, T + 4}));
        }
    }

    // The two rows around the insertion point each draw half of the marker; a
    // row at either end of the list draws the whole two-pixel line itself.
    if (row == H && row != D - 1 && row != D) {
        // With D = 1 and H = 3 in a list of five, row 3 paints its last pixel line and row 4 its
        // first, together a line two pixels thick. With H = 0 or H = 1 the entry would stay where
        // it is, and the conditions on D leave the marker out.
        if (H == last) {
            drawMarker(painter, kMarkerColor, QRect(L, B - 1, W, 2),
                       wedge({L, B - 5}, {L, B - 1}, {L + 4, B - 1}),
                       wedge({Rr + 1, B - 5}, {Rr + 1, B - 1}, {Rr - 3, B - 1}));
        } else {
            drawMarker(painter, kMarkerColor, QRect(L, B, W, 1), wedge({L, B - 4}, {L, B}, {L + 4, B}),
                       wedge({Rr + 1, B - 4}, {Rr + 1, B}, {Rr - 3, B}));
        }
    } else if (row == H + 1 && row != D + 1 && row != D) {
        // H = -1 makes row 0 the one below the insertion point. With H = -2 the sum is -1, which
        // matches no row, so no marker appears.
        if (H == -1) {
            drawMarker(painter, kMarkerColor, QRect(L, T, W, 2),
                       wedge({L, T + 6}, {L, T + 2}, {L + 4, T + 2}),
                       wedge({Rr + 1, T + 6}, {Rr + 1, T + 2}, {Rr - 3, T + 2}));
        } else {
            drawMarker(painter, kMarkerColor, QRect(L, T, W, 1),
                       wedge({L, T + 5}, {L, T + 1}, {L + 4, T + 1}),
                       wedge({Rr + 1, T + 5}, {Rr + 1, T + 1}, {Rr - 3, T + 1}));
        }
    }

    // When D equals S this is skipped, as the selected look then comes from the row's own
    // selection state.
    if (row == D && D != S) {
        fillSelectedLook(painter, r);
        painter->restore();
        // The option is const, so the selected state is set on a copy.
        QStyleOptionViewItem selected(option);
        selected.state |= QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, selected, index);
        return;
    }
    painter->restore();
    QStyledItemDelegate::paint(painter, option, index);
}
