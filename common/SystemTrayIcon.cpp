/*
 * Turns menu choices and clicks on the tray icon into signals and leaves acting on them to whoever
 * connects. Flashing is a repeating timer that swaps two pictures; setFlashing() starts and stops
 * it, and m_msgPush decides whether such a call counts.
 */
#include "common/SystemTrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTimer>

namespace {

QIcon normalIcon()
{
    return QIcon(QStringLiteral(":/images/icon/48.ico"));
}

QIcon flashIcon()
{
    return QIcon(QStringLiteral(":/images/icon/48t.png"));
}

} // namespace

SystemTrayIcon *SystemTrayIcon::instance()
{
    // Built on the first call, which must come after QApplication exists, because the constructor
    // makes a QMenu.
    static SystemTrayIcon *icon = new SystemTrayIcon;
    return icon;
}

SystemTrayIcon::SystemTrayIcon()
{
    auto *minimize = new QAction(QStringLiteral("最小化"), this);
    auto *maximize = new QAction(QStringLiteral("最大化"), this);
    auto *restore = new QAction(QStringLiteral("还原"), this);
    auto *quit = new QAction(QStringLiteral("退出"), this);
    connect(minimize, &QAction::triggered, this, &SystemTrayIcon::SigMinimized);
    connect(maximize, &QAction::triggered, this, &SystemTrayIcon::SigMaximized);
    connect(restore, &QAction::triggered, this, &SystemTrayIcon::SigNormal);
    connect(quit, &QAction::triggered, this, &SystemTrayIcon::SigCloseApp);

    // Has no parent, as the tray icon is not a widget, and setContextMenu() does not take
    // ownership; the destructor deletes it.
    m_menu = new QMenu;
    m_menu->addAction(minimize);
    m_menu->addAction(maximize);
    m_menu->addAction(restore);
    m_menu->addSeparator();
    m_menu->addAction(quit);
    setContextMenu(m_menu);

    setIcon(normalIcon());
    setToolTip(tr("Pelvano"));
    connect(this, &QSystemTrayIcon::activated, this, &SystemTrayIcon::OnActived);

    m_flashTimer = new QTimer(this);
    connect(m_flashTimer, &QTimer::timeout, this, &SystemTrayIcon::OnTimerOut);

    m_msgPush = QSettings().value(QStringLiteral("msgPush"), true).toBool();
}

SystemTrayIcon::~SystemTrayIcon()
{
    delete m_menu;
}

void SystemTrayIcon::OnActived(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        emit SigShow();
}

void SystemTrayIcon::setFlashing(bool start)
{
    if (!m_msgPush)
        return;
    m_flashing = start;
    if (start) {
        m_flashTimer->start(FlashIntervalMs);
    } else {
        m_flashTimer->stop();
        // The timer may stop while the flash picture is up, so the normal one is put back.
        setIcon(normalIcon());
    }
}

void SystemTrayIcon::OnTimerOut()
{
    // From its initial true, the first tick at 500 ms sets the normal picture and the second at
    // 1000 ms the flash one.
    setIcon(m_nextPicture ? normalIcon() : flashIcon());
    m_nextPicture = !m_nextPicture;
}

// Switching off ends a running flash at once; switching on starts none until the next
// setFlashing(true).
void SystemTrayIcon::setMsgPush(bool value)
{
    m_msgPush = value;
    if (!value && m_flashTimer->isActive()) {
        m_flashTimer->stop();
        setIcon(normalIcon());
    }
}

bool SystemTrayIcon::flashTimerActive() const
{
    return m_flashTimer->isActive();
}
