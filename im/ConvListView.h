#pragma once

#include <QListView>

// The view of a conversation list. Its rows are all one height, so a change
// of what rows show never moves another row; yet QListView lays every row out
// again whenever a range of rows changes, and a conversation moved to the top
// changes every row above its old place. This view repaints those rows only.
class ConvListView final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY(ConvListView)

public:
    explicit ConvListView(QWidget *parent = nullptr);

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;
};
