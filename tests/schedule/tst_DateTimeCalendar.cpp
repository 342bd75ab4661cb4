/*
 * Drives the date-time picker as a user would and reads the result back from its title, its 42 day
 * cells and its selection string. The helpers find buttons and labels by object name, so renaming
 * a widget breaks these cases even when its behaviour stays the same. Most cases first bring a
 * known month up with showMonth(), then click a cell or button and compare the title and the
 * selection. The time picker is tested both through the calendar that opens it and on its own.
 */
#include "common/DateTimeCalendar.h"
#include "common/DayLabel.h"
#include "common/DlgTimePicker.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The date-time picker and its time picker, driven through their buttons,
// cells and labels.
class tst_DateTimeCalendar : public QObject
{
    Q_OBJECT

private slots:
    void monthBeginningOnSundayStartsInTheSecondRow();
    void greyDaySwitchesTheMonth();
    void navigationWrapsYearsAndClampsTheDay();
    void dayAndTimeChangesKeepTheOtherPart();
    void okEmitsTheSelectionAndHides();
    void timePickerWrapsAtTheEnds();

private:
    static void showMonth(DateTimeCalendar &calendar, int year, int month);
    static void click(QObject *parent, const char *name);
    static QString title(DateTimeCalendar &calendar);
    static DayLabel *cellOfDay(DateTimeCalendar &calendar, int day);
};

// A missing button fails the running case with the button's name as the message, but the check
// returns from this helper only, not from its caller.
void tst_DateTimeCalendar::click(QObject *parent, const char *name)
{
    auto *button = parent->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

// Reaches the month through the navigation buttons alone. The year is settled first; the month
// steps then stay within that year, so they cannot shift it again. The month must be 1 to 12, as
// the shown month wraps and never equals another number.
void tst_DateTimeCalendar::showMonth(DateTimeCalendar &calendar, int year, int month)
{
    while (calendar.shownYear() < year)
        click(&calendar, "pushButton_dateNextYear");
    while (calendar.shownYear() > year)
        click(&calendar, "pushButton_DatePrevYear");
    while (calendar.shownMonth() < month)
        click(&calendar, "pushButton_dateNextMonth");
    while (calendar.shownMonth() > month)
        click(&calendar, "pushButton_datePrevMonth");
}

QString tst_DateTimeCalendar::title(DateTimeCalendar &calendar)
{
    return calendar.findChild<QLabel *>(QStringLiteral("label_calendarYeayMonth"))->text();
}

// The grid also holds days of the neighbouring months, so a day number can occur twice: September
// 2024 has a 1 in cell 7 and October's 1 in cell 37. Only cells typed as weekday or weekend belong
// to the shown month. Returns null when that month lacks the day.
DayLabel *tst_DateTimeCalendar::cellOfDay(DateTimeCalendar &calendar, int day)
{
    for (DayLabel *cell : calendar.cells()) {
        if (cell->day() == day && (cell->type() == DayLabel::Weekday || cell->type() == DayLabel::Weekend))
            return cell;
    }
    return nullptr;
}

void tst_DateTimeCalendar::monthBeginningOnSundayStartsInTheSecondRow()
{
    DateTimeCalendar calendar(nullptr, false);
    showMonth(calendar, 2024, 9);
    QCOMPARE(title(calendar), QStringLiteral("2024年9月"));
    const QVector<DayLabel *> &cells = calendar.cells();
    QCOMPARE(cells.size(), 42);
    // The first row is filled with 25 to 31 August although the month could start there. September
    // then takes cells 7 to 36, and October begins at 37.
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(cells.at(i)->day(), 25 + i);
        QCOMPARE(cells.at(i)->type(), int(DayLabel::PreviousMonth));
    }
    QCOMPARE(cells.at(7)->day(), 1);
    QCOMPARE(cells.at(7)->type(), int(DayLabel::Weekend));
    QCOMPARE(cells.at(8)->type(), int(DayLabel::Weekday));
    QCOMPARE(cells.at(36)->day(), 30);
    QCOMPARE(cells.at(37)->day(), 1);
    QCOMPARE(cells.at(37)->type(), int(DayLabel::NextMonth));
    QCOMPARE(cells.at(0)->objectName(), QStringLiteral("dateCalendar"));
    QCOMPARE(cells.at(0)->styleSheet(), QStringLiteral("background: #ffffff;color: #999999;"));

    // February 2015 also begins on a Sunday: 7 + 28 + 7 days.
    showMonth(calendar, 2015, 2);
    QCOMPARE(cells.at(6)->day(), 31);
    QCOMPARE(cells.at(7)->day(), 1);
    QCOMPARE(cells.at(34)->day(), 28);
    QCOMPARE(cells.at(35)->type(), int(DayLabel::NextMonth));
    QCOMPARE(cells.at(41)->day(), 7);
}

