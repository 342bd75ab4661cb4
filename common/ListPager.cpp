#include "common/ListPager.h"

#include "network/net/NetworkOption.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

// Tokens are unique in the process, so that neither another pager nor a
// list's own request numbers on the same server-API object can pass for the
// request that is out.
QString nextListPagerToken()
{
    static int sequence = 0;
    return QStringLiteral("page%1").arg(++sequence);
}

} // namespace

ListPager::ListPager(QObject *parent) : QObject(parent) {}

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
        if (!ok && fileId.isEmpty())
            m_outstanding.clear();
    });
}

void ListPager::follow(QAbstractScrollArea *view, bool watchScrollBar)
{
    if (m_view) {
        disconnect(m_scrolled);
        m_view->removeEventFilter(this);
    }
    m_view = view;
    if (!view)
        return;
    if (watchScrollBar)
        m_scrolled =
            connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListPager::scrolled);
    view->installEventFilter(this);
}

void ListPager::scrolled(int value)
{
    // 0 is the top: a range that shrinks to nothing is no scroll to the end.
    if (value > 0 && m_view && value == m_view->verticalScrollBar()->maximum())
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
}

void ListPager::stop()
{
    m_started = false;
    m_outstanding.clear();
}

bool ListPager::askNext()
{
    if (!m_started || waiting() || !hasMore() || !m_askPage)
        return false;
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
    return true;
}

void ListPager::received(int pageNum, int totalPage)
{
    m_received = pageNum >= m_firstPage ? pageNum : m_asked;
    m_totalPage = totalPage;
    m_lastArrived = true;
    if (!m_view)
        return;
    // The rows are added after this call, and rows added to a shown layout
    // count only once the events their adding posts have run: the check
    // goes behind those.
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &ListPager::askNextIfUnfilled); });
}

void ListPager::failed(const QString &token)
{
    if (!token.isEmpty() && token == m_outstanding)
        m_outstanding.clear();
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
    // A view being destroyed is no longer a scroll area: the cast, which
    // reads its dynamic type, leaves it alone before the pointer is read.
    const auto *view = qobject_cast<QAbstractScrollArea *>(watched);
    if (view && view == m_view && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        QTimer::singleShot(0, this, &ListPager::askNextIfUnfilled);
    return QObject::eventFilter(watched, event);
}

void ListPager::askNextIfUnfilled()
{
    // Without a scroll range the later pages could never be reached. A page
    // that was lost or refused waits for the user, not for the view: a
    // service that keeps refusing is not asked again and again.
    if (m_view && m_view->isVisible() && m_lastArrived && !waiting() && hasMore() && viewUnfilled())
        askNext();
}

bool ListPager::viewUnfilled() const
{
    const int height = m_view->viewport()->height();
    if (const auto *area = qobject_cast<const QScrollArea *>(m_view.data())) {
        // The content's wanted size follows new rows at once; the scroll
        // bar's range only after several passes of the event loop.
        const QWidget *content = area->widget();
        return !content || content->sizeHint().height() <= height;
    }
    if (const auto *table = qobject_cast<const QTableView *>(m_view.data()))
        return table->verticalHeader()->length() <= height;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(m_view.data())) {
        const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
        return rows == 0 || rows * view->sizeHintForRow(0) <= height;
    }
    return m_view->verticalScrollBar()->maximum() == 0;
}
