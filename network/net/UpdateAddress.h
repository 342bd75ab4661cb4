#pragma once

#include <QHostAddress>
#include <QUrl>

// Where an update archive may come from. The archive is unpacked over the
// installation, so it must come over https; plain http only from the
// development service on this machine. Both Torvale (before it hands over)
// and Update (before it downloads, and on every redirect) ask this.
namespace UpdateAddress {

inline bool isAccepted(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

} // namespace UpdateAddress
