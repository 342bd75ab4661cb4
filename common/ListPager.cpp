#include "common/ListPager.h"

#include "common/ScrollHold.h"
#include "network/net/NetworkOption.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace {

// Tokens are unique in the process, so that neither another pager nor a
// list's own request numbers on the same server-API object can pass for the
// request that is out.
QString nextListPagerToken()
{
    static int sequence = 0;
    return QStringLiteral("page%1").arg(++sequence);
}

int s_listPagerRetryDelayMs = 2000;

// How much taller than its view a list's content may be and still count as
// not filling it.
constexpr int kListPagerNearlyFilledPx = 8;

} // namespace

ListPager::ListPager(QObject *parent) : QObject(parent), m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &ListPager::retryMissedPage);
}

int ListPager::retryDelayMs()
{
    return s_listPagerRetryDelayMs;
}

void ListPager::setRetryDelayMs(int ms)
{
    s_listPagerRetryDelayMs = ms;
}

int ListPager::scheduledRetryMs() const
{
    return m_retryTimer->isActive() ? m_retryTimer->interval() : 0;
}

void ListPager::setRequest(NetworkOption *option, AskPage askPage)
{
    m_askPage = std::move(askPage);
    if (!option)
        return;
    // A failed form post does not say which request it was (fileId is that
    // of recorded transfers): any of them ends the wait. Were it another
    // request, the page asked again carries a new token, and the reply to
    // the first asking is dropped; the page is still shown once.
    connect(option, &NetworkOption::signalTransferFinished, this, [this](const QString &fileId, bool ok) {
        if (ok || !fileId.isEmpty() || !waiting())
            return;
        m_outstanding.clear();
        pageMissed();
    });
}

void ListPager::follow(QAbstractScrollArea *view, bool watchScrollBar)
{
    disconnect(m_scrolled);
    if (m_view)
        m_view->removeEventFilter(this);
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    if (m_scrollBar)
        m_scrollBar->removeEventFilter(this);
    m_view = view;
    m_viewport = view ? view->viewport() : nullptr;
    m_scrollBar = view ? view->verticalScrollBar() : nullptr;
    if (!view)
        return;
    m_lastValue = m_scrollBar->value();
    if (watchScrollBar)
        m_scrolled = connect(m_scrollBar, &QScrollBar::valueChanged, this, &ListPager::scrolled);
    // Show, resize and keys reach the view; the wheel its viewport or its
    // scroll bar, whichever is under the mouse.
    view->installEventFilter(this);
    m_viewport->installEventFilter(this);
    m_scrollBar->installEventFilter(this);
}

void ListPager::scrolled(int value)
{
    // 0 is the top: a range that shrinks to nothing is no scroll to the end.
    // A range that shrinks below the value (rows laid out anew at another
    // width) moves it up to the new end: the user reaches the end moving down.
    // Nor does a view that keeps its rows in place while they take new
    // heights, which may hold the list at an end that moves down.
    const int before = std::exchange(m_lastValue, value);
    if (value > 0 && value > before && m_view && !ScrollHold::isKeeping(m_scrollBar) &&
        value == m_view->verticalScrollBar()->maximum())
        askNext();
}

void ListPager::restart()
{
    reset();
    askNext();
}

void ListPager::reset()
{
    m_started = true;
    m_received = -1;
    m_totalPage = 0;
    m_outstanding.clear();
    m_lastArrived = true;
    m_retries = 0;
    m_retryTimer->stop();
}

void ListPager::stop()
{
    m_started = false;
    m_outstanding.clear();
    m_retryTimer->stop();
}

bool ListPager::askNext()
{
    if (!m_started || waiting() || !hasMore() || !m_askPage)
        return false;
    m_retryTimer->stop();
    m_token = nextListPagerToken();
    m_outstanding = m_token;
    m_asked = nextPage();
    m_lastArrived = false;
    m_askPage(m_asked, m_token);
    return true;
}

bool ListPager::accept(const QString &token)
{
    if (token.isEmpty() || token != m_outstanding)
        return false;
    m_outstanding.clear();
    // A refusal is a reply the list takes without received(): once its
    // handler has returned, the page is known to be missing.
    QTimer::singleShot(0, this, [this, token] {
        if (token == m_token && pageMissing())
            pageMissed();
    });
    return true;
}

