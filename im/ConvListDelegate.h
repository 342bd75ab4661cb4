#pragma once

#include <QFont>
#include <QStyledItemDelegate>

class QMenu;

// Paints the rows of a conversation list (background, head picture, name,
// time, last message, unread badge, receive-option icon) and turns clicks
// into signals: a left click opens the conversation, a right click offers
// to delete it, a move highlights the row under the mouse.
class ConvListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(ConvListDelegate)

public:
    explicit ConvListDelegate(QObject *parent = nullptr);
    ~ConvListDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The row under the mouse; -1 when the mouse left the view.
    void setHoverRow(int row);
    int hoverRow() const { return m_hoverRow; }
    // Right clicks no longer open the menu, for good.
    void disableDeleteMenu();
    QMenu *contextMenu() const { return m_menu; }

signals:
    void SigItemClicked(int currentSelectRow);
    void SigItemDelete(int currentSelectRow);

public slots:
    void OnDelete();

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    const int m_margin;
    const int m_spacing;
    const int m_headSize;
    const int m_badgeSize;
    const int m_iconSize;
    QFont m_nameFont;
    QFont m_msgFont;
    QFont m_timeFont;
    QFont m_badgeFont;
    int m_hoverRow = -1;
    QMenu *m_menu;
    int m_menuRow = -1;
    bool m_menuEnabled = true;
};
