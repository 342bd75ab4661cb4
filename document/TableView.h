#pragma once

#include <QModelIndexList>
#include <QTableView>

class QTimer;

// The list view of the document browser. It shows the name under the
// pointer as a tool tip and paints the hovered row; a second click on a name
// more than one and less than three seconds after the first opens its editor
// (rename). A left press followed by a release outside the program drags the
// selected documents out: the view names the folder they were dropped on.
class TableView final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY(TableView)

public:
    explicit TableView(QWidget *parent = nullptr);

    // Stores the row in the model and repaints the old and the new hover row.
    void setHoverRow(int row);
    // Finds the folder under the global point and, when there is one, emits
    // signalTargetPath with the selected rows.
    void dragOutTo(const QPoint &globalPos);

    // How long a click on a name waits for the second, renaming click.
    static constexpr int kSlowClickMs = 3000;
    // The second click must leave less than this of the wait.
    static constexpr int kSlowClickLeftMs = 2000;

signals:
    void signalTargetPath(QString targetPath, QModelIndexList index);

public slots:
    void slotClicked(const QModelIndex &index);
    void showToolTip(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QTimer *m_slowClick;
    bool m_pressed = false;
    int m_clickedRow = -1;
    int m_hoverRow = -1;
};
