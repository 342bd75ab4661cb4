/*
 * Turns each call into a form post and each answer into a signal. Certificate and account requests
 * go to the dispatcher under a controller and a method name, while consultation, reply and push
 * requests go to an address built by siteUrl, mostly with a form begun by lawyerForm. The action
 * id given with a request is what handleReply later switches on to choose the reader and the
 * signal, so a new request needs an id, a sending method and a case there. The methods return
 * nothing; results arrive through the signals alone.
 */
#include "service/net/ServiceOption.h"

#include "common/Global.h"
#include "network/net/JsonRules.h"
#include "network/net/ServerSetting.h"

#include <QUrlQuery>

namespace {

// Flags go out as the words "true" and "false", whereas int arguments are sent as decimal digits;
// the two forms are not interchangeable in a request.
QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// The service address is copied once here, so a later change in ServerSetting reaches only objects
// created after it.
ServiceOption::ServiceOption(QObject *parent)
    : NetworkOption(parent), m_serviceUrl(ServerSetting::instance()->serviceUrl)
{}

ServiceOption::~ServiceOption() = default;

// The parts are joined without adding a separator, so the configured base has to end in a slash.
// For "searchAdvisory" the result is the base followed by "quorbel/searchAdvisory".
QString ServiceOption::siteUrl(const QString &name) const
{
    return m_serviceUrl + QStringLiteral("quorbel/") + name;
}

// Requests that concern one lawyer start from this form and append their own fields, which keeps
// the key "bindAllUserId" spelled in one place for them.
QUrlQuery ServiceOption::lawyerForm(const QString &bindAllUserId)
{
    QUrlQuery form;
    addField(form, QStringLiteral("bindAllUserId"), bindAllUserId);
    return form;
}

// The id comes from the logged-in user's data at the moment of the call, so a login has to have
// filled it in first.
void ServiceOption::getLawyerLicense()
{
    post(QStringLiteral("allUserController"), QStringLiteral("getLawyerLicense"),
         {{QStringLiteral("allUserId"), Global::instance()->userInfo().allUserId}}, ActGetLawyerLicense);
}

void ServiceOption::checkLawyerLicense(const QVector<QString> &delFileIds, const QVector<QString> &filePaths,
                                       const QString &lawyerLicense)
{
    // One copy of the user data serves both fields below, so the id and the password belong to the
    // same login.
    const UserNet::UserInfo user = Global::instance()->userInfo();
    QUrlQuery form =
        dispatcherForm(QStringLiteral("allUserController"), QStringLiteral("checkLawyerLicense"));
    addField(form, QStringLiteral("lawyerLicense"), lawyerLicense);
    addField(form, QStringLiteral("allUserId"), user.allUserId);
    addField(form, QStringLiteral("password"), user.password);
    // All ids to drop travel in this single field as the text of a JSON array, unlike the push
    // times further down, which repeat their field once per value.
    addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(delFileIds));
    uploadFiles(form, ActCheckLawyerLicense, filePaths, false);
}

void ServiceOption::sendCodeByRelationAccount(int type, const QString &account)
{
    post(QStringLiteral("accountController"), QStringLiteral("sendCodeByRelationAccount"),
         {{QStringLiteral("type"), QString::number(type)}, {QStringLiteral("account"), account}},
         ActSendCodeByRelationAccount);
}

// The type and account have to be the ones the code was requested for with
// sendCodeByRelationAccount. That request names no user; this one adds the user id because it
// links the account to him.
void ServiceOption::bindingAccountByCode(int type, const QString &account, const QString &code)
{
    post(QStringLiteral("allUserController"), QStringLiteral("bindingAccountByCode"),
         {{QStringLiteral("allUserId"), Global::instance()->userInfo().allUserId},
          {QStringLiteral("type"), QString::number(type)},
          {QStringLiteral("account"), account},
          {QStringLiteral("code"), code}},
         ActBindingAccountByCode);
}