bool ListPager::received(int pageNum, int totalPage)
{
    const int page = pageNum >= m_firstPage ? pageNum : m_asked;
    if (m_received >= 0 && page <= m_received) {
        // The same page again or an earlier one (a page number the reply
        // does not give as a number reads as none): asking on would bring
        // the same rows back for ever.
        stop();
        return false;
    }
    m_received = page;
    m_totalPage = totalPage;
    m_lastArrived = true;
    m_retries = 0;
    m_retryTimer->stop();
    if (!m_view)
        return true;
    // The rows are added after this call, and rows added to a shown layout
    // count only once the events their adding posts have run: the check
    // goes behind those.
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &ListPager::askNextIfUnfilled); });
    return true;
}

void ListPager::failed(const QString &token)
{
    if (token.isEmpty() || token != m_outstanding)
        return;
    m_outstanding.clear();
    pageMissed();
}

void ListPager::pageMissed()
{
    // Each retry waits twice as long as the one before; the last one left
    // to the timer ends its part, and the user's scroll or the view shown
    // anew takes over.
    if (m_view && m_retries < kAutoRetries)
        m_retryTimer->start(s_listPagerRetryDelayMs << m_retries);
}

void ListPager::retryMissedPage()
{
    // Only a list the user sees and cannot scroll: a filled view is asked
    // again by its scroll bar, a hidden one when it is shown.
    if (!m_view || !m_view->isVisible() || !pageMissing() || !hasMore() || !viewUnfilled())
        return;
    ++m_retries;
    askNext();
}

int ListPager::page() const
{
    if (waiting())
        return m_asked;
    return m_received < 0 ? m_firstPage : m_received;
}

int ListPager::nextPage() const
{
    return m_received < 0 ? m_firstPage : m_received + 1;
}

bool ListPager::hasMore() const
{
    if (!m_started)
        return false;
    if (m_received < 0)
        return true;
    const int pagesBefore = m_numbering == Numbering::FromOne ? m_received : m_received + 1;
    return pagesBefore < m_totalPage;
}

bool ListPager::eventFilter(QObject *watched, QEvent *event)
{
    if (pushesPastEnd(watched, event)) {
        askNext();
        return QObject::eventFilter(watched, event);
    }
    // A view being destroyed is no longer a scroll area: the cast, which
    // reads its dynamic type, leaves it alone before the pointer is read.
    const auto *view = qobject_cast<QAbstractScrollArea *>(watched);
    if (!view || view != m_view || (event->type() != QEvent::Show && event->type() != QEvent::Resize))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        // Shown anew, the view gets its retries again.
        m_retries = 0;
        if (pageMissing())
            pageMissed();
    }
    QTimer::singleShot(0, this, &ListPager::askNextIfUnfilled);
    return QObject::eventFilter(watched, event);
}

bool ListPager::pushesPastEnd(QObject *watched, QEvent *event) const
{
    bool down = false;
    if (event->type() == QEvent::Wheel && (watched == m_viewport.data() || watched == m_scrollBar.data())) {
        const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
        down = delta.y() < 0 && qAbs(delta.y()) >= qAbs(delta.x());
    } else if (event->type() == QEvent::KeyPress && watched == m_view.data()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        down = key == Qt::Key_Down || key == Qt::Key_PageDown || key == Qt::Key_End;
    }
    return down && m_scrollBar && m_scrollBar->value() == m_scrollBar->maximum();
}

void ListPager::askNextIfUnfilled()
{
    // Without a scroll range the later pages could never be reached. A page
    // that was lost or refused is left to the retries: a service that keeps
    // refusing is not asked again at every layout.
    if (m_view && m_view->isVisible() && m_lastArrived && !waiting() && hasMore() && viewUnfilled())
        askNext();
}

bool ListPager::viewUnfilled() const
{
    // Content a few pixels taller than the view leaves a scroll bar whose
    // handle fills its trough: the user sees nothing to scroll to and has no
    // reason to turn the wheel at its end, so such a view still asks.
    const int height = m_view->viewport()->height() + kListPagerNearlyFilledPx;
    if (const auto *area = qobject_cast<const QScrollArea *>(m_view.data())) {
        // The content's wanted size follows new rows at once; the scroll
        // bar's range only after several passes of the event loop.
        const QWidget *content = area->widget();
        return !content || content->sizeHint().height() <= height;
    }
    if (const auto *table = qobject_cast<const QTableView *>(m_view.data()))
        return table->verticalHeader()->length() <= height;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(m_view.data())) {
        // Each row at its own height (a day's header is shorter than its
        // entries), as far as the view reaches.
        const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
        int filled = 0;
        for (int row = 0; row < rows && filled <= height; ++row)
            filled += view->sizeHintForRow(row);
        return filled <= height;
    }
    return m_view->verticalScrollBar()->maximum() <= kListPagerNearlyFilledPx;
}
