/*
 * Drives two dialogs, one linking cases to a unit and one linking legal databases, by setting
 * check states in their models and clicking their buttons. A FakeService answers with canned JSON
 * and records the requests. Fixture setup starts the service once, and init() resets its routes,
 * its recorded requests and the last tip, so a test registers just the replies that differ.
 * Results are read from the dialog's model, the fields of the recorded requests and the last tip.
 * Answers arrive through the event loop, so a test first waits for a visible effect and then
 * checks the rest directly.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/DlgRelevanceCase.h"
#include "advisory/DlgRelevanceLegalDB.h"
#include "advisory/RelevanceCaseModel.h"
#include "advisory/RelevanceLegalDBModel.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The case-linking and legal-database-linking dialogs against the fake
// service.
class tst_DlgRelevanceCase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opensOnCasesInProgress();
    void sendsOnlyChangedRows();
    void nothingChangedClosesWithoutARequest();
    void failedLinkKeepsTheTicks();
    void newestFilterWins();
    void legalDatabasesSendEveryTick();
    void legalDatabasesWaitForTheUnitsList();

private:
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("advisoryUnitController", actId);
    }
    QVector<FakeService::Request> caseLists() const
    {
        return m_service.requestsFor("lawCaseController", "getAdvisoryUnitLawCaseList");
    }
    static void toggle(QAbstractItemModel *model, int row, int column)
    {
        // The value passed is Checked even when the tests mean to untick. They rely on the model
        // flipping its state on each write: two calls on one cell bring it back to where it
        // started.
        model->setData(model->index(row, column), Qt::Checked, Qt::CheckStateRole);
    }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    // Holds the disk cache and the download database, and is deleted with the test object, so
    // nothing cached carries over to another run.
    QTemporaryDir m_dir;
};

namespace {

// c1 linked here, c2 linked here but hidden, c3 free, c4 linked to another unit.
const QByteArray kCases =
    R"({"list":[{"lawCaseId":"c1","name":"买卖合同纠纷","advisoryUnitId":"au1","showType":0},)"
    R"({"lawCaseId":"c2","name":"租赁纠纷","advisoryUnitId":"au1","showType":1},)"
    R"({"lawCaseId":"c3","name":"劳动争议","advisoryUnitId":"","showType":0},)"
    R"({"lawCaseId":"c4","name":"借贷纠纷","advisoryUnitId":"au7","showType":1}]})";
// d1 starts ticked and d2 does not, so saving without touching a row has to send ["d1"].
const QByteArray kDatabases =
    R"({"result":true,"data":[{"legalDatabaseId":"d1","name":"劳动法规","choice":true},)"
    R"({"legalDatabaseId":"d2","name":"合同范本","choice":false}]})";
const QString kLegal = QStringLiteral("legalDatabaseController");

} // namespace

void tst_DlgRelevanceCase::initTestCase()
{
    registerMetaTypes();
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
    // without a service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_DlgRelevanceCase::init()
{
    // Replies registered by the previous test, such as a result of false, must go, and the request
    // log must start empty because the tests compare exact request counts.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Actions without a route of their own get an empty object, so a test need not list the
    // requests it has no interest in.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction("lawCaseController", "getAdvisoryUnitLawCaseList", FakeService::Reply::json(kCases));
    // The last tip outlives the dialog that showed it. Left in place, it could satisfy a later
    // wait before the new dialog has done anything.
    TipProbe::clearTip();
}

void tst_DlgRelevanceCase::cleanupTestCase()
{
    m_service.stop();
}

void tst_DlgRelevanceCase::opensOnCasesInProgress()
{
    DlgRelevanceCase dialog(nullptr);
    // Nothing signals that a request was not sent, so the test gives one 50 ms to turn up before
    // checking that a dialog without a unit asks for nothing.
    TestEnv::settle(50);
    QVERIFY(caseLists().isEmpty());
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    // Four rows mean that the answer has arrived, so a request has been recorded and first() below
    // has an element to return.
    QTRY_COMPARE(dialog.model()->rowCount(), 4);
    QCOMPARE(caseLists().first().field("status"), QString("2101"));
    QCOMPARE(caseLists().first().field("advisoryUnitId"), QString("au1"));
    RelevanceCaseModel *model = dialog.model();
    // c2 has showType 1, which ticks column 1. The expected text ends in a space.
    QCOMPARE(model->index(1, 1).data().toString(), QString("不在案件列表显示 "));
    QCOMPARE(model->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // A case of another unit is offered unticked.
    QCOMPARE(model->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The service sends showType 1 for c4, but that belongs to au7, so column 1 is unticked here
    // as well.
    QCOMPARE(model->index(3, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsUserCheckable);
    // Entry 0 sends an empty status. QComboBox reports a change only when the index differs, so
    // the second request also shows that the dialog opened on another entry.
    dialog.findChild<QComboBox *>("comboBox_caseStaus")->setCurrentIndex(0);
    QTRY_COMPARE(caseLists().size(), 2);
    QCOMPARE(caseLists().last().field("status"), QString());
}

void tst_DlgRelevanceCase::sendsOnlyChangedRows()
{
    m_service.onAction("advisoryUnitController", "updateLawCaseRelation",
                       FakeService::Reply::json(R"({"result":true})"));
    DlgRelevanceCase dialog(nullptr);
    // The spy has to be connected before the click, since it records only what is emitted
    // afterwards.
    QSignalSpy updated(&dialog, &DlgRelevanceCase::signalUpdateUnit);
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 4);
    RelevanceCaseModel *model = dialog.model();
    // Column 0 holds the link and column 1 the hidden flag. Of the four rows, c1, c2 and c4 end up
    // different from what was loaded, while c3 is flipped twice and must be left out of the
    // request.
    toggle(model, 0, 1); // c1 hidden
    toggle(model, 2, 0); // c3 linked
    toggle(model, 2, 0); // ... and unlinked again: unchanged
    toggle(model, 1, 0); // c2 unlinked
    toggle(model, 3, 0); // c4 taken over
    dialog.findChild<QPushButton *>("pushButton_ok")->click();
    QTRY_COMPARE(sent("updateLawCaseRelation").size(), 1);
    // The text is compared exactly, so row order and key order both count. c1 goes from showType 0
    // to 1. c2 loses its advisoryUnitId, which marks the unlinking, and keeps showType 1. c4 gets
    // au1 and showType 0, not the 1 it had under au7.
    QCOMPARE(sent("updateLawCaseRelation").first().field("relation"),
             QString(R"([{"advisoryUnitId":"au1","lawCaseId":"c1","showType":1},)"
                     R"({"lawCaseId":"c2","showType":1},)"
                     R"({"advisoryUnitId":"au1","lawCaseId":"c4","showType":0}])"));
    QTRY_COMPARE(updated.size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("关联案件成功"));
    QVERIFY(!dialog.isVisible());
}

void tst_DlgRelevanceCase::nothingChangedClosesWithoutARequest()
{
    DlgRelevanceCase dialog(nullptr);
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 4);
    // Two flips return c1 to its loaded state, so the dialog has to compare with what was loaded
    // and not merely note that a cell was touched.
    toggle(dialog.model(), 0, 0);
    toggle(dialog.model(), 0, 0);
    dialog.findChild<QPushButton *>("pushButton_ok")->click();
    // Checked straight after the click with no wait: with nothing to send, the dialog closes at
    // once and not on an answer.
    QVERIFY(!dialog.isVisible());
    // Gives a wrongly sent request time to reach the service, without which the empty log below
    // would prove little.
    TestEnv::settle();
    QVERIFY(sent("updateLawCaseRelation").isEmpty());
}

void tst_DlgRelevanceCase::failedLinkKeepsTheTicks()
{
    m_service.onAction("advisoryUnitController", "updateLawCaseRelation",
                       FakeService::Reply::json(R"({"result":false})"));
    DlgRelevanceCase dialog(nullptr);
    QSignalSpy updated(&dialog, &DlgRelevanceCase::signalUpdateUnit);
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 4);
    toggle(dialog.model(), 2, 0);
    dialog.findChild<QPushButton *>("pushButton_ok")->click();
    // The failure tip is the sign that the answer was handled. Checked earlier, the open dialog
    // and the silent signal would prove nothing.
    QTRY_COMPARE(TipProbe::lastTip(), QString("关联案件失败"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(updated.size(), 0);
    // c3 was loaded unticked, so a tick here is the user's own and survives for another try.
    QCOMPARE(dialog.model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void tst_DlgRelevanceCase::newestFilterWins()
{
    // Replaces the route from init(). Only the keyword 合 gets the four cases; the opening request
    // and the search for 合同 get c1 alone.
    m_service.onAction(
        "lawCaseController", "getAdvisoryUnitLawCaseList", [](const FakeService::Request &request) {
            // The first search answers last, with more cases.
            const bool first = request.field("keyword") == "合";
            FakeService::Reply reply = FakeService::Reply::json(
                first ? kCases
                      : QByteArray(
                            R"({"list":[{"lawCaseId":"c1","name":"买卖合同纠纷","advisoryUnitId":"au1"}]})"));
            // The 400 ms delay makes the older search answer after the newer one.
            reply.delayMs = first ? 400 : 0;
            return reply;
        });
    // Created before the dialog, so it is in place when the first request goes out.
    AnswerProbe answers(m_service);
    DlgRelevanceCase dialog(nullptr);
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    auto *search = dialog.findChild<QLineEdit *>("lineEdit_sarch");
    search->setText("合");
    search->setText("合同");
    QTRY_COMPARE(dialog.model()->rowCount(), 1);
    QVERIFY(answers.waitForAll());
    // This is the decisive check: the count was already 1 before the slow answer, and would become
    // 4 if that answer were applied.
    QCOMPARE(dialog.model()->rowCount(), 1);
}

void tst_DlgRelevanceCase::legalDatabasesSendEveryTick()
{
    m_service.onAction(kLegal, "getUnitLegalDatabaseList", FakeService::Reply::json(kDatabases));
    // The first save is refused and must leave the dialog open, because the second save below uses
    // the same dialog.
    m_service.onAction(kLegal, "updateLegalDatabaseUnit", FakeService::Reply::json(R"({"result":false})"));
    DlgRelevanceLegalDB dialog(nullptr);
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 2);
    RelevanceLegalDBModel *model = dialog.model();
    QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Hovering sets the background of row 1 through the model, so the colour can be read without a
    // mouse.
    model->setHoverRow(1);
    QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(243, 243, 243));
    auto *ok = dialog.findChild<QPushButton *>("pushButton");
    ok->click();
    QTRY_COMPARE(m_service.requestsFor(kLegal, "updateLegalDatabaseUnit").size(), 1);
    QTRY_COMPARE(TipProbe::lastTip(), QString("关联失败"));
    QVERIFY(dialog.isVisible());

    // Unticking everything sends an empty list.
    m_service.onAction(kLegal, "updateLegalDatabaseUnit", FakeService::Reply::json(R"({"result":true})"));
    // d1 was the only ticked row, so flipping it leaves nothing ticked.
    toggle(model, 0, 0);
    ok->click();
    QTRY_COMPARE(m_service.requestsFor(kLegal, "updateLegalDatabaseUnit").size(), 2);
    const FakeService::Request first = m_service.requestsFor(kLegal, "updateLegalDatabaseUnit").first();
    const FakeService::Request second = m_service.requestsFor(kLegal, "updateLegalDatabaseUnit").last();
    // d1 is sent although nobody touched it. This dialog sends its whole selection, unlike the
    // case dialog, which sends changes.
    QCOMPARE(first.field("legalDatabaseIds"), QString(R"(["d1"])"));
    QCOMPARE(first.field("advisoryUnitId"), QString("au1"));
    QCOMPARE(second.field("legalDatabaseIds"), QString("[]"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("关联成功"));
    QVERIFY(!dialog.isVisible());
}

void tst_DlgRelevanceCase::legalDatabasesWaitForTheUnitsList()
{
    // Any unit but au1 gets a refusal with no data, so rows that remained after the switch could
    // only be those of au1.
    m_service.onAction(kLegal, "getUnitLegalDatabaseList", [](const FakeService::Request &request) {
        return FakeService::Reply::json(
            request.field("advisoryUnitId") == "au1" ? kDatabases : QByteArray(R"({"result":false})"));
    });
    DlgRelevanceLegalDB dialog(nullptr);
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 2);
    auto *ok = dialog.findChild<QPushButton *>("pushButton");
    QVERIFY(ok->isEnabled());
    // A failed list of another unit leaves nothing of the first to save.
    AnswerProbe answers(m_service);
    dialog.setAdvisoryUnitId("au2");
    // Checked without waiting: the rows go and the button is disabled inside setAdvisoryUnitId,
    // before the new request is answered, so au1's ticks can't be saved under au2.
    QCOMPARE(dialog.model()->rowCount(), 0);
    QVERIFY(!ok->isEnabled());
    // Waits until the second request has reached the service, so that waitForAll has its answer to
    // wait for.
    QTRY_COMPARE(m_service.requestsFor(kLegal, "getUnitLegalDatabaseList").size(), 2);
    QVERIFY(answers.waitForAll());
    QVERIFY(!ok->isEnabled());
}

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included below,
// after the class.
QTEST_MAIN(tst_DlgRelevanceCase)
#include "tst_DlgRelevanceCase.moc"
