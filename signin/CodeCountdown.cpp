/*
 * Counts down on a button that is also the countdown's parent, so the countdown and its timer are
 * deleted with it.
 */
#include "signin/CodeCountdown.h"

#include <QPushButton>
#include <QTimer>

namespace {

constexpr int CountdownStart = 60;
int s_stepMs = 1000;

} // namespace

CodeCountdown::CodeCountdown(QPushButton *button)
    : QObject(button), m_button(button), m_timer(new QTimer(this)), m_idleText(button->text())
{
    connect(m_timer, &QTimer::timeout, this, &CodeCountdown::tick);
}

void CodeCountdown::start()
{
    m_count = CountdownStart;
    m_button->setEnabled(false);
    m_timer->start(s_stepMs);
}

void CodeCountdown::reset()
{
    m_timer->stop();
    m_count = CountdownStart;
    m_button->setText(m_idleText);
    m_button->setEnabled(true);
}

int CodeCountdown::stepMs()
{
    return s_stepMs;
}

void CodeCountdown::setStepMs(int ms)
{
    s_stepMs = ms;
}

void CodeCountdown::tick()
{
    // The first tick shows "59S"; the sixtieth writes "0S", which reset() replaces with the idle
    // text at once.
    --m_count;
    m_button->setText(QStringLiteral("%1S").arg(m_count));
    if (m_count <= 0)
        reset();
}
