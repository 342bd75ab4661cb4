#pragma once

#include <QString>

// One row of the transfer store, or one entry of its progress list (where
// only id, processed and total carry values).
struct FileUpDownInfo
{
    QString id; // the row id in decimal: the transfer's key everywhere
    QString fileId;
    QString MD5;
    QString allFileId;
    bool bDownload = false;
    QString localPath;
    QString copyToPath;
    QString url;
    qint64 processed = 0;
    qint64 total = 0;
};
