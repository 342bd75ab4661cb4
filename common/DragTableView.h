#pragma once

#include "common/DragInsertBand.h"
#include "common/DragListState.h"

#include <QListWidget>

class MyTimer;

// A list whose rows the user puts in order by dragging them inside the list.
// Each item shows its text and carries the identifier of its record in the
// what's-this role. After a drop that moved an item the list emits
// signalUpdateSort and the owner applies the new order (itemIdList).
//
// Insertion band and edge clock follow DragInsertBand; here the clock also
// scrolls the list one pixel per tick once the cursor has rested at an edge.
class DragTableView final : public QListWidget, public DragListStateSource
{
    Q_OBJECT
    Q_DISABLE_COPY(DragTableView)

public:
    explicit DragTableView(QWidget *parent = nullptr);
    ~DragTableView() override;

    static constexpr const char *kMimeType = "MyListWidget/text_icon";
    static constexpr int kRowHeight = DragInsertBand::kRowHeight;
    static constexpr int kScrollMargin = DragInsertBand::kScrollMargin;
    static constexpr int kTickDelay = DragInsertBand::kTickDelay;

    void clearItems();
    QStringList itemIdList() const;

    const DragListState &dragListState() const override { return m_state; }
    int dragListKind() const override { return 2; }
    int insertRow() const { return m_band.insertRow(); }
    int tickCount() const { return m_band.tickCount(); }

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

    QPoint m_pressPos;
    DragListState m_state;
    DragInsertBand m_band;
    MyTimer *m_timer;
};
