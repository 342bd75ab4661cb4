/*
 * Builds a web page whose top document is checked against a caller-supplied predicate before each
 * navigation, and which carries the web-channel script. The constructor reads the script from the
 * Qt resources and registers it once; the engine then runs it for each new top document.
 * Navigation inside frames skips the predicate and goes straight to the base class.
 */
#include "webpages/ServiceWebPage.h"

#include <QDebug>
#include <QFile>
#include <QUrl>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

ServiceWebPage::ServiceWebPage(std::function<bool(const QUrl &)> isAllowed, QObject *parent)
    : QWebEnginePage(parent), m_isAllowed(std::move(isAllowed))
{
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // Without the resource the page still loads and still checks addresses, but its documents get
    // no channel script.
    if (!channelScript.open(QIODevice::ReadOnly)) {
        qWarning() << "ServiceWebPage: the web-channel script is missing";
        return;
    }
    QWebEngineScript script;
    script.setName(QStringLiteral("qwebchannel"));
    script.setSourceCode(QString::fromUtf8(channelScript.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The main world is the one the page's own scripts run in, so they can see what this script
    // defines; an isolated world would hide it.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    scripts().insert(script);
}

bool ServiceWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // An empty predicate refuses every top-level address, so a caller that forgets it gets a page
    // that goes nowhere.
    if (isMainFrame && !(m_isAllowed && m_isAllowed(url))) {
        // The query is cut off so that parameters carried in the address stay out of the log.
        qDebug() << "ServiceWebPage: refused navigation to" << url.toDisplayString(QUrl::RemoveQuery);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *ServiceWebPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type)
    return nullptr;
}
