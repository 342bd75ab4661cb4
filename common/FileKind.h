#pragma once

#include <QString>

// Maps a document to one of the ten file kinds that index the file-kind icon
// lists: 0 folder, 1 text, 2 Word, 3 Excel, 4 PowerPoint, 5 archive, 6 PDF,
// 7 image, 8 audio and video, 9 anything else.
//
// isFile is "N" for a folder; text is a file name, a bare format ("docx") or
// "." followed by a suffix. Endings are compared case-sensitively, as the
// service and the stored documents spell them.
int getFileKind(const QString &isFile, const QString &text);

// The kind of a file by its whole ending (the text after the last dot),
// matched exactly and in any letter case: "X.PDF" is a PDF, "x.arm" no "rm"
// video. 9 for any other ending.
int fileKindOfEnding(const QString &ending);
