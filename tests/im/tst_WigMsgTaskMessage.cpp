/*
 * Drives the conversation page against a scripted IM library and a fake HTTP service, then reads
 * the outcome from the page's list model, its chat pane and the calls both of them recorded.
 * openPage() fills the library's world, logs in and only then builds the page, so a test scripts
 * what the load must find before calling it. init() resets both sides before each test, and
 * cleanup() takes the page down before the ImServer singleton. Library and service answer
 * asynchronously: checks either poll with QTRY or follow waitForIdle(), while effects of a direct
 * call or signal are compared at once.
 */
#include "ImDelivered.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "devservice/core/FakeService.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigChatWidget.h"
#include "im/WigMsgTaskMessage.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "im/net/msgTaskGlobal.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <json/json.h>

#include <memory>
#include <sstream>

namespace Control = ImSdkTestControl;

namespace {

const std::string kUser = "lawyer_zhang";

// Parse errors are not reported here: text that is no JSON shows up as an unexpected id list in
// the caller's comparison.
Json::Value parse(const std::string &text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::istringstream stream(text);
    Json::parseFromStream(builder, stream, &value, nullptr);
    return value;
}

// A conversation record with a text as its last message at time (none when time is 0).
QString conv(const QString &id, int type, int time, int unread = 0)
{
    // Stays empty for time 0, and the record then simply ends after the unread count: conv("d", 1,
    // 0) gives {"conv_id": "d", "conv_type": 1, "conv_unread_num": 0}. A filled text brings its
    // own leading comma.
    QString last;
    if (time > 0) {
        last = QStringLiteral(R"(, "conv_is_has_lastmsg": true, "conv_last_msg": {"message_conv_id": "%1",
            "message_conv_type": %2, "message_client_time": %3, "message_status": 2,
            "message_elem_array": [{"elem_type": 0, "text_elem_content": "t"}]})")
                   .arg(id)
                   .arg(type)
                   .arg(time);
    }
    return QStringLiteral(R"({"conv_id": "%1", "conv_type": %2, "conv_unread_num": %3%4})")
        .arg(id)
        .arg(type)
        .arg(unread)
        .arg(last);
}

// A system conversation whose last message reports that the user left group.
QString exitReport(const QString &group, int reportType)
{
    // QString::arg() goes by marker number, not by position in the text, so group fills %1
    // although %2 stands before it.
    return QStringLiteral(R"({"conv_id": "@TIM#SYSTEM", "conv_type": 3, "conv_is_has_lastmsg": true,
        "conv_last_msg": {"message_conv_id": "@TIM#SYSTEM", "message_conv_type": 3, "message_client_time": 50,
        "message_status": 2, "message_elem_array": [{"elem_type": 8, "group_report_elem_report_type": %2,
        "group_report_elem_group_id": "%1"}]}})")
        .arg(group)
        .arg(reportType);
}

// Ids asked for in one profile request, in request order. The index counts the calls recorded
// since the last reset() or clearCalls(), and the tests compare the number of calls before they
// ask for one.
QStringList profileIds(size_t index)
{
    const Json::Value root =
        parse(Control::callsTo("TIMProfileGetUserProfileList").at(index).arguments.at(0));
    QStringList ids;
    for (const auto &id : root["friendship_getprofilelist_param_identifier_array"])
        ids << QString::fromStdString(id.asString());
    return ids;
}

// Same as profileIds() for group requests, except that here the argument is the id array itself
// and not an object holding one.
QStringList groupIds(size_t index)
{
    const Json::Value root = parse(Control::callsTo("TIMGroupGetGroupInfoList").at(index).arguments.at(0));
    QStringList ids;
    for (const auto &id : root)
        ids << QString::fromStdString(id.asString());
    return ids;
}

// Ids from the top row down, so one comparison checks both which conversations are listed and how
// they are sorted.
QStringList rowIds(const ConvListModel &model)
{
    QStringList ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids << model.itemAt(i).convId;
    return ids;
}

} // namespace

