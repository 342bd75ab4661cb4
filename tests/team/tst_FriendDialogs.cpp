#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/RowWidgetView.h"
#include "im/net/ImServer.h"
#include "network/net/NetworkOption.h"
#include "team/DlgAddFriend.h"
#include "team/DlgAddGroup.h"
#include "team/DlgPrivacySetting.h"
#include "team/WigAddFriendInfo.h"
#include "team/WigGroupList.h"
#include "team/WigMsgFriendManager.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendItem.h"
#include "team/WigMyFriendList.h"
#include "team/WigNewFriendList.h"
#include "team/WigTeamAddFriend.h"
#include "tests/support/TipProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kMe = QStringLiteral("u1");
const QString kFriends = QStringLiteral("friendController");
const QString kGroups = QStringLiteral("teamOrgGroupController");
const QString kUsers = QStringLiteral("allUserController");

QByteArray json(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QJsonObject lawyer(const QString &id, const QString &letter)
{
    return {{"allUserId", id}, {"realname", "name-" + id}, {"letter", letter}, {"officename", "正衡所"}};
}

Network::LawyerInfo lawyerInfo(const QString &id, const QString &letter)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = "name-" + id;
    info.letter = letter;
    return info;
}

void release(QWidget *widget)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The privacy dialog, the add-friend dialog with its team sections and
// person cards, and the friends tab.
class tst_FriendDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void privacyOpensOnTheUsersChoice_data();
    void privacyOpensOnTheUsersChoice();
    void privacySendsTheChoice();
    void addFriendTeams();
    void addFriendSearchesAndDropsOlderAnswers();
    void addFriendLetters_data();
    void addFriendLetters();
    void addFriendOtherOfficePages();
    void addFriendInvites();
    void friendsTabCategories();

private:
    int count(const QString &controller, const QString &action) const
    {
        return m_service.requestsFor(controller, action).size();
    }
    void setAllowType(const QString &allowType)
    {
        UserNet::UserInfo user = Global::instance()->userInfo();
        user.allowType = allowType;
        Global::instance()->setUserInfo(user);
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_FriendDialogs::initTestCase()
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
}

void tst_FriendDialogs::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
}

void tst_FriendDialogs::cleanupTestCase()
{
    delete ImServer::instance();
    m_service.stop();
}

void tst_FriendDialogs::privacyOpensOnTheUsersChoice_data()
{
    QTest::addColumn<QString>("allowType");
    QTest::addColumn<QString>("checked");

    QTest::newRow("confirm") << "AllowType_Type_NeedConfirm"
                             << "cbo_addFriendNotarize";
    QTest::newRow("anyone") << "AllowType_Type_AllowAny"
                            << "cbo_addFriendAll";
    QTest::newRow("nobody") << "AllowType_Type_DenyAny"
                            << "cbo_addFriendNone";
    QTest::newRow("empty") << ""
                           << "cbo_addFriendAll";
    QTest::newRow("unexpected") << "AllowType_Type_Other"
                                << "cbo_addFriendAll";
}

void tst_FriendDialogs::privacyOpensOnTheUsersChoice()
{
    QFETCH(QString, allowType);
    QFETCH(QString, checked);

    setAllowType(allowType);
    DlgPrivacySetting dialog(nullptr);
    const auto boxes = dialog.findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 3);
    for (QCheckBox *box : boxes)
        QCOMPARE(box->isChecked(), box->objectName() == checked);
    // A click on the checked box keeps it checked.
    dialog.findChild<QCheckBox *>(checked)->click();
    QVERIFY(dialog.findChild<QCheckBox *>(checked)->isChecked());
}

