/*
 * Forwards three slots to a precise QTimer; beginTimer replaces any interval getInterval set.
 */
#include "common/MyTimer.h"

MyTimer::MyTimer(QObject *parent) : QTimer(parent)
{
    setTimerType(Qt::PreciseTimer);
}

void MyTimer::getInterval(int value)
{
    setInterval(value);
}

void MyTimer::beginTimer()
{
    start(kStartInterval);
}

void MyTimer::stopTimer()
{
    stop();
}
