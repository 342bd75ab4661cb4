#pragma once

#include <QListView>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <functional>

class QAbstractScrollArea;
class QPainter;
class QPoint;
class QScrollBar;
class QTimer;
class RowWidgetDelegate;
class RowWidgetModel;

// A list of records shown as designed row widgets, without a widget per row.
// One hidden row widget (the stamp) is filled with each visible record and
// drawn in its place; one live row widget stands over the row under the
// mouse with its buttons, tips, menus and hover look. A live row the user
// pressed or typed in keeps its widget on that row (what it started, a
// question or an awaited reply, belongs to that record) until the row goes;
// the next row under the mouse gets a live widget of its own. Rows share one
// height (appending a page measures nothing and lays out nothing shown)
// unless they are set to vary: each row is then measured once for its record
// at the view's width. At a new width only the rows shown are measured at
// once; the others keep an estimate until they are measured, in short slices
// while the program is idle or before they are drawn, and the row on top of
// the part shown stays in its place meanwhile. Whatever moves the rows under
// a still mouse (the view's or an outer scroll area's scrolling, a layout,
// rows added) puts the live row widget on the row under the mouse. No row is
// current or selected: the keys that move through a list (arrows, pages,
// Home, End) scroll it when they reach it, from a part of a row that has the
// focus or, for a list given a focus policy, from the list itself.
class RowWidgetView final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY(RowWidgetView)

