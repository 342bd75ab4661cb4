/*
 * Lets the user set an hour and a minute by wheel or by clicking the neighbouring numbers, and
 * reports them through signalTime only on OK. The labels' events arrive in eventFilter, which
 * changes m_hour or m_minute through wrapped and redraws that column. The labels are output only;
 * the two members hold the value.
 */
#include "common/DlgTimePicker.h"

#include "ui_DlgTimePicker.h"

#include <QEvent>
#include <QWheelEvent>

namespace {

// Past either end a value lands on the other end, never on a modular value.
int wrapped(int value, int last)
{
    // With last = 59, -1 gives 59 and 60 gives 0; 62 also gives 0, not 2.
    if (value < 0)
        return last;
    if (value > last)
        return 0;
    return value;
}

constexpr int LastHour = 23;
constexpr int LastMinute = 59;
constexpr int WheelNotch = 120;

} // namespace

DlgTimePicker::DlgTimePicker(QWidget *parent) : QDialog(parent), ui(new Ui::DlgTimePicker)
{
    ui->setupUi(this);
    for (QWidget *label :
         {static_cast<QWidget *>(ui->label_timeHouePrev), static_cast<QWidget *>(ui->label_timeHour),
          static_cast<QWidget *>(ui->label_timeHourNext), static_cast<QWidget *>(ui->label_minPrev),
          static_cast<QWidget *>(ui->label_min), static_cast<QWidget *>(ui->label_minNext)})
        label->installEventFilter(this);
    // The dialog watches itself too, so that eventFilter sees its activation changes.
    installEventFilter(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MouseTracking);
    showHour();
    showMinute();
}

DlgTimePicker::~DlgTimePicker()
{
    delete ui;
}

void DlgTimePicker::setTime(int hour, int minute)
{
    // Hour and minute wrap separately: minute 60 becomes 0 without raising the hour.
    m_hour = wrapped(hour, LastHour);
    m_minute = wrapped(minute, LastMinute);
    showHour();
    showMinute();
}

void DlgTimePicker::showHour()
{
    ui->label_timeHour->setText(QString::number(m_hour));
    ui->label_timeHouePrev->setText(QString::number(wrapped(m_hour - 1, LastHour)));
    ui->label_timeHourNext->setText(QString::number(wrapped(m_hour + 1, LastHour)));
}

void DlgTimePicker::showMinute()
{
    ui->label_min->setText(QString::number(m_minute));
    ui->label_minPrev->setText(QString::number(wrapped(m_minute - 1, LastMinute)));
    ui->label_minNext->setText(QString::number(wrapped(m_minute + 1, LastMinute)));
}

void DlgTimePicker::on_pushButton_timePickerOK_clicked()
{
    emit signalTime(m_hour, m_minute);
    accept();
}

bool DlgTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Two notches at once, an angle delta of 240, give step 2: hour 5 becomes 3, while hour 1
    // reaches -1 and lands on 23. The division drops what is less than a whole notch.
    case QEvent::Wheel: {
        // Turning the wheel away from the user lowers the value.
        const int step = static_cast<QWheelEvent *>(event)->angleDelta().y() / WheelNotch;
        if (watched == ui->label_timeHour) {
            m_hour = wrapped(m_hour - step, LastHour);
            showHour();
        } else if (watched == ui->label_min) {
            m_minute = wrapped(m_minute - step, LastMinute);
            showMinute();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Clicking a neighbour selects the number it shows, so 0 follows 23.
        if (watched == ui->label_timeHouePrev || watched == ui->label_timeHourNext) {
            m_hour = wrapped(m_hour + (watched == ui->label_timeHourNext ? 1 : -1), LastHour);
            showHour();
        } else if (watched == ui->label_minPrev || watched == ui->label_minNext) {
            m_minute = wrapped(m_minute + (watched == ui->label_minNext ? 1 : -1), LastMinute);
            showMinute();
        }
        break;
    case QEvent::ActivationChange:
        // Clicking elsewhere dismisses the picker without emitting a time. The visibility test
        // skips the deactivation that comes with hiding.
        if (watched == this && isVisible() && !isActiveWindow())
            close();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
