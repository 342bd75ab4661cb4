#include "Updater.h"

#include "common/SingleInstance.h"
#include "network/net/LogMask.h"
#include "network/net/UpdateAddress.h"
#include "updater/Download.h"
#include "updater/UpdateLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcUpdate, "torvale.updater", QtWarningMsg)

namespace {

const QString fallbackArchiveName = QStringLiteral("update.7z");

QString absoluteDir(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

int Updater::instanceWaitMs = 30000;

Updater::Updater(QObject *parent)
    : QObject(parent), m_archiveProgram(defaultArchiveProgram()), m_restartProgram(defaultRestartProgram()),
      m_instanceLockPath(SingleInstance::lockPath(QString::fromLatin1(SingleInstance::AppId)))
{}

Updater::~Updater()
{
    // Never leave the archive program half-way through the installation behind us.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->waitForFinished(-1);
    }
}

QString Updater::defaultArchiveProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tools/7z/7z");
}

QString Updater::defaultRestartProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Torvale");
}

QString Updater::archiveFileName(const QUrl &url)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    for (QChar &c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                           c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!plain)
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        return fallbackArchiveName;
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        name.prepend(QStringLiteral("update_"));
    return name;
}

void Updater::startUpdate(const QString &downloadDir, const QString &installDir, const QString &archiveUrl)
{
    if (isBusy())
        return;
    const QUrl url(archiveUrl, QUrl::StrictMode);
    if (!UpdateAddress::isAccepted(url)) {
        qCWarning(lcUpdate).noquote() << "Updater: refused address" << LogMask::address(url);
        failLater(tr("升级地址无效，无法下载升级包。"));
        return;
    }

    // Absolute paths keep every argument of the archive program from reading as an option.
    const QString dir = absoluteDir(downloadDir);
    m_installDir = absoluteDir(installDir);
    m_archivePath = dir + QLatin1Char('/') + archiveFileName(url);
    qCDebug(lcUpdate) << "Updater: download" << LogMask::address(url) << "to" << m_archivePath
                      << "install into" << m_installDir;

    if (!QDir().mkpath(dir)) {
        failLater(tr("文件打开失败请重试！"));
        return;
    }
    m_state = State::Downloading;
    m_download = new Download(this);
    connect(m_download, &Download::sigProgress, this, &Updater::sigProgress);
    connect(m_download, &Download::sigDownloadFailed, this, &Updater::fail);
    connect(m_download, &Download::sigDownloadFinish, this, &Updater::sigDownloadFinish);
    m_download->download(url, m_archivePath);
}

// The archive is tested as a whole before anything is extracted, so a damaged
// archive leaves the installation as it was.
void Updater::installAndRestart(const QString &archivePath, const QString &installDir)
{
    // Installs only what this updater downloaded, and only once.
    if (m_state != State::Downloading)
        return;
    m_archivePath = archivePath;
    m_installDir = absoluteDir(installDir);
    m_state = State::Checking;
    runArchiveProgram({QStringLiteral("t"), m_archivePath});
}

void Updater::runArchiveProgram(const QStringList &arguments)
{
    if (!m_process) {
        m_process = new QProcess(this);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &Updater::archiveProgramFinished);
        connect(m_process, &QProcess::errorOccurred, this, &Updater::archiveProgramError);
    }
    qCDebug(lcUpdate) << "Updater: run" << m_archiveProgram << arguments;
    m_process->start(m_archiveProgram, arguments);
    // The archive program must never wait for an answer (a password, say) nobody can give.
    m_process->closeWriteChannel();
}

void Updater::archiveProgramFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    const QByteArray output = m_process->readAll();
    if (!output.isEmpty())
        qCDebug(lcUpdate).noquote() << "Updater: archive program says:" << QString::fromLocal8Bit(output);
    if (exitStatus != QProcess::NormalExit || exitCode != 0) {
        qCDebug(lcUpdate) << "Updater: archive program ended with" << exitCode << exitStatus;
        fail(m_state == State::Checking ? tr("升级包已损坏，升级未完成，请稍后重试。")
                                        : tr("升级包解压失败，升级未完成，请稍后重试。"));
        return;
    }
    if (m_state == State::Checking) {
        m_state = State::Extracting;
        runArchiveProgram({QStringLiteral("x"), m_archivePath, QStringLiteral("-o") + m_installDir,
                           QStringLiteral("-aoa")});
        return;
    }
    restart();
}

void Updater::archiveProgramError(QProcess::ProcessError error)
{
    // Only a program that never ran lacks a finished signal.
    if (error != QProcess::FailedToStart)
        return;
    qCDebug(lcUpdate) << "Updater: cannot start" << m_archiveProgram << m_process->errorString();
    fail(tr("无法启动解压程序，升级未完成。"));
}

void Updater::restart()
{
    if (!QFile::remove(m_archivePath))
        qCDebug(lcUpdate) << "Updater: cannot remove" << m_archivePath;
    m_state = State::WaitingForExit;
    m_instanceWait = QDeadlineTimer(instanceWaitMs);
    startWhenOldInstanceEnded();
}

// A main program started while the old one is still quitting would find it
// running, hand it its raise message and exit, leaving none. So the restart
// waits (the window stays responsive) until the old one has let go of its
// lock; after the wait it starts anyway, and the new one raises whatever
// still runs.
void Updater::startWhenOldInstanceEnded()
{
    if (m_state != State::WaitingForExit)
        return;
    if (SingleInstance::InstanceLock::isHeld(m_instanceLockPath) && !m_instanceWait.hasExpired()) {
        QTimer::singleShot(InstancePollMs, this, &Updater::startWhenOldInstanceEnded);
        return;
    }
    launchMainProgram();
}

void Updater::launchMainProgram()
{
    m_state = State::Idle;
    const bool started =
        QProcess::startDetached(m_restartProgram, {}, QFileInfo(m_restartProgram).absolutePath());
    qCDebug(lcUpdate) << "Updater: restart" << m_restartProgram << (started ? "started" : "failed");
    if (!started) {
        emit sigFailed(tr("升级已完成，但无法重新启动程序，请手动启动。"));
        return;
    }
    emit sigRestarted();
}

// Like every other outcome, an early failure reaches the caller from the event loop.
void Updater::failLater(const QString &message)
{
    m_state = State::Downloading;
    QTimer::singleShot(0, this, [this, message] { fail(message); });
}

void Updater::fail(const QString &message)
{
    if (m_state == State::Idle)
        return;
    m_state = State::Idle;
    if (!m_archivePath.isEmpty() && QFile::exists(m_archivePath))
        QFile::remove(m_archivePath);
    emit sigFailed(message);
}
