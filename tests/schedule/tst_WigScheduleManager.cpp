/*
 * Drives a WigScheduleManager page through its buttons, filters, slots and signals, and judges it
 * by the requests a local FakeService records and by the state of its widgets. init() gives each
 * test the same default routes, an empty record and guide settings marked as seen; tests that need
 * another answer register it before building their page. Requests arrive asynchronously, so tests
 * that count them wait for earlier traffic before clearing the record, then poll with the QTRY
 * macros. The service, sandbox and temporary directory last for the whole run, while each test
 * builds its own page on the stack.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "common/Constants.h"
#include "common/Date.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/MonthLabel.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigCalendar.h"
#include "schedule/WigDaySchedule.h"
#include "schedule/WigMonthSchedule.h"
#include "schedule/WigScheduleManager.h"
#include "schedule/WigWeekSchedule.h"
#include "schedule/WigWeekScheduleShowCount.h"

#include <QComboBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

// The schedule page against the service stand-in: switching views, passing
// the filters, the sliding form and the first-run guide.

class tst_WigScheduleManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, init before each test function and cleanupTestCase once at
    // the end; the remaining slots are the tests, run in declaration order.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void viewButtonsShowTheirControls();
    void filtersReachOnlyCreatedViews();
    void returnPassesTheKeywordTypingDoesNot();
    void weekLabelReadsTheRange();
    void newScheduleSlidesInOnTheDate();
    void editOpensTheEntryAndFollowsThePageSize();
    void saveReloadsOnlyTheCurrentView();
    void guideRunsOnceWithFreshSettings();

private:
    QVector<FakeService::Request> sent(const QString &actId) const;
    QStringList typesSent(const QString &actId) const;
    static QPushButton *button(WigScheduleManager &page, const char *name);
    static QJsonArray monthGrid(const QDate &date);
    // Settings say the guide was seen, so tests without it see no overlay.
    static void markGuideSeen(bool seen);

    FakeService m_service;
    // Holds the network cache and the transfer directory; QTemporaryDir deletes it with its
    // contents when the test object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigScheduleManager::initTestCase()
{
    // A failure here makes Qt Test skip all test functions, so none runs without a service to
    // answer it.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // The user is set once on the Global singleton and stays for the whole run, since init() does
    // not touch it.
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(me);
}

void tst_WigScheduleManager::init()
{
    // Routes go first: an earlier test may have added its own, such as addUserAgenda, and clearing
    // after the registrations below would drop the defaults as well.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Actions without a route get an empty object. getEveryDayShedule is one of them, so the day
    // view's requests are recorded while their answer carries no entries.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaCalendar"),
                       [](const FakeService::Request &request) {
                           // The grid follows the requested date instead of today, so a view that
                           // has moved to another month or year still receives matching cells.
                           const QDate date = QDate::fromString(request.field(QStringLiteral("appointData")),
                                                                QStringLiteral("yyyy-MM-dd"));
                           return FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{QStringLiteral("result"), true},
                                                         {QStringLiteral("calendarList"), monthGrid(date)}})
                                   .toJson());
                       });
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getWeekShedule"),
                       FakeService::Reply::json("[]"));
    // The guide test turns these flags off; setting them before each test keeps the tests
    // independent of their order.
    markGuideSeen(true);
}

void tst_WigScheduleManager::cleanupTestCase()
{
    m_service.stop();
}

// Returns the recorded requests of one action of the agenda controller. It reads the record as it
// stands and does not wait, so callers poll it through QTRY macros when a request may still be on
// its way.
QVector<FakeService::Request> tst_WigScheduleManager::sent(const QString &actId) const
{
    return m_service.requestsFor(QStringLiteral("userAgendaRemindController"), actId);
}

// Gives one entry per request and keeps duplicates, so a comparison with a whole list checks the
// number of requests as well as their filter.
QStringList tst_WigScheduleManager::typesSent(const QString &actId) const
{
    QStringList types;
    for (const FakeService::Request &request : sent(actId))
        types << request.field(QStringLiteral("type"));
    return types;
}

// The name has to be the objectName of a QPushButton below the page: findChild gives null
// otherwise, and the callers use the result directly.
QPushButton *tst_WigScheduleManager::button(WigScheduleManager &page, const char *name)
{
    return page.findChild<QPushButton *>(QLatin1String(name));
}

// Builds the calendarList answer: CellCount consecutive days, starting far enough before the 1st
// to fill its week. With an offset of 3 for May 2024, the grid starts on 28 April and cell 3 is 1
// May; the April cells carry thisMonth false.
QJsonArray tst_WigScheduleManager::monthGrid(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    const QDate start = first.addDays(-Date::firstWeekdayOfMonth(date.year(), date.month()));
    QJsonArray grid;
    for (int i = 0; i < WigMonthSchedule::CellCount; ++i) {
        const QDate day = start.addDays(i);
        // date is zero-padded to ten characters, which saveReloadsOnlyTheCurrentView relies on to
        // recognise a filled cell; day has no leading zero.
        grid.append(QJsonObject{{QStringLiteral("thisMonth"), day.month() == date.month()},
                                {QStringLiteral("date"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                                {QStringLiteral("day"), QString::number(day.day())}});
    }
    return grid;
}

// Writes the same value to all four guide keys. It must run before the page under test is shown,
// because the page's start is what sets off the guide.
void tst_WigScheduleManager::markGuideSeen(bool seen)
{
    QSettings settings;
    for (const QString &key : {KEY_NEW_GUID_SCHEDULE_MANGER, KEY_NEW_GUID_SCHEDULE_CALENDER,
                               KEY_NEW_GUID_SCHEDULE_DAY, KEY_NEW_GUID_SCHEDULE_ADD})
        settings.setValue(key, seen);
}

void tst_WigScheduleManager::viewButtonsShowTheirControls()
{
    WigScheduleManager page;
    // The page keeps its size whatever its views' minimum.
    page.setMinimumSize(900, 650);
    page.resize(900, 650);
    // isVisible() is true only when the ancestors are shown too, so without this the visibility
    // checks below could not tell a hidden button from an unshown page.
    page.show();
    page.showDayView();
    auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *weekDate = page.findChild<QLabel *>(QStringLiteral("label_weekDate"));
    QCOMPARE(stack->currentWidget(), page.dayView());
    QVERIFY(button(page, "pushButton_day")->isChecked());
    QVERIFY(button(page, "pushButton_Totoday")->isVisible());
    QVERIFY(button(page, "pushButton_newschedul")->isVisible());
    QVERIFY(!weekDate->isVisible());

    // The week view is created on first use; until then weekView() is null.
    QVERIFY(!page.weekView());
    button(page, "pushButton_week")->click();
    QVERIFY(page.weekView());
    QCOMPARE(stack->currentWidget(), page.weekView());
    QVERIFY(!button(page, "pushButton_Totoday")->isVisible());
    QVERIFY(!button(page, "pushButton_newschedul")->isVisible());
    QVERIFY(weekDate->isVisible());

    button(page, "pushButton_month")->click();
    QCOMPARE(stack->currentWidget(), page.monthView());
    QVERIFY(!button(page, "pushButton_Totoday")->isVisible());
    QVERIFY(!weekDate->isVisible());
    // Keeps the pointer to prove that coming back to the week shows the existing view instead of
    // building a second one.
    WigWeekSchedule *week = page.weekView();
    button(page, "pushButton_week")->click();
    QCOMPARE(page.weekView(), week);

    // Here the switch comes from the method and not from a click, so the checked button and the
    // visible controls have to follow the view by themselves.
    page.showDayView();
    QVERIFY(button(page, "pushButton_day")->isChecked());
    QVERIFY(button(page, "pushButton_newschedul")->isVisible());
}

void tst_WigScheduleManager::filtersReachOnlyCreatedViews()
{
    WigScheduleManager page;
    // The page keeps its size whatever its views' minimum.
    page.setMinimumSize(900, 650);
    page.resize(900, 650);
    page.show();
    // Waits for the start-up request of the day view, so that clearing the record does not run
    // ahead of it.
    QTRY_VERIFY(!sent(QStringLiteral("getEveryDayShedule")).isEmpty());
    auto *combo = page.findChild<QComboBox *>(QStringLiteral("comboBox"));
    m_service.clearRequests();
    // The combo index selects the type sent to the service: 0 sends an empty type, 1 sends 1401
    // and 2 sends 1402. typeFilter() changes at once, whereas the request needs the event loop.
    combo->setCurrentIndex(2);
    QCOMPARE(page.typeFilter(), QStringLiteral("1402"));
    // A late request of the page's start may still come in after the filter's.
    QTRY_VERIFY(typesSent(QStringLiteral("getEveryDayShedule")).contains(QStringLiteral("1402")));
    // No week view exists yet, so nothing may have asked for a week.
    QVERIFY(sent(QStringLiteral("getWeekShedule")).isEmpty());

    // A view created later starts with the filters of its creation. Its chooser's first show and the view's
    // own show each ask for the week; both have to be in before the record is cleared.
    button(page, "pushButton_week")->click();
    QTRY_COMPARE(typesSent(QStringLiteral("getWeekShedule")), QStringList({"1402", "1402"}));

    m_service.clearRequests();
    // The record is not cleared between the two changes, so the count goes to 1 and then 2: one
    // week request for each change of filter.
    combo->setCurrentIndex(1);
    QTRY_COMPARE(sent(QStringLiteral("getWeekShedule")).size(), 1);
    QCOMPARE(sent(QStringLiteral("getWeekShedule")).constFirst().field(QStringLiteral("type")),
             QStringLiteral("1401"));
    combo->setCurrentIndex(0);
    QTRY_COMPARE(sent(QStringLiteral("getWeekShedule")).size(), 2);
    // QCOMPARE treats a null and an empty QString as equal, so the check only asks that no type is
    // set.
    QCOMPARE(sent(QStringLiteral("getWeekShedule")).last().field(QStringLiteral("type")), QString());
}

void tst_WigScheduleManager::returnPassesTheKeywordTypingDoesNot()
{
    WigScheduleManager page;
    // The page keeps its size whatever its views' minimum.
    page.setMinimumSize(900, 650);
    page.resize(900, 650);
    AnswerProbe answers(m_service);
    page.show();
    button(page, "pushButton_month")->click();
    QTRY_VERIFY(!sent(QStringLiteral("getAgendaCalendar")).isEmpty());
    // The check after typing covers requests of every action, so a start-up request arriving late
    // would be mistaken for one caused by typing.
    QVERIFY(answers.waitForQuiet());
    m_service.clearRequests();
    auto *search = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"));
    QTest::keyClicks(search, QStringLiteral("contract"));
    // An absent request cannot be polled for; the pause gives a wrongly sent one time to arrive
    // before the check.
    TestEnv::settle(150);
    QVERIFY(m_service.requests().isEmpty());
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(sent(QStringLiteral("getAgendaCalendar")).size(), 1);
    QCOMPARE(sent(QStringLiteral("getAgendaCalendar")).constFirst().field(QStringLiteral("keyword")),
             QStringLiteral("contract"));
    // The hidden day view took the keyword too and uses it when shown.
    QVERIFY(sent(QStringLiteral("getEveryDayShedule")).isEmpty());
    // The record held no day request just before this click, so the first one found below must
    // come from showing the day view.
    button(page, "pushButton_day")->click();
    QTRY_VERIFY(!sent(QStringLiteral("getEveryDayShedule")).isEmpty());
    QCOMPARE(sent(QStringLiteral("getEveryDayShedule")).constFirst().field(QStringLiteral("keyword")),
             QStringLiteral("contract"));
}

void tst_WigScheduleManager::weekLabelReadsTheRange()
{
    // The page is never shown; the slot is called directly and has to set the label by itself.
    // Month and day lose their leading zeros: 2024-05-06 reads 2024年5月6日.
    WigScheduleManager page;
    page.slotWeekClicked(QStringLiteral("2024-05-06"), QStringLiteral("2024-05-12"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_weekDate"))->text(),
             QStringLiteral("2024年5月6日-2024年5月12日"));
}

void tst_WigScheduleManager::newScheduleSlidesInOnTheDate()
{
    WigScheduleManager page;
    // The page keeps its size whatever its views' minimum.
    page.setMinimumSize(900, 650);
    page.resize(900, 650);
    page.show();
    // The form is created on first use, so scheduleForm() is null until the button is clicked.
    QVERIFY(!page.scheduleForm());
    button(page, "pushButton_newschedul")->click();
    WigAddModifySchedule *form = page.scheduleForm();
    QVERIFY(form);
    QVERIFY(!form->isModify());
    // The form slides, so its geometry is polled until it covers the page; an immediate comparison
    // could catch it on the way.
    QTRY_COMPARE(form->geometry(), page.rect());
    QVERIFY(form->isVisible());
    // The field holds a time after the date, hence startsWith instead of a comparison of the whole
    // text.
    QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("lineEdit_dateTime"))
                ->text()
                .startsWith(page.dayView()->currentDate()));

    form->findChild<QPushButton *>(QStringLiteral("pushButton_fanhui"))->click();
    QTRY_VERIFY(!form->isVisible());

    // A week row's add button opens the same form on its date.
    button(page, "pushButton_week")->click();
    QTRY_VERIFY(page.weekView()->findChild<WigWeekScheduleShowCount *>());
    // Emitting the view's signal stands in for a click on a row's button and lets the test choose
    // the date.
    emit page.weekView()->signalNewSchedule(QStringLiteral("2024-05-09"));
    QCOMPARE(page.scheduleForm(), form);
    QTRY_VERIFY(form->isVisible());
    // The trailing space makes sure the whole date matched and that something follows it.
    QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("lineEdit_dateTime"))
                ->text()
                .startsWith(QStringLiteral("2024-05-09 ")));
    // The shared slide is one for the whole program: let it end here.
    QTRY_COMPARE(form->geometry(), page.rect());
}

void tst_WigScheduleManager::editOpensTheEntryAndFollowsThePageSize()
{
    // Registered before the page exists, so the lookup of ag7 finds its entry instead of the empty
    // fallback.
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaRemindById"),
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{QStringLiteral("bean"),
                                       QJsonObject{{QStringLiteral("id"), QStringLiteral("ag7")},
                                                   {QStringLiteral("content"), QStringLiteral("开庭")}}}})
                .toJson()));
    WigScheduleManager page;
    // The page keeps its size whatever its views' minimum.
    page.setMinimumSize(900, 650);
    page.resize(900, 650);
    page.show();
    page.slotEditSchedule(QStringLiteral("ag7"));
    WigAddModifySchedule *form = page.scheduleForm();
    QVERIFY(form->isModify());
    QCOMPARE(page.editedScheduleId(), QStringLiteral("ag7"));
    // The edit mode and id are set at once, but the content comes with the service's answer and
    // has to be waited for.
    QTRY_COMPARE(form->findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->toPlainText(),
                 QStringLiteral("开庭"));
    // The slide must have ended before the resize, otherwise the next comparison would meet a form
    // that is still moving.
    QTRY_COMPARE(form->geometry(), page.rect());
    page.resize(1000, 700);
    // Compared without waiting: the form has to take the new size by the time resize() returns.
    QCOMPARE(form->geometry(), page.rect());
}

void tst_WigScheduleManager::saveReloadsOnlyTheCurrentView()
{
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("addUserAgenda"),
                       FakeService::Reply::json(R"({"result":true})"));
    WigScheduleManager page;
    // The page keeps its size whatever its views' minimum.
    page.setMinimumSize(900, 650);
    page.resize(900, 650);
    AnswerProbe answers(m_service);
    page.show();
    // Visiting week and then month makes all three views exist. Without the week visit, the later
    // check that no week was requested would pass simply because there was no view to ask.
    button(page, "pushButton_week")->click();
    button(page, "pushButton_month")->click();
    // A ten-character date such as 2024-05-06 shows that the answer has filled the cells, so the
    // view is loaded before it is moved.
    QTRY_VERIFY(page.monthView()->cells().constFirst()->dayInfo().date.size() == 10);
    // The month view was moved away; a save brings it back to today.
    page.monthView()->slotShowNextYear();
    // The page's other calendar asks for its own month on its own
    // connection: its request may reach the service after this one.
    const QString nextYear = QString::number(QDate::currentDate().year() + 1);
    // Searches the whole record instead of its last entry, because the order in which the two
    // calendars' requests arrive is not fixed.
    const auto askedForNextYear = [this, &nextYear] {
        const QVector<FakeService::Request> requests = sent(QStringLiteral("getAgendaCalendar"));
        return std::any_of(requests.cbegin(), requests.cend(),
                           [&nextYear](const FakeService::Request &request) {
                               return request.field(QStringLiteral("appointData")).startsWith(nextYear);
                           });
    };
    QTRY_VERIFY(askedForNextYear());
    // Calendar requests still under way would otherwise land after the clearing and spoil the
    // exact count of 1 below.
    QVERIFY(answers.waitForQuiet());
    m_service.clearRequests();

    emit page.monthView()->signalNewSchedule(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    WigAddModifySchedule *form = page.scheduleForm();
    form->findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->setPlainText(QStringLiteral("立案"));
    // The service answers addUserAgenda with result true; after that the form has to close and the
    // current view has to reload.
    form->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    // The month view and the page's other calendar use the same action, so the count covers both.
    // The date must be today's, although the view stood on next year when the form was opened.
    QTRY_COMPARE(sent(QStringLiteral("getAgendaCalendar")).size(), 1);
    QCOMPARE(sent(QStringLiteral("getAgendaCalendar")).constFirst().field(QStringLiteral("appointData")),
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QTRY_VERIFY(!form->isVisible());
    // Gives the hidden week and day views time to send a request before the checks that they sent
    // none.
    TestEnv::settle();
    QVERIFY(sent(QStringLiteral("getWeekShedule")).isEmpty());
    QVERIFY(sent(QStringLiteral("getEveryDayShedule")).isEmpty());
    QCOMPARE(page.monthView()->shownYear(), QDate::currentDate().year());
}

void tst_WigScheduleManager::guideRunsOnceWithFreshSettings()
{
    markGuideSeen(false);
    // With the add step marked as seen, three of the four steps remain, which is the count
    // expected below.
    QSettings().setValue(KEY_NEW_GUID_SCHEDULE_ADD, true);
    // The spy is attached before the page is built, so it cannot miss the first step.
    QSignalSpy guide(Global::instance(), &Global::signalNewGuidRect);
    WigScheduleManager page;
    // The page keeps its size whatever its views' minimum.
    page.setMinimumSize(900, 650);
    page.resize(900, 650);
    page.show();
    QTRY_COMPARE(guide.count(), 3);
    // Argument 2 of the signal is the step number and argument 1 the highlighted area in global
    // coordinates. The steps must come in the order 3, 4, 5.
    QCOMPARE(guide.at(0).at(2).toInt(), 3);
    QCOMPARE(guide.at(1).at(2).toInt(), 4);
    QCOMPARE(guide.at(2).at(2).toInt(), 5);
    auto *switcher = page.findChild<QWidget *>(QStringLiteral("widget_newGuid"));
    QCOMPARE(guide.at(0).at(1).toRect(), QRect(switcher->mapToGlobal(QPoint(0, 0)), switcher->size()));
    // Each later step lights up exactly the area it grabbed: the calendar,
    // then its day cell.
    auto *calendar = page.dayView()->findChild<WigCalendar *>();
    QCOMPARE(guide.at(1).at(1).toRect(), QRect(calendar->mapToGlobal(QPoint(0, 0)), calendar->size()));
    // The last step lights the item at index 10 of the calendar's body layout, counted from 0.
    QWidget *cell =
        calendar->findChild<QGridLayout *>(QStringLiteral("gridLayoutBody"))->itemAt(10)->widget();
    QCOMPARE(guide.at(2).at(1).toRect(), QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size()));
    QSettings settings;
    // Each step that was shown must have stored its key, so that a later page does not repeat it.
    QVERIFY(settings.value(KEY_NEW_GUID_SCHEDULE_MANGER).toBool());
    QVERIFY(settings.value(KEY_NEW_GUID_SCHEDULE_CALENDER).toBool());
    QVERIFY(settings.value(KEY_NEW_GUID_SCHEDULE_DAY).toBool());

    // Reloading the day view must not start the guide again; the count is read after a pause, so
    // that a delayed step would still be noticed.
    page.dayView()->reload();
    TestEnv::settle(500);
    QCOMPARE(guide.count(), 3);
}

// Generates main() with a QApplication. The moc include below is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(tst_WigScheduleManager)
#include "tst_WigScheduleManager.moc"
