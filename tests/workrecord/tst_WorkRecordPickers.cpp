/*
 * Drives the work record pop-ups directly, through emitted picker signals, clicks and hand-made
 * events, and checks what they hold and what they announce. One fake service runs for the whole
 * set; its routes and recorded requests are emptied before each test, so a test sees only its own
 * traffic. Each test builds its own pop-up on the stack. The recurring pattern is to attach a
 * QSignalSpy, act, and compare the running count, which tells a confirmed choice from one that is
 * merely kept when the pop-up closes.
 */
#include "FakeService.h"
#include "RequestFor.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "network/net/UserNet.h"
#include "workrecord/DlgWordRecordTime.h"
#include "workrecord/DlgWorkRecordTimeQuantum.h"
#include "workrecord/WigRecordAddrEdit.h"
#include "workrecord/WigWorkRecordType.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

// The date-range pop-up of the list and the editor's time, place and type
// pickers.
class tst_WorkRecordPickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function, whereas initTestCase and cleanupTestCase run
    // once around the whole set.
    void init();
    void cleanupTestCase();

    void rangeDays();
    void rangeClosesOnlyForOtherWindows();
    void timePicker();
    void placeList();
    void typeKeptWhenLeftOutside();

private:
    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
};

namespace {

// Looks a widget up by type and object name at any depth below parent. The names have to match
// those in the forms, since a mismatch yields null.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Makes another window active and tells the pop-up, as a click elsewhere does.
void activateElsewhere(QWidget *other, QWidget *popUp)
{
    other->show();
    QApplication::setActiveWindow(other);
    // The active window is switched before this event is sent, because the event does not say
    // which window took over; a handler has to ask the application.
    QEvent changed(QEvent::ActivationChange);
    QApplication::sendEvent(popUp, &changed);
}

} // namespace

void tst_WorkRecordPickers::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    // placeList expects this id again in the allUserId field of the picker's request.
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WorkRecordPickers::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_WorkRecordPickers::cleanupTestCase()
{
    m_service.stop();
}

// The spy's count rises only with a real change: 1 after the start day, still 1 after the same day
// again, 2 after the end day and 3 once the start is removed.
void tst_WorkRecordPickers::rangeDays()
{
    DlgWorkRecordTimeQuantum popUp(nullptr);
    QSignalSpy changed(&popUp, &DlgWorkRecordTimeQuantum::signalUpdateWorkRecord);
    popUp.show();
    auto *removeStart = child<QPushButton>(&popUp, "pushButton_removeStart");
    QVERIFY(!removeStart->isVisible());
    // Emitting the picker's own signal stands in for choosing a day, so the test does not depend
    // on how the calendar is laid out.
    emit popUp.startPicker()->signalDateTime("2026-12-01");
    QCOMPARE(popUp.startDate(), QString("2026-12-01"));
    QVERIFY(removeStart->isVisible());
    QCOMPARE(changed.size(), 1);
    // The same day again changes nothing and tells nobody.
    emit popUp.startPicker()->signalDateTime("2026-12-01");
    QCOMPARE(changed.size(), 1);
    // An end before the start is taken as it is.
    emit popUp.endPicker()->signalDateTime("2026-11-01");
    QCOMPARE(popUp.endDate(), QString("2026-11-01"));
    QCOMPARE(changed.size(), 2);
    // Removing the start counts as a change too. The day goes back to an empty string, not to a
    // default day, and the button hides because nothing is left to remove.
    removeStart->click();
    QCOMPARE(popUp.startDate(), QString());
    QVERIFY(!removeStart->isVisible());
    QCOMPARE(changed.size(), 3);

    // A click in a day field opens its picker.
    QTest::mouseClick(child<QLineEdit>(&popUp, "lineEdit_workRecordEnd"), Qt::LeftButton);
    QVERIFY(popUp.endPicker()->isVisible());
    popUp.endPicker()->hide();
    child<QPushButton>(&popUp, "dateTimeButton_start")->click();
    QVERIFY(popUp.startPicker()->isVisible());
}

// Activating the pop-up's own day picker has to leave the pop-up open, or no day could be chosen.
// A foreign window closes it, and the day chosen before survives the closing.
void tst_WorkRecordPickers::rangeClosesOnlyForOtherWindows()
{
    DlgWorkRecordTimeQuantum popUp(nullptr);
    popUp.show();
    emit popUp.startPicker()->signalDateTime("2026-12-01");
    activateElsewhere(popUp.startPicker(), &popUp);
    QVERIFY(popUp.isVisible());
    QWidget elsewhere;
    activateElsewhere(&elsewhere, &popUp);
    QVERIFY(!popUp.isVisible());
    QCOMPARE(popUp.startDate(), QString("2026-12-01"));
}