void tst_FriendDialogs::privacySendsTheChoice()
{
    setAllowType(QStringLiteral("AllowType_Type_AllowAny"));
    bool agree = false;
    m_service.onAction(kUsers, QStringLiteral("updateIMAllowType"), [&agree](const FakeService::Request &) {
        return FakeService::Reply::json(agree ? R"({"result":true})" : R"({"result":false})");
    });
    DlgPrivacySetting dialog(nullptr);
    dialog.show();
    dialog.findChild<QCheckBox *>("cbo_addFriendNone")->click();
    QVERIFY(!dialog.findChild<QCheckBox *>("cbo_addFriendAll")->isChecked());
    auto *ok = dialog.findChild<QPushButton *>("pushButton_ok");

    // A refusal keeps the dialog open with the choice.
    ok->click();
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("更改好友添加方式失败"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.header("actionId"), QByteArray("619"));
    QCOMPARE(request.fieldNames().mid(2, 2), (QStringList{"allUserId", "allowType"}));
    QCOMPARE(request.field(QStringLiteral("allUserId")), kMe);
    QCOMPARE(request.field(QStringLiteral("allowType")), QStringLiteral("AllowType_Type_DenyAny"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QCheckBox *>("cbo_addFriendNone")->isChecked());

    agree = true;
    ok->click();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("更改好友添加方式成功"));
    QCOMPARE(count(kUsers, "updateIMAllowType"), 2);

    // The next showing keeps the last choice; a click elsewhere closes it unsent.
    dialog.show();
    QVERIFY(dialog.findChild<QCheckBox *>("cbo_addFriendNone")->isChecked());
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(&dialog, &deactivated);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(count(kUsers, "updateIMAllowType"), 2);
}

void tst_FriendDialogs::addFriendTeams()
{
    const QJsonArray members{
        QJsonObject{{"allUserId", kMe}, {"name", "张明远"}},
        QJsonObject{{"allUserId", "u2"}, {"name", "李思涵"}, {"memberAccount", "im_u2"}}};
    const QJsonArray teams{
        QJsonObject{{"name", "诉讼团队"}, {"teamType", "organization"}, {"memberList", members}},
        QJsonObject{{"name", "只有我"},
                    {"teamType", "organization"},
                    {"memberList", QJsonArray{QJsonObject{{"allUserId", kMe}, {"name", "张明远"}}}}}};
    m_service.onAction(kGroups, QStringLiteral("getTeamGroupList"), FakeService::Reply::json(json(teams)));
    DlgAddFriend dialog(nullptr);
    dialog.slotButtonClicked(DlgAddFriend::TeamChoice);
    dialog.show();
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), QStringLiteral("getTeamGroupList"));
    QCOMPARE(request.fieldNames().mid(2, 4), (QStringList{"allUserId", "teamType", "keyword", "friend"}));
    QCOMPARE(request.field(QStringLiteral("teamType")), QStringLiteral("organization"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QString());
    QCOMPARE(request.field(QStringLiteral("friend")), QStringLiteral("1"));
    QVERIFY(dialog.findChild<QLineEdit *>("lineEdit_serch")->text().isEmpty());

    // The user is left out of the teams; a team of the user alone is empty.
    QTRY_COMPARE(dialog.teamSections().size(), 2);
    WigTeamAddFriend *team = dialog.teamSections().at(0);
    QCOMPARE(team->findChild<QLabel *>("label_TeamName")->text(), QStringLiteral("诉讼团队"));
    QCOMPARE(team->cards().size(), 1);
    QCOMPARE(team->cards().at(0)->lawyerInfo().realname, QStringLiteral("李思涵"));
    QCOMPARE(team->cards().at(0)->lawyerInfo().memberAccount, QStringLiteral("im_u2"));
    QCOMPARE(dialog.teamSections().at(1)->cards().size(), 0);

    // Sections start folded; a click on the name unfolds, a second folds.
    auto *arrow = team->findChild<QLabel *>("label_addPersonMore");
    QVERIFY(!team->isExpanded());
    QCOMPARE(arrow->property("bFolder").toBool(), false);
    release(team->findChild<QLabel *>("label_TeamName"));
    QVERIFY(team->isExpanded());
    QCOMPARE(arrow->property("bFolder").toBool(), true);
    release(arrow);
    QVERIFY(!team->isExpanded());
}

