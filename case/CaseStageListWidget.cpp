#include "case/CaseStageListWidget.h"

#include "common/DragItemDelegate.h"

#include <QScrollBar>

CaseStageListWidget::CaseStageListWidget(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("StageListWidget"));
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(8);
    setItemDelegate(new DragItemDelegate(dragListKind(), this));
}
