#pragma once

#include <QWebEnginePage>

class QUrl;

// The page of the WeChat sign-in view. It stays on the origin of the
// service's web site: a navigation of the page to any other origin is refused
// and no new window opens, so the application object it reaches over the web
// channel only ever talks to the service's own page. Frames inside the page
// may come from elsewhere (a QR code provider): the web channel is reachable
// from the top document only. The web-channel script is put into each top
// document before the page's scripts run.
class WeixinLoginPage final : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY(WeixinLoginPage)

public:
    explicit WeixinLoginPage(QObject *parent);

    // Whether url has the scheme, host and port of the service's web site.
    static bool isServiceOrigin(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
};
