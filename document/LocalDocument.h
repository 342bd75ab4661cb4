#pragma once

#include <QString>

// Whether the file at path is an edited kind that goes back to the service
// after a change: text, Word, Excel or PowerPoint.
bool isEditableDocument(const QString &path);
