/*
 * Tests the conversation list of the work bench against a scripted IM library and a fake web
 * service. Each test seeds conversations through logIn(), which also makes the host widget and the
 * list, then hands team members and groups to setChatList() and reads the resulting rows from the
 * model. Later changes come as pushed conversation events, and clicks as signals of the list's
 * delegate. Library answers arrive through the event loop, so most results are polled for.
 * cleanup() takes the widgets down before the IM singleton.
 */
#include "common/Global.h"
#include "devservice/core/FakeService.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigBenchChatList.h"
#include "im/WigChatWidget.h"
#include "im/WigSingalChat.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"

#include <QFrame>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace Control = ImSdkTestControl;

namespace {

// The account under which the conversations are stored and which logs in; with two different names
// the list would find no conversation.
const std::string kUser = "lawyer_zhang";

// The time is also the message text, so a row's preview tells which update reached it: conv("m1",
// 1, 10) has the last message "t10". Type 1 is a one-to-one conversation and type 2 a group.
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

// The account doubles as the conversation's id; that is how a member's row and a conversation find
// each other.
FriendNet::FriendGroupMember member(const QString &account)
{
    FriendNet::FriendGroupMember person;
    person.memberAccount = account;
    person.name = QStringLiteral("律师") + account;
    return person;
}

FriendNet::FriendGroup group(const QString &groupId)
{
    FriendNet::FriendGroup team;
    team.groupId = groupId;
    team.name = QStringLiteral("服务群") + groupId;
    return team;
}

QStringList rowIds(const ConvListModel &model)
{
    QStringList ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids << model.itemAt(i).convId;
    return ids;
}

} // namespace

// The work bench's conversation list: rows of the service team and group,
// filled and kept current from the IM library, and the chat frame slid over
// the work bench.
class tst_WigBenchChatList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyLists();
    void rowsInOrder();
    void updateEvents();
    void openAndReturn();

private:
    void logIn(const QStringList &convs);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    std::unique_ptr<QWidget> m_host;
    // A child of m_host, which deletes it; it points to a live widget only between logIn() and
    // cleanup().
    WigBenchChatList *m_list = nullptr;
};

void tst_WigBenchChatList::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Requests without a route of their own get an empty object, so the tests need not script what
    // the widgets ask the service.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.memberAccount = QString::fromStdString(kUser);
    Global::instance()->setUserInfo(user);
}

void tst_WigBenchChatList::init()
{
    Control::reset();
}

void tst_WigBenchChatList::cleanup()
{
    // The order matters: first the widgets that use the IM singleton, then the wait for calls
    // still under way, and only then the singleton itself. The next logIn() asks for the instance
    // again.
    m_host.reset();
    m_list = nullptr;
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
}

void tst_WigBenchChatList::logIn(const QStringList &convs)
{
    // The conversations have to be stored before the login and before the list is made, since the
    // list reads them from the library. The spy then holds the test until the login is answered.
    QVERIFY(Control::setConvList(kUser, ("[" + convs.join(',') + "]").toStdString()));
    ImServer::instance();
    IMServerObject login;
    QSignalSpy spy(&login, &IMServerObject::signalLogin);
    login.login(QString::fromStdString(kUser), QStringLiteral("sig"));
    QVERIFY(spy.wait(TestEnv::waitMs));
    m_host = std::make_unique<QWidget>();
    // The host is wider than the list (600 against 200), so openAndReturn() can tell a chat frame
    // that covers the host from one that covers just the list.
    m_host->resize(600, 400);
    m_list = new WigBenchChatList(m_host.get());
    m_list->resize(200, 400);
    m_host->show();
}

void tst_WigBenchChatList::emptyLists()
{
    logIn({});
    auto *frame = m_list->findChild<QFrame *>(QStringLiteral("benchChatList"));
    auto *view = m_list->findChild<QListView *>(QStringLiteral("listView"));
    QCOMPARE(frame->property("empty").toString(), QStringLiteral("true"));
    // A group without its IM group gets no row.
    m_list->setChatList({}, {group(QString())});
    QCOMPARE(m_list->model()->rowCount(), 0);
    QCOMPARE(frame->property("empty").toString(), QStringLiteral("true"));
    QVERIFY(view->isHidden());

    // A member needs no conversation to get a row, so one name is enough to end the empty state
    // and show the view.
    m_list->setChatList({member("a")}, {});
    QCOMPARE(frame->property("empty").toString(), QStringLiteral("false"));
    QVERIFY(!view->isHidden());
    QVERIFY(!m_list->chatFrame()->isVisible());
}

void tst_WigBenchChatList::rowsInOrder()
{
    // "x" is the newest conversation but belongs to no member, and the others are stored out of
    // order, so both the filter and the sorting have work to do.
    logIn({conv("m3", 1, 30), conv("x", 1, 99), conv("m1", 1, 10), conv("g1", 2, 50, 3)});
    m_list->setChatList({member("m1"), member("m2"), member("m3"), member("m4")}, {group("g1"), group("g2")});
    // Groups on top (the last one first, with or without a conversation),
    // then members with a conversation, newest first, then the others.
    QTRY_COMPARE(rowIds(*m_list->model()), (QStringList{"g2", "g1", "m3", "m1", "m2", "m4"}));
    // Rows count from 0: row 1 is g1 with its 3 unread messages, and row 3 is m1, whose time of 10
    // gives the text "t10".
    QCOMPARE(m_list->model()->unreadAt(1), 3);
    QCOMPARE(m_list->model()->itemAt(3).lastMsg, QStringLiteral("t10"));
    QVERIFY(!m_list->model()->contains(QStringLiteral("x")));

    // A new list replaces the rows.
    m_list->setChatList({member("m2")}, {});
    QTRY_COMPARE(rowIds(*m_list->model()), QStringList{"m2"});
}

