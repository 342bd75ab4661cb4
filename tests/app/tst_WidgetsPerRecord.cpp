#include "FakeService.h"
#include "TestEnv.h"

#include "app/MetaTypes.h"
#include "case/DlgCreateEleDossier.h"
#include "case/net/LawCaseEleDossierOption.h"
#include "common/Global.h"
#include "home/WigHomePageSchedule.h"
#include "home/net/MessageOption.h"
#include "im/WigSarchChat.h"
#include "im/WigSingalChat.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "team/WigGroupChatDetail.h"
#include "team/net/FriendNet.h"
#include "workrecord/WidWorkRecordReply.h"
#include "workrecord/net/CaseRecord.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Fills one list with `records` records through the reply its page asks the
// service for, and gives the page back once that reply reached the list
// (null when it never did).
using FillList = std::function<std::unique_ptr<QWidget>(FakeService &service, int records)>;

// A list that draws its rows from records holds a few widgets (a stamp, a
// row under the mouse, a row the user worked in) whatever the count.
constexpr int kSmall = 50;
constexpr int kLarge = 500;
constexpr int kSpareWidgets = 10;

QByteArray replyOf(const QJsonObject &reply)
{
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Shows the page as the window would, and waits until the reply that
// `signal` of `sender` carries has been taken in: the list's own slot was
// connected first, so it has run when the spy sees the signal.
template <typename Sender, typename Signal>
std::unique_ptr<QWidget> shownOnceReplied(std::unique_ptr<QWidget> page, Sender *sender, Signal signal,
                                          const std::function<void()> &ask = {})
{
    if (!sender)
        return nullptr;
    QSignalSpy replied(sender, signal);
    page->resize(1000, 700);
    page->show();
    if (ask)
        ask();
    if (replied.isEmpty() && !replied.wait(TestEnv::waitMs))
        return nullptr;
    return page;
}

// A dashboard schedule tab of the given status: one entry a day, for years
// of expired or completed entries.
std::unique_ptr<QWidget> dashboardTab(FakeService &service, int records, int status)
{
    QJsonArray days;
    const QDate first(2020, 1, 1);
    for (int i = 0; i < records; ++i) {
        const QString date = first.addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        const QJsonObject entry{{"id", QStringLiteral("a%1").arg(i)},
                                {"startdate", date + QStringLiteral(" 09:30")},
                                {"content", QStringLiteral("开庭 %1").arg(i)},
                                {"finish", status == 3 ? 1 : 0},
                                {"remindNum", i % 3}};
        days.append(QJsonObject{{"date", date}, {"total", 1}, {"agendaList", QJsonArray{entry}}});
    }
    service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaIndex"),
                     FakeService::Reply::json(replyOf({{"result", true}, {"list", days}})));
    auto page = std::make_unique<WigHomePageSchedule>(status, nullptr);
    // The tab asks for its list when it is shown.
    auto *option = page->findChild<MessageOption *>(QString(), Qt::FindDirectChildrenOnly);
    return shownOnceReplied(std::move(page), option, &MessageOption::signalGetAgendaIndex);
}

// A work record's replies: every other one answers the reply before it.
std::unique_ptr<QWidget> workRecordReplies(FakeService &service, int records)
{
    QJsonArray replies;
    for (int i = 0; i < records; ++i) {
        replies.append(QJsonObject{{"lawCaseRecordReplayId", QStringLiteral("r%1").arg(i)},
                                   {"replayId", i % 2 == 1 ? QStringLiteral("r%1").arg(i - 1) : QString()},
                                   {"replayUserId", QStringLiteral("u%1").arg(1002 + i % 5)},
                                   {"replayUserName", QStringLiteral("李思涵")},
                                   {"toUserName", QStringLiteral("王浩然")},
                                   {"content", QStringLiteral("回复 %1").arg(i)},
                                   {"time", QStringLiteral("2026-12-14 09:30")}});
    }
    const QJsonObject record{
        {"id", "wr1"}, {"lawCaseId", "c1"}, {"content", "起草起诉状"}, {"replayList", replies}};
    service.onAction(QStringLiteral("lawCaseRecordController"), QStringLiteral("getLawCaseRecordInfo"),
                     FakeService::Reply::json(replyOf({{"bean", record}})));
    service.onAction(QStringLiteral("lawCaseRecordController"), QStringLiteral("getUserList"),
                     FakeService::Reply::json("[]"));
    auto page = std::make_unique<WidWorkRecordReply>(nullptr);
    WidWorkRecordReply *replyPage = page.get();
    auto *option = page->findChild<CaseRecord *>(QString(), Qt::FindDirectChildrenOnly);
    return shownOnceReplied(std::move(page), option, &CaseRecord::signalGetCaseRecordData, [replyPage] {
        replyPage->loadWorkRecord(QStringLiteral("wr1"), QStringLiteral("c1"));
    });
}

