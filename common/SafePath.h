#pragma once

#include <QString>

// Every file name that comes from the service, a peer or the user passes
// through here before it touches the disk, so that no name can reach outside
// the folder it is meant for.
namespace SafePath {

// The name reduced to a plain base name: lone surrogates become U+FFFD and
// control characters are dropped first, then only the last path component
// is kept, without leading or trailing blanks and without trailing dots; never
// empty, and short enough for the file system. Chinese and ordinary
// punctuation stay as they are.
QString safeFileName(const QString &name);

// dir + "/" + the safe form of name, cleaned; "" when dir is empty or the
// result would not lie inside dir.
QString joinInside(const QString &dir, const QString &name);

// True when path, once cleaned, lies strictly below dir.
bool isInside(const QString &dir, const QString &path);

} // namespace SafePath