void tst_WigBenchChatList::updateEvents()
{
    logIn({conv("m1", 1, 10), conv("m2", 1, 20), conv("g1", 2, 5)});
    m_list->setChatList({member("m1"), member("m2"), member("m3")}, {group("g1")});
    // m2 (20) stands before m1 (10), and m3 comes last because it has no conversation yet.
    QTRY_COMPARE(rowIds(*m_list->model()), (QStringList{"g1", "m2", "m1", "m3"}));

    // A member's update at least as new as row 1 moves to row 1; an older
    // one stays in place; add and delete events change nothing.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("m3", 1, 20) + "]").toStdString());
    // m3 arrives with 20, the same time as m2 in row 1. The tie is enough: m3 goes above m2, but
    // stays below the group in row 0.
    QTRY_COMPARE(rowIds(*m_list->model()), (QStringList{"g1", "m3", "m2", "m1"}));
    // 15 is older than the 20 in row 1, so m1 keeps row 3 while its unread count still becomes 2.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("m1", 1, 15, 2) + "]").toStdString());
    QTRY_COMPARE(m_list->model()->unreadAt(3), 2);
    QCOMPARE(rowIds(*m_list->model()), (QStringList{"g1", "m3", "m2", "m1"}));
    Control::pushConvEvent(TIMConvEvent_Added, ("[" + conv("m1", 1, 90) + "]").toStdString());
    Control::pushConvEvent(TIMConvEvent_Deleted, ("[" + conv("m2", 1, 90) + "]").toStdString());
    // Nobody's conversation is ignored.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("x", 1, 90) + "]").toStdString());
    // None of these three events may change the list, so there is no result to poll for. The
    // library is left to finish and the queued events are run; a row that moved wrongly would show
    // by then.
    QVERIFY(Control::waitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(rowIds(*m_list->model()), (QStringList{"g1", "m3", "m2", "m1"}));

    // The group without unread stays in place, with unread it goes to the top.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("m2", 1, 95) + "]").toStdString());
    QTRY_COMPARE(rowIds(*m_list->model()), (QStringList{"g1", "m2", "m3", "m1"}));
    m_list->setChatList({member("m1")}, {group("g1"), group("g2")});
    QTRY_COMPARE(rowIds(*m_list->model()), (QStringList{"g2", "g1", "m1"}));
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("g1", 2, 101) + "]").toStdString());
    // The new text is awaited first: it proves that the update has arrived, which makes the
    // unchanged order below meaningful.
    QTRY_COMPARE(m_list->model()->itemAt(1).lastMsg, QStringLiteral("t101"));
    QCOMPARE(rowIds(*m_list->model()), (QStringList{"g2", "g1", "m1"}));
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("g1", 2, 102, 1) + "]").toStdString());
    QTRY_COMPARE(rowIds(*m_list->model()), (QStringList{"g1", "g2", "m1"}));
}

void tst_WigBenchChatList::openAndReturn()
{
    logIn({conv("m1", 1, 10, 2), conv("g1", 2, 5)});
    m_list->setChatList({member("m1")}, {group("g1")});
    QTRY_COMPARE(rowIds(*m_list->model()), (QStringList{"g1", "m1"}));
    QTRY_COMPARE(m_list->model()->unreadAt(1), 2);
    WigSingalChat *frame = m_list->chatFrame();
    // The frame's parent is the host and not the list, or it would be clipped to the list's 200
    // pixels.
    QCOMPARE(frame->parentWidget(), m_host.get());
    Control::clearCalls();

    auto *delegate = qobject_cast<ConvListDelegate *>(
        m_list->findChild<QListView *>(QStringLiteral("listView"))->itemDelegate());
    emit delegate->SigItemClicked(1);
    // The count waits for the library's next update.
    QCOMPARE(m_list->model()->unreadAt(1), 2);
    QCOMPARE(frame->convInfo().conv_id, QStringLiteral("m1"));
    QCOMPARE(frame->convInfo().conv_type, 1u);
    QVERIFY(frame->isVisible());
    // Slid in to cover the host.
    QTRY_COMPARE(frame->geometry(), m_host->rect());
    QVERIFY(Control::waitForIdle());
    // Opening m1, with 2 unread, reports it read once. The calls were cleared before the click, so
    // this count holds nothing from the set-up.
    QCOMPARE(Control::callsTo("TIMMsgReportReaded").size(), size_t(1));

    // The frame's return slides it out and hides it.
    emit frame->chatWidget()->signalFanhui();
    QTRY_VERIFY(!frame->isVisible());
    // Out of sight means parked at twice the host's width, x = 1200 for a host of 600.
    QCOMPARE(frame->geometry().x(), 2 * m_host->width());

    // A group opens with the side panel; nothing unread, nothing reported.
    Control::clearCalls();
    emit delegate->SigItemClicked(0);
    QCOMPARE(frame->convInfo().conv_type, 2u);
    QVERIFY(frame->findChild<QFrame *>(QStringLiteral("frame_singalBg"))->isVisible());
    QTRY_COMPARE(frame->geometry(), m_host->rect());
    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::callsTo("TIMMsgReportReaded").size(), size_t(0));
}

QTEST_MAIN(tst_WigBenchChatList)
#include "tst_WigBenchChatList.moc"
