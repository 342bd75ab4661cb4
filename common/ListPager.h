#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class NetworkOption;
class QAbstractScrollArea;
class QScrollBar;
class QTimer;
class QWidget;

// The paging of a list the service sends page by page. One page request is
// out at a time, and the next page is asked for only after the current one
// has arrived. Every request carries a token of its own as userData; only
// the reply to the request that is out is taken, so a late page of an
// earlier search, filter or reload is dropped. Whatever ends a request (its
// reply, a refusal, a transport failure) ends the wait, and a page that did
// not arrive is the one asked for next: nothing is skipped, nothing shown
// twice. A page that did not arrive is asked for again by the next scroll to
// the end, by a wheel turn or key press that would scroll past the end (the
// scroll value cannot change there), and, while the rows leave the view
// unfilled, by itself: a few times with a growing wait while the view is
// shown, and again each time it is shown anew.
//
// A list adopts it like this:
//
//     m_pager = new ListPager(this);
//     m_pager->setRequest(m_option, [this](int page, const QString &token) {
//         m_option->getFooList(filter(), page, PageSize, token);
//     });
//     m_pager->follow(ui->tableView);   // a scroll area or an item view
//     ...
//     m_pager->restart();               // first page; on every new search
//     ...
//     void Foo::slotFooList(bool result, const FooList &reply)
//     {
//         if (!m_pager->accept(m_option->replyUserData()) || !result)
//             return;                   // stale, or refused: asked again
//         if (m_pager->firstOfListing())
//             m_model->clear();
//         if (m_pager->received(reply.pageNum, reply.totalPage))
//             m_model->append(reply.list);
//     }
class ListPager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ListPager)

public:
    // How the replies number their pages: the first page is 1 or 0.
    enum class Numbering
    {
        FromOne,
        FromZero
    };
    // Sends the request for page, with token as its userData.
    using AskPage = std::function<void(int page, const QString &token)>;

    // How often a page that did not arrive is asked for again by itself
    // while the view is unfilled, before it waits for the user or for the
    // view to be shown again.
    static constexpr int kAutoRetries = 3;
    // The wait before the first of those; each further one waits twice as
    // long. Tests lower it.
    static int retryDelayMs();
    static void setRetryDelayMs(int ms);
    // The wait of the retry now due, in ms; 0 when none is.
    int scheduledRetryMs() const;

    explicit ListPager(QObject *parent = nullptr);

    // The page number the first request sends (1 unless set).
    void setFirstPage(int page) { m_firstPage = page; }
    void setNumbering(Numbering numbering) { m_numbering = numbering; }
    // askPage sends every request. A form post of option's that fails in
    // transport ends the wait (option may be nullptr: the list then reports
    // failures with failed()).
    void setRequest(NetworkOption *option, AskPage askPage);
    // Asks for the next page when view is scrolled to its end or a wheel
    // turn or key press would scroll past its end, and, after a page arrived
    // or when the view is shown or resized, while the rows leave the view
    // unfilled. A page lost or refused while the view is unfilled is asked
    // for again by itself (see kAutoRetries). view is a QScrollArea or an
    // item view; it takes the place of the one followed before (nullptr:
    // none). A list that watches the scroll bar itself (watchScrollBar
    // false) hands each value on to scrolled().
    void follow(QAbstractScrollArea *view, bool watchScrollBar = true);
    // The followed view's scroll bar moved to value: at the end of its range
    // the next page is asked for.
    void scrolled(int value);

    // A new listing: every reply still on its way is dropped and the first
    // page is asked for.
    void restart();
    // The same without asking: the first page waits for askNext() (a list
    // whose pages a button asks for).
    void reset();
    // Drops every reply still on its way and asks for nothing more until
    // the next restart().
    void stop();
    // Asks for the next page (again for one that did not arrive) unless a
    // request is out or no page remains. False when nothing was sent.
    bool askNext();

    // In the reply handler, with the reply's userData: true when the reply
    // answers the request that is out, which it then ends. A refused reply
    // is accepted and not received(): its page is asked for again.
    bool accept(const QString &token);
    // True after accept() of the first page of a listing, before received():
    // its rows replace those shown.
    bool firstOfListing() const { return m_received < 0; }
    // The accepted reply's page and page count (pageNum below the first page
    // asked for: the reply left it out, and the page asked for counts).
    // False for a reply that does not move past the page received before:
    // the pager asks for nothing more until the next restart(), and the
    // list keeps the rows it has.
    bool received(int pageNum, int totalPage);
    // The request with token failed in transport: it is asked for again by
    // the next askNext(). Other tokens are ignored.
    void failed(const QString &token);

    // The page of the request that is out, else the last page received
    // (the first page before any arrived).
    int page() const;
    // The last page received in this listing (-1: none yet).
    int receivedPage() const { return m_received; }
    int totalPage() const { return m_totalPage; }
    bool hasMore() const;
    bool waiting() const { return !m_outstanding.isEmpty(); }
    // The token of the request that is out or was sent last.
    QString token() const { return m_token; }

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void askNextIfUnfilled();
    bool viewUnfilled() const;
    int nextPage() const;
    // The request that was out ended without its page.
    void pageMissed();
    void retryMissedPage();
    bool pageMissing() const { return m_started && !m_lastArrived && !waiting(); }
    // A wheel turn or key press that moves the view down while its scroll
    // bar stands at the end: nothing scrolls, the user asks for more.
    bool pushesPastEnd(QObject *watched, QEvent *event) const;

    AskPage m_askPage;
    QPointer<QAbstractScrollArea> m_view;
    QPointer<QWidget> m_viewport;
    QPointer<QScrollBar> m_scrollBar;
    QTimer *m_retryTimer;
    // Retries made by the timer since a page last arrived or the view was
    // last shown.
    int m_retries = 0;
    QMetaObject::Connection m_scrolled;
    // The followed scroll bar's value as last handed to scrolled().
    int m_lastValue = 0;
    Numbering m_numbering = Numbering::FromOne;
    int m_firstPage = 1;
    int m_asked = 0;
    int m_received = -1;
    int m_totalPage = 0;
    bool m_started = false;
    // The last request ended with its page (received()).
    bool m_lastArrived = true;
    int m_sequence = 0;
    QString m_token;
    QString m_outstanding;
};
