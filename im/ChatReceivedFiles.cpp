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

// What the program could not write to a record (or could not read from it):
// kept for the rest of the run, so that a name is still never handed out twice.
struct UnrecordedFiles
{
    QHash<QString, QString> names;
    qint64 firstUse = 0;
};

QHash<QString, UnrecordedFiles> &unrecordedFiles()
{
    static QHash<QString, UnrecordedFiles> files;
    return files;
}

} // namespace

ChatReceivedFiles ChatReceivedFiles::load()
{
    ChatReceivedFiles files;
    files.m_recvDir = ChatListModel::chatRecvDir();
    if (files.m_recvDir.isEmpty())
        return files;
    files.m_recordPath =
        QFileInfo(QDir::cleanPath(files.m_recvDir)).path() + QLatin1Char('/') + kReceivedFilesRecordName;
    files.read();
    return files;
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
    return qint64(time) < m_firstUse;
}

QString ChatReceivedFiles::reserve(const QString &key, const QString &name)
{
    ChatReceivedFiles files = load();
    if (files.m_recvDir.isEmpty())
        return QString();
    const QString recorded = files.pathOf(key);
    if (!recorded.isEmpty())
        return recorded;
    for (int number = 0; number < kReceivedFileNumbers; ++number) {
        const QString candidate = SafePath::numberedName(name, number);
        if (!files.isFree(candidate))
            continue;
        files.m_names.insert(key, candidate);
        if (!files.m_writable || !files.write())
            unrecordedFiles()[files.m_recordPath].names.insert(key, candidate);
        return SafePath::joinInside(files.m_recvDir, candidate);
    }
    return QString();
}

void ChatReceivedFiles::read()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QFile file(m_recordPath);
    if (!file.exists()) {
        m_firstUse = now;
        m_writable = write();
    } else if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        m_writable = document.isObject();
        const QJsonObject record = document.object();
        const QJsonObject names = record.value(kReceivedRecordFiles).toObject();
        for (auto entry = names.constBegin(); entry != names.constEnd(); ++entry) {
            // Only a plain name of the receive folder counts.
            const QString name = entry.value().toString();
            if (!name.isEmpty() && SafePath::safeFileName(name) == name)
                m_names.insert(entry.key(), name);
        }
        m_firstUse = qint64(record.value(kReceivedRecordFirstUse).toDouble());
        if (m_writable && m_firstUse <= 0) {
            m_firstUse = now;
            m_writable = write();
        }
    }
    // A record that cannot be read or written: the first use is this run.
    UnrecordedFiles &unrecorded = unrecordedFiles()[m_recordPath];
    if (!m_writable) {
        if (unrecorded.firstUse <= 0)
            unrecorded.firstUse = m_firstUse > 0 ? m_firstUse : now;
        m_firstUse = unrecorded.firstUse;
    }
    for (auto entry = unrecorded.names.constBegin(); entry != unrecorded.names.constEnd(); ++entry) {
        if (!m_names.contains(entry.key()))
            m_names.insert(entry.key(), entry.value());
    }
    for (const QString &name : qAsConst(m_names))
        m_takenNames.insert(name);
}

bool ChatReceivedFiles::write() const
{
    QJsonObject names;
    for (auto entry = m_names.constBegin(); entry != m_names.constEnd(); ++entry)
        names.insert(entry.key(), entry.value());
    QJsonObject record;
    record.insert(kReceivedRecordFirstUse, double(m_firstUse));
    record.insert(kReceivedRecordFiles, names);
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
