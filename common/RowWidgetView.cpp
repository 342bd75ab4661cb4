#include "common/RowWidgetView.h"

#include "common/ItemTips.h"
#include "common/ScrollHold.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <utility>

namespace {

// Rows measured again after a width change, in slices of at most this many
// milliseconds while the program is idle (one measure takes about 1 ms).
int s_rowWidgetSettleSliceMs = 15;
// Passes of the event loop after the last slice during which the row on top
// of the part shown is kept in its place.
constexpr int kSettledPasses = 3;

// The keys that move through a list, and how each scrolls it.
constexpr std::pair<int, QAbstractSlider::SliderAction> kScrollKeys[] = {
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
    {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
    {Qt::Key_End, QAbstractSlider::SliderToMaximum}};

QAbstractSlider::SliderAction scrollActionOf(const QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return QAbstractSlider::SliderNoAction;
    for (const auto &[key, action] : kScrollKeys) {
        if (event->key() == key)
            return action;
    }
    return QAbstractSlider::SliderNoAction;
}

} // namespace

#include <algorithm>

// The records, one row each, in the order they came, with the heights of
// rows measured one by one (0: not measured yet).
class RowWidgetModel final : public QAbstractListModel
{
public:
    explicit RowWidgetModel(QObject *parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_records.size();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::UserRole || !index.isValid() || index.row() >= m_records.size())
            return QVariant();
        return m_records.at(index.row());
    }

    const QVariant &recordAt(int row) const { return m_records.at(row); }
    // A row's height (0: never measured) and the width it was measured at.
    int heightAt(int row) const { return m_heights.at(row); }
    int widthAt(int row) const { return m_widths.at(row); }
    void setHeight(int row, int height, int width)
    {
        m_heights[row] = height;
        m_widths[row] = width;
    }

    void append(const QVector<QVariant> &records)
    {
        if (records.isEmpty())
            return;
        beginInsertRows(QModelIndex(), m_records.size(), m_records.size() + records.size() - 1);
        m_records += records;
        m_heights.resize(m_records.size());
        m_widths.resize(m_records.size());
        endInsertRows();
    }

    // Rows before row (row within the list).
    void insert(int row, const QVector<QVariant> &records)
    {
        if (records.isEmpty())
            return;
        beginInsertRows(QModelIndex(), row, row + records.size() - 1);
        m_records.insert(row, records.size(), QVariant());
        std::copy(records.cbegin(), records.cend(), m_records.begin() + row);
        m_heights.insert(row, records.size(), 0);
        m_widths.insert(row, records.size(), 0);
        endInsertRows();
    }

    void replace(int row, const QVariant &record)
    {
        m_records[row] = record;
        m_heights[row] = 0;
        emit dataChanged(index(row), index(row));
    }

    void remove(int first, int count)
    {
        beginRemoveRows(QModelIndex(), first, first + count - 1);
        m_records.remove(first, count);
        m_heights.remove(first, count);
        m_widths.remove(first, count);
        endRemoveRows();
    }

    void clear()
    {
        beginResetModel();
        m_records.clear();
        m_heights.clear();
        m_widths.clear();
        endResetModel();
    }

private:
    QVector<QVariant> m_records;
    QVector<int> m_heights;
    QVector<int> m_widths;
};

// Draws each row without a widget of its own by filling the stamp with the
// row's record and drawing the stamp in the row's place.
class RowWidgetDelegate final : public QStyledItemDelegate
{
public:
    explicit RowWidgetDelegate(RowWidgetView *view) : QStyledItemDelegate(view), m_view(view) {}
    ~RowWidgetDelegate() override { delete m_stamp; }

    void setStamp(QWidget *stamp, RowWidgetView::FillRow fill)
    {
        delete m_stamp;
        m_stamp = stamp;
        m_fill = std::move(fill);
        // Shown without a window, so that its layouts and style work as on screen.
        m_stamp->setAttribute(Qt::WA_DontShowOnScreen);
        m_stamp->setAttribute(Qt::WA_QuitOnClose, false);
        m_stamp->show();
    }

    // The height a row widget takes when it shows this record, as a layout
    // would give it.
    int measure(const QVariant &record) const
    {
        fillStamp(record);
        return qBound(m_stamp->minimumHeight(), m_stamp->sizeHint().height(), m_stamp->maximumHeight());
    }

