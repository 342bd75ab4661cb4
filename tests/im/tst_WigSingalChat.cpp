/*
 * Walks the standalone chat frame through a group, its members' one-to-one chats and the way back,
 * with one IM login shared by both tests. The frame is given a flag and a conversation, asks the
 * fake service for the group's details, and fills the notice and the member list from the answer.
 * Its own conversation stays the group while the pane shows a member, and that difference decides
 * whether a return leads back to the group or out of the frame. The tests emit the pane's
 * signalFanhui themselves to play the return.
 */
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "devservice/core/FakeService.h"
#include "im/WigChatWidget.h"
#include "im/WigSingalChat.h"
#include "im/WigsingalChatMemberItem.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupList.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace Control = ImSdkTestControl;

namespace {

const QString kController = QStringLiteral("teamOrgGroupController");

// One answer to getTeamDetail. An account "li" becomes a member with the id "id-li" and the name
// "名li"; an empty list of accounts gives an empty memberList, and the notice travels as the
// group's introduction.
QByteArray groupDetail(const QString &notice, const QStringList &accounts)
{
    QStringList members;
    for (const QString &account : accounts)
        members << QStringLiteral(R"({"allUserId":"id-%1","memberAccount":"%1","name":"名%1"})").arg(account);
    return QStringLiteral(R"({"teamInfo":{"groupId":"g1","introduction":"%1","memberList":[%2]},
        "memberBean":{"msgFlag":"AcceptAndNotify"}})")
        .arg(notice, members.join(','))
        .toUtf8();
}

} // namespace

// The standalone chat frame: the group's notice and members beside the
// pane, a member's one-to-one chat and the way back.
class tst_WigSingalChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupMembersAndMemberChat();
    void emptyGroupAndPersonFrame();

private:
    // Reads the records behind the rows and not their widgets, so it also works for rows the mouse
    // has never touched.
    QStringList accounts(WigSingalChat &frame) const;
    // Moves the mouse over a member's row: the row widget standing there.
    WigsingalChatMemberItem *hoverRow(WigSingalChat &frame, int row) const;

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
};

void tst_WigSingalChat::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.memberAccount = QStringLiteral("lawyer_zhang");
    Global::instance()->setUserInfo(user);
    // The server object has to exist before the login, and the spy has to be connected before
    // login() is called, or the answer could be missed.
    ImServer::instance();
    IMServerObject login;
    QSignalSpy spy(&login, &IMServerObject::signalLogin);
    login.login(QStringLiteral("lawyer_zhang"), QStringLiteral("sig"));
    QVERIFY(spy.wait(TestEnv::waitMs));
}

// The library comes to rest before the server object is deleted, so no callback arrives for it
// afterwards.
void tst_WigSingalChat::cleanupTestCase()
{
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
}

QStringList tst_WigSingalChat::accounts(WigSingalChat &frame) const
{
    QStringList found;
    RowWidgetView *members = frame.memberList();
    for (int row = 0; row < members->rowCount(); ++row)
        found << members->record(row).value<FriendNet::FriendGroupMember>().memberAccount;
    return found;
}

