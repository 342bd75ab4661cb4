#pragma once

#include <QString>

// Where the local copy of one service file is kept below folder: a folder of
// its own, named after the key the service gives that file, holding the file
// under its (safe) name. Two files of one name never share a copy, so a copy
// that is open or watched is never overwritten by another file, and an edit
// saved in it belongs to one file only; the same file opened again finds its
// copy where it left it.
//
// A key of plain letters, digits, "-", "_" and "." (not first or last) names the
// folder as it is; any other key is named by its hash, so no two keys share
// a folder and none leads outside folder. The folder is created. A link
// under the key's name or under the file's name gives way (what it named is
// left as it is), so the copy is never read or written through one. "" when
// folder or key is empty or the folder cannot be made; the user is told why
// in an error tip when something else already lies where the folder goes.
QString ownCopyPath(const QString &folder, const QString &fileKey, const QString &name);