    // The same for a row widget of this width whose height follows its
    // width (wrapped texts).
    int measureAt(const QVariant &record, int width) const
    {
        if (width > 0 && m_stamp->width() != width)
            m_stamp->resize(width, m_stamp->height());
        fillStamp(record);
        // Parts that fit their height to their new width ask for a second pass.
        RowWidgetView::settleStampLayouts(m_stamp);
        const int hint = m_stamp->hasHeightForWidth() ? m_stamp->heightForWidth(m_stamp->width())
                                                      : m_stamp->sizeHint().height();
        return qBound(m_stamp->minimumHeight(), hint, m_stamp->maximumHeight());
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // The view gives rows its whole width.
        return QSize(1, m_view->rowHeightAt(index.row()));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_stamp || m_view->hasWidget(index))
            return;
        const QRect rect = option.rect.adjusted(0, m_view->gapAbove(index.row()), 0, 0);
        if (m_stamp->size() != rect.size())
            m_stamp->resize(rect.size());
        fillStamp(index.data(Qt::UserRole));
        // Parts that fit their height to a new width ask for a second pass.
        if (m_view->rowHeightsVary())
            RowWidgetView::settleStampLayouts(m_stamp);
        RowWidgetView::drawStamp(painter, m_stamp, rect.topLeft());
    }

    // A row's own widget covers the row but for the gap above it.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        editor->setGeometry(option.rect.adjusted(0, m_view->gapAbove(index.row()), 0, 0));
        if (m_view->rowHeightsVary())
            RowWidgetView::settleRowLayouts(editor);
    }

private:
    void fillStamp(const QVariant &record) const
    {
        m_fill(m_stamp, record);
        RowWidgetView::settleStampLayouts(m_stamp);
    }

    RowWidgetView *m_view;
    QWidget *m_stamp = nullptr;
    RowWidgetView::FillRow m_fill;
};

RowWidgetView::RowWidgetView(QWidget *parent)
    : QListView(parent), m_model(new RowWidgetModel(this)), m_delegate(new RowWidgetDelegate(this)),
      m_settle(new QTimer(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Rows are all alike in height: the view places them without measuring each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    viewport()->installEventFilter(this);
    keepRowWidgetTips(this);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        dropAnchor();
        dropLive();
        m_own.clear();
    });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (m_liveIndex.isValid() && m_liveIndex.row() >= first && m_liveIndex.row() <= last)
                    dropLive();
            });
    // Rows move under a still mouse when the list scrolls, and when the
    // view moves in its window: an outer scroll area scrolled, a layout
    // above it changed.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RowWidgetView::rowsMoved);
    followAncestors();
    m_settle->setSingleShot(true);
    m_settle->setInterval(0);
    connect(m_settle, &QTimer::timeout, this, &RowWidgetView::settleRows);
}

RowWidgetView::~RowWidgetView() = default;

int RowWidgetView::settleSliceMs()
{
    return s_rowWidgetSettleSliceMs;
}

void RowWidgetView::setSettleSliceMs(int ms)
{
    s_rowWidgetSettleSliceMs = ms;
}

void RowWidgetView::settleStampLayouts(QWidget *stamp)
{
    // Nothing outside the stamp holds its parts.
    const QList<QObject *> found = stamp->findChildren<QObject *>();
    // Deleting a part deletes the parts inside it.
    const QVector<QPointer<QObject>> parts(found.cbegin(), found.cend());
    for (const QPointer<QObject> &part : parts) {
        if (part)
            QCoreApplication::sendPostedEvents(part, QEvent::DeferredDelete);
    }
    settleRowLayouts(stamp);
}

