/*
 * Opens real windows and compares their frames with the available area of the primary screen.
 * initTestCase runs before the tests and prepares the fake service, the meta types, the global
 * user and the check of the screen height that the pixel numbers rest on. The two _data functions
 * pair openers or candidate counts with pointer places, and the matching test runs once per row.
 * Those tests wait for the pointer to arrive before opening anything, and geometry is judged only
 * once a window is exposed.
 */
#include "FakeService.h"
#include "PopUpOpeners.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/FindEdit.h"
#include "common/Global.h"
#include "contacts/DlgAtPerson.h"
#include "contacts/WigAtPerson.h"
#include "im/QMsgTextEdit.h"
#include "im/WigCommonReplyItem.h"
#include "network/net/UserNet.h"

#include <QCursor>
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

// Pop-ups near the screen's edges, on a real window system whose screen is
// 1000 px high: every pop-up the program opens at the pointer, with the
// pointer in each corner; the @ picker with more names than the screen
// holds; and a suggestion list under a field at the bottom edge.
class tst_PopUpsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void popUpAtThePointerStaysOnScreen_data();
    void popUpAtThePointerStaysOnScreen();
    void atPickerReachesItsLastCandidate_data();
    void atPickerReachesItsLastCandidate();
    void suggestionsNearTheBottomOpenAboveTheirField();

private:
    // Declared before the service, so it is built first and destroyed last.
    TestEnv::Sandbox m_sandbox;
    FakeService m_service;
};

namespace {

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The pointer's places: the middle of the screen, low on it (twenty names
// need 800 px), and each corner.
QVector<QPair<const char *, QPoint>> pointerPlaces()
{
    const QRect area = available();
    // The corners must stay behind the first two entries, which the opener test drops with mid(2).
    // At y 650 of 1000 there are 650 px above the pointer and 350 below, so an 800 px list fits on
    // neither side and has to be shifted.
    return {{"middle", area.center()},          {"y 650", QPoint(area.center().x(), area.top() + 650)},
            {"top left", area.topLeft()},       {"top right", area.topRight()},
            {"bottom left", area.bottomLeft()}, {"bottom right", area.bottomRight()}};
}

QString placeOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return QStringLiteral("%1,%2 %3x%4 on %5x%6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(available().width())
        .arg(available().height());
}

} // namespace

void tst_PopUpsOnScreen::initTestCase()
{
    QVERIFY(m_service.start());
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::noAnswer(); });
    TestEnv::useFakeService(m_service);
    registerMetaTypes();
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    // A failure here makes Qt Test skip the tests, whose offsets of 300 and 650 assume this
    // height.
    QCOMPARE(available().height(), 1000);
}

void tst_PopUpsOnScreen::popUpAtThePointerStaysOnScreen_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QPoint>("pointer");
    const auto &openers = PopUpOpeners::all();
    // The row carries the opener's index, which the test looks up again in the same list.
    for (int i = 0; i < int(openers.size()); ++i) {
        for (const auto &place : pointerPlaces().mid(2)) // the corners
            QTest::addRow("%s at %s", openers.at(size_t(i)).name, place.first) << i << place.second;
    }
}

void tst_PopUpsOnScreen::popUpAtThePointerStaysOnScreen()
{
    QFETCH(int, opener);
    QFETCH(QPoint, pointer);
    QCursor::setPos(pointer);
    // The window system may apply the move late, and a pop-up opened before that would use the old
    // position.
    QTRY_COMPARE(QCursor::pos(), pointer);
    // Lives until the test returns, so whatever an opener stores here outlasts the checks.
    std::unique_ptr<QWidget> owner;
    QWidget *popUp = PopUpOpeners::all().at(size_t(opener)).open(owner);
    QVERIFY(popUp);
    QVERIFY(QTest::qWaitForWindowExposed(popUp, TestEnv::waitMs));
    QVERIFY2(available().contains(popUp->frameGeometry()), qPrintable(placeOf(popUp)));
    popUp->hide();
}

void tst_PopUpsOnScreen::atPickerReachesItsLastCandidate_data()
{
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QPoint>("pointer");
    // At 40 px a name, 20 names take 800 px and fit the screen, while 500 would take 20,000 and
    // force the table to scroll.
    for (int count : {20, 500}) {
        for (const auto &place : pointerPlaces())
            QTest::addRow("%d at %s", count, place.first) << count << place.second;
    }
}

