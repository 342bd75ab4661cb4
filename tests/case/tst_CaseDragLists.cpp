/*
 * Checks the state in which two drag lists for cases start: object names, a DragItemDelegate on
 * each, a different kind number per list, and a drag state with nothing dragged, highlighted or
 * selected.
 */
#include "case/CaseCourListWidget.h"
#include "case/CaseStageListWidget.h"
#include "common/DragItemDelegate.h"

#include <QTest>

class tst_CaseDragLists : public QObject
{
    Q_OBJECT

private slots:
    void listsStartIdleWithTheirDelegate();
};

void tst_CaseDragLists::listsStartIdleWithTheirDelegate()
{
    CaseStageListWidget stages;
    CaseCourListWidget links(true);
    QCOMPARE(stages.objectName(), QStringLiteral("StageListWidget"));
    QCOMPARE(links.objectName(), QStringLiteral("StageLinkListWidget"));
    QVERIFY(links.isAdvisoryUnitCase());
    QVERIFY(qobject_cast<DragItemDelegate *>(stages.itemDelegate()));
    QVERIFY(qobject_cast<DragItemDelegate *>(links.itemDelegate()));
    QCOMPARE(stages.dragListKind(), 0);
    QCOMPARE(links.dragListKind(), 1);

    // Row 0 is a real row, so idle has to read -1; a 0 would already point at the first entry.
    for (const DragListState *state : {&stages.dragListState(), &links.dragListState()}) {
        QCOMPARE(state->isDragging, false);
        QCOMPARE(state->highlightedRow, -1);
        QCOMPARE(state->dragRow, -1);
        QCOMPARE(state->selectedRow, -1);
    }
}

QTEST_MAIN(tst_CaseDragLists)
#include "tst_CaseDragLists.moc"