void tst_FriendDialogs::addFriendSearchesAndDropsOlderAnswers()
{
    m_service.onAction(
        kUsers, QStringLiteral("getLocalOfficeLawyerList"), [](const FakeService::Request &request) {
            const QString keyword = request.field(QStringLiteral("keyword"));
            FakeService::Reply reply = FakeService::Reply::json(json(QJsonObject{
                {"lawyerList", QJsonArray{lawyer("k" + keyword, "A")}}, {"letterList", QJsonArray{"A"}}}));
            // The first keystroke's answer comes last.
            if (keyword == QLatin1String("a"))
                reply.delayMs = 300;
            return reply;
        });
    DlgAddFriend dialog(nullptr);
    dialog.show();
    dialog.findChild<QAbstractButton *>("toolButton_lawOffice")->click();
    QCOMPARE(dialog.currentTab(), int(DlgAddFriend::OwnOfficeChoice));
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(m_service.lastRequest().fieldNames().mid(2, 3), (QStringList{"allUserId", "keyword", "friend"}));
    QCOMPARE(m_service.lastRequest().field(QStringLiteral("friend")), QStringLiteral("1"));
    QTRY_COMPARE(dialog.findChild<QListWidget *>("listWidget")->count(), 1);
    QCOMPARE(dialog.findChildren<QPushButton *>("contactLetter").size(), 1);

    // Three characters, three searches; only the last answer is shown.
    AnswerProbe answers(m_service);
    QTest::keyClicks(dialog.findChild<QLineEdit *>("lineEdit_serch"), QStringLiteral("abc"));
    QTRY_COMPARE(count(kUsers, "getLocalOfficeLawyerList"), 4);
    QVERIFY(answers.waitForAll());
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QCOMPARE(list->count(), 1);
    QCOMPARE(dialog.listCard(0)->lawyerInfo().allUserId, QStringLiteral("kabc"));

    // Switching the choice clears the field and the letters without a search of its own.
    m_service.clearRequests();
    dialog.findChild<QAbstractButton *>("toolButton_otherOffice")->click();
    QVERIFY(dialog.findChild<QLineEdit *>("lineEdit_serch")->text().isEmpty());
    QTRY_COMPARE(dialog.findChildren<QPushButton *>("contactLetter").size(), 0);
    QVERIFY(m_service.waitForRequests(1));
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 1);
    QCOMPARE(m_service.lastRequest().actId(), QStringLiteral("getOtherLawyerList"));
}

void tst_FriendDialogs::addFriendLetters_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("current");

    const QStringList rows{"A", "A", "B", "D", "D", "D", "#", "#"};
    QTest::newRow("first of a block") << rows << "D" << 3;
    QTest::newRow("first row") << rows << "A" << 0;
    QTest::newRow("absent") << rows << "C" << -1;
    QTest::newRow("hash block") << rows << "#" << 6;
    QTest::newRow("letters before a trailing hash block") << QStringList{"B", "C", "#", "#", "#"} << "C" << 1;
    QTest::newRow("hash without its rows") << QStringList{"A", "B"} << "#" << 0;
    QTest::newRow("hash on an empty list") << QStringList{} << "#" << -1;
}

void tst_FriendDialogs::addFriendLetters()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, letter);
    QFETCH(int, current);

    DlgAddFriend dialog(nullptr);
    dialog.slotButtonClicked(DlgAddFriend::OwnOfficeChoice);
    TeamNet::LocalOfficeLawyer reply;
    for (int i = 0; i < rows.size(); ++i)
        reply.lawyerList.append(lawyerInfo(QString::number(i), rows.at(i)));
    reply.letterList = QStringList{"A", "B", "C", "D", "#"};
    dialog.slotGetLocalOfficeLawyerList(reply);
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QCOMPARE(list->count(), rows.size());
    for (QPushButton *button : dialog.findChildren<QPushButton *>("contactLetter")) {
        if (button->text() == letter)
            button->click();
    }
    QCOMPARE(list->currentRow(), current);
}

