#include "case/CaseStageListWidget.h"

#include "case/WigCaseSingleProgress.h"
#include "common/UiUtils.h"

#include <QDataStream>
#include <QScrollBar>

CaseStageListWidget::CaseStageListWidget(QWidget *parent) : CaseDragList(0, parent)
{
    setObjectName(QStringLiteral("StageListWidget"));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(8);
    setFixedWidth(scaleByDpi(200));
    // The stages take the column's width: a sideways bar would scroll the
    // frame's few pixels only.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The edge clock's ticks scroll the list, within the scroll bar's range.
    connect(this, &CaseDragList::exceptedValue, verticalScrollBar(), &QScrollBar::setValue);
}

WigCaseSingleProgress *CaseStageListWidget::entryAt(int row) const
{
    return row >= 0 && row < count() ? qobject_cast<WigCaseSingleProgress *>(itemWidget(item(row))) : nullptr;
}

void CaseStageListWidget::clearStages()
{
    while (count() > 0) {
        removeItemWidget(item(0)); // deletes the entry later
        delete takeItem(0);
    }
}

void CaseStageListWidget::renumberRows()
{
    for (int row = 0; row < count(); ++row) {
        if (WigCaseSingleProgress *entry = entryAt(row))
            entry->setRow(row);
    }
}

QStringList CaseStageListWidget::stageIds()
{
    renumberRows();
    QStringList ids;
    for (int row = 0; row < count(); ++row) {
        if (WigCaseSingleProgress *entry = entryAt(row))
            ids << entry->stage().stageId;
    }
    return ids;
}

QByteArray CaseStageListWidget::payloadOf(QListWidgetItem *item, QString *name) const
{
    const auto *entry = qobject_cast<WigCaseSingleProgress *>(itemWidget(item));
    *name = entry ? entry->stage().name : QString();
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << *name;
    return payload;
}

bool CaseStageListWidget::acceptsSource(const QObject *source) const
{
    return qobject_cast<const CaseStageListWidget *>(source) != nullptr;
}

void CaseStageListWidget::applyDrop(const QByteArray &payload, CaseDragList *source, int dropRow)
{
    Q_UNUSED(payload)
    if (dropRow < 0 || dropRow == m_state.dragRow || dropRow == m_state.dragRow + 1)
        return;
    // Only this list's own entries move; a drop from another board's list
    // leaves the order as it is.
    if (source == this)
        moveDraggedRow(dropRow);
    emit signalUpdateStageSort();
}
