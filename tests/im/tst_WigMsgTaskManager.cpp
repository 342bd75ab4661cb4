#include "FakeService.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "im/ChatListModel.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/IMServerObject.h"
#include "im/ImServer.h"
#include "im/WigChatWidget.h"
#include "im/WigMsgTaskManager.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupItem.h"
#include "team/WigGroupList.h"
#include "team/WigMsgFriendManager.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendList.h"
#include "tests/support/TestEnv.h"

#include <QListView>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace Control = ImSdkTestControl;

namespace {

const QString kController = QStringLiteral("teamOrgGroupController");

// Logs in to the seeded world as 张明远.
bool logIn()
{
    // As in the program, the network stack is set up on this thread before
    // head pictures are fetched on worker threads.
    {
        QNetworkAccessManager manager;
    }
    if (!Control::loadWorld(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"))
        return false;
    IMServerObject login;
    QSignalSpy loggedIn(&login, &IMServerObject::signalLogin);
    login.login(QStringLiteral("lawyer_zhang"), QStringLiteral("sig"));
    return loggedIn.wait(5000);
}

QByteArray chatGroup(const QString &groupId, const QString &name)
{
    return QStringLiteral(R"({"teamInfo":{"allUserId":"u1001","teamType":"","teamId":"tg-%1","name":"%2",
        "groupId":"%1","memberList":[{"allUserId":"u1001","name":"张明远","role":"Admin"}]},
        "memberBean":{"msgFlag":"AcceptAndNotify"}})")
        .arg(groupId, name)
        .toUtf8();
}

} // namespace

// The messages page as it stands until its task tab is written: the
// conversation page over the seeded world and the friends page.
class tst_WigMsgTaskManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void seededConversationsAndHistory();
    void groupsFromTheChatAndTheTabs();

private:
    TestEnv::Sandbox m_sandbox;
    FakeService m_service;
};

void tst_WigMsgTaskManager::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    user.memberAccount = QStringLiteral("lawyer_zhang");
    Global::instance()->setUserInfo(user);
}

