#include "im/ChatReceivedFiles.h"

#include "common/SafePath.h"
#include "im/ChatListModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Beside the receive folder, never in it: names in there are the peers'.
const QString kReceivedFilesRecordName = QStringLiteral("chatRecvFiles.json");
const QString kReceivedRecordFirstUse = QStringLiteral("firstUse");
const QString kReceivedRecordFiles = QStringLiteral("files");

// Numbers tried after a name before the file gets no copy.
constexpr int kReceivedFileNumbers = 10000;

// The records read this run, by record path: the user's folder is worked out
// anew at each use, and the realname or the data folder may change.
QHash<QString, ChatReceivedFiles> &loadedRecords()
{
    static QHash<QString, ChatReceivedFiles> records;
    return records;
}

} // namespace

ChatReceivedFiles *ChatReceivedFiles::loaded()
{
    const QString recvDir = ChatListModel::chatRecvDir();
    if (recvDir.isEmpty())
        return nullptr;
    const QString recordPath =
        QFileInfo(QDir::cleanPath(recvDir)).path() + QLatin1Char('/') + kReceivedFilesRecordName;
    QHash<QString, ChatReceivedFiles> &records = loadedRecords();
    auto record = records.find(recordPath);
    if (record == records.end()) {
        ChatReceivedFiles files;
        files.m_recvDir = recvDir;
        files.m_recordPath = recordPath;
        files.read();
        record = records.insert(recordPath, files);
    }
    return &record.value();
}

ChatReceivedFiles ChatReceivedFiles::load()
{
    // A copy shares the kept tables until the next reservation.
    const ChatReceivedFiles *files = loaded();
    return files ? *files : ChatReceivedFiles();
}

void ChatReceivedFiles::recordFirstUse()
{
    ChatReceivedFiles *files = loaded();
    if (!files || files->m_recorded || !files->m_writable || files->m_firstUse > 0)
        return;
    files->m_firstUse = QDateTime::currentSecsSinceEpoch();
    files->m_recorded = files->write();
    // A moment that is not on disk would let a later run take this run's
    // messages for older ones: better none.
    if (!files->m_recorded)
        files->m_firstUse = 0;
}

void ChatReceivedFiles::forgetLoaded()
{
    loadedRecords().clear();
}

QString ChatReceivedFiles::keyOf(uint64_t msgId, const QString &fileId)
{
    return QString::number(msgId) + QLatin1Char('/') + fileId;
}

QString ChatReceivedFiles::pathOf(const QString &key) const
{
    const QString name = m_names.value(key);
    return name.isEmpty() ? QString() : SafePath::joinInside(m_recvDir, name);
}

bool ChatReceivedFiles::isNameTaken(const QString &name) const
{
    return m_takenNames.contains(SafePath::safeFileName(name));
}

bool ChatReceivedFiles::sentBeforeFirstUse(uint64_t time) const
{
    return m_firstUse > 0 && qint64(time) < m_firstUse;
}

QString ChatReceivedFiles::reserve(const QString &key, const QString &name)
{
    ChatReceivedFiles *files = loaded();
    if (!files)
        return QString();
    const QString recorded = files->pathOf(key);
    if (!recorded.isEmpty())
        return recorded;
    for (int number = 0; number < kReceivedFileNumbers; ++number) {
        const QString candidate = SafePath::numberedName(name, number);
        if (!files->isFree(candidate))
            continue;
        // Kept in memory even when the record cannot be written, so that
        // this run never hands the name out twice.
        files->m_names.insert(key, candidate);
        files->m_takenNames.insert(candidate);
        if (files->m_writable && files->write())
            files->m_recorded = true;
        return SafePath::joinInside(files->m_recvDir, candidate);
    }
    return QString();
}

void ChatReceivedFiles::read()
{
    // A link in the record's place (whatever made it) is no record of ours:
    // it is never read, and the first write puts our own file there instead.
    const QFileInfo there(m_recordPath);
    if (there.isSymLink() || !there.exists()) {
        m_writable = true;
        return;
    }
    QFile file(m_recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return;
    m_writable = true;
    m_recorded = true;
    const QJsonObject record = document.object();
    const QJsonObject names = record.value(kReceivedRecordFiles).toObject();
    for (auto entry = names.constBegin(); entry != names.constEnd(); ++entry) {
        // Only a plain name of the receive folder counts.
        const QString name = entry.value().toString();
        if (!name.isEmpty() && SafePath::safeFileName(name) == name) {
            m_names.insert(entry.key(), name);
            m_takenNames.insert(name);
        }
    }
    // A record without its moment was made while the moment was not known:
    // it stays unknown.
    m_firstUse = qMax(qint64(0), qint64(record.value(kReceivedRecordFirstUse).toDouble()));
}

bool ChatReceivedFiles::write() const
{
    QJsonObject names;
    for (auto entry = m_names.constBegin(); entry != m_names.constEnd(); ++entry)
        names.insert(entry.key(), entry.value());
    QJsonObject record;
    if (m_firstUse > 0)
        record.insert(kReceivedRecordFirstUse, double(m_firstUse));
    record.insert(kReceivedRecordFiles, names);
    // The save would replace the file a link names, or create the one a
    // dangling link names, wherever that lies: the link goes first.
    if (QFileInfo(m_recordPath).isSymLink() && !QFile::remove(m_recordPath))
        return false;
    QSaveFile file(m_recordPath);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(record).toJson()) >= 0 &&
           file.commit();
}

bool ChatReceivedFiles::isFree(const QString &name) const
{
    if (m_takenNames.contains(name))
        return false;
    // A link under the name is no file that arrived: the download replaces it
    // rather than write through it.
    const QFileInfo there(SafePath::joinInside(m_recvDir, name));
    return there.isSymLink() || !there.exists();
}
