/*
 * Shows a list of file records with few widgets: paint fills one hidden row per visible file and
 * draws its picture, while hoverAt lays a real row over the file under the mouse. The record in
 * each item is the source of both, and keepFile writes a row's changes back to it. Once the user
 * has used the live row, hideLive no longer recycles it but hands it to its item through keepLive.
 * m_live, m_liveIndex and m_liveUsed describe that one row and have to change together.
 */
#include "case/DossierFileRows.h"

#include "case/WigDossierItem.h"
#include "common/RowWidgetView.h"

#include <QCursor>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

using LawCaseEleDossierDefine::DossierFileInfo;

namespace {

constexpr int kFileRole = Qt::UserRole + 1;

} // namespace

DossierFileRows::DossierFileRows(QListWidget *list, MakeRow make, FillRow fill)
    : QStyledItemDelegate(list), m_list(list), m_viewport(list->viewport()), m_make(std::move(make)),
      m_fill(std::move(fill)), m_stamp(m_make(nullptr))
{
    // Shown without a window, so that its layouts and style work as on screen.
    m_stamp->setAttribute(Qt::WA_DontShowOnScreen);
    // The stamp is a shown top-level window; with this attribute on, it would keep the program
    // running after the last real window closed.
    m_stamp->setAttribute(Qt::WA_QuitOnClose, false);
    m_stamp->show();
    // Measured once and used for every file, so a row's height must not depend on its contents.
    m_rowHeight = m_stamp->sizeHint().height();
    list->setItemDelegate(this);
    // Without tracking, moves are reported only while a button is down and no live row would
    // follow the mouse.
    list->setMouseTracking(true);
    m_viewport->installEventFilter(this);
    // Rows move under a still mouse when the list scrolls.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &DossierFileRows::hoverUnderCursor);
    // Done before the removal, while m_liveIndex still names its file; a persistent index turns
    // invalid once its row is gone.
    connect(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (m_liveIndex.isValid() && m_liveIndex.row() >= first && m_liveIndex.row() <= last)
                    hideLive();
            });
    connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, this, &DossierFileRows::hideLive);
    connect(list->model(), &QAbstractItemModel::rowsMoved, this, &DossierFileRows::rowsReordered);
    connect(list->model(), &QAbstractItemModel::layoutChanged, this, &DossierFileRows::rowsReordered);
}

DossierFileRows::~DossierFileRows()
{
    // Made without a parent, so nothing else deletes it.
    delete m_stamp;
}

void DossierFileRows::setFile(QListWidgetItem *item, const DossierFileInfo &file)
{
    item->setData(kFileRole, QVariant::fromValue(file));
    // The list's own order report reads each file's id from here.
    item->setData(Qt::WhatsThisRole, file.dossierFileId);
}

DossierFileInfo DossierFileRows::file(const QListWidgetItem *item)
{
    return item->data(kFileRole).value<DossierFileInfo>();
}

int DossierFileRows::rowWidgetCount() const
{
    // Counts the live row even while it is hidden. A kept row is not counted twice, because
    // keepLive empties m_live.
    int count = m_live ? 1 : 0;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->itemWidget(m_list->item(i)))
            ++count;
    }
    return count;
}

WigDossierItem *DossierFileRows::rowWidget(QListWidgetItem *item)
{
    // Tries the item's own row, then the live row standing over it, and only then makes a new one;
    // taking the live row over avoids two widgets for one file.
    if (auto *own = qobject_cast<WigDossierItem *>(m_list->itemWidget(item)))
        return own;
    const QModelIndex index = m_list->model()->index(m_list->row(item), 0);
    if (m_live && m_liveIndex == index && !m_live->isHidden()) {
        // Copied first, because keepLive clears m_live.
        WigDossierItem *live = m_live;
        keepLive();
        return live;
    }
    WigDossierItem *row = makeRow();
    fillRow(row, index);
    m_list->setItemWidget(item, row);
    return row;
}

QSize DossierFileRows::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(1, m_rowHeight);
}

void DossierFileRows::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    // A file with a real row over it is not drawn a second time beneath it.
    if (m_list->indexWidget(index) || (m_live && !m_live->isHidden() && m_liveIndex == index))
        return;
    if (m_stamp->size() != option.rect.size())
        m_stamp->resize(option.rect.size());
    // The stamp still shows the file painted before, so m_fill has to set every part that can
    // differ between files.
    fillRow(m_stamp, index);
    // Layouts normally settle in a later event, which would be too late for a picture taken now.
    RowWidgetView::settleStampLayouts(m_stamp);
    RowWidgetView::drawStamp(painter, m_stamp, option.rect.topLeft());
}

