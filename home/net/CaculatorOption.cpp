/*
 * Sends the calculator requests and turns their replies into typed signals. Each request posts a
 * controller, a method and its named values together with an Action id. That id comes back in
 * handleReply, where it selects the parser and the signal, so a new request needs its own id and
 * its own case there. Nothing is stored between request and reply.
 */
#include "home/net/CaculatorOption.h"

#include "network/net/JsonRules.h"

CaculatorOption::CaculatorOption(QObject *parent) : NetworkOption(parent) {}

void CaculatorOption::calcLawyerFee(const QString &provinceCode, const QString &caseTypeCode,
                                    const QString &caseStageCode, const QString &isEstate,
                                    const QString &targetAmount)
{
    // The keys are the names the service expects and the values go out as given, so any check of
    // the amount has to happen before this call.
    post(QStringLiteral("lawyerFeeController"), QStringLiteral("calcLawyerFee"),
         {{QStringLiteral("provinceCode"), provinceCode},
          {QStringLiteral("caseTypeCode"), caseTypeCode},
          {QStringLiteral("caseStageCode"), caseStageCode},
          {QStringLiteral("isEstate"), isEstate},
          {QStringLiteral("targetAmount"), targetAmount}},
         ActLawyerFee);
}

void CaculatorOption::calcLawsuitFee(const QString &caseTypeCode, const QString &isEstate,
                                     const QString &targetAmount)
{
    // Takes neither province nor case stage, unlike the lawyer fee.
    post(QStringLiteral("lawsuitFeeController"), QStringLiteral("calcLawsuitFee"),
         {{QStringLiteral("caseTypeCode"), caseTypeCode},
          {QStringLiteral("isEstate"), isEstate},
          {QStringLiteral("targetAmount"), targetAmount}},
         ActLawsuitFee);
}

void CaculatorOption::calcInterestFee(const QString &principal, const QString &startDate,
                                      const QString &endDate, const QString &rateType, const QString &rate)
{
    post(QStringLiteral("interestFeeController"), QStringLiteral("calcInterestFee"),
         {{QStringLiteral("principal"), principal},
          {QStringLiteral("startDate"), startDate},
          {QStringLiteral("endDate"), endDate},
          {QStringLiteral("rateType"), rateType},
          {QStringLiteral("rate"), rate}},
         ActInterestFee);
}

void CaculatorOption::getDictList(const QString &groupCode)
{
    // All groups share one action and one signal, and the requested code is not passed along with
    // the reply. A listener that asks for several groups has to tell them apart by the groupCode
    // of the entries, which an empty list cannot offer.
    post(QStringLiteral("allDictionaryController"), QStringLiteral("getDictList"),
         {{QStringLiteral("groupCode"), groupCode}}, ActDictList);
}

void CaculatorOption::getProvince()
{
    post(QStringLiteral("provinceController"), QStringLiteral("getProvince"), {}, ActProvince);
}

// The last argument stays unnamed because no request here attaches user data.
void CaculatorOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    // Only the parsed object is used, so a known action emits its signal whichever fields the
    // reply carries; listeners have to look at the values, such as code.
    const QJsonObject root = JsonRules::parseDocument(body).object;
    switch (actionId) {
    case ActLawyerFee:
        emit signalLawyerFee(parseLawyerFeeResult(root));
        break;
    case ActLawsuitFee:
        emit signalLawsuitFee(parseLawsuitFeeResult(root));
        break;
    case ActInterestFee:
        emit signalInterestFee(parseInterestFeeResult(root));
        break;
    // The braces give the list its own scope; without them the later case labels would jump past
    // its initialisation, which C++ does not allow.
    case ActDictList: {
        QVector<CaculatorNet::AllDictionary> list;
        parseDictionaryList(JsonRules::array(root, "list"), list);
        emit signalGetDictList(list);
        break;
    }
    case ActProvince: {
        QVector<CaculatorNet::Province> list;
        parseProvinceList(JsonRules::array(root, "list"), list);
        emit signalGetProvince(list);
        break;
    }
    // An id without a case is dropped without a signal.
    default:
        break;
    }
}