class tst_WigMsgTaskMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialLoad();
    void emptyList();
    void openingAnUnreadRow();
    void conversationEvents();
    void sendMsgAndCustomerService();
    void deleteConversation_data();
    void deleteConversation();
    void groupInfosTipsAndRenames();

private:
    // Logs in with the conversations given and builds the page.
    void openPage(const QStringList &convs);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    std::unique_ptr<WigMsgTaskMessage> m_page;
    // Both pointers are borrowed from the page: openPage() sets them anew, and they must not be
    // used once cleanup() has reset m_page.
    ConvListModel *m_model = nullptr;
    QFrame *m_chatArea = nullptr;
};

// Runs once for all tests. The user has to be in Global before a page is built, because the group
// detail requests carry its allUserId; memberAccount is the same account openPage() logs in with.
void tst_WigMsgTaskMessage::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    user.memberAccount = QString::fromStdString(kUser);
    Global::instance()->setUserInfo(user);
}

// Also runs before each data row of deleteConversation(). The fallback answers a request without a
// route with an empty JSON object, so a test sets routes only for the answers it checks.
void tst_WigMsgTaskMessage::init()
{
    Control::reset();
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

// The order matters: the page goes first, then the library finishes what is still under way, and
// only then is the server object deleted, so no late callback meets a deleted receiver. The next
// openPage() calls instance() again to get a new one.
void tst_WigMsgTaskMessage::cleanup()
{
    m_page.reset();
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
}

void tst_WigMsgTaskMessage::openPage(const QStringList &convs)
{
    // The groups of the tests exist in the library's world.
    for (const char *group : {"b", "g"})
        QVERIFY(Control::setGroup(
            QStringLiteral(R"({"group_detial_info_group_id":"%1"})").arg(group).toStdString()));
    // The list is stored under the account that logs in below, before the login, so it is complete
    // when the page asks for it.
    QVERIFY(Control::setConvList(kUser, ("[" + convs.join(',') + "]").toStdString()));
    // Called for its effect: the server object has to exist before the login starts.
    ImServer::instance();
    IMServerObject login;
    // The spy is connected before login() is called, so the answer cannot slip by unseen.
    QSignalSpy spy(&login, &IMServerObject::signalLogin);
    login.login(QString::fromStdString(kUser), QStringLiteral("sig"));
    QVERIFY(spy.wait(TestEnv::waitMs));
    m_page = std::make_unique<WigMsgTaskMessage>();
    // A child widget counts as visible only when its parents are shown, so the isVisible() checks
    // on the chat area depend on this.
    m_page->show();
    auto *view = m_page->findChild<QListView *>(QStringLiteral("ChatConvListView"));
    m_model = qobject_cast<ConvListModel *>(view->model());
    m_chatArea = m_page->findChild<QFrame *>(QStringLiteral("frame_chatMsgWindow"));
    QVERIFY(m_model && m_chatArea);
}

// Six conversations go in and four rows come out. The type 3 entry and the one with an empty id
// are left out although they are the newest (20 and 30). The rest sort by last message time: a and
// b share 9 and keep their given order, c has 5, and d without a message comes last.
void tst_WigMsgTaskMessage::initialLoad()
{
    m_service.onAction(QStringLiteral("teamOrgGroupController"), QStringLiteral("getTeamDetail"),
                       FakeService::Reply::json(
                           R"({"teamInfo":{"groupId":"b"},"memberBean":{"msgFlag":"AcceptNotNotify"}})"));
    QSignalSpy total(Global::instance(), &Global::signalMessageUnReadNum);
    openPage({conv("c", 1, 5, 2), conv("a", 1, 9), conv("b", 2, 9, 4), conv("d", 1, 0), conv("s", 3, 20, 7),
              conv("", 1, 30)});
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"a", "b", "c", "d"}));
    // The top row is opened by the load itself, without a click.
    QCOMPARE(m_model->currentItem().convId, QStringLiteral("a"));
    QVERIFY(m_chatArea->isVisible());
    QCOMPARE(m_page->findChild<WigChatWidget *>()->convInfo().conv_id, QStringLiteral("a"));
    QTRY_COMPARE(total.size(), 1);
    // The total is 2 from c plus 4 from b. The 7 unread of the type 3 entry do not count, as it
    // has no row.
    QCOMPARE(total.first().first().toInt(), 6);

    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::callsTo("TIMProfileGetUserProfileList").size(), size_t(1));
    // One batched request names the three one-to-one rows in row order; group b goes into its own
    // request below.
    QCOMPARE(profileIds(0), (QStringList{"a", "c", "d"}));
    QCOMPARE(Control::callsTo("TIMGroupGetGroupInfoList").size(), size_t(1));
    QCOMPARE(groupIds(0), QStringList{"b"});
    // The group's receive option comes from the service's group details.
    QTRY_COMPARE(m_model->itemAt(1).recvOpt, QStringLiteral("AcceptNotNotify"));
    const auto details = m_service.requestsFor("teamOrgGroupController", "getTeamDetail");
    QCOMPARE(details.size(), 1);
    QCOMPARE(details.first().field("groupId"), QStringLiteral("b"));
    QCOMPARE(details.first().field("allUserId"), QStringLiteral("u1001"));
}

