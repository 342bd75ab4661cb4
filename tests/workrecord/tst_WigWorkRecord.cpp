/*
 * Fills a work-record card from one base record, changed a little for each case, and compares its
 * labels, menu entries and emitted signals with fixed expectations. The signed-in user is set once
 * on the Global instance and has the same id as the base record's author, so a record counts as
 * the user's own unless a case changes the author. Each test builds its own card and its own copy
 * of the record, which leaves that user as the state the tests share.
 */
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/UserNet.h"
#include "workrecord/WigWorkRecord.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The work-record card: what it shows of a record, which menu entries it
// offers to whom, and the signals its actions send. It asks no service.
class tst_WigWorkRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test pairs a slot with its "_data" twin by name and runs it once for each row, so the two
    // must be renamed together.
    void durations_data();
    void durations();
    void entries_data();
    void entries();
    void shareTogglesWithoutWaiting();
    void clicksAndButtons();

private:
    // Not named by any test: it is built with the test object, before initTestCase runs, and lasts
    // until after the last test.
    TestEnv::Sandbox m_sandbox;
};

namespace {

// Returned by value, so a test may change its copy freely. The advisory unit, share state and
// reply count are left at their defaults, and tests that depend on a unit set it themselves.
CaseRecordNet::CaseRecordData record()
{
    CaseRecordNet::CaseRecordData data;
    data.id = "wr1";
    data.allUserId = "u1001";
    data.lawyerName = "张明远";
    data.startTime = "2026-12-14 09:30";
    data.content = "起草起诉状";
    data.lawCaseId = "c1";
    data.lawCaseName = "刘晓梅与郑某买卖合同纠纷";
    data.hours = 2;
    data.minutes = 30;
    return data;
}

// Searches all descendants by object name and type, and gives null when either does not match. The
// names passed in must stay equal to the card's object names.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QStringList visibleTexts(QMenu *menu)
{
    QStringList texts;
    // An action's visible flag can be read without popping the menu up. The texts keep menu order,
    // so the expected lists check the order too.
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

} // namespace

void tst_WigWorkRecord::initTestCase()
{
    registerMetaTypes();
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WigWorkRecord::durations_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("hoursText");
    QTest::addColumn<QString>("minutesText");
    // An empty expected text means that the label must be hidden, not shown blank.
    QTest::newRow("minutes only") << 0 << 30 << QString() << QString("30分钟");
    QTest::newRow("hours only") << 2 << 0 << QString("2小时") << QString();
    QTest::newRow("both") << 1 << 5 << QString("1小时") << QString("5分钟");
    QTest::newRow("none") << 0 << 0 << QString() << QString();
}

void tst_WigWorkRecord::durations()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QString, hoursText);
    QFETCH(QString, minutesText);
    WigWorkRecord card(nullptr, true);
    // isVisible() is true only when the ancestors are shown too; without this call every
    // visibility check below would read false.
    card.show();
    // A refill shows what the earlier fill hid.
    CaseRecordNet::CaseRecordData data = record();
    data.hours = 0;
    data.minutes = 0;
    card.setWorkRecord(data);
    data.hours = hours;
    data.minutes = minutes;
    card.setWorkRecord(data);
    auto *hoursLabel = child<QLabel>(&card, "label_durationHours");
    auto *minutesLabel = child<QLabel>(&card, "label_durationMin");
    QCOMPARE(hoursLabel->isVisible(), !hoursText.isEmpty());
    QCOMPARE(minutesLabel->isVisible(), !minutesText.isEmpty());
    // A hidden label's text is left unchecked, since nobody sees it.
    if (!hoursText.isEmpty())
        QCOMPARE(hoursLabel->text(), hoursText);
    if (!minutesText.isEmpty())
        QCOMPARE(minutesLabel->text(), minutesText);
    QCOMPARE(child<QLabel>(&card, "label_userName")->text(), QString("张明远"));
    QCOMPARE(child<QLabel>(&card, "label_workRecordDate")->text(), QString("2026-12-14 09:30"));
}

void tst_WigWorkRecord::entries_data()
{
    QTest::addColumn<bool>("showRelationCase");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("lawCaseId");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("share");
    QTest::addColumn<bool>("shortMenu");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("sharedMark");
    // The record has share 1 but no unit, so neither a share entry nor the shared mark is
    // expected.
    QTest::newRow("own, case, main list")
        << true << "u1001"
        << "c1"
        << "" << 1 << false << QStringList{"&关联案件", "&设为日程", "&编辑", "&删除"} << false;
    QTest::newRow("case tab hides the case entry")
        << false << "u1001"
        << "c1"
        << "" << 0 << false << QStringList{"&设为日程", "&编辑", "&删除"} << false;
    QTest::newRow("no case") << true << "u1001"
                             << ""
                             << "" << 0 << false << QStringList{"&设为日程", "&编辑", "&删除"} << false;
    // The author u1002 is not the signed-in u1001, so edit and delete drop out while the case and
    // schedule entries stay.
    QTest::newRow("foreign") << true << "u1002"
                             << "c1"
                             << "" << 0 << false << QStringList{"&关联案件", "&设为日程"} << false;
    // A unit brings in the share entry, and the share value picks its wording: 0 offers sharing, 1
    // offers to cancel it.
    QTest::newRow("unit, not shared")
        << true << "u1001"
        << ""
        << "au1" << 0 << false << QStringList{"&设为日程", "&编辑", "&删除", "&分享"} << false;
    QTest::newRow("unit, shared") << true << "u1001"
                                  << ""
                                  << "au1" << 1 << false
                                  << QStringList{"&设为日程", "&编辑", "&删除", "&取消分享"} << true;
    // The short menu drops the case, schedule and share entries even though case and unit are set;
    // the shared mark still shows.
    QTest::newRow("short, own") << true << "u1001"
                                << "c1"
                                << "au1" << 1 << true << QStringList{"&编辑", "&删除"} << true;
    QTest::newRow("short, foreign") << true << "u1002"
                                    << "c1"
                                    << "" << 0 << true << QStringList{} << false;
}

