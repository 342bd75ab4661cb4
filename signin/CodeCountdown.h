#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class QTimer;

// The wait after a verification code was sent: the button that asked for it
// shows the seconds left ("59S", "58S", …) and comes back, enabled and with
// its own text, when they run out or the form is reset.
class CodeCountdown final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CodeCountdown)

public:
    // The button's text at construction is the one it returns to.
    explicit CodeCountdown(QPushButton *button);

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
    int m_count = 0;
};
