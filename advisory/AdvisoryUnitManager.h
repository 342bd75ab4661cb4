#pragma once

#include <QWidget>

// The advisory-unit page of the main navigation. This build shows only the
// module's title; the unit cards are still being written.
class AdvisoryUnitManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AdvisoryUnitManager)

public:
    explicit AdvisoryUnitManager(QWidget *parent = nullptr);

    void showListPage(int index);

    // The index asked for last; -1 before any request.
    int requestedListPage() const { return m_requestedListPage; }

private:
    int m_requestedListPage = -1;
};
