/*
 * Calendar arithmetic on plain year and month numbers, without stored state. Weekdays count from 0
 * for Sunday, matching WEEKDAY_NAMES, and weekdayName builds on firstWeekdayOfMonth.
 */
#include "common/Date.h"

#include "common/Constants.h"

#include <QDate>
#include <QStringList>

namespace {

const char *const Stems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char *const Branches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const char *const Animals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
const int DaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The sexagenary cycle counted here starts with 甲子 in 1924.
constexpr int CycleStartYear = 1924;

} // namespace

bool Date::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::firstWeekdayOfMonth(int year, int month)
{
    // A common year shifts the weekday by one (365 % 7) and each earlier leap year by one more.
    // For 2024: (2024 + 505 - 20 + 5) % 7 = 1, a Monday.
    const int januaryFirst = (year + (year - 1) / 4 - (year - 1) / 100 + (year - 1) / 400) % 7;
    if (month < 1 || month > 12)
        month = 1;
    int before = DaysBeforeMonth[month - 1];
    if (month > 2 && isLeapYear(year))
        ++before;
    return (januaryFirst + before) % 7;
}

int Date::monthDays(int year, int month)
{
    switch (month) {
    case 2:
        return isLeapYear(year) ? 29 : 28;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default: // April, June, September, November and months out of range
        return 30;
    }
}

QString Date::lunarYearName(int year)
{
    if (year <= CycleStartYear)
        return QString();
    // The guard above keeps n positive, so the indexes are valid. 2024 gives n = 100, stem 0,
    // branch and animal 4: 甲辰龙年.
    const int n = year - CycleStartYear;
    return tr(Stems[n % 10]) + tr(Branches[n % 12]) + tr(Animals[n % 12]) + tr("年");
}

QString Date::weekdayName(const QString &text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QString();
    // For 2024-03-15: (14 + 5) % 7 = 5, 星期五.
    return WEEKDAY_NAMES.value((date.day() - 1 + firstWeekdayOfMonth(date.year(), date.month())) % 7);
}
