#include "LunarCalendar.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <unicode/ucal.h>

#include <memory>

namespace {
namespace lunarCalendar {

QString monthName(int month, bool leap)
{
    static const QStringList names{QStringLiteral("正月"), QStringLiteral("二月"), QStringLiteral("三月"),
                                   QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                                   QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                                   QStringLiteral("十月"), QStringLiteral("冬月"), QStringLiteral("腊月")};
    const QString name = names.value(month);
    return leap ? QStringLiteral("闰") + name : name;
}

QString dayName(int day)
{
    static const QStringList digits{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                    QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                    QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
                                    QStringLiteral("十")};
    if (day == 10)
        return QStringLiteral("初十");
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    static const QStringList tens{QStringLiteral("初"), QStringLiteral("十"), QStringLiteral("廿")};
    return tens.value((day - 1) / 10) + digits.value((day - 1) % 10);
}

} // namespace lunarCalendar
} // namespace

QString LunarCalendar::cellText(const QDate &date)
{
    using namespace lunarCalendar;
    UErrorCode status = U_ZERO_ERROR;
    static const UChar utc[] = {'U', 'T', 'C', 0};
    std::unique_ptr<UCalendar, decltype(&ucal_close)> calendar(
        ucal_open(utc, -1, "zh_CN@calendar=chinese", UCAL_DEFAULT, &status), &ucal_close);
    if (U_FAILURE(status))
        return QString();
    // Noon keeps the instant well inside the day.
    const QDateTime noon(date, QTime(12, 0), Qt::UTC);
    ucal_setMillis(calendar.get(), UDate(noon.toMSecsSinceEpoch()), &status);
    const int month = ucal_get(calendar.get(), UCAL_MONTH, &status);
    const int day = ucal_get(calendar.get(), UCAL_DATE, &status);
    const bool leap = ucal_get(calendar.get(), UCAL_IS_LEAP_MONTH, &status) != 0;
    if (U_FAILURE(status))
        return QString();
    return day == 1 ? monthName(month, leap) : dayName(day);
}
