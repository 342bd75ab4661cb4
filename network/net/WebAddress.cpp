/*
 * Judges addresses by scheme, host and validity, without any network access; mayRedirect applies
 * isWeb to the target.
 */
#include "network/net/WebAddress.h"

#include <QUrl>

namespace WebAddress {

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool mayRedirect(const QUrl &from, const QUrl &to)
{
    const bool fromHttps = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toHttps = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // http to https passes and https to http fails; equal schemes pass.
    return isWeb(to) && (toHttps || !fromHttps);
}

} // namespace WebAddress
