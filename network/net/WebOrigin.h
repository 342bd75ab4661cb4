#pragma once

class QUrl;

// The origin of the service's web site, which alone may show pages that talk
// to the program.
namespace WebOrigin {

// Whether url has the scheme, host and port of the service's web site.
bool isServiceSite(const QUrl &url);

} // namespace WebOrigin
