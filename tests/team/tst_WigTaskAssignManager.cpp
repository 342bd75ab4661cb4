/*
 * Drives the task-assignment chat tab against two fakes: a service that supplies the task groups
 * and a controllable IM SDK that supplies conversations and events. A test may replace a service
 * route, then calls openPage, which seeds the SDK, logs in and only then builds the page. The
 * checks read the page's model, its chat pane and the calls both fakes recorded. Routes and
 * recorded requests are shared through m_service, so init clears them before each test, and
 * cleanup takes the page down before the IM server it works with.
 */
#include "common/Global.h"
#include "devservice/core/FakeService.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigChatWidget.h"
#include "im/WigTaskAssignManager.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "team/DlgAddEditTask.h"
#include "team/WigGroupChatDetail.h"
#include "team/net/FriendOption.h"
#include "tests/support/TestEnv.h"

#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace Control = ImSdkTestControl;

namespace {

// openPage passes this id both to setConvList and to login, so the seeded conversations belong to
// the user who logs in.
const std::string kUser = "lawyer_zhang";
const QString kGroups = QStringLiteral("teamOrgGroupController");

// Builds one SDK conversation whose last message carries the time that orders the rows. Each arg
// call fills the lowest marker still left, wherever it occurs, so the calls must follow the marker
// numbers: id, type, unread, time. conv("t2", 2, 10, 3) gives type 2, three unread and a last
// message with client time 10 and text "t10".
QString conv(const QString &id, int type, int time, int unread = 0)
{
    return QStringLiteral(R"({"conv_id": "%1", "conv_type": %2, "conv_unread_num": %3,
        "conv_is_has_lastmsg": true, "conv_last_msg": {"message_conv_id": "%1", "message_conv_type": %2,
        "message_client_time": %4, "message_status": 2,
        "message_elem_array": [{"elem_type": 0, "text_elem_content": "t%4"}]}})")
        .arg(id)
        .arg(type)
        .arg(unread)
        .arg(time);
}

// Task groups named after their IM group "tN", of the task "task-tN".
QByteArray taskGroups(const QStringList &ids)
{
    // For "t1" this gives teamId "team-t1", groupId "t1" and fromModuleId "task-t1". The groupId
    // ties the group to its SDK conversation; the fromModuleId is the task id that selectTaskGroup
    // takes and that the detail button asks for. An empty list yields "[]".
    QStringList groups;
    for (const QString &id : ids)
        groups << QStringLiteral(R"({"teamId":"team-%1","groupId":"%1","name":"任务%1","teamType":"task",
            "fromModuleId":"task-%1"})")
                      .arg(id);
    return ("[" + groups.join(',') + "]").toUtf8();
}

// Reads the rows from top to bottom, so one comparison checks which groups are listed, their order
// and that no group is there twice.
QStringList rowIds(const ConvListModel &model)
{
    QStringList ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids << model.itemAt(i).convId;
    return ids;
}

} // namespace

// The task-assignment tab: task groups as conversations beside the task chat.
class tst_WigTaskAssignManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, then init and cleanup around each test, so the service and
    // the user last for the whole run while routes, SDK state and the page are made anew.
    void initTestCase();
    void init();
    void cleanup();

    void loadOrderAndOpen();
    void conversationEvents();
    void searchDropsOlderReplies();
    void taskAndGroupButtons();
    void navigationOpensTheTasksGroup();

private:
    void openPage(const QStringList &convs, bool show = true);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    std::unique_ptr<WigTaskAssignManager> m_page;
    // Both pointers are borrowed from the page: openPage sets them, and they must not be used once
    // cleanup has reset m_page.
    ConvListModel *m_model = nullptr;
    QFrame *m_chatArea = nullptr;
};

void tst_WigTaskAssignManager::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.memberAccount = QString::fromStdString(kUser);
    Global::instance()->setUserInfo(user);
}

void tst_WigTaskAssignManager::init()
{
    Control::reset();
    m_service.clearRoutes();
    m_service.clearRequests();
    // Actions without a route of their own get an empty JSON object, so a test only has to set up
    // the answers it checks.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // The default list names all four groups in the order t1 to t4, which is the order expected
    // for groups without a conversation. A test that needs another answer registers the same
    // action again.
    m_service.onAction(kGroups, QStringLiteral("getTeamGroupList"),
                       FakeService::Reply::json(taskGroups({"t1", "t2", "t3", "t4"})));
}

void tst_WigTaskAssignManager::cleanup()
{
    // The page goes first, so that nothing of it is left to receive SDK callbacks while the wait
    // below lets pending work run out. Only then is the IM server deleted; openPage calls
    // instance() again for the next test.
    m_page.reset();
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
}

