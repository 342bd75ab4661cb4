#pragma once

#include "common/DragListState.h"

#include <QListWidget>

class MyTimer;

// A list whose rows the user puts in order by dragging them inside the list.
// Each item shows its text and carries the identifier of its record in the
// what's-this role. After a drop that moved an item the list emits
// signalUpdateSort and the owner applies the new order (itemIdList).
//
// Insertion positions assume rows 40 px high: the marker sits between the row
// 19 px above the cursor and the next one. Near the top or bottom edge a clock
// scrolls the list one pixel per tick once the cursor has rested there.
class DragTableView final : public QListWidget, public DragListStateSource
{
    Q_OBJECT
    Q_DISABLE_COPY(DragTableView)

public:
    explicit DragTableView(QWidget *parent = nullptr);
    ~DragTableView() override;

    static constexpr const char *kMimeType = "MyListWidget/text_icon";
    static constexpr int kRowHeight = 40;
    static constexpr int kRowOffset = 19;
    static constexpr int kScrollMargin = 25;
    static constexpr int kTickDelay = 20;
    static constexpr int kClickDistance = 5;

    void clearItems();
    QStringList itemIdList() const;

    const DragListState &dragListState() const override { return m_state; }
    int dragListKind() const override { return 2; }
    int insertRow() const { return m_insertRow; }
    int tickCount() const { return m_tickCount; }

signals:
    void signalUpdateSort();
    void signalItemClicked(QListWidgetItem *item);
    void beginDrag();
    void endDrag();
    void Interval(int interval);
    void exceptedValue(int value);

public slots:
    void doAutoScroll();
    void getScrollBarValue(int value);
    void getscrollBarRange(int min, int max);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isOwnDrag(const QDropEvent *event) const;
    void startItemDrag();
    QRect bandAt(int y) const;
    void highlightBelowRowAt(const QPoint &pos, bool repaintOnlyOnChange);
    void highlightTop(int bandHeight, int row, int insert);

    QPoint m_pressPos;
    DragListState m_state;
    QRect m_previousHighlightedRect;
    QRect m_highlightedRect;
    int m_insertRow = -1;
    int m_scrollValue = 0;
    int m_scrollMaximum = 0;
    int m_tickCount = 0;
    MyTimer *m_timer;
};
