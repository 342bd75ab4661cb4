/*
 * Drives the reminder editor directly, without a service and without showing it. Rows come in
 * through the add button's slot or setReminds(), are changed through their child widgets, and are
 * read back with reminds(). Child widgets are looked up by object name, so renaming one in the
 * editor breaks these tests.
 */
#include "TestTimeouts.h"
#include "common/DateTimeCalendar.h"
#include "common/UiUtils.h"
#include "schedule/WigRemind.h"
#include "schedule/WigRemindManger.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The reminder editor: adding, loading, deleting and changing rows in one
// and two columns.
class tst_WigRemindManger : public QObject
{
    Q_OBJECT

private slots:
    void newRowShowsNowAndPushMessage();
    void addsFillTheColumnsRowByRow_data();
    void addsFillTheColumnsRowByRow();
    void deletingClosesUpAndKeepsIds();
    void deletingTheLastHidesTheTable();
    void typeChangeKeepsTheLoadedId();
    void pickerReplacesTheDateText();

private:
    static QVector<RemindInfo> threeReminders();
    static QTableWidget *table(WigRemindManger &manager);
    static WigRemind *rowAt(WigRemindManger &manager, int row, int column);
};

// Only the middle entry has type 202, so a mix-up in the order shows in the type as well as in the
// id. No type name is filled in.
QVector<RemindInfo> tst_WigRemindManger::threeReminders()
{
    QVector<RemindInfo> list;
    for (int i = 1; i <= 3; ++i) {
        RemindInfo remind;
        remind.remindId = QStringLiteral("r%1").arg(i);
        remind.agendaId = QStringLiteral("ag1");
        remind.remindtype = i == 2 ? 202 : 206;
        remind.reminddate = QStringLiteral("2024-05-0%1 09:00").arg(i);
        list.append(remind);
    }
    return list;
}

QTableWidget *tst_WigRemindManger::table(WigRemindManger &manager)
{
    return manager.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

// Gives null for a cell without a widget, which the tests use to check that a place is still free.
WigRemind *tst_WigRemindManger::rowAt(WigRemindManger &manager, int row, int column)
{
    return qobject_cast<WigRemind *>(table(manager)->cellWidget(row, column));
}

void tst_WigRemindManger::newRowShowsNowAndPushMessage()
{
    WigRemindManger manager(nullptr, 2);
    const QDateTime before = QDateTime::currentDateTime();
    manager.on_pushButton_addRemind_clicked();
    const QVector<RemindInfo> reminds = manager.reminds();
    QCOMPARE(reminds.size(), 1);
    QCOMPARE(reminds.first().remindtype, 206);
    QCOMPARE(reminds.first().remindtypename, QStringLiteral("手机推送"));
    QVERIFY(reminds.first().remindId.isEmpty());
    QVERIFY(reminds.first().agendaId.isEmpty());
    const QDateTime shown =
        QDateTime::fromString(reminds.first().reminddate, QStringLiteral("yyyy-MM-dd hh:mm"));
    QVERIFY(shown.isValid());
    // The text has no seconds, so a row added at 10:15:42 reads back as 10:15:00, 42 seconds
    // early. Two minutes cover that and a slow run.
    QVERIFY(qAbs(shown.secsTo(before)) < 120);
    // The editor is never shown, so isVisible() would be false either way; isHidden() tells
    // whether the table itself was hidden.
    QVERIFY(!table(manager)->isHidden());
}

// Expected rows are the reminders divided by the columns, rounded up: three in two columns need 2
// rows and the fourth fills the gap, while one column goes from 3 to 4.
void tst_WigRemindManger::addsFillTheColumnsRowByRow_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("load");
    QTest::addColumn<int>("rowsAfterThree");
    QTest::addColumn<int>("rowsAfterFour");
    QTest::newRow("2 columns, added") << 2 << false << 2 << 2;
    QTest::newRow("2 columns, loaded") << 2 << true << 2 << 2;
    QTest::newRow("1 column, added") << 1 << false << 3 << 4;
    QTest::newRow("1 column, loaded") << 1 << true << 3 << 4;
}

void tst_WigRemindManger::addsFillTheColumnsRowByRow()
{
    QFETCH(int, columns);
    QFETCH(bool, load);
    QFETCH(int, rowsAfterThree);
    QFETCH(int, rowsAfterFour);
    WigRemindManger manager(nullptr, columns);
    if (load) {
        manager.setReminds(threeReminders());
    } else {
        for (int i = 0; i < 3; ++i)
            manager.on_pushButton_addRemind_clicked();
    }
    QCOMPARE(table(manager)->rowCount(), rowsAfterThree);
    QCOMPARE(manager.placedCount(), 3);
    // With two columns the third reminder sits at row 1, column 0, and leaves the place beside it
    // empty until the next add.
    if (columns == 2)
        QVERIFY(!rowAt(manager, 1, 1));
    // The last column of the first row shows the fill direction: r2 with two columns, since
    // filling goes across before down, and r1 with one.
    if (load)
        QCOMPARE(rowAt(manager, 0, columns - 1)->remindInfo().remindId,
                 QString::fromLatin1(columns == 2 ? "r2" : "r1"));
    manager.on_pushButton_addRemind_clicked();
    QCOMPARE(table(manager)->rowCount(), rowsAfterFour);
    QVERIFY(rowAt(manager, rowsAfterFour - 1, columns - 1));
    QCOMPARE(manager.reminds().size(), 4);
    if (load)
        QCOMPARE(manager.reminds().first().remindId, QStringLiteral("r1"));
    // An Add sizes the table by its rows and the editor by the table and the add line.
    QCOMPARE(table(manager)->minimumHeight(), rowsAfterFour * scaleByDpi(42));
    // Before scaling, two rows give 84 for the table and 124 for the editor; four rows give 168
    // and 208.
    QCOMPARE(manager.minimumHeight(), table(manager)->minimumHeight() + scaleByDpi(40));
}

