/*
 * Exercises the messages page over a seeded IM world and a local service, checking that a click or
 * signal in one place opens the right tab, conversation, panel or dialog. The login and the IM
 * library are shared by the whole run, while init clears the service's routes and request log
 * before a test sets its own replies and builds its page. Conversations come from the IM library
 * and group details from the service, both later than the page, so the tests wait with QTRY macros
 * where data has to arrive. Tab switches are checked directly, without waiting.
 */
#include "FakeService.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "im/ChatListModel.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigChatWidget.h"
#include "im/WigMsgTaskManager.h"
#include "im/WigMsgTaskMessage.h"
#include "im/WigSarchChat.h"
#include "im/WigTaskAssignManager.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "team/DlgAddEditTask.h"
#include "team/DlgPrivacySetting.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupItem.h"
#include "team/WigGroupList.h"
#include "team/WigMsgFriendManager.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendList.h"
#include "tests/support/TestEnv.h"

#include <QCursor>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace Control = ImSdkTestControl;

namespace {

// Replies are set and requests looked up by this controller name together with an action name.
const QString kController = QStringLiteral("teamOrgGroupController");

// Logs in to the seeded world as 张明远.
bool logIn()
{
    // As in the program, the network stack is set up on this thread before
    // head pictures are fetched on worker threads.
    {
        // Building the manager is all that is needed; it is destroyed again at once.
        QNetworkAccessManager manager;
    }
    // The world must be loaded before the login. The path is joined by the compiler, so
    // TORVALE_SOURCE_DIR has to be a string literal.
    if (!Control::loadWorld(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"))
        return false;
    IMServerObject login;
    // The spy is attached before login() is called, so a quick answer cannot be missed.
    QSignalSpy loggedIn(&login, &IMServerObject::signalLogin);
    login.login(QStringLiteral("lawyer_zhang"), QStringLiteral("sig"));
    // True means that the login signal came within the time limit; its arguments are not looked
    // at.
    return loggedIn.wait(TestEnv::waitMs);
}

// Builds a getTeamDetail reply for a group whose only member is the logged-in user, as Admin.
QByteArray chatGroup(const QString &groupId, const QString &name)
{
    // Both places marked %1 get the group id, so "@TGS#chat6001" also yields the teamId
    // "tg-@TGS#chat6001". Passing both values to one arg() call keeps a percent sign in the first
    // from being taken as a place for the second.
    return QStringLiteral(R"({"teamInfo":{"allUserId":"u1001","teamType":"","teamId":"tg-%1","name":"%2",
        "groupId":"%1","memberList":[{"allUserId":"u1001","name":"张明远","role":"Admin"}]},
        "memberBean":{"msgFlag":"AcceptAndNotify"}})")
        .arg(groupId, name)
        .toUtf8();
}

// The page must contain a ChatConvListView, as the result of findChild is used at once. A model of
// another type gives null.
ConvListModel *convModel(QWidget *page)
{
    return qobject_cast<ConvListModel *>(
        page->findChild<QListView *>(QStringLiteral("ChatConvListView"))->model());
}

// Button and stack are two separate states, so both must agree: the named button is checked and
// the given page is the current one.
bool showsTab(WigMsgTaskManager &page, const char *buttonName, QWidget *tab)
{
    return page.findChild<QPushButton *>(QLatin1String(buttonName))->isChecked() &&
           page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget() == tab;
}

} // namespace

// The messages page over the seeded IM world: its three tabs, the add menu,
// the privacy dialog, the chat search and the navigation into it.
class tst_WigMsgTaskManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void seededConversationsAndHistory();
    void groupsFromTheChatAndTheTabs();
    void tabsMenuAndPrivacy();
    void chatSearch();
    void taskTabAndNavigation();

private:
    TestEnv::Sandbox m_sandbox;
    FakeService m_service;
};

void tst_WigMsgTaskManager::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    // The same account as in logIn, so that the program's user and the IM user are one person.
    user.memberAccount = QStringLiteral("lawyer_zhang");
    Global::instance()->setUserInfo(user);
    // One login for all: the seeded world's late arrival keeps the library
    // busy for seconds.
    QVERIFY(logIn());
}