void RowWidgetView::settleRowLayouts(QWidget *row)
{
    const QList<QWidget *> inner = row->findChildren<QWidget *>();
    for (auto it = inner.crbegin(); it != inner.crend(); ++it)
        QCoreApplication::sendPostedEvents(*it, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(row, QEvent::LayoutRequest);
}

void RowWidgetView::drawStamp(QPainter *painter, QWidget *stamp, const QPoint &at)
{
    // Straight onto the painter: through a see-through picture every soft
    // edge (a rounded frame's corner, a mark over a picture) would be
    // blended twice, and the drawn row would differ from its live widget.
    // render() places a widget by the painter's whole transform only when
    // the painter has a world transform: without one it goes by the
    // device's own coordinates, which on a backing store or a parent's
    // picture are not the view's.
    painter->save();
    painter->translate(at);
    stamp->render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->restore();
}

bool RowWidgetView::canUseRow(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool RowWidgetView::usesLiveRow(QObject *watched, QEvent *event, const QWidget *live)
{
    if (!canUseRow(event))
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    return live && widget && (widget == live || live->isAncestorOf(widget));
}

void RowWidgetView::setRowWidgets(MakeRow make, FillRow fill)
{
    m_make = std::move(make);
    m_fill = std::move(fill);
    QWidget *stamp = m_make(nullptr);
    // A layout holds a window (the stamp has no parent) at its parts'
    // minimum size, which a row widget inside the list does not take: the
    // stamp would be drawn wider than its row and cut, where the live row
    // squeezes its parts into the row. A stamp measured for rows of varying
    // height does not take each record's minimum size either.
    QLayout *layout = stamp->layout();
    if (layout && (m_vary || layout->sizeConstraint() == QLayout::SetDefaultConstraint))
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_delegate->setStamp(stamp, m_fill);
    if (!m_vary)
        m_rowHeight = m_delegate->measure(rowCount() > 0 ? record(0) : QVariant());
    doItemsLayout();
    fitToRows();
}

void RowWidgetView::setRowHeightsVary(int gap)
{
    m_vary = true;
    m_gap = gap;
    setUniformItemSizes(false);
}

void RowWidgetView::setRowHeights(RowHeight height)
{
    setRowHeightsVary(0);
    m_heightOf = std::move(height);
}

void RowWidgetView::setRowHeightsAt(RowHeightAt height)
{
    setRowHeightsVary(0);
    m_heightAt = std::move(height);
}

void RowWidgetView::setFitsRows(bool fits)
{
    m_fits = fits;
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    fitToRows();
}

QSize RowWidgetView::sizeHint() const
{
    return m_fits ? QSize(0, height()) : QListView::sizeHint();
}

QSize RowWidgetView::minimumSizeHint() const
{
    return m_fits ? QSize(0, height()) : QListView::minimumSizeHint();
}

int RowWidgetView::rowHeightAt(int row) const
{
    if (!m_vary)
        return m_rowHeight;
    if (m_heightOf)
        return m_heightOf(m_model->recordAt(row)) + gapAbove(row);
    const int width = viewport()->width();
    int height = m_model->heightAt(row);
    const int measuredAt = m_model->widthAt(row);
    if (height == 0 && m_make) {
        measureRow(row);
        height = m_model->heightAt(row);
    } else if (measuredAt != width && measuredAt > 0 && width > 0) {
        // Until it is measured again, a row keeps its height at the width it
        // was measured at, scaled: wrapped text takes lines in proportion.
        height = qMax(1, int(qint64(height) * measuredAt / width));
    }
    return height + gapAbove(row);
}

bool RowWidgetView::rowMeasured(int row) const
{
    return !m_vary || m_heightOf ||
           (m_model->heightAt(row) > 0 && m_model->widthAt(row) == viewport()->width());
}

void RowWidgetView::measureRow(int row) const
{
    const int width = viewport()->width();
    const QVariant &record = m_model->recordAt(row);
    int height = m_heightAt ? m_heightAt(record, width) : 0;
    if (height <= 0)
        height = m_delegate->measureAt(record, width);
    m_model->setHeight(row, height, width);
}

int RowWidgetView::rowsHeight() const
{
    if (!m_vary)
        return rowCount() * m_rowHeight;
    int total = 0;
    for (int row = 0; row < rowCount(); ++row)
        total += rowHeightAt(row);
    return total;
}

void RowWidgetView::rowHeightsChanged()
{
    if (!m_vary)
        return;
    doItemsLayout();
    fitToRows();
}

QRect RowWidgetView::shownPart() const
{
    if (!isVisible())
        return QRect();
    // The viewport clipped by every widget it sits in: for a view that fits
    // its rows, the part its scroll area shows.
    QRect part = viewport()->rect();
    QPoint offset;
    for (const QWidget *widget = viewport(); !widget->isWindow(); widget = widget->parentWidget()) {
        offset += widget->pos();
        part &= widget->parentWidget()->rect().translated(-offset);
    }
    return part;
}

bool RowWidgetView::measureRowsFrom(int row, int below, int height)
{
    bool measured = false;
    for (int covered = 0; row < rowCount() && covered < below + height; ++row) {
        if (!rowMeasured(row)) {
            measureRow(row);
            measured = true;
        }
        covered += rowHeightAt(row);
    }
    return measured;
}

bool RowWidgetView::measureShownRows()
{
    if (!m_vary || !m_make || !m_estimates)
        return false;
    const QRect shown = shownPart();
    if (shown.isEmpty())
        return false;
    // Rows are placed from the heights they have now, the estimates
    // included: the first row shown keeps its place, the rows below it
    // follow their measures.
    const int top = shown.top() + (m_fits ? 0 : verticalOffset());
    int row = 0;
    int y = 0;
    while (row < rowCount() && y + rowHeightAt(row) <= top)
        y += rowHeightAt(row++);
    return measureRowsFrom(row, top - y, shown.height());
}

QAbstractScrollArea *RowWidgetView::scroller() const
{
    if (!m_fits)
        return const_cast<RowWidgetView *>(this);
    for (QWidget *widget = parentWidget(); widget && !widget->isWindow(); widget = widget->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
        if (area && area->viewport() == widget)
            return area;
    }
    return nullptr;
}

int RowWidgetView::anchorY(QAbstractScrollArea *area) const
{
    return viewport()->mapTo(area->viewport(), visualRect(m_anchor).topLeft()).y();
}

QModelIndex RowWidgetView::rowAtY(int y) const
{
    // The rows stand in order: the one at y is the last that begins at or
    // above it. Only their tops are read. Right after a width change their
    // heights already follow the new width while their places are still
    // those of the old one, so the rectangles leave gaps, where indexAt()
    // finds no row.
    int low = 0;
    int high = rowCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (visualRect(m_model->index(middle)).top() <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return m_model->index(qMax(0, low - 1));
}

void RowWidgetView::takeAnchor()
{
    dropAnchor();
    QAbstractScrollArea *area = scroller();
    const QRect shown = shownPart();
    if (!area || shown.isEmpty())
        return;
    const QModelIndex top = rowAtY(shown.top());
    if (!top.isValid())
        return;
    m_anchor = top;
    m_anchorY = anchorY(area);
    followBar(area->verticalScrollBar());
}

void RowWidgetView::followBar(QScrollBar *bar)
{
    m_anchorBar = bar;
    m_anchorValue = bar->value();
    // The scroll area's range follows the rows' height only after its
    // layouts ran; the user's own scrolling chooses another row, and so does
    // a scroll the program makes (a row scrolled to, the end). A range that
    // shrank below the value moves it to the end right after announcing the
    // new range, which is no choice.
    m_anchorFollows = {connect(bar, &QScrollBar::rangeChanged, this,
                               [this, bar] {
                                   m_rangeClamps = bar->value() > bar->maximum();
                                   restoreAnchor();
                               }),
                       connect(bar, &QScrollBar::actionTriggered, this, [this, bar] { barActed(bar); }),
                       connect(bar, &QScrollBar::valueChanged, this, [this] {
                           followAnchorBar();
                           m_rangeClamps = false;
                       })};
}

void RowWidgetView::followAnchorBar()
{
    // Whatever else follows the bar (the rows' placing) may come first.
    if (!m_anchorBar || m_restoring || m_anchorBar->value() == m_anchorValue)
        return;
    if (m_rangeClamps) {
        m_anchorValue = m_anchorBar->value();
        return;
    }
    barMoved(m_anchorBar, m_anchorBar->value());
}

void RowWidgetView::barActed(QScrollBar *bar)
{
    // The bar is about to move where the user took it.
    barMoved(bar, bar->sliderPosition());
}

void RowWidgetView::barMoved(QScrollBar *bar, int value)
{
    dropAnchor();
    if (!m_estimates)
        return;
    // The user went to the end while rows still wait to be measured: the
    // list stays at its end as they take their heights. A scroll elsewhere
    // leaves the next idle slice to take the row then on top.
    if (value >= bar->maximum())
        anchorEnd(bar);
    else
        followBar(bar);
}

void RowWidgetView::anchorEnd(QScrollBar *bar)
{
    m_anchorAtEnd = true;
    followBar(bar);
    // Rows added at the end are no measuring: a page that arrives is not
    // scrolled through.
    m_anchorFollows << connect(m_model, &QAbstractItemModel::rowsInserted, this, &RowWidgetView::dropAnchor);
}

void RowWidgetView::dropAnchor()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_anchorFollows))
        disconnect(connection);
    m_anchorFollows.clear();
    m_anchor = QPersistentModelIndex();
    m_anchorBar = nullptr;
    m_rangeClamps = false;
    m_anchorAtEnd = false;
}

