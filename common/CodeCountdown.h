#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class QTimer;

// The wait after a verification code was sent: the button that asked for it
// shows the seconds left and comes back, enabled and with its own text, when
// they run out or the form is reset. The sign-in forms show "59S", "58S", …
// from the first tick; others pass their own format and show the start value
// at once.
class CodeCountdown final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CodeCountdown)

public:
    // The button's text at construction is the one it returns to. format
    // takes the seconds as %1.
    explicit CodeCountdown(QPushButton *button, const QString &format = QStringLiteral("%1S"),
                           bool showStartValue = false);

    void start();
    void reset();
    // One step: the timer calls it; tests step through it directly.
    void tick();

    // One step of the countdown (1000 ms). Tests lower it.
    static int stepMs();
    static void setStepMs(int ms);

private:
    QPushButton *m_button;
    QTimer *m_timer;
    QString m_idleText;
    QString m_format;
    bool m_showStartValue;
    int m_count = 0;
    int m_idleMinimumWidth = 0;
};
