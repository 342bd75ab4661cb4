#pragma once

#include <QString>

#include <functional>

class QObject;

// The client avatars of the marketplace's cards and pages. One file per
// avatar address in the shared head-image cache, named by a hash of the
// address, so namesakes never share a picture and a changed picture is
// fetched anew. A page applies a finished fetch only while it still shows
// that address.
namespace SelvardAvatar {

// The cache file of the address; "" for an empty address.
QString cachePath(const QString &url);

// Calls show(path) at once when the file is cached or the address is empty
// (path then names no file, so the default head is drawn); otherwise fetches
// the address and calls show(path) on the receiver's thread when done.
void load(const QString &url, QObject *receiver, const std::function<void(QString)> &show);

} // namespace SelvardAvatar
