#pragma once

#include <QString>

// Opening files that came from someone else. Only documents, archives, media
// and real pictures go to the desktop's default application; for anything
// else (a script, a program, a name without a known ending) the folder that
// holds it is shown instead, so that opening a download never runs it.

// True for a file of kinds 1 to 8 by its ending (in any case), or one whose
// content reads as a picture (chat pictures are stored without an ending).
bool opensDirectly(const QString &path);

// Opens path, or its folder when it must not open directly.
void openDownloadedFile(const QString &path);

// Shows the folder that holds path.
void openContainingFolder(const QString &path);