// An empty list still reports its total, once and as 0, so a listener is not left with an old
// number. No conversation is opened, hence no chat area and no message request.
void tst_WigMsgTaskMessage::emptyList()
{
    QSignalSpy total(Global::instance(), &Global::signalMessageUnReadNum);
    openPage({});
    QTRY_COMPARE(total.size(), 1);
    QCOMPARE(total.first().first().toInt(), 0);
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_chatArea->isVisible());
    // That something was not called can only be checked after the library has gone idle; earlier,
    // the call might still be on its way.
    QVERIFY(Control::waitForIdle());
    QVERIFY(Control::callsTo("TIMMsgGetMsgList").empty());
    QVERIFY(Control::callsTo("TIMProfileGetUserProfileList").empty());
}

void tst_WigMsgTaskMessage::openingAnUnreadRow()
{
    openPage({conv("a", 1, 9, 1), conv("c", 1, 5, 3)});
    QTRY_COMPARE(m_model->rowCount(), 2);
    QVERIFY(Control::waitForIdle());
    // Connected after the load has settled, so it counts only the totals caused by the click
    // below.
    QSignalSpy total(Global::instance(), &Global::signalMessageUnReadNum);
    emit static_cast<ConvListDelegate *>(m_page->findChild<QListView *>("ChatConvListView")->itemDelegate())
        ->SigItemClicked(1);
    // Emitting the delegate's signal runs the page's handler directly, so the result is compared
    // without waiting.
    QCOMPARE(m_model->unreadAt(1), 0);
    QCOMPARE(total.size(), 1);
    // The total covers both rows. Row a started with 1 unread, so a 0 here also shows that opening
    // it during the load had already cleared it.
    QCOMPARE(total.first().first().toInt(), 0);
    const auto reports = Control::callsTo("TIMMsgReportReaded");
    // Only the last report is looked at, because the load may have reported the row it opened as
    // well.
    QCOMPARE(QString::fromStdString(reports.back().arguments.at(0)), QStringLiteral("c"));
    QCOMPARE(m_model->currentItem().convId, QStringLiteral("c"));
}