// The files of one dossier type, the type the dialog opens on.
std::unique_ptr<QWidget> dossierFiles(FakeService &service, int records)
{
    const QString controller = QStringLiteral("dossierController");
    service.onAction(controller, QStringLiteral("getDossierType"), [](const FakeService::Request &request) {
        const QJsonObject type{{"dossierTypeId", request.field("parentId").isEmpty() ? "cat1" : "dt1"},
                               {"parentId", request.field("parentId")},
                               {"name", "诉讼卷宗"}};
        return FakeService::Reply::json(replyOf({{"result", true}, {"data", QJsonArray{type}}}));
    });
    QJsonArray files;
    for (int i = 0; i < records; ++i) {
        files.append(QJsonObject{{"dossierFileId", QStringLiteral("df%1").arg(i)},
                                 {"dossierTypeId", "dt1"},
                                 {"allFileId", QStringLiteral("af%1").arg(i)},
                                 {"fileName", QStringLiteral("证据 %1.pdf").arg(i)},
                                 {"showTopPage", i % 2 == 0}});
    }
    service.onAction(controller, QStringLiteral("getDossierFile"),
                     FakeService::Reply::json(replyOf({{"result", true}, {"data", files}})));
    auto page = std::make_unique<DlgCreateEleDossier>(nullptr);
    DlgCreateEleDossier *dialog = page.get();
    auto *option = page->findChild<LawCaseEleDossierOption *>(QString(), Qt::FindDirectChildrenOnly);
    return shownOnceReplied(std::move(page), option, &LawCaseEleDossierOption::signalGetDossierFile,
                            [dialog] {
                                dialog->setCaseInfo(QStringLiteral("张三诉李四案"), QStringLiteral("c1"));
                                dialog->setDossierFolder(QStringLiteral("c1"), QStringLiteral("folder1"));
                            });
}

// A group with its members and its shared files, as its settings panel
// shows them.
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

// Shows a list that its reply has filled and lets its first paints run.
std::unique_ptr<QWidget> shownFilled(std::unique_ptr<QWidget> list)
{
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get()))
        return nullptr;
    TestEnv::settle();
    return list;
}

// A group's settings panel: its member grid and its shared files.
std::unique_ptr<QWidget> groupPanel(FakeService &service, int members, int files)
{
    service.onAction(QStringLiteral("teamOrgGroupController"), QStringLiteral("getTeamDetail"),
                     FakeService::Reply::json(replyOf(groupDetail(members, files))));
    auto panel = std::make_unique<WigGroupChatDetail>(nullptr);
    WigGroupChatDetail *shown = panel.get();
    panel->showGroup(QStringLiteral("g1"));
    if (!QTest::qWaitFor([shown] { return !shown->teamInfo().teamId.isEmpty(); }, TestEnv::waitMs))
        return nullptr;
    return shownFilled(std::move(panel));
}