// Opened from a reply's @ button, the way a user opens it.
void tst_PopUpsOnScreen::atPickerReachesItsLastCandidate()
{
    QFETCH(int, candidates);
    QFETCH(QPoint, pointer);
    QVector<Network::LawyerInfo> persons;
    for (int i = 0; i < candidates; ++i)
        persons.append(PopUpOpeners::candidate(i));
    WigCommonReplyItem composer(nullptr, false);
    composer.setAtPersons(false, persons);
    composer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&composer, TestEnv::waitMs));
    QCursor::setPos(pointer);
    QTRY_COMPARE(QCursor::pos(), pointer);
    // click() fires the button without moving the pointer, so the picker opens at the place set
    // above.
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_at"))->click();
    DlgAtPerson *picker = composer.atPersonPicker();
    QVERIFY(QTest::qWaitForWindowExposed(picker, TestEnv::waitMs));
    QVERIFY2(available().contains(picker->frameGeometry()), qPrintable(placeOf(picker)));

    // The table lies wholly in the window, and its end is in reach.
    QTableWidget *table = picker->table();
    QCOMPARE(table->rowCount(), candidates);
    // mapTo gives the table's corner in the picker's coordinates, where the picker itself starts
    // at 0,0.
    QVERIFY(QRect(QPoint(), picker->size()).contains(QRect(table->mapTo(picker, QPoint()), table->size())));
    QScrollBar *bar = table->verticalScrollBar();
    bar->setValue(bar->maximum());
    WigAtPerson *last = picker->rows().constLast();
    // visualRect is relative to the viewport and follows scrolling, so it is read after the bar is
    // moved. For 500 candidates the index is 499.
    const QRect lastRow = table->visualRect(table->model()->index(candidates - 1, 0));
    QVERIFY2(table->viewport()->rect().contains(lastRow),
             qPrintable(QStringLiteral("the last row lies at %1..%2 in a viewport %3 high")
                            .arg(lastRow.top())
                            .arg(lastRow.bottom())
                            .arg(table->viewport()->height())));
    // The picker must be active first, or showing another window later would not take the
    // activation from it.
    picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker, TestEnv::waitMs));
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(last->width() - 10, last->height() / 2));
    QVERIFY(last->isChecked());
    // Leaving the picker hands the pick to the reply.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_VERIFY(!picker->isVisible());
    QCOMPARE(composer.editor()->atPersonIds(),
             QStringList{PopUpOpeners::candidate(candidates - 1).allUserId});
}

void tst_PopUpsOnScreen::suggestionsNearTheBottomOpenAboveTheirField()
{
    const QRect area = available();
    // If the area starts at y 0, its bottom is 999 and the tops are 300, 939 and 970. At 300 the
    // list opens below, at y 330. At 939 only 31 px remain under the field, and at 970 the field
    // ends on the last pixel row, so both lists go above.
    for (const int top : {area.top() + 300, area.bottom() - 60, area.bottom() - 29}) {
        // Without a window manager's frame, the field sits exactly at the requested top.
        QWidget window(nullptr, Qt::FramelessWindowHint);
        auto *edit = new FindEdit(&window);
        edit->setGeometry(10, 0, 240, 30);
        window.setGeometry(area.left() + 100, top, 260, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestEnv::waitMs));
        // Setting the data is enough to bring up the list; nothing is typed.
        edit->setFindData({{QStringLiteral("1"), qMakePair(QStringLiteral("西湖区人民法院"), QVariant(1))}});
        QListView *list = edit->listView();
        QVERIFY(QTest::qWaitForWindowExposed(list, TestEnv::waitMs));
        // Global coordinates, to match those of the list, which is a window of its own.
        const QRect field(edit->mapToGlobal(QPoint()), edit->size());
        QVERIFY2(area.contains(list->frameGeometry()), qPrintable(placeOf(list)));
        QVERIFY2(!list->frameGeometry().intersects(field), qPrintable(placeOf(list)));
        // The height is fixed, even for this single suggestion.
        QCOMPARE(list->size(), QSize(field.width(), FindEdit::ListHeight));
        QCOMPARE(list->x(), field.x());
        // Under its field where there is room, else right above it.
        QCOMPARE(list->y(), top + 300 < area.bottom() ? field.bottom() + 1 : field.top() - list->height());
        list->hide();
    }
}

QTEST_MAIN(tst_PopUpsOnScreen)
#include "tst_PopUpsOnScreen_x11.moc"
