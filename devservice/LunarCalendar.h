#pragma once

#include <QString>

class QDate;

// The Chinese lunar date of a day as a calendar cell shows it, computed with
// ICU's Chinese calendar: the month's name on its first day ("正月",
// "闰四月"), else the day's name ("初五", "廿三").
class LunarCalendar final
{
public:
    static QString cellText(const QDate &date);
};