void tst_WigTaskAssignManager::openPage(const QStringList &convs, bool show)
{
    // The SDK knows all four groups, whatever conversations the test passes. conversationEvents
    // later removes one to play a group that is gone.
    for (const char *group : {"t1", "t2", "t3", "t4"})
        QVERIFY(Control::setGroup(
            QStringLiteral(R"({"group_detial_info_group_id":"%1"})").arg(group).toStdString()));
    QVERIFY(Control::setConvList(kUser, ("[" + convs.join(',') + "]").toStdString()));
    ImServer::instance();
    IMServerObject login;
    // The spy is attached before login is called, so the answer can't be missed. The page is built
    // only after it arrives.
    QSignalSpy spy(&login, &IMServerObject::signalLogin);
    login.login(QString::fromStdString(kUser), QStringLiteral("sig"));
    QVERIFY(spy.wait(TestEnv::waitMs));
    m_page = std::make_unique<WigTaskAssignManager>();
    m_model = m_page->model();
    m_chatArea = m_page->findChild<QFrame *>(QStringLiteral("frame_chatMsgWindow"));
    // With show false the page exists but has not been shown, which lets a test call
    // selectTaskGroup ahead of the first showing.
    if (show)
        m_page->show();
}

void tst_WigTaskAssignManager::loadOrderAndOpen()
{
    // Echoes the asked groupId, so each detail answer belongs to the group it was requested for.
    m_service.onAction(kGroups, QStringLiteral("getTeamDetail"), [](const FakeService::Request &request) {
        return FakeService::Reply::json(QStringLiteral(R"({"teamInfo":{"groupId":"%1"},
            "memberBean":{"msgFlag":"AcceptNotNotify"}})")
                                            .arg(request.field(QStringLiteral("groupId")))
                                            .toUtf8());
    });
    // The input covers four cases. t3 (time 30) and t2 (time 10) are group conversations and sort
    // by time. x is the newest at 99 but isn't among the service's groups, so it gets no row. t4
    // has a conversation of type 1 rather than 2, so its time 50 doesn't count and it stays behind
    // t1.
    openPage({conv("t2", 2, 10, 3), conv("x", 2, 99), conv("t3", 2, 30), conv("t4", 1, 50)});
    QTRY_COMPARE(m_service.requestsFor(kGroups, QStringLiteral("getTeamGroupList")).size(), 1);
    const auto lists = m_service.requestsFor(kGroups, QStringLiteral("getTeamGroupList"));
    QCOMPARE(lists.first().field(QStringLiteral("allUserId")), QStringLiteral("u1001"));
    QCOMPARE(lists.first().field(QStringLiteral("teamType")), QStringLiteral("task"));
    // The two filters must be sent even when they are empty; hasField tells an empty field from
    // one left out.
    QVERIFY(lists.first().hasField(QStringLiteral("keyword")) && lists.first().field("keyword").isEmpty());
    QVERIFY(lists.first().hasField(QStringLiteral("friend")) && lists.first().field("friend").isEmpty());
    // Groups with a conversation first, newest first; the rest in the
    // service's order. The newest opens.
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"t3", "t2", "t1", "t4"}));
    QCOMPARE(m_model->itemAt(1).unReadNum, 3);
    // Row 2 is t1, which has no conversation and so shows no last message.
    QCOMPARE(m_model->itemAt(2).lastMsg, QString());
    QCOMPARE(m_model->currentItem().convId, QStringLiteral("t3"));
    QCOMPARE(m_page->chatWidget()->convInfo().conv_id, QStringLiteral("t3"));
    QVERIFY(m_chatArea->isVisible());
    QTRY_COMPARE(m_model->itemAt(0).recvOpt, QStringLiteral("AcceptNotNotify"));
    QTRY_COMPARE(m_service.requestsFor(kGroups, QStringLiteral("getTeamDetail")).size(), 2);

    // Opening an unread row reports it read.
    Control::clearCalls();
    // Emits the delegate's click signal directly for row 1, which is t2 with its three unread
    // messages.
    emit qobject_cast<ConvListDelegate *>(m_page->listView()->itemDelegate())->SigItemClicked(1);
    QCOMPARE(m_page->chatWidget()->convInfo().conv_id, QStringLiteral("t2"));
    QCOMPARE(m_model->itemAt(1).unReadNum, 0);
    // Lets the SDK finish its work before the calls are counted. The calls were cleared just
    // before the click, so the one report found belongs to t2 and not to the opening of t3.
    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::callsTo("TIMMsgReportReaded").size(), size_t(1));

    // Shown again, the tab loads anew.
    m_page->hide();
    m_page->show();
    QTRY_COMPARE(m_service.requestsFor(kGroups, QStringLiteral("getTeamGroupList")).size(), 2);
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"t3", "t2", "t1", "t4"}));
}

