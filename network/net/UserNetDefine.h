#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// Records of the account API (UserNetOption). Each member bears the name of
// the JSON key it is read from.
namespace UserNet {

// The installed version (the build's TORVALE_VERSION), sent with the
// version check and every login request.
extern const QString CLIENT_VERSION;

// Action numbers of the account API; numbers between 600 and 628 that are
// not listed have no request.
enum UserAction
{
    ActRegisterUser = 600,
    ActLogin = 601,
    ActSendCodeByLogin = 602,
    ActPhoneCodeLogin = 603,
    ActLoginout = 604,
    ActGetLawFirmList = 605,
    ActAddOffice = 606,
    ActUpdatePassWord = 607,
    ActSendCodeByPhoneForRegister = 608,
    ActSendCodeForChangePhone = 611,
    ActSendCodeForChangeEmail = 612,
    ActChangePhone = 613,
    ActChangeEmail = 614,
    ActFindPasswordByPhone = 615,
    ActFindPasswordByEmail = 616,
    ActGetUserPrivacyConfig = 617,
    ActUpdateUserPrivacyConfig = 618,
    ActUpdateIMAllowType = 619,
    ActUpdateUserInfo = 620,
    ActModifyUserHead = 621,
    ActGetLawyerInfo = 622,
    ActResetPassWord = 623,
    ActWeixinLogin = 625,
    ActProvincelist = 626,
    ActCheckVerificationCode = 628,
};

// The reply of the password, phone-code and WeChat logins. Success is result
// 3; -5 means the reply carried no result at all.
struct LoginReply
{
    int result = -5;
    QString msg;
    QString userSig; // the user signature for the IM login
};

// A reply that carries a text status and a message. The callers test
// "status" against "2" or "3" depending on the action.
struct StatusReply
{
    QString status;
    QString msg;
};

// The status of a code request's reply when the code went out.
const QString CodeSentStatus = QStringLiteral("3");

using LoginoutReply = StatusReply;
using ResetPasswordReply = StatusReply;
using CodeRegisterReply = StatusReply;
using CodeChangePhoneReply = StatusReply;
using CodeChangeEmailReply = StatusReply;
using ChangePhoneReply = StatusReply;
using ChangeEmailReply = StatusReply;
using FindPasswordByPhoneReply = StatusReply;
using FindPassowrdByEmailReply = StatusReply;

// One law office. result, letter and msg come only with a newly added
// office; msg says why the service refused one.
struct OfficeInfo
{
    int result = 0;
    QString allOfficeId;
    QString name;
    QString letter;
    QString msg;
};

// One page of the law-office search.
struct GetOfficeReply
{
    QVector<OfficeInfo> list;
    int total = 0;
    int totalPage = 0;
    int pageSize = 0;
    int pageNum = 0;
};

struct cityInfo
{
    QString cityId;
    QString letter;
    QString name;
};

struct provinceInfo
{
    QString letter;
    QString name;
    QString provinceId;
    QString provinceno;
    QVector<cityInfo> cityList;
};

// Who may find the user: everyone, the own office, the own team, nobody. A
// field whose text is "1" is set.
struct UserPrivacyConfig
{
    QString allUserId;
    QString allowAll;
    QString allowOffice;
    QString allowTeam;
    QString allowNone;
};

// The lawyer information as read and as returned after an update.
struct UpdateUserInfoReply
{
    bool acceptsamecity = false;
    QString address;
    QString allCityId;
    QString allOfficeId;
    QString allProvinceId;
    QString allUserId;
    QString cityname;
    QString elephent;
    QString email;
    QString isLawyer;
    QString lawyerLicense;
    QString officeName;
    QString phone;
    QString provincename;
    QString realname;
    QString headUrl;
};

struct UserInfo;

// Refreshes the logged-in user record from a lawyer-information reply: address,
// realname, lawyerLicense, allOfficeId, allOfficeName (from officeName) and
// headUrl. A reply that names no user or another user (a foreign, stale or
// unreadable answer) changes nothing and returns false. An empty realname is
// never taken over, because realname names the user's local data folder.
bool refreshUserRecord(UserInfo &user, const UpdateUserInfoReply &reply);

// The answer to a new head image; headUrl is its address.
struct modifyHead
{
    bool result = false;
    QString headUrl;
};

} // namespace UserNet

Q_DECLARE_METATYPE(UserNet::LoginReply)
Q_DECLARE_METATYPE(UserNet::StatusReply)
Q_DECLARE_METATYPE(UserNet::OfficeInfo)
Q_DECLARE_METATYPE(UserNet::GetOfficeReply)
Q_DECLARE_METATYPE(UserNet::provinceInfo)
Q_DECLARE_METATYPE(UserNet::UserPrivacyConfig)
Q_DECLARE_METATYPE(UserNet::UpdateUserInfoReply)
Q_DECLARE_METATYPE(UserNet::modifyHead)
