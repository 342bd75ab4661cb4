#pragma once

#include <QObject>
#include <QString>

// Calendar arithmetic of the schedule views and the pickers. No instances:
// it is a QObject only to give its texts the translation context "Date".
class Date final : public QObject
{
    Q_OBJECT

public:
    // How the schedule writes a day.
    static inline const QString DayFormat = QStringLiteral("yyyy-MM-dd");

    Date() = delete;

    static bool isLeapYear(int year);
    // The weekday of the first day of the month, 0 = Sunday. A month outside
    // 1 to 12 counts as January.
    static int firstWeekdayOfMonth(int year, int month);
    // A month outside 1 to 12 has 30 days.
    static int monthDays(int year, int month);
    // The sexagenary name of the calendar year with its animal ("甲辰龙年");
    // empty up to 1924.
    static QString lunarYearName(int year);
    // The long weekday name of a "yyyy-MM-dd" text; empty when it is no date.
    static QString weekdayName(const QString &date);
};
