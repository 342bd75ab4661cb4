#pragma once

#include "common/DragInsertBand.h"
#include "common/DragListState.h"

#include <QListWidget>

class MyTimer;

// What the case flow's two drag-sortable lists (stages, stage links) share:
// their own press/move/release handling starts a drag with the payload the
// list writes, drags of the same list class mark the insertion point for the
// row delegate, and an edge clock keeps it current near the edges. What a
// drop does is each list's own (applyDrop, which tests call directly).
class CaseDragList : public QListWidget, public DragListStateSource
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseDragList)

public:
    ~CaseDragList() override;

    const DragListState &dragListState() const override { return m_state; }
    int dragListKind() const override { return m_kind; }
    int insertRow() const { return m_band.insertRow(); }
    int tickCount() const { return m_band.tickCount(); }

    // A drag of row starts: the row becomes current and the delegate knows it.
    void markDragStart(int row);
    // A drop of payload from source (a list of the same class) at insertion row dropRow.
    virtual void applyDrop(const QByteArray &payload, CaseDragList *source, int dropRow) = 0;

signals:
    void exceptedValue(int value);
    void Interval(int interval);
    void beginDrag();
    void endDrag();
    void signalItemClicked(QListWidgetItem *item);

public slots:
    void getScrollBarValue(int value);
    void getscrollBarRange(int min, int max);

protected:
    CaseDragList(int kind, QWidget *parent);

    // The payload of the dragged row and the name its drag picture shows.
    virtual QByteArray payloadOf(QListWidgetItem *item, QString *name) const = 0;
    // Whether a drag from source may be dropped here.
    virtual bool acceptsSource(const QObject *source) const = 0;
    // Moves the row where the drag started to the insertion row inside this list.
    void moveDraggedRow(int dropRow);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    DragListState m_state;

private slots:
    void doAutoScroll();

private:
    int m_kind;
    QPoint m_pressPos;
    DragInsertBand m_band;
    MyTimer *m_timer;
};
