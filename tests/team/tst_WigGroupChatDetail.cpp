/*
 * Opens a WigGroupChatDetail panel against a FakeService and a scripted IM library, works its
 * controls and checks what it shows, which requests it sends and how it takes acceptance or
 * refusal. A test describes its group in a Group, whose detail() becomes the getTeamDetail reply,
 * and calls open(), which waits until the panel holds that group; the reply to a change is set
 * before the click that causes it. The service, the sandbox and the IM login last for the whole
 * run, while the panel is made anew for each test and data row. Tips tell when an answer has been
 * handled, so they are usually awaited before the state is compared.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "common/WidAddFile.h"
#include "common/WidgetHead.h"
#include "common/WigFile.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/WigPersonInfo.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "im/net/msgTaskGlobal.h"
#include "network/net/NetworkOption.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "team/DlgModifyGroupAffiche.h"
#include "team/DlgUpdateMsgFlag.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupMember.h"
#include "tests/support/TipProbe.h"

#include <QCheckBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace Control = ImSdkTestControl;

namespace {

// The signed-in user: initTestCase() puts this id into Global, and the panel is expected to act as
// owner when a group's owner equals it.
const QString kMe = QStringLiteral("u1");
const QString kController = QStringLiteral("teamOrgGroupController");

// Builds one entry of "memberList". The account is the id with "im_" in front, so "u2" gets
// "im_u2", which members() expects to find again in the picker.
QJsonObject member(const QString &id, const QString &name, const QString &role = QStringLiteral("Member"))
{
    return {
        {"allUserId", id}, {"name", name}, {"role", role}, {"memberAccount", "im_" + id}, {"headUrl", ""}};
}

// The defaults describe a plain chat group with two members, owned by the signed-in user; a test
// changes only the fields it is about. A second group opened in the same test needs its own
// groupId and teamId, because open() recognises the new group by its team id.
struct Group
{
    QString groupId = QStringLiteral("g1");
    QString teamId = QStringLiteral("t1");
    QString name = QStringLiteral("交流群");
    // Sent as the team's "allUserId". It is independent of the roles in "members": setting it to
    // "u2" makes the signed-in user a plain member for the panel, while the entry for kMe keeps
    // the role "Admin".
    QString owner = kMe;
    // Empty for a chat group; the rows of ownerAndMember_data() also use "organization", "lawcase"
    // and "task".
    QString type;
    QString msgFlag = QStringLiteral("AcceptAndNotify");
    QJsonArray members{member(kMe, "张明远", "Admin"), member("u2", "李思涵")};
    QJsonArray files;

    // Gives the reply to getTeamDetail. The message option sits in "memberBean" beside "teamInfo",
    // since it belongs to the member asking and not to the group. The introduction is fixed, and
    // ownerAndMember() looks for that same text in the notice dialog.
    QByteArray detail() const
    {
        const QJsonObject team{{"allUserId", owner}, {"teamType", type},   {"teamId", teamId},
                               {"name", name},       {"groupId", groupId}, {"introduction", "旧公告"},
                               {"headUrl", ""},      {"fileList", files},  {"memberList", members}};
        return QJsonDocument(
                   QJsonObject{{"teamInfo", team}, {"memberBean", QJsonObject{{"msgFlag", msgFlag}}}})
            .toJson(QJsonDocument::Compact);
    }
};

// A refusal is an ordinary reply whose result is false, not a failed request.
FakeService::Reply result(bool ok)
{
    return FakeService::Reply::json(ok ? R"({"result":true})" : R"({"result":false})");
}

} // namespace

// The group detail panel against the fake service: what it shows for owners
// and members of each kind of group, and the requests of its changes.
class tst_WigGroupChatDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void ownerAndMember_data();
    void ownerAndMember();
    void memberGridAndOptionText();
    void ownerMarkOnTheOwnerAlone();
    void rename_data();
    void rename();
    void refusedRename();
    void members_data();
    void members();
    void files();
    void msgFlag_data();
    void msgFlag();
    void dissolveOrLeave_data();
    void dissolveOrLeave();
    void nothingActsOnAGroupNotLoaded();

private:
    // Shows the panel for the group and waits until it is filled.
    void open(const Group &group);
    // Counts the requests since init() last cleared them, including those made by open().
    int count(const QString &action) const { return m_service.requestsFor(kController, action).size(); }
    // Waits until the action was asked total times in all.
    bool waitFor(const QString &action, int total)
    {
        // The wait keeps the event loop running, so answers are handled in the meantime. Reaching
        // more than the total also ends it; where an exact number matters, the tests compare
        // count() themselves.
        return QTest::qWaitFor([&] { return count(action) >= total; }, TestEnv::waitMs);
    }
    // Needs at least one such request, so callers wait with waitFor() first.
    FakeService::Request last(const QString &action) const
    {
        return m_service.requestsFor(kController, action).last();
    }
    // Gives null when the panel has no child of that type and name. The callers use the result
    // directly, so a renamed widget breaks them here.
    template <typename T> T *child(const char *name) const
    {
        return m_panel->findChild<T *>(QLatin1String(name));
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Made by init() and dropped by cleanup(), so no panel carries state from one test to the
    // next. As the last member it would also be destroyed before the service.
    std::unique_ptr<WigGroupChatDetail> m_panel;
};

// Prepares what all the tests share: the service, a signed-in user and an IM login under the same
// account. The user has to be set before a panel is opened, because ownership and the requests
// both depend on it.
void tst_WigGroupChatDetail::initTestCase()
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

    // Dissolving deletes the conversation in the IM library.
    Control::reset();
    // The account must be known to the scripted library with the same signature that login()
    // passes below.
    Control::addUser("im_u1", "sig");
    ImServer::instance();
    IMServerObject login;
    QSignalSpy spy(&login, &IMServerObject::signalLogin);
    login.login(QStringLiteral("im_u1"), QStringLiteral("sig"));
    // The login is answered asynchronously, so the tests start only once its signal has come.
    QVERIFY(spy.wait(TestEnv::waitMs));
}

// Routes, requests, recorded IM calls and the last tip are cleared before the new panel is made,
// so whatever the panel sets off already belongs to this test.
void tst_WigGroupChatDetail::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    Control::clearCalls();
    // The same tips recur from test to test. One left over would satisfy a wait for the tip at
    // once, before the answer it stands for had arrived.
    TipProbe::clearTip();
    m_panel = std::make_unique<WigGroupChatDetail>(nullptr);
}

// Runs after a failed test as well, so the panel goes away in every case.
void tst_WigGroupChatDetail::cleanup()
{
    m_panel.reset();
}

// Lets the IM library finish its work before its server object is deleted by hand. The panels are
// gone by then, as cleanup() has dropped the last one.
void tst_WigGroupChatDetail::cleanupTestCase()
{
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
    m_service.stop();
}

// Sets the group's details as the reply, shows the group and returns once the panel holds it. It
// may be called several times in one test. A failed check leaves only this helper: the test is
// marked as failed, but the caller carries on.
void tst_WigGroupChatDetail::open(const Group &group)
{
    m_service.onAction(kController, QStringLiteral("getTeamDetail"),
                       FakeService::Reply::json(group.detail()));
    // Earlier openings in the same test are counted too, so the request waited for is the one
    // after them.
    const int before = count(QStringLiteral("getTeamDetail"));
    m_panel->showGroup(group.groupId);
    m_panel->show();
    QVERIFY(waitFor(QStringLiteral("getTeamDetail"), before + 1));
    const FakeService::Request request = last(QStringLiteral("getTeamDetail"));
    // Comparing the list of values, and not just one value, also checks that the field was sent
    // exactly once.
    QCOMPARE(request.fields(QStringLiteral("allUserId")), QStringList{kMe});
    QCOMPARE(request.fields(QStringLiteral("groupId")), QStringList{group.groupId});
    // The request having arrived does not mean that the answer has been read. Groups opened one
    // after another in a test have different team ids, so this id shows that the new details are
    // in.
    QTRY_COMPARE(m_panel->teamInfo().teamId, group.teamId);
}

// The table sets out who may do what. The owner alone gets the edit icon. The add button is there
// for every member of a chat group or team, but only for the owner of a case group. Leaving or
// dissolving is offered in chat groups and teams and hidden in case and task groups, even from the
// owner.
void tst_WigGroupChatDetail::ownerAndMember_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("editIcon");
    QTest::addColumn<bool>("addButton");
    QTest::addColumn<QString>("quitText"); // "" when hidden
    QTest::addColumn<QStringList>("captions");

    // The order is member caption, notice caption, dialog title, matching indexes 0 to 2 in
    // ownerAndMember(). Only the type "organization" uses the team wording; case and task groups
    // keep the group wording.
    const QStringList group{"群成员", "群公告", "群设置"};
    const QStringList team{"团队成员", "团队公告", "团队设置"};
    QTest::newRow("own chat group") << kMe << "" << true << true << "解散群组" << group;
    QTest::newRow("member of a chat group") << "u2"
                                            << "" << false << true << "退出群组" << group;
    QTest::newRow("own team") << kMe << "organization" << true << true << "解散群组" << team;
    QTest::newRow("member of a team") << "u2"
                                      << "organization" << false << true << "退出群组" << team;
    QTest::newRow("own case group") << kMe << "lawcase" << true << true << "" << group;
    QTest::newRow("member of a case group") << "u2"
                                            << "lawcase" << false << false << "" << group;
    QTest::newRow("member of a task group") << "u2"
                                            << "task" << false << false << "" << group;
}

// Checks the controls of one row, then goes through the notice dialog. For a member the test ends
// once nothing has been sent; for the owner it follows the change through to the saved text.
void tst_WigGroupChatDetail::ownerAndMember()
{
    QFETCH(QString, owner);
    QFETCH(QString, type);
    QFETCH(bool, editIcon);
    QFETCH(bool, addButton);
    QFETCH(QString, quitText);
    QFETCH(QStringList, captions);
    Group group;
    group.owner = owner;
    group.type = type;
    open(group);

    QCOMPARE(m_panel->isOwner(), owner == kMe);
    QCOMPARE(child<QLabel>("label_modifyGroupName")->isVisible(), editIcon);
    QCOMPARE(child<QPushButton>("pushButton_groupChatAddPerson")->isVisible(), addButton);
    QCOMPARE(child<QPushButton>("pushButton_quitFroupChat")->isVisible(), !quitText.isEmpty());
    if (!quitText.isEmpty())
        QCOMPARE(child<QPushButton>("pushButton_quitFroupChat")->text(), quitText);
    QCOMPARE(child<QLabel>("label_qcy")->text(), captions.at(0));
    QCOMPARE(child<QLabel>("label_qgg")->text(), captions.at(1));
    QCOMPARE(child<QLabel>("label_dlgTitle")->text(), captions.at(2));
    QCOMPARE(child<QLineEdit>("lineEdit_groupNameTitle")->text(), group.name);
    // The name can only be edited after a click on the edit icon, so the field starts out
    // disabled.
    QVERIFY(!child<QLineEdit>("lineEdit_groupNameTitle")->isEnabled());

    // The notice: editable for the owner only; a member's OK only closes.
    m_service.onAction(kController, QStringLiteral("updateTeamNotice"), result(true));
    QTest::mouseClick(child<QLabel>("label_modifyGroupAffiche"), Qt::LeftButton);
    DlgModifyGroupAffiche *notice = m_panel->noticeDialog();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->textEdit()->toPlainText(), QStringLiteral("旧公告"));
    QCOMPARE(notice->textEdit()->isEnabled(), owner == kMe);
    // Setting the text from code works on a disabled editor too. A member's dialog therefore
    // closes with changed text, and the check below shows that the role, not an unchanged text,
    // holds the request back.
    notice->textEdit()->setPlainText(QStringLiteral("新公告"));
    notice->findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
    // The dialog closes on OK without waiting for the answer.
    QVERIFY(!notice->isVisible());
    if (owner != kMe) {
        // To show that something does not happen, the events are given a moment to settle before
        // the requests are counted.
        TestEnv::settle(50);
        QCOMPARE(count(QStringLiteral("updateTeamNotice")), 0);
        return;
    }
    QVERIFY(waitFor(QStringLiteral("updateTeamNotice"), 1));
    const FakeService::Request sent = last(QStringLiteral("updateTeamNotice"));
    QCOMPARE(sent.fields(QStringLiteral("teamId")), QStringList{"t1"});
    QCOMPARE(sent.fields(QStringLiteral("introduction")), QStringList{"新公告"});
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改群公告成功"));
    // The saved notice is what the dialog shows next time.
    QTest::mouseClick(child<QLabel>("label_modifyGroupAffiche"), Qt::LeftButton);
    QCOMPARE(notice->textEdit()->toPlainText(), QStringLiteral("新公告"));
    notice->close();
}

// Checks the member grid with eleven members, the fallback for an unknown message option, and that
// opening another group replaces the tiles.
void tst_WigGroupChatDetail::memberGridAndOptionText()
{
    Group group;
    group.msgFlag = QStringLiteral("Unknown");
    // The signed-in user is not among these members, so the mark checked below can only come from
    // the role "Admin".
    group.members = QJsonArray{member("u0", "Admin 本人", "Admin")};
    for (int i = 1; i < 11; ++i)
        group.members.append(member(QStringLiteral("m%1").arg(i), QStringLiteral("成员%1").arg(i)));
    open(group);

    // Five tiles to a row of the grid; a row's tiles without a member are hidden.
    RowWidgetView *grid = m_panel->memberView();
    // Finds the tile for member i, or null when the row does not exist or the tile is hidden. For
    // i = 10 that is row 2, tile 0; for i = 11 it is row 2, tile 1, which has no member and gives
    // null.
    const auto tileAt = [grid](int i) -> WigGroupMember * {
        QWidget *row = grid->rowWidget(i / 5);
        WigGroupMember *tile = row ? row->findChildren<WigGroupMember *>().value(i % 5) : nullptr;
        return tile && tile->isVisibleTo(row) ? tile : nullptr;
    };
    // Eleven members fill two rows of five and one tile of a third.
    QCOMPARE(grid->rowCount(), 3);
    for (int i = 0; i < 11; ++i) {
        WigGroupMember *tile = tileAt(i);
        QVERIFY(tile);
        QCOMPARE(tile->allUserId(), i == 0 ? QStringLiteral("u0") : QStringLiteral("m%1").arg(i));
        // Only the "Admin" carries the owner mark.
        QCOMPARE(tile->head()->markLabel()->isVisibleTo(tile), i == 0);
    }
    QVERIFY(!tileAt(11));
    WigGroupMember *first = tileAt(0);
    QCOMPARE(first->head()->markLabel()->text(), QStringLiteral("群主"));
    QCOMPARE(first->toolTip(), QStringLiteral("Admin 本人"));
    QCOMPARE(child<QLabel>("label_groupPersonCount")->text(), QStringLiteral("11人"));

    // An option the panel does not know reads as "Discard".
    QCOMPARE(child<QLabel>("label_groupNoNoticeText")->text(), QStringLiteral("不接收也不提示消息 >"));
    QVERIFY(m_panel->msgFlagPopup()->box(QStringLiteral("Discard"))->isChecked());

    // Loading another group empties the grid first.
    Group other;
    other.groupId = QStringLiteral("g2");
    other.teamId = QStringLiteral("t2");
    open(other);
    // The default group has two members: one row is left, with tiles 0 and 1 in use and tile 2
    // hidden.
    QTRY_COMPARE(grid->rowCount(), 1);
    QVERIFY(tileAt(1));
    QVERIFY(!tileAt(2));
}

// The grid draws every tile from one reused row of tiles: a tile drawn for
// the owner of one group shows no mark on a member of the next.
void tst_WigGroupChatDetail::ownerMarkOnTheOwnerAlone()
{
    Group first;
    first.members =
        QJsonArray{member("u0", "群主甲", "Admin"), member("m1", "成员一"), member("m2", "成员二")};
    Group second;
    second.groupId = QStringLiteral("g2");
    second.teamId = QStringLiteral("t2");
    second.members =
        QJsonArray{member("m3", "成员三"), member("u4", "群主乙", "Admin"), member("m5", "成员五")};
    // Takes a picture of the first row only. The events are settled first, so that pending layout
    // and painting are in the picture.
    const auto drawnRow = [this] {
        RowWidgetView *grid = m_panel->memberView();
        TestEnv::settle();
        return grid->viewport()->grab(grid->widgetRect(grid->model()->index(0, 0))).toImage();
    };
    // The second group is drawn in a panel that has shown nothing else; that picture is the
    // reference for the reused tiles.
    open(second);
    const QImage alone = drawnRow();

    m_panel = std::make_unique<WigGroupChatDetail>(nullptr);
    open(first);
    // The picture is thrown away; the drawing itself matters, as it brings the reused tiles into
    // the first group's state, with the mark on tile 0.
    drawnRow();
    open(second);
    // The owner is tile 1 here, so a mark left on tile 0 from the first group would make the two
    // pictures differ.
    QCOMPARE(drawnRow(), alone);
    // The tiles of the row show the mark on the owner alone.
    RowWidgetView *grid = m_panel->memberView();
    QWidget *own = grid->rowWidget(0);
    QVERIFY(own);
    const QList<WigGroupMember *> tiles = own->findChildren<WigGroupMember *>();
    // The children come in the order of the tiles, so index i is member i; the "Admin" of the
    // second group is at 1.
    for (int i = 0; i < second.members.size(); ++i)
        QCOMPARE(tiles.at(i)->head()->markLabel()->isVisibleTo(own), i == 1);
}

// Names are trimmed before they are judged: "  新名 " goes out as "新名". A name that is blank, empty
// or the same as before sends nothing.
void tst_WigGroupChatDetail::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // "" when nothing goes out
    QTest::newRow("new name") << "新名"
                              << "新名";
    QTest::newRow("blanks around it") << "  新名 "
                                      << "新名";
    QTest::newRow("unchanged") << "交流群"
                               << "";
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

// Edits the name the way a user does, by clicking the icon, typing and moving the focus away.
// Either the trimmed name is sent and taken over, or nothing goes out and the old name returns.
void tst_WigGroupChatDetail::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    open(Group());
    m_service.onAction(kController, QStringLiteral("updateTeamName"), result(true));
    QSignalSpy renamed(m_panel.get(), &WigGroupChatDetail::signalRenameGroup);
    m_panel->activateWindow();
    // A widget only receives the keyboard focus in an active window, and both the start and the
    // end of the edit depend on focus.
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get(), TestEnv::waitMs));
    auto *field = child<QLineEdit>("lineEdit_groupNameTitle");
    QTest::mouseClick(child<QLabel>("label_modifyGroupName"), Qt::LeftButton);
    QVERIFY(field->isEnabled());
    QTRY_VERIFY(field->hasFocus());
    // The whole name is selected when the edit starts, so typing replaces it.
    QCOMPARE(field->selectedText(), QStringLiteral("交流群"));
    // Removes the selected name, which leaves the field empty for the row that types nothing.
    field->del();
    field->insert(typed);
    // Focus elsewhere on the panel ends the edit.
    m_panel->setFocus();
    QVERIFY(!field->isEnabled());

    if (sent.isEmpty()) {
        TestEnv::settle(50);
        QCOMPARE(count(QStringLiteral("updateTeamName")), 0);
        // The old name comes back even when blanks or nothing had been typed.
        QCOMPARE(field->text(), QStringLiteral("交流群"));
        return;
    }
    QVERIFY(waitFor(QStringLiteral("updateTeamName"), 1));
    const FakeService::Request request = last(QStringLiteral("updateTeamName"));
    QCOMPARE(request.fields(QStringLiteral("teamId")), QStringList{"t1"});
    QCOMPARE(request.fields(QStringLiteral("name")), QStringList{sent});
    // The signal comes after the service has accepted the name, and by then the panel's record and
    // its field hold the new name too. It carries the group id "g1", while the request identified
    // the group by its team id "t1".
    QTRY_COMPARE(renamed.size(), 1);
    QCOMPARE(renamed.first(), (QVariantList{"g1", sent}));
    QCOMPARE(m_panel->teamInfo().name, sent);
    QCOMPARE(field->text(), sent);
}

// When the service refuses the new name, the field, the panel's record and the outside world all
// stay with the old one.
void tst_WigGroupChatDetail::refusedRename()
{
    open(Group());
    m_service.onAction(kController, QStringLiteral("updateTeamName"), result(false));
    QSignalSpy renamed(m_panel.get(), &WigGroupChatDetail::signalRenameGroup);
    m_panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get(), TestEnv::waitMs));
    auto *field = child<QLineEdit>("lineEdit_groupNameTitle");
    QTest::mouseClick(child<QLabel>("label_modifyGroupName"), Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    // The old name is selected at this point, so the inserted text takes its place.
    field->insert(QStringLiteral("新名"));
    m_panel->setFocus();
    // The tip shows that the refusal has been handled; comparing the field earlier could catch it
    // before it is set back.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改失败"));
    QCOMPARE(field->text(), QStringLiteral("交流群"));
    QCOMPARE(m_panel->teamInfo().name, QStringLiteral("交流群"));
    QCOMPARE(renamed.size(), 0);
}

void tst_WigGroupChatDetail::members_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// The picker opens with the current members chosen, and its result is sent as the complete new
// member list, not as a difference. Acceptance reloads the group; refusal leaves the panel as it
// was.
void tst_WigGroupChatDetail::members()
{
    QFETCH(bool, accepted);
    open(Group());
    m_service.onAction(kController, QStringLiteral("updateTeamMember"), result(accepted));

    child<QPushButton>("pushButton_groupChatAddPerson")->click();
    DlgAddPerson *picker = m_panel->personPicker();
    QVERIFY(picker->isVisible());
    QVector<Network::LawyerInfo> chosen = picker->selectedPersons();
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.at(0).allUserId, kMe);
    QCOMPARE(chosen.at(0).realname, QStringLiteral("张明远"));
    QCOMPARE(chosen.at(1).memberAccount, QStringLiteral("im_u2"));
    // No person is fixed: the other members' cards can be taken away.
    QVERIFY(picker->card(QStringLiteral("u2"))->isCloseButtonVisible());
    // The picker is closed and its signal is emitted by the test, so the choice does not have to
    // be clicked together in the dialog.
    picker->close();

    Network::LawyerInfo third;
    third.allUserId = QStringLiteral("u3");
    third.realname = QStringLiteral("王浩然");
    chosen.append(third);
    // Taken after open() so that exactly one reload can be told from none.
    const int details = count(QStringLiteral("getTeamDetail"));
    emit picker->signalChossePerson(chosen);
    QVERIFY(waitFor(QStringLiteral("updateTeamMember"), 1));
    const FakeService::Request request = last(QStringLiteral("updateTeamMember"));
    QCOMPARE(request.fields(QStringLiteral("allUserId")), QStringList{kMe});
    QCOMPARE(request.fields(QStringLiteral("teamId")), QStringList{"t1"});
    // Each member is a field of its own under the same name, with those already in the group ahead
    // of the new one.
    QCOMPARE(request.fields(QStringLiteral("memberId")), (QStringList{kMe, "u2", "u3"}));
    if (accepted) {
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改成功"));
        QTRY_COMPARE(count(QStringLiteral("getTeamDetail")), details + 1);
        // The reload having been requested is not enough: its answer must have been read as well.
        QTRY_COMPARE(m_panel->teamInfo().teamId, QStringLiteral("t1"));
    } else {
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改失败"));
        TestEnv::settle(50);
        // Without a reload, the grid and the record must still show the two members that the
        // service has.
        QCOMPARE(count(QStringLiteral("getTeamDetail")), details);
        // A record of the grid is one row of members, so the size counts the people in the first
        // row.
        QCOMPARE(m_panel->memberView()->record(0).value<QVector<FriendNet::FriendGroupMember>>().size(), 2);
        QCOMPARE(m_panel->teamInfo().memberList.size(), 2);
    }
}

// Adds two local files, removes one stored file and saves, then saves again to check that the
// first changes are not sent twice.
void tst_WigGroupChatDetail::files()
{
    Group group;
    group.files = QJsonArray{QJsonObject{{"allFileId", "f1"}, {"name", "甲.txt"}, {"url", ""}},
                             QJsonObject{{"allFileId", "f2"}, {"name", "乙.txt"}, {"url", ""}}};
    open(group);
    m_service.onAction(kController, QStringLiteral("updateTeamFile"), result(true));
    WidAddFile *files = m_panel->fileList();
    // The two stored files appear as chips before anything is changed; chip 0 is "f1", the one
    // removed below.
    QTRY_COMPARE(files->chipCount(), 2);

    QTemporaryDir local;
    QStringList paths;
    for (const char *name : {"a.txt", "b.txt"}) {
        // The file is closed when it goes out of scope at the end of each round, so its content is
        // on disk before the upload.
        QFile file(local.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name);
        paths << file.fileName();
    }
    files->addLocalFiles(paths);
    emit files->chipAt(0, 0)->signalDeleteFile();
    QCOMPARE(files->deletedFileIds(), QStringList{"f1"});

    const int details = count(QStringLiteral("getTeamDetail"));
    child<QPushButton>("pushButton_OK")->click();
    QVERIFY(waitFor(QStringLiteral("updateTeamFile"), 1));
    FakeService::Request request = last(QStringLiteral("updateTeamFile"));
    QCOMPARE(request.fields(QStringLiteral("allUserId")), QStringList{kMe});
    QCOMPARE(request.fields(QStringLiteral("teamId")), QStringList{"t1"});
    // The removed ids travel together as one JSON array in a single field.
    QCOMPARE(request.fields(QStringLiteral("delFileIdList")), QStringList{R"(["f1"])"});
    int uploads = 0;
    for (const FakeService::Part &part : request.parts)
        uploads += part.name == QLatin1String("uploaded_file");
    QCOMPARE(uploads, 2);

    // Saved: the panel lists the files as the service holds them and forgets
    // what was added and removed.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改成功"));
    QTRY_COMPARE(count(QStringLiteral("getTeamDetail")), details + 1);
    // The reload replaces the panel's record, so the second save waits until the group is loaded
    // again.
    QTRY_COMPARE(m_panel->teamInfo().teamId, QStringLiteral("t1"));
    QVERIFY(files->addedFilePaths().isEmpty());
    QVERIFY(files->deletedFileIds().isEmpty());
    // The second save still sends a request, but with no upload and without the field for removed
    // files. The details route still answers with both stored files, so what is checked here is
    // the panel's memory of changes, not the service's list.
    child<QPushButton>("pushButton_OK")->click();
    QVERIFY(waitFor(QStringLiteral("updateTeamFile"), 2));
    request = last(QStringLiteral("updateTeamFile"));
    uploads = 0;
    for (const FakeService::Part &part : request.parts)
        uploads += part.name == QLatin1String("uploaded_file");
    QCOMPARE(uploads, 0);
    QVERIFY(!request.hasField(QStringLiteral("delFileIdList")));
}

void tst_WigGroupChatDetail::msgFlag_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// Picks another message option in the pop-up and confirms it. The new option is taken over only
// when the service accepts it.
void tst_WigGroupChatDetail::msgFlag()
{
    QFETCH(bool, accepted);
    open(Group());
    m_service.onAction(kController, QStringLiteral("updateMsgFlag"), result(accepted));
    QSignalSpy changed(m_panel.get(), &WigGroupChatDetail::signalUpdateMsgFlag);
    auto *label = child<QLabel>("label_groupNoNoticeText");
    QCOMPARE(label->text(), QStringLiteral("接收并提示消息 >"));

    QTest::mouseClick(label, Qt::LeftButton);
    DlgUpdateMsgFlag *popup = m_panel->msgFlagPopup();
    QVERIFY(popup->isVisible());
    QVERIFY(popup->box(QStringLiteral("AcceptAndNotify"))->isChecked());
    popup->box(QStringLiteral("AcceptNotNotify"))->click();
    // The options exclude each other: checking one takes the mark off the other.
    QVERIFY(!popup->box(QStringLiteral("AcceptAndNotify"))->isChecked());
    popup->findChild<QPushButton *>(QStringLiteral("pushButton_ok_small"))->click();
    QVERIFY(!popup->isVisible());

    QVERIFY(waitFor(QStringLiteral("updateMsgFlag"), 1));
    const FakeService::Request request = last(QStringLiteral("updateMsgFlag"));
    // This request names the member by IM account and the group by its group id, where the other
    // changes use "allUserId" and "teamId".
    QCOMPARE(request.fields(QStringLiteral("memberAccount")), QStringList{"im_u1"});
    QCOMPARE(request.fields(QStringLiteral("groupId")), QStringList{"g1"});
    QCOMPARE(request.fields(QStringLiteral("msgFlag")), QStringList{"AcceptNotNotify"});
    if (accepted) {
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("设置成功"));
        // Compared without further waiting: label, stored option and signal have to be in place by
        // the time the tip is seen.
        QCOMPARE(label->text(), QStringLiteral("接收消息但不提示 >"));
        QCOMPARE(m_panel->msgFlag(), QStringLiteral("AcceptNotNotify"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first(), (QVariantList{"g1", "AcceptNotNotify"}));
    } else {
        // Nothing was stored: label, panel and pop-up keep the old option.
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("设置失败"));
        QCOMPARE(label->text(), QStringLiteral("接收并提示消息 >"));
        QCOMPARE(m_panel->msgFlag(), QStringLiteral("AcceptAndNotify"));
        QVERIFY(popup->box(QStringLiteral("AcceptAndNotify"))->isChecked());
        QCOMPARE(changed.size(), 0);
    }
}

// The owner column decides the action: the signed-in user dissolves the group, anybody else's
// group is left. In the row where the box is closed, "accepted" has no effect, because no request
// goes out.
void tst_WigGroupChatDetail::dissolveOrLeave_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("owner dissolves") << kMe << true << true;
    QTest::newRow("owner's dissolution refused") << kMe << true << false;
    QTest::newRow("owner closes the box") << kMe << false << true;
    QTest::newRow("member leaves") << "u2" << true << true;
    QTest::newRow("member's leave refused") << "u2" << true << false;
}

// Confirms or closes the question box and follows the action to its end. Success closes the panel
// and announces the deleted group; refusal leaves the panel open and announces nothing.
void tst_WigGroupChatDetail::dissolveOrLeave()
{
    QFETCH(QString, owner);
    QFETCH(bool, confirm);
    QFETCH(bool, accepted);
    const bool dissolve = owner == kMe;
    Group group;
    group.owner = owner;
    open(group);
    const QString action = dissolve ? QStringLiteral("deleteTeamGroup") : QStringLiteral("quitTeamGroup");
    m_service.onAction(kController, action, result(accepted));
    // Scripts the IM library's answer to the deletion of the conversation, which only dissolving
    // is expected to ask for.
    Control::scriptResult("TIMConvDelete", 0);
    QSignalSpy deleted(msgTaskGlobal::instance(), &msgTaskGlobal::sigDeleteGroup);
    // Holds the panel's visibility at the moment of each signalUpdateGroup, so its length also
    // tells how often the signal came.
    QList<bool> visibleAtUpdate;
    connect(m_panel.get(), &WigGroupChatDetail::signalUpdateGroup, this,
            [&] { visibleAtUpdate << m_panel->isVisible(); });

    QString boxText;
    QString okText;
    // The click below does not return while the modal box is open, so the box is handled by a
    // timer set beforehand, which fires inside the box's own event loop. The locals captured by
    // reference are still alive then, as this function is waiting in the click.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        boxText = box->findChild<QLabel *>(QStringLiteral("label_text"))->text();
        okText = box->findChild<QPushButton *>(QStringLiteral("pushButton"))->text();
        if (confirm)
            box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        else
            box->reject();
    });
    child<QPushButton>("pushButton_quitFroupChat")->click();
    QCOMPARE(boxText, dissolve ? QStringLiteral("确定要解散该群吗?") : QStringLiteral("确定要退出该群吗?"));
    QCOMPARE(okText, dissolve ? QStringLiteral("解散") : QStringLiteral("退出"));
    if (!confirm) {
        TestEnv::settle(50);
        // Closing the box counts as a no: nothing may be sent.
        QCOMPARE(count(action), 0);
        return;
    }
    QVERIFY(waitFor(action, 1));
    const FakeService::Request request = last(action);
    QCOMPARE(request.fields(QStringLiteral("allUserId")), QStringList{kMe});
    QCOMPARE(request.fields(QStringLiteral("teamId")), QStringList{"t1"});
    if (!accepted) {
        QTRY_COMPARE(TipProbe::lastTip(),
                     dissolve ? QStringLiteral("删除群聊失败") : QStringLiteral("退出群聊失败"));
        // After a refusal the user is still in the group, so the panel stays and neither signal is
        // raised.
        QVERIFY(m_panel->isVisible());
        QCOMPARE(deleted.size(), 0);
        QVERIFY(visibleAtUpdate.isEmpty());
        return;
    }
    QTRY_COMPARE(TipProbe::lastTip(),
                 dissolve ? QStringLiteral("删除群聊成功") : QStringLiteral("退出群聊成功"));
    QVERIFY(!m_panel->isVisible());
    // Announced exactly once and with the group id, not with the team id used in the request.
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().first().toString(), QStringLiteral("g1"));
    // Dissolving reports before the panel closes, leaving after.
    QCOMPARE(visibleAtUpdate, QList<bool>{dissolve});
    // The library works asynchronously; its calls are counted once it has nothing left to do.
    QVERIFY(Control::waitForIdle());
    const auto conversations = Control::callsTo("TIMConvDelete");
    if (dissolve) {
        QCOMPARE(conversations.size(), size_t(1));
        QCOMPARE(QString::fromStdString(conversations.front().arguments.at(0)), QStringLiteral("g1"));
        QCOMPARE(QString::fromStdString(conversations.front().arguments.at(1)), QStringLiteral("2"));
    } else {
        // Leaving a group must not delete the conversation from this side.
        QVERIFY(conversations.empty());
    }
}

// Covers the time between asking for a group and getting its details: first the buttons must do
// nothing, then a late answer for a group no longer wanted must be ignored.
void tst_WigGroupChatDetail::nothingActsOnAGroupNotLoaded()
{
    open(Group());
    // The next group's details are late; the panel acts on nothing meanwhile.
    Group next;
    next.groupId = QStringLiteral("g2");
    next.teamId = QStringLiteral("t2");
    next.name = QStringLiteral("后来的群");
    FakeService::Reply late = FakeService::Reply::json(next.detail());
    // Long enough for the clicks and the short settling time below to fall before the answer.
    late.delayMs = 400;
    m_service.onAction(kController, QStringLiteral("getTeamDetail"), late);
    // Called directly and not through open(), which would wait until the details are in.
    m_panel->showGroup(QStringLiteral("g2"));
    // The previous group's name and members disappear at once, so nobody can act on them by
    // mistake.
    QVERIFY(child<QLineEdit>("lineEdit_groupNameTitle")->text().isEmpty());
    QCOMPARE(m_panel->memberView()->rowCount(), 0);
    bool boxShown = false;
    // No box is expected. Should one appear, the timer closes it, so the test fails on boxShown
    // and does not hang in a modal box.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->reject();
        }
    });
    child<QPushButton>("pushButton_quitFroupChat")->click();
    child<QPushButton>("pushButton_OK")->click();
    TestEnv::settle(50);
    QVERIFY(!boxShown);
    QCOMPARE(count(QStringLiteral("deleteTeamGroup")), 0);
    QCOMPARE(count(QStringLiteral("updateTeamFile")), 0);
    // Once the delayed details arrive, the panel fills as usual.
    QTRY_COMPARE(child<QLineEdit>("lineEdit_groupNameTitle")->text(), QStringLiteral("后来的群"));

    // An answer about a group asked for earlier does not replace the current one.
    const QByteArray first = Group().detail();
    const QByteArray second = next.detail();
    // The answer for "g1" takes 300 ms and the one for "g2" comes without delay, so the group
    // asked for first is answered last.
    m_service.onAction(kController, QStringLiteral("getTeamDetail"),
                       [first, second](const FakeService::Request &r) {
                           if (r.field(QStringLiteral("groupId")) == QLatin1String("g2"))
                               return FakeService::Reply::json(second);
                           FakeService::Reply stale = FakeService::Reply::json(first);
                           stale.delayMs = 300;
                           return stale;
                       });
    // Set up before the two requests so that it sees both of their answers.
    AnswerProbe answers(m_service);
    m_panel->showGroup(QStringLiteral("g1"));
    m_panel->showGroup(QStringLiteral("g2"));
    QTRY_COMPARE(m_panel->teamInfo().groupId, QStringLiteral("g2"));
    // Only after the slow answer has come in does the next check mean anything: the panel must
    // still hold "g2".
    QVERIFY(answers.waitForAll());
    QCOMPARE(m_panel->teamInfo().groupId, QStringLiteral("g2"));
    QCOMPARE(child<QLineEdit>("lineEdit_groupNameTitle")->text(), QStringLiteral("后来的群"));
}

QTEST_MAIN(tst_WigGroupChatDetail)
#include "tst_WigGroupChatDetail.moc"
