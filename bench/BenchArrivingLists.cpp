/*
 * Prepares three list-filling scenarios on a FakeService. Each builder composes its list reply in
 * full, registers it under the controller and action it answers, and returns a pair of functions:
 * make creates the page and ask triggers the request. The reply bytes are serialised beforehand
 * and captured by value, so answering a list request does not include building its JSON, and the
 * handlers do not depend on the builder's locals. Because the answers are registered while the
 * pair is being built, arrivingList has to run before ask is used.
 */
#include "BenchArrivingLists.h"

#include "FakeService.h"
#include "case/DlgCreateEleDossier.h"
#include "home/WigHomePageSchedule.h"
#include "workrecord/WidWorkRecordReply.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

ArrivingList dashboardTab(FakeService &service, int days)
{
    QJsonArray list;
    const QDate first(2023, 1, 1);
    // Entry i falls i days after 1 January 2023, so three days give 2023-01-01 to 2023-01-03 with
    // remindNum 0, 1 and 2; from the fourth entry on that number starts again at 0.
    for (int i = 0; i < days; ++i) {
        const QString date = first.addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        const QJsonObject entry{{"id", QStringLiteral("a%1").arg(i)},
                                {"startdate", date + QStringLiteral(" 09:30")},
                                {"content", QStringLiteral("开庭：张三与李四民间借贷纠纷第%1号").arg(i)},
                                {"finish", 0},
                                {"remindNum", i % 3}};
        list.append(QJsonObject{{"date", date}, {"total", 1}, {"agendaList", QJsonArray{entry}}});
    }
    const QByteArray reply = json({{"result", true}, {"list", list}});
    service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaIndex"),
                     [reply](const FakeService::Request &) { return FakeService::Reply::json(reply); });
    // The tab asks for its days each time it is shown.
    return {[] { return std::unique_ptr<QWidget>(new WigHomePageSchedule(2, nullptr)); },
            [](QWidget *page) {
                // Showing a widget that is already visible does nothing, so it is hidden first to
                // make each call a real show.
                page->hide();
                page->show();
            }};
}

ArrivingList recordReplies(FakeService &service, int replies)
{
    QJsonArray list;
    // Odd entries answer the one just before them: with four replies, r1 points to r0 and r3 to
    // r2, while r0 and r2 carry an empty replayId. The user ids cycle through u1002 to u1006, so
    // r5 has the same user as r0.
    for (int i = 0; i < replies; ++i) {
        list.append(QJsonObject{{"lawCaseRecordReplayId", QStringLiteral("r%1").arg(i)},
                                {"replayId", i % 2 == 1 ? QStringLiteral("r%1").arg(i - 1) : QString()},
                                {"replayUserId", QStringLiteral("u%1").arg(1002 + i % 5)},
                                {"replayUserName", QStringLiteral("李思涵")},
                                {"toUserName", QStringLiteral("王浩然")},
                                {"content", QStringLiteral("已核对证据第%1页").arg(i)},
                                {"time", QStringLiteral("2026-12-14 09:30")}});
    }
    const QByteArray reply = json({{"bean", QJsonObject{{"id", "wr1"},
                                                        {"lawCaseId", "c1"},
                                                        {"lawyerName", "张明远"},
                                                        {"content", "起草起诉状"},
                                                        {"replayList", list}}}});
    service.onAction(QStringLiteral("lawCaseRecordController"), QStringLiteral("getLawCaseRecordInfo"),
                     [reply](const FakeService::Request &) { return FakeService::Reply::json(reply); });
    // This action gets a fixed empty array, however many replies the record has.
    service.onAction(QStringLiteral("lawCaseRecordController"), QStringLiteral("getUserList"),
                     FakeService::Reply::json("[]"));
    return {[] { return std::unique_ptr<QWidget>(new WidWorkRecordReply(nullptr)); },
            [](QWidget *page) {
                // The unchecked cast relies on the page coming from the make function of the same
                // pair; a page of another kind would be undefined behaviour.
                static_cast<WidWorkRecordReply *>(page)->loadWorkRecord(QStringLiteral("wr1"),
                                                                        QStringLiteral("c1"));
            }};
}

ArrivingList dossierFiles(FakeService &service, int files)
{
    const QString controller = QStringLiteral("dossierController");
    // The answer depends on the request: without a parentId it is the category cat1, and with one,
    // such as cat1, it is dt1 placed under that parent. The files below all name dt1 as their
    // type, so they belong to that second level.
    service.onAction(controller, QStringLiteral("getDossierType"), [](const FakeService::Request &request) {
        const QString parent = request.field(QStringLiteral("parentId"));
        const QJsonObject type{
            {"dossierTypeId", parent.isEmpty() ? "cat1" : "dt1"}, {"parentId", parent}, {"name", "诉讼卷宗"}};
        return FakeService::Reply::json(json({{"result", true}, {"data", QJsonArray{type}}}));
    });
    QJsonArray list;
    // Files with an even index have showTopPage set, so five files give three with it and two
    // without.
    for (int i = 0; i < files; ++i) {
        list.append(QJsonObject{{"dossierFileId", QStringLiteral("df%1").arg(i)},
                                {"dossierTypeId", "dt1"},
                                {"allFileId", QStringLiteral("af%1").arg(i)},
                                {"fileName", QStringLiteral("证据材料第%1份.pdf").arg(i)},
                                {"showTopPage", i % 2 == 0}});
    }
    const QByteArray reply = json({{"result", true}, {"data", list}});
    service.onAction(controller, QStringLiteral("getDossierFile"),
                     [reply](const FakeService::Request &) { return FakeService::Reply::json(reply); });
    return {[] { return std::unique_ptr<QWidget>(new DlgCreateEleDossier(nullptr)); },
            [](QWidget *page) {
                // As with the record page, the cast holds only for a page made by this pair. Both
                // calls below name the same case, c1.
                auto *dialog = static_cast<DlgCreateEleDossier *>(page);
                dialog->setCaseInfo(QStringLiteral("张三诉李四案"), QStringLiteral("c1"));
                dialog->setDossierFolder(QStringLiteral("c1"), QStringLiteral("folder1"));
            }};
}

} // namespace

// Kinds are compared exactly, including case. The chosen builder registers its answers on the
// service during this call, and rows of 0 gives a reply with an empty list.
ArrivingList arrivingList(const QByteArray &kind, FakeService &service, int rows)
{
    if (kind == "dashboard")
        return dashboardTab(service, rows);
    if (kind == "replies")
        return recordReplies(service, rows);
    if (kind == "dossier")
        return dossierFiles(service, rows);
    // Both functions are empty here and nothing has been registered. Calling an empty
    // std::function throws, so the caller has to test make first.
    return {};
}
