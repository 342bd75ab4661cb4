#include "MessageRoutes.h"

#include "DevService.h"

#include <QJsonArray>

namespace {

using Request = FakeService::Request;

QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Whether a record lists the user as its owner or among its members.
bool names(const QJsonObject &record, const QString &userId)
{
    if (text(record, QStringLiteral("allUserId")) == userId)
        return true;
    for (const QString &key :
         {QStringLiteral("memberIds"), QStringLiteral("executorIds"), QStringLiteral("receiverIdList"),
          QStringLiteral("userList")}) {
        const QJsonArray ids = record.value(key).toArray();
        for (const QJsonValue &id : ids) {
            if (id.toVariant().toString() == userId)
                return true;
        }
    }
    return false;
}

// status 1 when the user may open the item; otherwise 0 and why not.
QJsonObject status(DevStore &store, const QString &module, const QString &moduleId, const QString &userId)
{
    bool known = false;
    bool allowed = false;
    if (module == QLatin1String("lawCase")) {
        const QJsonObject *lawCase =
            store.find(QStringLiteral("lawCases"), QStringLiteral("lawCaseId"), moduleId);
        known = lawCase != nullptr;
        allowed = known && (names(*lawCase, userId) ||
                            store.findIf(QStringLiteral("lawCaseMembers"), [&](const QJsonObject &row) {
                                return text(row, QStringLiteral("lawCaseId")) == moduleId &&
                                       text(row, QStringLiteral("allUserId")) == userId;
                            }) != nullptr);
    } else if (module == QLatin1String("agenda")) {
        const QJsonObject *agenda = store.find(QStringLiteral("agendas"), QStringLiteral("id"), moduleId);
        known = agenda != nullptr;
        allowed = known && names(*agenda, userId);
    } else if (module == QLatin1String("workRecord")) {
        const QJsonObject *record = store.find(QStringLiteral("caseRecords"), QStringLiteral("id"), moduleId);
        known = record != nullptr;
        allowed = known && names(*record, userId);
    } else if (module == QLatin1String("task")) {
        const QJsonObject *task =
            store.find(QStringLiteral("teamTasks"), QStringLiteral("id"), moduleId);
        known = task != nullptr;
        allowed = known && names(*task, userId);
    }
    QJsonObject data{{QStringLiteral("module"), module},
                     {QStringLiteral("moduleId"), moduleId},
                     {QStringLiteral("status"), allowed ? 1 : 0}};
    if (!allowed)
        data.insert(QStringLiteral("msg"),
                    known ? QStringLiteral("您没有查看该内容的权限") : QStringLiteral("该内容已被删除"));
    return data;
}

} // namespace

void MessageRoutes::install(DevService &service)
{
    service.route(
        QStringLiteral("msgController"), QStringLiteral("getModuleStatus"),
        [&service](const Request &request) {
            const QString userId = request.field(QStringLiteral("allUserId"));
            if (!service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"), userId))
                return DevService::json({{QStringLiteral("result"), false}});
            return DevService::json(
                {{QStringLiteral("result"), true},
                 {QStringLiteral("data"), status(service.store(), request.field(QStringLiteral("module")),
                                                 request.field(QStringLiteral("moduleId")), userId)}});
        });
}
