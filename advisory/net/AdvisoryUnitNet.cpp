#include "advisory/net/AdvisoryUnitNet.h"

#include "network/net/JsonRules.h"

namespace AdvisoryUnitNet {

namespace {

AdvisoryUnitMember readAdvisoryUnitMember(const QJsonObject &object)
{
    AdvisoryUnitMember member;
    member.name = JsonRules::text(object, QStringLiteral("name"));
    member.phone = JsonRules::text(object, QStringLiteral("phone"));
    member.position = JsonRules::text(object, QStringLiteral("position"));
    member.memberId = JsonRules::text(object, QStringLiteral("memberId"));
    member.role = JsonRules::text(object, QStringLiteral("role"));
    member.advisoryUnitId = JsonRules::text(object, QStringLiteral("advisoryUnitId"));
    member.groupId = JsonRules::text(object, QStringLiteral("groupId"));
    member.headUrl = JsonRules::text(object, QStringLiteral("headUrl"));
    return member;
}

} // namespace

void parseAdvisoryUnitMemberList(const QJsonArray &array, QVector<AdvisoryUnitMember> &list)
{
    JsonRules::readList(array, list, readAdvisoryUnitMember);
}

} // namespace AdvisoryUnitNet
