/*
 * Turns scrolling and newly added rows into page requests: both paths end in askNextPage, which
 * gets a token from the pager and hands it to the stored callback.
 */
#include "marketplace/ScrollPaging.h"

#include "marketplace/SelvardPager.h"
#include "network/net/NetworkOption.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

void ScrollPaging::follow(QScrollArea *area, NetworkOption *option, AskPage askPage)
{
    watch(area, option, std::move(askPage));
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ScrollPaging::scrolled);
}

void ScrollPaging::scrolled(int value)
{
    // Without a scroll range both value and maximum are 0, which is not a scroll to the end; at
    // 300 of 300 the next page is asked for.
    if (m_area && value != 0 && value == m_area->verticalScrollBar()->maximum())
        askNextPage();
}

void ScrollPaging::watch(QScrollArea *area, NetworkOption *option, AskPage askPage)
{
    m_area = area;
    m_askPage = std::move(askPage);
    if (option) {
        connect(option, &NetworkOption::signalTransferFinished, this,
                [this](const QString &, bool succeeded) {
                    // Tells the pager, so the page can be asked for again.
                    if (!succeeded)
                        m_pager.failed();
                });
    }
}

void ScrollPaging::pageAdded()
{
    // The scroll range is known once the new rows are laid out.
    QTimer::singleShot(0, this, &ScrollPaging::askNextPageIfAllFits);
}

void ScrollPaging::askNextPage()
{
    const QString token = m_pager.next();
    // An empty token means there is nothing to request now.
    if (!token.isEmpty())
        m_askPage(token);
}

void ScrollPaging::askNextPageIfAllFits()
{
    if (m_area && m_area->isVisible() && SelvardPager::fitsWithoutScrolling(m_area))
        askNextPage();
}