void tst_DateTimeCalendar::greyDaySwitchesTheMonth()
{
    DateTimeCalendar calendar(nullptr, false);
    showMonth(calendar, 2024, 9);
    // Cell 0 holds 25 August. August 2024 begins on a Thursday, so its days take cells 4 to 34 and
    // September resumes at 35, which makes cell 41, clicked further down, 7 September.
    QTest::mouseClick(calendar.cells().at(0), Qt::LeftButton);
    QCOMPARE(title(calendar), QStringLiteral("2024年8月"));
    QCOMPARE(calendar.selection(), QStringLiteral("2024-08-25"));
    DayLabel *selected = cellOfDay(calendar, 25);
    QVERIFY(selected && selected->isSelected());
    // Counting the marks catches a cell that keeps its mark after the grid has been refilled.
    int selectedCount = 0;
    for (DayLabel *cell : calendar.cells())
        selectedCount += cell->isSelected() ? 1 : 0;
    QCOMPARE(selectedCount, 1);

    // A grey day of the next month goes forward.
    QTest::mouseClick(calendar.cells().at(41), Qt::LeftButton);
    QCOMPARE(title(calendar), QStringLiteral("2024年9月"));
    QCOMPARE(calendar.selection(), QStringLiteral("2024-09-07"));
}

void tst_DateTimeCalendar::navigationWrapsYearsAndClampsTheDay()
{
    DateTimeCalendar calendar(nullptr, true);
    showMonth(calendar, 2024, 12);
    click(&calendar, "pushButton_dateNextMonth");
    QCOMPARE(title(calendar), QStringLiteral("2025年1月"));
    click(&calendar, "pushButton_datePrevMonth");
    QCOMPARE(title(calendar), QStringLiteral("2024年12月"));

    // October must be on show before the click below, since cellOfDay() searches the shown month
    // only.
    showMonth(calendar, 2024, 10);
    calendar.setDateTime(QStringLiteral("2024-10-01 08:15"));
    QTest::mouseClick(cellOfDay(calendar, 31), Qt::LeftButton);
    QCOMPARE(calendar.selection(), QStringLiteral("2024-10-31 08:15"));
    // November has no 31st: the choice stays on its last day.
    click(&calendar, "pushButton_dateNextMonth");
    QCOMPARE(calendar.selection(), QStringLiteral("2024-11-30 08:15"));
    QVERIFY(cellOfDay(calendar, 30)->isSelected());
    click(&calendar, "pushButton_DatePrevYear");
    QCOMPARE(title(calendar), QStringLiteral("2023年11月"));
    QCOMPARE(calendar.selection(), QStringLiteral("2023-11-30 08:15"));
}

