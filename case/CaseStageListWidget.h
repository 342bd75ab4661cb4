#pragma once

#include "common/DragListState.h"

#include <QListWidget>

// The drag-sortable list of a case's stages. Its rows are painted by
// DragItemDelegate, which reads the drag state kept here.
class CaseStageListWidget final : public QListWidget, public DragListStateSource
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseStageListWidget)

public:
    explicit CaseStageListWidget(QWidget *parent = nullptr);

    const DragListState &dragListState() const override { return m_state; }
    int dragListKind() const override { return 0; }

private:
    DragListState m_state;
};
