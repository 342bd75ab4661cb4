#include "marketplace/SelvardPager.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>

QString SelvardPager::restart()
{
    m_page = 1;
    m_receivedPage = 0;
    m_totalPage = 0;
    m_waiting = true;
    return m_generation.next();
}

QString SelvardPager::next()
{
    if (m_waiting || !hasMore())
        return QString();
    ++m_page;
    m_waiting = true;
    return m_generation.current();
}

bool SelvardPager::accept(const QString &token)
{
    if (token != m_generation.current())
        return false;
    m_waiting = false;
    return true;
}

void SelvardPager::received(int pageNum, int totalPage)
{
    m_page = pageNum > 0 ? pageNum : m_page;
    m_receivedPage = m_page;
    m_totalPage = totalPage;
}

void SelvardPager::failed()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (m_receivedPage > 0)
        m_page = m_receivedPage;
}

void SelvardPager::refused()
{
    m_page = m_receivedPage > 0 ? m_receivedPage : 1;
}

bool SelvardPager::fitsWithoutScrolling(const QScrollArea *area)
{
    // Read from the content's wanted size: the scroll bar's range follows the
    // new rows only after several passes of the event loop.
    const QWidget *content = area->widget();
    return content && content->sizeHint().height() <= area->viewport()->height();
}

bool SelvardPager::fitsWithoutScrolling(const QTableView *table)
{
    // The header knows the rows as soon as they are inserted.
    return table->verticalHeader()->length() <= table->viewport()->height();
}