void tst_WigMsgTaskManager::seededConversationsAndHistory()
{
    QVERIFY(logIn());

    {
        WigMsgTaskManager page;
        auto *convView = page.findChild<QListView *>(QStringLiteral("ChatConvListView"));
        auto *chatView = page.findChild<QListView *>(QStringLiteral("ChatListView"));
        QVERIFY(convView && chatView);
        auto *convs = qobject_cast<ConvListModel *>(convView->model());
        auto *chat = qobject_cast<ChatListModel *>(chatView->model());
        QTRY_COMPARE_WITH_TIMEOUT(convs->rowCount(), 7, 5000);
        // Newest first, named after the profiles and the group.
        for (int i = 1; i < convs->rowCount(); ++i)
            QVERIFY(convs->convInfoAt(i - 1).conv_last_msg.message_client_time >=
                    convs->convInfoAt(i).conv_last_msg.message_client_time);
        QTRY_VERIFY_WITH_TIMEOUT(convs->contains(QStringLiteral("lawyer_li")) &&
                                     convs->nameOf(QStringLiteral("lawyer_li")) == QStringLiteral("李思涵"),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(convs->nameOf(QStringLiteral("@TGS#case2026001")),
                                  QStringLiteral("（2026）浙0106民初1234号 买卖合同纠纷"), 5000);

        int row = 0;
        while (convs->itemAt(row).convId != QLatin1String("lawyer_li"))
            ++row;
        emit static_cast<ConvListDelegate *>(convView->itemDelegate())->SigItemClicked(row);
        QTRY_VERIFY_WITH_TIMEOUT(chat->rowCount() > 5, 5000);
        QVERIFY(convs->currentItem().convId == QLatin1String("lawyer_li"));
        // The seeded chat is longer than one page.
        QVERIFY(chat->isFirstMoreItem());

        // The customer-service request reaches the conversation page.
        page.openCustomerService();
        QCOMPARE(convs->itemAt(0).convId, QStringLiteral("VKQCustomerService"));
        QCOMPARE(convs->currentItem().convId, QStringLiteral("VKQCustomerService"));
        QCOMPARE(page.customerServiceRequests(), 1);
    }
    QVERIFY(Control::waitForIdle(10000));
    delete ImServer::instance();
}

void tst_WigMsgTaskManager::groupsFromTheChatAndTheTabs()
{
    QVERIFY(logIn());
    const QString chat = QStringLiteral("@TGS#chat6001");
    const QString team = QStringLiteral("@TGS#team6002");
    m_service.onAction(
        kController, QStringLiteral("getTeamDetail"), [chat](const FakeService::Request &request) {
            const QString id = request.field(QStringLiteral("groupId"));
            return FakeService::Reply::json(chatGroup(id, id == chat ? "明远律师交流群" : "明远诉讼团队"));
        });
    m_service.onAction(kController, QStringLiteral("deleteTeamGroup"),
                       FakeService::Reply::json(R"({"result":true})"));
    m_service.onAction(
        kController, QStringLiteral("getTeamGroupList"), [](const FakeService::Request &request) {
            if (request.field(QStringLiteral("teamType")) == QLatin1String("organization"))
                return FakeService::Reply::json(
                    R"([{"allUserId":"u1002","teamType":"organization","teamId":"tg6002","name":"明远诉讼团队",
                    "groupId":"@TGS#team6002"}])");
            return FakeService::Reply::json("[]");
        });
    {
        WigMsgTaskManager page;
        page.show();
        auto *convView = page.findChild<QListView *>(QStringLiteral("ChatConvListView"));
        auto *convs = qobject_cast<ConvListModel *>(convView->model());
        QTRY_VERIFY_WITH_TIMEOUT(convs->contains(chat), 5000);
        int row = 0;
        while (convs->itemAt(row).convId != chat)
            ++row;
        emit static_cast<ConvListDelegate *>(convView->itemDelegate())->SigItemClicked(row);
        QCOMPARE(page.findChild<WigChatWidget *>()->convInfo().conv_id, chat);

        // The group chat's member button opens the group's panel.
        WigGroupChatDetail *panel = page.groupList()->detailPanel();
        page.findChild<WigChatWidget *>()
            ->findChild<QPushButton *>(QStringLiteral("pushButton_chatPersons"))
            ->click();
        QVERIFY(panel->isVisible());
        QTRY_COMPARE(panel->teamInfo().groupId, chat);

        // Dissolving it removes its conversation row.
        QTimer::singleShot(0, [] {
            if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget()))
                box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        });
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_quitFroupChat"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!convs->contains(chat), 5000);
        QVERIFY(!panel->isVisible());

        // The friends tab's team list lists the teams; a double click opens
        // the team's chat on the messages tab.
        auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        page.showPage(QString(), Common::TaskMsgPageFriends, 3);
        QCOMPARE(stack->currentWidget(), page.friendPage());
        QVERIFY(page.findChild<QPushButton *>(QStringLiteral("pushButton_friend"))->isChecked());
        QVERIFY(page.groupList()->isVisible());
        QCOMPARE(page.groupList()->groupType(), QStringLiteral("organization"));
        QTRY_COMPARE(page.groupList()->table()->rowCount(), 1);
        emit page.groupList()->itemAt(0)->signalSendMsg(team, QStringLiteral("明远诉讼团队"), 2);
        QVERIFY(page.findChild<QPushButton *>(QStringLiteral("pushButton_message"))->isChecked());
        QVERIFY(stack->currentWidget() != page.friendPage());
        QCOMPARE(convs->currentItem().convId, team);

        // The navigation to the friends page's group lists shows the list.
        page.showPage(QString(), Common::TaskMsgPageFriends, 2);
        QCOMPARE(stack->currentWidget(), page.friendPage());
        QCOMPARE(page.groupList()->groupType(), QString());
        QVERIFY(page.friendPage()
                    ->findChild<QPushButton *>(QStringLiteral("pushButton_friendGroup"))
                    ->isChecked());
        page.showPage(QString(), Common::TaskMsgPageMessages, 0);
        QVERIFY(stack->currentWidget() != page.friendPage());

        // A friend's card opens the one-to-one chat on the messages tab.
        page.findChild<QPushButton *>(QStringLiteral("pushButton_friend"))->click();
        QCOMPARE(stack->currentWidget(), page.friendPage());
        emit page.friendPage()->friendList()->detailCard()->signalSendMsg(QStringLiteral("lawyer_li"),
                                                                          QStringLiteral("李思涵"), 1);
        QVERIFY(page.findChild<QPushButton *>(QStringLiteral("pushButton_message"))->isChecked());
        QCOMPARE(convs->currentItem().convId, QStringLiteral("lawyer_li"));
    }
    QVERIFY(Control::waitForIdle(10000));
    delete ImServer::instance();
}

QTEST_MAIN(tst_WigMsgTaskManager)
#include "tst_WigMsgTaskManager.moc"
