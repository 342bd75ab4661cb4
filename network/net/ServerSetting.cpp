/*
 * Holds the service addresses in one object, filled from build-time constants and read through
 * static accessors or public members. Trailing slashes are removed from each base before a path is
 * joined to it. useBases and usePointsBase overwrite the strings in place, so an address copied
 * earlier keeps its old value.
 */
#include "network/net/ServerSetting.h"

#include "ServerSettingConfig.h"

namespace {

QString withoutTrailingSlash(QString base)
{
    // A loop, since several slashes may follow one another: "host//" becomes "host".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

ServerSetting::ServerSetting()
    : imAppId(TORVALE_IM_APPID), m_feeGuideBase(withoutTrailingSlash(QStringLiteral(TORVALE_FEE_GUIDE_BASE))),
      m_pointsBase(withoutTrailingSlash(QStringLiteral(TORVALE_POINTS_BASE)))
{
    setBases(QStringLiteral(TORVALE_API_BASE), QStringLiteral(TORVALE_MARKET_BASE),
             QStringLiteral(TORVALE_WEB_BASE), QStringLiteral(TORVALE_SERVICE_BASE));
}

ServerSetting *ServerSetting::instance()
{
    // Created on the first call and never deleted, so it outlasts the destruction of statics at
    // exit.
    static ServerSetting *setting = new ServerSetting;
    return setting;
}

void ServerSetting::useBases(const QString &apiBase, const QString &marketBase, const QString &webBase,
                             const QString &serviceBase)
{
    instance()->setBases(apiBase, marketBase, webBase, serviceBase);
}

void ServerSetting::setBases(const QString &apiBase, const QString &marketBase, const QString &webBase,
                             const QString &serviceBase)
{
    m_apiBase = withoutTrailingSlash(apiBase);
    requestUrl = m_apiBase + QStringLiteral("/vkq/mobile/enter");
    marketplaceUrl = withoutTrailingSlash(marketBase) + QStringLiteral("/hetong/quorbel/");
    marketplaceRootUrl = withoutTrailingSlash(marketBase) + QStringLiteral("/");
    serviceUrl = withoutTrailingSlash(serviceBase) + QStringLiteral("/sfj/");
    // Unlike m_apiBase, this base ends in exactly one slash, so a path joined to it needs no
    // leading one.
    m_webBase = withoutTrailingSlash(webBase) + QStringLiteral("/");
}

QString ServerSetting::webBase()
{
    return instance()->m_webBase;
}

QString ServerSetting::apiBase()
{
    return instance()->m_apiBase;
}

QString ServerSetting::feeGuideBase()
{
    return instance()->m_feeGuideBase;
}

QString ServerSetting::pointsBase()
{
    return instance()->m_pointsBase;
}

void ServerSetting::usePointsBase(const QString &base)
{
    instance()->m_pointsBase = withoutTrailingSlash(base);
}
