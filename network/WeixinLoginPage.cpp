/*
 * Confines the sign-in view to the service's origin and gives its page the web-channel script. The
 * constructor registers the script once, and Qt then runs it for each new top document. Every
 * navigation passes through acceptNavigationRequest, which applies isServiceOrigin to the main
 * frame only.
 */
#include "network/WeixinLoginPage.h"

#include "network/net/ServerSetting.h"

#include <QDebug>
#include <QFile>
#include <QUrl>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

WeixinLoginPage::WeixinLoginPage(QObject *parent) : QWebEnginePage(parent)
{
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelScript.open(QIODevice::ReadOnly)) {
        qWarning() << "WeixinLoginPage: the web-channel script is missing";
        return;
    }
    QWebEngineScript script;
    script.setName(QStringLiteral("qwebchannel"));
    script.setSourceCode(QString::fromUtf8(channelScript.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The main world is the one the page's own scripts run in; in an isolated world they could not
    // see the channel's objects.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    scripts().insert(script);
}

bool WeixinLoginPage::isServiceOrigin(const QUrl &url)
{
    const QUrl service(ServerSetting::webBase());
    return url.isValid() && !url.host().isEmpty() &&
           url.scheme().compare(service.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
           effectivePort(url) == effectivePort(service);
}

bool WeixinLoginPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && !isServiceOrigin(url)) {
        // The query is left out of the log because it may carry sign-in parameters.
        qDebug() << "WeixinLoginPage: refused navigation to" << url.toDisplayString(QUrl::RemoveQuery);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *WeixinLoginPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type)
    return nullptr;
}
