/*
 * Tests the two widgets directly, without any network service. The dialog test fills the rows,
 * ticks one by code and one by mouse, then sends a window deactivation and reads the persons
 * carried by the emitted signal. The chip test switches delete mode off and on and watches the
 * checked state and the delete signal.
 */
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "contacts/DlgAtPerson.h"
#include "contacts/WigAtPerson.h"
#include "contacts/WigHeadShow.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// The @-person pop-up and the person chip.
class tst_DlgAtPerson final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMetaTypes(); }
    void leavingEmitsTickedRowsInOrder();
    void headShowModes();

private:
    TestEnv::Sandbox m_sandbox;
};

namespace {
Network::LawyerInfo person(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}
} // namespace

void tst_DlgAtPerson::leavingEmitsTickedRowsInOrder()
{
    DlgAtPerson dialog(nullptr, 0);
    QSignalSpy result(&dialog, &DlgAtPerson::signalPerson);
    const QVector<Network::LawyerInfo> all{person("u1", "甲"), person("u2", "乙"), person("u3", "丙")};
    dialog.setPersons(all);
    QCOMPARE(dialog.table()->height(), 120);
    QCOMPARE(dialog.table()->rowHeight(2), 40);
    // The id u9 belongs to none of the persons set above, so no row may become ticked.
    dialog.setCheckedPersons({person("u9", "外")});
    for (WigAtPerson *row : dialog.rows())
        QVERIFY(!row->isChecked());
    // The third row is ticked before the first, yet the signal must give u1 before u3: row order
    // counts, not the order of ticking.
    dialog.setCheckedPersons({all.at(2)});
    // A click on the row outside the box toggles it.
    QTest::mouseClick(dialog.rows().at(0), Qt::LeftButton, {}, QPoint(200, 10));
    QVERIFY(dialog.rows().at(0)->isChecked());
    dialog.show();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&dialog, &deactivate);
    QCOMPARE(result.size(), 1);
    const auto ticked = result.first().first().value<QVector<Network::LawyerInfo>>();
    QCOMPARE(ticked.size(), 2);
    QCOMPARE(ticked.at(0).allUserId, QStringLiteral("u1"));
    QCOMPARE(ticked.at(1).allUserId, QStringLiteral("u3"));
    QVERIFY(!dialog.isVisible());

    // Setting the same persons again must drop the old ticks. Leaving still emits, now with an
    // empty list.
    dialog.setPersons(all);
    QCoreApplication::sendEvent(&dialog, &deactivate);
    QCOMPARE(result.size(), 2);
    QVERIFY(result.last().first().value<QVector<Network::LawyerInfo>>().isEmpty());
}

void tst_DlgAtPerson::headShowModes()
{
    WigHeadShow chip(nullptr);
    QSignalSpy deleted(&chip, &WigHeadShow::signalDeletePerson);
    chip.setChecked(true);
    QVERIFY(!chip.isChecked());
    chip.setDeleteMode(false);
    chip.setChecked(true);
    QVERIFY(chip.isChecked());
    // Turning delete mode on must also clear the check made just before.
    chip.setDeleteMode(true);
    QVERIFY(!chip.isChecked());
    chip.findChild<QPushButton *>(QStringLiteral("pushButton_deleteWidget"))->click();
    QCOMPARE(deleted.size(), 1);
}

QTEST_MAIN(tst_DlgAtPerson)
#include "tst_DlgAtPerson.moc"