void tst_WigTaskAssignManager::conversationEvents()
{
    openPage({conv("t2", 2, 10), conv("t3", 2, 30)});
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"t3", "t2", "t1", "t4"}));

    // Add events and other conversations change nothing.
    Control::pushConvEvent(TIMConvEvent_Added, ("[" + conv("t1", 2, 90) + "]").toStdString());
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("x", 2, 90) + "]").toStdString());
    // An older update stays in place; a newer one goes to the top.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("t4", 2, 20, 1) + "]").toStdString());
    // The row doesn't move, so its unread count is the visible sign that the update has arrived.
    // Time 20 is older than the 30 of t3 at the top, and t4 stays last even though t2 is older
    // still.
    QTRY_COMPARE(m_model->itemAt(3).unReadNum, 1);
    QCOMPARE(rowIds(*m_model), (QStringList{"t3", "t2", "t1", "t4"}));
    QVERIFY(!m_model->contains(QStringLiteral("x")));
    // Time 40 beats the 30 of t3, so t1 moves from third place to the top. The open chat stays
    // with t3.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("t1", 2, 40) + "]").toStdString());
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"t1", "t3", "t2", "t4"}));

    // Deleting the shown group's conversation hides the chat.
    QCOMPARE(m_page->chatWidget()->convInfo().conv_id, QStringLiteral("t3"));
    Control::pushConvEvent(TIMConvEvent_Deleted, ("[" + conv("t3", 2, 30) + "]").toStdString());
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"t1", "t2", "t4"}));
    QVERIFY(!m_chatArea->isVisible());

    // A group back without a row asks its info; a group that is gone loses
    // its row again.
    Control::removeGroup("t3");
    // The spy watches the page's own IM object; searching direct children only keeps out objects
    // that belong to widgets inside the page.
    QSignalSpy infos(m_page->findChild<IMServerObject *>(QString(), Qt::FindDirectChildrenOnly),
                     &IMServerObject::signalGetGroupInfoList);
    // Time 50 would put t3 at the top if the group still existed. The order is checked only after
    // the info answer, which is what decides whether the row may stay.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("t3", 2, 50) + "]").toStdString());
    QVERIFY(infos.wait(TestEnv::waitMs));
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"t1", "t2", "t4"}));
}

void tst_WigTaskAssignManager::searchDropsOlderReplies()
{
    // An empty keyword is answered at once with four groups, any other after 500 ms with t2 alone.
    // The search answer therefore comes in after the answer to the cleared field, though it was
    // asked first.
    m_service.onAction(kGroups, QStringLiteral("getTeamGroupList"), [](const FakeService::Request &request) {
        const QString keyword = request.field(QStringLiteral("keyword"));
        if (keyword.isEmpty())
            return FakeService::Reply::json(taskGroups({"t1", "t2", "t3", "t4"}));
        FakeService::Reply reply = FakeService::Reply::json(taskGroups({"t2"}));
        reply.delayMs = 500;
        return reply;
    });
    openPage({});
    QTRY_COMPARE(m_model->rowCount(), 4);
    // Attached after the first load is done, so the two replies awaited below are those for the
    // keyword and for the cleared field.
    QSignalSpy replies(m_page->findChild<FriendOption *>(QString(), Qt::FindDirectChildrenOnly),
                       &FriendOption::signalGetTeamGroupListReply);
    auto *search = m_page->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"));
    search->setText(QStringLiteral("起诉"));
    // Checked without waiting: the old rows must go when the text changes, not when the answer
    // comes.
    QCOMPARE(m_model->rowCount(), 0);
    search->clear();
    // The keyword's late answer is dropped: every group once.
    QTRY_COMPARE(replies.size(), 2);
    QCOMPARE(rowIds(*m_model), (QStringList{"t1", "t2", "t3", "t4"}));
    const auto lists = m_service.requestsFor(kGroups, QStringLiteral("getTeamGroupList"));
    // One request each for the showing, the keyword and the cleared field. The keyword is looked
    // for in all of them, so the test doesn't depend on the order in which they reached the
    // service.
    QCOMPARE(lists.size(), 3);
    QVERIFY(std::any_of(lists.cbegin(), lists.cend(), [](const FakeService::Request &request) {
        return request.field(QStringLiteral("keyword")) == QStringLiteral("起诉");
    }));
}

