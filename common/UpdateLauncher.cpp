/*
 * Checks an archive address and hands it to a detached updater process, whose path is a
 * process-wide override or, while that is empty, the default in the program folder.
 */
#include "common/UpdateLauncher.h"

#include "common/LogCategories.h"
#include "network/net/LogMask.h"
#include "network/net/UpdateAddress.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>

namespace {

// Returned by reference, so setProgram() writes the same string program() reads; an empty path
// brings the default back.
QString &updaterOverride()
{
    static QString path;
    return path;
}

} // namespace

namespace UpdateLauncher {

QString program()
{
    if (!updaterOverride().isEmpty())
        return updaterOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Update");
}

void setProgram(const QString &path)
{
    updaterOverride() = path;
}

bool start(const QString &updateUrl)
{
    // Strict parsing leaves a malformed address invalid instead of repairing it; the updater
    // receives the original string, not this parsed form.
    const QUrl url(updateUrl, QUrl::StrictMode);
    if (!UpdateAddress::isAccepted(url)) {
        qCWarning(lcApp).noquote() << "update address refused:" << LogMask::address(url);
        return false;
    }
    // Absolute folders: the updater's working folder is no concern of ours.
    const QString programDir = QCoreApplication::applicationDirPath();
    const bool started = QProcess::startDetached(
        program(), {programDir + QStringLiteral("/TempData/"), programDir + QStringLiteral("/"), updateUrl});
    if (!started)
        qCWarning(lcApp).noquote() << "cannot start the updater" << program();
    return started;
}

} // namespace UpdateLauncher
