#pragma once

#include "document/TableWidget.h"

// The icon view of the document browser: a tile grid whose selected
// documents can be dragged out of the program. A left press arms the drag;
// the next release outside the program over a folder names that folder.
class DocumentTableWidget final : public TableWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DocumentTableWidget)

public:
    DocumentTableWidget(int kind, QWidget *parent);

    // Finds the folder under the global point and, when there is one, emits
    // signalTargetPath with the selected rows.
    void dragOutTo(const QPoint &globalPos);

signals:
    void signalTargetPath(QString targetPath, QModelIndexList index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_pressed = false;
};