void tst_WigTaskAssignManager::taskAndGroupButtons()
{
    m_service.onAction(QStringLiteral("teamCaseTaskController"), QStringLiteral("getTeamCaseTask"),
                       FakeService::Reply::json(R"({"id":"task-t3","name":"起草起诉状"})"));
    openPage({conv("t3", 2, 30)});
    QTRY_COMPARE(m_model->currentItem().convId, QStringLiteral("t3"));

    // The detail button opens the group's task in the task dialog.
    m_page->chatWidget()->findChild<QPushButton *>(QStringLiteral("pushButton_chatPersons"))->click();
    QVERIFY(m_page->taskDialog()->isVisible());
    // The id sent is the group's fromModuleId, "task-t3", and not its groupId "t3".
    QTRY_COMPARE(m_service.requestsFor("teamCaseTaskController", "getTeamCaseTask").size(), 1);
    QCOMPARE(m_service.requestsFor("teamCaseTaskController", "getTeamCaseTask")
                 .first()
                 .field(QStringLiteral("id")),
             QStringLiteral("task-t3"));
    m_page->taskDialog()->hide();

    // The edit button opens the group's panel.
    m_service.clearRequests();
    m_page->chatWidget()->findChild<QPushButton *>(QStringLiteral("pushButton_chatEdit"))->click();
    QVERIFY(m_page->groupDetail()->isVisible());
    // Loading the page asks for team details too, so the requests were cleared before the click to
    // count only the panel's own.
    QTRY_COMPARE(m_service.requestsFor(kGroups, QStringLiteral("getTeamDetail")).size(), 1);
    QCOMPARE(m_service.requestsFor(kGroups, QStringLiteral("getTeamDetail")).first().field("groupId"),
             QStringLiteral("t3"));
    m_page->groupDetail()->hide();

    // A rename in the panel reaches the row and the pane.
    emit m_page->groupDetail()->signalRenameGroup(QStringLiteral("t3"), QStringLiteral("新名"));
    QCOMPARE(m_model->nameOfConv(QStringLiteral("t3")), QStringLiteral("新名"));
    QCOMPARE(m_page->chatWidget()->convInfo().conv_name, QStringLiteral("新名"));

    // The add button asks for the menu; the menu's entry publishes a task.
    QSignalSpy add(m_page.get(), &WigTaskAssignManager::signalAddClicked);
    m_page->findChild<QPushButton *>(QStringLiteral("pushButton_addTaskGroup"))->click();
    QCOMPARE(add.size(), 1);
    m_page->slotAddTask();
    QVERIFY(m_page->taskDialog()->isVisible());
    m_page->taskDialog()->hide();

    // After a reload without the group, the detail button does nothing.
    m_service.onAction(kGroups, QStringLiteral("getTeamGroupList"), FakeService::Reply::json("[]"));
    m_service.clearRequests();
    // The dialog's update signal makes the tab load its list again, now with the empty answer.
    emit m_page->taskDialog()->signalUpdateTaskList();
    QTRY_COMPARE(m_service.requestsFor(kGroups, QStringLiteral("getTeamGroupList")).size(), 1);
    QTRY_COMPARE(m_model->rowCount(), 0);
    // Raises the pane's signal directly, since the chat pane may still hold t3 although its row is
    // gone. The dialog was hidden above, so it would be visible only if this had opened it.
    emit m_page->chatWidget()->signalChatWidgetInfo();
    QVERIFY(!m_page->taskDialog()->isVisible());
}

void tst_WigTaskAssignManager::navigationOpensTheTasksGroup()
{
    openPage({conv("t2", 2, 10), conv("t3", 2, 30)}, false);
    // Asked before the tab shows: the task's group opens, not the newest.
    m_page->selectTaskGroup(QStringLiteral("task-t1"));
    m_page->show();
    QTRY_COMPARE(m_model->rowCount(), 4);
    // t1 has no conversation and stands third, so it can only be current because of the request
    // made before showing.
    QTRY_COMPARE(m_model->currentItem().convId, QStringLiteral("t1"));
    QCOMPARE(m_page->chatWidget()->convInfo().conv_id, QStringLiteral("t1"));

    // The wish is used once: the next load opens the newest.
    m_page->hide();
    m_page->show();
    QTRY_COMPARE(m_service.requestsFor(kGroups, QStringLiteral("getTeamGroupList")).size(), 2);
    QTRY_COMPARE(m_model->currentItem().convId, QStringLiteral("t3"));

    // Shown already, the tab opens the group at once.
    m_page->selectTaskGroup(QStringLiteral("task-t2"));
    // Compared without waiting: the rows are loaded, so the group must open within the call
    // itself.
    QCOMPARE(m_model->currentItem().convId, QStringLiteral("t2"));
}

// The class is declared in this source file, so its moc output has to be included after it;
// without that the Q_OBJECT members are undefined at link time.
QTEST_MAIN(tst_WigTaskAssignManager)
#include "tst_WigTaskAssignManager.moc"
