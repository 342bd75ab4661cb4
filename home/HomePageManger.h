#pragma once

#include <QWidget>

class QStackedWidget;
class WigContactsManager;

// The home page, first page of the work area. This build shows the module's
// title and the entry to the address book; the dashboard is still being
// written.
class HomePageManger final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomePageManger)

public:
    explicit HomePageManger(QWidget *parent = nullptr);

    // Shows the page of the home stack with that index (0 the home page).
    void setCurrentIndex(int index);
    // The page index asked for last; -1 before any request.
    int requestedIndex() const { return m_requestedIndex; }

signals:
    void signalGoScheduleHome();

public slots:
    // Shows the address book, made on first use and kept.
    void slotGoContact();

private:
    QStackedWidget *m_stack = nullptr;
    WigContactsManager *m_contacts = nullptr;
    int m_requestedIndex = -1;
};
