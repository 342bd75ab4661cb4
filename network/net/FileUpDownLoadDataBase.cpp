/*
 * Keeps the recorded transfers in memory and mirrors changes to them in an SQLite table. The row
 * operations go through ensureOpen(), which loads the rows over a short-lived connection and then
 * starts the writer that carries later changes to the file. Lookups read m_rows alone; changes
 * edit m_rows and queue matching SQL, so both halves of a change must be kept in step. Progress
 * takes another path: it collects in m_progress and is queued by the destructor, before the writer
 * is released.
 */
#include "network/net/FileUpDownLoadDataBase.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "network/net/TransferStoreWriter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>

namespace {

// Set by instance() and cleared by the destructor, so deleting the store directly leaves no
// dangling pointer here.
FileUpDownLoadDataBase *s_store = nullptr;
// While this is empty, databasePath() falls back to the application data folder.
QString s_directory;

// The connection that reads the rows when the store opens; a name of its own,
// so that no other database user of the program can close or replace it.
const QString kConnectionName = QStringLiteral("FileUpDownLoadDataBase");
// Used only to look the table up in db.tables(); the SQL statements spell the name out, so a
// rename must change both.
const QString kTable = QStringLiteral("FileUpDown");
// Rows created this long ago or earlier are dropped when the store opens.
// Both sides in local time: createdTime is filled with local time.
const QString kExpiredRows = QStringLiteral("date('now', 'localtime', '-3 day') >= date(createdTime)");

// Columns are read by name, so their order in the table does not matter. The owner and the
// underway flag have no field in FileUpDownInfo; loadRows() reads them itself.
FileUpDownInfo readRow(const QSqlQuery &query)
{
    const QSqlRecord row = query.record();
    FileUpDownInfo info;
    info.id = QString::number(row.value(QStringLiteral("id")).toLongLong());
    info.fileId = row.value(QStringLiteral("fileId")).toString();
    info.MD5 = row.value(QStringLiteral("MD5")).toString();
    info.allFileId = row.value(QStringLiteral("allFileId")).toString();
    info.bDownload = row.value(QStringLiteral("bDownload")).toInt() != 0;
    info.localPath = row.value(QStringLiteral("localPath")).toString();
    info.copyToPath = row.value(QStringLiteral("copyToPath")).toString();
    info.url = row.value(QStringLiteral("url")).toString();
    info.processed = row.value(QStringLiteral("processed")).toLongLong();
    info.total = row.value(QStringLiteral("total")).toLongLong();
    return info;
}

// The largest number a query answers, 0 when it answers none.
qint64 largestStoredNumber(QSqlQuery &query, const QString &statement)
{
    // max(id) on an empty table still answers one row holding NULL, which toLongLong() turns into
    // 0. The sequence query may answer no row at all, which also gives 0.
    return query.exec(statement) && query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace

FileUpDownLoadDataBase *FileUpDownLoadDataBase::instance()
{
    if (!s_store)
        s_store = new FileUpDownLoadDataBase;
    return s_store;
}

void FileUpDownLoadDataBase::destroyInstance()
{
    delete s_store;
}

void FileUpDownLoadDataBase::setDirectory(const QString &directory)
{
    // Does not move a store that is already open: its writer was given the earlier path.
    s_directory = directory;
}

QString FileUpDownLoadDataBase::databasePath()
{
    // Qt derives this location from the organization and application names, so those must be set
    // before the path is first asked for.
    const QString directory = s_directory.isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                  : s_directory;
    return directory + QStringLiteral("/FileDataBase.db");
}

FileUpDownLoadDataBase::FileUpDownLoadDataBase()
{
    // SQLite creates a missing database file but not the folder around it.
    QDir().mkpath(QFileInfo(databasePath()).path());
    if (!ensureOpen())
        qCDebug(lcStore) << "dataBase open failure";
}

FileUpDownLoadDataBase::~FileUpDownLoadDataBase()
{
    // Without a writer the store never opened, so there is no row the progress could belong to.
    if (m_writer) {
        // The update matches on the account as well, so progress is stored only for rows of
        // whoever is the current user at this moment.
        const QString user = Global::currentUserId();
        for (const FileUpDownInfo &entry : qAsConst(m_progress))
            m_writer->enqueue(
                QStringLiteral(
                    "update FileUpDown set processed = ?, total = ? where id = ? and allUserId = ?"),
                {entry.processed, entry.total, entry.id.toLongLong(), user});
    }
    // Waits for the writer: what was changed is in the file before a new store reads it.
    m_writer.reset();
    if (s_store == this)
        s_store = nullptr;
}

// Every operation opens the store when it is not open yet, so a store that
// could not be opened at creation still works once it can.
bool FileUpDownLoadDataBase::ensureOpen()
{
    // Once m_loaded is true, m_writer exists too; this is why the callers use it without a check
    // after a successful ensureOpen().
    if (m_loaded)
        return true;
    // On failure nothing has been added to m_rows, so a later attempt can load again without
    // duplicating rows.
    if (!loadRows())
        return false;
    m_loaded = true;
    // The table is made and old rows go on the writer's thread: both sync the file.
    m_writer = std::make_unique<TransferStoreWriter>(databasePath());
    // Queued before anything else, because on a first start the inserts that follow need the
    // table.
    m_writer->enqueue(
        QStringLiteral("create table if not exists FileUpDown(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "allUserId text, fileId text, allFileId text, MD5 text, bDownload int, "
                       "url text, localPath text, copyToPath text, processed INTEGER, "
                       "total INTEGER, bUnderway int, createdTime timestamp not null default "
                       "(datetime('now','localtime')))"));
    // Uses the same condition as the select in loadRows(), so the file loses just the rows that
    // were left out of memory.
    m_writer->enqueue(QStringLiteral("DELETE FROM FileUpDown WHERE ") + kExpiredRows);
    return true;
}

// Reads the rows that are not expired, and where new row ids start. Reading
// never syncs the file.
bool FileUpDownLoadDataBase::loadRows()
{
    bool opened = false;
    {
        // This block makes the database handle and its query go out of scope before
        // removeDatabase(); Qt requires that no object still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
        db.setDatabaseName(databasePath());
        opened = db.open();
        // On a first start there is no table yet: m_rows stays empty and ids begin at the default
        // of m_nextId, 1.
        if (opened && db.tables().contains(kTable)) {
            QSqlQuery query(db);
            // Whole dates are compared. On the 10th the limit is the 7th, so a row created at any
            // time on the 7th is skipped and one from the 8th is kept. The order by id is what
            // lets findRow() return the lowest matching id.
            if (query.exec(QStringLiteral("select * from FileUpDown where not (%1) order by id")
                               .arg(kExpiredRows))) {
                while (query.next()) {
                    Row row;
                    row.info = readRow(query);
                    row.allUserId = query.value(QStringLiteral("allUserId")).toString();
                    row.underway = query.value(QStringLiteral("bUnderway")).toInt() == 1;
                    m_rows.append(row);
                }
            } else {
                qCDebug(lcStore) << "select failure" << query.lastError();
            }
            // An AUTOINCREMENT table never hands out an id twice, not even
            // the id of a deleted row.
            m_nextId =
                1 + std::max(largestStoredNumber(query, QStringLiteral("select max(id) from FileUpDown")),
                             largestStoredNumber(query, QStringLiteral("select seq from sqlite_sequence "
                                                                       "where name = 'FileUpDown'")));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
    return opened;
}

FileUpDownLoadDataBase::Row *FileUpDownLoadDataBase::findRow(const std::function<bool(const Row &)> &matches)
{
    // Read once per search, so all rows are compared with the same account.
    const QString user = Global::currentUserId();
    // The returned pointer leads into m_rows and is valid only until rows are added or removed, so
    // callers use it at once and do not store it.
    for (Row &row : m_rows) {
        if (row.allUserId == user && matches(row))
            return &row;
    }
    return nullptr;
}

FileUpDownLoadDataBase::Row *FileUpDownLoadDataBase::rowOfUser(qint64 id)
{
    // Ids are stored as decimal text and compared as numbers here.
    return findRow([id](const Row &row) { return row.info.id.toLongLong() == id; });
}

QString FileUpDownLoadDataBase::addRecord(const QString &fileId, const QString &allFileId, const QString &md5,
                                          bool bDownload, const QString &localPath, const QString &copyToPath,
                                          const QString &url, qint64 processed, qint64 total)
{
    if (!ensureOpen())
        return QString();
    const QString user = Global::currentUserId();

    // An empty fileId identifies nothing, so such transfers get a row each instead of overwriting
    // one another. bDownload is not part of the match; it is overwritten with the new value.
    Row *row =
        fileId.isEmpty() ? nullptr : findRow([&fileId](const Row &r) { return r.info.fileId == fileId; });
    if (row) {
        row->info.allFileId = allFileId;
        row->info.MD5 = md5;
        row->info.bDownload = bDownload;
        row->info.localPath = localPath;
        row->info.url = url;
        row->info.processed = processed;
        row->info.total = total;
        row->info.copyToPath = copyToPath;
        row->underway = true;
        // The values are bound by position, in the order of the question marks, which differs from
        // the order of the parameters. createdTime is not touched, so a reused row still expires
        // by its first date.
        m_writer->enqueue(QStringLiteral("update FileUpDown set allFileId = ?, MD5 = ?, bDownload = ?, "
                                         "localPath = ?, url = ?, processed = ?, total = ?, bUnderway = 1, "
                                         "copyToPath = ? where id = ?"),
                          {allFileId, md5, int(bDownload), localPath, url, processed, total, copyToPath,
                           row->info.id.toLongLong()});
        return row->info.id;
    }

    Row added;
    // The id is chosen here rather than by SQLite, so the caller gets it without waiting for the
    // insert. If the highest stored id is 7 but the sequence stands at 12, the first new row gets
    // 13.
    const qint64 id = m_nextId++;
    added.info.id = QString::number(id);
    added.info.fileId = fileId;
    added.info.allFileId = allFileId;
    added.info.MD5 = md5;
    added.info.bDownload = bDownload;
    added.info.localPath = localPath;
    added.info.copyToPath = copyToPath;
    added.info.url = url;
    added.info.processed = processed;
    added.info.total = total;
    added.allUserId = user;
    added.underway = true;
    // Appending keeps m_rows sorted by id, since m_nextId only grows.
    m_rows.append(added);
    // createdTime is left out so that the column default fills in the local time.
    m_writer->enqueue(
        QStringLiteral(
            "insert into FileUpDown(id, fileId, allUserId, allFileId, MD5, bDownload, localPath, url, "
            "processed, total, copyToPath, bUnderway) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
        {id, fileId, user, allFileId, md5, int(bDownload), localPath, url, processed, total, copyToPath});
    return added.info.id;
}

bool FileUpDownLoadDataBase::isUnderway(const QString &allFileId)
{
    // Rows recorded without an allFileId would otherwise match an empty argument.
    if (allFileId.isEmpty() || !ensureOpen())
        return false;
    const Row *row = findRow([&allFileId](const Row &r) { return r.info.allFileId == allFileId; });
    return row && row->underway;
}

QString FileUpDownLoadDataBase::md5ByAllFileId(const QString &allFileId)
{
    if (!ensureOpen())
        return QString();
    const Row *row = findRow([&allFileId](const Row &r) { return r.info.allFileId == allFileId; });
    // An empty answer can mean a closed store, no matching row or a row recorded without an MD5.
    return row ? row->info.MD5 : QString();
}

QString FileUpDownLoadDataBase::fileIdById(const QString &id)
{
    if (!ensureOpen())
        return QString();
    // Text that is not a number converts to 0, which matches no row because ids start at 1.
    const Row *row = rowOfUser(id.toLongLong());
    return row ? row->info.fileId : QString();
}

bool FileUpDownLoadDataBase::localFileExists(const QString &fileId)
{
    if (!ensureOpen())
        return false;
    const Row *row = findRow([&fileId](const Row &r) { return r.info.fileId == fileId; });
    // The disk is checked on each call, so a file deleted since its transfer gives false even
    // though its row remains.
    return row && !row->info.localPath.isEmpty() && QFileInfo::exists(row->info.localPath);
}

QVector<FileUpDownInfo> FileUpDownLoadDataBase::underwayDownloads()
{
    QVector<FileUpDownInfo> rows;
    if (!ensureOpen())
        return rows;
    const QString user = Global::currentUserId();
    for (const Row &row : qAsConst(m_rows)) {
        // The copies carry the processed value from loading or from the last addRecord(); newer
        // progress of this session is only in m_progress.
        if (row.allUserId == user && row.underway && row.info.bDownload)
            rows.append(row.info);
    }
    return rows;
}

FileUpDownInfo FileUpDownLoadDataBase::recordById(int id)
{
    if (!ensureOpen())
        return FileUpDownInfo();
    // Searches m_rows directly because findRow() would limit the result to the current user.
    for (const Row &row : qAsConst(m_rows)) {
        if (row.info.id.toLongLong() == id)
            return row.info;
    }
    return FileUpDownInfo();
}

bool FileUpDownLoadDataBase::updateAllFileIdMd5(const QString &fileId, const QString &allFileId,
                                                const QString &md5)
{
    if (!ensureOpen())
        return false;
    const QString user = Global::currentUserId();
    // Changes every matching row, not just the first, as the SQL update below does.
    for (Row &row : m_rows) {
        if (row.allUserId == user && row.info.fileId == fileId) {
            row.info.allFileId = allFileId;
            row.info.MD5 = md5;
        }
    }
    m_writer->enqueue(
        QStringLiteral("update FileUpDown set allFileId = ?, MD5 = ? where fileId = ? and allUserId = ?"),
        {allFileId, md5, fileId, user});
    return true;
}

bool FileUpDownLoadDataBase::setUnderway(int id, bool underway)
{
    if (!ensureOpen())
        return false;
    Row *row = rowOfUser(id);
    // An unknown id, or one of another account, changes nothing and still answers true: the result
    // tells only whether the store is open.
    if (!row)
        return true;
    row->underway = underway;
    m_writer->enqueue(QStringLiteral("update FileUpDown set bUnderway = ? where id = ? and allUserId = ?"),
                      {int(underway), id, row->allUserId});
    return true;
}

bool FileUpDownLoadDataBase::deleteRecord(int id)
{
    // Progress is dropped first, even if the store cannot be opened, so the destructor does not
    // queue an update for a deleted row.
    const int index = progressIndex(id);
    if (index >= 0)
        m_progress.remove(index);
    if (!ensureOpen())
        return false;
    const Row *row = rowOfUser(id);
    if (!row)
        return true;
    // Must come before the removal below, after which row no longer points at this record.
    m_writer->enqueue(QStringLiteral("delete from FileUpDown where id = ? and allUserId = ?"),
                      {id, row->allUserId});
    // The distance from the start of the array turns the pointer found by rowOfUser() back into an
    // index.
    m_rows.remove(int(row - m_rows.constData()));
    qCDebug(lcStore) << "deleteData succeed!";
    return true;
}

void FileUpDownLoadDataBase::waitForWrites()
{
    // With no writer nothing has been queued. Progress still held in m_progress is not covered by
    // this wait.
    if (m_writer)
        m_writer->waitForWrites();
}

bool FileUpDownLoadDataBase::updateProgress(int id, qint64 processed, qint64 total)
{
    // Removing the old entry before appending keeps at most one per id, with the latest update at
    // the end. The store need not be open for this.
    const int index = progressIndex(id);
    if (index >= 0)
        m_progress.remove(index);
    FileUpDownInfo entry;
    entry.id = QString::number(id);
    entry.processed = processed;
    entry.total = total;
    m_progress.append(entry);
    return true;
}

bool FileUpDownLoadDataBase::updateProcessed(int id, qint64 processed)
{
    const int index = progressIndex(id);
    // Without an earlier updateProgress() the total is unknown, so no entry is made.
    if (index < 0)
        return true;
    // The total is carried over: an entry at 100 of 1000 updated with 400 becomes 400 of 1000 and
    // moves to the end.
    FileUpDownInfo entry = m_progress.takeAt(index);
    entry.processed = processed;
    m_progress.append(entry);
    return true;
}

int FileUpDownLoadDataBase::progressIndex(int id) const
{
    for (int i = 0; i < m_progress.size(); ++i) {
        if (m_progress.at(i).id.toInt() == id)
            return i;
    }
    // Callers must test for -1 before using the result as an index.
    return -1;
}