void tst_WigMsgTaskMessage::conversationEvents()
{
    openPage({conv("a", 1, 9), conv("b", 2, 8), conv("c", 1, 5)});
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"a", "b", "c"}));
    QVERIFY(Control::waitForIdle());
    // Drops the calls made by the load, so that index 0 below means the first request caused by an
    // event.
    Control::clearCalls();

    // Two new conversations: one request per kind.
    Control::pushConvEvent(TIMConvEvent_Added,
                           ("[" + conv("e", 1, 20) + "," + conv("g", 2, 21) + "]").toStdString());
    // The event names e first, but g carries the newer time, 21 against 20, and therefore lands
    // above it.
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"g", "e", "a", "b", "c"}));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::callsTo("TIMProfileGetUserProfileList").size(), size_t(1));
    QCOMPARE(profileIds(0), QStringList{"e"});
    QCOMPARE(Control::callsTo("TIMGroupGetGroupInfoList").size(), size_t(1));
    QCOMPARE(groupIds(0), QStringList{"g"});

    // As new as the top row: to the top; older: in place.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("c", 1, 21) + "]").toStdString());
    // c now carries 21, the same as g in the top row; a tie is enough to move it up.
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"c", "g", "e", "a", "b"}));
    // Time 10 is newer than the 9 of row a just above, yet b stays in row 4: an update is compared
    // with the top row and does not re-sort the list.
    Control::pushConvEvent(TIMConvEvent_Updated, ("[" + conv("b", 2, 10, 2) + "]").toStdString());
    // The order is expected not to change, which gives nothing to wait for. The new unread count
    // tells that the update has arrived, and only then is the order worth comparing.
    QTRY_COMPARE(m_model->unreadAt(4), 2);
    QCOMPARE(rowIds(*m_model), (QStringList{"c", "g", "e", "a", "b"}));

    // A report that the user left group b deletes its conversation.
    Control::clearCalls();
    // Four report types are pushed and three deletes are expected, so one of the types must leave
    // the conversation alone. Waiting inside the loop lets each report be handled before the next
    // one.
    for (int reportType : {4, 5, 8, 3}) {
        Control::pushConvEvent(TIMConvEvent_Updated, ("[" + exitReport("b", reportType) + "]").toStdString());
        QVERIFY(Control::waitForIdle());
    }
    QTRY_COMPARE(Control::callsTo("TIMConvDelete").size(), size_t(3));
    // The arguments are recorded as text: the group id taken from the report, not the id of the
    // system conversation, and conversation type 2.
    for (const auto &call : Control::callsTo("TIMConvDelete"))
        QCOMPARE(call.arguments, (std::vector<std::string>{"b", "2"}));

    // Here the library itself says the conversation is gone, and the row follows without a delete
    // being asked for.
    Control::pushConvEvent(TIMConvEvent_Deleted, ("[" + conv("e", 1, 20) + "]").toStdString());
    QTRY_VERIFY(!m_model->contains("e"));
}

// Three ways to open a chat from outside the list: an id that already has a row, an id without
// one, and the customer service. Each ends in the top row.
void tst_WigMsgTaskMessage::sendMsgAndCustomerService()
{
    openPage({conv("a", 1, 9), conv("c", 1, 5)});
    QTRY_COMPARE(m_model->rowCount(), 2);
    QVERIFY(Control::waitForIdle());
    Control::clearCalls();
    auto *chat = m_page->findChild<WigChatWidget *>();

    m_page->sendMsg("c", "陈律师", 1);
    // The existing row is moved, not doubled: two rows before, two after. Its profile was asked
    // for during the load, so no further request may follow.
    QCOMPARE(rowIds(*m_model), (QStringList{"c", "a"}));
    QCOMPARE(m_model->currentItem().convId, QStringLiteral("c"));
    QCOMPARE(chat->convInfo().conv_id, QStringLiteral("c"));
    QVERIFY(Control::waitForIdle());
    QVERIFY(Control::callsTo("TIMProfileGetUserProfileList").empty());

    m_page->sendMsg("newbie", "新同事", 1);
    QCOMPARE(rowIds(*m_model), (QStringList{"newbie", "c", "a"}));
    QCOMPARE(chat->convInfo().conv_id, QStringLiteral("newbie"));
    QVERIFY(Control::waitForIdle());
    // The count runs from the clearCalls() above, so this single request belongs to newbie alone.
    QCOMPARE(Control::callsTo("TIMProfileGetUserProfileList").size(), size_t(1));
    QCOMPARE(profileIds(0), QStringList{"newbie"});
    // No profile on record: the row keeps the name it was given.
    QTRY_COMPARE(m_model->nameAt(0), QStringLiteral("新同事"));

    m_page->openCustomerService();
    QCOMPARE(m_model->itemAt(0).convId, QStringLiteral("VKQCustomerService"));
    QCOMPARE(m_model->nameAt(0), QStringLiteral("Pelvano客服"));
    // QCOMPARE needs both sides to have the same type, and conv_type is unsigned, hence 1u.
    QCOMPARE(chat->convInfo().conv_type, 1u);
}

