#pragma once

#include "network/net/FileUpDownInfo.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class TransferStoreWriter;

// The transfer store: one row per recorded upload or download in the SQLite
// table FileUpDown of "FileDataBase.db" in the system user's own application
// data folder, so that people sharing one installation never see, nor resume
// into, each other's transfers. Rows belong to the account that made them;
// rows created three or more days ago are removed when the store opens. Progress arrives many times a second
// and is only kept in memory; the destructor writes it once, at shutdown.
//
// Questions are answered from a copy of the rows read when the store opens;
// changes go to that copy at once and to the file through a writer thread
// (TransferStoreWriter), so no transfer waits for the disk to sync. A row
// written before the program is killed stays readable.
//
// The current user is the logged-in user's allUserId, read afresh by every
// operation. GUI thread only.
class FileUpDownLoadDataBase final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FileUpDownLoadDataBase)

public:
    // The store, created and opened on first use. The main window deletes it
    // at shutdown; a later call would create a fresh one.
    static FileUpDownLoadDataBase *instance();
    // Deletes the store if it was ever created; a session without transfers
    // never opens the database, not even to close it.
    static void destroyInstance();
    ~FileUpDownLoadDataBase() override;

    // The folder of "FileDataBase.db": the user's application data folder
    // (QStandardPaths::AppDataLocation) unless set before the first instance().
    static void setDirectory(const QString &directory);
    static QString databasePath();

    // A download with a fileId already recorded for the current user reuses
    // that row, which becomes underway again; anything else inserts a row.
    // The row id in decimal, or "" when the store cannot be written.
    QString addRecord(const QString &fileId, const QString &allFileId, const QString &md5, bool bDownload,
                      const QString &localPath, const QString &copyToPath, const QString &url,
                      qint64 processed, qint64 total);

    // Queries of the current user's rows.
    bool isUnderway(const QString &allFileId);
    QString md5ByAllFileId(const QString &allFileId);
    QString fileIdById(const QString &id);
    // True when a row of fileId names a local file that exists.
    bool localFileExists(const QString &fileId);
    // Another name of localFileExists, used by the document views.
    bool localPathByFileId(const QString &fileId) { return localFileExists(fileId); }
    QVector<FileUpDownInfo> underwayDownloads();

    // Any user's row; an empty record when there is none.
    FileUpDownInfo recordById(int id);

    // Updates of the current user's rows; true when the store is open (the
    // change is then made and on its way to the file).
    bool updateAllFileIdMd5(const QString &fileId, const QString &allFileId, const QString &md5);
    bool setUnderway(int id, bool underway);
    bool deleteRecord(int id);

    // Progress, kept in memory until the store is destroyed. Always true.
    bool updateProgress(int id, qint64 processed, qint64 total);
    bool updateProcessed(int id, qint64 processed);

    // Blocks until every change made so far is in the file, for readers of
    // the file itself.
    void waitForWrites();

private:
    struct Row
    {
        FileUpDownInfo info;
        QString allUserId;
        bool underway = false;
    };

    FileUpDownLoadDataBase();
    bool ensureOpen();
    bool loadRows();
    // The first of the current user's rows that match, in the order of their ids.
    Row *findRow(const std::function<bool(const Row &)> &matches);
    Row *rowOfUser(qint64 id);
    int progressIndex(int id) const;

    bool m_loaded = false;
    qint64 m_nextId = 1;
    QVector<Row> m_rows;
    std::unique_ptr<TransferStoreWriter> m_writer;
    QVector<FileUpDownInfo> m_progress;
};
