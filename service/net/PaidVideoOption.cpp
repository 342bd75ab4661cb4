/*
 * Posts a lawyer's video consultation requests as forms and turns the JSON replies into signals. A
 * request starts its form with videoLawyerForm(), adds its own fields and hands it to postToSite()
 * with an action id. That id links a request to its reply: handleReply() switches on it to choose
 * the parser and the signal. The one member kept between calls is the base address set in the
 * constructor.
 */
#include "service/net/PaidVideoOption.h"

#include "network/net/JsonRules.h"
#include "network/net/ServerSetting.h"

#include <QUrlQuery>

// The base address is put together once, so a later change of serviceUrl does not reach an
// existing object. No slash is added between the parts: serviceUrl has to end with its own.
PaidVideoOption::PaidVideoOption(QObject *parent)
    : NetworkOption(parent), m_baseUrl(ServerSetting::instance()->serviceUrl + QStringLiteral("quorbel/"))
{}

PaidVideoOption::~PaidVideoOption() = default;

QString PaidVideoOption::coordinateText(double value)
{
    // With 'g' the precision counts all significant digits, not decimals: 116.397428 becomes
    // "116.397" and 39.90923 becomes "39.9092". Tiny values switch to exponent form, 0.00001234
    // giving "1.234e-05".
    return QString::number(value, 'g', 6);
}

QUrlQuery PaidVideoOption::videoLawyerForm(const QString &bindAllUserId)
{
    QUrlQuery form;
    addField(form, QStringLiteral("bindAllUserId"), bindAllUserId);
    return form;
}

// path must not begin with a slash, since m_baseUrl already ends with one. form is a non-const
// reference, so callers need a named variable for it.
void PaidVideoOption::postToSite(const QString &path, QUrlQuery &form, int actionId, const QString &userData)
{
    postRequestToUrl(m_baseUrl + path, form, actionId, userData);
}

void PaidVideoOption::videoLawyerInfo(const QString &bindAllUserId)
{
    QUrlQuery form = videoLawyerForm(bindAllUserId);
    postToSite(QStringLiteral("videoLawyerInfo"), form, ActVideoLawyerInfo);
}

void PaidVideoOption::updateVideoLawyerInfo(const QString &bindAllUserId, double latitude, double longitude,
                                            const QString &address, const QString &description,
                                            const QStringList &typeIds, const QString &price)
{
    QUrlQuery form = videoLawyerForm(bindAllUserId);
    addField(form, QStringLiteral("latitude"), coordinateText(latitude));
    addField(form, QStringLiteral("longitude"), coordinateText(longitude));
    addField(form, QStringLiteral("address"), address);
    addField(form, QStringLiteral("description"), description);
    if (!typeIds.isEmpty())
        addField(form, QStringLiteral("advisoryTypeId"), toJsonArrayString(typeIds));
    addField(form, QStringLiteral("videoMinutePrice"), price);
    postToSite(QStringLiteral("updateVideoLawyerInfo"), form, ActUpdateVideoLawyerInfo);
}

void PaidVideoOption::updateLawyerOnlineStatus(const QString &bindAllUserId, int status)
{
    QUrlQuery form = videoLawyerForm(bindAllUserId);
    addField(form, QStringLiteral("lawyerOnlineStatus"), QString::number(status));
    postToSite(QStringLiteral("updateLawyerOnlineStatus"), form, ActUpdateLawyerOnlineStatus);
}

void PaidVideoOption::videoAdvisoryRecord(const QString &bindAllUserId, int finish, int pageNum,
                                          const QString &userData)
{
    QUrlQuery form = videoLawyerForm(bindAllUserId);
    addField(form, QStringLiteral("finish"), QString::number(finish));
    addField(form, QStringLiteral("pageNum"), QString::number(pageNum));
    postToSite(QStringLiteral("im/videoAdvisoryRecord"), form, ActVideoAdvisoryRecord, userData);
}

// Sends the same fields as videoAdvisoryRecord(). Both replies become the same record type, so the
// action id alone decides which of the two page signals carries it.
void PaidVideoOption::lawyerVideoRecord(const QString &bindAllUserId, int finish, int pageNum,
                                        const QString &userData)
{
    QUrlQuery form = videoLawyerForm(bindAllUserId);
    addField(form, QStringLiteral("finish"), QString::number(finish));
    addField(form, QStringLiteral("pageNum"), QString::number(pageNum));
    postToSite(QStringLiteral("im/lawyerVideoRecord"), form, ActLawyerVideoRecord, userData);
}

void PaidVideoOption::videoAdvisoryInfo(const QString &bindAllUserId, const QString &videoAdvisoryId,
                                        const QString &userData)
{
    QUrlQuery form = videoLawyerForm(bindAllUserId);
    addField(form, QStringLiteral("videoAdvisoryId"), videoAdvisoryId);
    postToSite(QStringLiteral("im/videoAdvisoryInfo"), form, ActVideoAdvisoryInfo, userData);
}

// The answering signal holds the verdict and the message but not the consultation's id, so the
// caller has to remember which one it asked for.
void PaidVideoOption::robbingOrder(const QString &bindAllUserId, const QString &videoAdvisoryId)
{
    QUrlQuery form = videoLawyerForm(bindAllUserId);
    addField(form, QStringLiteral("videoAdvisoryId"), videoAdvisoryId);
    postToSite(QStringLiteral("im/robbingOrder"), form, ActRobbingOrder);
}

PaidVideoDefine::videoAdvisoryRecordInfo PaidVideoOption::recordPage(const QJsonObject &reply)
{
    PaidVideoDefine::videoAdvisoryRecordInfo page =
        PaidVideoDefine::parseVideoAdvisoryRecordInfo(JsonRules::object(reply, "data"));
    // The parser is given just the "data" object, while the verdict stands beside it at the top
    // level, so it is filled in after parsing.
    page.result = !isRefused(reply);
    return page;
}

// "result" counts only as the JSON boolean true here: the text "true" is a
// refusal.
void PaidVideoOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const QJsonObject reply = JsonRules::parseDocument(body).object;
    const bool granted = JsonRules::flag(reply, "result");
    switch (actionId) {
    // A refused profile is dropped without a signal; receivers keep what they had.
    case ActVideoLawyerInfo:
        if (granted)
            emit signalVideoLawyerInfo(PaidVideoDefine::parseVideoLawyerInfo(reply));
        break;
    case ActUpdateVideoLawyerInfo:
        emit signalUpdateVideoLawyerInfo(granted, JsonRules::text(reply, "msg"));
        break;
    // Pages are signalled even when refused, so receivers must check the record's result before
    // using its list.
    case ActVideoAdvisoryRecord:
        emit signalVideoAdvisoryRecord(recordPage(reply));
        break;
    case ActLawyerVideoRecord:
        emit signalLawyerVideoRecord(recordPage(reply));
        break;
    case ActVideoAdvisoryInfo:
        if (granted)
            emit signalVideoAdvisoryInfo(
                PaidVideoDefine::parseVideoAdvisoryDetailInfo(JsonRules::object(reply, "data")));
        break;
    case ActRobbingOrder:
        emit signalRobbingOrder(granted, JsonRules::text(reply, "msg"));
        break;
    // Replies to updateLawyerOnlineStatus() end here, as that action has no case of its own.
    default:
        break;
    }
}