// The chat search, one key typed that every friend matches.
std::unique_ptr<QWidget> chatSearch(FakeService &service, int hits)
{
    QJsonArray friends;
    for (int i = 0; i < hits; ++i) {
        friends.append(QJsonObject{{"allUserId", QStringLiteral("id-%1").arg(i)},
                                   {"memberAccount", QStringLiteral("im-%1").arg(i)},
                                   {"name", QStringLiteral("李%1").arg(i)},
                                   {"headUrl", ""}});
    }
    service.onAction(
        QStringLiteral("teamOrgGroupController"), QStringLiteral("searchChat"),
        FakeService::Reply::json(replyOf({{"friendList", friends}, {"teamList", QJsonArray()}})));
    auto popup = std::make_unique<WigSarchChat>(nullptr);
    popup->resize(300, 430);
    popup->search(QStringLiteral("李"));
    auto *rows = popup->findChild<QAbstractItemView *>(QStringLiteral("WigTeamManagerTableWidget"));
    if (!rows ||
        !QTest::qWaitFor([rows, hits] { return rows->model()->rowCount() == hits; }, TestEnv::waitMs))
        return nullptr;
    return shownFilled(std::move(popup));
}

// A group chat's member column, filled by the frame's own reply slot.
std::unique_ptr<QWidget> memberColumn(FakeService &, int members)
{
    auto frame = std::make_unique<WigSingalChat>(nullptr);
    frame->resize(904, 590);
    frame->setFlag(QStringLiteral("singalGroup"));
    frame->slotGetTeamDetailReply(parseGroupDetailInfo(groupDetail(members, 0)));
    return shownFilled(std::move(frame));
}

// Every widget the program holds, once the ones let go are gone.
int widgetsNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QApplication::allWidgets().size();
}

} // namespace

Q_DECLARE_METATYPE(FillList)

// Lists that arrive whole in one reply, filled at two sizes: the widgets a
// list holds do not grow with its records.
class tst_WidgetsPerRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void widgetsDoNotGrowWithRecords_data();
    void widgetsDoNotGrowWithRecords();

private:
    // The widgets a filled list adds to the program.
    int widgetsOfFilled(const FillList &fill, int records);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WidgetsPerRecord::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    user.memberAccount = QStringLiteral("im_u1001");
    Global::instance()->setUserInfo(user);
}

void tst_WidgetsPerRecord::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_WidgetsPerRecord::cleanupTestCase()
{
    m_service.stop();
}

void tst_WidgetsPerRecord::widgetsDoNotGrowWithRecords_data()
{
    QTest::addColumn<FillList>("fill");

    const QList<QPair<const char *, int>> tabs{
        {"dashboard 日程清单", 4}, {"dashboard 已过期", 2}, {"dashboard 已完成", 3}};
    for (const auto &tab : tabs) {
        const int status = tab.second;
        QTest::newRow(tab.first) << FillList(
            [status](FakeService &service, int records) { return dashboardTab(service, records, status); });
    }
    QTest::newRow("work-record replies") << FillList(workRecordReplies);
    QTest::newRow("dossier files") << FillList(dossierFiles);
    QTest::newRow("group files") << FillList(
        [](FakeService &service, int n) { return groupPanel(service, 2, n); });
    QTest::newRow("group member grid")
        << FillList([](FakeService &service, int n) { return groupPanel(service, n, 0); });
    QTest::newRow("chat search") << FillList(chatSearch);
    QTest::newRow("chat member column") << FillList(memberColumn);
}

int tst_WidgetsPerRecord::widgetsOfFilled(const FillList &fill, int records)
{
    const int before = widgetsNow();
    std::unique_ptr<QWidget> page = fill(m_service, records);
    if (!page)
        return -1;
    const int filled = widgetsNow();
    page.reset();
    return filled - before;
}

void tst_WidgetsPerRecord::widgetsDoNotGrowWithRecords()
{
    QFETCH(FillList, fill);
    const int small = widgetsOfFilled(fill, kSmall);
    QVERIFY2(small >= 0, "the small list was never filled");
    const int large = widgetsOfFilled(fill, kLarge);
    QVERIFY2(large >= 0, "the large list was never filled");
    QVERIFY2(large - small <= kSpareWidgets, qPrintable(QStringLiteral("%1 widgets for %2 records, %3 for %4")
                                                            .arg(small)
                                                            .arg(kSmall)
                                                            .arg(large)
                                                            .arg(kLarge)));
}

QTEST_MAIN(tst_WidgetsPerRecord)
#include "tst_WidgetsPerRecord.moc"
