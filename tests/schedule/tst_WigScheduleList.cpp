/*
 * Drives the schedule widgets with mouse events and direct slot calls, then compares the rows they
 * show with the requests the fake service received. A typical test registers replies on the shared
 * service, builds and shows a widget, makes it ask for data, and waits until the rows match.
 * Routes must be registered before the widget asks, and init() empties routes and request log, so
 * counts start at zero in each test. Entries are painted rather than built, so rows are checked
 * through their records, and hover() must bring up a live row before a test can click inside it.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "common/ToolTips.h"
#include "common/XLabel.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/WidScheduleListShow.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigSchedule.h"
#include "schedule/WigScheduleList.h"
#include "schedule/WigScheduleRow.h"

#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

// Schedule rows, day groups, the day list with its checklist and case mode,
// and the date dialog, against the service stand-in.
class tst_WigScheduleList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these private slots by itself: initTestCase() once before the tests,
    // cleanupTestCase() once after them, init() and cleanup() around each test and around each row
    // of its table. A slot whose name ends in _data fills the table for the test of the same name,
    // so the two names must stay in step.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rowShowsItsRecord_data();
    void rowShowsItsRecord();
    void rowReportsTheUser();
    void groupCountsAndRemoves();
    void hoverShowsDeleteOnTheRowUnderTheMouse();
    void clickOnARow_data();
    void clickOnARow();
    void finishedRowsAreDrawnStruckOut();
    void paintedRowsTickTheirBoxAsTheRowDoes_data();
    void paintedRowsTickTheirBoxAsTheRowDoes();
    void contentWrapsIntoTallerRows();
    void dayTabAsksOnlyWhileVisible();
    void earlierDaysPageAboveInReplyOrder();
    void scheduleTabShowsTodayWithoutFilters();
    void caseModeGroupsByDateAndNeverPagesBack();
    void checklistAsksPagesUntilTheViewIsFilled();
    void checklistBottomAsksNextPageOnce();
    void aFullChecklistPageOfShortHeadersAsksOnce();
    void checklistKeepsItsTopRowThroughWidthChanges();
    void deleteNeedsCreatorAndConfirmation();
    void deleteReply_data();
    void deleteReply();
    void refusedFinishRevertsTheRow();
    void olderDayReplyIsDropped();
    void dialogListsDateAndPagesChecklist();
    void dialogEditsInItsOwnEditor();
    void rowsAreDrawnNotBuilt_data();
    void rowsAreDrawnNotBuilt();

private:
    // The defaults describe an unfinished entry created by the signed-in user "u1", so a test
    // names only what differs.
    static QJsonObject agenda(const QString &id, const QString &startdate, int type = 1401, int finish = 0,
                              const QString &creator = QStringLiteral("u1"));
    static QJsonObject day(const QString &date, const QJsonArray &agendas);
    static ScheduleNet::AgendaItem item(const QString &id, const QString &startdate, int type, int finish,
                                        const QString &creator);
    // These two look through the application's top-level widgets, because tips and message boxes
    // are windows of their own and not children of the list under test.
    static QString shownTip();
    static MessageBox *openBox();
    static ScheduleNet::EverySchedule everyDay(const QString &date, const QStringList &ids);
    // The dates of the day headers, top to bottom.
    static QStringList groupDates(const WigScheduleList &list);
    // The rows as records: "date (count)" for a header, the id for an entry,
    // "id done" for a finished one.
    static QStringList shownRows(const WigSchedule &rows);
    // Moves the mouse over a row as the user does; the live row the list
    // puts there, or null.
    static WigScheduleRow *hover(WigSchedule &rows, int row);
    // The counterpart of hover(): afterwards the entries are drawn by the view, which the tests
    // comparing pictures depend on.
    static void moveAway(WigSchedule &rows);
    QVector<FakeService::Request> sent(const QString &actId) const;

    // Shared by the tests. A test adds its routes here and reads the request log back through
    // sent().
    FakeService m_service;
    // Holds the cache and download data of the run; QTemporaryDir removes it when the test object
    // goes.
    QTemporaryDir m_dir;
    // Created in initTestCase() and held as a member so that it lasts for the whole run. It is
    // declared last and is therefore destroyed first, before the directory and the service.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigScheduleList::initTestCase()
{
    // If the service does not start, Qt Test runs none of the test functions, since they would all
    // fail for want of replies.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The disk cache and the download data go to the temporary directory, so that a run neither
    // reads results left by an earlier one nor leaves files behind.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    // Ownership in the tests hangs on this id: a record created by "u1" is the user's own and may
    // be deleted from its row, while one created by "u2" is somebody else's.
    me.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(me);
}

void tst_WigScheduleList::init()
{
    // Both are emptied: a route left by the previous test would answer in place of the fallback,
    // and old requests would satisfy waitForRequests(1) before the new test has sent anything.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Requests without a route of their own get an empty object, so a test that looks at the
    // request alone needs no reply.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_WigScheduleList::cleanup()
{
    // A test may end with a box still open, as the delete case of clickOnARow() does. Rejecting it
    // here keeps openBox() in the next test from finding it, and answers the question with no, so
    // nothing is deleted.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<MessageBox *>(widget))
            box->reject();
    }
}

void tst_WigScheduleList::cleanupTestCase()
{
    m_service.stop();
}

QJsonObject tst_WigScheduleList::agenda(const QString &id, const QString &startdate, int type, int finish,
                                        const QString &creator)
{
    // The content repeats the id, so entries from the service show different texts. item() does
    // the opposite and gives its records one common text.
    return {{QStringLiteral("id"), id},         {QStringLiteral("startdate"), startdate},
            {QStringLiteral("content"), id},    {QStringLiteral("type"), type},
            {QStringLiteral("finish"), finish}, {QStringLiteral("allUserId"), creator}};
}

QJsonObject tst_WigScheduleList::day(const QString &date, const QJsonArray &agendas)
{
    // The total is taken from the array itself, so it cannot disagree with the entries sent along.
    return {{QStringLiteral("date"), date},
            {QStringLiteral("total"), agendas.size()},
            {QStringLiteral("agendaList"), agendas}};
}

ScheduleNet::AgendaItem tst_WigScheduleList::item(const QString &id, const QString &startdate, int type,
                                                  int finish, const QString &creator)
{
    // The content is the same for every record made here. finishedRowsAreDrawnStruckOut() needs
    // that: two rows with equal text and time can differ in their picture by the strike-out line
    // alone.
    ScheduleNet::AgendaItem record;
    record.id = id;
    record.startdate = startdate;
    record.content = QStringLiteral("开庭准备");
    record.type = type;
    record.finish = finish;
    record.allUserId = creator;
    return record;
}

QString tst_WigScheduleList::shownTip()
{
    // Returns the text of the first visible tip, or an empty string when no tip is up or it has no
    // such label. A comparison with a non-empty text therefore also proves that a tip is showing.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *tips = qobject_cast<ToolTips *>(widget);
        if (tips && tips->isVisible()) {
            auto *label = tips->findChild<QLabel *>(QStringLiteral("label_msg"));
            return label ? label->text() : QString();
        }
    }
    return QString();
}

MessageBox *tst_WigScheduleList::openBox()
{
    // The check for visibility matters because a rejected box may still exist as a hidden window;
    // without it a test could press buttons on a box that was already answered.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<MessageBox *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

ScheduleNet::EverySchedule tst_WigScheduleList::everyDay(const QString &date, const QStringList &ids)
{
    ScheduleNet::EverySchedule day;
    day.date = date;
    // Each entry starts at 09:00 of the given day, is open and belongs to "u1". Two of them differ
    // in the id alone, and the rows keep the order of the ids.
    for (const QString &id : ids)
        day.agendaList.append(item(id, date + QStringLiteral(" 09:00"), 1401, 0, QStringLiteral("u1")));
    return day;
}

QStringList tst_WigScheduleList::groupDates(const WigScheduleList &list)
{
    // An entry without a header contributes nothing here, so a list built without day headers
    // gives an empty result.
    return list.rows()->dates();
}

QStringList tst_WigScheduleList::shownRows(const WigSchedule &rows)
{
    // Reads the view's records and not its widgets, so rows scrolled out of sight are included
    // too. A day with two entries, the second one finished, comes out as "2026-03-02 (2)", "a", "b
    // done". The view's row numbers count headers, which is why the first entry of the first day
    // is row 1.
    QStringList shown;
    for (int row = 0; row < rows.view()->rowCount(); ++row) {
        const auto record = rows.view()->record(row).value<ScheduleRow>();
        if (record.header)
            shown << QStringLiteral("%1 (%2)").arg(record.date).arg(record.count);
        else
            shown << record.item.id + (record.item.finish == 1 ? QStringLiteral(" done") : QString());
    }
    return shown;
}

WigScheduleRow *tst_WigScheduleList::hover(WigSchedule &rows, int row)
{
    // Scrolling comes first, since the rectangle of a row outside the viewport would put the mouse
    // where the view shows nothing. The real cursor is moved along with the sent event, because a
    // test may later ask QCursor for the position, as the scrolling part of
    // hoverShowsDeleteOnTheRowUnderTheMouse() does. sendEvent() delivers at once, so the live row
    // can be looked up straight afterwards.
    RowWidgetView *view = rows.view();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QCursor::setPos(view->viewport()->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // The viewport may hold a spare row widget beside the live one. The live one is told apart by
    // being visible and lying exactly on the row's rectangle; if none does, the caller gets null
    // and has to check for it before use.
    for (WigScheduleRow *found : view->viewport()->findChildren<WigScheduleRow *>()) {
        if (found->isVisible() && found->geometry() == view->widgetRect(index))
            return found;
    }
    return nullptr;
}

void tst_WigScheduleList::moveAway(WigSchedule &rows)
{
    // Cursor and event both have to leave: the point (-5, -5) lies outside the viewport and so on
    // no row, and the cursor far off keeps a later look at its position from finding a row again.
    QCursor::setPos(-1000, -1000);
    QMouseEvent move(QEvent::MouseMove, QPoint(-5, -5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rows.view()->viewport(), &move);
}

QVector<FakeService::Request> tst_WigScheduleList::sent(const QString &actId) const
{
    // The tests read first() as the oldest and last() as the newest request of an action. Requests
    // for other actions are left out, so the size counts one kind of question alone.
    return m_service.requestsFor(QStringLiteral("userAgendaRemindController"), actId);
}

void tst_WigScheduleList::rowShowsItsRecord_data()
{
    // The columns after the first three are what the row must show: the icon's "ktrc" property,
    // whether the time label is visible, and its text. Visibility and text are separate because a
    // label can be shown with nothing in it.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("startdate");
    QTest::addColumn<int>("finish");
    QTest::addColumn<bool>("ktrc");
    QTest::addColumn<bool>("timeShown");
    QTest::addColumn<QString>("time");

    QTest::newRow("general") << 1401 << "2026-03-02 09:05" << 0 << false << true << "09:05";
    QTest::newRow("court hearing") << 1402 << "2026-03-02 14:30" << 0 << true << true << "14:30";
    // Type 0 has to look like 1402 and not like 1401.
    QTest::newRow("type 0 is a hearing") << 0 << "2026-03-02 14:30" << 0 << true << true << "14:30";
    // An empty start hides the time label, while the start with slashes in the next case leaves
    // the label visible with an empty text. The row tells "no time given" from "time not
    // understood".
    QTest::newRow("no start") << 1401 << "" << 0 << false << false << "";
    QTest::newRow("unreadable start") << 1401 << "2026/03/02" << 0 << false << true << "";
    QTest::newRow("finished") << 1401 << "2026-03-02 08:00" << 1 << false << true << "08:00";
}

void tst_WigScheduleList::rowShowsItsRecord()
{
    QFETCH(int, type);
    QFETCH(QString, startdate);
    QFETCH(int, finish);
    QFETCH(bool, ktrc);
    QFETCH(bool, timeShown);
    QFETCH(QString, time);

    // The row is a child of the host and is deleted with it. The host has to be shown too, because
    // isVisible() is true only when all the parents are shown.
    QWidget host;
    auto *row = new WidScheduleListShow(&host);
    // Watches from before the record is set. Ticking the box of a finished record from code must
    // not be reported as the user finishing it, or showing a list would send updates; the count of
    // zero at the end checks this.
    QSignalSpy finished(row, &WidScheduleListShow::signalFinishedSchedule);
    row->setSchedule(item(QStringLiteral("a1"), startdate, type, finish, QStringLiteral("u1")));
    host.show();

    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_DayScheduleIcon"))->property("ktrc").toBool(),
             ktrc);
    auto *timeLabel = row->findChild<QLabel *>(QStringLiteral("label_scheduleTime"));
    QCOMPARE(timeLabel->isVisible(), timeShown);
    QCOMPARE(timeLabel->text(), time);
    QCOMPARE(row->findChild<QCheckBox *>(QStringLiteral("checkBox_finished"))->isChecked(), finish == 1);
    QCOMPARE(row->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle"))->font().strikeOut(),
             finish == 1);
    QCOMPARE(finished.count(), 0);
}

void tst_WigScheduleList::rowReportsTheUser()
{
    QWidget host;
    auto *row = new WidScheduleListShow(&host);
    // Created by "u1", so the delete button reports to the list here; the end of the test gives
    // the same row a record of another user.
    row->setSchedule(
        item(QStringLiteral("mine"), QStringLiteral("2026-03-02 09:00"), 1401, 0, QStringLiteral("u1")));
    host.resize(300, 80);
    host.show();
    QSignalSpy edit(row, &WidScheduleListShow::signalEditSchedule);
    QSignalSpy finished(row, &WidScheduleListShow::signalFinishedSchedule);
    QSignalSpy deleted(row, &WidScheduleListShow::signalDeleteSchedule);
    auto *button = row->findChild<QPushButton *>(QStringLiteral("pushButton_delete"));
    auto *frame = row->findChild<QFrame *>(QStringLiteral("WidScheduleListShowFrame"));

    // Enter and leave events are sent to the row directly, so the result does not depend on where
    // the real cursor is. The button and the frame's "enter" property have to change together in
    // both directions.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    QVERIFY(button->isVisible());
    QCOMPARE(frame->property("enter").toBool(), true);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    QVERIFY(!button->isVisible());
    QCOMPARE(frame->property("enter").toBool(), false);

    QTest::mouseClick(row->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle")), Qt::LeftButton);
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.first().first().toString(), QStringLiteral("mine"));

    // The box reports its new state as the second argument, and the title is struck out at once,
    // without waiting for any answer. The edit count stays at one: the click on the box must not
    // also count as a click on the row.
    QTest::mouseClick(row->findChild<QCheckBox *>(QStringLiteral("checkBox_finished")), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(1).toBool(), true);
    QVERIFY(row->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle"))->font().strikeOut());
    QCOMPARE(edit.count(), 1);

    // The leave event has hidden the button, but click() works on a hidden button as long as it is
    // enabled.
    button->click();
    QCOMPARE(deleted.count(), 1);

    // The same widget now takes a record created by "u2". The delete click then sends no further
    // signal, so the count stays at one, and the user gets a tip instead. The check follows the
    // record currently set, which matters because row widgets are used again for other entries.
    row->setSchedule(item(QStringLiteral("shared"), QString(), 1401, 0, QStringLiteral("u2")));
    button->click();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(shownTip(), QStringLiteral("您不是创建人不能删除此日程"));
}

void tst_WigScheduleList::groupCountsAndRemoves()
{
    // The second argument turns the day headers on; the list named plain further down is built
    // without them. For WigScheduleList the second argument means something else, namely the case
    // mode.
    WigSchedule rows(nullptr, true);
    QSignalSpy edit(&rows, &WigSchedule::signalEditSchedule);
    rows.resize(400, 400);
    rows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rows, TestEnv::waitMs));
    rows.appendDays(
        {everyDay(QStringLiteral("2026-03-02"), {"a", "b"}), everyDay(QStringLiteral("2026-03-03"), {"c"})});
    QCOMPARE(shownRows(rows), (QStringList{"2026-03-02 (2)", "a", "b", "2026-03-03 (1)", "c"}));
    // rowCount() of the group counts entries, here a, b and c. The view's own rowCount() includes
    // the two headers and would give five.
    QCOMPARE(rows.rowCount(), 3);

    // A header shows its date, the weekday and the number of its entries.
    WigScheduleRow *header = hover(rows, 0);
    // One row widget serves both kinds of record: for a header its title frame is visible and its
    // entry part hidden. The second of March 2026 is a Monday, which gives the weekday text
    // expected below.
    QVERIFY(header);
    QCOMPARE(header->findChild<QLabel *>(QStringLiteral("label_dayShowTitleDate"))->text(),
             QStringLiteral("2026-03-02"));
    QCOMPARE(header->findChild<QLabel *>(QStringLiteral("label_dayShowTitleweek1"))->text(),
             QStringLiteral("星期一"));
    QCOMPARE(header->findChild<QLabel *>(QStringLiteral("label_dayShowTitlecount"))->text(),
             QStringLiteral("2"));
    QVERIFY(header->findChild<QFrame *>(QStringLiteral("frame_dayScheduleShowTitle"))->isVisible());
    QVERIFY(!header->entry()->isVisible());
    // A click on a header edits nothing.
    QTest::mouseClick(header->findChild<QLabel *>(QStringLiteral("label_dayShowTitleDate")), Qt::LeftButton);
    QCOMPARE(edit.count(), 0);

    // The header is still the live row from above. Its label has to go from 2 to 1 without another
    // mouse move, so a change of the records must reach the widget already on show.
    rows.removeSchedule(QStringLiteral("a"));
    QCOMPARE(shownRows(rows), (QStringList{"2026-03-02 (1)", "b", "2026-03-03 (1)", "c"}));
    QCOMPARE(header->findChild<QLabel *>(QStringLiteral("label_dayShowTitlecount"))->text(),
             QStringLiteral("1"));
    QVERIFY(!rows.containsSchedule(QStringLiteral("a")));
    QVERIFY(rows.containsSchedule(QStringLiteral("b")));
    // The last entry of a day takes its header along.
    rows.removeSchedule(QStringLiteral("c"));
    QCOMPARE(shownRows(rows), (QStringList{"2026-03-02 (1)", "b"}));
    // An id that is not in the list changes nothing.
    rows.removeSchedule(QStringLiteral("gone"));
    QCOMPARE(rows.rowCount(), 1);
    // Days put in front keep the headers already there: the new day stands above, and the entry b
    // stays under its own date.
    rows.prependDays({everyDay(QStringLiteral("2026-03-01"), {"d"})});
    QCOMPARE(shownRows(rows), (QStringList{"2026-03-01 (1)", "d", "2026-03-02 (1)", "b"}));
    QCOMPARE(rows.dates(), (QStringList{"2026-03-01", "2026-03-02"}));

    // One day's entries without a header: pages join them, and the list
    // stays when its last entry goes.
    WigSchedule plain(nullptr, false);
    // setSchedules() replaces what is there and appendSchedules() adds below it. With no headers
    // dates() stays empty although both entries are listed.
    plain.setSchedules({item(QStringLiteral("a"), QString(), 1401, 0, QStringLiteral("u1"))});
    plain.appendSchedules({item(QStringLiteral("b"), QString(), 1402, 1, QStringLiteral("u1"))});
    QCOMPARE(shownRows(plain), (QStringList{"a", "b done"}));
    QVERIFY(plain.dates().isEmpty());
    plain.removeSchedule(QStringLiteral("a"));
    plain.removeSchedule(QStringLiteral("b"));
    QCOMPARE(plain.rowCount(), 0);
    QVERIFY(plain.isEmpty());
    // Setting an empty list on an already empty one must also be accepted.
    plain.setSchedules({});
    QCOMPARE(plain.rowCount(), 0);
}

void tst_WigScheduleList::hoverShowsDeleteOnTheRowUnderTheMouse()
{
    // The height is too small for twelve entries and a header, so the list has to scroll; the
    // check on the bar's maximum below makes sure that it does.
    WigScheduleList list(nullptr, false);
    list.resize(420, 320);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, TestEnv::waitMs));
    QStringList ids;
    for (int i = 0; i < 12; ++i)
        ids << QStringLiteral("e%1").arg(i);
    list.slotGetEveryDayShedule(false, {everyDay(QStringLiteral("2026-03-02"), ids)});
    WigSchedule &rows = *list.rows();
    // All three signs have to agree: the entry part is visible, its delete button is visible, and
    // the frame carries the "enter" property. Testing one alone would miss a row that is only half
    // switched over.
    const auto hovered = [](WigScheduleRow *row) {
        return row->entry()->isVisible() &&
               row->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->isVisible() &&
               row->findChild<QFrame *>(QStringLiteral("WidScheduleListShowFrame"))
                   ->property("enter")
                   .toBool();
    };
    const auto title = [](WigScheduleRow *row) {
        return row->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle"))->paintedText();
    };

    // Row 0 is the day header, so row 1 holds e0 and row 2 holds e1.
    WigScheduleRow *live = hover(rows, 1);
    QVERIFY(live);
    QVERIFY(hovered(live));
    QCOMPARE(title(live), QStringLiteral("开庭准备"));
    QCOMPARE(live->entry()->schedule().id, QStringLiteral("e0"));
    // The mouse moves on: the look moves with the row under it.
    QCOMPARE(hover(rows, 2), live);
    QCOMPARE(live->entry()->schedule().id, QStringLiteral("e1"));
    QVERIFY(hovered(live));

    // The list scrolls under a still mouse: the row now under it is hovered.
    QScrollBar *bar = rows.view()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The mouse position is taken in viewport coordinates and stays put while the content moves up
    // by the height of one entry. No mouse event is sent, so the list has to notice by itself that
    // another row is now under the cursor. The expected row is looked up after the scroll, and its
    // record must match what the live widget shows.
    const QPoint mouse = rows.view()->viewport()->mapFromGlobal(QCursor::pos());
    bar->setValue(bar->value() + rows.view()->rowHeightAt(3));
    const QModelIndex under = rows.view()->indexAt(mouse);
    QTRY_COMPARE(live->geometry(), rows.view()->widgetRect(under));
    QCOMPARE(live->entry()->schedule().id, rows.view()->record(under.row()).value<ScheduleRow>().item.id);
    QVERIFY(hovered(live));

    // Away from the list, no row looks hovered.
    moveAway(rows);
    // Looks at every entry widget below the list, the spare ones included. Hidden ones pass; a
    // visible one must have put its delete button away.
    for (WidScheduleListShow *entry : list.findChildren<WidScheduleListShow *>()) {
        QVERIFY(!entry->isVisible() ||
                !entry->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->isVisible());
    }
}

void tst_WigScheduleList::clickOnARow_data()
{
    // For each target exactly one of the three counts is 1, so a click must have its one effect
    // and neither of the others.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("edits");
    QTest::addColumn<int>("finishes");
    QTest::addColumn<int>("deletes");

    QTest::newRow("content") << "label_ScheduleTitle" << 1 << 0 << 0;
    QTest::newRow("time") << "label_scheduleTime" << 1 << 0 << 0;
    QTest::newRow("icon") << "label_DayScheduleIcon" << 1 << 0 << 0;
    QTest::newRow("margin") << "WidScheduleListShowFrame" << 1 << 0 << 0;
    QTest::newRow("check box") << "checkBox_finished" << 0 << 1 << 0;
    QTest::newRow("delete") << "pushButton_delete" << 0 << 0 << 1;
}

void tst_WigScheduleList::clickOnARow()
{
    QFETCH(QString, target);
    QFETCH(int, edits);
    QFETCH(int, finishes);
    QFETCH(int, deletes);

    // The service accepts the change, so a tick must stay after the answer.
    // refusedFinishRevertsTheRow() covers the other reply.
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("updateAgendaFinish"),
                       FakeService::Reply::json(R"({"result": true})"));
    WigScheduleList list(nullptr, false);
    list.resize(420, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, TestEnv::waitMs));
    list.slotGetEveryDayShedule(false, {everyDay(QStringLiteral("2026-03-02"), {"a", "b", "c"})});
    QSignalSpy edit(&list, &WigScheduleList::signalEditSchedule);
    // Set up before the click, so that it is in place when the request goes out.
    AnswerProbe answers(m_service);

    // Row 2 is entry b, with a above and c below it. Acting on the wrong row would show up in
    // either neighbour.
    WigScheduleRow *live = hover(*list.rows(), 2);
    QVERIFY(live);
    auto *widget = live->findChild<QWidget *>(target);
    QVERIFY(widget && widget->isVisible());
    // The margin of the row's frame, or the middle of anything else.
    const QPoint at =
        target == QLatin1String("WidScheduleListShowFrame") ? QPoint(2, 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);

    QCOMPARE(edit.count(), edits);
    if (edits)
        QCOMPARE(edit.first().first().toString(), QStringLiteral("b"));
    // The edit signal comes with the click itself, but a request takes the event loop to arrive,
    // hence the wait when one is expected. The question before a delete is waited for in the same
    // way.
    QTRY_COMPARE(sent(QStringLiteral("updateAgendaFinish")).size(), finishes);
    if (deletes)
        QTRY_VERIFY(openBox());
    else
        QVERIFY(!openBox());
    // The record is compared before the answer is waited for: the list marks b as done on the
    // click, and the other rows and the count in the header stay as they were.
    QCOMPARE(shownRows(*list.rows()), (QStringList{"2026-03-02 (3)", "a", finishes ? "b done" : "b", "c"}));
    if (finishes) {
        QCOMPARE(sent(QStringLiteral("updateAgendaFinish")).first().field(QStringLiteral("id")),
                 QStringLiteral("b"));
        QCOMPARE(sent(QStringLiteral("updateAgendaFinish")).first().field(QStringLiteral("finish")),
                 QStringLiteral("1"));
        // The accepting answer must leave the row finished. Without this wait, a row that reverted
        // on every reply would still pass.
        QVERIFY(answers.waitForAll());
        QCOMPARE(shownRows(*list.rows()), (QStringList{"2026-03-02 (3)", "a", "b done", "c"}));
        QVERIFY(live->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle"))->font().strikeOut());
    }
}

void tst_WigScheduleList::finishedRowsAreDrawnStruckOut()
{
    WigScheduleList list(nullptr, false);
    list.resize(420, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, TestEnv::waitMs));
    // Both entries have the same text and the same time, and differ only in the finish value of
    // the second.
    ScheduleNet::EverySchedule day = everyDay(QStringLiteral("2026-03-02"), {"open", "done"});
    day.agendaList[1].finish = 1;
    list.slotGetEveryDayShedule(false, {day});
    WigSchedule &rows = *list.rows();

    // Where a row shows its content, as the row under the mouse lays it out.
    WigScheduleRow *live = hover(rows, 2);
    QVERIFY(live);
    auto *content = live->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle"));
    QVERIFY(content->font().strikeOut());
    QVERIFY(live->findChild<QCheckBox *>(QStringLiteral("checkBox_finished"))->isChecked());
    // The title's rectangle relative to its row, measured on the live widget. It fits both entries
    // because equal texts give them the same layout.
    const QRect inRow(content->mapTo(live, QPoint(0, 0)), content->size());

    // Drawn without a widget, the finished row's content is struck out and
    // the open one's is not: the same text differs only by the line.
    moveAway(rows);
    // Grabbing the viewport also renders its child widgets, so the live row has to be gone first;
    // otherwise the picture would show the widget and not what the view draws.
    QTRY_VERIFY(!live->isVisible());
    RowWidgetView *view = rows.view();
    // Moves the title's rectangle to the row's place in the viewport and grabs that part alone.
    // The header and the check box, which also differs between the two rows, stay out of the
    // comparison.
    const auto drawnContent = [&](int row) {
        const QRect rect = view->widgetRect(view->model()->index(row, 0));
        return view->viewport()->grab(inRow.translated(rect.topLeft())).toImage();
    };
    // This difference alone could have other causes, such as an offset between the rows. The list
    // is therefore filled again with both entries open, and the same two areas must then be equal
    // pixel for pixel.
    QVERIFY(drawnContent(1) != drawnContent(2));
    ScheduleNet::EverySchedule again = day;
    again.agendaList[1].finish = 0;
    list.slotGetEveryDayShedule(false, {again});
    QCOMPARE(drawnContent(1), drawnContent(2));
}

namespace {

// The share of pixels that differ clearly (over the three channels) between
// two pictures of one size, each laid on white.
double differingShare(const QImage &first, const QImage &second)
{
    // Transparent parts become white in both pictures, so pixels are compared by the colour one
    // would see and not by values hidden under a zero alpha.
    const auto onWhite = [](const QImage &picture) {
        QImage laid(picture.size(), QImage::Format_RGB32);
        laid.fill(Qt::white);
        QPainter(&laid).drawImage(0, 0, picture);
        return laid;
    };
    const QImage a = onWhite(first);
    const QImage b = onWhite(second);
    // Pictures that cannot be compared count as wholly different, so a failed grab does not pass
    // for a match. This also keeps an empty picture away from the division below.
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The three channel differences are summed and must exceed 48. A shift of 16 in each
            // channel gives exactly 48 and does not count, while 17 in each gives 51 and does.
            // Slight differences in edge smoothing stay below that.
            differing +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 48 ? 1
                                                                                                       : 0;
        }
    }
    // Between 0 and 1. For a box of 16 by 16 pixels, 12 differing pixels out of 256 give 0.047 and
    // pass the limit of 0.05 used below; 13 give 0.051 and fail it.
    return double(differing) / double(a.width() * a.height());
}

} // namespace

void tst_WigScheduleList::paintedRowsTickTheirBoxAsTheRowDoes_data()
{
    // Both states are tried, since the ticked and the empty box are drawn differently.
    QTest::addColumn<int>("finish");
    QTest::newRow("open") << 0;
    QTest::newRow("finished") << 1;
}

// Under the program's style sheet, a row drawn without a widget shows its
// finished box as the row widget under the mouse does: the hidden row that
// draws the list sits in none of the list's forms, so a rule that reached
// the box only through them would leave the drawn boxes in Qt's own look.
// The row below, in the other state, shows a box of another look.
void tst_WigScheduleList::paintedRowsTickTheirBoxAsTheRowDoes()
{
    QFETCH(int, finish);
    // The style sheet belongs to the whole application and would change the looks and heights in
    // later tests. The guard takes it off even when a failed check leaves the function early, and
    // because it is declared before the list it runs after the list is gone.
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    WigSchedule rows(nullptr, false);
    rows.resize(420, 300);
    // The second entry has the opposite state: with finish 1 the first is done and the second
    // open, and with 0 the other way round.
    rows.setSchedules(
        {item(QStringLiteral("a"), QStringLiteral("2026-03-02 09:00"), 1401, finish, QStringLiteral("u1")),
         item(QStringLiteral("b"), QStringLiteral("2026-03-02 10:00"), 1401, 1 - finish,
              QStringLiteral("u1"))});
    rows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rows, TestEnv::waitMs));
    RowWidgetView *view = rows.view();

    WigScheduleRow *live = hover(rows, 0);
    QVERIFY(live);
    auto *box = live->findChild<QCheckBox *>(QStringLiteral("checkBox_finished"));
    QCOMPARE(box->isChecked(), finish == 1);
    // The box's place is kept in viewport coordinates, so the same area can be grabbed with the
    // live row there and again after it has gone.
    const QRect at(box->mapTo(view->viewport(), QPoint(0, 0)), box->size());
    const QImage shown = view->viewport()->grab(at).toImage();

    // The grab that follows must show the drawn row, so the live one has to be hidden first.
    moveAway(rows);
    QTRY_VERIFY(!live->isVisible());
    const QImage drawn = view->viewport()->grab(at).toImage();
    // Up to five percent of the pixels may differ, as the widget and the drawing may smooth edges
    // differently. The measured share is printed on failure.
    QVERIFY2(differingShare(drawn, shown) < 0.05, qPrintable(QString::number(differingShare(drawn, shown))));
    // The distance between the tops of the two rows. Moving the rectangle down by it lands on the
    // second row's box, because both rows have the same layout.
    const int below = view->widgetRect(view->model()->index(1, 0)).top() -
                      view->widgetRect(view->model()->index(0, 0)).top();
    const QImage other = view->viewport()->grab(at.translated(0, below)).toImage();
    // Shows that the measure can tell boxes apart: the other state has to differ in more than a
    // fifth of the pixels. Without it, grabbing an empty area twice would pass the check above.
    QVERIFY2(differingShare(drawn, other) > 0.2, qPrintable(QString::number(differingShare(drawn, other))));
}

void tst_WigScheduleList::contentWrapsIntoTallerRows()
{
    // The list is narrow on purpose: the long content has 80 characters, far more than one line of
    // 300 pixels can hold.
    WigScheduleList list(nullptr, false);
    list.resize(300, 500);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, TestEnv::waitMs));
    ScheduleNet::EverySchedule day = everyDay(QStringLiteral("2026-03-02"), {"short", "long"});
    day.agendaList[1].content = QStringLiteral("开庭准备").repeated(20);
    list.slotGetEveryDayShedule(false, {day});
    RowWidgetView *view = list.rows()->view();
    // Row 0 is the header, row 1 the short entry and row 2 the long one. The height has to be
    // worked out for each row from its own text.
    QVERIFY(view->rowHeightAt(2) > view->rowHeightAt(1));

    // The row under the mouse shows every line within the row's height.
    WigScheduleRow *live = hover(*list.rows(), 2);
    QVERIFY(live);
    auto *content = live->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle"));
    // More than two lines, so a label limited to two would fail. The three checks that follow tie
    // the heights together: the label is as tall as all its lines, its lower edge lies inside the
    // row, and the live row is as tall as the drawn one. If the last did not hold, a row would
    // jump or be cut off when the mouse reaches it.
    QVERIFY(content->lineCount() > 2);
    QCOMPARE(content->height(), content->lineCount() * content->fontMetrics().height());
    QVERIFY(content->mapTo(live, QPoint(0, content->height())).y() <= live->height());
    QCOMPARE(live->height(), view->rowHeightAt(2));
}

void tst_WigScheduleList::dayTabAsksOnlyWhileVisible()
{
    const QString date = QStringLiteral("2026-03-02");
    // The reply holds one finished entry and says that there are no earlier days; both are used at
    // the end of the test.
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getEveryDayShedule"),
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{QStringLiteral("result"), true},
                                      {QStringLiteral("more"), false},
                                      {QStringLiteral("list"),
                                       QJsonArray{day(date, {agenda(QStringLiteral("done"), date + " 09:00",
                                                                    1401, 1)})}}})
                .toJson()));
    WigScheduleList list(nullptr, false);
    list.resetPaging();
    // The list has not been shown yet. Setting the day must send nothing, and the settling time
    // gives a delayed request the chance to show itself before the count is read.
    list.setDay(date, QStringLiteral("kw"), QStringLiteral("1402"));
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);

    list.show();
    // The same calls again, now on a visible list, and this time one request has to go out.
    list.resetPaging();
    list.setDay(date, QStringLiteral("kw"), QStringLiteral("1402"));
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), QStringLiteral("getEveryDayShedule"));
    QCOMPARE(request.field(QStringLiteral("allUserId")), QStringLiteral("u1"));
    QCOMPARE(request.field(QStringLiteral("appointData")), date);
    // An absent field also reads as an empty string, so its presence is checked first: the month
    // has to be sent, with nothing in it.
    QVERIFY(request.hasField(QStringLiteral("appointMonth")));
    QCOMPARE(request.field(QStringLiteral("appointMonth")), QString());
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("1402"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QStringLiteral("kw"));
    QTRY_COMPARE(groupDates(list), QStringList{date});
    // isHidden() asks for the label's own state and not that of its parents, so it says that the
    // list itself put the label away after "more" came back false.
    QVERIFY(list.findChild<QLabel *>(QStringLiteral("label_schedule_more"))->isHidden());
    // A finished row is only shown, never re-sent.
    TestEnv::settle(50);
    QCOMPARE(sent(QStringLiteral("updateAgendaFinish")).size(), 0);
}

void tst_WigScheduleList::earlierDaysPageAboveInReplyOrder()
{
    const QString date = QStringLiteral("2026-03-10");
    // The day's reply has "more" set to true, which makes the label for earlier days appear.
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getEveryDayShedule"),
        FakeService::Reply::json(
            QJsonDocument(
                QJsonObject{{QStringLiteral("result"), true},
                            {QStringLiteral("more"), true},
                            {QStringLiteral("list"),
                             QJsonArray{day(date, {agenda(QStringLiteral("t"), date + " 09:00")})}}})
                .toJson()));
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getMoreSchedulePaging"),
        [](const FakeService::Request &request) {
            // Page 1 holds the nearer days and page 2 the ones before them, while the days inside
            // a page run from older to newer. A page has to go above all that is shown and keep
            // its own order; adding its days one by one at the top would turn them round.
            const int page = request.field(QStringLiteral("pageNum")).toInt();
            const QString first = page == 1 ? QStringLiteral("2026-03-05") : QStringLiteral("2026-02-01");
            const QString second = page == 1 ? QStringLiteral("2026-03-08") : QStringLiteral("2026-02-02");
            return FakeService::Reply::json(
                QJsonDocument(QJsonObject{{QStringLiteral("result"), true},
                                          {QStringLiteral("pageNum"), page},
                                          {QStringLiteral("totalPage"), 2},
                                          {QStringLiteral("list"),
                                           QJsonArray{day(first, {agenda(first, first + " 08:00")}),
                                                      day(second, {agenda(second, second + " 08:00")})}}})
                    .toJson());
        });
    WigScheduleList list(nullptr, false);
    list.show();
    // resetPaging() comes before setDay(), so that the first click on the label asks for page 1.
    list.resetPaging();
    list.setDay(date, QString(), QString());
    auto *more = list.findChild<QLabel *>(QStringLiteral("label_schedule_more"));
    // The day itself has to be there before the label is clicked, since the earlier days go above
    // it.
    QTRY_COMPARE(groupDates(list), QStringList{date});
    QVERIFY(more->isVisible());

    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_COMPARE(groupDates(list), (QStringList{"2026-03-05", "2026-03-08", date}));
    // The page number starts at 1, and the date sent stays that of the chosen day, not that of the
    // topmost day on show.
    QCOMPARE(sent(QStringLiteral("getMoreSchedulePaging")).last().field(QStringLiteral("pageNum")),
             QStringLiteral("1"));
    QCOMPARE(sent(QStringLiteral("getMoreSchedulePaging")).last().field(QStringLiteral("appointData")), date);
    QVERIFY(more->isVisible());

    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_COMPARE(groupDates(list),
                 (QStringList{"2026-02-01", "2026-02-02", "2026-03-05", "2026-03-08", date}));
    QCOMPARE(sent(QStringLiteral("getMoreSchedulePaging")).last().field(QStringLiteral("pageNum")),
             QStringLiteral("2"));
    // Page 2 of 2 was the last one, so there is nothing more to ask for and the label goes.
    QVERIFY(more->isHidden());
}

void tst_WigScheduleList::scheduleTabShowsTodayWithoutFilters()
{
    WigScheduleList list(nullptr, false);
    list.show();
    list.resetPaging();
    // Sets a date, a keyword and a type that the click below has to drop, all three of them.
    list.setDay(QStringLiteral("2026-01-05"), QStringLiteral("kw"), QStringLiteral("1401"));
    QVERIFY(m_service.waitForRequests(1));
    list.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleList"))->click();
    // The log counts from the start of the test, so two means that the click sent a request of its
    // own and lastRequest() is that one and not the one from setDay().
    QVERIFY(m_service.waitForRequests(2));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), QStringLiteral("getEveryDayShedule"));
    QCOMPARE(request.field(QStringLiteral("appointData")), QDate::currentDate().toString("yyyy-MM-dd"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QString());
    QCOMPARE(request.field(QStringLiteral("type")), QString());
}

void tst_WigScheduleList::caseModeGroupsByDateAndNeverPagesBack()
{
    // The entries come unsorted and one has no readable date. Groups are ordered by date, but
    // inside a group the order of the reply stays: c at 10:00 comes before b at 08:00. The entry
    // starting "soon" gets a group with an empty date, and an empty text sorts first.
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAllAgendaList"),
        FakeService::Reply::json(
            QJsonDocument(
                QJsonObject{{QStringLiteral("pageNum"), 1},
                            {QStringLiteral("totalPage"), 1},
                            {QStringLiteral("list"),
                             QJsonArray{agenda("c", "2026-03-09 10:00"), agenda("a", "2026-03-01 10:00"),
                                        agenda("b", "2026-03-09 08:00"), agenda("x", "soon")}}})
                .toJson()));
    // The second argument selects the case mode, in which the label for earlier days is hidden
    // from the start.
    WigScheduleList list(nullptr, true);
    list.show();
    auto *more = list.findChild<QLabel *>(QStringLiteral("label_schedule_more"));
    QVERIFY(more->isHidden());
    // The checks below pin down which argument goes into which field: search type, case, keyword
    // and founder, in this order. Several are plain strings, so swapping two would still compile.
    list.searchAgendas(QStringLiteral("1"), QStringLiteral("case-7"), QStringLiteral("庭"),
                       QStringLiteral("u9"));
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.field(QStringLiteral("lawCaseId")), QStringLiteral("case-7"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QStringLiteral("庭"));
    QCOMPARE(request.field(QStringLiteral("searchType")), QStringLiteral("1"));
    QCOMPARE(request.field(QStringLiteral("founder")), QStringLiteral("u9"));
    // Page number and page size are both sent as 0 here, whereas the checklist sends 1 and 15. The
    // status is empty, where the checklist sends 4.
    QCOMPARE(request.field(QStringLiteral("pageNum")), QStringLiteral("0"));
    QCOMPARE(request.field(QStringLiteral("pageSize")), QStringLiteral("0"));
    QCOMPARE(request.field(QStringLiteral("status")), QString());
    QTRY_COMPARE(groupDates(list), (QStringList{"", "2026-03-01", "2026-03-09"}));
    QCOMPARE(shownRows(*list.rows()),
             (QStringList{" (1)", "x", "2026-03-01 (1)", "a", "2026-03-09 (2)", "c", "b"}));

    // In the day list this call belongs to the start of a new paging; in case mode it must not
    // bring the label back.
    list.resetPaging();
    QVERIFY(more->isHidden());
}

void tst_WigScheduleList::checklistAsksPagesUntilTheViewIsFilled()
{
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAllAgendaList"),
                       [](const FakeService::Request &request) {
                           // Each page holds a single entry on a day of its own, page 2 for
                           // example on 2026-04-02. The dates in the list therefore say which
                           // pages have arrived and in what order.
                           const int page = request.field(QStringLiteral("pageNum")).toInt();
                           const QString date = QStringLiteral("2026-04-0%1").arg(page);
                           return FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{QStringLiteral("pageNum"), page},
                                                         {QStringLiteral("totalPage"), 3},
                                                         {QStringLiteral("list"),
                                                          QJsonArray{agenda(date, date + " 09:00")}}})
                                   .toJson());
                       });
    WigScheduleList list(nullptr, false);
    // Three entries with their headers do not fill 600 pixels. With no scroll bar the user could
    // never reach an end to scroll to, so the list has to go on asking by itself until the view is
    // full or the pages run out.
    list.resize(400, 600);
    list.show();
    list.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    QTRY_COMPARE(groupDates(list), (QStringList{"2026-04-01", "2026-04-02", "2026-04-03"}));
    const QVector<FakeService::Request> pages = sent(QStringLiteral("getAllAgendaList"));
    QCOMPARE(pages.size(), 3);
    const FakeService::Request first = pages.first();
    QCOMPARE(first.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    // These values mark the request as the checklist's: fifteen entries a page, status 4 and
    // today's date.
    QCOMPARE(first.field(QStringLiteral("pageSize")), QStringLiteral("15"));
    QCOMPARE(first.field(QStringLiteral("status")), QStringLiteral("4"));
    QCOMPARE(first.field(QStringLiteral("showBefore")), QStringLiteral("0"));
    QCOMPARE(first.field(QStringLiteral("appointData")), QDate::currentDate().toString("yyyy-MM-dd"));
    QCOMPARE(pages.last().field(QStringLiteral("pageNum")), QStringLiteral("3"));
    // The view is still not full, yet page 3 was the last one. The wait makes sure that no fourth
    // request follows.
    TestEnv::settle();
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 3);
}

// A page of entries under day headers fills the view although a header is
// shorter than an entry: opening the checklist asks its first page only.
void tst_WigScheduleList::aFullChecklistPageOfShortHeadersAsksOnce()
{
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAllAgendaList"),
                       [](const FakeService::Request &request) {
                           const int page = request.field(QStringLiteral("pageNum")).toInt();
                           QJsonArray entries;
                           for (int i = 0; i < 15; ++i) {
                               // Three entries share a day: i from 0 to 2 gives the 10th and i
                               // from 12 to 14 the 14th. That makes five headers and fifteen
                               // entries, twenty rows in all.
                               const QString date = QStringLiteral("2026-04-%1").arg(10 + i / 3);
                               entries << agenda(QStringLiteral("p%1e%2").arg(page).arg(i), date + " 09:00");
                           }
                           return FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{QStringLiteral("pageNum"), page},
                                                         {QStringLiteral("totalPage"), 3},
                                                         {QStringLiteral("list"), entries}})
                                   .toJson());
                       });
    WigScheduleList list(nullptr, false);
    // This height has to lie between two sums: twenty rows as low as a header must fall short of
    // it, and the rows at their real heights must exceed it. The checks below confirm both, so a
    // change of row heights shows up there and not as a puzzling request count.
    list.resize(400, 840);
    list.show();
    list.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    QTRY_COMPARE(list.rows()->rowCount(), 15);
    RowWidgetView *view = list.rows()->view();
    // A scroll bar with room to move means that the rows are taller than the view. A list that
    // multiplied the first row's height by the number of rows would take the view for half empty
    // and ask for page 2.
    QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
    // Their own heights fill the view, the first row's would not.
    QVERIFY2(view->rowCount() * view->rowHeightAt(0) < view->viewport()->height(),
             qPrintable(QStringLiteral("%1 rows of %2 px, %3 px in all, in %4 px")
                            .arg(view->rowCount())
                            .arg(view->rowHeightAt(0))
                            .arg(view->rowsHeight())
                            .arg(view->viewport()->height())));
    // A further request would go out only after the first reply is laid out, so the count is read
    // after a pause.
    TestEnv::settle();
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 1);
}

void tst_WigScheduleList::checklistBottomAsksNextPageOnce()
{
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAllAgendaList"),
                       [](const FakeService::Request &request) {
                           const int page = request.field(QStringLiteral("pageNum")).toInt();
                           QJsonArray entries;
                           // All fifteen entries of a page fall on one day, the 12th for page 1
                           // and the 14th for page 2. The number of day headers is thus the number
                           // of pages on show.
                           for (int i = 0; i < 15; ++i)
                               entries.append(agenda(QStringLiteral("p%1-%2").arg(page).arg(i),
                                                     QStringLiteral("2026-05-%1 09:00").arg(page * 2 + 10)));
                           return FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{QStringLiteral("pageNum"), page},
                                                         {QStringLiteral("totalPage"), 2},
                                                         {QStringLiteral("list"), entries}})
                                   .toJson());
                       });
    WigScheduleList list(nullptr, false);
    // Low enough for one page to overflow it, so the list does not ask for a second page to fill
    // the view.
    list.resize(400, 300);
    list.show();
    // Two clicks must not leave two watches on the scroll bar.
    list.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    QTRY_COMPARE(groupDates(list).size(), 1);
    list.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    QTRY_COMPARE(groupDates(list).size(), 1);
    QScrollBar *bar = list.rows()->view()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    TestEnv::settle(50);
    // One request for each click. Both asked for page 1, and the second reply replaced the first,
    // as the single day header shows.
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 2);

    // Halfway down is not the end, so nothing may be asked.
    bar->setValue(bar->maximum() / 2);
    TestEnv::settle(50);
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 2);
    // At the bottom page 2 is asked for once. Had each click left its own connection to the scroll
    // bar, the count would be 4 instead of 3.
    bar->setValue(bar->maximum());
    QTRY_COMPARE(groupDates(list).size(), 2);
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 3);
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).last().field(QStringLiteral("pageNum")),
             QStringLiteral("2"));

    // The added page makes the range longer, so the bar no longer stands at its end. Only then is
    // setting it to the maximum a real move, and reaching the end of the last page must ask for
    // nothing.
    QTRY_VERIFY(bar->value() < bar->maximum());
    bar->setValue(bar->maximum());
    TestEnv::settle();
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 3);
}

// The checklist scrolled to the middle of its pages, the window made wider
// and narrower a step at a time: the row on top stays where it is, and only
// the user's own scrolling asks for a further page.
void tst_WigScheduleList::checklistKeepsItsTopRowThroughWidthChanges()
{
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAllAgendaList"),
        [](const FakeService::Request &request) {
            const int page = request.field(QStringLiteral("pageNum")).toInt();
            QJsonArray entries;
            // Numbers run on across pages: page 1 has 0 to 14 and page 2 has 15 to 29. With four
            // entries a day, 12 to 15 share a date, so a day can begin on one page and end on the
            // next.
            for (int i = (page - 1) * 15; i < page * 15; ++i) {
                // A few a day, some long enough to wrap, some without a time.
                const QString date = QDate(2026, 5, 1).addDays(i / 4).toString(QStringLiteral("yyyy-MM-dd"));
                QJsonObject entry = agenda(QStringLiteral("e%1").arg(i),
                                           date + (i % 5 == 4 ? QString() : QStringLiteral(" 09:30")));
                QString content = QStringLiteral("整理张三诉李四借款纠纷的证据清单%1").arg(i);
                // Every third entry is long, and of these the odd ones are twice as long: 0 and 6
                // carry the addition once, 3 and 9 twice. Rows of different heights change by
                // different amounts when the width changes, which is what can push the top row
                // away.
                if (i % 3 == 0)
                    content +=
                        QStringLiteral("，核对借条原件、转账记录和催收短信，并与当事人确认还款时间和方式")
                            .repeated(1 + i % 2);
                entry.insert(QStringLiteral("content"), content);
                entries.append(entry);
            }
            // With forty pages promised and six loaded there is always another one to ask for, so
            // any request caused by resizing would show in the count.
            return FakeService::Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("pageNum"), page},
                                                                      {QStringLiteral("totalPage"), 40},
                                                                      {QStringLiteral("list"), entries}})
                                                .toJson());
        });
    WigScheduleList list(nullptr, false);
    list.resize(938, 640);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, TestEnv::waitMs));
    list.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    RowWidgetView *view = list.rows()->view();
    QScrollBar *bar = view->verticalScrollBar();
    // The user scrolls to the end a few times: six pages.
    for (int pages = 1; pages < 6; ++pages) {
        QTRY_COMPARE(sent(QStringLiteral("getAllAgendaList")).size(), pages);
        // The last row has to be measured before the jump. Until then the bar's maximum may still
        // change, and the value set would no longer be the end.
        QTRY_VERIFY(bar->maximum() > 0 && view->rowMeasured(view->rowCount() - 1));
        TestEnv::settle(50);
        bar->setValue(bar->maximum());
    }
    QTRY_COMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 6);
    // Five jumps to the end after the first page make six requests. The wait lets page 6 extend
    // the list, so the middle is worked out from the full length.
    QTRY_VERIFY(bar->value() < bar->maximum());
    TestEnv::settle(50);
    bar->setValue(bar->maximum() / 2 + 11);
    TestEnv::settle(50);
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 6);

    // A persistent index keeps pointing at the same entry even if rows are added or moved, so the
    // position measured later belongs to the row that was on top at the start.
    const QPersistentModelIndex top = view->indexAt(QPoint(1, 0));
    const auto topY = [&] {
        return view->visualRect(top).top();
    };
    const int y = topY();
    int worst = 0;
    QString worstAt;
    // Keeps the largest shift and where it happened, and goes on through all the widths. The
    // message then names the worst step and not merely the first bad one.
    const auto check = [&](const QString &when) {
        if (qAbs(topY() - y) > worst) {
            worst = qAbs(topY() - y);
            worstAt = when;
        }
    };
    // Wider, narrower than at the start, and at last in one large step there and back. Each step
    // is measured on its own, since a shift that cancels out by the end would be missed by one
    // look at the finish.
    for (const int width : {1050, 1150, 1250, 1150, 938, 900, 860, 938, 1250, 938}) {
        list.resize(width, list.height());
        // Lets the list react to the new width before the position is read.
        QCoreApplication::processEvents();
        check(QStringLiteral("at %1 px").arg(width));
    }
    // Rows out of sight may be measured after the resize has been handled, and those above the top
    // row would push it when their heights change. The position is therefore checked once more
    // when this is over.
    QTRY_VERIFY(view->rowMeasured(0) && view->rowMeasured(view->rowCount() - 1));
    TestEnv::settle(100);
    check(QStringLiteral("settled"));
    // One pixel is allowed for rounding.
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("the top row moved %1 px %2").arg(worst).arg(worstAt)));
    // Wrapping changes the bar's range and value, which must not be taken for the user reaching
    // the end.
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).size(), 6);
}

void tst_WigScheduleList::deleteNeedsCreatorAndConfirmation()
{
    WigScheduleList list(nullptr, false);
    list.show();
    // The list is empty and "a1" is not in it: the question and the request depend on the id
    // passed to the slot alone.
    list.slotGetEveryDayShedule(false, {});
    list.slotDeleteSchedule(QStringLiteral("a1"));
    MessageBox *box = nullptr;
    // The assignment stands inside the condition, so each retry looks for the box again and the
    // pointer is set once it appears.
    QTRY_VERIFY((box = openBox()));
    QVERIFY(box->findChild<QLabel *>(QStringLiteral("label_text"))
                ->text()
                .startsWith(QStringLiteral("一旦删除该日程,")));
    // Turning the question down must send nothing; the pause gives a late request time to show up.
    box->reject();
    TestEnv::settle(50);
    QCOMPARE(sent(QStringLiteral("delAgenda")).size(), 0);

    list.slotDeleteSchedule(QStringLiteral("a1"));
    QTRY_VERIFY((box = openBox()));
    QCOMPARE(box->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("删除"));
    // The rejected round sent no request, so the first one in the log comes from this
    // confirmation.
    box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(m_service.lastRequest().actId(), QStringLiteral("delAgenda"));
    QCOMPARE(m_service.lastRequest().field(QStringLiteral("id")), QStringLiteral("a1"));
}

void tst_WigScheduleList::deleteReply_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("groupsAfter");
    QTest::addColumn<QString>("tip");

    // "solo" is the only entry of 2026-03-01, so that day disappears with it. Removing b leaves a
    // behind, so both days stay. A refused delete must change nothing, whatever the entry.
    QTest::newRow("last of its day") << true << "solo" << QStringList{"2026-03-02"} << "删除日程成功";
    QTest::newRow("one of two") << true << "b" << QStringList{"2026-03-01", "2026-03-02"} << "删除日程成功";
    QTest::newRow("refused") << false << "solo" << QStringList{"2026-03-01", "2026-03-02"} << "删除日程失败";
}

void tst_WigScheduleList::deleteReply()
{
    QFETCH(bool, ok);
    QFETCH(QString, deleted);
    QFETCH(QStringList, groupsAfter);
    QFETCH(QString, tip);

    WigScheduleList list(nullptr, false);
    list.show();
    ScheduleNet::EverySchedule first;
    first.date = QStringLiteral("2026-03-01");
    first.agendaList = {item(QStringLiteral("solo"), QString(), 1401, 0, QStringLiteral("u1"))};
    ScheduleNet::EverySchedule second;
    second.date = QStringLiteral("2026-03-02");
    second.agendaList = {item(QStringLiteral("a"), QString(), 1401, 0, QStringLiteral("u1")),
                         item(QStringLiteral("b"), QString(), 1401, 0, QStringLiteral("u1"))};
    list.slotGetEveryDayShedule(false, {first, second});
    // Attached after the list is filled, so it counts only what the reply below causes.
    QSignalSpy changed(&list, &WigScheduleList::signalUpdateSchelue);

    // The reply is handed to the slot directly, without a request or a question beforehand. That
    // leaves just its own effects to check: the signal, the tip and the rows.
    list.slotDeleteAgendaReply(ok, deleted);
    QCOMPARE(changed.count(), ok ? 1 : 0);
    QCOMPARE(shownTip(), tip);
    QTRY_COMPARE(groupDates(list), groupsAfter);
    // The entry is gone exactly when the service agreed.
    QCOMPARE(list.rows()->containsSchedule(deleted), !ok);
}

void tst_WigScheduleList::refusedFinishRevertsTheRow()
{
    // The service turns the change down, so the tick made by the click has to be taken back.
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("updateAgendaFinish"),
                       FakeService::Reply::json(R"({"result": false, "msg": "无权修改该日程"})"));
    WigScheduleList list(nullptr, false);
    list.show();
    ScheduleNet::EverySchedule day;
    day.date = QStringLiteral("2026-03-02");
    // Both entries were created by "u2". Unlike deleting, finishing is not stopped in the row for
    // another user's entry; the request goes out and the service decides.
    day.agendaList = {item(QStringLiteral("a"), QString(), 1401, 0, QStringLiteral("u2")),
                      item(QStringLiteral("b"), QString(), 1401, 0, QStringLiteral("u2"))};
    list.slotGetEveryDayShedule(false, {day});
    // Row 2 is entry b, below the header and a.
    WigScheduleRow *row = hover(*list.rows(), 2);
    QVERIFY(row);
    auto *box = row->findChild<QCheckBox *>(QStringLiteral("checkBox_finished"));
    QTRY_VERIFY(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    // The tick appears at once, before the refusal is in. This makes the later unticking a real
    // change back and not a box that never changed.
    QVERIFY(box->isChecked());
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(m_service.lastRequest().field(QStringLiteral("id")), QStringLiteral("b"));
    QCOMPARE(m_service.lastRequest().field(QStringLiteral("finish")), QStringLiteral("1"));
    QTRY_VERIFY(!box->isChecked());
    QVERIFY(!row->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle"))->font().strikeOut());
    QCOMPARE(shownTip(), QStringLiteral("更新日程失败"));
    // Widget and record both have to be put back. If only the box were reset, the row would be
    // drawn as done again as soon as the mouse left it.
    QCOMPARE(shownRows(*list.rows()), (QStringList{"2026-03-02 (2)", "a", "b"}));
}

void tst_WigScheduleList::olderDayReplyIsDropped()
{
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getEveryDayShedule"),
        [](const FakeService::Request &request) {
            // The reply names the day it was asked for, so the header on show tells which of the
            // two answers was used.
            const QString date = request.field(QStringLiteral("appointData"));
            FakeService::Reply reply = FakeService::Reply::json(
                QJsonDocument(QJsonObject{{QStringLiteral("more"), false},
                                          {QStringLiteral("list"),
                                           QJsonArray{day(date, {agenda(date, date + " 09:00")})}}})
                    .toJson());
            // The first day answers last.
            if (date == QLatin1String("2026-03-01"))
                reply.delayMs = 400;
            return reply;
        });
    AnswerProbe answers(m_service);
    WigScheduleList list(nullptr, false);
    list.show();
    // Two days in quick succession. The answer for the second arrives first, and the one for the
    // first comes about 400 ms later, when its day is no longer wanted.
    list.setDay(QStringLiteral("2026-03-01"), QString(), QString());
    list.setDay(QStringLiteral("2026-03-02"), QString(), QString());
    QTRY_COMPARE(groupDates(list), QStringList{"2026-03-02"});
    // The late answer has to be in before the second look; without this wait the test would end
    // before the case it is about.
    QVERIFY(answers.waitForAll());
    QCOMPARE(groupDates(list), QStringList{"2026-03-02"});
}

void tst_WigScheduleList::dialogListsDateAndPagesChecklist()
{
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaListByAppointData"),
        FakeService::Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("agendaList"),
                                                            QJsonArray{agenda("d1", "2026-03-02 09:00")}}})
                                     .toJson()));
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAllAgendaList"),
                       [](const FakeService::Request &request) {
                           // One entry a page, c1 and c2, which leaves the dialog's view unfilled,
                           // so it asks for page 2 by itself as the main list does.
                           const int page = request.field(QStringLiteral("pageNum")).toInt();
                           return FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{QStringLiteral("pageNum"), page},
                                                         {QStringLiteral("totalPage"), 2},
                                                         {QStringLiteral("list"),
                                                          QJsonArray{agenda(QStringLiteral("c%1").arg(page),
                                                                            "2026-03-02 09:00")}}})
                                   .toJson());
                       });
    DlgScheduleList dialog(nullptr);
    // Set once; the checks after showDate() confirm that type and keyword also reach the requests
    // for a date.
    dialog.setFilter(QStringLiteral("kw"), QStringLiteral("1402"));
    dialog.show();
    dialog.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    QTRY_COMPARE(dialog.group()->rowCount(), 2);
    QVERIFY(dialog.group()->containsSchedule(QStringLiteral("c1")));
    QVERIFY(dialog.group()->containsSchedule(QStringLiteral("c2")));
    QCOMPARE(sent(QStringLiteral("getAllAgendaList")).first().field(QStringLiteral("status")),
             QStringLiteral("4"));

    // Reopened after being left on the checklist: the date list asks
    // without the checklist's status.
    dialog.showDate(QStringLiteral("2026-03-02"));
    // The checklist's two entries have to be replaced by the one of the date, not joined by it.
    QTRY_COMPARE(dialog.group()->rowCount(), 1);
    const FakeService::Request request = sent(QStringLiteral("getAgendaListByAppointData")).last();
    QCOMPARE(request.field(QStringLiteral("status")), QString());
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("1402"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QStringLiteral("kw"));
    QCOMPARE(request.field(QStringLiteral("appointData")), QStringLiteral("2026-03-02"));
    // showDate() also has to switch the button over, or the dialog would show a date under the
    // checklist's tab.
    QVERIFY(dialog.findChild<QToolButton *>(QStringLiteral("toolButton_scheduleList"))->isChecked());

    QSignalSpy changed(&dialog, &DlgScheduleList::signalUpdateSchelue);
    // Calls the slot by its name, which also works for one that is not public. Sender and receiver
    // share a thread, so it has run by the time the call returns and the count can be read on the
    // next line.
    dialog.metaObject()->invokeMethod(&dialog, "slotDeleteAgendaReply", Q_ARG(bool, true),
                                      Q_ARG(QString, QStringLiteral("d1")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dialog.group()->rowCount(), 0);
    // Removing the last entry must not remove the group widget itself: it still has its parent and
    // can take the next list.
    QVERIFY(dialog.group()->parent());
}

void tst_WigScheduleList::dialogEditsInItsOwnEditor()
{
    QSettings().setValue(QStringLiteral("newGuidScheduleAdd"), true);
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaListByAppointData"),
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{QStringLiteral("agendaList"),
                                       QJsonArray{agenda(QStringLiteral("e1"), "2026-03-02 09:00")}}})
                .toJson()));
    // The text differs from the one in the list, where the entry's content is its id "e1". The
    // editor showing this text proves that it asked for the record and did not copy the row.
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaRemindById"),
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{QStringLiteral("bean"),
                                       QJsonObject{{QStringLiteral("id"), QStringLiteral("e1")},
                                                   {QStringLiteral("content"), QStringLiteral("会见")}}}})
                .toJson()));
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("updateAgenda"),
                       FakeService::Reply::json(R"({"result":true})"));
    DlgScheduleList dialog(nullptr);
    QSignalSpy changed(&dialog, &DlgScheduleList::signalUpdateSchelue);
    dialog.show();
    dialog.showDate(QStringLiteral("2026-03-02"));
    QTRY_COMPARE(dialog.group()->rowCount(), 1);
    auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));

    // A click on the entry's content opens it.
    WigScheduleRow *row = hover(*dialog.group(), 0);
    QVERIFY(row);
    QTest::mouseClick(row->findChild<XLabel *>(QStringLiteral("label_ScheduleTitle")), Qt::LeftButton);
    // The page changes with the click itself, before the record has arrived; the text is waited
    // for afterwards.
    QCOMPARE(stack->currentWidget(), dialog.editor());
    QVERIFY(dialog.editor()->isModify());
    auto *content = dialog.editor()->findChild<QTextEdit *>(QStringLiteral("textEdit_content"));
    QTRY_COMPARE(content->toPlainText(), QStringLiteral("会见"));

    // Counted before saving, so the check below can ask for exactly one more: a save has to fetch
    // the date's list again.
    const int listRequests = sent(QStringLiteral("getAgendaListByAppointData")).size();
    dialog.editor()->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(sent(QStringLiteral("updateAgenda")).constFirst().field(QStringLiteral("id")),
             QStringLiteral("e1"));
    // Index 0 is the page with the list, to which both a save and the back button return.
    QCOMPARE(stack->currentIndex(), 0);
    QTRY_COMPARE(sent(QStringLiteral("getAgendaListByAppointData")).size(), listRequests + 1);

    // The back button returns without a save.
    QTRY_VERIFY(dialog.group()->containsSchedule(QStringLiteral("e1")));
    // Raised on the group directly, which is the same signal a click on the row leads to; the
    // click itself was covered above.
    emit dialog.group()->signalEditSchedule(QStringLiteral("e1"));
    dialog.editor()->findChild<QPushButton *>(QStringLiteral("pushButton_fanhui"))->click();
    QCOMPARE(stack->currentIndex(), 0);
    // Still the one from the save, so going back does not announce a change.
    QCOMPARE(changed.count(), 1);
}

void tst_WigScheduleList::rowsAreDrawnNotBuilt_data()
{
    // The four cases cover both widgets with both of their lists, as each combination asks for its
    // data in its own way.
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("checklist");

    QTest::newRow("day list") << false << false;
    QTest::newRow("checklist") << false << true;
    QTest::newRow("dialog date") << true << false;
    QTest::newRow("dialog checklist") << true << true;
}

void tst_WigScheduleList::rowsAreDrawnNotBuilt()
{
    QFETCH(bool, dialog);
    QFETCH(bool, checklist);

    // Sixty entries over three days, in whichever reply the list asks for.
    constexpr int kEntries = 60;
    // The same sixty entries are prepared in two shapes, flat for the checklist and the dialog and
    // grouped by day for the day list, so the expected counts hold for any of the replies.
    QJsonArray entries;
    QJsonArray days;
    for (int d = 0; d < 3; ++d) {
        const QString date = QStringLiteral("2026-03-0%1").arg(d + 1);
        QJsonArray ofDay;
        // Twenty for each of the three days, 2026-03-01 to 2026-03-03.
        for (int i = 0; i < kEntries / 3; ++i) {
            const QJsonObject entry = agenda(QStringLiteral("e%1-%2").arg(d).arg(i), date + " 09:00");
            ofDay.append(entry);
            entries.append(entry);
        }
        days.append(day(date, ofDay));
    }
    const QString controller = QStringLiteral("userAgendaRemindController");
    // One page in all, so the checklist stops after it although the list could scroll on.
    m_service.onAction(
        controller, QStringLiteral("getAllAgendaList"),
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"pageNum", 1}, {"totalPage", 1}, {"list", entries}}).toJson()));
    m_service.onAction(
        controller, QStringLiteral("getEveryDayShedule"),
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"result", true}, {"more", false}, {"list", days}}).toJson()));
    m_service.onAction(
        controller, QStringLiteral("getAgendaListByAppointData"),
        FakeService::Reply::json(QJsonDocument(QJsonObject{{"agendaList", entries}}).toJson()));
    // The mouse is away from the list: no row is under it.
    QCursor::setPos(-1000, -1000);
    AnswerProbe answers(m_service);
    // Held through the common base class, since the dialog and the list have no parent to delete
    // them; the type is restored further down where it is needed.
    std::unique_ptr<QWidget> list;
    if (dialog) {
        auto *dates = new DlgScheduleList(nullptr);
        list.reset(dates);
        dates->showDate(QStringLiteral("2026-03-02"));
    } else {
        auto *days = new WigScheduleList(nullptr, false);
        list.reset(days);
        days->resetPaging();
    }
    list->resize(420, 600);
    list->show();
    // setDay() comes after show(), because a hidden list sends no request for its day.
    if (!dialog && !checklist)
        static_cast<WigScheduleList *>(list.get())
            ->setDay(QStringLiteral("2026-03-02"), QString(), QString());
    // Both widgets name this button alike, so one lookup serves them.
    if (checklist)
        list->findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    // The cases send different requests, so the wait is for the traffic to end and not for a given
    // number of answers.
    QVERIFY(answers.waitForQuiet());
    // The casts are unchecked and rely on the same flag that decided which widget was built.
    WigSchedule *rows = dialog ? static_cast<DlgScheduleList *>(list.get())->group()
                               : static_cast<WigScheduleList *>(list.get())->rows();
    // Entries only. The view below has 63 rows in the list, with three day headers, and 60 in the
    // dialog.
    QCOMPARE(rows->rowCount(), kEntries);
    // The dialog's date shows no day headers.
    QCOMPARE(rows->view()->rowCount(), kEntries + (dialog ? 0 : 3));
    // A list that builds a widget per entry has sixty here; drawn rows leave
    // at most the row under the mouse and a spare one.
    QVERIFY2(list->findChildren<WidScheduleListShow *>().size() <= 2,
             qPrintable(QString::number(list->findChildren<WidScheduleListShow *>().size())));
}

// Supplies main() with an application object. The class is declared in a source file and carries
// Q_OBJECT, so its generated meta-object code has to be included after it.
QTEST_MAIN(tst_WigScheduleList)
#include "tst_WigScheduleList.moc"
