/*
 * Shows the links of one stage as chips, one per row, and turns drops into row changes plus
 * signals. Rows enter through insertChip, and whoever adds or removes rows must then call
 * fitToChips, since the scroll bars are off and the height has to follow the content. Lookups go
 * through chipAt, which gives null for a row that does not exist. A drag carries a whole link as
 * bytes: linkPayload writes them and applyDrop reads them back, so both must keep the same field
 * order.
 */
#include "case/CaseCourListWidget.h"

#include "case/WigPhases.h"

#include <QDataStream>
#include <algorithm>

CaseCourListWidget::CaseCourListWidget(bool isAdvisoryUnitCase, QWidget *parent)
    : CaseDragList(1, parent), m_isAdvisoryUnitCase(isAdvisoryUnitCase)
{
    setObjectName(QStringLiteral("StageLinkListWidget"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CaseCourListWidget::fitToChips()
{
    // An empty list collapses completely; the sum below would still leave the frame's thickness
    // visible.
    if (count() == 0) {
        setFixedHeight(0);
        return;
    }
    // The frame takes its share too, or the last chip would be cut and the
    // list would scroll.
    int height = 2 * frameWidth();
    // With a frame width of 1 and three chips 40 high, this gives 2 + 120 = 122.
    for (int row = 0; row < count(); ++row)
        height += item(row)->sizeHint().height();
    setFixedHeight(height);
}

WigPhases *CaseCourListWidget::chipAt(int row) const
{
    return row >= 0 && row < count() ? qobject_cast<WigPhases *>(itemWidget(item(row))) : nullptr;
}

// Adds the stage's links after the rows already present; nothing is cleared here.
void CaseCourListWidget::setStage(const LawCaseNet::Stage &stage)
{
    m_stageId = stage.stageId;
    m_stageName = stage.name;
    QVector<LawCaseNet::StageLink> links = stage.stageLinkList;
    // Sorts a copy, so the caller's stage keeps its order. The sort is stable: links A, B, C with
    // sort 2, 1, 2 become B, A, C, with A still ahead of C.
    std::stable_sort(
        links.begin(), links.end(),
        [](const LawCaseNet::StageLink &a, const LawCaseNet::StageLink &b) { return a.sort < b.sort; });
    for (const LawCaseNet::StageLink &link : links)
        addStageLinkChip(link);
    fitToChips();
}

// Returns the chip's height but leaves the list's height alone, so that a batch is measured once
// at its end.
int CaseCourListWidget::insertChip(int row, const LawCaseNet::StageLink &link)
{
    auto *chip = new WigPhases(m_isAdvisoryUnitCase, this);
    chip->setStageLink(link);
    auto *entry = new QListWidgetItem;
    entry->setSizeHint(QSize(width(), chip->height()));
    // The entry must be in the list before it can be given a widget. From here on the list owns
    // both the entry and the chip.
    insertItem(row, entry);
    setItemWidget(entry, chip);
    return chip->height();
}

int CaseCourListWidget::addStageLinkChip(const LawCaseNet::StageLink &link)
{
    return insertChip(count(), link);
}

void CaseCourListWidget::appendStageLink(const LawCaseNet::StageLink &link)
{
    addStageLinkChip(link);
    fitToChips();
}

// Returns count() when no chip has the id. chipAt turns that row into null, which is how the
// callers here notice a missing link.
int CaseCourListWidget::indexOfStageLink(const QString &stageLinkId) const
{
    for (int row = 0; row < count(); ++row) {
        if (chipAt(row) && chipAt(row)->stageLink().stageLinkId == stageLinkId)
            return row;
    }
    return count();
}

void CaseCourListWidget::removeStageLink(const QString &stageLinkId)
{
    const int row = indexOfStageLink(stageLinkId);
    WigPhases *chip = chipAt(row);
    if (!chip)
        return;
    removeItemWidget(item(row)); // deletes the chip later
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete takeItem(row);
    fitToChips();
}

bool CaseCourListWidget::selectStageLink(const QString &stageLinkId)
{
    clearSelection();
    bool found = false;
    for (int row = 0; row < count(); ++row) {
        WigPhases *chip = chipAt(row);
        if (!chip)
            continue;
        // The loop runs on after a match, because the remaining chips still have to be unchecked.
        // An unknown id therefore unchecks every chip and returns false.
        const bool match = chip->stageLink().stageLinkId == stageLinkId;
        chip->setChecked(match);
        if (match) {
            item(row)->setSelected(true);
            found = true;
        }
    }
    return found;
}

// Refreshes the chip in place; a changed sort value does not move its row.
void CaseCourListWidget::updateStageLink(const LawCaseNet::StageLink &link)
{
    WigPhases *chip = chipAt(indexOfStageLink(link.stageLinkId));
    if (chip)
        chip->setStageLink(link);
}

// The ids from top to bottom, which is the order after any moves.
QStringList CaseCourListWidget::stageLinkIds() const
{
    QStringList ids;
    for (int row = 0; row < count(); ++row) {
        if (chipAt(row))
            ids << chipAt(row)->stageLink().stageLinkId;
    }
    return ids;
}

// The name goes in twice and the numbers as qint32. A field added, dropped or moved here needs the
// same change in applyDrop, or each later field is read wrongly.
QByteArray CaseCourListWidget::linkPayload(const LawCaseNet::StageLink &link)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << link.name << link.stageLinkId << link.stageId << link.allUserId << link.name << link.lawCaseId
           << qint32(link.hours) << qint32(link.minutes) << link.content << qint32(link.status)
           << link.statusTime << link.starttime << link.overtime << qint32(link.sort) << link.stageName;
    return payload;
}

QByteArray CaseCourListWidget::payloadOf(QListWidgetItem *entry, QString *name) const
{
    const auto *chip = qobject_cast<WigPhases *>(itemWidget(entry));
    const LawCaseNet::StageLink link = chip ? chip->stageLink() : LawCaseNet::StageLink();
    *name = link.name;
    return linkPayload(link);
}

bool CaseCourListWidget::acceptsSource(const QObject *source) const
{
    return qobject_cast<const CaseCourListWidget *>(source) != nullptr;
}

void CaseCourListWidget::applyDrop(const QByteArray &payload, CaseDragList *source, int dropRow)
{
    // Insertion rows count the gaps between rows. Dragging row 1 to gap 1 or gap 2 leaves it where
    // it is, so nothing is moved or signalled.
    if (source == this && (dropRow < 0 || dropRow == m_state.dragRow || dropRow == m_state.dragRow + 1))
        return;

    LawCaseNet::StageLink link;
    QDataStream stream(payload);
    QString nameAgain;
    qint32 hours = 0, minutes = 0, status = 0, sort = -1;
    stream >> link.name >> link.stageLinkId >> link.stageId >> link.allUserId >> nameAgain >>
        link.lawCaseId >> hours >> minutes >> link.content >> status >> link.statusTime >> link.starttime >>
        link.overtime >> sort >> link.stageName;
    link.hours = hours;
    link.minutes = minutes;
    link.status = status;
    link.sort = sort;
    // The payload does not carry share, so it is set explicitly.
    link.share = 0;

    if (source == this) {
        moveDraggedRow(dropRow);
    } else {
        // The old stage drops the link (its owner posts the remaining order);
        // here the link belongs to this stage from now on, so a further move
        // before the next load leaves the right stage.
        emit signalDeleteStageLink(link);
        // Changed after the signal, so that its receivers still see the old stage's id in the
        // link.
        link.stageId = m_stageId;
        link.stageName = m_stageName;
        // Without a valid insertion row, the link goes to the end.
        const int row = dropRow < 0 || dropRow > count() ? count() : dropRow;
        insertChip(row, link);
        fitToChips();
    }
    // Sent once the rows are in their new places, so a directly connected slot that reads
    // stageLinkIds() gets the new order.
    emit signalUpdateStageLinkSort(m_stageId, link.stageLinkId);
}