void RowWidgetView::restoreAnchor()
{
    QAbstractScrollArea *area = scroller();
    followAnchorBar();
    // The end the user went to: the pager reads the list kept there as the
    // user's move, which asked for the next page already (the page that
    // arrives lets the end go).
    if (m_anchorAtEnd && m_anchorBar && m_anchorBar->value() != m_anchorBar->maximum()) {
        m_restoring = true;
        m_anchorBar->setValue(m_anchorBar->maximum());
        m_anchorValue = m_anchorBar->value();
        m_restoring = false;
    }
    if (!m_anchor.isValid() || !area || area->verticalScrollBar() != m_anchorBar)
        return;
    const int delta = anchorY(area) - m_anchorY;
    // Past the end of a range that has not yet followed the rows' height
    // (the layouts around a view that fits its rows run later), the value
    // would stop at the end, where the list asks for its next page: the
    // range's change brings the row back.
    if (m_anchorBar->value() + delta > m_anchorBar->maximum())
        return;
    // The row kept in place may take the list to the end of a range that
    // has not yet followed the rows: no scroll of the user's to the end.
    if (delta != 0) {
        m_restoring = true;
        ScrollHold::keepAt(m_anchorBar, m_anchorBar->value() + delta);
        m_anchorValue = m_anchorBar->value();
        m_restoring = false;
    }
}

