/*
 * Drives the week chooser alone and then the whole week view, checking what they show and which
 * requests reach a local FakeService. The view tests register their answer before showing the
 * view, because showing it already sends a request, and most then move to the week of 8 May 2024
 * so that fixed dates can be compared. Replies arrive through the event loop, hence the QTRY
 * macros wherever a result depends on one. The service, the directory and the sandbox live for the
 * whole run, while init() wipes routes and recorded requests between tests. Rows are found by date
 * with summaryOf(), week requests with sent().
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/WigWeekChoose.h"
#include "schedule/WigWeekLabel.h"
#include "schedule/WigWeekSchedule.h"
#include "schedule/WigWeekScheduleShowCount.h"

#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The week view against the service stand-in: laying out weeks, the rows
// and their counts, hover, the add button and the date dialog.
class tst_WigWeekSchedule : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase() once at the start, init() before every test function and again
    // before every data row, and cleanupTestCase() once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // QtTest pairs a test with its table by the _data suffix, so the two names have to change
    // together.
    void weeksRunMondayToSunday_data();
    void weeksRunMondayToSunday();
    void nextPageLoadsItsFirstWeek();
    void showingAsksTheCurrentWeek();
    void rowsFollowTheReply();
    void hoverLightsTheRowAndAddsOnItsDate();
    void doubleClickListsTheDateWithTheFilters();
    void hiddenViewWaitsForItsShow();
    void olderWeekReplyIsDropped();

private:
    QVector<FakeService::Request> sent() const;
    static WigWeekScheduleShowCount *summaryOf(WigWeekSchedule &view, const QString &date);
    // Static, so that the reply lambda in olderWeekReplyIsDropped() can build records without
    // capturing the test object.
    static QJsonObject record(const QString &date, int court, int general,
                              const QString &holiday = QString());
    void answerWeek(const QJsonArray &days);

    // Members are destroyed in reverse order: the sandbox goes first, then the directory with its
    // files, then the service.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigWeekSchedule::initTestCase()
{
    // If the service does not start, this returns early and QtTest runs none of the tests.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and download data go into the temporary directory, which is deleted with m_dir, so one
    // run leaves nothing behind that could answer for the service in the next.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    // showingAsksTheCurrentWeek() expects this id in the allUserId field of the request.
    me.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(me);
}

void tst_WigWeekSchedule::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Any action without its own route gets an empty object, so a side request a test does not
    // care about is still answered.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_WigWeekSchedule::cleanupTestCase()
{
    m_service.stop();
}

QVector<FakeService::Request> tst_WigWeekSchedule::sent() const
{
    return m_service.requestsFor(QStringLiteral("userAgendaRemindController"),
                                 QStringLiteral("getWeekShedule"));
}

// Finds the row's right-hand widget by its date, since the dates in the rows change with the
// chosen week. The result is null when no row has the date, and the tests dereference it directly,
// so ask only for a date in the week that is laid out.
WigWeekScheduleShowCount *tst_WigWeekSchedule::summaryOf(WigWeekSchedule &view, const QString &date)
{
    auto *table = view.findChild<QTableWidget *>(QStringLiteral("WeekScheduleTableWidget"));
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *summary = qobject_cast<WigWeekScheduleShowCount *>(table->cellWidget(row, 1));
        if (summary && summary->weekSchedule().date == date)
            return summary;
    }
    return nullptr;
}

QJsonObject tst_WigWeekSchedule::record(const QString &date, int court, int general, const QString &holiday)
{
    // Both counts go out as JSON numbers. The lunar text is the same for each record, so a row
    // showing something else took it from the holiday code.
    return {{QStringLiteral("date"), date},
            {QStringLiteral("scheduleNum"), court},
            {QStringLiteral("agendaNum"), general},
            {QStringLiteral("lunarCalendar"), QStringLiteral("初五")},
            {QStringLiteral("holiday"), holiday}};
}

void tst_WigWeekSchedule::answerWeek(const QJsonArray &days)
{
    // An empty list is sent as an empty JSON array: a valid reply in which no day has a count.
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getWeekShedule"),
                       FakeService::Reply::json(QJsonDocument(days).toJson()));
}

void tst_WigWeekSchedule::weeksRunMondayToSunday_data()
{
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("lastStart");

    // 8 May 2024 is a Wednesday, so the week goes back two days to Monday the 6th. The tenth
    // button starts nine weeks later: 6 May plus 63 days is 8 July.
    QTest::newRow("wednesday") << QDate(2024, 5, 8) << "2024-05-06"
                               << "2024-05-12"
                               << "5月6-12"
                               << "2024-07-08";
    // The label names only the month of the Monday, so a week from 29 April to 5 May reads as 29-5
    // under month 4.
    QTest::newRow("across a month end") << QDate(2024, 4, 30) << "2024-04-29"
                                        << "2024-05-05"
                                        << "4月29-5"
                                        << "2024-07-01";
    // Sunday belongs to the week that began six days before it, not to the one starting on the
    // 13th.
    QTest::newRow("sunday ends its week") << QDate(2024, 5, 12) << "2024-05-06"
                                          << "2024-05-12"
                                          << "5月6-12"
                                          << "2024-07-08";
    QTest::newRow("monday") << QDate(2024, 5, 13) << "2024-05-13"
                            << "2024-05-19"
                            << "5月13-19"
                            << "2024-07-15";
}

void tst_WigWeekSchedule::weeksRunMondayToSunday()
{
    QFETCH(QDate, reference);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, label);
    QFETCH(QString, lastStart);

    WigWeekChoose chooser(nullptr);
    // The spy has to exist before setWeeks(), which emits the click for the first week during the
    // call itself.
    QSignalSpy clicked(&chooser, &WigWeekChoose::signalWeekClicked);
    chooser.setWeeks(reference.year(), reference.month(), reference.day());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), start);
    QCOMPARE(clicked.at(0).at(1).toString(), end);
    QCOMPARE(chooser.weekButton(0)->text(), label);
    QVERIFY(chooser.weekButton(0)->isChecked());
    // Each button keeps the Monday of its week as text in whatsThis, so the last start can be read
    // without clicking and without adding to the spy.
    QCOMPARE(chooser.weekButton(9)->whatsThis(), lastStart);
    QCOMPARE(chooser.findChildren<QPushButton *>(QStringLiteral("weekLabel")).size(), 10);

    chooser.weekButton(3)->click();
    QVERIFY(chooser.weekButton(3)->isChecked());
    // Button n starts n weeks after the first one. For the Wednesday row, button 3 gives 6 May
    // plus 21 days, 27 May, and the week ends on 2 June.
    const QDate third = QDate::fromString(start, QStringLiteral("yyyy-MM-dd")).addDays(21);
    QCOMPARE(clicked.last().at(0).toString(), third.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(clicked.last().at(1).toString(), third.addDays(6).toString(QStringLiteral("yyyy-MM-dd")));
}

void tst_WigWeekSchedule::nextPageLoadsItsFirstWeek()
{
    WigWeekChoose chooser(nullptr);
    chooser.setWeeks(2024, 5, 8);
    // Picks a later week first, to show that paging counts from the date given to setWeeks() and
    // not from the selection. Counted from this button's 3 June, the next page would start on 12
    // August.
    chooser.weekButton(4)->click();
    QSignalSpy clicked(&chooser, &WigWeekChoose::signalWeekClicked);
    chooser.findChild<QPushButton *>(QStringLiteral("pushButton_nextWeek"))->click();
    // 8 May + 70 days is Wednesday 17 July.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("2024-07-15"));
    QVERIFY(chooser.weekButton(0)->isChecked());
    // Going back takes the same 70 days off again: 17 July returns to 8 May, whose Monday is the
    // 6th.
    chooser.findChild<QPushButton *>(QStringLiteral("pushButton_prevWeek"))->click();
    QCOMPARE(clicked.last().at(0).toString(), QStringLiteral("2024-05-06"));
}

void tst_WigWeekSchedule::showingAsksTheCurrentWeek()
{
    answerWeek({});
    WigWeekSchedule view(nullptr);
    // Connected before show(), because showing the view is what makes the chooser report its week.
    QSignalSpy week(&view, &WigWeekSchedule::signalWeekClicked);
    view.resize(800, 600);
    view.show();
    QTRY_VERIFY(!sent().isEmpty());
    const QDate today = QDate::currentDate();
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so a Monday moves by 0 days and a
    // Sunday by -6.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const FakeService::Request request = sent().constFirst();
    QCOMPARE(request.field(QStringLiteral("allUserId")), QStringLiteral("u1"));
    QCOMPARE(request.field(QStringLiteral("startDate")), monday.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(request.field(QStringLiteral("endDate")),
             monday.addDays(6).toString(QStringLiteral("yyyy-MM-dd")));
    // Before any setFilter() call the type is 0 and the keyword empty. Clearing the filters later
    // sends an empty type instead, as hiddenViewWaitsForItsShow() checks.
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("0"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QString());
    QVERIFY(!week.isEmpty());
    auto *table = view.findChild<QTableWidget *>(QStringLiteral("WeekScheduleTableWidget"));
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(qobject_cast<WigWeekLabel *>(table->cellWidget(0, 0))
                 ->findChild<QLabel *>(QStringLiteral("label_week"))
                 ->text(),
             QStringLiteral("星期一"));
    QCOMPARE(qobject_cast<WigWeekLabel *>(table->cellWidget(6, 0))
                 ->findChild<QLabel *>(QStringLiteral("label_week"))
                 ->text(),
             QStringLiteral("星期日"));
}

void tst_WigWeekSchedule::rowsFollowTheReply()
{
    // Four records for a week of seven rows: general entries only, court entries with holiday code
    // 1, one of each with code 2, and one whose date is written with slashes.
    answerWeek({record(QStringLiteral("2024-05-06"), 0, 3), record(QStringLiteral("2024-05-07"), 2, 0, "1"),
                record(QStringLiteral("2024-05-08"), 1, 1, "2"), record(QStringLiteral("2024/05/09"), 4, 4)});
    WigWeekSchedule view(nullptr);
    view.resize(800, 600);
    view.show();
    // The first show asks for the current week. Waiting for that request before clearing keeps it
    // out of the list for the fixed week.
    QTRY_VERIFY(!sent().isEmpty());
    m_service.clearRequests();
    view.chooser()->setWeeks(2024, 5, 8);
    // The rows with their dates are there as soon as setWeeks() returns; only the counts wait for
    // the reply. That is why the lookup can be dereferenced on the first try.
    QTRY_COMPARE(summaryOf(view, QStringLiteral("2024-05-06"))->weekSchedule().agendaNum, 3);

    WigWeekScheduleShowCount *monday = summaryOf(view, QStringLiteral("2024-05-06"));
    // A count of zero hides its frame, so with 0 court and 3 general entries only the second frame
    // is left.
    QVERIFY(monday->findChild<QFrame *>(QStringLiteral("frame_ktrc"))->isHidden());
    QVERIFY(!monday->findChild<QFrame *>(QStringLiteral("frame_ybrc"))->isHidden());
    QCOMPARE(monday->findChild<QLabel *>(QStringLiteral("label_ybrcCount"))->text(), QStringLiteral("3"));
    QCOMPARE(monday->findChild<QLabel *>(QStringLiteral("label_lunarCalendarWeek"))->text(),
             QStringLiteral("初五"));

    auto *tuesday = summaryOf(view, QStringLiteral("2024-05-07"))
                        ->findChild<QLabel *>(QStringLiteral("label_lunarCalendarWeek"));
    // A holiday code replaces the lunar text, and the holiday property changes along with the
    // words: code 1 gives jia, code 2 gives ban.
    QCOMPARE(tuesday->text(), QStringLiteral("假"));
    QCOMPARE(tuesday->property("holiday").toString(), QStringLiteral("jia"));
    auto *wednesday = summaryOf(view, QStringLiteral("2024-05-08"))
                          ->findChild<QLabel *>(QStringLiteral("label_lunarCalendarWeek"));
    QCOMPARE(wednesday->text(), QStringLiteral("班"));
    QCOMPARE(wednesday->property("holiday").toString(), QStringLiteral("ban"));
    // Another date format matches no row.
    QCOMPARE(summaryOf(view, QStringLiteral("2024-05-09"))->weekSchedule().scheduleNum, 0);
    QVERIFY(summaryOf(view, QStringLiteral("2024-05-09"))
                ->findChild<QFrame *>(QStringLiteral("frame_ktrc"))
                ->isHidden());
}

void tst_WigWeekSchedule::hoverLightsTheRowAndAddsOnItsDate()
{
    answerWeek({});
    WigWeekSchedule view(nullptr);
    QSignalSpy added(&view, &WigWeekSchedule::signalNewSchedule);
    view.resize(800, 600);
    view.show();
    view.chooser()->setWeeks(2024, 5, 8);
    auto *table = view.findChild<QTableWidget *>(QStringLiteral("WeekScheduleTableWidget"));
    // Row 0 is Monday 6 May, so row 2 is Wednesday the 8th. Column 0 holds the day label and
    // column 1 the summary, two separate widgets that must react as one row.
    auto *label = qobject_cast<WigWeekLabel *>(table->cellWidget(2, 0));
    auto *summary = qobject_cast<WigWeekScheduleShowCount *>(table->cellWidget(2, 1));
    auto *add = summary->findChild<QPushButton *>(QStringLiteral("pushButton_addSchedule"));

    // Sending the events directly keeps the test independent of the real mouse position, and the
    // handlers have run by the time sendEvent() returns.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    QVERIFY(!add->isHidden());
    QVERIFY(
        summary->findChild<QFrame *>(QStringLiteral("frame"))->styleSheet().contains(QStringLiteral("248")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QVERIFY(add->isHidden());

    // The same check from the other side: entering the summary has to light the label too. The
    // pointer stays on the row this time, so the add button is still shown for the click.
    QApplication::sendEvent(summary, &enter);
    QVERIFY(!add->isHidden());
    QVERIFY(
        label->findChild<QFrame *>(QStringLiteral("frame"))->styleSheet().contains(QStringLiteral("248")));
    add->click();
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("2024-05-08"));
}

void tst_WigWeekSchedule::doubleClickListsTheDateWithTheFilters()
{
    answerWeek({});
    WigWeekSchedule view(nullptr);
    view.resize(800, 600);
    view.show();
    view.chooser()->setWeeks(2024, 5, 8);
    // The first argument is the keyword, the second the type; the list request below has to carry
    // both.
    view.setFilter(QStringLiteral("合同"), QStringLiteral("1402"));
    QTest::mouseDClick(summaryOf(view, QStringLiteral("2024-05-09")), Qt::LeftButton);
    QTRY_VERIFY(view.dayList()->isVisible());
    // Waits for exactly one list request, as the dialog can be visible before its request has
    // reached the service.
    QTRY_COMPARE(m_service
                     .requestsFor(QStringLiteral("userAgendaRemindController"),
                                  QStringLiteral("getAgendaListByAppointData"))
                     .size(),
                 1);
    const FakeService::Request request = m_service
                                             .requestsFor(QStringLiteral("userAgendaRemindController"),
                                                          QStringLiteral("getAgendaListByAppointData"))
                                             .constFirst();
    QCOMPARE(request.field(QStringLiteral("appointData")), QStringLiteral("2024-05-09"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QStringLiteral("合同"));
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("1402"));
    view.dayList()->close();
}

void tst_WigWeekSchedule::hiddenViewWaitsForItsShow()
{
    answerWeek({});
    WigWeekSchedule view(nullptr);
    view.resize(800, 600);
    // Created before show(), so that it sees the first request and its answer.
    AnswerProbe answers(m_service);
    view.show();
    QTRY_VERIFY(!sent().isEmpty());
    view.hide();
    // Without this wait a request still under way from the first show could be recorded after the
    // clearing and be taken for one sent by the hidden view.
    QVERIFY(answers.waitForQuiet());
    m_service.clearRequests();
    view.setFilter(QStringLiteral("开庭"), QStringLiteral("1402"));
    // Gives a wrongly sent request the chance to arrive; checking straight after setFilter() would
    // prove nothing.
    TestEnv::settle();
    QVERIFY(sent().isEmpty());
    view.show();
    QTRY_VERIFY(!sent().isEmpty());
    QCOMPARE(sent().constFirst().field(QStringLiteral("type")), QStringLiteral("1402"));
    QCOMPARE(sent().constFirst().field(QStringLiteral("keyword")), QStringLiteral("开庭"));
    // A visible view asks at once, keeping its rows.
    m_service.clearRequests();
    view.setFilter(QString(), QString());
    QTRY_COMPARE(sent().size(), 1);
    QCOMPARE(sent().constFirst().field(QStringLiteral("type")), QString());
}

void tst_WigWeekSchedule::olderWeekReplyIsDropped()
{
    // The filtered request answers late; the newer one must win.
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getWeekShedule"),
        [](const FakeService::Request &request) {
            // The keyword tells the two requests apart: the slow one reports 9 entries after 400
            // ms, the others report 1 at once.
            const bool slow = request.field(QStringLiteral("keyword")) == QStringLiteral("slow");
            FakeService::Reply reply = FakeService::Reply::json(
                QJsonDocument(QJsonArray{record(QStringLiteral("2024-05-06"), 0, slow ? 9 : 1)}).toJson());
            reply.delayMs = slow ? 400 : 0;
            return reply;
        });
    AnswerProbe answers(m_service);
    WigWeekSchedule view(nullptr);
    view.resize(800, 600);
    view.show();
    view.chooser()->setWeeks(2024, 5, 8);
    // The two calls follow each other without returning to the event loop, so the slow request is
    // still unanswered when the newer one goes out.
    view.setFilter(QStringLiteral("slow"), QString());
    view.setFilter(QString(), QString());
    QTRY_COMPARE(summaryOf(view, QStringLiteral("2024-05-06"))->weekSchedule().agendaNum, 1);
    // The count is already 1 at this point. Only after the 400 ms reply has come in as well does
    // the second comparison show that its 9 was ignored.
    QVERIFY(answers.waitForAll());
    QCOMPARE(summaryOf(view, QStringLiteral("2024-05-06"))->weekSchedule().agendaNum, 1);
}

// Supplies main() with the application object that widgets need. The moc file is included because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_WigWeekSchedule)
#include "tst_WigWeekSchedule.moc"
