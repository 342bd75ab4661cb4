#pragma once

#include "network/net/RegisterNet.h"

#include <QWidget>

class QPropertyAnimation;
class QTimer;
class RegisterDataOption;
class WigLogin;
class WigShowRegisterLawyer;

namespace Ui {
class WinLogin;
}

// The page the main window shows while nobody is logged in: the product's
// logo and picture, how many lawyers use the service, a carousel of
// registered lawyers and, on the right, the login form.
class WinLogin final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WinLogin)

public:
    explicit WinLogin(QWidget *parent = nullptr);
    ~WinLogin() override;

    // Passes the main window's log-out on to the login form.
    void logout();

signals:
    // A login has completed; the work area may replace this window.
    void signalLogin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotGetRegisterData(RegisterNet::RegisterData data);
    void slotTimeout();

private:
    void makeCards();
    void rebuildCount(int total);

    Ui::WinLogin *ui;
    WigLogin *m_login = nullptr;
    RegisterDataOption *m_registerDataOption = nullptr;
    RegisterNet::RegisterData m_registerData;
    QTimer *m_carouselTimer = nullptr;
    int m_carouselIndex = 0;
    WigShowRegisterLawyer *m_card1 = nullptr;
    WigShowRegisterLawyer *m_card2 = nullptr;
    QPropertyAnimation *m_animation1 = nullptr;
    QPropertyAnimation *m_animation2 = nullptr;
    // The card that slid in at the latest step; the other one comes next.
    WigShowRegisterLawyer *m_lastIncoming = nullptr;
    bool m_firstStep = true;
};
