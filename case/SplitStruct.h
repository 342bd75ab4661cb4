#pragma once

#include <QMetaType>
#include <QString>

// One page range of a PDF being split: the file it becomes and the dossier
// type it is filed under.
struct SplitStruct
{
    QString dossierTypeId;
    // The output file's name, also the name it is uploaded under.
    QString fileName;
    // Counted from 1, both included; -1 shows an empty page field.
    int startPage = -1;
    int endPage = -1;
    // Empty until the range was first accepted.
    QString splitId;
    // Position within its dossier type, given by the upload.
    int sort = 0;
};

Q_DECLARE_METATYPE(SplitStruct)
