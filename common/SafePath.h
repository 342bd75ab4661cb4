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

// The safe form of name with "(number)" before its whole ending, the part
// from its first dot on ("合同(1).docx", "卷宗(2).tar.gz"), so that whatever
// reads the ending reads the same one; the stem is shortened to make room.
// Number 0 gives the safe form itself.
QString numberedName(const QString &name, int number);

// dir + "/" + the safe form of name, cleaned; "" when dir is empty or the
// result would not lie inside dir.
QString joinInside(const QString &dir, const QString &name);

// True when path, once cleaned, lies strictly below dir.
bool isInside(const QString &dir, const QString &path);

} // namespace SafePath
