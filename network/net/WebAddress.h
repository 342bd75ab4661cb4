#pragma once

class QUrl;

// The one rule for addresses that come from the service and are fetched
// without the user choosing them (downloads, pictures, their redirects): only
// the web's own schemes, so that no reply can make the program read a local
// file or talk another protocol, and never from https down to http.
namespace WebAddress {

// http or https with a host.
bool isWeb(const QUrl &url);

// A redirect from "from" to "to" may be followed.
bool mayRedirect(const QUrl &from, const QUrl &to);

} // namespace WebAddress