// Row 0 is the conversation the load opens, so "shown" and "another" differ only in the row. The
// column names must match those given to QFETCH.
void tst_WigMsgTaskMessage::deleteConversation_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("row");
    QTest::newRow("shown conversation") << true << 0;
    QTest::newRow("another conversation") << true << 1;
    QTest::newRow("box closed") << false << 0;
}

void tst_WigMsgTaskMessage::deleteConversation()
{
    QFETCH(bool, confirm);
    QFETCH(int, row);
    openPage({conv("a", 1, 9), conv("c", 1, 5)});
    QTRY_COMPARE(m_model->rowCount(), 2);
    QVERIFY(Control::waitForIdle());
    const QString id = m_model->itemAt(row).convId;
    // Scripted before the delete is requested, since the confirmed cases run into it while the
    // signal below is being handled.
    Control::scriptResult("TIMConvDelete", 0, 200);
    QString boxText;
    // The box is modal, so the emit below does not return until it is closed. The timer has to be
    // queued beforehand; it fires inside the box's own event loop, reads the texts and closes the
    // box. The captured locals are still alive then, because the test is waiting in that emit.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        boxText = box->findChild<QLabel *>(QStringLiteral("label_text"))->text();
        QCOMPARE(box->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("删除"));
        if (confirm)
            box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        else
            box->reject();
    });
    emit static_cast<ConvListDelegate *>(m_page->findChild<QListView *>("ChatConvListView")->itemDelegate())
        ->SigItemDelete(row);
    QCOMPARE(boxText, QStringLiteral("确定要删除该会话吗?"));
    // The row goes when the library confirms.
    QCOMPARE(m_model->rowCount(), 2);
    QVERIFY(Control::waitForIdle());
    if (!confirm) {
        // Closing the box without the button must stop before the library is reached. The
        // remaining checks are for the confirmed cases only.
        QVERIFY(Control::callsTo("TIMConvDelete").empty());
        QCOMPARE(m_model->rowCount(), 2);
        return;
    }
    QCOMPARE(Control::callsTo("TIMConvDelete").size(), size_t(1));
    QTRY_VERIFY(!m_model->contains(id));
    // Deleting the open conversation (row 0) hides the chat area; deleting the other one leaves
    // the open chat where it is.
    QCOMPARE(m_chatArea->isVisible(), row != 0);
}