void ServiceOption::searchAdvisory(const QString &bindAllUserId, const QString &isLocal, bool isFinish,
                                   int isReplay, int pageNum, const QString &isWin, const QString &userData)
{
    QUrlQuery form = lawyerForm(bindAllUserId);
    addField(form, QStringLiteral("pageNum"), QString::number(pageNum));
    addField(form, QStringLiteral("isLocal"), isLocal);
    // The three filters differ in form: isFinish becomes a word, isReplay a number, and isWin is
    // passed on as the caller wrote it. With false, 1 and "1" the fields read "false", "1" and
    // "1".
    addField(form, QStringLiteral("isFinish"), flagText(isFinish));
    addField(form, QStringLiteral("isReplay"), QString::number(isReplay));
    addField(form, QStringLiteral("isWin"), isWin);
    postRequestToUrl(siteUrl(QStringLiteral("searchAdvisory")), form, ActSearchAdvisory, userData);
}

void ServiceOption::advisoryInfoDetail(const QString &bindAllUserId, const QString &id,
                                       const QString &userData)
{
    QUrlQuery form = lawyerForm(bindAllUserId);
    addField(form, QStringLiteral("id"), id);
    postRequestToUrl(siteUrl(QStringLiteral("advisoryInfoDetail")), form, ActAdvisoryInfoDetail, userData);
}

// The text fields and the attachments leave in one upload, so the service receives the reply as a
// whole. Its answer holds the stored reply under "bean", which handleReply passes on with the
// result.
void ServiceOption::addPersonAdvisoryReply(const QString &bindAllUserId, const QString &id,
                                           const QString &personInfoId, bool issound, int timesum,
                                           const QString &content, const QVector<QString> &filePaths)
{
    QUrlQuery form = lawyerForm(bindAllUserId);
    addField(form, QStringLiteral("id"), id);
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("personInfoId"), personInfoId);
    addField(form, QStringLiteral("issound"), flagText(issound));
    addField(form, QStringLiteral("timesum"), QString::number(timesum));
    uploadFilesToUrl(siteUrl(QStringLiteral("addPersonAdvisoryReply")), form, ActAddPersonAdvisoryReply,
                     filePaths, false);
}

void ServiceOption::getLawyerPushSet(const QString &bindAllUserId)
{
    // The service site reads this one request through its dispatcher names.
    QUrlQuery form =
        dispatcherForm(QStringLiteral("advicePushSetController"), QStringLiteral("getAdvicePushSet"));
    addField(form, QStringLiteral("bindAllUserId"), bindAllUserId);
    // The path says getLawyerPushSet while the form names getAdvicePushSet; the two differ on
    // purpose of the request and should not be aligned with each other.
    postRequestToUrl(siteUrl(QStringLiteral("getLawyerPushSet")), form, ActGetLawyerPushSet);
}

void ServiceOption::updateLawyerPushTempClose(const QString &bindAllUserId, int tempClose, int hour)
{
    QUrlQuery form = lawyerForm(bindAllUserId);
    addField(form, QStringLiteral("tempClose"), QString::number(tempClose));
    addField(form, QStringLiteral("hour"), QString::number(hour));
    postRequestToUrl(siteUrl(QStringLiteral("updateLawyerPushTempClose")), form,
                     ActUpdateLawyerPushTempClose);
}

void ServiceOption::updateLawyerPushAdvisoryType(const QString &bindAllUserId, int advisorytypeKind,
                                                 const QString &advisorytypeIds)
{
    QUrlQuery form = lawyerForm(bindAllUserId);
    addField(form, QStringLiteral("advisorytypeKind"), QString::number(advisorytypeKind));
    // The ids are sent as one text, already joined by the caller with ",", in the same form
    // LawyerPushSet holds them.
    addField(form, QStringLiteral("advisorytypeIds"), advisorytypeIds);
    postRequestToUrl(siteUrl(QStringLiteral("updateLawyerPushAdvisoryType")), form,
                     ActUpdateLawyerPushAdvisoryType);
}

void ServiceOption::getLawyerPushTime(const QString &bindAllUserId)
{
    QUrlQuery form = lawyerForm(bindAllUserId);
    postRequestToUrl(siteUrl(QStringLiteral("getLawyerPushTime")), form, ActGetLawyerPushTime);
}