// Runs before each test function, so no reply or logged request carries over from one to the next.
void tst_WigMsgTaskManager::init()
{
    m_service.clearRoutes();
    // Lets a test count its own requests, as tabsMenuAndPrivacy does when it expects exactly one.
    m_service.clearRequests();
    // Actions for which a test sets no route are answered with an empty object.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_WigMsgTaskManager::cleanupTestCase()
{
    // The IM library must have finished its work before ImServer is deleted, since a late callback
    // could otherwise reach a deleted object.
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
}

void tst_WigMsgTaskManager::seededConversationsAndHistory()
{
    WigMsgTaskManager page;
    QVERIFY(showsTab(page, "pushButton_message", page.messagePage()));
    ConvListModel *convs = convModel(page.messagePage());
    auto *chat = qobject_cast<ChatListModel *>(
        page.messagePage()->findChild<QListView *>(QStringLiteral("ChatListView"))->model());
    // The list fills after the page is built; 11 is the number of conversations the seeded world
    // gives this user.
    QTRY_COMPARE(convs->rowCount(), 11);
    // Newest first, named after the profiles and the group.
    for (int i = 1; i < convs->rowCount(); ++i)
        QVERIFY(convs->convInfoAt(i - 1).conv_last_msg.message_client_time >=
                convs->convInfoAt(i).conv_last_msg.message_client_time);
    // A row can be there before its name is known, so the wait covers both. contains() is asked
    // first, so the name is read only for an existing row.
    QTRY_VERIFY(convs->contains(QStringLiteral("lawyer_li")) &&
                convs->nameOfConv(QStringLiteral("lawyer_li")) == QStringLiteral("李思涵"));
    QTRY_COMPARE(convs->nameOfConv(QStringLiteral("@TGS#case2026001")),
                 QStringLiteral("（2026）浙0106民初1234号 买卖合同纠纷"));

    // The search needs no end check, because the wait above has shown that the conversation is in
    // the list.
    int row = 0;
    while (convs->itemAt(row).convId != QLatin1String("lawyer_li"))
        ++row;
    // Emitting the delegate's signal stands for a click on the row and avoids working out its
    // position on the screen.
    emit static_cast<ConvListDelegate *>(
        page.messagePage()->findChild<QListView *>(QStringLiteral("ChatConvListView"))->itemDelegate())
        ->SigItemClicked(row);
    // The history is loaded after the click, so the messages have to be waited for.
    QTRY_VERIFY(chat->rowCount() > 5);
    QVERIFY(convs->currentItem().convId == QLatin1String("lawyer_li"));
    // The seeded chat is longer than one page.
    QVERIFY(chat->firstRowIsMore());

    // The customer-service request shows the conversations with "Pelvano客服"
    // open, from any tab.
    page.showPage(QString(), Common::TaskMsgPageFriends, 0);
    // The friends tab is in front at this point, so the call has to switch the tab as well as open
    // the conversation.
    page.openCustomerService();
    QVERIFY(showsTab(page, "pushButton_message", page.messagePage()));
    // Read without waiting: the conversation must be on top and current as soon as the call
    // returns.
    QCOMPARE(convs->itemAt(0).convId, QStringLiteral("VKQCustomerService"));
    QCOMPARE(convs->currentItem().convId, QStringLiteral("VKQCustomerService"));
}

void tst_WigMsgTaskManager::groupsFromTheChatAndTheTabs()
{
    const QString chat = QStringLiteral("@TGS#chat6001");
    const QString team = QStringLiteral("@TGS#team6002");
    // The handler answers by the requested groupId, so one route serves both groups: the chat's id
    // gets the first name, any other id the second.
    m_service.onAction(
        kController, QStringLiteral("getTeamDetail"), [chat](const FakeService::Request &request) {
            const QString id = request.field(QStringLiteral("groupId"));
            return FakeService::Reply::json(chatGroup(id, id == chat ? "明远律师交流群" : "明远诉讼团队"));
        });
    m_service.onAction(kController, QStringLiteral("deleteTeamGroup"),
                       FakeService::Reply::json(R"({"result":true})"));
    // Only a request for "organization" gets a row; other team types get an empty list. The teams
    // list can therefore hold exactly one entry.
    m_service.onAction(
        kController, QStringLiteral("getTeamGroupList"), [](const FakeService::Request &request) {
            if (request.field(QStringLiteral("teamType")) == QLatin1String("organization"))
                return FakeService::Reply::json(
                    R"([{"allUserId":"u1002","teamType":"organization","teamId":"tg6002","name":"明远诉讼团队",
                    "groupId":"@TGS#team6002"}])");
            return FakeService::Reply::json("[]");
        });
    WigMsgTaskManager page;
    // The page has to be shown, or isVisible() would be false for the panel even after it was
    // opened.
    page.show();
    ConvListModel *convs = convModel(page.messagePage());
    QTRY_VERIFY(convs->contains(chat));
    int row = 0;
    while (convs->itemAt(row).convId != chat)
        ++row;
    emit static_cast<ConvListDelegate *>(
        page.messagePage()->findChild<QListView *>(QStringLiteral("ChatConvListView"))->itemDelegate())
        ->SigItemClicked(row);
    auto *pane = page.messagePage()->findChild<WigChatWidget *>();
    // The chat pane follows the click at once. Its member button acts on the conversation shown
    // here, so this is checked before the button is used.
    QCOMPARE(pane->convInfo().conv_id, chat);

    // The group chat's member button opens the group's panel of the friends tab.
    WigGroupChatDetail *panel = page.friendPage()->groupList()->detailPanel();
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatPersons"))->click();
    // The panel opens straight away, while its team data comes with the getTeamDetail reply and is
    // waited for on the next line.
    QVERIFY(panel->isVisible());
    QTRY_COMPARE(panel->teamInfo().groupId, chat);

    // Dissolving it removes its conversation row.
    QTimer::singleShot(0, [] {
        // Confirms the question from inside its modal loop. The timer has to be set first, because
        // the click on the quit button does not return while the box is open.
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget()))
            box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    });
    panel->findChild<QPushButton *>(QStringLiteral("pushButton_quitFroupChat"))->click();
    // The row goes only after the service has answered deleteTeamGroup, so it is waited for.
    QTRY_VERIFY(!convs->contains(chat));
    QVERIFY(!panel->isVisible());

    // The friends tab's teams list; a team's chat opens on the messages tab.
    page.findChild<QPushButton *>(QStringLiteral("pushButton_friend"))->click();
    QVERIFY(showsTab(page, "pushButton_friend", page.friendPage()));
    page.friendPage()->findChild<QPushButton *>(QStringLiteral("pushButton_Organization"))->click();
    QCOMPARE(page.friendPage()->groupList()->groupType(), QStringLiteral("organization"));
    // The single row comes from the route above, which answers only for this team type.
    QTRY_COMPARE(page.friendPage()->groupList()->table()->rowCount(), 1);
    // The row's signal is emitted as its send button would do. The last argument is 2 for a group
    // id here and 1 for a friend's account below.
    emit page.friendPage()->groupList()->itemAt(0)->signalSendMsg(team, QStringLiteral("明远诉讼团队"), 2);
    QVERIFY(showsTab(page, "pushButton_message", page.messagePage()));
    QCOMPARE(convs->currentItem().convId, team);

    // A friend's card opens the one-to-one chat on the messages tab.
    page.findChild<QPushButton *>(QStringLiteral("pushButton_friend"))->click();
    QVERIFY(showsTab(page, "pushButton_friend", page.friendPage()));
    // The card's signal carries account and name itself, so no friend has to be selected in the
    // list beforehand.
    emit page.friendPage()->friendList()->detailCard()->signalSendMsg(QStringLiteral("lawyer_li"),
                                                                      QStringLiteral("李思涵"), 1);
    QVERIFY(showsTab(page, "pushButton_message", page.messagePage()));
    QCOMPARE(convs->currentItem().convId, QStringLiteral("lawyer_li"));
}