// After r1 is deleted, r2 moves to the first place and r3 beside it, so one row is enough. Type
// and ids must move along with the rows.
void tst_WigRemindManger::deletingClosesUpAndKeepsIds()
{
    WigRemindManger manager(nullptr, 2);
    manager.setReminds(threeReminders());
    QPointer<WigRemind> first = rowAt(manager, 0, 0);
    first->findChild<QPushButton *>(QStringLiteral("pushButton_remindDelete"))->click();
    const QVector<RemindInfo> left = manager.reminds();
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0).remindId, QStringLiteral("r2"));
    QCOMPARE(left.at(1).remindId, QStringLiteral("r3"));
    QCOMPARE(left.at(0).remindtype, 202);
    QCOMPARE(left.at(1).agendaId, QStringLiteral("ag1"));
    QCOMPARE(table(manager)->rowCount(), 1);
    // The click comes from a button inside the deleted row, so the row may only be destroyed after
    // the signal has been handled. QPointer turns null at that moment, and the check polls for it.
    QTRY_VERIFY(first.isNull());
}

void tst_WigRemindManger::deletingTheLastHidesTheTable()
{
    WigRemindManger manager(nullptr, 2);
    manager.on_pushButton_addRemind_clicked();
    rowAt(manager, 0, 0)->findChild<QPushButton *>(QStringLiteral("pushButton_remindDelete"))->click();
    QVERIFY(manager.reminds().isEmpty());
    QVERIFY(table(manager)->isHidden());
    QCOMPARE(manager.height(), 36);

    // Loading three first gives the empty load something to clear. Both ways of emptying the
    // editor, the delete button and an empty list, must end at the same height.
    manager.setReminds(threeReminders());
    manager.setReminds({});
    QVERIFY(table(manager)->isHidden());
    QCOMPARE(manager.placedCount(), 0);
    QCOMPARE(manager.height(), 36);
}

void tst_WigRemindManger::typeChangeKeepsTheLoadedId()
{
    WigRemindManger manager(nullptr, 2);
    RemindInfo unknown;
    unknown.remindtype = 999;
    // r2 is the email entry with type 202; the second entry has a type the editor has no item for.
    manager.setReminds({threeReminders().at(1), unknown});
    auto *type = rowAt(manager, 0, 0)->findChild<QComboBox *>(QStringLiteral("comboBox_remindType"));
    QCOMPARE(type->currentText(), QStringLiteral("邮件提醒"));
    // Finding the item by its text keeps the test independent of the order of the list. Id and
    // date must come through the change untouched.
    type->setCurrentIndex(type->findText(QStringLiteral("短信提醒")));
    const QVector<RemindInfo> reminds = manager.reminds();
    QCOMPARE(reminds.first().remindtype, 201);
    QCOMPARE(reminds.first().remindtypename, QStringLiteral("短信提醒"));
    QCOMPARE(reminds.first().remindId, QStringLiteral("r2"));
    QCOMPARE(reminds.first().reminddate, QStringLiteral("2024-05-02 09:00"));
    // A type the editor does not know shows and reports the first one.
    QCOMPARE(reminds.last().remindtype, 206);
    QCOMPARE(reminds.last().remindtypename, QStringLiteral("手机推送"));
}

void tst_WigRemindManger::pickerReplacesTheDateText()
{
    WigRemind row(nullptr);
    auto *date = row.findChild<QLineEdit *>(QStringLiteral("lineEdit_remindDate"));
    QCOMPARE(date->focusPolicy(), Qt::NoFocus);
    // keyClicks() sends the keys straight to the field whatever its focus policy, so this checks
    // separately that typing cannot change the text.
    QTest::keyClicks(date, QStringLiteral("x"));
    QVERIFY(!date->text().contains(QLatin1Char('x')));
    QTest::mouseClick(date, Qt::LeftButton);
    QTRY_VERIFY(row.picker()->isVisible());
    row.picker()->setDateTime(QStringLiteral("2024-06-01 10:30"));
    row.picker()->findChild<QPushButton *>(QStringLiteral("pushButton_celOK"))->click();
    QCOMPARE(date->text(), QStringLiteral("2024-06-01 10:30"));
    QVERIFY(!row.picker()->isVisible());
    // The button is the second way to open the picker, and it must work again after OK has closed
    // it.
    row.findChild<QPushButton *>(QStringLiteral("dateTimeButton"))->click();
    QVERIFY(row.picker()->isVisible());
    row.picker()->close();
}

QTEST_MAIN(tst_WigRemindManger)
#include "tst_WigRemindManger.moc"