void tst_DateTimeCalendar::dayAndTimeChangesKeepTheOtherPart()
{
    DateTimeCalendar calendar(nullptr, true);
    showMonth(calendar, 2024, 5);
    calendar.setDateTime(QStringLiteral("2024-05-02 17:40"));
    calendar.setDateTime(QString()); // ignored
    QCOMPARE(calendar.selection(), QStringLiteral("2024-05-02 17:40"));
    QTest::mouseClick(cellOfDay(calendar, 20), Qt::LeftButton);
    QCOMPARE(calendar.selection(), QStringLiteral("2024-05-20 17:40"));

    // The time picker opens on the selection's time; 9:05 picked.
    calendar.selectTime();
    DlgTimePicker *picker = calendar.timePicker();
    QCOMPARE(picker->hour(), 17);
    QCOMPARE(picker->minute(), 40);
    // This runs while the time picker is open, so selectTime() has to return without waiting for
    // the choice.
    picker->setTime(9, 5);
    click(picker, "pushButton_timePickerOK");
    QCOMPARE(calendar.selection(), QStringLiteral("2024-05-20 09:05"));
    QVERIFY(!picker->isVisible());

    DateTimeCalendar dateOnly(nullptr, false);
    QCOMPARE(dateOnly.selection(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The dialog has not been shown, so isVisible() would be false for any of its labels;
    // isHidden() is true only for one that was hidden explicitly.
    QVERIFY(dateOnly.findChild<QLabel *>(QStringLiteral("labe_setTime"))->isHidden());
}

void tst_DateTimeCalendar::okEmitsTheSelectionAndHides()
{
    DateTimeCalendar calendar(nullptr, true);
    QSignalSpy chosen(&calendar, &DateTimeCalendar::signalDateTime);
    calendar.setDateTime(QStringLiteral("2024-05-02 17:40"));
    calendar.show();
    // show() returns at once, unlike exec(), so the dialog has to be modal by its own setting and
    // the test can go on to press OK.
    QVERIFY(calendar.isModal());
    click(&calendar, "pushButton_celOK");
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toString(), QStringLiteral("2024-05-02 17:40"));
    QVERIFY(!calendar.isVisible());
}

void tst_DateTimeCalendar::timePickerWrapsAtTheEnds()
{
    DlgTimePicker picker(nullptr);
    QSignalSpy time(&picker, &DlgTimePicker::signalTime);
    picker.setTime(24, 60);
    QCOMPARE(picker.hour(), 0);
    QCOMPARE(picker.minute(), 0);
    picker.setTime(-1, -1);
    QCOMPARE(picker.hour(), 23);
    QCOMPARE(picker.minute(), 59);

    // Hour and minute wrap separately: the hour goes from 0 back to 23, then the minute goes from
    // 59 to 0 without carrying, so the hour stays 23. The neighbour labels wrap as well, showing 0
    // after 23 and 59 before 0.
    picker.setTime(0, 59);
    QTest::mouseClick(picker.findChild<QLabel *>(QStringLiteral("label_timeHouePrev")), Qt::LeftButton);
    QTest::mouseClick(picker.findChild<QLabel *>(QStringLiteral("label_minNext")), Qt::LeftButton);
    QCOMPARE(picker.hour(), 23);
    QCOMPARE(picker.minute(), 0);
    QCOMPARE(picker.findChild<QLabel *>(QStringLiteral("label_timeHourNext"))->text(), QStringLiteral("0"));
    QCOMPARE(picker.findChild<QLabel *>(QStringLiteral("label_minPrev"))->text(), QStringLiteral("59"));

    // Three notches away from the user from hour 1 pass 0 and land on 23.
    picker.setTime(1, 0);
    QWidget *hourLabel = picker.findChild<QLabel *>(QStringLiteral("label_timeHour"));
    QWheelEvent wheel(QPointF(5, 5), hourLabel->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers the event before it returns, so the hour can be compared without
    // waiting.
    QApplication::sendEvent(hourLabel, &wheel);
    QCOMPARE(picker.hour(), 23);

    click(&picker, "pushButton_timePickerOK");
    // The spy has listened since the start, so a count of one also proves that setTime(), the
    // label clicks and the wheel emit nothing; only OK does.
    QCOMPARE(time.size(), 1);
    QCOMPARE(time.first().at(0).toInt(), 23);
    QCOMPARE(time.first().at(1).toInt(), 0);
}

QTEST_MAIN(tst_DateTimeCalendar)
#include "tst_DateTimeCalendar.moc"