void ServiceOption::updateLawyerPushAcceptKind(const QString &bindAllUserId, int acceptKind, int remindTime,
                                               const QVector<QString> &startTimes,
                                               const QVector<QString> &endTimes)
{
    QUrlQuery form = lawyerForm(bindAllUserId);
    addField(form, QStringLiteral("acceptKind"), QString::number(acceptKind));
    addField(form, QStringLiteral("remindTime"), QString::number(remindTime));
    // A field is added for each time, all starts before all ends. Ranges 08:00:00 to 12:00:00 and
    // 14:00:00 to 18:00:00 give startTime 08:00:00 and 14:00:00, then endTime 12:00:00 and
    // 18:00:00. Only the position ties a start to its end, so callers keep both lists equal in
    // length and order.
    for (const QString &start : startTimes)
        addField(form, QStringLiteral("startTime"), start);
    for (const QString &end : endTimes)
        addField(form, QStringLiteral("endTime"), end);
    postRequestToUrl(siteUrl(QStringLiteral("updateLawyerPushAcceptKind")), form,
                     ActUpdateLawyerPushAcceptKind);
}

void ServiceOption::getAdvisoryType()
{
    // The form stays empty because the list of types does not depend on a lawyer.
    QUrlQuery form;
    postRequestToUrl(siteUrl(QStringLiteral("getAdvisoryType")), form, ActGetAdvisoryType);
}

void ServiceOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    // The body is parsed once, and the result offers both an object and an array; the push times
    // and the advisory types are read from the array, the other answers from the object.
    const JsonRules::Document reply = JsonRules::parseDocument(body);
    const QJsonObject &object = reply.object;
    switch (actionId) {
    case ActGetLawyerLicense:
        // The signal is emitted for a refusal too, so receivers look at the result before they use
        // the data.
        emit signalGetLawyerLicense(isResultTrue(object), ServiceDefine::parseLawyerLicenseInfo(object));
        break;
    case ActCheckLawyerLicense:
        // The key and kind of the outcome vary by request: "result" is text here but a flag for
        // account linking, "status" is text for sending a code, and the push updates answer with a
        // flag "res".
        emit signalCheckLawyerLicense(JsonRules::text(object, "result"), JsonRules::text(object, "msg"));
        break;
    case ActSendCodeByRelationAccount:
        emit signalSendCodeByRelationAccount(JsonRules::text(object, "status"),
                                             JsonRules::text(object, "msg"));
        break;
    case ActBindingAccountByCode:
        emit signalBindingAccountByCode(JsonRules::flag(object, "result"), JsonRules::text(object, "msg"));
        break;
    case ActSearchAdvisory:
        emit signalSearchAdvisory(ServiceDefine::parseSearchAdvisorys(object));
        break;
    case ActAdvisoryInfoDetail:
        emit signalAdvisoryInfoDetail(ServiceDefine::parseAdvisoryDetails(object));
        break;
    case ActAddPersonAdvisoryReply:
        emit signalAddPersonAdvisoryReply(JsonRules::flag(object, "result"),
                                          ServiceDefine::parseReply(JsonRules::object(object, "bean")));
        break;
    case ActGetLawyerPushSet:
        emit signalGetLawyerPushSet(ServiceDefine::parseLawyerPushSet(object));
        break;
    case ActUpdateLawyerPushTempClose:
        emit signalUpdateLawyerPushTempClose(JsonRules::flag(object, "res"));
        break;
    case ActUpdateLawyerPushAdvisoryType:
        emit signalUpdateLawyerPushAdvisoryType(JsonRules::flag(object, "res"));
        break;
    // The braces give the local list its own scope; without them C++ would reject the jump to the
    // later case labels past its initialisation.
    case ActGetLawyerPushTime: {
        QVector<ServiceDefine::LawyerPushTime> times;
        ServiceDefine::parseLawyerPushTimeList(reply.array, times);
        emit signalGetLawyerPushTime(times);
        break;
    }
    case ActUpdateLawyerPushAcceptKind:
        emit signalUpdateLawyerPushAcceptKind(JsonRules::flag(object, "res"));
        break;
    case ActGetAdvisoryType: {
        QVector<ServiceDefine::AdvisoryType> types;
        ServiceDefine::parseAdvisoryTypeList(reply.array, types);
        emit signalGetAdvisoryType(types);
        break;
    }
    // An id without a case is dropped without a signal.
    default:
        break;
    }
}
