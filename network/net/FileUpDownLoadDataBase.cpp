#include "network/net/FileUpDownLoadDataBase.h"

#include "common/Global.h"
#include "common/LogCategories.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVariant>

namespace {

FileUpDownLoadDataBase *s_store = nullptr;
QString s_directory;

// A connection of its own, so that no other database user of the program
// can close or replace it.
const QString kConnectionName = QStringLiteral("FileUpDownLoadDataBase");
const QString kTable = QStringLiteral("FileUpDown");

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

// Runs a prepared statement with its values bound in order.
bool run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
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
    s_directory = directory;
}

QString FileUpDownLoadDataBase::databasePath()
{
    const QString directory = s_directory.isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                  : s_directory;
    return directory + QStringLiteral("/FileDataBase.db");
}

FileUpDownLoadDataBase::FileUpDownLoadDataBase()
{
    QDir().mkpath(QFileInfo(databasePath()).path());
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
    m_db.setDatabaseName(databasePath());
    if (!ensureOpen())
        qCDebug(lcStore) << "dataBase open failure";
}

FileUpDownLoadDataBase::~FileUpDownLoadDataBase()
{
    if (!m_progress.isEmpty() && ensureOpen()) {
        const QString user = Global::currentUserId();
        for (const FileUpDownInfo &entry : qAsConst(m_progress)) {
            QSqlQuery query(m_db);
            if (!run(query,
                     QStringLiteral(
                         "update FileUpDown set processed = ?, total = ? where id = ? and allUserId = ?"),
                     {entry.processed, entry.total, entry.id.toLongLong(), user}))
                qCDebug(lcStore) << "update error = " << query.lastError();
        }
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
    if (s_store == this)
        s_store = nullptr;
}

// Every operation opens the connection when it is not open yet, so a store
// that could not be opened at creation still works once it can.
bool FileUpDownLoadDataBase::ensureOpen()
{
    if (m_db.isOpen())
        return true;
    if (!m_db.open())
        return false;
    prepareTable();
    return true;
}

void FileUpDownLoadDataBase::prepareTable()
{
    QSqlQuery query(m_db);
    if (m_db.tables().contains(kTable)) {
        // Both sides in local time: createdTime is filled with local time.
        query.exec(QStringLiteral(
            "DELETE FROM FileUpDown WHERE date('now', 'localtime', '-3 day') >= date(createdTime);"));
        return;
    }
    if (!query.exec(QStringLiteral("create table FileUpDown(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "allUserId text, fileId text, allFileId text, MD5 text, bDownload int, "
                                   "url text, localPath text, copyToPath text, processed INTEGER, "
                                   "total INTEGER, bUnderway int, createdTime timestamp not null default "
                                   "(datetime('now','localtime')))")))
        qCDebug(lcStore) << "Error: Fail to create table." << query.lastError();
}

QString FileUpDownLoadDataBase::addRecord(const QString &fileId, const QString &allFileId, const QString &md5,
                                          bool bDownload, const QString &localPath, const QString &copyToPath,
                                          const QString &url, qint64 processed, qint64 total)
{
    if (!ensureOpen())
        return QString();
    const QString user = Global::currentUserId();

    if (!fileId.isEmpty()) {
        QSqlQuery select(m_db);
        if (run(select, QStringLiteral("select id from FileUpDown where fileId = ? and allUserId = ?"),
                {fileId, user}) &&
            select.next()) {
            const qint64 id = select.value(0).toLongLong();
            QSqlQuery update(m_db);
            if (id >= 0 &&
                run(update,
                    QStringLiteral("update FileUpDown set allFileId = ?, MD5 = ?, bDownload = ?, "
                                   "localPath = ?, url = ?, processed = ?, total = ?, bUnderway = 1, "
                                   "copyToPath = ? where id = ?"),
                    {allFileId, md5, int(bDownload), localPath, url, processed, total, copyToPath, id}))
                return QString::number(id);
            if (id >= 0)
                qCDebug(lcStore) << "insert error = " << update.lastError();
        }
    }

    QSqlQuery insert(m_db);
    if (!run(insert,
             QStringLiteral(
                 "insert into FileUpDown(fileId, allUserId, allFileId, MD5, bDownload, localPath, url, "
                 "processed, total, copyToPath, bUnderway) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
             {fileId, user, allFileId, md5, int(bDownload), localPath, url, processed, total, copyToPath})) {
        qCDebug(lcStore) << "insertData failure" << insert.lastError();
        return QString();
    }
    qCDebug(lcStore) << "inserted succeed!";
    return QString::number(insert.lastInsertId().toLongLong());
}

bool FileUpDownLoadDataBase::isUnderway(const QString &allFileId)
{
    if (allFileId.isEmpty() || !ensureOpen())
        return false;
    QSqlQuery query(m_db);
    if (!run(query, QStringLiteral("select bUnderway from FileUpDown where allFileId = ? and allUserId = ?"),
             {allFileId, Global::currentUserId()})) {
        qCDebug(lcStore) << "select failure" << query.lastError();
        return false;
    }
    return query.next() && query.value(0).toInt() == 1;
}

QString FileUpDownLoadDataBase::md5ByAllFileId(const QString &allFileId)
{
    if (!ensureOpen())
        return QString();
    QSqlQuery query(m_db);
    if (run(query, QStringLiteral("select MD5 from FileUpDown where allFileId = ? and allUserId = ?"),
            {allFileId, Global::currentUserId()}) &&
        query.next())
        return query.value(0).toString();
    return QString();
}

QString FileUpDownLoadDataBase::fileIdById(const QString &id)
{
    if (!ensureOpen())
        return QString();
    QSqlQuery query(m_db);
    if (run(query, QStringLiteral("select fileId from FileUpDown where id = ? and allUserId = ?"),
            {id.toLongLong(), Global::currentUserId()}) &&
        query.next())
        return query.value(0).toString();
    return QString();
}

bool FileUpDownLoadDataBase::localFileExists(const QString &fileId)
{
    if (!ensureOpen())
        return false;
    QSqlQuery query(m_db);
    if (!run(query, QStringLiteral("select localPath from FileUpDown where fileId = ? and allUserId = ?"),
             {fileId, Global::currentUserId()})) {
        qCDebug(lcStore) << "select failure" << query.lastError();
        return false;
    }
    if (!query.next())
        return false;
    const QString localPath = query.value(0).toString();
    return !localPath.isEmpty() && QFileInfo::exists(localPath);
}

QVector<FileUpDownInfo> FileUpDownLoadDataBase::underwayDownloads()
{
    QVector<FileUpDownInfo> rows;
    if (!ensureOpen())
        return rows;
    QSqlQuery query(m_db);
    if (!run(query,
             QStringLiteral(
                 "select * from FileUpDown where bUnderway = 1 and bDownload = 1 and allUserId = ?"),
             {Global::currentUserId()})) {
        qCDebug(lcStore) << "select failure" << query.lastError();
        return rows;
    }
    while (query.next())
        rows.append(readRow(query));
    return rows;
}

FileUpDownInfo FileUpDownLoadDataBase::recordById(int id)
{
    if (!ensureOpen())
        return FileUpDownInfo();
    QSqlQuery query(m_db);
    if (run(query, QStringLiteral("select * from FileUpDown where id = ?"), {id}) && query.next())
        return readRow(query);
    return FileUpDownInfo();
}

bool FileUpDownLoadDataBase::updateAllFileIdMd5(const QString &fileId, const QString &allFileId,
                                                const QString &md5)
{
    if (!ensureOpen())
        return false;
    QSqlQuery query(m_db);
    return run(
        query,
        QStringLiteral("update FileUpDown set allFileId = ?, MD5 = ? where fileId = ? and allUserId = ?"),
        {allFileId, md5, fileId, Global::currentUserId()});
}

bool FileUpDownLoadDataBase::setUnderway(int id, bool underway)
{
    if (!ensureOpen())
        return false;
    QSqlQuery query(m_db);
    return run(query, QStringLiteral("update FileUpDown set bUnderway = ? where id = ? and allUserId = ?"),
               {int(underway), id, Global::currentUserId()});
}

bool FileUpDownLoadDataBase::deleteRecord(int id)
{
    const int index = progressIndex(id);
    if (index >= 0)
        m_progress.remove(index);
    if (!ensureOpen())
        return false;
    QSqlQuery query(m_db);
    if (!run(query, QStringLiteral("delete from FileUpDown where id = ? and allUserId = ?"),
             {id, Global::currentUserId()})) {
        qCDebug(lcStore) << "deleteData failure" << query.lastError();
        return false;
    }
    qCDebug(lcStore) << "deleteData succeed!";
    return true;
}

bool FileUpDownLoadDataBase::updateProgress(int id, qint64 processed, qint64 total)
{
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
    if (index < 0)
        return true;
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
    return -1;
}