void RowWidgetView::widthChanged()
{
    // The row on top of the part shown, where it is on screen now (the rows
    // are still placed for the old width).
    takeAnchor();
    if (m_anchor.isValid()) {
        const QRect shown = shownPart();
        const int below = shown.top() - visualRect(m_anchor).top();
        measureRowsFrom(m_anchor.row(), below, shown.height());
    }
    rowHeightsChanged();
    restoreAnchor();
    // The others are measured while the program is idle.
    m_estimates = true;
    m_settleRow = 0;
    m_settledPasses = 0;
    m_settle->start();
}

void RowWidgetView::settleRows()
{
    if (!m_vary || !m_make)
        return;
    restoreAnchor();
    if (!m_anchor.isValid() && !m_anchorAtEnd)
        takeAnchor();
    QElapsedTimer slice;
    slice.start();
    bool measured = measureShownRows();
    // At least one row a slice, however slow the machine.
    const qint64 budgetNs = qint64(s_rowWidgetSettleSliceMs) * 1000000;
    while (m_settleRow < rowCount()) {
        if (!rowMeasured(m_settleRow)) {
            measureRow(m_settleRow);
            measured = true;
        }
        if (++m_settleRow < rowCount() && slice.nsecsElapsed() >= budgetNs)
            break;
    }
    m_estimates = m_settleRow < rowCount();
    if (measured) {
        rowHeightsChanged();
        restoreAnchor();
        m_settledPasses = 0;
    }
    // Once every row is measured, a few more passes let the layouts around
    // the view follow its height before the row on top is let go.
    if (m_settleRow < rowCount() || ++m_settledPasses < kSettledPasses)
        m_settle->start();
    else
        dropAnchor();
}

void RowWidgetView::rowsMoved()
{
    followAnchorBar();
    if (m_placing || !isVisible())
        return;
    m_placing = true;
    if (measureShownRows()) {
        rowHeightsChanged();
        m_settle->start();
    }
    hoverUnderCursor();
    m_placing = false;
}

