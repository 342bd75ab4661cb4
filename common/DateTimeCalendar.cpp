/*
 * Fills a fixed grid of day cells for one month and keeps the chosen date as text in the title
 * label. Navigation changes m_year and m_month, then showMonth redraws the cells and ends in
 * writeSelectedDate; a click on a day of the shown month only moves the mark and writes the date.
 * The label also carries the time of day: writeSelectedDate reads it back before overwriting the
 * text, and slotTime replaces the time but keeps the date. OK emits whatever the label holds.
 */
#include "common/DateTimeCalendar.h"

#include "common/Constants.h"
#include "common/Date.h"
#include "common/DayLabel.h"
#include "common/DlgTimePicker.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"
#include "ui_DateTimeCalendar.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QVariant>

#include <algorithm>

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm");
constexpr int Columns = 7;
constexpr int CellCount = 42;
constexpr int Width = 250;
constexpr int Height = 275;

} // namespace

DateTimeCalendar::DateTimeCalendar(QWidget *parent, bool showTime)
    : QDialog(parent), ui(new Ui::DateTimeCalendar), m_showTime(showTime)
{
    ui->setupUi(this);
    connect(ui->pushButton_dlgCloseSmall, &QPushButton::clicked, this, &QDialog::close);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame_border, scaleByDpi(6));
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on these two into
    // showNow and selectTime.
    ui->label_now->installEventFilter(this);
    ui->labe_setTime->installEventFilter(this);

    for (int i = 0; i < Columns; ++i) {
        auto *label = new QLabel(WEEKDAY_SHORT_NAMES.value(i), this);
        label->setObjectName(QStringLiteral("labelWeeklittle"));
        label->setAlignment(Qt::AlignCenter);
        if (i == 0 || i == Columns - 1)
            label->setProperty("weekend", true);
        ui->horizontalLayout_week->addWidget(label);
    }
    for (int i = 0; i < CellCount; ++i) {
        auto *cell = new DayLabel(this);
        connect(cell, &DayLabel::signalClicked, this, &DateTimeCalendar::slotDayClicked);
        ui->gridLayoutBody->addWidget(cell, i / Columns, i % Columns);
        m_cells.append(cell);
    }

    const QDateTime now = QDateTime::currentDateTime();
    m_year = now.date().year();
    m_month = now.date().month();
    m_selectedDay = now.date().day();
    ui->label_calendarDate->setText(now.toString(m_showTime ? DateTimeFormat : DateFormat));

    m_timePicker = new DlgTimePicker(this);
    connect(m_timePicker, &DlgTimePicker::signalTime, this, &DateTimeCalendar::slotTime);
    ui->labe_setTime->setVisible(m_showTime);

    setFixedSize(scaleByDpi(Width), scaleByDpi(Height));
    // Needs the filled m_cells, since it indexes all 42, and the label text set above, from which
    // it keeps the time.
    showMonth();
    setModal(true);
}

DateTimeCalendar::~DateTimeCalendar()
{
    delete ui;
}

void DateTimeCalendar::setDateTime(const QString &dateTime)
{
    if (!dateTime.isEmpty())
        ui->label_calendarDate->setText(dateTime);
}

QString DateTimeCalendar::selection() const
{
    return ui->label_calendarDate->text();
}

void DateTimeCalendar::showMonth()
{
    const int first = Date::firstWeekdayOfMonth(m_year, m_month);
    const int length = Date::monthDays(m_year, m_month);
    // January needs December of the year before; month 0 would count as an unknown month of 30
    // days.
    const int previousLength =
        m_month == 1 ? Date::monthDays(m_year - 1, 12) : Date::monthDays(m_year, m_month - 1);
    // A selected day the month lacks (the 31st in a 30-day month) becomes
    // its last day, so that the selection never empties.
    m_selectedDay = std::min(m_selectedDay, length);

    // A month beginning on a Sunday starts in the second row.
    const int lead = first > 0 ? first : Columns;
    // With the 1st on a Wednesday (first = 3) after a month of 31 days, cells 0 to 2 show 29, 30
    // and 31, and cell 3 shows 1. The longest case, lead 7 and 31 days, takes 38 cells, so a month
    // always fits and the next month's days fill the rest.
    for (int i = 0; i < CellCount; ++i) {
        DayLabel *cell = m_cells.at(i);
        if (i < lead) {
            cell->setDate(m_year, m_month, previousLength - lead + 1 + i, DayLabel::PreviousMonth);
            cell->setSelected(false);
        } else if (i < lead + length) {
            const int day = i - lead + 1;
            const int column = i % Columns;
            const bool weekend = column == 0 || column == Columns - 1;
            cell->setDate(m_year, m_month, day, weekend ? DayLabel::Weekend : DayLabel::Weekday);
            cell->setSelected(day == m_selectedDay);
        } else {
            cell->setDate(m_year, m_month, i - lead - length + 1, DayLabel::NextMonth);
            cell->setSelected(false);
        }
    }
    ui->label_calendarYeayMonth->setText(QStringLiteral("%1年%2月").arg(m_year).arg(m_month));
    writeSelectedDate();
}

