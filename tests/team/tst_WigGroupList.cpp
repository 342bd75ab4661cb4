/*
 * Exercises the group list, its rows, its detail panel and the new-group dialog as real widgets,
 * while a fake service answers their requests and records them. A test sets up the replies it
 * needs, acts through a method, a click or an emitted signal, and then compares rows, labels, tips
 * and recorded requests. The tests share one service, one cache directory and one signed-in user,
 * so init() wipes routes, requests and the tip before each run. Answers arrive through the event
 * loop and are polled with the QTRY_ macros; a plain check straight after a call demands that the
 * effect is there when the call returns.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "RequestFor.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/WidAddFile.h"
#include "contacts/DlgAddPerson.h"
#include "network/net/NetworkOption.h"
#include "team/DlgAddGroup.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupItem.h"
#include "team/WigGroupList.h"
#include "tests/support/TipProbe.h"

#include <QBuffer>
#include <QFile>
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

#include <memory>

namespace {

// The dialog's own OK: its people picker has a "pushButton_ok" too.
QPushButton *ownOk(QWidget &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>(QStringLiteral("pushButton_ok"))) {
        // window() gives the nearest ancestor that is a window, so a button inside the picker,
        // being a window of its own, reports the picker and is passed over.
        if (button->window() == &dialog)
            return button;
    }
    return nullptr;
}

const QString kMe = QStringLiteral("u1");
const QString kController = QStringLiteral("teamOrgGroupController");

// Builds a group as the service would send it. The team id is derived from the group id, so "g1"
// gets "t-g1", and the member and file lists are empty. Without a type the group is a chat group;
// "organization" marks a team.
QJsonObject group(const QString &groupId, const QString &name, const QString &type = QString())
{
    return {{"allUserId", kMe}, {"teamType", type}, {"teamId", "t-" + groupId},   {"groupId", groupId},
            {"name", name},     {"headUrl", ""},    {"memberList", QJsonArray{}}, {"fileList", QJsonArray{}}};
}

QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Reads the names from the group data held by the row items, in row order, not from their labels.
// Tests that care about the visible text look up label_groupName as well.
QStringList rowNames(const WigGroupList &list)
{
    QStringList names;
    for (int row = 0; row < list.table()->rowCount(); ++row)
        names << list.itemAt(row)->group().name;
    return names;
}

// Fills just the id and the real name: the dialog shows the name in its member field and passes
// the id on when confirmed.
Network::LawyerInfo person(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}

} // namespace

// The group list and the new-group dialog against the fake service.
class tst_WigGroupList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once before the tests, init() before
    // each test function and again before each data row, cleanupTestCase() once at the end. A slot
    // ending in _data feeds the test of the same name and is not run as a test.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void loadsByType();
    void aTypeSwitchDropsTheEarlierList();
    void creation_data();
    void creation();
    void rowClicks();
    void renamesAvatarsAndReloads();
    void aRowRenamesAndFetchesItsAvatar();
    void newGroupDialogChecks_data();
    void newGroupDialogChecks();
    void newGroupDialogChoosesAndConfirms();
    void newGroupDialogIgnoresThePickersButtons();

private:
    // Counts the recorded requests for one action since init() last cleared them, so it starts at
    // zero in each test and data row.
    int count(const QString &action) const { return m_service.requestsFor(kController, action).size(); }

    // Members are destroyed in reverse order of declaration: the sandbox goes first, then the
    // temporary directory with the cache inside it, and the service last.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigGroupList::initTestCase()
{
    registerMetaTypes();
    // A failed check in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // without a started service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Keeps the network cache inside the temporary directory, which is removed with the test
    // object, so no cached answer carries over from one run to the next.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    // The id the service must see as allUserId; loadsByType() and creation() compare it with kMe.
    user.allUserId = kMe;
    user.realname = QStringLiteral("张明远");
    user.memberAccount = QStringLiteral("im_u1");
    Global::instance()->setUserInfo(user);
}

void tst_WigGroupList::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Answers requests that have no route with an empty object. rowClicks() relies on this for
    // getTeamDetail, which it counts but never gives a reply of its own.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Consecutive data rows can expect the same text, such as the two failing rows of creation().
    // A tip left over from the first would let the second pass without showing one.
    TipProbe::clearTip();
}

void tst_WigGroupList::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigGroupList::loadsByType()
{
    // The reply depends on teamType: an empty type yields two groups, another type an empty list.
    // One route thus serves both halves of the test.
    m_service.onAction(
        kController, QStringLiteral("getTeamGroupList"), [](const FakeService::Request &request) {
            if (request.field(QStringLiteral("teamType")).isEmpty())
                return FakeService::Reply::json(json({group("g1", "甲群"), group("g2", "乙群")}));
            return FakeService::Reply::json("[]");
        });
    WigGroupList list(nullptr);
    list.show();
    QVERIFY(list.table()->isHidden() || list.table()->rowCount() == 0);
    // Building and showing the list sends nothing; the first request comes from setGroupType().
    QCOMPARE(m_service.requestCount(), 0);

    list.setGroupType(QString(), QStringLiteral("群组"));
    QCOMPARE(list.findChild<QLabel *>(QStringLiteral("label_friendNameTitle"))->text(),
             QStringLiteral("群组"));
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, kController, QStringLiteral("getTeamGroupList")));
    // mid(2, 4) skips the first two field names and takes those at positions 2 to 5, so the order
    // of these four fields is checked along with their presence.
    QCOMPARE(request.fieldNames().mid(2, 4), (QStringList{"allUserId", "teamType", "keyword", "friend"}));
    // fields() returns the values sent under that name, so a repeated allUserId would fail here
    // where a single-value lookup might not notice.
    QCOMPARE(request.fields(QStringLiteral("allUserId")), QStringList{kMe});
    QCOMPARE(request.field(QStringLiteral("teamType")), QString());
    QTRY_COMPARE(rowNames(list), (QStringList{"甲群", "乙群"}));
    QVERIFY(list.table()->isVisible());
    // The table takes its row height from the row widget; if the two drifted apart, rows would be
    // cut off or spaced out.
    QCOMPARE(list.table()->rowHeight(), list.itemAt(0)->height());
    QVERIFY(!TipProbe::busyIndicatorVisible());

    // Teams: the rows go at once; an empty answer hides the table.
    list.setGroupType(QStringLiteral("organization"), QStringLiteral("团队"));
    // No waiting here: the old rows must be gone when setGroupType() returns, before the new
    // answer can have arrived.
    QCOMPARE(list.table()->rowCount(), 0);
    QCOMPARE(list.findChild<QLabel *>(QStringLiteral("label_friendNameTitle"))->text(),
             QStringLiteral("团队"));
    FakeService::Request teams;
    // The first request has the same action and is still recorded, so the match also needs the
    // teamType value to pick out the second.
    QVERIFY(waitForRequest(m_service, teams, kController, QStringLiteral("getTeamGroupList"),
                           QStringLiteral("teamType"), QStringLiteral("organization")));
    QTRY_VERIFY(list.table()->isHidden());
    QCOMPARE(list.table()->rowCount(), 0);
}

void tst_WigGroupList::aTypeSwitchDropsTheEarlierList()
{
    // Makes the answers overtake each other: the chat groups, asked for first, are held back 300
    // ms, while the teams are answered without that delay.
    m_service.onAction(
        kController, QStringLiteral("getTeamGroupList"), [](const FakeService::Request &request) {
            if (request.field(QStringLiteral("teamType")).isEmpty()) {
                FakeService::Reply late = FakeService::Reply::json(json({group("g1", "甲群")}));
                late.delayMs = 300;
                return late;
            }
            return FakeService::Reply::json(json({group("t1", "诉讼团队", "organization")}));
        });
    // Created before the list sends anything, so that it can follow both answers.
    AnswerProbe answers(m_service);
    WigGroupList list(nullptr);
    list.show();
    list.setGroupType(QString(), QStringLiteral("群组"));
    // Follows the first call with no event loop in between, so the earlier request is still
    // unanswered when the type changes.
    list.setGroupType(QStringLiteral("organization"), QStringLiteral("团队"));
    // Both requests have to reach the service; otherwise there would be no outdated answer to
    // ignore.
    QVERIFY(m_service.waitForRequests(2));
    QTRY_COMPARE(rowNames(list), QStringList{"诉讼团队"});
    QVERIFY(answers.waitForAll());
    // The same comparison as before the wait, now with the late answer in. Had the list accepted
    // it, "甲群" would appear here.
    QCOMPARE(rowNames(list), QStringList{"诉讼团队"});
}

void tst_WigGroupList::creation_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("created");
    QTest::newRow("created") << QJsonDocument(group("g9", "新群")).toJson(QJsonDocument::Compact) << true;
    QTest::newRow("refused") << QByteArray(R"({"result":false})") << false;
    // Has a team id and a name but no groupId, and still counts as a failed creation: a group
    // without a chat group behind it must not become a row.
    QTest::newRow("no IM group") << QByteArray(R"({"teamId":"t9","name":"新群"})") << false;
}

void tst_WigGroupList::creation()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, created);
    m_service.onAction(kController, QStringLiteral("getTeamGroupList"), FakeService::Reply::json("[]"));
    m_service.onAction(kController, QStringLiteral("addTeamGroup"), FakeService::Reply::json(reply));
    WigGroupList list(nullptr);
    list.show();
    list.setGroupType(QString(), QStringLiteral("群组"));
    // The empty list answer has to be dealt with before a group is added, or its arrival could
    // interfere with the new row. Waiting for the hidden table alone is not enough, since it may
    // be hidden before the answer too.
    QVERIFY(m_service.waitForRequests(1));
    QTRY_VERIFY(list.table()->isHidden());

    QTemporaryDir local;
    QStringList files;
    // Writes real files, because their contents are to be uploaded with the request.
    for (const char *name : {"a.txt", "b.txt"}) {
        QFile file(local.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name);
        files << file.fileName();
    }
    list.addGroup(QStringLiteral("新群"), QString(), {"u2", "u3", "u4"}, files);
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, kController, QStringLiteral("addTeamGroup")));
    QCOMPARE(request.fields(QStringLiteral("allUserId")), QStringList{kMe});
    QCOMPARE(request.fields(QStringLiteral("name")), QStringList{"新群"});
    // Expects a list holding one empty string, not an empty list: the teamType field must be sent
    // even for a chat group.
    QCOMPARE(request.fields(QStringLiteral("teamType")), QStringList{QString()});
    // Members travel as a repeated userList field, one value per person, in the order given to
    // addGroup().
    QCOMPARE(request.fields(QStringLiteral("userList")), (QStringList{"u2", "u3", "u4"}));
    int uploads = 0;
    // Each file is a part named uploaded_file; the comparison adds 1 for a match and 0 otherwise,
    // so two files give 2.
    for (const FakeService::Part &part : request.parts)
        uploads += part.name == QLatin1String("uploaded_file");
    QCOMPARE(uploads, 2);

    if (created) {
        // The row is built from the reply to addTeamGroup, as the list route still answers with an
        // empty array. It also has to bring the hidden table back.
        QTRY_COMPARE(rowNames(list), QStringList{"新群"});
        QVERIFY(list.table()->isVisible());
    } else {
        // Waiting for the tip shows that the refusal has been handled; only then does an
        // unchanged, hidden table mean anything.
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("创建失败"));
        QCOMPARE(list.table()->rowCount(), 0);
        QVERIFY(list.table()->isHidden());
    }
}

void tst_WigGroupList::rowClicks()
{
    m_service.onAction(kController, QStringLiteral("getTeamGroupList"),
                       FakeService::Reply::json(json({group("g1", "甲群"), group("g2", "乙群")})));
    WigGroupList list(nullptr);
    list.show();
    list.setGroupType(QString(), QStringLiteral("群组"));
    QTRY_COMPARE(list.table()->rowCount(), 2);
    QSignalSpy send(&list, &WigGroupList::signalSendMsg);
    WigGroupItem *second = list.itemAt(1);

    // A double click beside the avatar opens the chat, not the panel.
    QTest::mouseDClick(second->findChild<QLabel *>(QStringLiteral("label_groupName")), Qt::LeftButton);
    QCOMPARE(send.size(), 1);
    QCOMPARE(send.first(), (QVariantList{"g2", "乙群", 2}));
    QVERIFY(!list.detailPanel()->isVisible());
    QCOMPARE(count(QStringLiteral("getTeamDetail")), 0);

    // A click on the avatar opens the panel, which loads the group.
    QTest::mouseClick(second->findChild<QLabel *>(QStringLiteral("label_GroupItemHead")), Qt::LeftButton);
    QVERIFY(list.detailPanel()->isVisible());
    // Still 1 from the double click: clicking the avatar opens the panel without also asking for a
    // chat.
    QCOMPARE(send.size(), 1);
    QTRY_COMPARE(count(QStringLiteral("getTeamDetail")), 1);
    // The detail request must carry the id of the clicked row, g2, and not that of the first row.
    QCOMPARE(m_service.requestsFor(kController, QStringLiteral("getTeamDetail"))
                 .first()
                 .fields(QStringLiteral("groupId")),
             QStringList{"g2"});
    list.detailPanel()->close();

    // The panel's own send button reaches the host through the list.
    emit list.detailPanel()->signalSendMsg(QStringLiteral("g1"), QStringLiteral("甲群"), 2);
    // The signal names g1 while the panel was last opened for g2, so the list passes on what the
    // signal carries.
    QCOMPARE(send.size(), 2);

    // The add button asks for a group of the list's type.
    QSignalSpy add(&list, &WigGroupList::signalAddClicked);
    list.findChild<QPushButton *>(QStringLiteral("pushButton_AddFriendGroup"))->click();
    QCOMPARE(add.size(), 1);
    // The type set earlier was empty, so the signal's first argument is an empty string.
    QCOMPARE(add.first().first().toString(), QString());
}

void tst_WigGroupList::aRowRenamesAndFetchesItsAvatar()
{
    // The process id in the name keeps test processes running side by side from sharing a cached
    // picture.
    const QString id = QStringLiteral("@TGS#itemTest%1").arg(QCoreApplication::applicationPid());
    // A picture left by an earlier process with the same id would satisfy the QFile::exists()
    // check below before anything was fetched.
    QFile::remove(PersonAvatar::cachePath(id));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    m_service.serveFile(QStringLiteral("/itemface.png"), png);

    WigGroupItem item(nullptr);
    item.setGroup(parseFriendGroup(group(id, "甲群")));
    item.show();
    auto *name = item.findChild<QLabel *>(QStringLiteral("label_groupName"));
    auto *head = item.findChild<QLabel *>(QStringLiteral("label_GroupItemHead"));
    item.rename(QStringLiteral("甲群新名"));
    // A rename has to change both the label and the stored group, since rowNames() and the signals
    // depend on the data while the user sees the label.
    QCOMPARE(name->text(), QStringLiteral("甲群新名"));
    QCOMPARE(item.group().name, QStringLiteral("甲群新名"));

    // An empty address keeps the picture; an address is fetched into the
    // group's cached picture, which the row then shows.
    const QImage before = head->pixmap(Qt::ReturnByValue).toImage();
    item.setHeadUrl(QString());
    item.setHeadUrl(m_service.url(QStringLiteral("/itemface.png")));
    // The file appears first and the row is checked after it, so a failure tells whether the
    // download or the display went wrong.
    QTRY_VERIFY(QFile::exists(PersonAvatar::cachePath(id)));
    QTRY_VERIFY(head->pixmap(Qt::ReturnByValue).toImage() != before);
    QCOMPARE(m_service.requestsForPath(QStringLiteral("/itemface.png")).size(), 1);
    // One request in total proves that the empty address fetched nothing; without this, the count
    // for the picture's path would not reveal a stray request elsewhere.
    QCOMPARE(m_service.requestCount(), 1);
    QFile::remove(PersonAvatar::cachePath(id));
}

void tst_WigGroupList::renamesAvatarsAndReloads()
{
    // Cache names unique to this test, so no other test's files interfere.
    const QString g1 = QStringLiteral("@TGS#listTest%1a").arg(QCoreApplication::applicationPid());
    // Differs from g1 only in its last letter, so the two groups never share a cached picture.
    const QString g2 = QStringLiteral("@TGS#listTest%1b").arg(QCoreApplication::applicationPid());
    for (const QString &id : {g1, g2})
        QFile::remove(PersonAvatar::cachePath(id));
    m_service.onAction(kController, QStringLiteral("getTeamGroupList"),
                       FakeService::Reply::json(json({group(g1, "甲群"), group(g2, "乙群")})));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    m_service.serveFile(QStringLiteral("/face.png"), png);

    WigGroupList list(nullptr);
    list.show();
    list.setGroupType(QStringLiteral("organization"), QStringLiteral("团队"));
    QTRY_COMPARE(list.table()->rowCount(), 2);

    QSignalSpy renamed(&list, &WigGroupList::signalRenameGroup);
    emit list.detailPanel()->signalRenameGroup(g2, QStringLiteral("乙群新名"));
    // Compared without waiting: the list handles the panel's signal during the emit, and the first
    // row must keep its name.
    QCOMPARE(rowNames(list), (QStringList{"甲群", "乙群新名"}));
    QCOMPARE(list.itemAt(1)->findChild<QLabel *>(QStringLiteral("label_groupName"))->text(),
             QStringLiteral("乙群新名"));
    // A group not listed is still announced.
    list.slotRenameGroup(QStringLiteral("g404"), QStringLiteral("无"));
    // One announcement comes from the panel's rename and one from g404, which has no row to
    // change.
    QCOMPARE(renamed.size(), 2);
    QCOMPARE(renamed.at(1), (QVariantList{"g404", "无"}));

    // New faces from the IM library: only listed groups with an address fetch.
    ImServerDefine::GroupsInfoResult face;
    face.group_detial_info_group_id = g1;
    face.group_detial_info_face_url = m_service.url(QStringLiteral("/face.png"));
    ImServerDefine::GroupsInfoResult noFace;
    noFace.group_detial_info_group_id = g2;
    ImServerDefine::GroupsInfoResult other;
    other.group_detial_info_group_id = QStringLiteral("g404");
    other.group_detial_info_face_url = m_service.url(QStringLiteral("/face.png"));
    // Taken after the list has loaded, so the difference below counts picture requests alone.
    const int before = m_service.requestCount();
    // Of the three entries only g1 is both listed and has an address. g2 has a row but no address,
    // g404 an address but no row, so exactly one request may follow.
    list.updateGroupInfoList({face, noFace, other});
    QTRY_VERIFY(QFile::exists(PersonAvatar::cachePath(g1)));
    // Gives an unwanted second fetch time to reach the service before the count is compared.
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), before + 1);
    QVERIFY(!QFile::exists(PersonAvatar::cachePath(g2)));
    QTRY_VERIFY(!list.itemAt(0)
                     ->findChild<QLabel *>(QStringLiteral("label_GroupItemHead"))
                     ->pixmap(Qt::ReturnByValue)
                     .isNull());
    // The served picture is 8 by 8, so position (20, 20) exists only if the row has scaled it up.
    // A red pixel there shows both the right picture and the scaling.
    QCOMPARE(list.itemAt(0)
                 ->findChild<QLabel *>(QStringLiteral("label_GroupItemHead"))
                 ->pixmap(Qt::ReturnByValue)
                 .toImage()
                 .pixelColor(20, 20),
             QColor(Qt::red));

    // After a dissolve or leave in the panel the list reloads its type.
    const int lists = count(QStringLiteral("getTeamGroupList"));
    emit list.detailPanel()->signalUpdateGroup();
    // As with a change of type, the rows go at once and do not stay until the new answer comes.
    QCOMPARE(list.table()->rowCount(), 0);
    QTRY_COMPARE(count(QStringLiteral("getTeamGroupList")), lists + 1);
    // The reload must repeat the type last given to setGroupType(); falling back to an empty one
    // would turn the teams into chat groups.
    QCOMPARE(m_service.lastRequest().field(QStringLiteral("teamType")), QStringLiteral("organization"));
    QTRY_COMPARE(list.table()->rowCount(), 2);
    for (const QString &id : {g1, g2})
        QFile::remove(PersonAvatar::cachePath(id));
}

// Each row leaves out exactly one thing, the name or the members, so the expected tip can have
// only one cause. The name tip differs between chat groups and teams, the member tip does not.
void tst_WigGroupList::newGroupDialogChecks_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("members");
    QTest::addColumn<QString>("tip");
    QTest::newRow("chat group without name") << ""
                                             << "" << true << "群名不能为空";
    QTest::newRow("team without name") << "organization"
                                       << "" << true << "团队名不能为空";
    QTest::newRow("chat group without members") << ""
                                                << "群" << false << "成员不能为空";
    QTest::newRow("team without members") << "organization"
                                          << "队" << false << "成员不能为空";
}

void tst_WigGroupList::newGroupDialogChecks()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(bool, members);
    QFETCH(QString, tip);
    DlgAddGroup dialog(nullptr);
    const bool team = type == QLatin1String("organization");
    // The dialog is reset before it gets its type, as in the other dialog tests, so the title and
    // label checked next are those of the new type.
    dialog.reset();
    dialog.setGroupType(type);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text(),
             team ? QStringLiteral("添加团队") : QStringLiteral("添加群组"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(),
             team ? QStringLiteral("团队名") : QStringLiteral("群组名"));
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_groupName"))->setText(name);
    // Emits the picker's result signal directly, which stands for a choice made there without
    // having to load or click any contacts.
    if (members)
        emit dialog.personPicker()->signalChossePerson({person("u2", "李思涵")});
    QSignalSpy confirmed(&dialog, &DlgAddGroup::signalAddGroupFromWidget);
    ownOk(dialog)->click();
    QCOMPARE(TipProbe::lastTip(), tip);
    // A failed check must neither announce the group nor close the dialog, so the input can still
    // be corrected.
    QCOMPARE(confirmed.size(), 0);
    QVERIFY(dialog.isVisible());
}

void tst_WigGroupList::newGroupDialogChoosesAndConfirms()
{
    DlgAddGroup dialog(nullptr);
    dialog.reset();
    dialog.setGroupType(QString());
    dialog.show();
    auto *members = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_groupTeamer"));
    // The field only displays names. A disabled QLineEdit does not handle key or mouse input
    // itself, so the click below must be picked up on its behalf.
    QVERIFY(!members->isEnabled());

    // A click on the member field opens the picker with nobody fixed.
    QTest::mouseClick(members, Qt::LeftButton);
    QVERIFY(dialog.personPicker()->isVisible());
    QVERIFY(dialog.personPicker()->selectedPersons().isEmpty());
    dialog.personPicker()->close();
    const QVector<Network::LawyerInfo> three{person("u2", "李思涵"), person("u3", "王浩然"),
                                             person("u5", "赵敏")};
    emit dialog.personPicker()->signalChossePerson(three);
    // Names are joined with a comma in the order chosen.
    QCOMPARE(members->text(), QStringLiteral("李思涵,王浩然,赵敏"));

    // The button offers the chosen persons again; a new choice replaces them.
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_addTeamer"))->click();
    // The picker starts with the earlier choice, ids included, and u5 is still third, so the order
    // survives as well.
    QCOMPARE(dialog.personPicker()->selectedPersons().size(), 3);
    QCOMPARE(dialog.personPicker()->selectedPersons().at(2).allUserId, QStringLiteral("u5"));
    dialog.personPicker()->close();
    emit dialog.personPicker()->signalChossePerson({});
    // An empty choice replaces the three persons and empties the field; if choices were added up,
    // the names would remain.
    QCOMPARE(members->text(), QString());
    emit dialog.personPicker()->signalChossePerson(three);

    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_groupName"))->setText(QStringLiteral(" 新群"));
    QSignalSpy confirmed(&dialog, &DlgAddGroup::signalAddGroupFromWidget);
    ownOk(dialog)->click();
    QCOMPARE(confirmed.size(), 1);
    // The arguments are name, type, member ids and file paths, in the order
    // WigGroupList::addGroup() takes them. The leading space in the name is passed on untrimmed.
    QCOMPARE(confirmed.first(),
             (QVariantList{" 新群", QString(), QStringList{"u2", "u3", "u5"}, QStringList{}}));
    QVERIFY(!dialog.isVisible());

    // What confirming emits, the list sends.
    m_service.onAction(kController, QStringLiteral("addTeamGroup"),
                       FakeService::Reply::json(QJsonDocument(group("g7", " 新群")).toJson()));
    WigGroupList list(nullptr);
    // Connected only after the first confirmation, so the list hears just the second one and
    // exactly one addTeamGroup request is expected.
    connect(&dialog, &DlgAddGroup::signalAddGroupFromWidget, &list, &WigGroupList::addGroup);
    // Confirming closed the dialog but did not reset it, and click() works on a hidden button, so
    // the same name and members are sent again.
    ownOk(dialog)->click();
    QTRY_COMPARE(count(QStringLiteral("addTeamGroup")), 1);
    QCOMPARE(m_service.requestsFor(kController, QStringLiteral("addTeamGroup"))
                 .first()
                 .fields(QStringLiteral("userList")),
             (QStringList{"u2", "u3", "u5"}));
    // The list was never given a type and never loaded, so its single row can come only from the
    // reply to the creation.
    QTRY_COMPARE(list.table()->rowCount(), 1);

    // Reset forgets the choice, the name and the files.
    dialog.fileList()->addLocalFiles({m_dir.filePath(QStringLiteral("x.txt"))});
    dialog.reset();
    QCOMPARE(members->text(), QString());
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_groupName"))->text().isEmpty());
    QVERIFY(dialog.fileList()->addedFilePaths().isEmpty());
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_addTeamer"))->click();
    // Opening the picker again shows that the stored persons are forgotten too, not merely the
    // text in the member field.
    QVERIFY(dialog.personPicker()->selectedPersons().isEmpty());
    dialog.personPicker()->close();
}

void tst_WigGroupList::newGroupDialogIgnoresThePickersButtons()
{
    DlgAddGroup dialog(nullptr);
    dialog.reset();
    dialog.setGroupType(QStringLiteral("organization"));
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_addTeamer"))->click();
    QVERIFY(dialog.personPicker()->isVisible());
    QSignalSpy confirmed(&dialog, &DlgAddGroup::signalAddGroupFromWidget);
    // The dialog has neither name nor members. If it took the picker's button for its own, its
    // check would leave the tip "团队名不能为空", so an empty tip proves it did not react.
    TipProbe::clearTip();
    // The picker's own OK has the same object name as the dialog's.
    auto *pickerOk = dialog.personPicker()->findChild<QPushButton *>(QStringLiteral("pushButton_ok"));
    QVERIFY(pickerOk);
    pickerOk->click();
    QCOMPARE(TipProbe::lastTip(), QString());
    QCOMPARE(confirmed.size(), 0);
    QVERIFY(dialog.isVisible());
}

// Supplies main() with an application object and runs the slots above. The .moc include has to
// follow because the Q_OBJECT class is defined in a .cpp file, so its generated code must be
// compiled along with it.
QTEST_MAIN(tst_WigGroupList)
#include "tst_WigGroupList.moc"
