/*
 * Sends requests about a lawyer's priced services and the type lists they choose from, and turns
 * the replies into Qt signals. The public methods differ in path, action id and fields; postSite
 * builds the form and posts it for them. The action id comes back to handleReply, which parses the
 * body and emits the matching signal. Path, id and case therefore have to be changed together.
 */
#include "marketplace/net/ProfessionalServicesOption.h"

#include "common/Global.h"
#include "network/net/JsonRules.h"
#include "network/net/ServerSetting.h"
#include "network/net/SharedReaders.h"

#include <QUrlQuery>

// The address is copied once, so this object keeps it even if the server setting changes later.
ProfessionalServicesOption::ProfessionalServicesOption(QObject *parent)
    : NetworkOption(parent), m_baseUrl(ServerSetting::instance()->marketplaceUrl)
{}

// Builds the form from the lawyer's id, when asLawyer is set, and then the fields in their given
// order. Deleting service "7" thus posts bindAllUserId and id=7 to the base address followed by
// "deleteLawyerSubject". The base needs its own closing slash, as nothing is put between the two.
void ProfessionalServicesOption::postSite(const QString &path, int actionId, bool asLawyer,
                                          const FormFields &fields, const QString &userData)
{
    QUrlQuery form;
    if (asLawyer)
        addField(form, QStringLiteral("bindAllUserId"), Global::instance()->userInfo().bindAllUserId);
    for (const auto &field : fields)
        addField(form, field.first, field.second);
    postRequestToUrl(m_baseUrl + path, form, actionId, userData);
}

void ProfessionalServicesOption::deleteLawyerSubject(const QString &id)
{
    postSite(QStringLiteral("deleteLawyerSubject"), ActDeleteLawyerSubject, true,
             {{QStringLiteral("id"), id}});
}

void ProfessionalServicesOption::getLawyerSubjectInfo(const QString &id)
{
    postSite(QStringLiteral("getLawyerSubjectInfo"), ActGetLawyerSubjectInfo, true,
             {{QStringLiteral("id"), id}});
}

// The page goes out as "pageNum", while the article list sends it as "page"; the two keys are not
// interchangeable.
void ProfessionalServicesOption::getLawyerSubjectList(int status, int pageNum, const QString &keyword,
                                                      const QString &userData)
{
    postSite(QStringLiteral("getLawyerSubjectList"), ActGetLawyerSubjectList, true,
             {{QStringLiteral("status"), QString::number(status)},
              {QStringLiteral("pageNum"), QString::number(pageNum)},
              {QStringLiteral("keyword"), keyword}},
             userData);
}

void ProfessionalServicesOption::updateLawyerSubjectStatus(const QString &id, int status)
{
    postSite(QStringLiteral("updateLawyerSubjectStatus"), ActUpdateLawyerSubjectStatus, true,
             {{QStringLiteral("status"), QString::number(status)}, {QStringLiteral("id"), id}});
}

// One request both adds and updates: an empty id marks a service not stored yet. Seven members are
// sent; the rest, such as counts and scores, are left out. serviceType must be set by the caller,
// because parsing a reply does not fill it.
void ProfessionalServicesOption::updateOrAddLawyerSubject(const ProfessionalNet::LawyerSubject &subject)
{
    postSite(QStringLiteral("updateOrAddLawyerSubject"), ActUpdateOrAddLawyerSubject, true,
             {{QStringLiteral("id"), subject.id},
              {QStringLiteral("content"), subject.content},
              {QStringLiteral("price"), QString::number(subject.price)},
              {QStringLiteral("serviceType"), subject.serviceType},
              {QStringLiteral("status"), QString::number(subject.status)},
              {QStringLiteral("subject"), subject.subject},
              {QStringLiteral("weixinAdvisoryTypeId"), subject.weixinAdvisoryTypeId}});
}

void ProfessionalServicesOption::serviceTypeList()
{
    // The lists are the same for every lawyer: the form names nobody.
    postSite(QStringLiteral("service/serviceTypeList"), ActServiceTypeList, false);
}

void ProfessionalServicesOption::getAdvisoryType()
{
    postSite(QStringLiteral("getAdvisoryType"), ActGetAdvisoryType, false);
}

// The signal is emitted for a refused request too, so receivers have to check the flag before they
// use the parsed service or list.
void ProfessionalServicesOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const JsonRules::Document document = JsonRules::parseDocument(body);
    // Points into document, so document must outlive the switch.
    const QJsonObject &reply = document.object;
    const bool result = isResultTrue(reply);
    const QString msg = JsonRules::text(reply, "msg");
    const QJsonObject data = JsonRules::object(reply, "data");
    switch (actionId) {
    case ActDeleteLawyerSubject:
        // The deleted service's id is read from the top of the reply, beside "data".
        emit signalDeleteLawyerSubject(result, JsonRules::text(reply, "id"));
        break;
    case ActGetLawyerSubjectInfo:
        emit signalGetLawyerSubjectInfo(result, msg, ProfessionalNet::parseLawyerSubject(data));
        break;
    case ActGetLawyerSubjectList:
        emit signalGetLawyerSubjectList(result, ProfessionalNet::parseLawyerSubjectList(data));
        break;
    case ActUpdateLawyerSubjectStatus:
        emit signalUpdateLawyerSubjectStatus(result, msg);
        break;
    case ActUpdateOrAddLawyerSubject:
        emit signalUpdateOrAddLawyerSubject(result, msg, ProfessionalNet::parseLawyerSubject(data));
        break;
    case ActServiceTypeList:
    // Both replies hold their id and name pairs as an array under "data", so one branch reads
    // them. The object taken above does not serve here, and the action id is tested again to
    // choose the signal.
    case ActGetAdvisoryType: {
        QVector<Network::CommonStrPair> types;
        parseCommonStrPairList(JsonRules::array(reply, "data"), types);
        if (actionId == ActServiceTypeList)
            emit signalServiceTypeList(result, types);
        else
            emit signalGetAdvisoryType(result, types);
        break;
    }
    // An unknown action id ends without a signal.
    default:
        break;
    }
}
