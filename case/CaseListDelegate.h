#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class WigCaseShowItem;

// Paints the rows of the case list as case cards. One hidden card is filled
// with each row's case and drawn in the row's place, so every row looks like
// the card the list shows under the mouse, without a widget tree per row.
class CaseListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseListDelegate)

public:
    explicit CaseListDelegate(QObject *parent = nullptr);
    ~CaseListDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The height of one card.
    static int rowHeight();

signals:
    // Something rows show has arrived (a head picture): they are to be drawn again.
    void signalRowsChanged();

private:
    WigCaseShowItem *m_stamp;
    mutable QPixmap m_buffer;
};
