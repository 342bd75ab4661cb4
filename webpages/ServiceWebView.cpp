/*
 * Puts a QWebEngineView behind the WebPage interface and configures it from a WebPageSetup. The
 * constructor makes the page, applies the script and local-access settings, installs the page and
 * then adds the web channel and the load callback if the setup has them. The remaining methods
 * pass on to the base view.
 */
#include "webpages/ServiceWebView.h"

#include "webpages/ServiceWebPage.h"

#include <QWebChannel>
#include <QWebEngineSettings>

ServiceWebView::ServiceWebView(const WebPageSetup &setup, QWidget *parent) : QWebEngineView(parent)
{
    auto *page = new ServiceWebPage(setup.isAllowed, this);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, setup.javaScript);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, setup.localContentAccess);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, setup.localContentAccess);
    setPage(page);
    if (!setup.channelObjects.isEmpty()) {
        // The page owns the channel, but registering an object does not pass its ownership on, so
        // the setup's objects must be kept alive elsewhere.
        auto *channel = new QWebChannel(page);
        // Objects are registered before the channel reaches the page, because QWebChannel expects
        // them to be there before a client initialises.
        for (auto it = setup.channelObjects.cbegin(); it != setup.channelObjects.cend(); ++it)
            channel->registerObject(it.key(), it.value());
        page->setWebChannel(channel);
    }
    // The callback is optional. With the view as context object, the connection ends when the view
    // is destroyed.
    if (setup.loadFinished)
        connect(this, &QWebEngineView::loadFinished, this, setup.loadFinished);
}

QWidget *ServiceWebView::widget()
{
    return this;
}

void ServiceWebView::load(const QUrl &url)
{
    // The class qualifier is needed here and in the methods below: an unqualified call would find
    // this override and recurse without end.
    QWebEngineView::load(url);
}

void ServiceWebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    QWebEngineView::setHtml(html, baseUrl);
}

void ServiceWebView::stop()
{
    QWebEngineView::stop();
}

QUrl ServiceWebView::url() const
{
    return QWebEngineView::url();
}

void ServiceWebView::back()
{
    QWebEngineView::back();
}
