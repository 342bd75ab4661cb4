#pragma once

#include <QTimer>

// The auto-scroll clock of the drag-to-reorder lists: a precise timer that is
// started, retuned and stopped through slots, so the list drives it by signals.
class MyTimer final : public QTimer
{
    Q_OBJECT
    Q_DISABLE_COPY(MyTimer)

public:
    explicit MyTimer(QObject *parent = nullptr);

    static constexpr int kStartInterval = 10; // ms

public slots:
    void getInterval(int value);
    void beginTimer();
    void stopTimer();
};
