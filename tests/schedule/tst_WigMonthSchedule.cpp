/*
 * Runs a real WigMonthSchedule against an in-process service and checks two sides: the requests
 * the view sends and what its cells show afterwards. Before each test, init() wipes routes and
 * recorded requests and installs a calendar handler again, so request counts start from zero. The
 * handler builds its grid from the date it was asked for, which lets expectations be derived from
 * that date instead of fixed data. Most tests begin with showView(), which returns once today's
 * cell has arrived, and then use polling checks because replies come through the event loop.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "common/Date.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/MonthLabel.h"
#include "schedule/WigMonthChoose.h"
#include "schedule/WigMonthSchedule.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The month view against the service stand-in: the grid from the calendar
// reply, the year and month chooser, hover and the date dialog.
class tst_WigMonthSchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showingAsksTodayWithTheFilters();
    void cellsFollowTheReply();
    void replyWithoutCellsKeepsThem();
    void chooserMovesYearOrMonth();
    void chooserStripReadsInOrder();
    void hoverOnlyOverTheShownMonth();
    void cornerCellsKeepTheirCorner();
    void doubleClickOnAGreyCellListsItsDate();
    void hiddenViewWaitsAndReloadReturnsToToday();

private:
    static QJsonArray monthGrid(const QDate &date);
    void answerCalendar(bool withCells = true);
    QVector<FakeService::Request> sent() const;
    // Shows the view and waits for its first grid.
    static void showView(WigMonthSchedule &view);

    // Members are destroyed in reverse order, so the sandbox goes first, then the temporary
    // directory, and the service last.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// The service has to be running before useFakeService() is handed it. When the check on start()
// fails, Qt Test runs none of the test functions. The disk cache and the file database both go
// into the temporary directory, so nothing is left over between runs.
void tst_WigMonthSchedule::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(me);
}

void tst_WigMonthSchedule::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Requests without a route of their own get an empty JSON object. The day list opened by the
    // double-click test is answered this way, since only the calendar action has a handler.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Needed after clearRoutes(), and it also undoes the handler without cells that
    // replyWithoutCellsKeepsThem() installs.
    answerCalendar();
}

void tst_WigMonthSchedule::cleanupTestCase()
{
    m_service.stop();
}

// Builds one grid around the month of the given date, with the first of the month at the index
// firstWeekdayOfMonth() returns. If that is 3, the grid starts three days before the first, and
// indexes 0 to 2 belong to the previous month.
QJsonArray tst_WigMonthSchedule::monthGrid(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    const QDate start = first.addDays(-Date::firstWeekdayOfMonth(date.year(), date.month()));
    QJsonArray grid;
    for (int i = 0; i < WigMonthSchedule::CellCount; ++i) {
        const QDate day = start.addDays(i);
        // Marks depend on the day number alone, for grey days too, so cellsFollowTheReply() can
        // work out its expectations from the day. Day 3 gets holiday "1" and style 3, day 4 gets
        // holiday "2" and style 0, day 6 gets no holiday and style 2. The lunar text repeats every
        // nine cells.
        grid.append(QJsonObject{{QStringLiteral("thisMonth"), day.month() == date.month()},
                                {QStringLiteral("date"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                                {QStringLiteral("day"), QString::number(day.day())},
                                {QStringLiteral("lunarCalendar"), QStringLiteral("初%1").arg(i % 9 + 1)},
                                {QStringLiteral("holiday"), day.day() == 3   ? "1"
                                                            : day.day() == 4 ? "2"
                                                                             : ""},
                                {QStringLiteral("style"), day.day() % 4}});
    }
    return grid;
}

// Installs the calendar handler. It runs later, once per request, so withCells is captured by
// value; a reference would dangle after this method returns. With false, the reply still reports
// success but has no calendarList at all, which is different from an empty list.
void tst_WigMonthSchedule::answerCalendar(bool withCells)
{
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaCalendar"),
                       [withCells](const FakeService::Request &request) {
                           const QDate date = QDate::fromString(request.field(QStringLiteral("appointData")),
                                                                QStringLiteral("yyyy-MM-dd"));
                           QJsonObject reply{{QStringLiteral("result"), true}};
                           if (withCells)
                               reply.insert(QStringLiteral("calendarList"), monthGrid(date));
                           return FakeService::Reply::json(QJsonDocument(reply).toJson());
                       });
}

// Counts calendar requests only, so the day list's requests do not disturb the sizes compared in
// the tests.
QVector<FakeService::Request> tst_WigMonthSchedule::sent() const
{
    return m_service.requestsFor(QStringLiteral("userAgendaRemindController"),
                                 QStringLiteral("getAgendaCalendar"));
}

// Waiting for today's date in a cell, and not just for a request, guarantees that the reply has
// been applied. A failed QVERIFY here records the failure but returns only from this helper, so
// the calling test goes on to its next line.
void tst_WigMonthSchedule::showView(WigMonthSchedule &view)
{
    view.resize(900, 700);
    view.show();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY(QTest::qWaitFor(
        [&]() {
            for (MonthLabel *cell : view.cells())
                if (cell->dayInfo().date == today)
                    return true;
            return false;
        },
        TestEnv::waitMs));
}

// The first request carries today's date, while a filter change asks for the first of the shown
// month. Both select the same grid, but the tests tell them apart by appointData.
void tst_WigMonthSchedule::showingAsksTodayWithTheFilters()
{
    WigMonthSchedule view(nullptr);
    showView(view);
    QCOMPARE(sent().size(), 1);
    const FakeService::Request request = sent().constFirst();
    QCOMPARE(request.field(QStringLiteral("appointData")),
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("0"));
    // Qt treats null and empty strings as equal, so either one passes here.
    QCOMPARE(request.field(QStringLiteral("keyword")), QString());
    QCOMPARE(view.findChildren<QLabel *>(QStringLiteral("labelMonthWeek")).constFirst()->text(),
             QStringLiteral("周日"));
    // The week starts on Sunday, so columns 0 and 6 are the weekend and column 3 is a Wednesday.
    QVERIFY(view.cells().at(0)->property("weekend").toBool());
    QVERIFY(view.cells().at(6)->property("weekend").toBool());
    QVERIFY(!view.cells().at(3)->property("weekend").toBool());

    m_service.clearRequests();
    // The keyword comes first and the type second; the checks below would catch a swap.
    view.setFilter(QStringLiteral("合同"), QStringLiteral("1402"));
    QTRY_COMPARE(sent().size(), 1);
    QCOMPARE(sent().constFirst().field(QStringLiteral("type")), QStringLiteral("1402"));
    QCOMPARE(sent().constFirst().field(QStringLiteral("keyword")), QStringLiteral("合同"));
    QCOMPARE(sent().constFirst().field(QStringLiteral("appointData")),
             QDate(view.shownYear(), view.shownMonth(), 1).toString(QStringLiteral("yyyy-MM-dd")));
}

void tst_WigMonthSchedule::cellsFollowTheReply()
{
    WigMonthSchedule view(nullptr);
    showView(view);
    for (MonthLabel *cell : view.cells()) {
        const ScheduleNet::AgendaCalendarBean entry = cell->dayInfo();
        const int day = entry.day.toInt();
        auto *lunar = cell->findChild<QLabel *>(QStringLiteral("label_monthLunar"));
        // The holiday mark takes the place of the lunar text, it is not added to it: day 3 shows
        // the rest mark, day 4 the work mark, and other days keep the lunar text from the reply.
        const QString mark = day == 3   ? QStringLiteral("休")
                             : day == 4 ? QStringLiteral("班")
                                        : entry.lunarCalendar;
        QCOMPARE(lunar->text(), mark);
        QCOMPARE(lunar->property("holiday").toString(), day == 3   ? QStringLiteral("jia")
                                                        : day == 4 ? QStringLiteral("ban")
                                                                   : QStringLiteral("normal"));
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("label_monthDate"))->property("thisMonth").toBool(),
                 entry.thisMonth);
        // style 0 none, 1 general, 2 court hearings, 3 both.
        QCOMPARE(!cell->findChild<QLabel *>(QStringLiteral("label_ybrcIcon"))->isHidden(),
                 day % 4 == 1 || day % 4 == 3);
        QCOMPARE(!cell->findChild<QLabel *>(QStringLiteral("label_ktrcIcon"))->isHidden(),
                 day % 4 == 2 || day % 4 == 3);
    }
}

void tst_WigMonthSchedule::replyWithoutCellsKeepsThem()
{
    WigMonthSchedule view(nullptr);
    showView(view);
    const QString firstDate = view.cells().at(0)->dayInfo().date;
    answerCalendar(false);
    // Picks a month that is certain to differ from the shown one: February when January is shown,
    // otherwise January.
    view.slotClickedMonth(view.shownMonth() == 1 ? 2 : 1);
    const int month = view.shownMonth();
    // Button ids start at zero, so month 1 is button 0. The chooser must follow the new month even
    // though the cells keep their old dates.
    QTRY_VERIFY(view.chooser()->monthButtons()->button(month - 1)->isChecked());
    QCOMPARE(view.cells().at(0)->dayInfo().date, firstDate);
}

// Walks through the chooser while counting requests: previous year gives 1, another month 2, next
// year 3, and the label of the current year adds none. The year goes from year to year - 1 and
// back, and the month must survive the first step.
void tst_WigMonthSchedule::chooserMovesYearOrMonth()
{
    WigMonthSchedule view(nullptr);
    showView(view);
    const int year = view.shownYear();
    const int month = view.shownMonth();
    m_service.clearRequests();
    view.chooser()->findChild<QPushButton *>(QStringLiteral("pushButton_prevYear"))->click();
    QTRY_COMPARE(sent().size(), 1);
    QCOMPARE(view.shownYear(), year - 1);
    QCOMPARE(view.shownMonth(), month);
    QCOMPARE(sent().last().field(QStringLiteral("appointData")),
             QDate(year - 1, month, 1).toString(QStringLiteral("yyyy-MM-dd")));

    // Clicking the month already shown would prove nothing, so July is used unless it is the shown
    // month, and then August.
    const int other = month == 7 ? 8 : 7;
    view.chooser()->monthButtons()->button(other - 1)->click();
    QTRY_COMPARE(sent().size(), 2);
    QCOMPARE(view.shownYear(), year - 1);
    QCOMPARE(sent().last().field(QStringLiteral("appointData")),
             QDate(year - 1, other, 1).toString(QStringLiteral("yyyy-MM-dd")));
    // Cell 14 lies in the shown month whatever weekday it starts on: with 0 to 6 leading days it
    // holds day 15 down to day 9.
    QTRY_COMPARE(view.cells().at(14)->dayInfo().date.left(7),
                 QDate(year - 1, other, 1).toString(QStringLiteral("yyyy-MM")));

    QTest::mouseClick(view.chooser()->findChild<QLabel *>(QStringLiteral("label_nextYear")), Qt::LeftButton);
    QTRY_COMPARE(sent().size(), 3);
    QCOMPARE(view.shownYear(), year);
    QTest::mouseClick(view.chooser()->findChild<QLabel *>(QStringLiteral("label_thisYear")), Qt::LeftButton);
    // There is no event to wait for when nothing should be sent, so pending work gets time to
    // finish before the count is compared.
    TestEnv::settle();
    QCOMPARE(sent().size(), 3);
}

void tst_WigMonthSchedule::chooserStripReadsInOrder()
{
    WigMonthChoose chooser(nullptr);
    chooser.slotMonthInfo({}, 2026, 5);
    QStringList strip;
    auto *outer = chooser.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_4"));
    // Reads the strip in layout order, going one level down into the nested layout of month
    // buttons. Widgets that are not labels, and spacers, are skipped, so they may be added without
    // changing the result.
    for (int i = 0; i < outer->count(); ++i) {
        QLayoutItem *item = outer->itemAt(i);
        if (auto *label = qobject_cast<QLabel *>(item->widget()))
            strip << label->text();
        else if (QLayout *months = item->layout())
            for (int m = 0; m < months->count(); ++m)
                strip << qobject_cast<QAbstractButton *>(months->itemAt(m)->widget())->text();
    }
    // For 2026 the strip reads 2025, 2027, the twelve months and then 2026 itself, 15 texts in
    // all. Month 5 is button 4.
    QStringList expected{QStringLiteral("2025年"), QStringLiteral("2027年")};
    for (int m = 1; m <= 12; ++m)
        expected << QStringLiteral("%1月").arg(m);
    expected << QStringLiteral("2026年");
    QCOMPARE(strip, expected);
    QVERIFY(chooser.monthButtons()->button(4)->isChecked());
}

void tst_WigMonthSchedule::hoverOnlyOverTheShownMonth()
{
    WigMonthSchedule view(nullptr);
    QSignalSpy added(&view, &WigMonthSchedule::signalNewSchedule);
    showView(view);
    MonthLabel *inMonth = nullptr;
    MonthLabel *grey = nullptr;
    // Keeps the first day of the shown month and the last grey one. Both exist in every month,
    // because leading days and month together fill at most 6 + 31 = 37 cells and the grid reaches
    // index 41.
    for (MonthLabel *cell : view.cells()) {
        if (cell->dayInfo().thisMonth && !inMonth)
            inMonth = cell;
        if (!cell->dayInfo().thisMonth)
            grey = cell;
    }
    QVERIFY(inMonth && grey);
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers directly, so the result can be checked on the next line and the
    // position of the real mouse does not matter.
    QApplication::sendEvent(grey, &enter);
    QVERIFY(grey->findChild<QPushButton *>(QStringLiteral("pushButton_addSchedule"))->isHidden());
    QApplication::sendEvent(inMonth, &enter);
    auto *add = inMonth->findChild<QPushButton *>(QStringLiteral("pushButton_addSchedule"));
    QVERIFY(!add->isHidden());
    add->click();
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toString(), inMonth->dayInfo().date);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(inMonth, &leave);
    QVERIFY(add->isHidden());
}

// Cells 35 and 41 are the two ends of the sixth row of seven. Their look is read from the bBolder
// property, and leaving a cell must bring back its corner value, not "normal".
void tst_WigMonthSchedule::cornerCellsKeepTheirCorner()
{
    WigMonthSchedule view(nullptr);
    showView(view);
    const auto look = [](MonthLabel *cell) {
        return cell->findChild<QFrame *>(QStringLiteral("frame_monthLabel"))->property("bBolder").toString();
    };
    QCOMPARE(look(view.cells().at(35)), QStringLiteral("leftBolder"));
    QCOMPARE(look(view.cells().at(41)), QStringLiteral("rightBolder"));
    QCOMPARE(look(view.cells().at(20)), QStringLiteral("normal"));
    // Hover looks need a day of the shown month in the corner.
    ScheduleNet::AgendaCalendarBean entry = view.cells().at(35)->dayInfo();
    // Cell 35 is grey in most months but can hold day 30 or 31 when a long month starts late in
    // the week, so the flag is set here instead of relying on today's date.
    entry.thisMonth = true;
    // The second argument marks the left corner and the third the right one.
    view.cells().at(35)->setDayInfo(entry, true, false);
    view.cells().at(41)->setDayInfo(entry, false, true);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.cells().at(35), &enter);
    QCOMPARE(look(view.cells().at(35)), QStringLiteral("leftEnterBolder"));
    QApplication::sendEvent(view.cells().at(35), &leave);
    QCOMPARE(look(view.cells().at(35)), QStringLiteral("leftBolder"));
    QApplication::sendEvent(view.cells().at(41), &enter);
    QCOMPARE(look(view.cells().at(41)), QStringLiteral("rightEnterBolder"));
    QApplication::sendEvent(view.cells().at(41), &leave);
    QCOMPARE(look(view.cells().at(41)), QStringLiteral("rightBolder"));
}

void tst_WigMonthSchedule::doubleClickOnAGreyCellListsItsDate()
{
    WigMonthSchedule view(nullptr);
    showView(view);
    view.setFilter(QStringLiteral("开庭"), QStringLiteral("1402"));
    // Index 41 is past the 37 cells a month can reach, so this cell is grey on any date. The reply
    // to the filter change covers the same month and leaves its date as it was.
    MonthLabel *grey = view.cells().at(41);
    QVERIFY(!grey->dayInfo().thisMonth);
    QTest::mouseDClick(grey, Qt::LeftButton);
    // The dialog must open without blocking, because mouseDClick() has to return before the checks
    // can run.
    QTRY_VERIFY(view.dayList()->isVisible());
    const auto lists = [this]() {
        return m_service.requestsFor(QStringLiteral("userAgendaRemindController"),
                                     QStringLiteral("getAgendaListByAppointData"));
    };
    QTRY_COMPARE(lists().size(), 1);
    QCOMPARE(lists().constFirst().field(QStringLiteral("appointData")), grey->dayInfo().date);
    QCOMPARE(lists().constFirst().field(QStringLiteral("keyword")), QStringLiteral("开庭"));
    QCOMPARE(lists().constFirst().field(QStringLiteral("type")), QStringLiteral("1402"));
    view.dayList()->close();
}

// Counts requests across hiding: 1 from showing, 2 after the year step, still 2 after a filter
// change while hidden, and 3 after reload(). That last request goes out although the view is
// hidden, returns to today and carries the keyword set in the meantime.
void tst_WigMonthSchedule::hiddenViewWaitsAndReloadReturnsToToday()
{
    WigMonthSchedule view(nullptr);
    showView(view);
    view.slotShowNextYear();
    QTRY_COMPARE(sent().size(), 2);
    view.hide();
    view.setFilter(QStringLiteral("x"), QString());
    TestEnv::settle();
    QCOMPARE(sent().size(), 2);
    view.reload();
    QTRY_COMPARE(sent().size(), 3);
    QCOMPARE(view.shownYear(), QDate::currentDate().year());
    QCOMPARE(sent().last().field(QStringLiteral("appointData")),
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(sent().last().field(QStringLiteral("keyword")), QStringLiteral("x"));
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below
// it.
QTEST_MAIN(tst_WigMonthSchedule)
#include "tst_WigMonthSchedule.moc"
