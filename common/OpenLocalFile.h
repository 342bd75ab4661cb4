#pragma once

#include <QString>

// Opening files that came from someone else. Only documents, archives, media
// and pictures go to the desktop's default application, known by their
// ending; for anything else (a script, a program, a name without a known
// ending) the folder that holds it is shown instead, so that opening a
// download never runs it.

// True for a file whose ending (in any letter case) is one of kinds 1 to 8.
// The content never counts: a picture stored without an ending (a chat
// picture) opens its folder.
bool opensDirectly(const QString &path);

// Opens path, or its folder when it must not open directly.
void openDownloadedFile(const QString &path);

// Opens a picture that may be stored without an ending (a chat picture kept
// under its id). Only a file whose content is a picture opens, and the desktop,
// which picks its program by the name, gets it under that picture format's
// ending: through a link of the program's own (OpenedPictures) when its own
// name says otherwise. False, with nothing opened, for anything that is not a
// picture.
bool openPicture(const QString &path);

// Shows the folder that holds path.
void openContainingFolder(const QString &path);
