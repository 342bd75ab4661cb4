/*
 * Puts the friend widgets on screen and checks both ends of what they do: the form fields that
 * reach a local fake service, and the state of the widgets once a scripted reply has been handled.
 * The service, the signed-in user and the IM login are set up once and shared; routes, recorded
 * requests, IM calls and tips are cleared before each test. A test sets its replies before it
 * shows a list, because showing one already sends a request. Replies arrive through the event
 * loop, so results are awaited, and a check that nothing more was sent comes after the loop has
 * been given time.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "RequestFor.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "network/net/NetworkOption.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendItem.h"
#include "team/WigMyFriendList.h"
#include "team/WigNewFriendList.h"
#include "tests/support/TipProbe.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <json/json.h>

#include <atomic>
#include <functional>
#include <memory>

namespace Control = ImSdkTestControl;

namespace {

// The signed-in user's id, set in initTestCase and expected back in the allUserId field of the
// forms the widgets send.
const QString kMe = QStringLiteral("u1");
// A route is found by controller and action together, so these names go with an action name into
// onAction and requestsFor.
const QString kFriends = QStringLiteral("friendController");
const QString kGroups = QStringLiteral("teamOrgGroupController");

// One entry of a people list, with the other texts built from the id so that a test can foresee
// them: person("u2") has the memberAccount "im_u2", which the card test expects in the detail
// request. The default status 1 is an accepted friend.
QJsonObject person(const QString &id, int status = 1)
{
    return {{"friendUserId", id}, {"name", "name-" + id},   {"memberAccount", "im_" + id},
            {"status", status},   {"describe", "hi " + id}, {"headUrl", ""}};
}

// A page of `count` people, ids prefixed with the page number.
FakeService::Reply page(int pageNum, int totalPage, int count, int status = 1)
{
    QJsonArray list;
    // Row numbers start at 0 on each page, so 20 rows of page 1 are p1-0 to p1-19, and an id found
    // in a joined list tells which page it came from.
    for (int i = 0; i < count; ++i)
        list.append(person(QStringLiteral("p%1-%2").arg(pageNum).arg(i), status));
    // pageNum and totalPage are what the lists page by. pageSize stays 20 whatever count is, so a
    // page with a single row still claims 20.
    const QJsonObject root{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}, {"pageSize", 20}};
    return FakeService::Reply::json(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Answers every page asked with `count` rows of a list of totalPage pages.
FakeService::Handler pages(int totalPage, int count, int status = 1)
{
    return [=](const FakeService::Request &request) {
        // toInt gives 0 for a missing or unreadable number, so such a request is answered as page
        // 0.
        const int asked = request.field(QStringLiteral("pageNum")).toInt();
        // Pages count from 0. With totalPage 2, pages 0 and 1 have rows, and page 2 comes back
        // empty with pageNum equal to totalPage, which ends the paging of the friend list.
        return page(asked, totalPage, asked < totalPage ? count : 0, status);
    };
}

// Keeps the numbers as the texts that were sent, one for each request, so a single comparison
// shows a page that is missing, asked twice or asked out of turn.
QStringList askedPages(const QVector<FakeService::Request> &requests)
{
    QStringList numbers;
    for (const FakeService::Request &request : requests)
        numbers << request.field(QStringLiteral("pageNum"));
    return numbers;
}

// Moves the bar to its end as a user would. The maximum stays 0 until the rows are laid out and
// are taller than the view, and setting a bar to the value it already has emits nothing, so the
// helper first waits for a maximum above 0.
void scrollToEnd(QAbstractScrollArea *table)
{
    QScrollBar *bar = table->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
}

// Sends the release alone, without a press, which is enough for the clickable labels here.
// sendEvent is synchronous, so the handler has run when this returns and its signals can be
// counted at once.
void release(QWidget *widget)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Gives null when the row has no button of that object name. Callers use the result directly, so
// the names must match those in the row's form.
QPushButton *button(QWidget *row, const char *name)
{
    return row->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The friend list, the request list, their rows and the friend card against
// the fake service and the IM stand-in.
class tst_FriendLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void friendListPagesAndReloads();
    void firstPageWithoutScrollBarAsksTheNext();
    void requestRows_data();
    void requestRows();
    void answeringGoesToTheImServiceFirst_data();
    void answeringGoesToTheImServiceFirst();
    void aRefusedStatusChangeIsToldAndRetriedOnTheServerOnly();
    void deletingAsksFirst();
    void requestListPaging();
    void lostPagesAreAskedAgain();
    void friendCard();

private:
    // Counts what has arrived since init cleared the requests, so the expected numbers in a test
    // add up from step to step and do not restart.
    int count(const QString &controller, const QString &action) const
    {
        return m_service.requestsFor(controller, action).size();
    }

    // Members are destroyed in reverse order, so the service goes last, after the sandbox and the
    // cache directory.
    FakeService m_service;
    QTemporaryDir m_dir;
    // Held by pointer because it is made in initTestCase, after the fake service has been put in
    // use, and not together with the test object.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Runs once. The service has to be listening before useFakeService is given it, and the user has
// to be set before a list is shown, since the forms carry the user's id. If a check here fails, Qt
// Test runs none of the tests.
void tst_FriendLists::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = kMe;
    user.realname = QStringLiteral("张明远");
    user.memberAccount = QStringLiteral("im_u1");
    Global::instance()->setUserInfo(user);

    Control::reset();
    // Registers the same account and signature that the login below passes.
    Control::addUser("im_u1", "sig");
    ImServer::instance();
    IMServerObject login;
    // The spy is attached before the login is sent, so the answer cannot slip past it. wait needs
    // an emission that comes after it starts, which holds because the answer arrives through the
    // event loop.
    QSignalSpy spy(&login, &IMServerObject::signalLogin);
    login.login(QStringLiteral("im_u1"), QStringLiteral("sig"));
    QVERIFY(spy.wait(TestEnv::waitMs));
}

// Runs before each test and before each data row. The fallback answers actions without a route
// with an empty object, so a request a test does not care about still gets a reply. Only the
// recorded IM calls are cleared, as the login has to last through all tests.
void tst_FriendLists::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    Control::clearCalls();
    TipProbe::clearTip();
}

void tst_FriendLists::cleanupTestCase()
{
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
    m_service.stop();
}

// The expected totals of myFriends requests follow the steps: 1 for the show, 2 and 3 for the
// scrolls to pages 1 and 2, 4 for the new friend, 5 for the second show and 6 for the confirmed
// add.
void tst_FriendLists::friendListPagesAndReloads()
{
    m_service.onAction(kFriends, QStringLiteral("myFriends"), pages(2, 20));
    WigMyFriendList list(nullptr);
    list.resize(500, 400);
    list.show();
    FakeService::Request first;
    QVERIFY(waitForRequest(m_service, first, kFriends, QStringLiteral("myFriends")));
    // The form begins with urlId and actId, so mid(2, 2) picks the first two fields of the action
    // itself.
    QCOMPARE(first.fieldNames().mid(2, 2), (QStringList{"allUserId", "pageNum"}));
    QCOMPARE(first.field(QStringLiteral("allUserId")), kMe);
    QCOMPARE(first.field(QStringLiteral("pageNum")), QStringLiteral("0"));
    // The request having arrived does not mean its reply has been handled, so the rows are awaited
    // separately.
    QTRY_COMPARE(list.table()->rowCount(), 20);
    QVERIFY(!list.table()->isHidden());
    WigMyFriendItem *row = list.itemAt(0);
    // In the friend list an accepted friend can be deleted, and there is nothing left to accept or
    // refuse.
    QVERIFY(!button(row, "pushButton_deleteFriend")->isHidden());
    QVERIFY(button(row, "pushButton_updateFriendStatus")->isHidden());
    QVERIFY(button(row, "pushButton_updateStatusRefuse")->isHidden());
    // The table's row height and the height of the row widget have to agree, or rows would be cut
    // off or stand apart.
    QCOMPARE(list.table()->rowHeight(), row->height());

    // The end of the scroll bar asks the next page while pageNum < totalPage.
    scrollToEnd(list.table());
    QTRY_COMPARE(list.table()->rowCount(), 40);
    // Page 0 fills rows 0 to 19, so row 20 must be the first of page 1. This shows that a further
    // page is appended and does not replace the rows before it.
    QCOMPARE(list.itemAt(20)->friendInfo().friendUserId, QStringLiteral("p1-0"));
    scrollToEnd(list.table());
    QTRY_COMPARE(count(kFriends, "myFriends"), 3);
    // The count rises when the request arrives, which is before the list has its reply. The pause
    // lets the empty page 2 be handled, so that the next scroll tests the end of the paging and
    // not a request still under way.
    QTest::qWait(50);
    // The bar already stands at its end, and setting the same value again would emit no change, so
    // it goes to the top first.
    list.table()->verticalScrollBar()->setValue(0);
    scrollToEnd(list.table());
    TestEnv::settle();
    QCOMPARE(askedPages(m_service.requestsFor(kFriends, "myFriends")), (QStringList{"0", "1", "2"}));
    QCOMPARE(list.table()->rowCount(), 40);

    // A new friend in the IM service reloads the first page.
    emit ImServer::instance()->signalNewFriend();
    QTRY_COMPARE(count(kFriends, "myFriends"), 4);
    // Falling from 40 rows to 20 shows that a reload replaces the rows and drops page 1.
    QTRY_COMPARE(list.table()->rowCount(), 20);

    // An empty page hides the table; a show reloads.
    m_service.onAction(kFriends, QStringLiteral("myFriends"), pages(0, 0));
    // show does nothing on a widget that is already visible, so the list is hidden first to get a
    // new show event.
    list.hide();
    list.show();
    QTRY_COMPARE(count(kFriends, "myFriends"), 5);
    QTRY_VERIFY(list.table()->isHidden());
    QCOMPARE(list.table()->rowCount(), 0);

    // The add-friend dialog's answer reloads only when told to.
    list.slotAddFriendReply(false);
    list.slotAddFriendReply(true);
    QTRY_COMPARE(count(kFriends, "myFriends"), 6);
}

void tst_FriendLists::firstPageWithoutScrollBarAsksTheNext()
{
    // One row a page never fills the view, so there is no scroll bar to move and the list has to
    // go on by itself. Pages 0, 1 and 2 give one row each and page 3 is empty: 3 rows from 4
    // requests.
    m_service.onAction(kFriends, QStringLiteral("myFriends"), pages(3, 1));
    WigMyFriendList list(nullptr);
    list.resize(500, 400);
    list.show();
    QTRY_COMPARE(list.table()->rowCount(), 3);
    // Every page is asked for, and none twice.
    TestEnv::settle();
    QTRY_COMPARE(askedPages(m_service.requestsFor(kFriends, "myFriends")), (QStringList{"0", "1", "2", "3"}));
}

// The refuse button also serves as the status text: once there is nothing left to answer it is
// disabled and tells the outcome. acceptText is left empty where the accept button is hidden, as
// it is not compared then.
void tst_FriendLists::requestRows_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("acceptShown");
    QTest::addColumn<QString>("acceptText");
    QTest::addColumn<QString>("refuseText");
    QTest::addColumn<bool>("refuseEnabled");

    QTest::newRow("waiting for me") << 4 << true << "同意"
                                    << "拒绝" << true;
    QTest::newRow("accepted") << 1 << false << ""
                              << "已同意" << false;
    QTest::newRow("refused") << 2 << false << ""
                             << "已拒绝" << false;
    QTest::newRow("sent") << 3 << false << ""
                          << "等待对方验证" << false;
    QTest::newRow("refused by other") << 5 << false << ""
                                      << "对方已拒绝" << false;
    // A status outside 1 to 5 still gets two working buttons, but the first offers to add the
    // person instead of agreeing.
    QTest::newRow("unknown") << 0 << true << "添加"
                             << "拒绝" << true;
}

void tst_FriendLists::requestRows()
{
    QFETCH(int, status);
    QFETCH(bool, acceptShown);
    QFETCH(QString, acceptText);
    QFETCH(QString, refuseText);
    QFETCH(bool, refuseEnabled);

    // The row is never shown, so isVisible would be false for all its buttons. isHidden tells only
    // whether a button was hidden on purpose, which is what the checks need.
    WigMyFriendItem row(nullptr);
    QSignalSpy card(&row, &WigMyFriendItem::signalShowFriendInfo);
    FriendNet::Friend info;
    info.name = QStringLiteral("白文华");
    info.describe = QStringLiteral("想向您请教");
    info.status = status;
    row.setFriendInfo(info, WigMyFriendItem::RequestMode);
    QCOMPARE(row.findChild<QLabel *>("label_friendName")->text(), info.name);
    QCOMPARE(row.findChild<QLabel *>("label_newFriendDescribe")->text(), info.describe);
    // The mode decides this and not the status: a request row hides the delete button even for
    // status 1, where a row in FriendMode shows it.
    QVERIFY(button(&row, "pushButton_deleteFriend")->isHidden());
    QCOMPARE(!button(&row, "pushButton_updateFriendStatus")->isHidden(), acceptShown);
    if (acceptShown)
        QCOMPARE(button(&row, "pushButton_updateFriendStatus")->text(), acceptText);
    QCOMPARE(button(&row, "pushButton_updateStatusRefuse")->text(), refuseText);
    QCOMPARE(button(&row, "pushButton_updateStatusRefuse")->isEnabled(), refuseEnabled);

    // Only an accepted friend's avatar opens the card.
    release(row.findChild<QLabel *>("label_myFriendHead"));
    QCOMPARE(card.count(), status == 1 ? 1 : 0);
}

void tst_FriendLists::answeringGoesToTheImServiceFirst_data()
{
    QTest::addColumn<QString>("buttonName");
    // The same number is expected twice, as the action in the IM call and as the status field sent
    // to the server: 1 to accept, 2 to refuse.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("pendingInIm");

    QTest::newRow("accept") << "pushButton_updateFriendStatus" << 1 << true;
    QTest::newRow("refuse") << "pushButton_updateStatusRefuse" << 2 << true;
    // The IM service knows no such request and answers with a code other than 0.
    QTest::newRow("IM refuses") << "pushButton_updateFriendStatus" << 1 << false;
}

// A click first sends the answer to the IM service. Only when that succeeds does the row post
// updateFriendStatus, and only after the server's reply does it emit signalUpdateMyFriend. If the
// IM service fails, the row shows a tip and the server hears nothing.
void tst_FriendLists::answeringGoesToTheImServiceFirst()
{
    QFETCH(QString, buttonName);
    QFETCH(int, answer);
    QFETCH(bool, pendingInIm);

    if (pendingInIm)
        QVERIFY(Control::addFriendRequest("im_u1", R"({"friend_add_pendency_identifier":"im_ol1"})"));
    m_service.onAction(kFriends, QStringLiteral("updateFriendStatus"),
                       FakeService::Reply::json(R"({"result":true})"));
    WigMyFriendItem row(nullptr);
    QSignalSpy changed(&row, &WigMyFriendItem::signalUpdateMyFriend);
    FriendNet::Friend info;
    info.friendUserId = QStringLiteral("ol1");
    info.memberAccount = QStringLiteral("im_ol1");
    // Status 4 is the waiting request, for which both buttons are shown and enabled.
    info.status = 4;
    row.setFriendInfo(info, WigMyFriendItem::RequestMode);
    button(&row, buttonName.toLatin1().constData())->click();

    QTRY_COMPARE(Control::callsTo("TIMFriendshipHandleFriendAddRequest").size(), size_t(1));
    // The first argument of the recorded call is JSON text. The keys must be spelled exactly as in
    // the call, because jsoncpp gives null for an unknown key, which reads as an empty text or 0.
    Json::Value param;
    Json::Reader().parse(Control::callsTo("TIMFriendshipHandleFriendAddRequest").at(0).arguments.at(0),
                         param);
    QCOMPARE(param["friend_respone_identifier"].asString(), std::string("im_ol1"));
    QCOMPARE(param["friend_respone_action"].asInt(), answer);
    if (!pendingInIm) {
        QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("添加好友失败"));
        QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
        // Gives a request sent by mistake the time to arrive, without which the zero below would
        // prove nothing.
        TestEnv::settle();
        QCOMPARE(m_service.requestCount(), 0);
        // The row is about to go out of scope, so no IM answer may still be on its way to it.
        QVERIFY(Control::waitForIdle(TestEnv::waitMs));
        return;
    }
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), QStringLiteral("updateFriendStatus"));
    QCOMPARE(request.fieldNames().mid(2, 3), (QStringList{"allUserId", "friendUserId", "status"}));
    QCOMPARE(request.field(QStringLiteral("allUserId")), kMe);
    QCOMPARE(request.field(QStringLiteral("friendUserId")), QStringLiteral("ol1"));
    QCOMPARE(request.field(QStringLiteral("status")), QString::number(answer));
    // The reply may have been handled while the request was awaited.
    QTRY_VERIFY(!changed.isEmpty());
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
}

// The IM service accepts the answer but the server refuses it. The row must then remember that the
// first half is done, so that another click repeats the server's half alone.
void tst_FriendLists::aRefusedStatusChangeIsToldAndRetriedOnTheServerOnly()
{
    QVERIFY(Control::addFriendRequest("im_u1", R"({"friend_add_pendency_identifier":"im_ol2"})"));
    // The handler reads this at each request, so changing it changes the next reply without a new
    // route. It is captured by reference and must live as long as the route is used; init clears
    // the routes before the next test.
    bool agree = false;
    m_service.onAction(
        kFriends, QStringLiteral("updateFriendStatus"), [&agree](const FakeService::Request &) {
            return FakeService::Reply::json(agree ? R"({"result":true})" : R"({"result":false})");
        });
    WigMyFriendItem row(nullptr);
    QSignalSpy changed(&row, &WigMyFriendItem::signalUpdateMyFriend);
    FriendNet::Friend info;
    info.friendUserId = QStringLiteral("ol2");
    info.memberAccount = QStringLiteral("im_ol2");
    info.status = 4;
    row.setFriendInfo(info, WigMyFriendItem::RequestMode);
    button(&row, "pushButton_updateFriendStatus")->click();
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("添加好友失败"));
    QCOMPARE(count(kFriends, "updateFriendStatus"), 1);
    // The signal means a change that went through, so a refusal must not emit it.
    QCOMPARE(changed.count(), 0);

    // The IM service has the answer already: only the server is asked again.
    agree = true;
    TipProbe::clearTip();
    button(&row, "pushButton_updateFriendStatus")->click();
    QVERIFY(changed.wait(TestEnv::waitMs));
    QCOMPARE(count(kFriends, "updateFriendStatus"), 2);
    QCOMPARE(m_service.lastRequest().field(QStringLiteral("status")), QStringLiteral("1"));
    // Still the single call from the first click, although two requests have reached the server.
    QCOMPARE(Control::callsTo("TIMFriendshipHandleFriendAddRequest").size(), size_t(1));
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
}

// Covers the three ways a deletion can go: the question is closed, it is confirmed and the server
// agrees, or the server refuses. The list hears of a change only in the second case.
void tst_FriendLists::deletingAsksFirst()
{
    m_service.onAction(kFriends, QStringLiteral("deleteFriend"),
                       FakeService::Reply::json(R"({"result":true})"));
    WigMyFriendItem row(nullptr);
    QSignalSpy changed(&row, &WigMyFriendItem::signalUpdateMyFriend);
    FriendNet::Friend info;
    info.friendUserId = QStringLiteral("u2");
    info.status = 1;
    row.setFriendInfo(info, WigMyFriendItem::FriendMode);

    // Closing the question sends nothing.
    QString asked;
    // The question is modal, so click does not return until it is closed. The answer is therefore
    // queued beforehand and runs in the event loop of the box. If no box is open by then, asked
    // stays empty and the comparison fails.
    QTimer::singleShot(0, [&asked] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            asked = box->findChild<QLabel *>(QStringLiteral("label_text"))->text();
            box->reject();
        }
    });
    button(&row, "pushButton_deleteFriend")->click();
    QCOMPARE(asked, QStringLiteral("确定要删除该好友吗?"));
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);

    QString okText;
    QTimer::singleShot(0, [&okText] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            auto *ok = box->findChild<QPushButton *>(QStringLiteral("pushButton"));
            // The caption is read before the click, because the click closes the box.
            okText = ok->text();
            ok->click();
        }
    });
    button(&row, "pushButton_deleteFriend")->click();
    QCOMPARE(okText, QStringLiteral("删除"));
    QVERIFY(changed.wait(TestEnv::waitMs));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), QStringLiteral("deleteFriend"));
    // The field may occur several times, so all its values are fetched; one friend gives a list of
    // one.
    QCOMPARE(request.fields(QStringLiteral("friendUserIds")), QStringList{"u2"});
    QCOMPARE(request.field(QStringLiteral("allUserId")), kMe);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("删除好友成功"));

    // A refusal keeps the friend and says so.
    row.slotDeleteFriendReply(false);
    QCOMPARE(TipProbe::tipText(), QStringLiteral("删除好友失败"));
    // The count is still the one from the deletion that succeeded. A refusal that emitted the
    // signal would make it 2.
    QCOMPARE(changed.count(), 1);
}

// Unlike the friend list, this list does not page by scrolling until its link has been clicked.
// The first half has a single page, the second half three, and the request counts run on through
// both.
void tst_FriendLists::requestListPaging()
{
    // One page: the link has nothing more to show.
    m_service.onAction(kFriends, QStringLiteral("myNewFriends"), pages(1, 20, 4));
    WigNewFriendList list(nullptr);
    list.resize(500, 400);
    list.show();
    QTRY_COMPARE(list.table()->rowCount(), 20);
    QCOMPARE(list.itemAt(0)->findChild<QPushButton *>("pushButton_updateFriendStatus")->text(),
             QStringLiteral("同意"));
    auto *more = list.findChild<QLabel *>(QStringLiteral("label_friendNoticeMore"));
    QCOMPARE(more->text(), QStringLiteral("查看全部 >"));
    // Before the link, the end of the scroll bar asks nothing.
    scrollToEnd(list.table());
    TestEnv::settle(50);
    QCOMPARE(count(kFriends, "myNewFriends"), 1);
    release(more);
    // With page 0 of 1 loaded there is nothing to ask for, so the link is hidden and the tip shown
    // at once, without a request. That is why these checks do not wait.
    QVERIFY(more->isHidden());
    QCOMPARE(TipProbe::tipText(), QStringLiteral("没有更多了"));
    QCOMPARE(count(kFriends, "myNewFriends"), 1);

    // Three pages: the link asks page 1, scrolling page 2, then nothing.
    m_service.onAction(kFriends, QStringLiteral("myNewFriends"), pages(3, 20, 4));
    emit ImServer::instance()->signalFriendAddPendency({});
    QTRY_COMPARE(count(kFriends, "myNewFriends"), 2);
    // A reload starts the list afresh, which brings back the link hidden by the click above.
    QTRY_VERIFY(!more->isHidden());
    QCOMPARE(m_service.requestsFor(kFriends, QStringLiteral("myNewFriends")).at(1).field(QStringLiteral("pageNum")),
             QStringLiteral("0"));
    // There were 20 rows before the reload and there are 20 after it, so the row count cannot tell
    // when the new page is in. The pause gives it time before the link is used.
    QTest::qWait(50);
    release(more);
    QTRY_COMPARE(list.table()->rowCount(), 40);
    scrollToEnd(list.table());
    QTRY_COMPARE(list.table()->rowCount(), 60);
    list.table()->verticalScrollBar()->setValue(0);
    scrollToEnd(list.table());
    TestEnv::settle();
    // The first 0 belongs to the list with one page. This list stops at page 2, the last of three
    // with rows, whereas the friend list goes on to the empty page after it.
    QCOMPARE(askedPages(m_service.requestsFor(kFriends, "myNewFriends")), (QStringList{"0", "0", "1", "2"}));

    // A row that changed a request reloads the first page only.
    emit list.itemAt(3)->signalUpdateMyFriend();
    // Falling from 60 rows to 20 and showing the link again puts the list back in its first state.
    QTRY_COMPARE(list.table()->rowCount(), 20);
    QVERIFY(!more->isHidden());
}

void tst_FriendLists::lostPagesAreAskedAgain()
{
    // Page 1 of each list is lost in transport once; each scroll asks again
    // until the page has come.
    const auto losingPage1 = [](int totalPage) {
        // The handler may be copied, and all copies must share one count, so the count sits behind
        // a shared pointer. The captured pointer is const in the lambda, but what it points to can
        // still be changed.
        auto lost = std::make_shared<std::atomic<int>>(1);
        return [lost, totalPage](const FakeService::Request &request) {
            const int asked = request.field(QStringLiteral("pageNum")).toInt();
            // fetch_sub returns the value before the subtraction: 1 for the first request for page
            // 1, which is lost, then 0 and below, which are answered. Other pages never touch the
            // count.
            if (asked == 1 && lost->fetch_sub(1) > 0)
                return FakeService::Reply::json("{}", 500);
            return page(asked, totalPage, asked < totalPage ? 20 : 0);
        };
    };
    const auto scrollUntil = [this](RowWidgetView *table, const char *action, int requests) {
        QScrollBar *bar = table->verticalScrollBar();
        // Each try moves the bar to the top and back to the end, since a single move may come
        // before the list is ready to ask again. The comparison after it is exact, so a scroll
        // that asks too often is caught.
        QTRY_VERIFY((bar->setValue(0), bar->setValue(bar->maximum()), count(kFriends, action) >= requests));
        QCOMPARE(count(kFriends, action), requests);
    };

    m_service.onAction(kFriends, QStringLiteral("myFriends"), losingPage1(2));
    {
        // The block destroys this list before the request list is tested. Its four requests are
        // page 0, page 1 lost, page 1 again and the empty page 2, which leaves 40 rows.
        WigMyFriendList list(nullptr);
        list.resize(500, 400);
        list.show();
        QTRY_COMPARE(list.table()->rowCount(), 20);
        scrollUntil(list.table(), "myFriends", 2);
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("网络错误"));
        scrollUntil(list.table(), "myFriends", 3);
        QTRY_COMPARE(list.table()->rowCount(), 40);
        scrollUntil(list.table(), "myFriends", 4);
        QCOMPARE(askedPages(m_service.requestsFor(kFriends, "myFriends")), (QStringList{"0", "1", "1", "2"}));
        TestEnv::settle();
        QCOMPARE(list.table()->rowCount(), 40);
    }

    // The first half left the same error text, which would satisfy the wait below before the
    // second list had lost anything.
    TipProbe::clearTip();
    m_service.onAction(kFriends, QStringLiteral("myNewFriends"), losingPage1(3));
    WigNewFriendList list(nullptr);
    list.resize(500, 400);
    list.show();
    QTRY_COMPARE(list.table()->rowCount(), 20);
    release(list.findChild<QLabel *>(QStringLiteral("label_friendNoticeMore")));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("网络错误"));
    // The click on the link counts although its page was lost: from then on scrolling asks for the
    // missing page 1, and after it for page 2.
    scrollUntil(list.table(), "myNewFriends", 3);
    QTRY_COMPARE(list.table()->rowCount(), 40);
    scrollUntil(list.table(), "myNewFriends", 4);
    QTRY_COMPARE(list.table()->rowCount(), 60);
    QCOMPARE(askedPages(m_service.requestsFor(kFriends, "myNewFriends")), (QStringList{"0", "1", "1", "2"}));
}

void tst_FriendLists::friendCard()
{
    // Only one account is known. Others get a reply without userInfo, for which the client emits
    // no member signal, so the card has nothing to show.
    m_service.onAction(kGroups, QStringLiteral("getMemberDetail"), [](const FakeService::Request &request) {
        if (request.field(QStringLiteral("memberAccount")) != QLatin1String("im_u2"))
            return FakeService::Reply::json(R"({"result":false})");
        return FakeService::Reply::json(R"({"userInfo":{"allUserId":"u2","name":"lisihan","realname":"李思涵",
            "allOfficeName":"杭州明理律师事务所","memberAccount":"im_u2","headUrl":""}})");
    });
    m_service.onAction(kFriends, QStringLiteral("myFriends"), [](const FakeService::Request &request) {
        const int asked = request.field(QStringLiteral("pageNum")).toInt();
        const QJsonArray list = asked == 0 ? QJsonArray{person("u2")} : QJsonArray();
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"list", list}, {"pageNum", asked}, {"totalPage", 1}})
                .toJson(QJsonDocument::Compact));
    });
    QWidget host;
    // The list is a child of host, which deletes it at the end of the test.
    auto *list = new WigMyFriendList(&host);
    host.resize(500, 400);
    host.show();
    QSignalSpy chat(list, &WigMyFriendList::signalSendMsg);
    QTRY_COMPARE(list->table()->rowCount(), 1);
    WigMyFriendDetail *card = list->detailCard();
    QVERIFY(!card->isVisible());

    // The avatar asks for the person; the answer shows the card.
    release(list->itemAt(0)->findChild<QLabel *>("label_myFriendHead"));
    FakeService::Request asked;
    QVERIFY(waitForRequest(m_service, asked, kGroups, QStringLiteral("getMemberDetail"),
                           QStringLiteral("memberAccount"), QStringLiteral("im_u2")));
    QTRY_VERIFY(card->isVisible());
    // The reply has both a name and a realname. The card shows the realname, while the chat signal
    // below carries the name.
    QCOMPARE(card->findChild<QLabel *>("label_FriendInfoName")->text(), QStringLiteral("李思涵"));
    QCOMPARE(card->findChild<QLabel *>("label_friendInfoCompany")->text(),
             QStringLiteral("杭州明理律师事务所"));
    // ReturnByValue picks the overload of QLabel::pixmap that returns a pixmap and not a pointer.
    QVERIFY(!card->findChild<QLabel *>("label_FriendInfoHead")->pixmap(Qt::ReturnByValue).isNull());

    card->findChild<QPushButton *>(QStringLiteral("pushButton_friendSendMsg"))->click();
    // The signal is emitted within the click, so it can be counted without waiting.
    QCOMPARE(chat.count(), 1);
    QCOMPARE(chat.first(), (QVariantList{"im_u2", "lisihan", 1}));
    QVERIFY(!card->isVisible());

    // Another window becoming active closes it; an unknown person shows nothing.
    list->showPersonDetail(QStringLiteral("im_u2"));
    QTRY_VERIFY(card->isVisible());
    host.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() != card);
    // The event is sent by hand, so the test does not depend on when the platform delivers it. The
    // wait above makes it true: the card is no longer the active window when its handler runs.
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(card, &deactivated);
    QVERIFY(!card->isVisible());
    // Made before the request so that it sees the answer. Without waiting for that answer, a
    // hidden card could just mean that the reply had not come yet.
    const AnswerProbe answers(m_service);
    list->showPersonDetail(QStringLiteral("nobody"));
    QVERIFY(waitForRequest(m_service, asked, kGroups, QStringLiteral("getMemberDetail"),
                           QStringLiteral("memberAccount"), QStringLiteral("nobody")));
    QVERIFY(answers.waitForAll());
    QVERIFY(!card->isVisible());
    // The person shown before must be gone from the card as well, or old details could turn up
    // under a new request.
    QVERIFY(card->findChild<QLabel *>("label_FriendInfoName")->text().isEmpty());
}

// Creates the QApplication that widgets need and runs the private slots in the order they are
// declared. The moc file is included below because a Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(tst_FriendLists)
#include "tst_FriendLists.moc"