void tst_FriendDialogs::addFriendOtherOfficePages()
{
    m_service.onAction(kUsers, QStringLiteral("getOtherLawyerList"), [](const FakeService::Request &request) {
        const int page = request.field(QStringLiteral("pageNum")).toInt();
        QJsonArray list;
        for (int i = 0; page < 3 && i < 10; ++i)
            list.append(lawyer(QStringLiteral("o%1-%2").arg(page).arg(i), "B"));
        return FakeService::Reply::json(
            json(QJsonObject{{"pageNum", page}, {"totalPage", 3}, {"list", list}}));
    });
    DlgAddFriend dialog(nullptr);
    dialog.show();
    dialog.findChild<QAbstractButton *>("toolButton_otherOffice")->click();
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QTRY_COMPARE(list->count(), 10);
    FakeService::Request first = m_service.requestsFor(kUsers, "getOtherLawyerList").at(0);
    QCOMPARE(first.fieldNames().mid(2, 4), (QStringList{"allUserId", "keyword", "pageNum", "friend"}));
    QCOMPARE(first.field(QStringLiteral("pageNum")), QStringLiteral("0"));
    QCOMPARE(first.field(QStringLiteral("friend")), QStringLiteral("1"));

    QScrollBar *bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Rows take their height as they are laid out, so the end moves while
    // the first page settles: scroll on to it, as a user would.
    QTRY_VERIFY((bar->setValue(bar->maximum()), list->count() == 20));
    const FakeService::Request next = m_service.lastRequest();
    QCOMPARE(next.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    QCOMPARE(next.field(QStringLiteral("friend")), QString());
    QCOMPARE(dialog.listCard(10)->lawyerInfo().allUserId, QStringLiteral("o1-0"));
    // The list grows while pages remain, then scrolling sends nothing.
    for (int pages = 2; pages <= 3; ++pages) {
        QTRY_COMPARE(list->count(), pages * 10);
        list->doItemsLayout();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(count(kUsers, "getOtherLawyerList"), pages + 1);
    }
    QTRY_COMPARE(list->count(), 30);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    TestEnv::settle();
    QCOMPARE(count(kUsers, "getOtherLawyerList"), 4);
}

void tst_FriendDialogs::addFriendInvites()
{
    bool agree = false;
    m_service.onAction(kFriends, QStringLiteral("addFriend"), [&agree](const FakeService::Request &) {
        return FakeService::Reply::json(agree ? R"({"result":true})" : R"({"result":false})");
    });
    m_service.onAction(kUsers, QStringLiteral("getLocalOfficeLawyerList"),
                       FakeService::Reply::json(json(QJsonObject{
                           {"lawyerList", QJsonArray{lawyer("u7", "W")}}, {"letterList", QJsonArray{"W"}}})));
    DlgAddFriend dialog(nullptr);
    QSignalSpy added(&dialog, &DlgAddFriend::signalAddFriend);
    dialog.slotButtonClicked(DlgAddFriend::OwnOfficeChoice);
    QTRY_VERIFY(dialog.listCard(0));
    m_service.clearRequests();
    auto *invite = dialog.listCard(0)->findChild<QPushButton *>("pushButton_inviteFriend");
    QCOMPARE(invite->text(), QStringLiteral("邀请"));

    // Cancelling the verification text sends nothing.
    QTimer::singleShot(0, [] {
        if (auto *input = qobject_cast<InputDialog *>(QApplication::activeModalWidget()))
            input->reject();
    });
    invite->click();
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);

    auto answer = [](const QString &text) {
        QTimer::singleShot(0, [text] {
            if (auto *input = qobject_cast<InputDialog *>(QApplication::activeModalWidget())) {
                input->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
                input->findChild<QPushButton *>(QStringLiteral("pushButton_Ok"))->click();
            }
        });
    };
    answer(QStringLiteral("我是张明远"));
    AnswerProbe answers(m_service);
    invite->click();
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), QStringLiteral("addFriend"));
    QCOMPARE(request.fieldNames().mid(2, 3), (QStringList{"allUserId", "friendUserId", "describe"}));
    QCOMPARE(request.field(QStringLiteral("friendUserId")), QStringLiteral("u7"));
    QCOMPARE(request.field(QStringLiteral("describe")), QStringLiteral("我是张明远"));
    QVERIFY(answers.waitForAll());
    QCOMPARE(added.count(), 0);
    QVERIFY(TipProbe::tipText().isEmpty());

    agree = true;
    answer(QStringLiteral("再请"));
    invite->click();
    QVERIFY(added.wait(TestEnv::waitMs));
    QCOMPARE(added.first().first().toBool(), true);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("邀请成功，等待对方接受！"));
}

