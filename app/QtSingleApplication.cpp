#include "app/QtSingleApplication.h"

#include "app/NoWhatsThis.h"
#include "app/QtLocalPeer.h"
#include "app/ScreenshotTour.h"
#include "app/TorvaleMainWindow.h"
#include "common/Global.h"
#include "common/SingleInstance.h"
#include "common/UpdateLauncher.h"
#include "network/net/FileNetOption.h"
#include "network/net/ImServerDefine.h"
#include "network/net/SharedMetaTypes.h"
#include "network/net/UserNetDefine.h"
#include "platform/FontWarmUp.h"
#include "platform/PluginsAtStart.h"
#include "platform/SessionBus.h"

#include <QDesktopWidget>
#include <QDir>
#include <QFont>
#include <QLayout>
#include <QNetworkProxyFactory>
#include <QTimer>
#include <QTranslator>

const char *const QtSingleApplication::AppId = SingleInstance::AppId;
const char *const QtSingleApplication::RaiseMessage = "raise_window_noop";
int QtSingleApplication::versionWaitMs = 4000;

namespace {

// The sheets the login window and its dialogs need, in name order. The module
// pages' sheets wait until the work area is first built, so start-up parses a
// fraction; they are read by name, as listing the folder costs more than
// reading them.
const char *const kStartSheets[] = {"account.qss", "app.qss", "hub.qss", "login.qss"};

} // namespace

QString QtSingleApplication::applicationStyleSheet(bool startOnly)
{
    const QDir dir(QStringLiteral(":/style/"));
    QStringList names;
    if (startOnly) {
        for (const char *name : kStartSheets)
            names.append(QString::fromLatin1(name));
    } else {
        names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
    QByteArray sheet;
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            sheet += file.readAll();
    }
    return QString::fromUtf8(sheet);
}

void QtSingleApplication::prepareProcess()
{
    // No window of the program draws with OpenGL, yet on X every window
    // would otherwise load the GL driver to choose its visual: software GL on
    // most office machines, more than a third of the start-up and half its
    // memory. The web pages draw in software as well. A user's own choice
    // stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    // Every settings object of the program lives in this scope, including
    // those made before the main window exists.
    QCoreApplication::setOrganizationName(QStringLiteral("Torvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvale"));
}

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The web engine releases its profile while quitting, before the
    // application object is destroyed; a web page still alive then (the
    // daily article, the points page) crashes the program on its way out. So
    // the windows go first: this handler is connected before the engine's.
    connect(this, &QCoreApplication::aboutToQuit, this, [this] {
        delete m_mainWindow;
        m_mainWindow = nullptr;
    });
    m_peer = new QtLocalPeer(this, appId);
    connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // A coarse timer may end the wait up to 5 % early; a silent service is
    // given its whole time.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &QtSingleApplication::slotTimeOut);
}

QtSingleApplication::~QtSingleApplication()
{
    delete m_mainWindow;
}

bool QtSingleApplication::isRunning()
{
    return m_peer->isClient();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return m_peer->sendMessage(message, timeout);
}

void QtSingleApplication::start()
{
    NoWhatsThis::install(this);
    ScreenshotTour::startFromEnvironment();
    // The version check below makes the first network access manager; the
    // login window's pictures need the image plugins and its text Qt's font
    // list; the event loop's accessibility bridge opens the session bus. The
    // last three are prepared on the thread pool while the window is built.
    PluginsAtStart::leaveBearerPluginsUnloaded();
    PluginsAtStart::loadImagePluginsAside();
    FontWarmUp::readFontListAside();
    SessionBus::connectAside();
    // Made here, not with the application object: the request layer brings
    // up the hub (tip windows, settings) that a second start must not touch.
    m_versionCheck = new FileNetOption(this);
    // A failed check's tip would come before any window to centre on (off
    // screen, and before the login window's first frame): it waits for the
    // main window's first paint.
    Global::holdTips();
    connect(m_versionCheck, &FileNetOption::signalVersion, this,
            &QtSingleApplication::slotCheckSoftwareVersion);
    // A check that failed (refused, HTTP error) has no answer to wait for:
    // it counts as "no update" at once.
    connect(m_versionCheck, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool ok) {
        if (!ok)
            slotCheckSoftwareVersion(FileNetDefine::VersionInfo());
    });
    m_timer->start(versionWaitMs);
    m_versionCheck->checkSoftwareVersion(UserNet::CLIENT_VERSION);
    // The window is built while the check is on its way, and shown once it
    // has been answered: the round trip and the construction overlap. Queued
    // behind the request's own start, not behind a timer, which the event
    // loop dispatches only after a round of window-system events.
    QMetaObject::invokeMethod(this, &QtSingleApplication::prepareMainWindow, Qt::QueuedConnection);
}

void QtSingleApplication::slotCheckSoftwareVersion(const FileNetDefine::VersionInfo &verInfo)
{
    m_timer->stop();
    if (m_timedOut || m_windowShown)
        return;
    if (verInfo.result == QLatin1String("1") && UpdateLauncher::start(verInfo.updateUrl)) {
        QCoreApplication::quit();
        return;
    }
    showMainWindow();
}

void QtSingleApplication::slotTimeOut()
{
    m_timer->stop();
    m_timedOut = true;
    if (!m_windowShown)
        showMainWindow();
}

void QtSingleApplication::prepareMainWindow()
{
    if (m_mainWindow)
        return;
    // The login window's requests carry only the request layer's records;
    // the modules' follow once the window is on screen.
    registerSharedMetaTypes();
    // The style sheets name the CJK font itself (each family fontconfig does
    // not know costs a resolution round when first used); a few styles made
    // in code still name the Windows font.
    for (const char *family : {"Microsoft YaHei", "微软雅黑"})
        QFont::insertSubstitution(QString::fromUtf8(family), QStringLiteral("WenQuanYi Micro Hei"));

    const QString translations = QCoreApplication::applicationDirPath() + QStringLiteral("/translations/");
    for (const char *name : {"widgets.qm", "qt_zh_CN.qm"}) {
        auto *translator = new QTranslator(this);
        translator->load(translations + QLatin1String(name));
        installTranslator(translator);
    }

    setOrganizationName(QStringLiteral("Torvale"));
    setApplicationName(QStringLiteral("Torvale"));

    m_mainWindow = new TorvaleMainWindow(
        applicationStyleSheet(true), [] { return applicationStyleSheet(false); }, nullptr);
}

void QtSingleApplication::showMainWindow()
{
    prepareMainWindow();
    m_windowShown = true;
    // A second start asks for the window; before the version answer there is
    // none to raise.
    connect(this, &QtSingleApplication::messageReceived, m_mainWindow,
            &TorvaleMainWindow::sltMessageReceived);
    // Centred before it is shown, at the size its layout gives it: moved once
    // mapped, the window would first appear in the screen's corner and then
    // jump (and the move alone would draw its uninitialised contents).
    if (QLayout *layout = m_mainWindow->layout())
        layout->activate();
    const QRect desktop = QApplication::desktop()->geometry();
    m_mainWindow->move((desktop.width() - m_mainWindow->width()) / 2,
                       (desktop.height() - m_mainWindow->height()) / 2);
    m_mainWindow->showNormal();
    Global::instance()->setMainRect(m_mainWindow->geometry(),
                                    m_mainWindow->mapToGlobal(m_mainWindow->rect().center()));
}
