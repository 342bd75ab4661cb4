#include "AdvisoryRoutes.h"

#include "DevService.h"

#include <QJsonArray>

namespace {

const QString Members = QStringLiteral("advisoryUnitMembers");

QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

} // namespace

void AdvisoryRoutes::install(DevService &service)
{
    service.route(
        QStringLiteral("advisoryUnitController"), QStringLiteral("getAdvisoryunitMemberList"),
        [&service](const FakeService::Request &request) {
            const QString unitId = request.field(QStringLiteral("advisoryUnitId"));
            QJsonArray list;
            for (const QJsonObject &member : service.store().table(Members)) {
                if (!unitId.isEmpty() && text(member, QStringLiteral("advisoryUnitId")) == unitId)
                    list.append(member);
            }
            return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("list"), list}});
        });
}
