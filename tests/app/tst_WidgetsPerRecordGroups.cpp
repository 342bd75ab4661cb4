/*
 * Checks that views which get all their records in one reply do not make widgets in proportion to
 * those records. Each data row wraps a builder that makes a view, feeds it a reply with the wanted
 * number of records and passes it to shown(), which waits for the window and lets pending work
 * run. The test fills the same kind of view with 50 and then 500 records and compares the numbers
 * of descendant widgets. A single owning pointer holds the current view, so every fill destroys
 * the one before.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "im/WigSarchChat.h"
#include "im/WigSingalChat.h"
#include "network/net/NetworkOption.h"
#include "team/WigGroupChatDetail.h"
#include "team/net/FriendNet.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kGroupController = QStringLiteral("teamOrgGroupController");

// Fills one list with `records` records through the reply slot it is filled
// by in the program, shows it and returns the widget whose descendants are
// counted. The widget lives until the next fill.
using FillList = std::function<QWidget *(int records)>;

// The two lists are sized separately, so a test can grow one and keep the other small. Ids carry
// the index: three members give u0, u1 and u2, where u0 is the Admin and also the user that
// initTestCase puts into Global.
QJsonObject groupDetail(int members, int files)
{
    QJsonArray memberList;
    for (int i = 0; i < members; ++i) {
        memberList.append(QJsonObject{{"allUserId", QStringLiteral("u%1").arg(i)},
                                      {"name", QStringLiteral("成员%1").arg(i)},
                                      {"role", i == 0 ? "Admin" : "Member"},
                                      {"memberAccount", QStringLiteral("im_u%1").arg(i)},
                                      {"headUrl", ""}});
    }
    QJsonArray fileList;
    for (int i = 0; i < files; ++i) {
        fileList.append(QJsonObject{{"allFileId", QStringLiteral("f%1").arg(i)},
                                    {"name", QStringLiteral("证据材料%1.pdf").arg(i)},
                                    {"url", ""}});
    }
    const QJsonObject team{{"allUserId", "u0"}, {"teamType", ""},       {"teamId", "t1"},
                           {"name", "交流群"},  {"groupId", "g1"},      {"introduction", ""},
                           {"headUrl", ""},     {"fileList", fileList}, {"memberList", memberList}};
    return QJsonObject{{"teamInfo", team}, {"memberBean", QJsonObject{{"msgFlag", "AcceptAndNotify"}}}};
}

} // namespace

// Qt Test keeps column values in QVariant, so the function type must be a declared metatype before
// addColumn and QFETCH can use it. The macro belongs at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(FillList)

// Lists that arrive whole in one reply: however many records the reply
// holds, the list makes widgets only for the rows in sight (and the one
// under the mouse), so the count of widgets under the list is the same for
// a small reply and a large one.
class tst_WidgetsPerRecordGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void widgetsDoNotGrowWithRecords_data();
    void widgetsDoNotGrowWithRecords();

private:
    QWidget *groupPanel(int members, int files);
    QWidget *chatSearch(int hits);
    QWidget *memberColumn(int members);
    // Shows the list and lets its first paints run.
    QWidget *shown(QWidget *list);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Owns the view under test. Resetting it deletes the old view with its children, which ends
    // the life of pointers returned by earlier fills.
    std::unique_ptr<QWidget> m_list;
};

void tst_WidgetsPerRecordGroups::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u0");
    user.memberAccount = QStringLiteral("im_u0");
    Global::instance()->setUserInfo(user);
}

void tst_WidgetsPerRecordGroups::cleanup()
{
    m_list.reset();
}

void tst_WidgetsPerRecordGroups::cleanupTestCase()
{
    m_service.stop();
}

QWidget *tst_WidgetsPerRecordGroups::shown(QWidget *list)
{
    // The builders have already given their view to m_list. Resetting a unique_ptr to the pointer
    // it already holds would delete the view still in use, so ownership is taken here for a
    // different pointer only.
    if (m_list.get() != list)
        m_list.reset(list);
    list->show();
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer, so
    // a timeout is reported as null and the test function checks for it.
    if (!QTest::qWaitForWindowExposed(list))
        return nullptr;
    TestEnv::settle();
    return list;
}

QWidget *tst_WidgetsPerRecordGroups::groupPanel(int members, int files)
{
    m_service.onAction(
        kGroupController, QStringLiteral("getTeamDetail"),
        FakeService::Reply::json(QJsonDocument(groupDetail(members, files)).toJson(QJsonDocument::Compact)));
    auto *panel = new WigGroupChatDetail(nullptr);
    m_list.reset(panel);
    panel->showGroup(QStringLiteral("g1"));
    // The id is empty until the reply has been taken over, so a filled teamId tells that the
    // records are in.
    if (!QTest::qWaitFor([panel] { return !panel->teamInfo().teamId.isEmpty(); }, TestEnv::waitMs))
        return nullptr;
    return shown(panel);
}

QWidget *tst_WidgetsPerRecordGroups::chatSearch(int hits)
{
    QStringList friends;
    for (int i = 0; i < hits; ++i) {
        friends << QStringLiteral(
                       R"({"allUserId":"id-%1","memberAccount":"im-%1","name":"李%1","headUrl":""})")
                       .arg(i);
    }
    m_service.onAction(
        kGroupController, QStringLiteral("searchChat"),
        FakeService::Reply::json(
            QStringLiteral(R"({"friendList":[%1],"teamList":[]})").arg(friends.join(',')).toUtf8()));
    auto *popup = new WigSarchChat(nullptr);
    popup->resize(300, 430);
    m_list.reset(popup);
    popup->search(QStringLiteral("李"));
    auto *rows = popup->findChild<QAbstractItemView *>(QStringLiteral("WigTeamManagerTableWidget"));
    // The row count equals hits once the whole reply is in the model, which keeps the widget count
    // from being taken on an unfilled list.
    if (!rows ||
        !QTest::qWaitFor([rows, hits] { return rows->model()->rowCount() == hits; }, TestEnv::waitMs))
        return nullptr;
    return shown(popup);
}

QWidget *tst_WidgetsPerRecordGroups::memberColumn(int members)
{
    auto *frame = new WigSingalChat(nullptr);
    frame->resize(904, 590);
    frame->setFlag(QStringLiteral("singalGroup"));
    m_list.reset(frame);
    // The frame's own reply slot, as its request's answer reaches it.
    frame->slotGetTeamDetailReply(parseGroupDetailInfo(groupDetail(members, 0)));
    return shown(frame);
}

void tst_WidgetsPerRecordGroups::widgetsDoNotGrowWithRecords_data()
{
    QTest::addColumn<FillList>("fill");
    // Each group row grows one list alone: two members with n files here, n members without files
    // in the next.
    QTest::newRow("group files") << FillList([this](int n) { return groupPanel(2, n); });
    QTest::newRow("group member grid") << FillList([this](int n) { return groupPanel(n, 0); });
    QTest::newRow("chat search") << FillList([this](int n) { return chatSearch(n); });
    QTest::newRow("chat member column") << FillList([this](int n) { return memberColumn(n); });
}

void tst_WidgetsPerRecordGroups::widgetsDoNotGrowWithRecords()
{
    QFETCH(FillList, fill);
    QWidget *small = fill(50);
    QVERIFY(small);
    // Counted before the second fill, because that fill deletes the widget small points to.
    const int smallCount = small->findChildren<QWidget *>().size();
    QWidget *large = fill(500);
    QVERIFY(large);
    const int largeCount = large->findChildren<QWidget *>().size();
    // One widget per record would add 450 between the two fills; an equal or smaller count passes.
    QVERIFY2(
        largeCount <= smallCount,
        qPrintable(QStringLiteral("%1 widgets for 50 records, %2 for 500").arg(smallCount).arg(largeCount)));
}

QTEST_MAIN(tst_WidgetsPerRecordGroups)
#include "tst_WidgetsPerRecordGroups.moc"