void tst_WigMsgTaskManager::tabsMenuAndPrivacy()
{
    // With no groups at all, the task tab has nothing it could open, which the check for no
    // current task relies on.
    m_service.onAction(kController, QStringLiteral("getTeamGroupList"), FakeService::Reply::json("[]"));
    WigMsgTaskManager page;
    page.resize(900, 600);
    page.show();
    QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("pushButton_message"))->text(),
             QStringLiteral("消息"));
    QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("pushButton_friend"))->text(),
             QStringLiteral("通讯录"));
    QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("pushButton_taskAssignment"))->text(),
             QStringLiteral("任务指派"));

    // Navigation: the task tab without a task, the friends tab on its teams.
    page.showPage(QString(), Common::TaskMsgPageTask, 0);
    QVERIFY(showsTab(page, "pushButton_taskAssignment", page.taskPage()));
    // The log was emptied in init, so this counts the page's own requests: showing the task tab
    // asks for the list once.
    QTRY_COMPARE(m_service.requestsFor(kController, QStringLiteral("getTeamGroupList")).size(), 1);
    QVERIFY(!page.taskPage()->model()->hasCurrent());
    // The friends tab makes no use of the id. The last argument chooses its section, and 3 is the
    // one with the teams.
    page.showPage(QStringLiteral("ignored"), Common::TaskMsgPageFriends, 3);
    QVERIFY(showsTab(page, "pushButton_friend", page.friendPage()));
    QVERIFY(
        page.friendPage()->findChild<QPushButton *>(QStringLiteral("pushButton_Organization"))->isChecked());
    // A tab button shows its page.
    page.findChild<QPushButton *>(QStringLiteral("pushButton_taskAssignment"))->click();
    QVERIFY(showsTab(page, "pushButton_taskAssignment", page.taskPage()));

    // Each tab's add button opens the same menu at the cursor.
    const QStringList entries{"&添加好友", "&添加群聊", "&添加团队", "&添加任务"};
    // The casts give the three pages, which are of different classes, the common type that the
    // list in braces needs.
    for (QWidget *tab :
         {static_cast<QWidget *>(page.messagePage()), static_cast<QWidget *>(page.friendPage()),
          static_cast<QWidget *>(page.taskPage())}) {
        // The add button has a different object name on each page, so the name is chosen by the
        // page in turn.
        const char *name = tab == page.messagePage()  ? "pushButton_addChat"
                           : tab == page.friendPage() ? "pushButton_addFriend"
                                                      : "pushButton_addTaskGroup";
        tab->findChild<QPushButton *>(QLatin1String(name))->click();
        QTRY_VERIFY(page.addMenu()->isVisible());
        QStringList texts;
        for (QAction *action : page.addMenu()->actions())
            texts << action->text();
        // QAction::text() keeps the "&" that marks the shortcut letter, so the expected entries
        // carry it too.
        QCOMPARE(texts, entries);
        // The menu is shared by the three tabs. Left open, it would make the next round's
        // visibility check pass without a click having worked.
        page.addMenu()->hide();
    }
    // "添加任务" opens the task dialog to publish.
    page.addMenu()->actions().at(3)->trigger();
    QVERIFY(page.taskPage()->taskDialog()->isVisible());
    page.taskPage()->taskDialog()->hide();

    // "隐私设置" opens the privacy dialog centred on the cursor's x (kept on
    // the screen near its edges).
    QCursor::setPos(QPoint(400, 300));
    page.findChild<QPushButton *>(QStringLiteral("pushButton_privacySet"))->click();
    QVERIFY(page.privacyDialog()->isVisible());
    // The cursor's position is read back, as a platform may not move the cursor to the point asked
    // for.
    QCOMPARE(page.privacyDialog()->y(), QCursor::pos().y());
    // A dialog 300 wide with the cursor at x 400 would start at 250. This holds only while the
    // dialog fits on the screen there.
    QCOMPARE(page.privacyDialog()->x(), QCursor::pos().x() - page.privacyDialog()->width() / 2);
    page.privacyDialog()->hide();
}

