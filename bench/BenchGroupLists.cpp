/*
 * Measures how long a group's lists and chat search take to show a reply that brings all their
 * rows at once. benchGroupList maps the kind to one of three benches; each starts a GroupService,
 * prepares its data before the clock runs and gives wholeFills three callbacks: make the widget,
 * fill it, tell whether it is filled. wholeFills repeats these and reduces the rounds to a median
 * and a heap figure. The service has to start first, as the picture URLs carry its base URL. A
 * failed start or round gives the default figures, both -1.
 */
#include "bench/BenchGroupLists.h"

#include "FakeService.h"
#include "common/RowWidgetView.h"
#include "im/WigSarchChat.h"
#include "im/WigSingalChat.h"
#include "team/WigGroupChatDetail.h"
#include "team/net/FriendNet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString Groups = QStringLiteral("teamOrgGroupController");

// The service for one run: the group's detail, the search's hits and the
// people's pictures.
class GroupService final
{
public:
    explicit GroupService(const ListBenchTools &tools) : m_tools(tools) {}

    bool start() { return startListService(m_service, m_tools); }

    QString picture(const QString &person) const { return listPictureUrl(m_service, person); }

    // The detail of a group of `members` members sharing `files` files.
    QJsonObject groupDetail(int members, int files) const
    {
        QJsonArray memberList;
        for (int i = 0; i < members; ++i) {
            const QString id = m_tools.person("gm", i);
            memberList.append(QJsonObject{{"allUserId", id},
                                          {"name", QStringLiteral("成员%1").arg(i)},
                                          {"role", i == 0 ? "Admin" : "Member"},
                                          {"memberAccount", QStringLiteral("im_%1").arg(id)},
                                          {"headUrl", picture(id)}});
        }
        QJsonArray fileList;
        for (int i = 0; i < files; ++i) {
            fileList.append(QJsonObject{{"allFileId", QStringLiteral("f%1").arg(i)},
                                        {"name", QStringLiteral("证据材料%1.pdf").arg(i)},
                                        {"url", ""}});
        }
        // The team's allUserId is member 0, the one listed as Admin above. teamId must not be
        // empty: groupPanel takes a non-empty one as the sign that the reply arrived.
        const QJsonObject team{{"allUserId", m_tools.person("gm", 0)},
                               {"teamType", ""},
                               {"teamId", "t1"},
                               {"name", "交流群"},
                               {"groupId", "g1"},
                               {"introduction", ""},
                               {"headUrl", ""},
                               {"fileList", fileList},
                               {"memberList", memberList}};
        return QJsonObject{{"teamInfo", team}, {"memberBean", QJsonObject{{"msgFlag", "AcceptAndNotify"}}}};
    }

    void answer(const QString &action, const QJsonObject &body)
    {
        // Serialized once here, outside the counted step. The reply hangs on the action alone, so
        // the group id or keyword asked for does not matter.
        m_service.onAction(Groups, action,
                           FakeService::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }

private:
    // Held by reference: the caller's tools must outlive the service.
    const ListBenchTools &m_tools;
    FakeService m_service;
};

// Sorts its own copy. An even count gives the upper of the two middle values: 9, 3, 5, 7 sorts to
// 3, 5, 7, 9 and index 2 holds 7. On an empty vector at() throws, so at least one round is needed;
// bench_lists raises ROUNDS to 1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Each round a new list, shown and settled, then its fill counted; the heap
// the first fill took is the fill's.
template <typename List>
ListBenchFigures wholeFills(const ListBenchTools &tools, int rounds, const std::function<List *()> &make,
                            const std::function<void(List *)> &fill,
                            const std::function<bool(List *)> &filled)
{
    ListBenchFigures figures;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // Destroyed at the end of its round, so that no round starts with rows of the one before.
        std::unique_ptr<List> list(make());
        list->show();
        if (!tools.settleQuiet(100))
            return {};
        // Read once the empty list is shown and quiet, which keeps the widget's own memory out of
        // the fill.
        const qint64 before = tools.heapKiB();
        // filled alone does not end the step: countedStep also waits until every request is
        // answered, pictures included, and then paints. It returns -1 when that does not end.
        const double ms = tools.countedStep([&] { fill(list.get()); }, [&] { return filled(list.get()); });
        if (ms < 0 || !tools.settleQuiet(100))
            return {};
        if (round == 0)
            figures.fillKiB = tools.heapKiB() - before;
        times.push_back(ms);
    }
    figures.medianMs = median(times);
    return figures;
}

ListBenchFigures groupPanel(const ListBenchTools &tools, int members, int files, int rounds)
{
    GroupService service(tools);
    if (!service.start())
        return {};
    service.answer(QStringLiteral("getTeamDetail"), service.groupDetail(members, files));
    return wholeFills<WigGroupChatDetail>(
        tools, rounds, [] { return new WigGroupChatDetail(nullptr); },
        [](WigGroupChatDetail *panel) { panel->showGroup(QStringLiteral("g1")); },
        [](WigGroupChatDetail *panel) { return !panel->teamInfo().teamId.isEmpty(); });
}

ListBenchFigures chatSearch(const ListBenchTools &tools, int hits, int rounds)
{
    GroupService service(tools);
    if (!service.start())
        return {};
    QJsonArray friends;
    for (int i = 0; i < hits; ++i) {
        const QString id = tools.person("cs", i);
        friends.append(QJsonObject{{"allUserId", id},
                                   {"memberAccount", QStringLiteral("im_%1").arg(id)},
                                   {"name", QStringLiteral("李%1").arg(i)},
                                   {"headUrl", service.picture(id)}});
    }
    // No teams, so the row count the search waits for is the number of friends.
    service.answer(QStringLiteral("searchChat"),
                   QJsonObject{{"friendList", friends}, {"teamList", QJsonArray()}});
    return wholeFills<WigSarchChat>(
        tools, rounds,
        [] {
            auto *popup = new WigSarchChat(nullptr);
            popup->resize(300, 430);
            return popup;
        },
        [](WigSarchChat *popup) { popup->search(QStringLiteral("李")); },
        [hits](WigSarchChat *popup) { return popup->table()->rowCount() == hits; });
}

ListBenchFigures memberColumn(const ListBenchTools &tools, int members, int rounds)
{
    GroupService service(tools);
    if (!service.start())
        return {};
    // No answer is registered for the detail: the fill hands it straight to the frame, so its
    // round trip is left out while its parsing is counted in each round.
    const QJsonObject detail = service.groupDetail(members, 0);
    return wholeFills<WigSingalChat>(
        tools, rounds,
        [] {
            auto *frame = new WigSingalChat(nullptr);
            frame->resize(904, 590);
            frame->setFlag(QStringLiteral("singalGroup"));
            return frame;
        },
        // The reply as the frame's own request hands it over.
        [&detail](WigSingalChat *frame) { frame->slotGetTeamDetailReply(parseGroupDetailInfo(detail)); },
        [members](WigSingalChat *frame) { return frame->memberList()->rowCount() == members; });
}

} // namespace

ListBenchFigures benchGroupList(const QByteArray &kind, const ListBenchTools &tools, int rows, int rounds)
{
    // The members stay at two, so only the files grow with rows.
    if (kind == "groupfiles")
        return groupPanel(tools, 2, rows, rounds);
    if (kind == "groupmembers")
        return groupPanel(tools, rows, 0, rounds);
    if (kind == "chatmembers")
        return memberColumn(tools, rows, rounds);
    if (kind == "chatsearch")
        return chatSearch(tools, rows, rounds);
    // An unknown kind keeps the median at -1, which bench_lists turns into exit code 1.
    return {};
}