QDateTime DateTimeCalendar::selectedDateTime() const
{
    // A text that does not match the full format, such as an empty one, gives the shown day at the
    // current time with the seconds dropped.
    const QDateTime parsed = QDateTime::fromString(selection(), DateTimeFormat);
    if (parsed.isValid())
        return parsed;
    const QTime now = QTime::currentTime();
    return QDateTime(QDate(m_year, m_month, m_selectedDay), QTime(now.hour(), now.minute()));
}

void DateTimeCalendar::writeSelectedDate()
{
    const QDate date(m_year, m_month, m_selectedDay);
    // QDate knows no year 0, so stepping back that far empties the selection, and OK then emits
    // nothing.
    if (!date.isValid()) {
        ui->label_calendarDate->clear();
        return;
    }
    // The time is taken from the old text before the new one replaces it: with day 9 selected,
    // "2024-05-07 14:30" becomes "2024-05-09 14:30".
    if (m_showTime)
        ui->label_calendarDate->setText(QDateTime(date, selectedDateTime().time()).toString(DateTimeFormat));
    else
        ui->label_calendarDate->setText(date.toString(DateFormat));
}

void DateTimeCalendar::stepMonth(int step)
{
    // Carries into the year by one at most, which is enough for the steps of 1 and -1 it is called
    // with.
    m_month += step;
    if (m_month < 1) {
        m_month = 12;
        --m_year;
    } else if (m_month > 12) {
        m_month = 1;
        ++m_year;
    }
}

void DateTimeCalendar::slotDayClicked(int day, int type)
{
    // The clicked cell has already marked itself, so all marks are cleared first to leave one. For
    // a neighbouring month showMonth sets the mark anew, because the same day then sits in another
    // cell; otherwise the sender is the cell to mark.
    for (DayLabel *cell : qAsConst(m_cells))
        cell->setSelected(false);
    m_selectedDay = day;
    if (type == DayLabel::PreviousMonth || type == DayLabel::NextMonth) {
        stepMonth(type == DayLabel::PreviousMonth ? -1 : 1);
        showMonth();
    } else if (auto *cell = qobject_cast<DayLabel *>(sender())) {
        cell->setSelected(true);
    }
    writeSelectedDate();
}

void DateTimeCalendar::on_pushButton_datePrevMonth_clicked()
{
    stepMonth(-1);
    showMonth();
}

void DateTimeCalendar::on_pushButton_dateNextMonth_clicked()
{
    stepMonth(1);
    showMonth();
}

void DateTimeCalendar::on_pushButton_DatePrevYear_clicked()
{
    // From 29 February the selection moves to the 28th, through the limit in showMonth.
    --m_year;
    showMonth();
}

void DateTimeCalendar::on_pushButton_dateNextYear_clicked()
{
    ++m_year;
    showMonth();
}

void DateTimeCalendar::showNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_year = now.date().year();
    m_month = now.date().month();
    m_selectedDay = now.date().day();
    showMonth();
    // showMonth has kept the label's old time, so the text is written again with the current one.
    ui->label_calendarDate->setText(now.toString(m_showTime ? DateTimeFormat : DateFormat));
}

void DateTimeCalendar::selectTime()
{
    const QTime time = selectedDateTime().time();
    m_timePicker->setTime(time.hour(), time.minute());
    // Above the label, centred on its left edge.
    const QPoint at = mapToGlobal(ui->labe_setTime->mapTo(this, QPoint(0, 0)));
    m_timePicker->move(at.x() - m_timePicker->width() / 2, at.y() - m_timePicker->height());
    m_timePicker->show();
}

void DateTimeCalendar::slotTime(int hour, int min)
{
    // The date comes from the label, not from the grid, so a text given to setDateTime keeps its
    // day.
    const QDateTime chosen(selectedDateTime().date(), QTime(hour, min));
    ui->label_calendarDate->setText(chosen.toString(DateTimeFormat));
}

void DateTimeCalendar::on_pushButton_celOK_clicked()
{
    if (!selection().isEmpty())
        emit signalDateTime(selection());
    accept();
}

bool DateTimeCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_now)
            showNow();
        else if (watched == ui->labe_setTime)
            selectTime();
    }
    return QDialog::eventFilter(watched, event);
}

void DateTimeCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Relative to the dialog's top-left corner. Pressed at (20, 10) and dragged to global
        // (520, 310), the dialog moves to (500, 300), so the grabbed point stays under the mouse.
        m_pressPosition = event->pos();
    }
    QDialog::mousePressEvent(event);
}

void DateTimeCalendar::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    if (m_dragging && event->buttons() == Qt::LeftButton)
        move(event->globalPos() - m_pressPosition);
    QDialog::mouseMoveEvent(event);
}

void DateTimeCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