void DossierFileRows::fillRow(WigDossierItem *row, const QModelIndex &index) const
{
    m_fill(row, index.data(kFileRole).value<DossierFileInfo>());
}

WigDossierItem *DossierFileRows::makeRow()
{
    WigDossierItem *row = m_make(m_viewport);
    // The row is passed along instead of a file, because the live row changes files; keepFile
    // finds the current one when the signal comes.
    connect(row, &WigDossierItem::fileChanged, this,
            [this, row](const DossierFileInfo &file) { keepFile(row, file); });
    return row;
}

void DossierFileRows::keepFile(const WigDossierItem *row, const DossierFileInfo &file)
{
    if (row == m_live && m_liveIndex.isValid()) {
        setFile(m_list->item(m_liveIndex.row()), file);
        return;
    }
    // A kept row has no stored index: dragging may have moved its item, so the item is searched by
    // its widget.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->itemWidget(m_list->item(i)) == row) {
            setFile(m_list->item(i), file);
            return;
        }
    }
}

void DossierFileRows::rowsReordered()
{
    // A used row stays with its file (the view places it); the row under
    // the mouse is found again once the view has placed the rows.
    hideLive();
    QTimer::singleShot(0, this, &DossierFileRows::hoverUnderCursor);
}

void DossierFileRows::hideLive()
{
    if (m_live && m_liveUsed && m_liveIndex.isValid()) {
        keepLive();
        return;
    }
    if (m_live) {
        // A used row whose file is going goes with it.
        if (m_liveUsed) {
            // Deferred, so that a handler of the row that is still running can end first.
            m_live->deleteLater();
            m_live = nullptr;
            m_liveUsed = false;
        } else {
            // An unused row is only hidden; the next hoverAt refills and shows it again.
            m_live->hide();
        }
    }
    m_liveIndex = QPersistentModelIndex();
}

void DossierFileRows::keepLive()
{
    WigDossierItem *live = m_live;
    const QModelIndex index = m_liveIndex;
    // Cleared before the view takes the widget, so that events raised by the hand-over no longer
    // find it as the live row. From then on itemWidget returns it.
    m_live = nullptr;
    m_liveUsed = false;
    m_liveIndex = QPersistentModelIndex();
    m_list->setIndexWidget(index, live);
}

void DossierFileRows::hoverAt(const QPoint &pos)
{
    const QModelIndex index = m_list->indexAt(pos);
    // Still over the same file: filling the row again would disturb what the user is doing in it.
    if (m_live && !m_live->isHidden() && index.isValid() && index == m_liveIndex)
        return;
    hideLive();
    if (!index.isValid() || m_list->indexWidget(index))
        return;
    if (!m_live) {
        m_live = makeRow();
        m_live->installEventFilter(this);
        // Mouse events go to the innermost widget first, so the row's children are watched as
        // well. Children the row creates later are not.
        const QList<QWidget *> inner = m_live->findChildren<QWidget *>();
        for (QWidget *child : inner)
            child->installEventFilter(this);
    }
    m_liveIndex = index;
    // Filled and placed before it is shown, so the previous file does not flash up.
    fillRow(m_live, index);
    m_live->setGeometry(m_list->visualRect(index));
    m_live->show();
}

void DossierFileRows::hoverUnderCursor()
{
    hoverAt(m_list->viewport()->mapFromGlobal(QCursor::pos()));
}

bool DossierFileRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        // The live row belongs to no layout and the view does not place it, so a resized viewport
        // has to be followed here.
        if (event->type() == QEvent::MouseMove)
            hoverAt(static_cast<QMouseEvent *>(event)->pos());
        else if (event->type() == QEvent::Resize && m_live && m_liveIndex.isValid())
            m_live->setGeometry(m_list->visualRect(m_liveIndex));
        return false;
    }
    // From this moment hideLive keeps the row on its file instead of reusing it.
    if (RowWidgetView::canUseRow(event) && RowWidgetView::usesLiveRow(watched, event, m_live))
        m_liveUsed = true;
    // The editor keys (Tab, Return, Escape) are not for rows.
    return false;
}
