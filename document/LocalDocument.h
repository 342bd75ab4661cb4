#pragma once

#include <QString>

// Shows a downloaded working copy to the user. Documents (text, Office, PDF,
// pictures, audio and video) open in the desktop's application for their
// type; any other file only has its folder shown, so a program or script
// that came from the service never starts from a double click.
void openLocalDocument(const QString &path);

// Whether the file at path is an edited kind that goes back to the service
// after a change: text, Word, Excel or PowerPoint.
bool isEditableDocument(const QString &path);
