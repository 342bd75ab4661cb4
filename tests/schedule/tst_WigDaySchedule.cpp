/*
 * Shows the day view against a local FakeService that answers calendar requests with generated
 * month grids, then compares cells, day chooser and recorded requests. The calendar holds the
 * selected date: changing the month or clicking a day moves it, a month reply fills the cells and
 * marks the selected one, and the chooser and the list follow. init puts the default calendar
 * route back before each test, and some tests replace it to delay or resize the answers. Since
 * today's date sets the starting point, expected dates are computed from it or reached by stepping
 * through the months.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "common/Date.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/FrameDayBkg.h"
#include "schedule/WigCalendar.h"
#include "schedule/WigDay.h"
#include "schedule/WigDayChoose.h"
#include "schedule/WigDaySchedule.h"
#include "schedule/WigScheduleList.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The day view against the service stand-in: the calendar's cells from the
// month reply, month navigation, the day chooser and the list beside them.
class tst_WigDaySchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showingAsksTodayAndSelectsIt();
    void cellsFollowTheReply();
    void holidayMarkEndsAtTheCellsRightEdge();
    void monthChangeKeepsTheDayOrTakesTheFirst_data();
    void monthChangeKeepsTheDayOrTakesTheFirst();
    void greyCellsAndUnknownDaysDoNothing();
    void olderMonthReplyChangesNothing();
    void longReplyFillsTheGridShortReplyKeepsTheRest();
    void filtersReachTheListOnly();
    void deletedEntryReloadsCalendarAndDay();

private:
    // The 42 cells of the month of date, six weeks from a Sunday.
    static QJsonArray monthGrid(const QDate &date, int cells = 42);
    // Routes the calendar action to monthGrid. The delay applies to replies for January, which
    // lets a test make one month arrive after its successor; calling it again replaces the route.
    void answerCalendar(int delayForJanuaryMs = 0);
    QVector<FakeService::Request> sent(const QString &actId) const;
    // The last of them, or an empty request while none has come.
    FakeService::Request lastSent(const QString &actId) const;
    // Moves the shown month until it is month, waiting for each reply.
    static bool goToMonth(WigDaySchedule &view, int month);
    // Finds the cell that shows the date as a day of the shown month, or null.
    static WigDay *cellOf(WigCalendar *calendar, const QString &date);
    static QString yearDay(WigCalendar *calendar);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigDaySchedule::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Kept as a member so that it outlasts this function and covers the tests that follow.
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(me);
}

void tst_WigDaySchedule::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Has to come after clearRoutes, which would remove the route again. With it in place a view
    // can be shown in a test without further setup.
    answerCalendar();
}

void tst_WigDaySchedule::cleanupTestCase()
{
    m_service.stop();
}

QJsonArray tst_WigDaySchedule::monthGrid(const QDate &date, int cells)
{
    const QDate first(date.year(), date.month(), 1);
    // Goes back from the first of the month to the Sunday that opens its week. January 2026 begins
    // on a Thursday, so the offset is 4 and the grid starts on 28 December 2025; its 42 cells then
    // end on 7 February.
    const QDate start = first.addDays(-Date::firstWeekdayOfMonth(date.year(), date.month()));
    QJsonArray grid;
    for (int i = 0; i < cells; ++i) {
        const QDate day = start.addDays(i);
        // The marks follow from the day number, so tests can foresee them: the 3rd has holiday 1,
        // the 4th has holiday 2, and days divisible by five have an entry. Comparing month numbers
        // is enough for thisMonth, as a grid of some weeks can't reach the same month of another
        // year.
        grid.append(QJsonObject{{QStringLiteral("thisMonth"), day.month() == date.month()},
                                {QStringLiteral("date"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                                {QStringLiteral("day"), QString::number(day.day())},
                                {QStringLiteral("lunarCalendar"), QStringLiteral("初%1").arg(i % 9 + 1)},
                                {QStringLiteral("holiday"), day.day() == 3   ? "1"
                                                            : day.day() == 4 ? "2"
                                                                             : ""},
                                {QStringLiteral("agenda"), day.day() % 5 == 0}});
    }
    return grid;
}

void tst_WigDaySchedule::answerCalendar(int delayForJanuaryMs)
{
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaCalendar"),
                       [delayForJanuaryMs](const FakeService::Request &request) {
                           // The grid is built for the month in the request, so the view always
                           // gets the month it asked for and not a fixed one.
                           const QDate date = QDate::fromString(request.field(QStringLiteral("appointData")),
                                                                QStringLiteral("yyyy-MM-dd"));
                           FakeService::Reply reply = FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{QStringLiteral("result"), true},
                                                         {QStringLiteral("calendarList"), monthGrid(date)}})
                                   .toJson());
                           if (date.month() == 1)
                               reply.delayMs = delayForJanuaryMs;
                           return reply;
                       });
}

QVector<FakeService::Request> tst_WigDaySchedule::sent(const QString &actId) const
{
    return m_service.requestsFor(QStringLiteral("userAgendaRemindController"), actId);
}

FakeService::Request tst_WigDaySchedule::lastSent(const QString &actId) const
{
    const QVector<FakeService::Request> requests = sent(actId);
    // constLast must not be called on an empty list. The default request makes the QTRY
    // comparisons simply fail and try again until a real one arrives.
    return requests.isEmpty() ? FakeService::Request() : requests.constLast();
}

bool tst_WigDaySchedule::goToMonth(WigDaySchedule &view, int month)
{
    // The first pass looks at the month already shown, and each further pass has moved on by one,
    // so the twelve passes cover twelve months. Steps go forward only: from May to March takes ten
    // of them and ends in the next year, so callers must read the year afterwards.
    for (int step = 0; step < 12; ++step) {
        WigDay *first = cellOf(view.calendar(), view.calendar()->selectedDate());
        if (first && first->isSelected() &&
            QDate::fromString(view.calendar()->selectedDate(), QStringLiteral("yyyy-MM-dd")).month() == month)
            return true;
        view.calendar()->sltShowNextMonth();
        // The selected date changes as soon as the next month is asked for, before the reply. It
        // is kept here so that the wait below is for the cell of this very month.
        const QString asked = view.calendar()->selectedDate();
        // Waiting for each reply keeps requests from overlapping, so a slow answer can't disturb
        // the next step. A month that does not appear in time ends the walk with false.
        if (!QTest::qWaitFor(
                [&]() {
                    WigDay *cell = cellOf(view.calendar(), asked);
                    return cell && cell->isSelected();
                },
                TestEnv::waitMs))
            return false;
    }
    return false;
}

WigDay *tst_WigDaySchedule::cellOf(WigCalendar *calendar, const QString &date)
{
    for (WigDay *cell : calendar->cells()) {
        // The date alone is not enough. 1 February may also stand as a grey cell in January's
        // grid, and without thisMonth a wait for February could end while January is still shown.
        if (cell->dayInfo().date == date && cell->dayInfo().thisMonth)
            return cell;
    }
    return nullptr;
}

QString tst_WigDaySchedule::yearDay(WigCalendar *calendar)
{
    return calendar->findChild<QLabel *>(QStringLiteral("label_YearDay"))->text();
}

void tst_WigDaySchedule::showingAsksTodayAndSelectsIt()
{
    const QDate today = QDate::currentDate();
    const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
    WigDaySchedule view(nullptr);
    view.resize(1000, 600);
    view.show();
    // Until the month's reply arrives no cell carries today's date and cellOf gives null, hence
    // the check before isSelected.
    QTRY_VERIFY(cellOf(view.calendar(), todayText) && cellOf(view.calendar(), todayText)->isSelected());
    const FakeService::Request calendar = sent(QStringLiteral("getAgendaCalendar")).first();
    QCOMPARE(calendar.field(QStringLiteral("allUserId")), QStringLiteral("u1"));
    QCOMPARE(calendar.field(QStringLiteral("appointData")), todayText);
    QCOMPARE(calendar.field(QStringLiteral("type")), QStringLiteral("0"));
    // Checks the key separately, because field() alone can't tell a missing keyword from an empty
    // one. The calendar is to send it empty.
    QVERIFY(calendar.hasField(QStringLiteral("keyword")));
    QCOMPARE(calendar.field(QStringLiteral("keyword")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!sent(QStringLiteral("getEveryDayShedule")).isEmpty(), TestEnv::waitMs);
    QCOMPARE(lastSent(QStringLiteral("getEveryDayShedule")).field(QStringLiteral("appointData")), todayText);

    WigDay *cell = cellOf(view.calendar(), todayText);
    auto *number = cell->findChild<QLabel *>(QStringLiteral("label_calendarDay"));
    // Today's cell shows this sign in place of the day number. The text and the colour are
    // independent: the sign stays when another day is selected, while showProperty changes from
    // select to currentDay.
    QCOMPARE(number->text(), QStringLiteral("今"));
    QCOMPARE(number->property("showProperty").toString(), QStringLiteral("select"));
    QCOMPARE(yearDay(view.calendar()), QStringLiteral("%1年%2月").arg(today.year()).arg(today.month()));
    QCOMPARE(view.calendar()->findChild<QLabel *>(QStringLiteral("label_bigDay"))->text(),
             QString::number(today.day()));
    QCOMPARE(view.currentDate(), todayText);

    QButtonGroup *buttons = view.chooser()->dayButtons();
    // The chooser has buttons for the longest month and hides those the month lacks, so the
    // visible ones are counted. In a month of 30 days the count must be 30.
    int shown = 0;
    for (QAbstractButton *button : buttons->buttons())
        shown += button->isVisible() ? 1 : 0;
    QCOMPARE(shown, today.daysInMonth());
    // The button's whatsThis text carries its day number, which makes it comparable with the date
    // whatever the button displays.
    QCOMPARE(buttons->checkedButton()->whatsThis(), QString::number(today.day()));
    QCOMPARE(view.chooser()->findChild<QLabel *>(QStringLiteral("label_thisMonth"))->text(),
             QStringLiteral("%1月").arg(today.month()));

    // Selecting another day leaves "今" on today, orange instead of grey.
    const QString other = QDate(today.year(), today.month(), today.day() == 1 ? 2 : 1).toString("yyyy-MM-dd");
    QTRY_VERIFY(cellOf(view.calendar(), other));
    cellOf(view.calendar(), other)->click();
    QCOMPARE(number->text(), QStringLiteral("今"));
    QCOMPARE(number->property("showProperty").toString(), QStringLiteral("currentDay"));
    // The day's list is asked for after a short pause (clicks in a row ask once);
    // a machine running many tests at once may stretch that pause.
    QTRY_COMPARE_WITH_TIMEOUT(
        lastSent(QStringLiteral("getEveryDayShedule")).field(QStringLiteral("appointData")), other,
        TestEnv::waitMs);
}

void tst_WigDaySchedule::cellsFollowTheReply()
{
    WigCalendar calendar(nullptr);
    calendar.show();
    // A calendar without the day view around it asks for its month by itself when it is shown, and
    // does so once.
    QTRY_COMPARE(sent(QStringLiteral("getAgendaCalendar")).size(), 1);
    // Cells exist from the start but have an empty date until the reply fills them, so a date in
    // the first cell shows that the answer was applied.
    QTRY_VERIFY(!calendar.cells().first()->dayInfo().date.isEmpty());
    for (int i = 0; i < 42; ++i) {
        WigDay *cell = calendar.cells().at(i);
        const ScheduleNet::AgendaCalendarBean info = cell->dayInfo();
        const QDate date = QDate::fromString(info.date, QStringLiteral("yyyy-MM-dd"));
        // Qt counts Monday as 1 and Sunday as 7. Modulo 7 turns Sunday into 0, which matches the
        // first column of a row of seven, so cell 0, 7 or 14 must be a Sunday.
        QCOMPARE(date.dayOfWeek() % 7, i % 7);
        auto *agenda = cell->findChild<QLabel *>(QStringLiteral("label_agenda"));
        // isVisibleTo asks whether the label would be seen if its cell were, which leaves out
        // whether the window itself is on screen yet.
        QCOMPARE(agenda->isVisibleTo(cell), info.agenda);
        auto *frame = cell->findChild<FrameDayBkg *>(QStringLiteral("frame_WigDayBkg"));
        const QString mark = info.holiday == "1" ? "休" : info.holiday == "2" ? "班" : "";
        QCOMPARE(frame->mark(), mark);
        // The selected cell and today's cell use values of their own for showProperty, so the
        // plain true or false for this month or a neighbouring one is expected on the remaining
        // cells.
        if (!cell->isSelected() && info.date != QDate::currentDate().toString("yyyy-MM-dd"))
            QCOMPARE(frame->property("showProperty").toString(),
                     info.thisMonth ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("label_lunarDay"))->text(), info.lunarCalendar);
    }
}

// Paints the frame into an image and searches it for pixels in the mark's colour, which checks
// where the mark is really drawn. Both kinds are tried because each has its own sign and colour.
void tst_WigDaySchedule::holidayMarkEndsAtTheCellsRightEdge()
{
    for (const QString &holiday : {QStringLiteral("1"), QStringLiteral("2")}) {
        FrameDayBkg frame;
        frame.resize(60, 40);
        frame.setMark(holiday == "1" ? QStringLiteral("休") : QStringLiteral("班"), holiday);
        const QImage image = frame.grab().toImage();
        const QColor wanted = holiday == "1" ? QColor(254, 182, 33) : QColor(255, 0, 0);
        // Start values outside the image, so the first tinted pixel sets both edges. If nothing is
        // painted right stays at -1, and the check after the loops reports that before the edges
        // are judged.
        int right = -1;
        int left = image.width();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                // The tolerance takes in the blended pixels at the edges of the strokes. For
                // holiday 1 it accepts red from 215, green from 123 to 241 and blue below 120; a
                // light background fails on blue.
                const bool tinted = qAbs(color.red() - wanted.red()) < 40 &&
                                    qAbs(color.green() - wanted.green()) < 60 && color.blue() < 120;
                if (tinted) {
                    right = std::max(right, x);
                    left = std::min(left, x);
                }
            }
        }
        QVERIFY2(right >= 0, "the mark is painted");
        QVERIFY(right <= 36);
        QVERIFY(left > 10);
    }
}

// A day that the new month also has is kept, otherwise the first is taken. 31 January has no match
// in February and 30 March none either, so both lead to 1 February, while 15 March leads to 15
// April. No row crosses a year's end, so the test can use one year throughout.
void tst_WigDaySchedule::monthChangeKeepsTheDayOrTakesTheFirst_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("expectedMonth");
    QTest::addColumn<int>("expectedDay");

    QTest::newRow("31 January, next") << 1 << 31 << true << 2 << 1;
    QTest::newRow("30 March, previous") << 3 << 30 << false << 2 << 1;
    QTest::newRow("15 March, next") << 3 << 15 << true << 4 << 15;
    QTest::newRow("31 March, next") << 3 << 31 << true << 4 << 1;
}

void tst_WigDaySchedule::monthChangeKeepsTheDayOrTakesTheFirst()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, next);
    QFETCH(int, expectedMonth);
    QFETCH(int, expectedDay);

    WigDaySchedule view(nullptr);
    view.resize(1000, 600);
    view.show();
    QTRY_VERIFY(view.chooser()->dayButtons()->checkedButton());
    QVERIFY(goToMonth(view, month));
    // The button ids start at 0, so day 31 has id 30.
    view.chooser()->dayButtons()->button(day - 1)->click();
    // Read after the walk, since goToMonth may have passed into the next year. Taking the year
    // from the system clock would then give wrong expected dates.
    const int year = QDate::fromString(view.currentDate(), QStringLiteral("yyyy-MM-dd")).year();
    QCOMPARE(view.currentDate(), QDate(year, month, day).toString("yyyy-MM-dd"));

    // The chooser's month names lead to the neighbouring months.
    QTest::mouseClick(view.chooser()->findChild<QLabel *>(next ? QStringLiteral("label_monthNext")
                                                               : QStringLiteral("label_monthPrev")),
                      Qt::LeftButton);
    const QString expected = QDate(year, expectedMonth, expectedDay).toString("yyyy-MM-dd");
    QTRY_COMPARE(view.currentDate(), expected);
    // Requests for the clicked day and the new month go out close together
    // on their own connections, so the service may see them in either order.
    const auto askedFor = [this](const QString &actId) {
        QStringList dates;
        for (const auto &request : sent(actId))
            dates << request.field(QStringLiteral("appointData"));
        return dates;
    };
    QTRY_VERIFY(askedFor(QStringLiteral("getAgendaCalendar")).contains(expected));
    QTRY_VERIFY(askedFor(QStringLiteral("getEveryDayShedule")).contains(expected));
    // The cells are built from the month's reply, so this waits for the answer, whereas
    // currentDate above already changes with the click.
    QTRY_VERIFY(cellOf(view.calendar(), expected)->isSelected());
    QCOMPARE(view.chooser()->dayButtons()->checkedButton()->whatsThis(), QString::number(expectedDay));
    QCOMPARE(yearDay(view.calendar()), QStringLiteral("%1年%2月").arg(year).arg(expectedMonth));
    int shown = 0;
    for (QAbstractButton *button : view.chooser()->dayButtons()->buttons())
        shown += button->isVisible() ? 1 : 0;
    QCOMPARE(shown, QDate(year, expectedMonth, 1).daysInMonth());
}

void tst_WigDaySchedule::greyCellsAndUnknownDaysDoNothing()
{
    WigDaySchedule view(nullptr);
    view.resize(1000, 600);
    view.show();
    QTRY_VERIFY(view.chooser()->dayButtons()->checkedButton());
    // The start-up's requests must have arrived before counting: the month, and the day's list twice (asked
    // when the view shows, and again when the month's reply selects today).
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("getEveryDayShedule")).size(), 2, TestEnv::waitMs);
    QTRY_COMPARE(sent(QStringLiteral("getAgendaCalendar")).size(), 1);
    // The spy is attached after the start-up, so the selection of today made by the first reply is
    // not counted.
    QSignalSpy selected(view.calendar(), &WigCalendar::signalSelectDate);
    // Only what a day's click asks for: other start-up requests may still be
    // on their way on a busy machine.
    const auto dayRequests = [this] {
        return sent(QStringLiteral("getEveryDayShedule")).size() +
               sent(QStringLiteral("getAgendaCalendar")).size();
    };
    const int requests = dayRequests();
    // Ends up as the last grey cell of the grid. There is always one, because 42 cells hold at
    // most 31 days of the month itself.
    WigDay *grey = nullptr;
    for (WigDay *cell : view.calendar()->cells()) {
        if (!cell->dayInfo().thisMonth)
            grey = cell;
    }
    QVERIFY(grey);
    QTest::mouseClick(grey, Qt::LeftButton);
    // No month has a 32nd day, so the slot finds no cell for it and must leave the selection as it
    // is.
    view.calendar()->slotClickedDay(QStringLiteral("32"));
    TestEnv::settle(50);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(dayRequests(), requests);
    QVERIFY(!grey->isSelected());
}

void tst_WigDaySchedule::olderMonthReplyChangesNothing()
{
    // Replaces the route that init set, this time with January's replies held back by 500 ms.
    answerCalendar(500);
    WigDaySchedule view(nullptr);
    view.resize(1000, 600);
    view.show();
    QTRY_VERIFY(view.chooser()->dayButtons()->checkedButton());
    // Starts from December so that the next two steps are January and February, the slow month
    // followed by a fast one.
    QVERIFY(goToMonth(view, 12));
    AnswerProbe answers(m_service);
    view.calendar()->sltShowNextMonth(); // January, answered late
    view.calendar()->sltShowNextMonth(); // February
    // Read after both steps, when the calendar has already moved on to February although neither
    // answer need have come.
    const QString february = view.calendar()->selectedDate();
    QTRY_VERIFY(cellOf(view.calendar(), february) && cellOf(view.calendar(), february)->isSelected());
    // January's late reply has to arrive before the last checks. Without this wait they would run
    // while it is still on its way and would pass even if it overwrote February.
    QVERIFY(answers.waitForAll());
    QCOMPARE(view.currentDate(), february);
    QVERIFY(cellOf(view.calendar(), february));
    QCOMPARE(view.chooser()->findChild<QLabel *>(QStringLiteral("label_thisMonth"))->text(),
             QStringLiteral("2月"));
}

void tst_WigDaySchedule::longReplyFillsTheGridShortReplyKeepsTheRest()
{
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaCalendar"),
        [](const FakeService::Request &request) {
            const QDate date =
                QDate::fromString(request.field(QStringLiteral("appointData")), QStringLiteral("yyyy-MM-dd"));
            // The month of the request answers long, the next short.
            const int cells = date.month() == QDate::currentDate().month() ? 50 : 7;
            return FakeService::Reply::json(
                QJsonDocument(QJsonObject{{QStringLiteral("calendarList"), monthGrid(date, cells)}})
                    .toJson());
        });
    WigCalendar calendar(nullptr);
    calendar.show();
    // The last cell is the 42nd, so a date in it shows that the long reply filled the whole grid.
    QTRY_VERIFY(!calendar.cells().last()->dayInfo().date.isEmpty());
    const QString lastBefore = calendar.cells().last()->dayInfo().date;
    calendar.sltShowNextMonth();
    const QDate asked = QDate::fromString(calendar.selectedDate(), QStringLiteral("yyyy-MM-dd"));
    // A grid of one entry gives the first date of the month's grid, worked out the same way as in
    // the route. The first cell must change to it, while the last cell, beyond the seven entries,
    // keeps its earlier date.
    const QString firstAfter = monthGrid(asked, 1).first().toObject().value("date").toString();
    QTRY_COMPARE(calendar.cells().first()->dayInfo().date, firstAfter);
    QCOMPARE(calendar.cells().last()->dayInfo().date, lastBefore);
}

void tst_WigDaySchedule::filtersReachTheListOnly()
{
    WigDaySchedule view(nullptr);
    view.resize(1000, 600);
    AnswerProbe answers(m_service);
    view.show();
    QTRY_VERIFY(view.chooser()->dayButtons()->checkedButton());
    // The numbers taken next serve as a baseline, so the start-up requests have to be over. A late
    // calendar request would otherwise look as if the filter had caused it.
    QVERIFY(answers.waitForQuiet());
    const int calendars = sent(QStringLiteral("getAgendaCalendar")).size();
    view.setFilter(QStringLiteral("开庭"), QStringLiteral("1402"));
    QTRY_COMPARE(lastSent(QStringLiteral("getEveryDayShedule")).field(QStringLiteral("keyword")),
                 QStringLiteral("开庭"));
    QCOMPARE(lastSent(QStringLiteral("getEveryDayShedule")).field(QStringLiteral("type")),
             QStringLiteral("1402"));
    QCOMPARE(lastSent(QStringLiteral("getEveryDayShedule")).field(QStringLiteral("appointData")),
             view.currentDate());
    TestEnv::settle(50);
    // The filter must leave the calendar alone: its request count is unchanged after the list has
    // been asked again with the new keyword and type for the same day.
    QCOMPARE(sent(QStringLiteral("getAgendaCalendar")).size(), calendars);
}

void tst_WigDaySchedule::deletedEntryReloadsCalendarAndDay()
{
    WigDaySchedule view(nullptr);
    view.resize(1000, 600);
    view.show();
    QTRY_VERIFY(view.chooser()->dayButtons()->checkedButton());
    // Chooses a day other than today that each month has: the 2nd, or the 3rd when today is the
    // 2nd. A reload that fell back to today would then be noticed in the dates below.
    const QString other = QDate(QDate::currentDate().year(), QDate::currentDate().month(),
                                QDate::currentDate().day() == 2 ? 3 : 2)
                              .toString("yyyy-MM-dd");
    QTRY_VERIFY(cellOf(view.calendar(), other));
    cellOf(view.calendar(), other)->click();
    QTRY_COMPARE(lastSent(QStringLiteral("getEveryDayShedule")).field(QStringLiteral("appointData")), other);
    // Both counts are taken once the clicked day's list request has arrived, so that what follows
    // can be measured as exactly one more of each.
    const int calendars = sent(QStringLiteral("getAgendaCalendar")).size();
    const int days = sent(QStringLiteral("getEveryDayShedule")).size();

    // Hands the list a successful delete reply directly, without a delete request to the service.
    // This tests the reaction to the reply, which is to load the month and the day's list again.
    view.list()->slotDeleteAgendaReply(true, QStringLiteral("gone"));
    QTRY_COMPARE(sent(QStringLiteral("getAgendaCalendar")).size(), calendars + 1);
    QCOMPARE(lastSent(QStringLiteral("getAgendaCalendar")).field(QStringLiteral("appointData")), other);
    QTRY_COMPARE(sent(QStringLiteral("getEveryDayShedule")).size(), days + 1);
    QCOMPARE(lastSent(QStringLiteral("getEveryDayShedule")).field(QStringLiteral("appointData")), other);
    // The reloaded month builds its cells again when its answer comes.
    QTRY_VERIFY(cellOf(view.calendar(), other) && cellOf(view.calendar(), other)->isSelected());
}

// Supplies main for this test program. The generated moc code is included after it because the
// test class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_WigDaySchedule)
#include "tst_WigDaySchedule.moc"
