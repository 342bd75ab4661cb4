#include "common/RowWidgetView.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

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
    int heightAt(int row) const { return m_heights.at(row); }
    void setHeight(int row, int height) { m_heights[row] = height; }
    void forgetHeights() { m_heights.fill(0); }

    void append(const QVector<QVariant> &records)
    {
        if (records.isEmpty())
            return;
        beginInsertRows(QModelIndex(), m_records.size(), m_records.size() + records.size() - 1);
        m_records += records;
        m_heights.resize(m_records.size());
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
        endInsertRows();
    }

    void replace(int row, const QVariant &record)
    {
        m_records[row] = record;
        m_heights[row] = 0;
        emit dataChanged(index(row), index(row));
    }

    void remove(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_records.remove(row);
        m_heights.remove(row);
        endRemoveRows();
    }

    void clear()
    {
        beginResetModel();
        m_records.clear();
        m_heights.clear();
        endResetModel();
    }

private:
    QVector<QVariant> m_records;
    QVector<int> m_heights;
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
        RowWidgetView::drawStamp(painter, m_stamp, rect.topLeft(), m_buffer);
    }

    // A row's own widget covers the row but for the gap above it.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        editor->setGeometry(option.rect.adjusted(0, m_view->gapAbove(index.row()), 0, 0));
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
    mutable QPixmap m_buffer;
};

RowWidgetView::RowWidgetView(QWidget *parent)
    : QListView(parent), m_model(new RowWidgetModel(this)), m_delegate(new RowWidgetDelegate(this))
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
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        dropLive();
        m_own.clear();
    });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (m_liveIndex.isValid() && m_liveIndex.row() >= first && m_liveIndex.row() <= last)
                    dropLive();
            });
    // Rows move under a still mouse when the list scrolls.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RowWidgetView::hoverUnderCursor);
}

RowWidgetView::~RowWidgetView() = default;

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
    const QList<QWidget *> inner = stamp->findChildren<QWidget *>();
    for (auto it = inner.crbegin(); it != inner.crend(); ++it)
        QCoreApplication::sendPostedEvents(*it, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(stamp, QEvent::LayoutRequest);
}

void RowWidgetView::drawStamp(QPainter *painter, QWidget *stamp, const QPoint &at, QPixmap &buffer)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize pixels = stamp->size() * ratio;
    if (buffer.size() != pixels) {
        buffer = QPixmap(pixels);
        buffer.setDevicePixelRatio(ratio);
    }
    buffer.fill(Qt::transparent);
    stamp->render(&buffer, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->drawPixmap(at, buffer);
}

void RowWidgetView::setRowWidgets(MakeRow make, FillRow fill)
{
    m_make = std::move(make);
    m_fill = std::move(fill);
    QWidget *stamp = m_make(nullptr);
    // A stamp measured for rows of varying height does not take each
    // record's minimum size as a window would (a row widget does not either).
    if (m_vary && stamp->layout())
        stamp->layout()->setSizeConstraint(QLayout::SetNoConstraint);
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
    const int width = viewport()->width();
    if (width != m_measuredWidth) {
        m_model->forgetHeights();
        m_measuredWidth = width;
    }
    int height = m_model->heightAt(row);
    if (height == 0 && m_make) {
        height = m_delegate->measureAt(m_model->recordAt(row), width);
        m_model->setHeight(row, height);
    }
    return height + gapAbove(row);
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
    m_model->remove(row);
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
    const QModelIndex index = viewport()->rect().contains(pos) ? indexAt(pos) : QModelIndex();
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
    if (!m_live || m_live->isHidden())
        return;
    if (m_liveIndex.isValid())
        m_live->setGeometry(widgetRect(m_liveIndex));
    else
        hideLive();
}

bool RowWidgetView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove) {
            hoverAt(static_cast<QMouseEvent *>(event)->pos());
        } else if (event->type() == QEvent::Resize) {
            // Rows whose height follows the width are measured again.
            if (m_vary && viewport()->width() != m_measuredWidth)
                rowHeightsChanged();
            hoverUnderCursor();
        }
        return QListView::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ContextMenu: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (m_live && widget && (widget == m_live || m_live->isAncestorOf(widget)))
            m_liveUsed = true;
        break;
    }
    default:
        break;
    }
    return QListView::eventFilter(watched, event);
}
