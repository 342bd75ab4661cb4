#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QString>

class Download;
class QUrl;

// One update run: downloads the archive into the download folder, checks and
// extracts it over the installation folder with the archive program, removes
// it and starts the main program again. Any failure stops the run before the
// installation is touched where that can be known in advance, and is reported
// with a message for the user; the main program is then not restarted.
class Updater final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Updater)

public:
    explicit Updater(QObject *parent = nullptr);
    ~Updater() override;

    // The archive program and the program to restart lie in this program's folder.
    static QString defaultArchiveProgram();
    static QString defaultRestartProgram();
    // A file name for the archive taken from the address, reduced to plain
    // characters so that it can never leave the download folder nor pass for
    // an option of the archive program.
    static QString archiveFileName(const QUrl &url);

    void setArchiveProgram(const QString &path) { m_archiveProgram = path; }
    void setRestartProgram(const QString &path) { m_restartProgram = path; }
    // The lock file the running main program holds (tests use their own).
    void setInstanceLockPath(const QString &path) { m_instanceLockPath = path; }

    // How long the restart waits for the old main program to end, and how
    // often it looks; tests lower the wait.
    static int instanceWaitMs;
    static constexpr int InstancePollMs = 200;

    void startUpdate(const QString &downloadDir, const QString &installDir, const QString &archiveUrl);

    // Once the download has finished (sigDownloadFinish): tests the archive,
    // extracts it into installDir and restarts the main program.
    void installAndRestart(const QString &archivePath, const QString &installDir);

    QString archivePath() const { return m_archivePath; }
    QString installDir() const { return m_installDir; }
    bool isBusy() const { return m_state != State::Idle; }
    bool isInstalling() const { return m_state == State::Checking || m_state == State::Extracting; }

signals:
    void sigProgress(qlonglong received, qlonglong total);
    void sigDownloadFinish();
    void sigRestarted();
    void sigFailed(const QString &message);

private:
    enum class State
    {
        Idle,
        Downloading,
        Checking,
        Extracting,
        WaitingForExit,
    };

    void runArchiveProgram(const QStringList &arguments);
    void archiveProgramFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void archiveProgramError(QProcess::ProcessError error);
    void restart();
    void startWhenOldInstanceEnded();
    void launchMainProgram();
    void failLater(const QString &message);
    void fail(const QString &message);

    QString m_archiveProgram;
    QString m_restartProgram;
    QString m_instanceLockPath;
    QDeadlineTimer m_instanceWait;
    QString m_installDir;
    QString m_archivePath;
    State m_state = State::Idle;
    Download *m_download = nullptr;
    QProcess *m_process = nullptr;
};
