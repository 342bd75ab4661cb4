#pragma once

#include <QSystemTrayIcon>

class QMenu;
class QTimer;

// The program's icon in the notification area: a menu to minimise,
// maximise, restore and quit, and a flashing picture while a new message
// waits and the main window is not active.
class SystemTrayIcon final : public QSystemTrayIcon
{
    Q_OBJECT
    Q_DISABLE_COPY(SystemTrayIcon)

public:
    static SystemTrayIcon *instance();
    ~SystemTrayIcon() override;

    void setFlashing(bool start);
    bool isFlashing() const { return m_flashing; }
    void setMsgPush(bool value);

    // Exposed so tests can check the alternation without waiting.
    bool flashTimerActive() const;
    static constexpr int FlashIntervalMs = 500;

signals:
    void SigShow();
    void SigMinimized();
    void SigMaximized();
    void SigNormal();
    void SigCloseApp();

public slots:
    void OnActived(QSystemTrayIcon::ActivationReason reason);
    void OnTimerOut();

private:
    SystemTrayIcon();

    QMenu *m_menu = nullptr;
    QTimer *m_flashTimer = nullptr;
    bool m_nextPicture = true;
    bool m_msgPush = true;
    bool m_flashing = false;
};