void RowWidgetView::followAncestors()
{
    for (const QPointer<QWidget> &ancestor : qAsConst(m_ancestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_ancestors.clear();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_ancestors.append(ancestor);
    }
}

void RowWidgetView::fitToRows()
{
    if (!m_fits)
        return;
    const int height = rowsHeight() + 2 * frameWidth();
    if (height == this->height() && minimumHeight() == height)
        return;
    setFixedHeight(height);
    emit rowsHeightChanged(height);
}

int RowWidgetView::rowCount() const
{
    return m_model->rowCount();
}

QVariant RowWidgetView::record(int row) const
{
    return m_model->recordAt(row);
}

void RowWidgetView::appendRecords(const QVector<QVariant> &records)
{
    // Rows are measured once per filling of an empty list, with real texts.
    if (!m_vary && rowCount() == 0 && !records.isEmpty() && m_make)
        m_rowHeight = m_delegate->measure(records.first());
    m_model->append(records);
    fitToRows();
}

void RowWidgetView::insertRecords(int row, const QVector<QVariant> &records)
{
    // After the last row (or into an empty list): a page appended.
    if (row >= rowCount()) {
        appendRecords(records);
        return;
    }
    m_model->insert(qMax(0, row), records);
    fitToRows();
}

void RowWidgetView::setRecord(int row, const QVariant &record)
{
    m_model->replace(row, record);
    if (m_live && m_liveIndex.isValid() && m_liveIndex.row() == row)
        m_fill(m_live, record);
    fillOwnWidgets(row);
    rowHeightsChanged();
}

void RowWidgetView::removeRecord(int row)
{
    m_model->remove(row, 1);
    fitToRows();
}

void RowWidgetView::removeRecords(QVector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The last run first: the runs above keep their row numbers.
    int end = rows.size();
    while (end > 0) {
        int begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        m_model->remove(rows.at(begin), end - begin);
        end = begin;
    }
    fitToRows();
}

void RowWidgetView::clearRecords()
{
    // At the top first: the scroll bar would otherwise keep its old value
    // until the next rows clamp it to their end, which reads as scrolling
    // to the end of the list (and asks for a further page).
    verticalScrollBar()->setValue(0);
    m_model->clear();
    fitToRows();
}

void RowWidgetView::dropLive()
{
    if (m_liveUsed) {
        m_live->deleteLater();
        m_live = nullptr;
        m_liveUsed = false;
    } else if (m_live) {
        m_live->hide();
    }
    m_liveIndex = QPersistentModelIndex();
}

QWidget *RowWidgetView::rowWidget(int row)
{
    const QModelIndex index = m_model->index(row);
    if (!index.isValid())
        return nullptr;
    if (QWidget *own = indexWidget(index))
        return own;
    if (m_live && m_liveIndex == index && !m_live->isHidden()) {
        QWidget *live = m_live;
        keepLiveOnItsRow();
        return live;
    }
    QWidget *widget = m_make(viewport());
    m_fill(widget, m_model->recordAt(row));
    keepOnRow(widget, index);
    return widget;
}

void RowWidgetView::refreshRows()
{
    viewport()->update();
    if (m_live && m_liveIndex.isValid())
        m_fill(m_live, m_model->recordAt(m_liveIndex.row()));
    fillOwnWidgets(-1);
}

void RowWidgetView::fillOwnWidgets(int row)
{
    for (auto it = m_own.begin(); it != m_own.end();) {
        if (!it->first || !it->second.isValid()) {
            it = m_own.erase(it);
            continue;
        }
        if (row < 0 || it->second.row() == row)
            m_fill(it->first, m_model->recordAt(it->second.row()));
        ++it;
    }
}

void RowWidgetView::keepOnRow(QWidget *widget, const QModelIndex &index)
{
    setIndexWidget(index, widget);
    // The delegate's editor keys (Tab, Return, Escape) are not for row widgets.
    widget->removeEventFilter(itemDelegate());
    m_own.append({widget, QPersistentModelIndex(index)});
}

QRect RowWidgetView::widgetRect(const QModelIndex &index) const
{
    return visualRect(index).adjusted(0, gapAbove(index.row()), 0, 0);
}

bool RowWidgetView::hasWidget(const QModelIndex &index) const
{
    return indexWidget(index) || (m_live && !m_live->isHidden() && m_liveIndex == index);
}

void RowWidgetView::keepLiveOnItsRow()
{
    QWidget *live = m_live;
    m_live = nullptr;
    m_liveUsed = false;
    if (!m_liveIndex.isValid()) {
        live->deleteLater();
        return;
    }
    const QModelIndex index = m_liveIndex;
    m_liveIndex = QPersistentModelIndex();
    keepOnRow(live, index);
}

void RowWidgetView::hideLive()
{
    if (m_liveUsed) {
        keepLiveOnItsRow();
        return;
    }
    if (m_live)
        m_live->hide();
    m_liveIndex = QPersistentModelIndex();
}

void RowWidgetView::hoverAt(const QPoint &pos)
{
    if (!m_make)
        return;
    // Only a row the user can see: parts of a view that fits its rows lie
    // outside its scroll area's viewport.
    const QModelIndex index = shownPart().contains(pos) ? indexAt(pos) : QModelIndex();
    if (m_live && !m_live->isHidden() && index.isValid() && index == m_liveIndex)
        return;
    hideLive();
    if (!index.isValid() || indexWidget(index))
        return;
    if (!m_live) {
        m_live = m_make(viewport());
        watchForUse(m_live);
    }
    m_liveIndex = index;
    m_fill(m_live, m_model->recordAt(index.row()));
    m_live->setGeometry(widgetRect(index));
    m_live->show();
    // A hidden row takes none of its layouts' requests, and showing it runs
    // each layout once: one that a part answers by changing its own height
    // (a title counting its lines at its new width) asks again.
    if (m_vary)
        settleRowLayouts(m_live);
}

void RowWidgetView::hoverUnderCursor()
{
    hoverAt(viewport()->mapFromGlobal(QCursor::pos()));
}

void RowWidgetView::watchForUse(QWidget *widget)
{
    widget->installEventFilter(this);
    const QList<QWidget *> inner = widget->findChildren<QWidget *>();
    for (QWidget *child : inner)
        child->installEventFilter(this);
}

void RowWidgetView::updateGeometries()
{
    QListView::updateGeometries();
    if (m_live && !m_live->isHidden() && m_liveIndex.isValid())
        m_live->setGeometry(widgetRect(m_liveIndex));
    // Rows placed anew (a page appended, a row gone, a new width) may have
    // moved under the mouse.
    rowsMoved();
}

void RowWidgetView::paintEvent(QPaintEvent *event)
{
    // A row that came into view since the view last placed its rows is
    // measured before it is drawn.
    if (measureShownRows()) {
        doItemsLayout();
        m_settle->start();
    }
    QListView::paintEvent(event);
}

void RowWidgetView::moveEvent(QMoveEvent *event)
{
    QListView::moveEvent(event);
    rowsMoved();
}

void RowWidgetView::keyPressEvent(QKeyEvent *event)
{
    // The item view would move a current row, which a list of drawn rows
    // does not have: the keys scroll what scrolls the rows instead, the
    // page around a view that fits them included, as the user's own moves
    // of its bar do.
    QAbstractScrollArea *area = scroller();
    const QAbstractSlider::SliderAction action = scrollActionOf(event);
    if (!area || action == QAbstractSlider::SliderNoAction) {
        QListView::keyPressEvent(event);
        return;
    }
    area->verticalScrollBar()->triggerAction(action);
    event->accept();
}

void RowWidgetView::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        followAncestors();
}

int RowWidgetView::rowWidgetCount() const
{
    int count = m_live ? 1 : 0;
    for (const auto &own : m_own) {
        if (own.first && own.second.isValid())
            ++count;
    }
    return count;
}

bool RowWidgetView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove) {
            hoverAt(static_cast<QMouseEvent *>(event)->pos());
        } else if (event->type() == QEvent::Resize) {
            // Rows whose height follows the width are measured again, those
            // shown at once.
            if (m_vary && m_make && viewport()->width() != m_laidOutWidth) {
                m_laidOutWidth = viewport()->width();
                widthChanged();
            }
            rowsMoved();
        }
        return QListView::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Move || event->type() == QEvent::ParentChange) {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isAncestorOf(this)) {
            if (event->type() == QEvent::ParentChange)
                followAncestors();
            rowsMoved();
        }
    } else if (usesLiveRow(watched, event, m_live)) {
        m_liveUsed = true;
    }
    return QListView::eventFilter(watched, event);
}
