/*
 * Runs the work bench of a unit through opening, switching units and following its buttons, with a
 * FakeService answering the network requests. Setting a unit requests its index, whose answer
 * fills the three counters, the chat list and, if no name was given, the name label. Pages and
 * panels are opened by clicks, and the tests then emit the signals of these child widgets
 * themselves to check how the bench reacts. Two tests delay the answer for the first unit so that
 * it arrives after the switch to a second one.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "LookFaults.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/DlgRelevanceCase.h"
#include "advisory/DlgRelevanceLegalDB.h"
#include "advisory/WigAdvisWorkBench.h"
#include "advisory/WigAdvisoryUnitBaseInfo.h"
#include "advisory/WigAdvisoryUnitMember.h"
#include "advisory/WigAdvisoryUnitSignRecord.h"
#include "app/MetaTypes.h"
#include "case/WigCaseManager.h"
#include "common/CommonDialog.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "contacts/DlgAddPerson.h"
#include "im/ConvListModel.h"
#include "im/WigBenchChatList.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "schedule/WigAddModifySchedule.h"
#include "team/WigTaskManager.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// The work bench of a unit against the fake service: counters and chats,
// the pages and panels it opens, co-lawyers, and answers for a unit no
// longer shown.
class tst_WigAdvisWorkBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingShowsTheCountersAndChats();
    void countersOpenTheirPages();
    void panelsSlideInAndOut();
    void lateAnswersOfAnotherUnitChangeNothing();
    void coLawyers();
    void moreRecordsAndSchedules();
    void refusedIndexLeavesZeros();
    void guideShowsOnce();

private:
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("advisoryUnitController", actId);
    }
    static QString count(WigAdvisWorkBench &bench, const char *name)
    {
        // Looks the label up by object name and uses it unchecked, so a label renamed in the form
        // crashes the test instead of failing a comparison.
        return bench.findChild<QLabel *>(QLatin1String(name))->text();
    }
    // Sends a release with no press before it. The counter frames are QFrames, with no click() to
    // call, and open their page on this event.
    static void release(QWidget *widget) { QTest::mouseRelease(widget, Qt::LeftButton); }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    QTemporaryDir m_dir;
};

namespace {

const QString kUnit = QStringLiteral("advisoryUnitController");

// Builds an index answer with one group and two members, which become three chats. The first arg()
// fills both %1 places and the second fills %2, so ("au2", 7) gives caseNum 7 and the name 单位au2.
QByteArray indexReply(const QString &unitId, int cases)
{
    return QStringLiteral(
               R"({"caseNum":%2,"contractTaskNum":3,"taskNum":4,)"
               R"("advisoryUnitBean":{"advisoryUnitId":"%1","allUserId":"u9","name":"单位%1"},)"
               R"("memberList":[{"allUserId":"u1002","memberAccount":"lawyer_li","name":"李思涵"},)"
               R"({"allUserId":"u1003","memberAccount":"lawyer_wang","name":"王浩然"}],)"
               R"("teamInfo":{"groupId":"@TGS#chat6001","name":"服务群","teamId":"tg1"}})")
        .arg(unitId)
        .arg(cases)
        .toUtf8();
}

} // namespace

void tst_WigAdvisWorkBench::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
    // Only guideShowsOnce sees the guide.
    QSettings().setValue(KEY_NEW_GUID_UNIT_MEMBER, true);
}

void tst_WigAdvisWorkBench::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Echoes the requested id into the answer, so this one route serves whichever unit a test
    // opens.
    m_service.onAction(kUnit, "getAdvisoryIndex", [](const FakeService::Request &request) {
        return FakeService::Reply::json(indexReply(request.field("advisoryUnitId"), 7));
    });
    TipProbe::clearTip();
}

void tst_WigAdvisWorkBench::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigAdvisWorkBench::openingShowsTheCountersAndChats()
{
    WigAdvisWorkBench bench(nullptr);
    bench.resize(1000, 660);
    bench.show();
    // With no unit set the counters already read 0, not blank.
    QCOMPARE(count(bench, "label_dbhtCount"), QString("0"));
    bench.setAdvisoryUnit("au1", "志强建设");
    // The name passed in is on the label straight after the call, before the index answer can have
    // come.
    QCOMPARE(count(bench, "label_benchUnitName"), QString("志强建设"));
    // Waiting for the 7 shows that the answer was applied, so the other counters and the chat list
    // can be compared without waiting.
    QTRY_COMPARE(count(bench, "label_dbxmCount"), QString("7"));
    QCOMPARE(count(bench, "label_dbhtCount"), QString("3"));
    QCOMPARE(count(bench, "label_dbsxCount"), QString("4"));
    const FakeService::Request request = sent("getAdvisoryIndex").first();
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    // One row for the group in teamInfo plus one for each of the two entries in memberList.
    QCOMPARE(bench.chatList()->model()->rowCount(), 3);
    QCOMPARE(bench.workRecordList()->advisoryUnitId(), QString("au1"));
    // isVisible() is also false when a parent is hidden. The bench is shown here, so it is the
    // button itself that is hidden.
    QVERIFY(!bench.findChild<QPushButton *>("pushButton_benchHgxx")->isVisible());
    QVERIFY(!bench.findChild<QLabel *>("label_benchHgxx")->isVisible());

    // Opened by id alone, the bench names the unit from its answer.
    bench.setAdvisoryUnit("au2", QString());
    QTRY_COMPARE(count(bench, "label_benchUnitName"), QString("单位au2"));

    // A long name ends in an ellipsis, whole as its tip, and does not widen
    // the bench; narrower, it is elided again.
    const QString longName = QStringLiteral("浙江志强建设集团股份有限公司").repeated(8);
    // Taken while the label holds a short name, as the value that the long name must not raise.
    const int least = bench.minimumSizeHint().width();
    bench.setAdvisoryUnit("au3", longName);
    QLabel *name = bench.findChild<QLabel *>("label_benchUnitName");
    QCOMPARE(bench.minimumSizeHint().width(), least);
    // The step from 1000 down to 700 checks that the text is elided again on a resize and not just
    // once when the name is set.
    for (const int width : {1000, 700}) {
        bench.resize(width, bench.height());
        QVERIFY2(!LookFaults::cutsItsText(name), qPrintable(QString::number(width)));
        QVERIFY2(name->text().endsWith(QChar(0x2026)), qPrintable(name->text()));
        // The right end of the label, in the bench's coordinates, must not pass the bench's edge.
        // An elided text could still sit in a label that is pushed out of view.
        QVERIFY(name->mapTo(&bench, QPoint(name->width(), 0)).x() <= bench.width());
    }
    QCOMPARE(name->toolTip(), longName);
}

void tst_WigAdvisWorkBench::countersOpenTheirPages()
{
    WigAdvisWorkBench bench(nullptr);
    bench.resize(1000, 660);
    bench.show();
    bench.setAdvisoryUnit("au1", "志强建设");
    auto *stack = bench.findChild<QStackedWidget *>("stackedWidget");
    release(bench.findChild<QFrame *>("frame_benchDbsx"));
    WigTaskManager *tasks = bench.taskPage();
    QVERIFY(tasks);
    QCOMPARE(stack->currentWidget(), tasks);
    // Both task counters share one page and differ in its type: 2 belongs to label_dbsxCount and 1
    // to label_dbhtCount.
    QCOMPARE(tasks->taskType(), 2);
    QCOMPARE(tasks->advisoryUnitId(), QString("au1"));
    // The first argument picks the counter and the second is its new value, so (2, 9) turns the 4
    // from the index into 9.
    emit tasks->signalUpdateTaskNum(2, 9);
    QCOMPARE(count(bench, "label_dbsxCount"), QString("9"));
    emit tasks->signalReturn();
    // Index 0 is the bench's own page, to which the return signals lead.
    QCOMPARE(stack->currentIndex(), 0);
    release(bench.findChild<QFrame *>("frame_benchDbht"));
    // The page is created once and reused. Just its type changes, so the pointer taken above stays
    // valid.
    QCOMPARE(bench.taskPage(), tasks);
    QCOMPARE(tasks->taskType(), 1);
    emit tasks->signalUpdateTaskNum(1, 5);
    QCOMPARE(count(bench, "label_dbhtCount"), QString("5"));
    // The update for type 1 must leave the counter of type 2 at the 9 set earlier.
    QCOMPARE(count(bench, "label_dbsxCount"), QString("9"));
    emit tasks->signalReturn();

    release(bench.findChild<QFrame *>("frame_benchDbxm"));
    WigCaseManager *cases = bench.casePage();
    QVERIFY(cases);
    QCOMPARE(stack->currentWidget(), cases);
    // The case page's link button opens the case linking on the unit.
    emit cases->signalUnitRelevanceCase("au1");
    // The pointer is tested first, so a dialog that was not created fails the check instead of
    // crashing it.
    QVERIFY(bench.caseLinks() && bench.caseLinks()->isVisible());
    bench.caseLinks()->close();
    emit cases->signalFanhui();
    QCOMPARE(stack->currentIndex(), 0);
}

void tst_WigAdvisWorkBench::panelsSlideInAndOut()
{
    WigAdvisWorkBench bench(nullptr);
    bench.resize(1000, 660);
    bench.show();
    bench.setAdvisoryUnit("au1", "志强建设");
    bench.findChild<QPushButton *>("pushButton_benchKhcy")->click();
    WigAdvisoryUnitMember *members = bench.memberPanel();
    QVERIFY(members && members->isVisible());
    // The panel slides in, so its geometry reaches the bench's rectangle only after some time.
    QTRY_COMPARE(members->geometry(), bench.rect());
    QTRY_COMPARE(m_service.requestsFor(kUnit, "getAdvisoryunitMemberList").size(), 1);
    QCOMPARE(m_service.requestsFor(kUnit, "getAdvisoryunitMemberList").first().field("advisoryUnitId"),
             QString("au1"));
    bench.resize(1100, 700);
    // No wait here: once in place, the panel is resized together with the bench and does not slide
    // again.
    QCOMPARE(members->geometry(), bench.rect());
    // A member change asks for the counters again.
    m_service.clearRequests();
    emit members->signalUpdateAdvisoryIndex();
    QTRY_COMPARE(sent("getAdvisoryIndex").size(), 1);
    emit members->signalFanhui();
    // The panel stays visible while it slides out and is hidden at the end, hence the wait.
    QTRY_VERIFY(!members->isVisible());
    bench.findChild<QPushButton *>("pushButton_benchKhcy")->click();
    // Opening it again gives the same object, not a second panel.
    QCOMPARE(bench.memberPanel(), members);
    QTRY_COMPARE(members->geometry(), bench.rect());

    bench.findChild<QPushButton *>("pushButton_benchKhxq")->click();
    QVERIFY(bench.detailPanel() && bench.detailPanel()->isVisible());
    QTRY_VERIFY(!sent("getAdvisoryUnitInfo").isEmpty());
    bench.findChild<QPushButton *>("pushButton_benchkQyfw")->click();
    QVERIFY(bench.signRecordPanel() && bench.signRecordPanel()->isVisible());
    QTRY_VERIFY(!sent("getSignRecordList").isEmpty());
    bench.findChild<QPushButton *>("pushButton_benchFlzlk")->click();
    QVERIFY(bench.legalDatabaseLinks() && bench.legalDatabaseLinks()->isVisible());
    bench.legalDatabaseLinks()->close();

    // Another unit hides every panel.
    bench.setAdvisoryUnit("au2", "文博");
    // Checked without waiting, so a change of unit hides the panels at once and does not slide
    // them out. They are kept, as the pointers are still used here.
    QVERIFY(!bench.detailPanel()->isVisible() && !bench.memberPanel()->isVisible() &&
            !bench.signRecordPanel()->isVisible());
}

void tst_WigAdvisWorkBench::lateAnswersOfAnotherUnitChangeNothing()
{
    // The case count tells the answers apart: 1 belongs to au1 and comes after 400 ms, 2 belongs
    // to au2 and comes without delay.
    m_service.onAction(kUnit, "getAdvisoryIndex", [](const FakeService::Request &request) {
        const bool first = request.field("advisoryUnitId") == "au1";
        FakeService::Reply reply =
            FakeService::Reply::json(indexReply(request.field("advisoryUnitId"), first ? 1 : 2));
        reply.delayMs = first ? 400 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    WigAdvisWorkBench bench(nullptr);
    bench.resize(1000, 660);
    bench.show();
    bench.setAdvisoryUnit("au1", "志强建设");
    // Called before the event loop runs again, so the first unit has not been answered when the
    // second replaces it.
    bench.setAdvisoryUnit("au2", "文博");
    QTRY_COMPARE(count(bench, "label_dbxmCount"), QString("2"));
    QVERIFY(answers.waitForAll());
    // The counter showed 2 before au1's answer came in. Only after waiting for that answer does
    // the value show that it was ignored.
    QCOMPARE(count(bench, "label_dbxmCount"), QString("2"));
}

void tst_WigAdvisWorkBench::coLawyers()
{
    // The 300 ms for au1 leave time to change the unit while its lawyer list is still on the way.
    m_service.onAction(kUnit, "getAdvisoryUnitLawyer", [](const FakeService::Request &request) {
        FakeService::Reply reply =
            FakeService::Reply::json(R"({"list":[{"allUserId":"u9","realname":"所有人"}]})");
        reply.delayMs = request.field("advisoryUnitId") == "au1" ? 300 : 0;
        return reply;
    });
    m_service.onAction(kUnit, "updateAdvisoryUnitLawyer", FakeService::Reply::json(R"({"result":true})"));
    WigAdvisWorkBench bench(nullptr);
    bench.resize(1000, 660);
    bench.show();
    bench.setAdvisoryUnit("au1", "志强建设");
    QTRY_COMPARE(count(bench, "label_dbxmCount"), QString("7"));
    // A lawyer list asked for the previous unit opens nothing.
    AnswerProbe answers(m_service);
    bench.findChild<QPushButton *>("pushButton_benchqyls")->click();
    bench.setAdvisoryUnit("au2", "文博");
    QVERIFY(answers.waitForAll());
    // The picker is created when a list for the unit on show arrives, so a null pointer proves
    // that the late list was dropped.
    QVERIFY(!bench.lawyerPicker());

    bench.findChild<QPushButton *>("pushButton_benchqyls")->click();
    QTRY_VERIFY(bench.lawyerPicker() && bench.lawyerPicker()->isVisible());
    // From here on the log holds just what the choice causes: one update and one index request.
    m_service.clearRequests();
    Network::LawyerInfo owner;
    owner.allUserId = "u9";
    Network::LawyerInfo other;
    other.allUserId = "u1003";
    // Stands in for the user confirming two people in the picker. Both ids are sent in the order
    // given, u9 included, although u9 already is in the lawyer list.
    emit bench.lawyerPicker()->signalChossePerson({owner, other});
    QTRY_COMPARE(sent("updateAdvisoryUnitLawyer").size(), 1);
    const FakeService::Request request = sent("updateAdvisoryUnitLawyer").first();
    QCOMPARE(request.field("advisoryUnitId"), QString("au2"));
    QCOMPARE(request.field("userIds"), QString(R"(["u9","u1003"])"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改成功"));
    // A successful change loads the index again.
    QTRY_COMPARE(sent("getAdvisoryIndex").size(), 1);
}

void tst_WigAdvisWorkBench::moreRecordsAndSchedules()
{
    WigAdvisWorkBench bench(nullptr);
    bench.resize(1000, 660);
    bench.show();
    bench.setAdvisoryUnit("au1", "志强建设");
    bench.findChild<QPushButton *>("pushButton_benchWorkRecordMore")->click();
    WigWorkRecordManager *full = bench.fullWorkRecordList();
    QVERIFY(full && full->isVisible());
    QCOMPARE(full->advisoryUnitId(), QString("au1"));
    // A save in either list reloads the other.
    m_service.clearRequests();
    emit full->signalUpDateWorkRecordList();
    // The log was cleared just before the signal, so the list requests made on opening the bench
    // don't count.
    QTRY_VERIFY(!m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordList").isEmpty());
    emit full->signalFanhui();
    QCOMPARE(bench.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 0);

    CaseRecordNet::CaseRecordData record;
    record.startTime = "2026-12-15 09:30";
    record.content = "会见客户";
    record.lawCaseId = "c1";
    record.lawCaseName = "买卖合同纠纷";
    record.recordPlace = "律所";
    // The embedded list and the full list both send this signal with the record to schedule.
    emit bench.workRecordList()->signalSettingSchedule(record);
    CommonDialog *dialog = bench.scheduleDialog();
    QVERIFY(dialog && dialog->isVisible());
    emit full->signalSettingSchedule(record);
    // The second request, from the other list, must reuse the dialog that is still open and not
    // stack another on it.
    QCOMPARE(bench.scheduleDialog(), dialog);
    dialog->close();
}

void tst_WigAdvisWorkBench::refusedIndexLeavesZeros()
{
    m_service.onAction(kUnit, "getAdvisoryIndex", FakeService::Reply::json("{}", 500));
    WigAdvisWorkBench bench(nullptr);
    bench.show();
    bench.setAdvisoryUnit("au1", "志强建设");
    // Any tip will do: init() cleared the last one, so a non-empty text means that the refusal was
    // handled and the zeros below are final.
    QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
    QCOMPARE(count(bench, "label_dbhtCount"), QString("0"));
    QCOMPARE(count(bench, "label_dbxmCount"), QString("0"));
    QCOMPARE(count(bench, "label_dbsxCount"), QString("0"));
}

void tst_WigAdvisWorkBench::guideShowsOnce()
{
    // Undoes the value set in initTestCase, so that the guide is due for the next bench that is
    // shown.
    QSettings().setValue(KEY_NEW_GUID_UNIT_MEMBER, false);
    // The signal comes from the Global singleton, so one spy covers both benches.
    QSignalSpy guide(Global::instance(), &Global::signalNewGuidRect);
    {
        WigAdvisWorkBench bench(nullptr);
        bench.show();
        QTRY_COMPARE(guide.size(), 1);
        QCOMPARE(guide.first().at(2).toInt(), 2);
        // The flag is stored once the guide has been shown, which is what keeps the second bench
        // quiet.
        QVERIFY(QSettings().value(KEY_NEW_GUID_UNIT_MEMBER).toBool());
        // Showing the same bench again must not start the guide a second time.
        bench.hide();
        bench.show();
    }
    WigAdvisWorkBench second(nullptr);
    second.show();
    // The guide may follow show() with a delay, so a repeated one gets time to appear before the
    // count is checked.
    TestEnv::settle();
    QCOMPARE(guide.size(), 1);
}

QTEST_MAIN(tst_WigAdvisWorkBench)
#include "tst_WigAdvisWorkBench.moc"
