/*
 * Checks four calendar functions of Date from tables. Each _data method names its columns and adds
 * rows, and Qt Test runs the method of the same name once per row, where QFETCH reads the values
 * by column name. Besides ordinary dates, the rows fix what comes back for months, years and dates
 * that the functions cannot place. No row depends on another.
 */
#include "common/Date.h"

#include <QTest>

// The calendar arithmetic against known dates, leap-year rules and bad input.
class tst_Date : public QObject
{
    Q_OBJECT

private slots:
    void firstWeekdayOfMonth_data();
    void firstWeekdayOfMonth();
    void monthDays_data();
    void monthDays();
    void lunarYearName_data();
    void lunarYearName();
    void weekdayName_data();
    void weekdayName();
};

void tst_Date::firstWeekdayOfMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("weekday");
    // Weekdays count from 0 for Sunday: 1 January 2024 was a Monday, hence 1.
    QTest::newRow("2024-01") << 2024 << 1 << 1;
    QTest::newRow("2024-03 leap") << 2024 << 3 << 5;
    QTest::newRow("2023-03") << 2023 << 3 << 3;
    QTest::newRow("2024-09 Sunday") << 2024 << 9 << 0;
    QTest::newRow("2000-03 leap century") << 2000 << 3 << 3;
    QTest::newRow("1900-03 no leap century") << 1900 << 3 << 4;
    QTest::newRow("month 13 counts as January") << 2024 << 13 << 1;
}

void tst_Date::firstWeekdayOfMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, weekday);
    QCOMPARE(Date::firstWeekdayOfMonth(year, month), weekday);
}

void tst_Date::monthDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("1900-02") << 1900 << 2 << 28;
    QTest::newRow("2000-02") << 2000 << 2 << 29;
    QTest::newRow("2024-02") << 2024 << 2 << 29;
    QTest::newRow("2023-02") << 2023 << 2 << 28;
    QTest::newRow("2024-11") << 2024 << 11 << 30;
    QTest::newRow("2024-12") << 2024 << 12 << 31;
    // A month past 12 has 30 days here, whereas firstWeekdayOfMonth() takes it as January, which
    // has 31.
    QTest::newRow("2023-13") << 2023 << 13 << 30;
}

void tst_Date::monthDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(Date::monthDays(year, month), days);
}

void tst_Date::lunarYearName_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("name");
    QTest::newRow("2024") << 2024 << QStringLiteral("甲辰龙年");
    QTest::newRow("1925") << 1925 << QStringLiteral("乙丑牛年");
    QTest::newRow("1984") << 1984 << QStringLiteral("甲子鼠年");
    // The names repeat every 60 years, so 1924 would share its name with 1984; the empty name
    // shows that 1924 is already outside the range, while 1925 is inside.
    QTest::newRow("1924") << 1924 << QString();
    QTest::newRow("1800") << 1800 << QString();
}

void tst_Date::lunarYearName()
{
    QFETCH(int, year);
    QFETCH(QString, name);
    QCOMPARE(Date::lunarYearName(year), name);
}

void tst_Date::weekdayName_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("2024-05-01") << "2024-05-01" << QStringLiteral("星期三");
    QTest::newRow("2024-09-01") << "2024-09-01" << QStringLiteral("星期日");
    QTest::newRow("2024-02-29") << "2024-02-29" << QStringLiteral("星期四");
    // A well-formed date that does not exist gives no name. QCOMPARE takes a null and an empty
    // QString as equal, so the rows do not tell them apart.
    QTest::newRow("2024-02-30") << "2024-02-30" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("date-time") << "2024-05-01 09:00" << QString();
}

void tst_Date::weekdayName()
{
    QFETCH(QString, date);
    QFETCH(QString, name);
    QCOMPARE(Date::weekdayName(date), name);
}

QTEST_GUILESS_MAIN(tst_Date)
#include "tst_Date.moc"