void tst_WigMsgTaskMessage::groupInfosTipsAndRenames()
{
    // Builds a small PNG in memory for the service to hand out. QImage::save() writes to a device
    // that is already open, so the buffer is opened first.
    QImage face(4, 4, QImage::Format_RGB32);
    face.fill(Qt::yellow);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "PNG");
    m_service.serveFile(QStringLiteral("/faces/g1.png"), png);
    QVERIFY(
        Control::setGroup(R"({"group_detial_info_group_id":"g1","group_detial_info_group_name":"一组"})"));
    QVERIFY(
        Control::setGroup(R"({"group_detial_info_group_id":"g2","group_detial_info_group_name":"二组"})"));
    QVERIFY(Control::setGroup(R"({"group_detial_info_group_id":"g3"})"));
    // g3 is put in and taken out again, so the conversation list names a group that no longer
    // exists. Its row must not remain, and no details may be asked for it.
    Control::removeGroup("g3");
    openPage({conv("g1", 2, 9), conv("g2", 2, 8), conv("g3", 2, 7)});
    QTRY_COMPARE(rowIds(*m_model), (QStringList{"g1", "g2"}));
    QCOMPARE(m_model->nameAt(0), QStringLiteral("一组"));
    QVERIFY(m_service.waitForRequests(2));
    // Two requests are expected and have arrived. The pause gives an unwanted third one, for g3,
    // time to show up before the list is compared.
    TestEnv::settle(50);
    const auto details = m_service.requestsFor("teamOrgGroupController", "getTeamDetail");
    // Each goes on its own connection, so they may arrive in either order.
    QStringList asked;
    for (const auto &detail : details)
        asked << detail.field("groupId");
    asked.sort();
    QCOMPARE(asked, (QStringList{"g1", "g2"}));

    // Only an information change of the face refreshes the picture.
    m_service.clearRequests();
    const QString url = m_service.baseUrl() + "/faces/g1.png";
    // %1 is the kind of tip, %2 the kind of change and %3 the new value; the group is g1
    // throughout.
    const QString tips = QStringLiteral(R"({"group_tips_elem_tip_type": %1, "group_tips_elem_group_id": "g1",
        "group_tips_elem_group_change_info_array": [{"group_tips_group_change_info_flag": %2,
        "group_tips_group_change_info_value": "%3"}]})");
    // Each of these two differs from the matching tip, 6 with 4, in one number: first the kind of
    // tip, then the kind of change. Both conditions must therefore hold before a picture is
    // fetched.
    Control::pushGroupTips(tips.arg(1).arg(4).arg(url).toStdString());
    Control::pushGroupTips(tips.arg(6).arg(1).arg(url).toStdString());
    QVERIFY(imDelivered());
    // Zero requests prove something only after both tips were handled, hence the wait before it.
    QCOMPARE(m_service.requestCount(), 0);
    Control::pushGroupTips(tips.arg(6).arg(4).arg(url).toStdString());
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(m_service.lastRequest().path, QStringLiteral("/faces/g1.png"));

    // A rename started on the page reaches the row, the open chat and, through the shared signal,
    // other listeners, once and within the call.
    QSignalSpy renamed(msgTaskGlobal::instance(), &msgTaskGlobal::sigUpdateGroupName);
    m_page->slotRenameGroup("g1", "新一组");
    QCOMPARE(m_model->nameAt(0), QStringLiteral("新一组"));
    QCOMPARE(m_page->findChild<WigChatWidget *>()->convInfo().conv_name, QStringLiteral("新一组"));
    QCOMPARE(renamed.size(), 1);
    emit msgTaskGlobal::instance()->sigUpdateGroupName("别名", "g2");
    QCOMPARE(m_model->nameAt(1), QStringLiteral("别名"));
    // One emission from slotRenameGroup() and one from the test itself. A third would mean that
    // the page answers the signal by sending it again.
    QCOMPARE(renamed.size(), 2);

    QSignalSpy groupDetail(m_page.get(), &WigMsgTaskMessage::signalGroupDetail);
    // The pane's signal carries no id; the page adds that of the open conversation, here g1.
    emit m_page->findChild<WigChatWidget *>()->signalChatWidgetInfo();
    QCOMPARE(groupDetail.size(), 1);
    QCOMPARE(groupDetail.first().first().toString(), QStringLiteral("g1"));
}

QTEST_MAIN(tst_WigMsgTaskMessage)
#include "tst_WigMsgTaskMessage.moc"
