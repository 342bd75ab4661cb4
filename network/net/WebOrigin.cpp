/*
 * Compares an address with the configured web base; path and query play no part.
 */
#include "network/net/WebOrigin.h"

#include "network/net/ServerSetting.h"

#include <QUrl>

namespace {

// Fills in the default port, so https without a port equals https with 443; other schemes give -1.
int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

namespace WebOrigin {

bool isServiceSite(const QUrl &url)
{
    const QUrl service(ServerSetting::webBase());
    return url.isValid() && !url.host().isEmpty() &&
           url.scheme().compare(service.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
           effectivePort(url) == effectivePort(service);
}

} // namespace WebOrigin
