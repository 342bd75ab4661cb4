/*
 * Locks a button for a count of 60 steps and then restores it. start() saves the idle width and
 * runs the timer, tick() counts down, and reset() undoes everything, at zero or earlier.
 */
#include "common/CodeCountdown.h"

#include <QPushButton>
#include <QTimer>

namespace {

constexpr int CountdownStart = 60;
int s_countdownStepMs = 1000;

} // namespace

CodeCountdown::CodeCountdown(QPushButton *button, const QString &format, bool showStartValue)
    : QObject(button), m_button(button), m_timer(new QTimer(this)), m_idleText(button->text()),
      m_format(format), m_showStartValue(showStartValue)
{
    connect(m_timer, &QTimer::timeout, this, &CodeCountdown::tick);
}

void CodeCountdown::start()
{
    m_count = CountdownStart;
    m_button->setEnabled(false);
    // "59S" is narrower than the button's own text: the button keeps its
    // width, so the fields beside it do not widen while it counts.
    if (!m_timer->isActive()) {
        m_idleMinimumWidth = m_button->minimumWidth();
        m_button->setMinimumWidth(qMax(m_button->width(), m_idleMinimumWidth));
    }
    if (m_showStartValue)
        m_button->setText(m_format.arg(m_count));
    m_timer->start(s_countdownStepMs);
}

void CodeCountdown::reset()
{
    // Must be tested before stop(), which makes the timer inactive.
    if (m_timer->isActive())
        m_button->setMinimumWidth(m_idleMinimumWidth);
    m_timer->stop();
    m_count = CountdownStart;
    m_button->setText(m_idleText);
    m_button->setEnabled(true);
}

int CodeCountdown::stepMs()
{
    return s_countdownStepMs;
}

void CodeCountdown::setStepMs(int ms)
{
    s_countdownStepMs = ms;
}

void CodeCountdown::tick()
{
    // From 60, the first tick shows 59; the sixtieth reaches 0 and resets at once.
    --m_count;
    m_button->setText(m_format.arg(m_count));
    if (m_count <= 0)
        reset();
}
