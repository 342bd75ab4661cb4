#pragma once

#include <QWebEnginePage>

#include <functional>

// A page that keeps its top document on the addresses it is allowed, so that
// objects it reaches over the web channel only ever talk to those pages: any
// other navigation of the top document is refused and no new window opens.
// The web-channel script is put into each top document before the page's
// own scripts run; frames inside the page get no channel.
class ServiceWebPage final : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY(ServiceWebPage)

public:
    ServiceWebPage(std::function<bool(const QUrl &)> isAllowed, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    std::function<bool(const QUrl &)> m_isAllowed;
};
