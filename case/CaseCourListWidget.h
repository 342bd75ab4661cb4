#pragma once

#include "common/DragListState.h"

#include <QListWidget>

// The drag-sortable list of the stage links of one stage. Its rows are painted
// by DragItemDelegate, which reads the drag state kept here.
class CaseCourListWidget final : public QListWidget, public DragListStateSource
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseCourListWidget)

public:
    CaseCourListWidget(bool isAdvisoryUnitCase, QWidget *parent = nullptr);

    // Whether the stage belongs to an advisory unit's case; the link chips need it.
    bool isAdvisoryUnitCase() const { return m_isAdvisoryUnitCase; }

    const DragListState &dragListState() const override { return m_state; }
    int dragListKind() const override { return 1; }

private:
    DragListState m_state;
    bool m_isAdvisoryUnitCase;
};
