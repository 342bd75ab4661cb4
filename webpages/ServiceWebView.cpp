#include "webpages/ServiceWebView.h"

#include "webpages/ServiceWebPage.h"

#include <QWebChannel>

ServiceWebView::ServiceWebView(const WebPageSetup &setup, QWidget *parent) : QWebEngineView(parent)
{
    auto *page = new ServiceWebPage(setup.isAllowed, this);
    setPage(page);
    if (!setup.channelObjects.isEmpty()) {
        auto *channel = new QWebChannel(page);
        for (auto it = setup.channelObjects.cbegin(); it != setup.channelObjects.cend(); ++it)
            channel->registerObject(it.key(), it.value());
        page->setWebChannel(channel);
    }
    if (setup.loadFinished)
        connect(this, &QWebEngineView::loadFinished, this, setup.loadFinished);
}

QWidget *ServiceWebView::widget()
{
    return this;
}

void ServiceWebView::load(const QUrl &url)
{
    QWebEngineView::load(url);
}

void ServiceWebView::stop()
{
    QWebEngineView::stop();
}

QUrl ServiceWebView::url() const
{
    return QWebEngineView::url();
}
