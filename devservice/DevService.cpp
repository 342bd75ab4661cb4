#include "DevService.h"

#include <QJsonDocument>

namespace {

FakeService::Reply jsonReply(const QJsonObject &object)
{
    return FakeService::Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

DevService::DevService()
{
    installRoutes();
}

bool DevService::start(quint16 port)
{
    return m_service.start(port);
}

void DevService::installRoutes()
{
    // The version check: this build is always current.
    m_service.onAction(QStringLiteral("softwareVersionController"), QStringLiteral("checkSoftwareVersion"),
                       [](const FakeService::Request &) {
                           return jsonReply({{QStringLiteral("result"), QStringLiteral("0")}});
                       });
}
