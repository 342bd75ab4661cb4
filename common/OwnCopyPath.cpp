#include "common/OwnCopyPath.h"

#include "common/Global.h"
#include "common/SafePath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kPlainCopyKeyMaxLength = 64;

bool isPlainCopyKey(const QString &key)
{
    // A leading dot would hide the folder (or make "." and ".."); a trailing
    // one is dropped from folder names.
    if (key.size() > kPlainCopyKeyMaxLength || key.startsWith(QLatin1Char('.')) ||
        key.endsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : key) {
        const ushort u = c.unicode();
        const bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           u == '-' || u == '_' || u == '.';
        if (!plain)
            return false;
    }
    return true;
}

// "#" never occurs in a plain key: a hashed name cannot meet a plain one.
QString copyFolderName(const QString &key)
{
    if (isPlainCopyKey(key))
        return key;
    return QLatin1Char('#') +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QString ownCopyPath(const QString &folder, const QString &fileKey, const QString &name)
{
    if (folder.isEmpty() || fileKey.isEmpty())
        return QString();
    const QString copyFolder = SafePath::joinInside(folder, copyFolderName(fileKey));
    if (copyFolder.isEmpty())
        return QString();
    // A link under the key's name (whatever made it) would carry the copy
    // out of folder: it gives way to a folder of ours, and what it named is
    // left as it is.
    const QFileInfo there(copyFolder);
    if (there.isSymLink() && !QFile::remove(copyFolder))
        return QString();
    // Whatever else lies there is the user's: it stays, and the user learns
    // why the file does not open.
    if (!there.isSymLink() && there.exists() && !there.isDir()) {
        Global::showErrorTip(
            QStringLiteral("无法打开文件：%1 不是文件夹").arg(QDir::toNativeSeparators(copyFolder)));
        return QString();
    }
    if (!QDir().mkpath(copyFolder)) {
        Global::showErrorTip(
            QStringLiteral("无法打开文件：不能创建文件夹 %1").arg(QDir::toNativeSeparators(copyFolder)));
        return QString();
    }
    const QString path = SafePath::joinInside(copyFolder, name);
    // So is a link under the file's name: reading or downloading the copy
    // would go through it to the file it names.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return QString();
    return path;
}
