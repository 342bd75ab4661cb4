/*
 * Drives one order page through its child widgets and the application's signals while a fake
 * service answers its requests. Process-wide settings are made once; before each test the routes
 * and recorded requests are cleared, default answers are set and a new page is shown. A test then
 * adds its own answers, hands the page an order, and checks what is visible and what the service
 * recorded. Answers come through the event loop, so checks that depend on one poll with the QTRY
 * macros, while plain checks demand the effect at once.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "im/WigSingalChat.h"
#include "im/net/IMServerObject.h"
#include "marketplace/DlgClientFile.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigCommonFileList.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigOrderResultArea.h"
#include "marketplace/WigOrderWorkArea.h"
#include "marketplace/WigOrderflow.h"
#include "marketplace/WigSelvardSquareItem.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "workrecord/WigWorkRecord.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The order flow page against the fake service: what opening an order asks
// for, the tabs, the client's files, the chat with the client and its dot,
// order pushes and the card.
class tst_WigOrderflow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void openingAnOrder();
    void resultTabWaitsForTheStages();
    void clientFilesAndTheirDot();
    void chatDot();
    void orderPushReloadsTheVisibleResult();
    void cardOpensTheDetail();
    void aLaterOrderKeepsNothingOfAnEarlierOne();

private:
    static SelvardNet::orderInfo order(const QString &id, const QString &lawCaseId, bool praise);
    void answerFlow(const QByteArray &links);
    template <class T> T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    int requestsFor(const char *urlId, const char *actId) const;
    QWidget *shownArea() const;

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<WigOrderflow> m_page;
};

namespace {

const char *const kFlowUrl = "lawCaseServiceController";
const char *const kResultUrl = "lawCaseServiceResultController";

ImServerDefine::ConvInfo conversation(const QString &id, uint64_t unread)
{
    ImServerDefine::ConvInfo conv;
    conv.conv_id = id;
    conv.conv_type = 1;
    conv.conv_unread_num = unread;
    return conv;
}

// Sender and conversation are the same account, as in order(), where the client of s1 is
// client_s1. The unique id is 7 in each message, so chatDot() sends the client's messages under
// one id.
ImServerDefine::MsgC2CMsg messageIn(const QString &convId)
{
    ImServerDefine::MsgC2CMsg msg;
    msg.message_conv_id = convId;
    msg.message_conv_type = 1;
    msg.message_sender = convId;
    msg.message_unique_id = 7;
    return msg;
}

} // namespace

// If the service does not start, QVERIFY fails the setup and Qt Test runs none of the test
// functions. The user's b1001 is also the allUserId of orders from order(); u1001 is the author of
// the work records answered in the last test.
void tst_WigOrderflow::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

// Old routes go first, then the defaults are set, and the page is made last, so that even a
// request it sends while being built finds an answer. The window must be shown because isVisible()
// is false for children of a hidden one.
void tst_WigOrderflow::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
    // l1 is finished and l2 is open, so an order opened with this answer stays on its work tab.
    answerFlow(R"([{"stageLinkId":"l1","status":1},{"stageLinkId":"l2","status":0}])");
    m_page = std::make_unique<WigOrderflow>(nullptr);
    m_page->resize(900, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get(), TestEnv::waitMs));
}

// Left to the assignment in init(), the old page would live until the new one was built, and its
// requests could enter the new test's counts.
void tst_WigOrderflow::cleanup()
{
    m_page.reset();
}

void tst_WigOrderflow::cleanupTestCase()
{
    m_service.stop();
}

// The client's account is made from the order id: s1 gives client_s1, the conversation id
// chatDot() uses. praise decides whether the appraisal button is shown.
SelvardNet::orderInfo tst_WigOrderflow::order(const QString &id, const QString &lawCaseId, bool praise)
{
    SelvardNet::orderInfo info;
    info.memberAccount = QStringLiteral("client_") + id;
    info.serviceInfoBean.id = id;
    info.serviceInfoBean.lawCaseId = lawCaseId;
    info.serviceInfoBean.personName = QStringLiteral("赵立新");
    info.serviceInfoBean.serviceType = 3;
    info.serviceInfoBean.serviceTypeStr = QStringLiteral("合同代写");
    info.serviceInfoBean.allUserId = QStringLiteral("b1001");
    info.serviceInfoBean.praise = praise;
    return info;
}

// links is a JSON array inserted as it is, so [] gives {"result":true,"data":[]}. The answer holds
// until it is replaced or init() clears the routes, so it must be set before the order that needs
// it.
void tst_WigOrderflow::answerFlow(const QByteArray &links)
{
    m_service.onAction(kFlowUrl, "getLawServiceFlow",
                       FakeService::Reply::json(R"({"result":true,"data":)" + links + "}"));
}

int tst_WigOrderflow::requestsFor(const char *urlId, const char *actId) const
{
    return m_service.requestsFor(QLatin1String(urlId), QLatin1String(actId)).size();
}

QWidget *tst_WigOrderflow::shownArea() const
{
    return child<QStackedWidget>("stackedWidget")->currentWidget();
}

void tst_WigOrderflow::openingAnOrder()
{
    m_page->setOrderInfo(order("s1", "case-1", false));
    QTRY_COMPARE(requestsFor(kFlowUrl, "getLawServiceFlow"), 1);
    QTRY_COMPARE(requestsFor(kFlowUrl, "getReceiveFileList"), 1);
    QCOMPARE(m_service.requestsFor(kFlowUrl, "getLawServiceFlow").first().field("lawCaseId"),
             QStringLiteral("case-1"));
    QCOMPARE(m_service.requestsFor(kFlowUrl, "getReceiveFileList").first().field("lawCaseId"),
             QStringLiteral("case-1"));
    QCOMPARE(shownArea(), m_page->findChild<WigOrderWorkArea *>());
    QVERIFY(child<QToolButton>("toolButton_workArea")->isChecked());
    QVERIFY(!child<QPushButton>("pushButton_Evaluated")->isVisible());
    QVERIFY(m_page->findChild<WigSelvardSquareItem *>()->isVisible());

    auto *chat = m_page->findChild<WigSingalChat *>();
    // The chat is prepared as soon as the order is set, while still hidden: the client's account
    // becomes the conversation id and personName its name.
    QCOMPARE(chat->convInfo().conv_id, QStringLiteral("client_s1"));
    QCOMPARE(chat->convInfo().conv_type, 1u);
    QCOMPARE(chat->convInfo().conv_name, QStringLiteral("赵立新"));
    QVERIFY(!chat->isVisible());

    // An evaluated order offers the client's appraisal.
    m_page->setOrderInfo(order("s2", "case-2", true));
    QVERIFY(child<QPushButton>("pushButton_Evaluated")->isVisible());
    // The route must exist before the click that asks for it. Its answer carries no appraisal id,
    // which is why appraiseId() is expected to be empty.
    m_service.onPath("/hetong/quorbel/praiseDetailInfo", FakeService::Reply::json(R"({"result":true})"));
    child<QPushButton>("pushButton_Evaluated")->click();
    auto *appraisal = m_page->findChild<WigEditAppraiseItem *>();
    QCOMPARE(appraisal->serviceId(), QStringLiteral("s2"));
    // It opens with the appraisal's detail.
    QTRY_VERIFY(appraisal->isVisible());
    QVERIFY(appraisal->appraiseId().isEmpty());
    appraisal->hide();
}

void tst_WigOrderflow::resultTabWaitsForTheStages()
{
    m_page->setOrderInfo(order("s1", "case-1", false));
    // Details can be asked for only once the stage list is known, so this wait makes sure the page
    // has seen that l2 is open before the tab is clicked.
    QTRY_COMPARE(requestsFor(kFlowUrl, "getLawServiceFlowDetails"), 1);
    child<QToolButton>("toolButton_resultArea")->click();
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("完成流程才可以进入结果区"));
    QVERIFY(child<QToolButton>("toolButton_workArea")->isChecked());
    QCOMPARE(shownArea(), m_page->findChild<WigOrderWorkArea *>());
    QCOMPARE(requestsFor(kResultUrl, "getLawCaseServiceResultInfo"), 0);

    // An order whose stages are all finished opens on its result.
    answerFlow(R"([{"stageLinkId":"l1","status":1}])");
    m_page->setOrderInfo(order("s2", "case-2", false));
    // Nothing is clicked here: the page changes over when the answer with its one finished stage
    // arrives, hence the polling. The result is then read once, for case-2.
    QTRY_COMPARE(shownArea(), m_page->findChild<WigOrderResultArea *>());
    QVERIFY(child<QToolButton>("toolButton_resultArea")->isChecked());
    QTRY_COMPARE(requestsFor(kResultUrl, "getLawCaseServiceResultInfo"), 1);
    QCOMPARE(m_service.requestsFor(kResultUrl, "getLawCaseServiceResultInfo").first().field("lawCaseId"),
             QStringLiteral("case-2"));

    // The work tab goes back; the result tab reads the result again.
    child<QToolButton>("toolButton_workArea")->click();
    QCOMPARE(shownArea(), m_page->findChild<WigOrderWorkArea *>());
    child<QToolButton>("toolButton_resultArea")->click();
    QCOMPARE(shownArea(), m_page->findChild<WigOrderResultArea *>());
    QTRY_COMPARE(requestsFor(kResultUrl, "getLawCaseServiceResultInfo"), 2);

    // The next order starts on its work tab again.
    answerFlow(R"([{"stageLinkId":"l1","status":0}])");
    m_page->setOrderInfo(order("s3", "case-3", false));
    // A plain comparison, because setOrderInfo() must return to the work area itself, without
    // waiting for the new stage list.
    QCOMPARE(shownArea(), m_page->findChild<WigOrderWorkArea *>());
    QVERIFY(child<QToolButton>("toolButton_workArea")->isChecked());
}

void tst_WigOrderflow::clientFilesAndTheirDot()
{
    // case-1 gets one file at once; other orders get an empty list after 300 ms. The delay leaves
    // time to look at the table after the change of order and before the answer.
    m_service.onAction(kFlowUrl, "getReceiveFileList", [](const FakeService::Request &request) {
        if (request.field("lawCaseId") == QLatin1String("case-1"))
            return FakeService::Reply::json(
                R"({"result":true,"data":[{"name":"合同.docx","allFileId":"c1"}]})");
        FakeService::Reply slow = FakeService::Reply::json(R"({"result":true,"data":[]})");
        slow.delayMs = 300;
        return slow;
    });
    m_page->setOrderInfo(order("s1", "case-1", false));
    QTRY_VERIFY(child<QLabel>("label_red_point_mark")->isVisible());

    child<QPushButton>("pushButton_clientFile")->click();
    auto *dialog = m_page->findChild<DlgClientFile *>();
    QVERIFY(dialog->isVisible());
    auto *table = dialog->findChild<WigCommonFileList *>()->findChild<QTableView *>("ContractTableView");
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("合同.docx"));
    QCOMPARE(table->model()->columnCount(), 3);
    dialog->hide();

    // Another order: its list is emptied before its own answer arrives.
    m_page->setOrderInfo(order("s2", "case-2", false));
    child<QPushButton>("pushButton_clientFile")->click();
    // Polling here would also pass once the empty answer had come, and would not show that the old
    // row went earlier.
    QCOMPARE(table->model()->rowCount(), 0);
    // Each opened order asks for the list once and each opening of the dialog asks again: 2 orders
    // and 2 clicks make 4.
    QTRY_COMPARE(requestsFor(kFlowUrl, "getReceiveFileList"), 4);
    QTRY_VERIFY(!child<QLabel>("label_red_point_mark")->isVisible());
    QCOMPARE(table->model()->rowCount(), 0);
}

void tst_WigOrderflow::chatDot()
{
    m_page->setOrderInfo(order("s1", "case-1", false));
    auto *im = m_page->findChild<IMServerObject *>();
    QVERIFY(im);
    QLabel *dot = child<QLabel>("label_red_point_mark_2");
    // Emitted by hand in place of an arriving list. The entry of the order's client decides: 2
    // unread from client_s1 show the dot, 0 hide it, and 3 from someone else do not matter.
    emit im->signalGetConvList(
        {conversation(QStringLiteral("someone"), 3), conversation(QStringLiteral("client_s1"), 2)});
    QVERIFY(dot->isVisible());
    emit im->signalGetConvList({conversation(QStringLiteral("client_s1"), 0)});
    QVERIFY(!dot->isVisible());
    emit im->signalGetConvList({conversation(QStringLiteral("someone"), 3)});
    QVERIFY(!dot->isVisible());

    // A message of another conversation, or one while the page is hidden, is not the client's news.
    emit Global::instance()->signalUpdateChatMsg(messageIn(QStringLiteral("someone")), false);
    QVERIFY(!dot->isVisible());
    m_page->hide();
    emit Global::instance()->signalUpdateChatMsg(messageIn(QStringLiteral("client_s1")), false);
    // Showing the page again does not make up for the message that came while it was hidden; the
    // next one is needed to show the dot.
    m_page->show();
    QVERIFY(!dot->isVisible());
    emit Global::instance()->signalUpdateChatMsg(messageIn(QStringLiteral("client_s1")), false);
    QVERIFY(dot->isVisible());

    // Opening the chat slides it over the page and clears the dot.
    child<QPushButton>("pushButton_orderChat")->click();
    auto *chat = m_page->findChild<WigSingalChat *>();
    QVERIFY(!dot->isVisible());
    QTRY_COMPARE(chat->geometry(), m_page->rect());
    QVERIFY(chat->isVisible());
    emit Global::instance()->signalUpdateChatMsg(messageIn(QStringLiteral("client_s1")), false);
    QVERIFY(dot->isVisible());
    emit chat->signalFanhui();
    QTRY_VERIFY(!chat->isVisible());
}

void tst_WigOrderflow::orderPushReloadsTheVisibleResult()
{
    m_page->setOrderInfo(order("s1", "case-1", false));
    QTRY_COMPARE(requestsFor(kFlowUrl, "getLawServiceFlow"), 1);
    emit Global::instance()->signalUpdateOrderMsg(QStringLiteral("s9"));
    m_page->hide();
    emit Global::instance()->signalUpdateOrderMsg(QStringLiteral("s1"));
    // A count of 0 would hold at once, so time is given for a wrong request to arrive. The check
    // then covers both pushes: s9 is another order, and s1 came while the page was hidden.
    TestEnv::settle();
    QCOMPARE(requestsFor(kResultUrl, "getLawCaseServiceResultInfo"), 0);
    m_page->show();
    emit Global::instance()->signalUpdateOrderMsg(QStringLiteral("s1"));
    // The result is read although the work tab is showing, since l2 is still open; what has to be
    // visible is the page, not the result area.
    QTRY_COMPARE(requestsFor(kResultUrl, "getLawCaseServiceResultInfo"), 1);
    QCOMPARE(m_service.requestsFor(kResultUrl, "getLawCaseServiceResultInfo").first().field("lawCaseId"),
             QStringLiteral("case-1"));
}

void tst_WigOrderflow::cardOpensTheDetail()
{
    m_page->setOrderInfo(order("s1", "case-1", false));
    QSignalSpy detail(SelvardGlobal::instance(), &SelvardGlobal::signalShowSquareInfo);
    QTest::mouseClick(m_page->findChild<WigSelvardSquareItem *>(), Qt::LeftButton);
    QCOMPARE(detail.size(), 1);
    // The signal carries the order's id, s1, not the law case id, case-1.
    QCOMPARE(detail.first(), (QList<QVariant>{QStringLiteral("s1"), true}));
}

// Three orders in turn on one page: the first with an open stage, the second
// with every stage finished, the third with none. What the work area shows
// and what it can still send belongs to the order shown.
void tst_WigOrderflow::aLaterOrderKeepsNothingOfAnEarlierOne()
{
    m_service.onAction(kFlowUrl, "getLawServiceFlow", [](const FakeService::Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        QByteArray links = "[]";
        if (lawCaseId == QLatin1String("case-1"))
            links = R"([{"stageLinkId":"l1","name":"合同审查","status":0}])";
        else if (lawCaseId == QLatin1String("case-2"))
            links = R"([{"stageLinkId":"m1","name":"出具意见","status":1}])";
        return FakeService::Reply::json(R"({"result":true,"data":)" + links + "}");
    });
    // The first answer about l1 comes at once, later ones late; m1's later still.
    auto l1Asked = std::make_shared<int>(0);
    // The counter is shared because the handler outlives this function: the route stays until it
    // is cleared. The lambda's captured pointer is const, but the number it points to can still be
    // raised.
    m_service.onAction(kFlowUrl, "getLawServiceFlowDetails", [l1Asked](const FakeService::Request &request) {
        const QString id = request.field(QStringLiteral("stageLinkId"));
        const bool first = id == QLatin1String("l1");
        // %1 puts the stage id into each text, so what is on screen tells which answer it came
        // from: l1 gives 阶段l1 and 文件l1.docx. %2 makes l1 open (0) and m1 finished (1).
        FakeService::Reply reply = FakeService::Reply::json(QStringLiteral(R"({"result":true,
                "stageLinkBean":{"stageLinkId":"%1","name":"阶段%1","hours":1,"minutes":5,"overtime":"期限%1",
                                 "status":%2,"file":true},
                "memberList":[{"realname":"成员%1"}],
                "fileList":[{"id":"f%1","allFileId":"af%1","name":"文件%1.docx"}],
                "lawCaseRecordList":[{"id":"wr%1","allUserId":"u1001","content":"记录%1"}]})")
                                                                .arg(id)
                                                                .arg(first ? 0 : 1)
                                                                .toUtf8());
        // The first l1 answer has no delay, the second waits 300 ms and m1's 800 ms. Even if both
        // were asked for together, l1's late answer would come about 500 ms before m1's.
        reply.delayMs = first ? (++*l1Asked == 1 ? 0 : 300) : 800;
        return reply;
    });
    auto *area = m_page->findChild<WigOrderWorkArea *>();
    const auto label = [area](const char *name) {
        return area->findChild<QLabel *>(name)->text();
    };
    const auto button = [area](const char *name) {
        return area->findChild<QPushButton *>(name);
    };
    auto *table = area->findChild<QTableView *>(QStringLiteral("tableView"));
    auto *list = area->findChild<QListWidget *>(QStringLiteral("StageLinkListWidget"));
    auto *box = area->findChild<QCheckBox *>(QStringLiteral("checkBox_finished"));
    // The texts of a work area without a stage, in the order shown() reads its labels: title,
    // time, end, members.
    const QStringList placeholders{"法律研究分析", "5小时", "2020-9-28", ""};
    const auto shown = [&label] {
        return QStringList{label("label_title"), label("label_time"), label("label_endTime"),
                           label("label_caseMember")};
    };
    // A failed check inside a lambda returns from the lambda alone: the test is marked as failed
    // but goes on with the next statement.
    const auto showsNothingOfAStage = [&] {
        QCOMPARE(shown(), placeholders);
        QVERIFY(!table->isVisible());
        QCOMPARE(table->model()->rowCount(), 0);
        QTRY_COMPARE(area->findChildren<WigWorkRecord *>().size(), 0);
        for (const char *name : {"pushButton_uploadegcwj", "pushButton_caseAddGzjl", "pushButton_orderwdfl"})
            QVERIFY2(!button(name)->isVisible(), name);
    };
    // Counts requests of any action that name the stage, so a stray status change is caught as
    // well as a request for details.
    const auto requestsNaming = [this](const QString &id) {
        int count = 0;
        for (const FakeService::Request &request : m_service.requests())
            count += request.field(QStringLiteral("stageLinkId")) == id ? 1 : 0;
        return count;
    };

    m_page->setOrderInfo(order("s1", "case-1", false));
    QTRY_COMPARE(label("label_title"), QStringLiteral("阶段l1"));
    QTRY_COMPARE(area->findChildren<WigWorkRecord *>().size(), 1);
    QVERIFY(button("pushButton_uploadegcwj")->isVisible());
    QCOMPARE(table->model()->rowCount(), 1);
    const int aboutTheFirst = requestsNaming(QStringLiteral("l1"));

    // s1's stage is asked for again, and s2 (all finished) opened before the answer.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // Waiting until the service has the request makes sure its 300 ms answer is still due when s2
    // is opened.
    QTRY_COMPARE(requestsNaming(QStringLiteral("l1")), aboutTheFirst + 1);
    m_page->setOrderInfo(order("s2", "case-2", false));
    QTRY_COMPARE(shownArea(), m_page->findChild<WigOrderResultArea *>());
    child<QToolButton>("toolButton_workArea")->click();
    QCOMPARE(shownArea(), area);
    showsNothingOfAStage();
    QCOMPARE(list->count(), 1);
    // Its finished stage opens read-only; until it does, s1's late answer
    // (which comes first) shows nowhere.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QElapsedTimer waited;
    waited.start();
    // Looks every 20 ms, since a brief showing of l1's text would pass unseen if the end state
    // alone were awaited. No events run between the condition and the comparison, so the label
    // cannot change there.
    while (label("label_title") != QStringLiteral("阶段m1") && waited.elapsed() < TestEnv::waitMs) {
        QCOMPARE(shown(), placeholders);
        QTest::qWait(20);
    }
    QCOMPARE(label("label_title"), QStringLiteral("阶段m1"));
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("文件m1.docx"));
    QCOMPARE(area->findChildren<WigWorkRecord *>().size(), 1);
    QVERIFY(!box->isEnabled());
    QVERIFY(!button("pushButton_uploadegcwj")->isVisible());
    QVERIFY(!button("pushButton_caseAddGzjl")->isVisible());
    const int aboutTheFirstInAll = requestsNaming(QStringLiteral("l1"));

    // No stages: the placeholders again, and ticking the box sends nothing.
    m_page->setOrderInfo(order("s3", "case-3", false));
    QTRY_COMPARE(requestsFor(kFlowUrl, "getLawServiceFlow"), 3);
    // An empty stage list counts as finished, so the order opens on its result as s2 did.
    QTRY_COMPARE(shownArea(), m_page->findChild<WigOrderResultArea *>());
    child<QToolButton>("toolButton_workArea")->click();
    showsNothingOfAStage();
    QCOMPARE(list->count(), 0);
    QVERIFY(!box->isChecked());
    // The tip shows that the click reached the box, which m1 had disabled, so the missing request
    // is not due to a dead control.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("请按顺序完成"));
    QVERIFY(!box->isChecked());
    QCOMPARE(requestsFor(kFlowUrl, "updateLawServiceFlowStatus"), 0);
    // l1 has gained no request since m1 was shown, and m1 was named once in all, when its details
    // were asked for.
    QCOMPARE(requestsNaming(QStringLiteral("l1")), aboutTheFirstInAll);
    QCOMPARE(requestsNaming(QStringLiteral("m1")), 1);
}

QTEST_MAIN(tst_WigOrderflow)
#include "tst_WigOrderflow.moc"
