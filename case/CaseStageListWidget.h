#pragma once

#include "case/CaseDragList.h"

class WigCaseSingleProgress;

// The board's drag-sortable list of stage entries. A stage dropped at a new
// place makes the list emit signalUpdateStageSort; the board posts the order.
class CaseStageListWidget final : public CaseDragList
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseStageListWidget)

public:
    explicit CaseStageListWidget(QWidget *parent = nullptr);

    void clearStages();
    void renumberRows();
    QStringList stageIds();
    WigCaseSingleProgress *entryAt(int row) const;

    void applyDrop(const QByteArray &payload, CaseDragList *source, int dropRow) override;

signals:
    void signalUpdateStageSort();

protected:
    QByteArray payloadOf(QListWidgetItem *item, QString *name) const override;
    bool acceptsSource(const QObject *source) const override;
};
