#pragma once

#include <QWidget>

// The knowledge-repository page of the main navigation. This build shows
// only the module's title; the repository itself is still being written.
class WigRepository final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigRepository)

public:
    explicit WigRepository(QWidget *parent = nullptr);

    void setCurrentTab(int index);

    // The tab asked for last; -1 before any request.
    int requestedTab() const { return m_requestedTab; }

private:
    int m_requestedTab = -1;
};