void tst_FriendDialogs::friendsTabCategories()
{
    m_service.onAction(kFriends, QStringLiteral("myNewFriends"), FakeService::Reply::json(R"({"list":[
        {"friendUserId":"ol1","name":"白文华","memberAccount":"im_ol1","status":1}],"pageNum":0,"totalPage":1})"));
    m_service.onAction(
        kGroups, QStringLiteral("getMemberDetail"),
        FakeService::Reply::json(
            R"({"userInfo":{"allUserId":"ol1","name":"baiwh","realname":"白文华","memberAccount":"im_ol1"}})"));
    WigMsgFriendManager tab(nullptr);
    QSignalSpy chats(&tab, &WigMsgFriendManager::signalSendMsg);
    QSignalSpy keywords(&tab, &WigMsgFriendManager::signalSarchChatKeyword);
    QSignalSpy addClicks(&tab, &WigMsgFriendManager::signalAddClicked);
    tab.resize(800, 500);
    tab.show();
    // The page stack beside the categories (the add-friend dialog has one of its own).
    auto *stack = qobject_cast<QStackedWidget *>(tab.friendList()->parentWidget());
    QVERIFY(stack);
    QCOMPARE(stack->currentWidget(), tab.friendList());
    QVERIFY(tab.findChild<QPushButton *>("pushButton_myFriend")->isChecked());
    QCOMPARE(tab.findChild<QPushButton *>("pushButton_newFriend")->text(), QStringLiteral("     新的好友"));
    QTRY_COMPARE(count(kFriends, "myFriends"), 1);

    // Teams, then chat groups: one group list, reloaded with each type.
    tab.showPage(3);
    QCOMPARE(stack->currentWidget(), tab.groupList());
    QCOMPARE(tab.groupList()->groupType(), QStringLiteral("organization"));
    QVERIFY(tab.findChild<QPushButton *>("pushButton_Organization")->isChecked());
    tab.findChild<QPushButton *>("pushButton_friendGroup")->click();
    QCOMPARE(stack->currentWidget(), tab.groupList());
    QCOMPARE(tab.groupList()->groupType(), QString());
    QTRY_COMPARE(count(kGroups, "getTeamGroupList"), 2);

    // The request list: its card's "发送消息" opens the chat as the friend list's does.
    tab.showPage(1);
    QCOMPARE(stack->currentWidget(), tab.newFriendList());
    QVERIFY(tab.findChild<QPushButton *>("pushButton_newFriend")->isChecked());
    QTRY_COMPARE(tab.newFriendList()->table()->rowCount(), 1);
    WigMyFriendDetail *card = tab.newFriendList()->detailCard();
    tab.newFriendList()->slotShowFriendInfo(tab.newFriendList()->itemAt(0)->friendInfo());
    QTRY_COMPARE(card->memberInfo().memberAccount, QStringLiteral("im_ol1"));
    card->findChild<QPushButton *>("pushButton_friendSendMsg")->click();
    QCOMPARE(chats.count(), 1);
    QCOMPARE(chats.first(), (QVariantList{"im_ol1", "baiwh", 1}));

    // Search box and add button go up to the messages page.
    auto *search = tab.findChild<QLineEdit *>("lineEdit_sarch");
    search->setText(QStringLiteral("李"));
    search->clear();
    QCOMPARE(keywords.count(), 2);
    QCOMPARE(keywords.last().first().toString(), QString());
    tab.findChild<QPushButton *>("pushButton_addFriend")->click();
    QCOMPARE(addClicks.count(), 1);

    // The add-friend dialog opens on its team choice; its answer false changes nothing.
    // Showing the friend list again reloads it.
    tab.showPage(0);
    QTRY_COMPARE(count(kFriends, "myFriends"), 2);
    m_service.clearRequests();
    tab.slotAddFriend();
    QVERIFY(tab.addFriendDialog()->isVisible());
    QCOMPARE(tab.addFriendDialog()->currentTab(), int(DlgAddFriend::TeamChoice));
    QTRY_COMPARE(count(kGroups, "getTeamGroupList"), 1);
    tab.addFriendDialog()->close();
    tab.slotAddPerson(false);
    TestEnv::settle(50);
    QCOMPARE(count(kFriends, "myFriends"), 0);
    tab.slotAddPerson(true);
    QTRY_COMPARE(count(kFriends, "myFriends"), 1);

    // The team button of the add menu opens the new-group dialog for a team.
    tab.slotAddOrganizationGroup();
    QVERIFY(tab.addGroupDialog()->isVisible());
    tab.addGroupDialog()->close();
}

QTEST_MAIN(tst_FriendDialogs)
#include "tst_FriendDialogs.moc"
