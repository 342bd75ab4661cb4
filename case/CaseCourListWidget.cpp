#include "case/CaseCourListWidget.h"

#include "common/DragItemDelegate.h"

CaseCourListWidget::CaseCourListWidget(bool isAdvisoryUnitCase, QWidget *parent)
    : QListWidget(parent), m_isAdvisoryUnitCase(isAdvisoryUnitCase)
{
    setObjectName(QStringLiteral("StageLinkListWidget"));
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setItemDelegate(new DragItemDelegate(dragListKind(), this));
}
