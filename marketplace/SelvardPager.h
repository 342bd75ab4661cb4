#pragma once

#include "common/RequestGeneration.h"

#include <QString>

class QScrollArea;
class QTableView;

// The paging of a marketplace list: one page request at a time, the next
// only while pages remain, and a restart (filter change, refresh) that makes
// every older reply stale.
class SelvardPager final
{
public:
    // Forgets the pages and starts a new generation; the token goes with
    // the request for page 1.
    QString restart();
    // The token for the next page, or "" when a request is out or no page
    // remains (then nothing is to be sent).
    QString next();
    // True when the reply of that token belongs to the current generation;
    // it then ends the request that is out.
    bool accept(const QString &token);
    // Records the reply's page and page count.
    void received(int pageNum, int totalPage);
    // The request that was out failed in transport: the page it asked for
    // is asked again by the next call of next().
    void failed();
    // The accepted reply carried no page: the page it asked for is asked
    // again by the next call of next().
    void refused();

    int page() const { return m_page; }
    bool hasMore() const { return m_page < m_totalPage; }
    bool waiting() const { return m_waiting; }

    // True when the list's content leaves its scroll area without a scroll
    // range, so the next page can only be asked for by the list itself.
    static bool fitsWithoutScrolling(const QScrollArea *area);
    // The same for a table's rows.
    static bool fitsWithoutScrolling(const QTableView *table);

private:
    RequestGeneration m_generation;
    int m_page = 1;
    int m_receivedPage = 0;
    int m_totalPage = 0;
    bool m_waiting = false;
};
