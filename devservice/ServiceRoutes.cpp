#include "ServiceRoutes.h"

#include "DevService.h"

namespace {

using Request = FakeService::Request;

// Result codes of the check: passed, or no certificate on record.
const QString CheckPassed = QStringLiteral("1");
const QString CheckNoCertificate = QStringLiteral("2");

} // namespace

void ServiceRoutes::install(DevService &service)
{
    service.route(
        QStringLiteral("allUserController"), QStringLiteral("checkLawyerLicense"),
        [&service](const Request &request) {
            const QJsonObject *user =
                service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"),
                                     request.field(QStringLiteral("allUserId")));
            const QString stored = user ? user->value(QStringLiteral("lawyerLicense")).toString() : QString();
            const QString sent = request.field(QStringLiteral("lawyerLicense"));
            if (stored.isEmpty() || sent != stored)
                return DevService::json({{QStringLiteral("result"), CheckNoCertificate},
                                         {QStringLiteral("msg"), QStringLiteral("请先添加律师执业证")}});
            return DevService::json({{QStringLiteral("result"), CheckPassed},
                                     {QStringLiteral("msg"), QStringLiteral("验证通过")}});
        });
}
