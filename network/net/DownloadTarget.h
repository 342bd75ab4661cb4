#pragma once

#include <QString>

// Where downloads may write. Callers build a download target as a folder of
// their own followed by a name from the service; the parts of that path that
// no caller vouches for are made safe here before any file is opened.
namespace DownloadTarget {

// The current user's download folder: the "fileDir" setting, under which
// every folder of the user's own files lies.
QString folder();

// True when path, once cleaned, lies inside the current download folder.
bool isInsideFolder(const QString &path);

} // namespace DownloadTarget

// The download target made safe; "" when no safe target exists. Below the
// download folder, and for a relative target (relative to the working
// folder), every part of the path becomes a safe name of its own. Elsewhere
// the folder is the caller's choice (a save dialog) and only the name is
// made safe. Everything from the first ".." on is one name, as callers join
// a name to a folder. A path that needs no change comes back unchanged.
QString safeDownloadTarget(const QString &localPath);