WigsingalChatMemberItem *tst_WigSingalChat::hoverRow(WigSingalChat &frame, int row) const
{
    // Row positions are relative to the viewport, so the screen point, the event and the later
    // lookup all use it.
    RowWidgetView *members = frame.memberList();
    const QPoint at = members->visualRect(members->model()->index(row, 0)).center();
    QCursor::setPos(members->viewport()->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(members->viewport(), &move);
    QWidget *under = members->viewport()->childAt(at);
    // The innermost widget under the mouse is usually part of the row, so this climbs to the row
    // itself. With no such row the result is null, which is why the callers that click check it.
    while (under && !qobject_cast<WigsingalChatMemberItem *>(under))
        under = under->parentWidget();
    return qobject_cast<WigsingalChatMemberItem *>(under);
}

void tst_WigSingalChat::groupMembersAndMemberChat()
{
    // Counts the answers given. After a return the list holds the same two accounts as before, so
    // the rows alone would not show that the details were asked for again.
    std::atomic<int> detailAnswers{0};
    m_service.onAction(
        kController, QStringLiteral("getTeamDetail"), [&detailAnswers](const FakeService::Request &) {
            ++detailAnswers;
            return FakeService::Reply::json(groupDetail(QStringLiteral("开庭时间：1月12日"), {"li", "wang"}));
        });
    WigSingalChat frame(nullptr);
    frame.resize(904, 590);
    frame.show();
    QSignalSpy back(&frame, &WigSingalChat::signalFanhui);
    auto *side = frame.findChild<QFrame *>(QStringLiteral("frame_singalBg"));
    auto *notice = frame.findChild<QLabel *>(QStringLiteral("label_chatGroupgg"));
    WigChatWidget *pane = frame.chatWidget();

    ImServerDefine::ConvInfo group;
    group.conv_id = QStringLiteral("g1");
    group.conv_name = QStringLiteral("案件群");
    group.conv_type = 2;
    // The flag is set before the conversation, here and in the other test, so that the frame knows
    // its kind when the conversation arrives.
    frame.setFlag(QStringLiteral("singalGroup"));
    frame.setConvInfo(group);
    QVERIFY(side->isVisible());
    QCOMPARE(pane->convInfo().conv_id, QStringLiteral("g1"));
    QTRY_COMPARE(accounts(frame).size(), 2);
    const auto request = m_service.requestsFor(kController, QStringLiteral("getTeamDetail")).first();
    QCOMPARE(request.field(QStringLiteral("allUserId")), QStringLiteral("u1001"));
    QCOMPARE(request.field(QStringLiteral("groupId")), QStringLiteral("g1"));
    QCOMPARE(notice->text(), QStringLiteral("开庭时间：1月12日"));
    // One row per member.
    QCOMPARE(accounts(frame), QStringList({"li", "wang"}));
    // Compares the live widget's member with the record order, so a click on row 1 really concerns
    // wang.
    QCOMPARE(hoverRow(frame, 1)->member().memberAccount, QStringLiteral("wang"));

    // A member's double click opens the one-to-one chat; a second member's
    // too; one return comes back to the group with fresh rows.
    WigsingalChatMemberItem *first = hoverRow(frame, 0);
    QVERIFY(first);
    QTest::mouseDClick(first, Qt::LeftButton);
    QCOMPARE(pane->convInfo().conv_id, QStringLiteral("li"));
    QCOMPARE(pane->convInfo().conv_name, QStringLiteral("名li"));
    QCOMPARE(pane->convInfo().conv_type, 1u);
    QVERIFY(!side->isVisible());
    QVERIFY(notice->text().isEmpty());
    // Only the pane has moved on to the member; the frame keeps the group, which is where the
    // return leads.
    QCOMPARE(frame.convInfo().conv_id, QStringLiteral("g1"));
    // The column is hidden in the one-to-one chat: the second member is
    // double-clicked from the group again.
    emit pane->signalFanhui();
    QTRY_COMPARE(detailAnswers.load(), 2);
    QTRY_COMPARE(accounts(frame).size(), 2);
    // Looked up again, since the list was refilled after the return and a pointer from the earlier
    // rows would be out of date.
    WigsingalChatMemberItem *second = hoverRow(frame, 1);
    QVERIFY(second);
    QTest::mouseDClick(second, Qt::LeftButton);
    QCOMPARE(pane->convInfo().conv_id, QStringLiteral("wang"));

    emit pane->signalFanhui();
    // Coming back from a member's chat is handled inside the frame; its owner hears nothing of it.
    QCOMPARE(back.size(), 0);
    QCOMPARE(pane->convInfo().conv_id, QStringLiteral("g1"));
    QVERIFY(side->isVisible());
    QTRY_COMPARE(detailAnswers.load(), 3);
    // The counter rises when the service answers, which is before the frame has the answer. The
    // notice was emptied on leaving the group, so its text shows that the details have arrived.
    QTRY_COMPARE(notice->text(), QStringLiteral("开庭时间：1月12日"));
    QCOMPARE(accounts(frame).size(), 2);

    // From the group the return goes to the owner.
    emit pane->signalFanhui();
    // The same signal as before, but now the pane already shows the frame's own group, so it is
    // passed on.
    QCOMPARE(back.size(), 1);

    // The members button opens the group's detail panel.
    frame.findChild<QPushButton *>(QStringLiteral("pushButton_chatPersons"))->click();
    QVERIFY(frame.groupList());
    QVERIFY(frame.groupList()->detailPanel()->isVisible());
    // A child cannot be visible inside a hidden parent, so the panel must stand on its own, apart
    // from the list it belongs to.
    QVERIFY(!frame.groupList()->isVisible());
    // Closes the panel, so it is not left open when the frame goes out of scope.
    frame.groupList()->detailPanel()->hide();
}

void tst_WigSingalChat::emptyGroupAndPersonFrame()
{
    m_service.onAction(kController, QStringLiteral("getTeamDetail"),
                       FakeService::Reply::json(groupDetail(QString(), {})));
    WigSingalChat frame(nullptr);
    frame.show();
    QSignalSpy back(&frame, &WigSingalChat::signalFanhui);

    ImServerDefine::ConvInfo group;
    group.conv_id = QStringLiteral("g1");
    group.conv_type = 2;
    frame.setFlag(QStringLiteral("singalGroup"));
    frame.setConvInfo(group);
    // The member count is 0 before and after the answer and cannot be waited for; the label's
    // "empty" property changes only with the answer.
    QTRY_VERIFY(frame.findChild<QLabel *>(QStringLiteral("label_chatGroupgg"))->property("empty").toBool());
    QCOMPARE(frame.memberList()->rowCount(), 0);

    // A frame opened for a person returns at once.
    ImServerDefine::ConvInfo person;
    // The same frame has just shown a group. Its conversation is now a person, so there is no
    // group left to go back to and the first return must reach the owner.
    person.conv_id = QStringLiteral("li");
    person.conv_type = 1;
    frame.setFlag(QStringLiteral("singalC2C"));
    frame.setConvInfo(person);
    QVERIFY(!frame.findChild<QFrame *>(QStringLiteral("frame_singalBg"))->isVisible());
    emit frame.chatWidget()->signalFanhui();
    QCOMPARE(back.size(), 1);
    // The return has not changed the frame's conversation back to the group shown earlier.
    QCOMPARE(frame.convInfo().conv_type, 1u);
}

QTEST_MAIN(tst_WigSingalChat)
#include "tst_WigSingalChat.moc"
