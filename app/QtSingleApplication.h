#pragma once

#include <QApplication>
#include <QPointer>

class FileNetOption;
class QtLocalPeer;
class QTimer;
class TorvaleMainWindow;
namespace FileNetDefine {
struct VersionInfo;
}

// The application object: one running instance per user, a short wait for
// the service's version answer, the hand-over to the updater when a newer
// release exists, and otherwise the main window.
class QtSingleApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY(QtSingleApplication)

public:
    static const char *const AppId;
    static const char *const RaiseMessage;
    static constexpr int RaiseTimeoutMs = 2000;
    // How long start-up waits for the version answer; tests may lower it.
    static int versionWaitMs;

    // What every start sets before the application object exists: the
    // settings scope, no system proxy, and windows without OpenGL (no shared
    // GL context either: the web pages set themselves up on first use).
    static void prepareProcess();

    QtSingleApplication(const QString &appId, int &argc, char **argv);
    ~QtSingleApplication() override;

    bool isRunning();
    void start();

    TorvaleMainWindow *mainWindow() const { return m_mainWindow; }

    // The files under ":/style/", by name ignoring case, joined without
    // separator: only the sheets the login window needs, or all of them.
    static QString applicationStyleSheet(bool startOnly);

public slots:
    bool sendMessage(const QString &message, int timeout);
    void slotCheckSoftwareVersion(const FileNetDefine::VersionInfo &verInfo);
    void slotTimeOut();

signals:
    void messageReceived(const QString &message);

private:
    void prepareMainWindow();
    void showMainWindow();

    QtLocalPeer *m_peer = nullptr;
    QTimer *m_timer = nullptr;
    FileNetOption *m_versionCheck = nullptr;
    bool m_timedOut = false;
    bool m_windowShown = false;
    TorvaleMainWindow *m_mainWindow = nullptr;
};
