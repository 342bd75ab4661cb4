#pragma once

#include <QTableView>

// A table view that reports the row under the mouse, so that its model can
// highlight that row.
class XTableView : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY(XTableView)

public:
    explicit XTableView(QWidget *parent = nullptr);

signals:
    // The row under the mouse changed; -1 when the mouse left the rows.
    void sigHoverRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHoverRow(int row);

    int m_hoverRow = -1;
};
