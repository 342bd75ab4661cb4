#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class NetworkOption;
class QScrollArea;
class SelvardPager;

// Asks for the next page of a list in a scroll area: when the scroll bar
// reaches its end, and once a page is laid out while the list still leaves
// no scroll range. A page that failed in transport is asked for again by the
// next of them. Declare it after the pager it follows.
class ScrollPaging final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ScrollPaging)

public:
    // Sends the request for the pager's current page with the token.
    using AskPage = std::function<void(const QString &token)>;

    explicit ScrollPaging(SelvardPager &pager) : m_pager(pager) {}

    // option's failed transfers count as pages that failed (nullptr: none).
    void follow(QScrollArea *area, NetworkOption *option, AskPage askPage);
    // As follow, for a list that passes its scroll bar's moves on itself.
    void watch(QScrollArea *area, NetworkOption *option, AskPage askPage);
    // The scroll bar moved to value: at the end, asks for the next page.
    void scrolled(int value);
    // A page's rows were added: asks for the next once they are laid out,
    // if the list is shown and still fits.
    void pageAdded();

private:
    void askNextPage();
    void askNextPageIfAllFits();

    SelvardPager &m_pager;
    QPointer<QScrollArea> m_area;
    AskPage m_askPage;
};