void tst_WorkRecordPickers::timePicker()
{
    DlgWordRecordTime picker(nullptr);
    QSignalSpy chosen(&picker, &DlgWordRecordTime::signalDateTimeInfo);
    picker.show();
    auto *hours = child<QSpinBox>(&picker, "spinBox_hours");
    auto *minutes = child<QSpinBox>(&picker, "spinBox_mins");
    // Both values lie above their range and QSpinBox clamps them: 5000 hours become 1000 and 75
    // minutes become 59. The surplus minutes are not carried over into the hours.
    hours->setValue(5000);
    minutes->setValue(75);
    QCOMPARE(hours->value(), 1000);
    QCOMPARE(minutes->value(), 59);
    // OK later reports this text unchanged as its first argument, with the duration of 1 and 5
    // joined into one text as the second.
    picker.slotDateTimeChanged("2026-12-14 09:30");
    picker.setDuration(1, 5);
    child<QPushButton>(&picker, "pushButton_workRecordOk")->click();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first(), (QVariantList{"2026-12-14 09:30", "1小时5分钟"}));
    QVERIFY(!picker.isVisible());

    // Escape leaves without a word; the changed spins are what the editor reads.
    picker.show();
    // Only the hours change here; the minutes still hold 5 from setDuration. duration() therefore
    // gives 3 and 5 although nothing was confirmed.
    hours->setValue(3);
    QTest::keyClick(&picker, Qt::Key_Escape);
    QVERIFY(!picker.isVisible());
    QCOMPARE(chosen.size(), 1);
    int h = 0;
    int m = 0;
    picker.duration(h, m);
    QCOMPARE(h, 3);
    QCOMPARE(m, 5);
    // h and m still hold 3 and 5 from the call before, so a sum of 0 shows that the reset cleared
    // the duration as well.
    picker.resetToNow();
    picker.duration(h, m);
    QCOMPARE(h + m, 0);
}

void tst_WorkRecordPickers::placeList()
{
    // The route has to exist before the picker is built, because building it is enough to send the
    // request. The reply holds an empty entry and a duplicate, and the list is expected to take
    // both over unfiltered.
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordParameters",
                       FakeService::Reply::json(R"({"recordPlaceList":["","法院","法院"]})"));
    WigRecordAddrEdit picker(nullptr);
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, "lawCaseRecordController", "getLawCaseRecordParameters"));
    QCOMPARE(request.field("lawCaseId"), QString());
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    // The reply comes in through the event loop, so the list is polled instead of compared at
    // once.
    QTRY_COMPARE(picker.places(), (QStringList{"", "法院", "法院"}));
    QSignalSpy set(&picker, &WigRecordAddrEdit::signalRecordAddr);
    // A place that the service did not offer is put at the front of the list and becomes the
    // current one.
    picker.setCurrentPlace("看守所");
    QCOMPARE(picker.places().first(), QString("看守所"));
    QCOMPARE(picker.currentPlace(), QString("看守所"));
    picker.show();
    child<QPushButton>(&picker, "pushButton_scheduleOk")->click();
    // The signal's flag tells whether a place is set: true for the first OK, false for this one
    // with the place emptied.
    picker.setCurrentPlace(QString());
    picker.show();
    child<QPushButton>(&picker, "pushButton_scheduleOk")->click();
    QCOMPARE(set.size(), 2);
    QCOMPARE(set.at(0).first().toBool(), true);
    QCOMPARE(set.at(1).first().toBool(), false);

    // Typed and left by a click elsewhere: kept, nothing said.
    picker.show();
    child<QComboBox>(&picker, "comboBox")->setCurrentText("律所");
    QWidget elsewhere;
    activateElsewhere(&elsewhere, &picker);
    QVERIFY(!picker.isVisible());
    QCOMPARE(set.size(), 2);
    QCOMPARE(picker.currentPlace(), QString("律所"));
}

// Leaving for another window keeps index 2 without a signal. OK does send one, and its flag is
// true for index 2 but false for index 0.
void tst_WorkRecordPickers::typeKeptWhenLeftOutside()
{
    WigWorkRecordType picker(nullptr);
    auto *combo = child<QComboBox>(&picker, "comboBox");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(2), QString("重要"));
    QSignalSpy chosen(&picker, &WigWorkRecordType::signalWorkRecordType);
    picker.show();
    combo->setCurrentIndex(2);
    QWidget elsewhere;
    activateElsewhere(&elsewhere, &picker);
    QVERIFY(!picker.isVisible());
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(picker.currentType(), 2);
    picker.show();
    child<QPushButton>(&picker, "pushButton_workRecordOk")->click();
    picker.setCurrentType(0);
    picker.show();
    child<QPushButton>(&picker, "pushButton_workRecordOk")->click();
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.at(0).first().toBool(), true);
    QCOMPARE(chosen.at(1).first().toBool(), false);
}

// Supplies a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_WorkRecordPickers)
#include "tst_WorkRecordPickers.moc"