void tst_WigWorkRecord::entries()
{
    QFETCH(bool, showRelationCase);
    QFETCH(QString, author);
    QFETCH(QString, lawCaseId);
    QFETCH(QString, unit);
    QFETCH(int, share);
    QFETCH(bool, shortMenu);
    QFETCH(QStringList, entries);
    QFETCH(bool, sharedMark);
    WigWorkRecord card(nullptr, showRelationCase);
    if (shortMenu)
        card.setOperateHidden(true);
    card.show();
    CaseRecordNet::CaseRecordData data = record();
    data.allUserId = author;
    data.lawCaseId = lawCaseId;
    data.advisoryUnitId = unit;
    data.share = share;
    card.setWorkRecord(data);
    QCOMPARE(visibleTexts(card.currentMenu()), entries);
    QCOMPARE(child<QPushButton>(&card, "pushButton_workRecordShared")->isVisible(), sharedMark);
    QCOMPARE(child<QWidget>(&card, "frame_workRecordOperate")->isVisible(), !shortMenu);
}

// The record is filled in only once and nothing answers the signals, so the mark and the menu must
// change from the trigger alone.
void tst_WigWorkRecord::shareTogglesWithoutWaiting()
{
    WigWorkRecord card(nullptr, true);
    card.show();
    CaseRecordNet::CaseRecordData data = record();
    data.advisoryUnitId = "au1";
    card.setWorkRecord(data);
    QSignalSpy shared(&card, &WigWorkRecord::signalShareWorkRecord);
    card.currentMenu();
    card.shareAction()->trigger();
    QVERIFY(child<QPushButton>(&card, "pushButton_workRecordShared")->isVisible());
    QCOMPARE(visibleTexts(card.currentMenu()).last(), QString("&取消分享"));
    card.cancelShareAction()->trigger();
    QVERIFY(!child<QPushButton>(&card, "pushButton_workRecordShared")->isVisible());
    QCOMPARE(shared.size(), 2);
    // The second argument is the new share state: 1 after sharing, 0 after cancelling.
    QCOMPARE(shared.at(0), (QVariantList{"wr1", 1}));
    QCOMPARE(shared.at(1), (QVariantList{"wr1", 0}));
}

void tst_WigWorkRecord::clicksAndButtons()
{
    WigWorkRecord card(nullptr, true);
    card.show();
    CaseRecordNet::CaseRecordData data = record();
    card.setWorkRecord(data);
    QCOMPARE(child<QPushButton>(&card, "pushButton_hf")->text(), QString("回复(0)"));
    data.replyCount = 3;
    card.setWorkRecord(data);
    QCOMPARE(child<QPushButton>(&card, "pushButton_hf")->text(), QString("回复(3)"));

    // A spy records only what is emitted after it is made, so all of them come before the first
    // click.
    QSignalSpy reply(&card, &WigWorkRecord::signalHfWorkRecord);
    QSignalSpy at(&card, &WigWorkRecord::signalWorkRecordAt);
    QSignalSpy edit(&card, &WigWorkRecord::signalEditRecord);
    QSignalSpy removed(&card, &WigWorkRecord::signalDeleteWordRecord);
    QSignalSpy schedule(&card, &WigWorkRecord::signalTransformSchedule);
    // The request to open a case leaves through the Global instance, not through the card.
    QSignalSpy gotoCase(Global::instance(), &Global::signalGotoCase);
    child<QPushButton>(&card, "pushButton_hf")->click();
    QTest::mouseClick(child<QWidget>(&card, "label_workecordMsg"), Qt::LeftButton);
    // The reply button and a click on the message text send the same signal, hence two.
    QCOMPARE(reply.size(), 2);
    QCOMPARE(reply.last().first().value<CaseRecordNet::CaseRecordData>().id, QString("wr1"));
    child<QPushButton>(&card, "pushButton_workRecordAt")->click();
    QCOMPARE(at.first(), (QVariantList{"wr1", "c1"}));
    card.currentMenu();
    card.editAction()->trigger();
    card.deleteAction()->trigger();
    card.scheduleAction()->trigger();
    card.relationCaseAction()->trigger();
    QCOMPARE(edit.size(), 1);
    QCOMPARE(removed.first().first().toString(), QString("wr1"));
    QCOMPARE(schedule.first().first().value<CaseRecordNet::CaseRecordData>().content, QString("起草起诉状"));
    QCOMPARE(gotoCase.size(), 1);
    QCOMPARE(gotoCase.first().first().toString(), QString("c1"));
    QCOMPARE(gotoCase.first().at(1).value<Common::ShowCasePage>(), Common::CasePageDetails);

    // The case name is cut to the label and told whole in a tool tip.
    auto *caseName = child<QLabel>(&card, "label_WorkRecordCaseName");
    // Setting the record again after the narrowing means the check does not rely on the label
    // cutting its text anew when resized.
    caseName->setFixedWidth(60);
    card.setWorkRecord(data);
    QVERIFY(caseName->text() != data.lawCaseName);
    QVERIFY(caseName->text().endsWith(QChar(0x2026)));
}

// Supplies main() with an application object, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WigWorkRecord)
#include "tst_WigWorkRecord.moc"