public:
    // Builds a row widget; the caller connects its signals here. The parent
    // is null for the stamp.
    using MakeRow = std::function<QWidget *(QWidget *parent)>;
    // Shows a record in a row widget, the stamp included: it must not start
    // work (fetches, requests) of its own, nor undo work a row widget has
    // under way (the view fills a row's widgets again when its record
    // changes or pictures arrive).
    using FillRow = std::function<void(QWidget *row, const QVariant &record)>;

    explicit RowWidgetView(QWidget *parent = nullptr);
    ~RowWidgetView() override;

    // The most an idle slice of measuring after a width change takes, in
    // ms; a slice measures at least one row. Tests set 0 to see a machine
    // too busy for more than one row a slice.
    static int settleSliceMs();
    static void setSettleSliceMs(int ms);

    // Rows take the height a layout would give a row widget showing the
    // first record.
    void setRowWidgets(MakeRow make, FillRow fill);
    // Each row takes the height its own record needs at the view's width
    // (row widgets whose texts wrap), with `gap` left free between two rows.
    // Heights are measured once per record and width.
    void setRowHeightsVary(int gap);
    // Rows whose height their record gives whatever the width (a row of
    // fixed parts, as many as the record holds): nothing is measured, so a
    // list that arrives whole fills no row widget per record.
    using RowHeight = std::function<int(const QVariant &record)>;
    void setRowHeights(RowHeight height);
    // Rows that vary, whose owner can tell a row's height at a width more
    // cheaply than a row widget filled and laid out for each record can: the
    // height is measured by the function (0: by the row widget), once per
    // record and width, as above.
    using RowHeightAt = std::function<int(const QVariant &record, int width)>;
    void setRowHeightsAt(RowHeightAt height);
    // The view shows every row at once: no scroll bar of its own and the
    // height of its rows, for a list inside a page that scrolls as a whole.
    // It still draws only the rows in the part that is exposed.
    void setFitsRows(bool fits);
    // The rows' total height at the view's width, gaps included.
    int rowsHeight() const;
    // The height a row takes, its gap included.
    int rowHeightAt(int row) const;
    // The free space a row begins with: the gap, but for the first row.
    int gapAbove(int row) const { return row > 0 ? m_gap : 0; }
    bool rowHeightsVary() const { return m_vary; }
    // Whether the row's height is its measure at the view's width, rather
    // than an estimate kept since the width changed.
    bool rowMeasured(int row) const;

    int rowCount() const;
    int rowHeight() const { return m_rowHeight; }
    QVariant record(int row) const;
    void appendRecords(const QVector<QVariant> &records);
    // Records before `row` (earlier ones above those shown); the rows below
    // keep their widgets and measured heights.
    void insertRecords(int row, const QVector<QVariant> &records);
    // Every widget on the row is filled with the new record.
    void setRecord(int row, const QVariant &record);
    void removeRecord(int row);
    // Removes the rows (any order, repeats allowed) at once: each run of
    // neighbouring rows goes in one removal and the view lays out once.
    void removeRecords(QVector<int> rows);
    void clearRecords();

    // The row's own widget, made and kept on the row now when it has none.
    QWidget *rowWidget(int row);
    // Something rows show has arrived (a picture): the rows are drawn again
    // and every row widget is filled again.
    void refreshRows();

    // The row widgets the view holds now, the live one and the rows' own
    // (the stamp aside): a list that makes a widget for every row shows here.
    int rowWidgetCount() const;

    // Whether a row is drawn by a widget of its own rather than the stamp.
    bool hasWidget(const QModelIndex &index) const;
    // Where a row widget stands: the row without the gap above it.
    QRect widgetRect(const QModelIndex &index) const;

    // For every list that draws its records with a stamp (a hidden widget
    // shown without a window, filled with each visible record):
    // filling a stamp shows or hides its parts; this applies the layouts that
    // changed, innermost first, so that it can be measured or drawn at once.
    // Parts the filling replaced (deleted later) go now: filled row after row
    // without a return to the event loop, the stamp would pile them up.
    static void settleStampLayouts(QWidget *stamp);
    // A row's own widget placed on its row of a list whose rows fit their
    // height to their width: laid out at once, innermost first, as its
    // drawn picture was, so that a title wrapped at the row's width does
    // not lie over what follows it until the event loop comes round. Only a
    // shown row: the layouts of a hidden one take no requests.
    static void settleRowLayouts(QWidget *row);
    // Draws the stamp with its top left at `at` (the painter's coordinates),
    // pixel for pixel as the same widget shown there would draw itself.
    static void drawStamp(QPainter *painter, QWidget *stamp, const QPoint &at);
    // Whether the event, seen by a filter on the live row widget and its
    // parts, is the user using that row (a press, a key, a menu): from then
    // on the row's work belongs to its record, and the widget stays there.
    static bool usesLiveRow(QObject *watched, QEvent *event, const QWidget *live);
    // Whether the event is of a kind that can use a row (a press, a key, a
    // menu): a filter that holds its live row by a derived type asks this
    // before it reads the pointer, since other events (a row's parts going
    // while it is destroyed) reach it when the row is no longer of that type.
    static bool canUseRow(const QEvent *event);

    // A view that fits its rows asks for their height and for no width of
    // its own: its rows take the width they are given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A view that fits its rows took a new height.
    void rowsHeightChanged(int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void hoverAt(const QPoint &pos);
    void hoverUnderCursor();
    void hideLive();
    // The live widget becomes the row's own; the next hover makes a new one.
    void keepLiveOnItsRow();
    void keepOnRow(QWidget *widget, const QModelIndex &index);
    // The live widget leaves a row that goes: deleted when used (as a row's
    // own widget is), hidden otherwise.
    void dropLive();
    // Fills the rows' own widgets again, those of one row or (row -1) all.
    void fillOwnWidgets(int row);
    void watchForUse(QWidget *widget);
    // Rows of varying height: the layout follows new heights, and a view
    // that fits its rows takes their height.
    void rowHeightsChanged();
    void fitToRows();
    void measureRow(int row) const;
    // Measures the rows not measured at this width from row on, as far as
    // `height` pixels below the first `below` pixels of the row.
    bool measureRowsFrom(int row, int below, int height);
    bool measureShownRows();
    // The part of the viewport not clipped by the widgets it sits in.
    QRect shownPart() const;
    // The scroll area that scrolls the rows: the view, or for a view that
    // fits its rows the one it sits in.
    QAbstractScrollArea *scroller() const;
    void widthChanged();
    // One idle slice of measuring after a width change.
    void settleRows();
    // The row on top of the part shown keeps its place in the scroll area
    // while rows above it change their heights.
    void takeAnchor();
    void dropAnchor();
    // The row that stands at y (viewport coordinates), placed as the rows
    // were last laid out.
    QModelIndex rowAtY(int y) const;
    void restoreAnchor();
    // The bar's moves are followed from its value now on.
    void followBar(QScrollBar *bar);
    // The anchor's bar moved since the view last placed it: by the user or
    // the program, which lets the row go, or by keeping to a shrunk range.
    void followAnchorBar();
    // The list keeps to the end of the bar's range instead of to a row.
    void anchorEnd(QScrollBar *bar);
    // The user moved the bar (wheel, keys, drag, clicks on it).
    void barActed(QScrollBar *bar);
    // The user or the program takes the bar to `value`: the row on top is let
    // go. While rows wait to be measured, the list keeps to its end when that
    // is where the bar goes; elsewhere the bar is still followed, so that a
    // later scroll to the end (the next turn of the wheel) is seen.
    void barMoved(QScrollBar *bar, int value);
    int anchorY(QAbstractScrollArea *area) const;
    // The rows may have moved under the mouse: the rows shown are measured
    // and the live widget goes to the row under the mouse.
    void rowsMoved();
    void followAncestors();

    RowWidgetModel *m_model;
    RowWidgetDelegate *m_delegate;
    MakeRow m_make;
    FillRow m_fill;
    RowHeight m_heightOf;
    RowHeightAt m_heightAt;
    int m_rowHeight = 0;
    bool m_vary = false;
    int m_gap = 0;
    bool m_fits = false;
    // The viewport width the rows were last placed for.
    int m_laidOutWidth = -1;
    QTimer *m_settle;
    // Rows may hold estimates: the idle slices have not measured them all.
    bool m_estimates = false;
    // The next row the idle slices look at.
    int m_settleRow = 0;
    int m_settledPasses = 0;
    QPersistentModelIndex m_anchor;
    int m_anchorY = 0;
    QPointer<QScrollBar> m_anchorBar;
    // The view moves its rows back under the anchor: no scroll of the user's.
    bool m_restoring = false;
    // The anchor's scroll bar got a range that ends above its value: the
    // value's next change is the bar keeping to its range.
    bool m_rangeClamps = false;
    bool m_anchorAtEnd = false;
    // The anchor's bar's value as the view last placed or found it.
    int m_anchorValue = 0;
    QVector<QMetaObject::Connection> m_anchorFollows;
    // Rows are being placed for a move: what that moves is not a move of its own.
    bool m_placing = false;
    // The widgets the view sits in, whose moves move its rows.
    QVector<QPointer<QWidget>> m_ancestors;
    QWidget *m_live = nullptr;
    QPersistentModelIndex m_liveIndex;
    // The user pressed or typed in the live widget while it stood on its row.
    bool m_liveUsed = false;
    // The rows' own widgets; the view deletes them with their rows.
    QVector<QPair<QPointer<QWidget>, QPersistentModelIndex>> m_own;
};