void tst_WigMsgTaskManager::chatSearch()
{
    // The same two hits answer any keyword: one friend and one group, hence two rows in the
    // pop-up.
    m_service.onAction(
        kController, QStringLiteral("searchChat"),
        FakeService::Reply::json(
            R"({"friendList":[{"allUserId":"u1002","memberAccount":"lawyer_li","name":"李思涵"}],
                "teamList":[{"groupId":"@TGS#case2026001","name":"（2026）浙0106民初1234号 买卖合同纠纷"}]})"));
    WigMsgTaskManager page;
    page.resize(900, 600);
    page.show();
    // One pop-up belongs to the page and serves the search fields of both the messages and the
    // friends tab.
    WigSarchChat *popup = page.searchPopup();
    QVERIFY(!popup->isVisible());

    // Typing lays the pop-up over the conversation list: friends, then groups.
    page.messagePage()
        ->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"))
        ->setText(QStringLiteral("李"));
    // The pop-up shows as soon as text is entered; its rows follow with the reply.
    QVERIFY(popup->isVisible());
    // listGeometry() is relative to the messages page, so the stack's y is added to get the page's
    // own coordinates. A list at y 50 in a stack at y 60 belongs at 110.
    const int top = page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->y();
    QCOMPARE(popup->geometry(), page.messagePage()->listGeometry().translated(0, top));
    QTRY_COMPARE(popup->table()->rowCount(), 2);
    QCOMPARE(m_service.requestsFor(kController, QStringLiteral("searchChat")).first().field("keyword"),
             QStringLiteral("李"));
    // Clearing hides it.
    page.messagePage()->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"))->clear();
    QVERIFY(!popup->isVisible());
    // The old hits are dropped together with the pop-up. The later wait for two rows can then only
    // be met by a new reply.
    QCOMPARE(popup->table()->rowCount(), 0);

    // A hit found from the friends tab opens its conversation on the messages tab.
    page.showPage(QString(), Common::TaskMsgPageFriends, 0);
    // Both tabs have a field named lineEdit_sarch, so the search has to start from the friends
    // page.
    page.friendPage()
        ->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"))
        ->setText(QStringLiteral("李"));
    QVERIFY(popup->isVisible());
    QTRY_COMPARE(popup->table()->rowCount(), 2);
    // Friends come before groups, so row 0 is the friend, and the conversation opened is named by
    // the friend's memberAccount.
    QTest::mouseClick(popup->table()->rowWidget(0), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QVERIFY(showsTab(page, "pushButton_message", page.messagePage()));
    QCOMPARE(convModel(page.messagePage())->currentItem().convId, QStringLiteral("lawyer_li"));
}

void tst_WigMsgTaskManager::taskTabAndNavigation()
{
    // fromModuleId ties a task to its group: tk5001 belongs to @TGS#task5001, and tk5002 to
    // @TGS#task5002.
    m_service.onAction(
        kController, QStringLiteral("getTeamGroupList"),
        FakeService::Reply::json(
            R"([{"teamId":"tg6003","groupId":"@TGS#task5001","name":"任务：整理买卖合同纠纷证据目录",
                 "teamType":"task","fromModuleId":"tk5001"},
                {"teamId":"tg6004","groupId":"@TGS#task5002","name":"任务：起草民事起诉状",
                 "teamType":"task","fromModuleId":"tk5002"}])"));
    WigMsgTaskManager page;
    page.show();
    // A task card asks for the task tab with its task's group open.
    page.showPage(QStringLiteral("tk5001"), Common::TaskMsgPageTask, 0);
    QVERIFY(showsTab(page, "pushButton_taskAssignment", page.taskPage()));
    ConvListModel *tasks = page.taskPage()->model();
    // The task's group is not known until this list arrives, so the page has to keep the requested
    // id until then.
    QTRY_COMPARE(tasks->rowCount(), 2);
    // The task id tk5001 has been turned into the conversation id of its group.
    QTRY_COMPARE(tasks->currentItem().convId, QStringLiteral("@TGS#task5001"));
    QCOMPARE(page.taskPage()->chatWidget()->convInfo().conv_id, QStringLiteral("@TGS#task5001"));
    // The newest task conversation is on top, with its last message.
    QCOMPARE(tasks->itemAt(0).convId, QStringLiteral("@TGS#task5002"));
    // The service's reply holds no messages, so this text comes from the seeded conversation. The
    // group is second in that reply but first in the list, which shows that rows are ordered by
    // message time.
    QCOMPARE(tasks->itemAt(0).lastMsg, QStringLiteral("起诉状初稿已改好，请张律师审阅。"));
    // The message stays unread because the other task's conversation was opened, not this one.
    QCOMPARE(tasks->itemAt(0).unReadNum, 1);
}

// Runs the slots in the order of their declaration, with init before each test and cleanupTestCase
// at the end.
QTEST_MAIN(tst_WigMsgTaskManager)
#include "tst_WigMsgTaskManager.moc"
