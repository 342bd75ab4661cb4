#pragma once

#include <QWidget>

// The home page, first page of the work area. This build shows only the
// module's title; the dashboard is still being written.
class HomePageManger final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomePageManger)

public:
    explicit HomePageManger(QWidget *parent = nullptr);

    void setCurrentIndex(int index);

    // The page index asked for last; -1 before any request.
    int requestedIndex() const { return m_requestedIndex; }

signals:
    void signalGoScheduleHome();

private:
    int m_requestedIndex = -1;
};
