/*
 * Turns account requests into form fields for a controller and method, and turns each JSON reply
 * back into a signal. A request method hands post or uploadFiles a UserNet action id; handleReply
 * gets that id with the body, picks the matching reader from the anonymous namespace or
 * handleLoginReply, and emits. No state is kept between the two halves, so the action id and the
 * userData string are the sole link from a reply to its request. A new request therefore needs an
 * action id, a case in handleReply and a signal. refreshUserRecord stands apart: it merges lawyer
 * information into a user record held by the caller.
 */
#include "network/net/UserNetOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"
#include "network/net/UserNet.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Reads the plain answer shared by many actions. Its result is also emitted through signals
// declared with other names, such as LoginoutReply or ChangePhoneReply, so those types must stay
// StatusReply or be constructible from it.
UserNet::StatusReply readStatus(const QJsonObject &root)
{
    UserNet::StatusReply reply;
    reply.status = JsonRules::text(root, QStringLiteral("status"));
    reply.msg = JsonRules::text(root, QStringLiteral("msg"));
    return reply;
}

UserNet::OfficeInfo readOffice(const QJsonObject &object)
{
    UserNet::OfficeInfo office;
    office.allOfficeId = JsonRules::text(object, QStringLiteral("allOfficeId"));
    office.name = JsonRules::text(object, QStringLiteral("name"));
    return office;
}

// The paging numbers sit at the top level beside the list. Entries go through readOffice, which
// fills just allOfficeId and name; the result, letter and msg members of an entry keep their
// initial values here.
UserNet::GetOfficeReply readOfficePage(const QJsonObject &root)
{
    UserNet::GetOfficeReply reply;
    reply.total = JsonRules::integer(root, QStringLiteral("total"));
    reply.totalPage = JsonRules::integer(root, QStringLiteral("totalPage"));
    reply.pageSize = JsonRules::integer(root, QStringLiteral("pageSize"));
    reply.pageNum = JsonRules::integer(root, QStringLiteral("pageNum"));
    JsonRules::readList(JsonRules::array(root, QStringLiteral("list")), reply.list, readOffice);
    return reply;
}

// A new office arrives flat: its id and name lie in the same object as result, letter and msg, so
// readOffice can run on the root itself.
UserNet::OfficeInfo readNewOffice(const QJsonObject &root)
{
    UserNet::OfficeInfo office = readOffice(root);
    office.result = JsonRules::integer(root, QStringLiteral("result"));
    office.letter = JsonRules::text(root, QStringLiteral("letter"));
    office.msg = JsonRules::text(root, QStringLiteral("msg"));
    return office;
}

UserNet::cityInfo readCity(const QJsonObject &object)
{
    UserNet::cityInfo city;
    city.cityId = JsonRules::text(object, QStringLiteral("cityId"));
    city.letter = JsonRules::text(object, QStringLiteral("letter"));
    city.name = JsonRules::text(object, QStringLiteral("name"));
    return city;
}

// Cities are nested in their province under cityList, so one pass over the province array builds
// the whole two-level tree, with readCity called for the inner entries.
UserNet::provinceInfo readProvince(const QJsonObject &object)
{
    UserNet::provinceInfo province;
    province.letter = JsonRules::text(object, QStringLiteral("letter"));
    province.name = JsonRules::text(object, QStringLiteral("name"));
    province.provinceId = JsonRules::text(object, QStringLiteral("provinceId"));
    province.provinceno = JsonRules::text(object, QStringLiteral("provinceno"));
    JsonRules::readList(JsonRules::array(object, QStringLiteral("cityList")), province.cityList, readCity);
    return province;
}

// The settings are wrapped in a bean object here, whereas updateUserPrivacyConfig sends the same
// five names as flat form fields.
UserNet::UserPrivacyConfig readPrivacy(const QJsonObject &root)
{
    UserNet::UserPrivacyConfig config;
    const QJsonObject bean = JsonRules::object(root, QStringLiteral("bean"));
    config.allUserId = JsonRules::text(bean, QStringLiteral("allUserId"));
    config.allowAll = JsonRules::text(bean, QStringLiteral("allowAll"));
    config.allowNone = JsonRules::text(bean, QStringLiteral("allowNone"));
    config.allowOffice = JsonRules::text(bean, QStringLiteral("allowOffice"));
    config.allowTeam = JsonRules::text(bean, QStringLiteral("allowTeam"));
    return config;
}

// Serves two actions, ActGetLawyerInfo and ActUpdateUserInfo, so a key changed here affects both
// signals. The result is also what refreshUserRecord takes as its source.
UserNet::UpdateUserInfoReply readLawyerInfo(const QJsonObject &root)
{
    UserNet::UpdateUserInfoReply info;
    info.acceptsamecity = JsonRules::flag(root, QStringLiteral("acceptsamecity"));
    info.address = JsonRules::text(root, QStringLiteral("address"));
    info.allCityId = JsonRules::text(root, QStringLiteral("allCityId"));
    info.allOfficeId = JsonRules::text(root, QStringLiteral("allOfficeId"));
    info.allProvinceId = JsonRules::text(root, QStringLiteral("allProvinceId"));
    info.allUserId = JsonRules::text(root, QStringLiteral("allUserId"));
    info.cityname = JsonRules::text(root, QStringLiteral("cityname"));
    info.elephent = JsonRules::text(root, QStringLiteral("elephent"));
    info.email = JsonRules::text(root, QStringLiteral("email"));
    info.isLawyer = JsonRules::text(root, QStringLiteral("isLawyer"));
    info.lawyerLicense = JsonRules::text(root, QStringLiteral("lawyerLicense"));
    info.officeName = JsonRules::text(root, QStringLiteral("officeName"));
    info.phone = JsonRules::text(root, QStringLiteral("phone"));
    info.provincename = JsonRules::text(root, QStringLiteral("provincename"));
    info.realname = JsonRules::text(root, QStringLiteral("realname"));
    info.headUrl = JsonRules::text(root, QStringLiteral("headUrl"));
    return info;
}

} // namespace

UserNetOption::UserNetOption(QObject *parent) : NetworkOption(parent) {}

// All seven parameters are strings, so swapped arguments still compile. The parameters start with
// phone while the fields start with email; the pairs are matched by name, not by position.
void UserNetOption::registerUser(const QString &phone, const QString &realname, const QString &password,
                                 const QString &email, const QString &code, const QString &allOfficeId,
                                 const QString &unionid)
{
    post(QStringLiteral("registerController"), QStringLiteral("register"),
         {{QStringLiteral("email"), email},
          {QStringLiteral("phone"), phone},
          {QStringLiteral("realname"), realname},
          {QStringLiteral("password"), password},
          {QStringLiteral("code"), code},
          {QStringLiteral("allOfficeId"), allOfficeId},
          {QStringLiteral("unionid"), unionid}},
         UserNet::ActRegisterUser);
}

// Like phoneCodeLogin and weixinLogin, this sends the client version, and the replies of all three
// end in signalLoginReply. A receiver cannot tell from that signal's types which kind of login was
// answered.
void UserNetOption::login(const QString &account, const QString &password)
{
    post(QStringLiteral("loginController"), QStringLiteral("login"),
         {{QStringLiteral("account"), account},
          {QStringLiteral("password"), password},
          {QStringLiteral("version"), UserNet::CLIENT_VERSION}},
         UserNet::ActLogin);
}

// First step of the phone code login: the code it requests is what phoneCodeLogin sends back
// together with the phone number.
void UserNetOption::sendCodeByLogin(const QString &phone)
{
    post(QStringLiteral("loginController"), QStringLiteral("sendCodeByLogin"),
         {{QStringLiteral("phone"), phone}}, UserNet::ActSendCodeByLogin);
}

void UserNetOption::phoneCodeLogin(const QString &phone, const QString &code)
{
    post(QStringLiteral("loginController"), QStringLiteral("phoneCodeLogin"),
         {{QStringLiteral("phone"), phone},
          {QStringLiteral("code"), code},
          {QStringLiteral("version"), UserNet::CLIENT_VERSION}},
         UserNet::ActPhoneCodeLogin);
}

void UserNetOption::loginout(const QString &token)
{
    post(QStringLiteral("accountController"), QStringLiteral("loginout"), {{QStringLiteral("token"), token}},
         UserNet::ActLoginout);
}

// The page number travels as decimal text, so 2 becomes "2". This is the one request here that
// passes userData on to post.
void UserNetOption::getLawFirmList(const QString &keyword, int pageNum, const QString &userData)
{
    post(QStringLiteral("allOfficeController"), QStringLiteral("getLawFirmList"),
         {{QStringLiteral("keyword"), keyword}, {QStringLiteral("pageNum"), QString::number(pageNum)}},
         UserNet::ActGetLawFirmList, userData);
}

// The reply carries the new office's allOfficeId, which registerUser and updateUserInfo take, so
// an office must be added before either can refer to it.
void UserNetOption::addOffice(const QString &provinceId, const QString &cityId, const QString &name)
{
    post(QStringLiteral("accountController"), QStringLiteral("addOffice"),
         {{QStringLiteral("provinceId"), provinceId},
          {QStringLiteral("cityId"), cityId},
          {QStringLiteral("name"), name}},
         UserNet::ActAddOffice);
}

void UserNetOption::updatePassWord(const QString &allUserId, const QString &password,
                                   const QString &newpassword)
{
    post(QStringLiteral("accountController"), QStringLiteral("updatePassWord"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("password"), password},
          {QStringLiteral("newpassword"), newpassword}},
         UserNet::ActUpdatePassWord);
}

void UserNetOption::sendCodeByPhoneForRegister(const QString &phone)
{
    post(QStringLiteral("accountController"), QStringLiteral("sendCodeByPhoneForRegister"),
         {{QStringLiteral("phone"), phone}}, UserNet::ActSendCodeByPhoneForRegister);
}

// Unlike the code requests for login and registration, this one also names the user, since it
// concerns an account that already exists.
void UserNetOption::sendCodeForChangePhone(const QString &phone, const QString &allUserId)
{
    post(QStringLiteral("accountController"), QStringLiteral("sendCodeForChangePhone"),
         {{QStringLiteral("phone"), phone}, {QStringLiteral("allUserId"), allUserId}},
         UserNet::ActSendCodeForChangePhone);
}

void UserNetOption::sendCodeForChangeEmail(const QString &email, const QString &allUserId)
{
    post(QStringLiteral("accountController"), QStringLiteral("sendCodeForChangeEmail"),
         {{QStringLiteral("email"), email}, {QStringLiteral("allUserId"), allUserId}},
         UserNet::ActSendCodeForChangeEmail);
}

// The reply holds just a status and a message, not the number, so a caller that shows the phone
// must remember newPhone until signalChangePhoneReply arrives.
void UserNetOption::changePhone(const QString &code, const QString &oldPhone, const QString &newPhone,
                                const QString &allUserId)
{
    post(QStringLiteral("accountController"), QStringLiteral("changePhone"),
         {{QStringLiteral("code"), code},
          {QStringLiteral("oldPhone"), oldPhone},
          {QStringLiteral("newPhone"), newPhone},
          {QStringLiteral("allUserId"), allUserId}},
         UserNet::ActChangePhone);
}

void UserNetOption::changeEmail(const QString &code, const QString &oldEmail, const QString &newEmail,
                                const QString &allUserId)
{
    post(QStringLiteral("accountController"), QStringLiteral("changeEmail"),
         {{QStringLiteral("code"), code},
          {QStringLiteral("oldEmail"), oldEmail},
          {QStringLiteral("newEmail"), newEmail},
          {QStringLiteral("allUserId"), allUserId}},
         UserNet::ActChangeEmail);
}

void UserNetOption::findPasswordByPhone(const QString &phone)
{
    post(QStringLiteral("accountController"), QStringLiteral("findPasswordByPhone"),
         {{QStringLiteral("phone"), phone}}, UserNet::ActFindPasswordByPhone);
}

void UserNetOption::findPasswordByEmail(const QString &email)
{
    post(QStringLiteral("accountController"), QStringLiteral("findPasswordByEmail"),
         {{QStringLiteral("email"), email}}, UserNet::ActFindPasswordByEmail);
}

void UserNetOption::getUserPrivacyConfig(const QString &allUserId)
{
    post(QStringLiteral("userPrivacyConfigController"), QStringLiteral("getUserPrivacyConfig"),
         {{QStringLiteral("allUserId"), allUserId}}, UserNet::ActGetUserPrivacyConfig);
}

// Sends the whole set of settings, not a difference. A caller that changes one of them should
// start from a config filled by getUserPrivacyConfig, or the other fields go out as whatever the
// struct holds.
void UserNetOption::updateUserPrivacyConfig(const UserNet::UserPrivacyConfig &config)
{
    post(QStringLiteral("userPrivacyConfigController"), QStringLiteral("updateUserPrivacyConfig"),
         {{QStringLiteral("allUserId"), config.allUserId},
          {QStringLiteral("allowAll"), config.allowAll},
          {QStringLiteral("allowOffice"), config.allowOffice},
          {QStringLiteral("allowTeam"), config.allowTeam},
          {QStringLiteral("allowNone"), config.allowNone}},
         UserNet::ActUpdateUserPrivacyConfig);
}

void UserNetOption::updateIMAllowType(const QString &allUserId, const QString &allowType)
{
    post(QStringLiteral("allUserController"), QStringLiteral("updateIMAllowType"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("allowType"), allowType}},
         UserNet::ActUpdateIMAllowType);
}

// The reply is read as full lawyer information, so signalUpdateUserInfo can feed refreshUserRecord
// without a further getLawyerInfo call.
void UserNetOption::updateUserInfo(const QString &lawyerLicense, const QString &allUserId,
                                   const QString &realname, const QString &allOfficeId,
                                   const QString &address)
{
    post(QStringLiteral("allUserController"), QStringLiteral("updateUserInfo"),
         {{QStringLiteral("lawyerLicense"), lawyerLicense},
          {QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("realname"), realname},
          {QStringLiteral("allOfficeId"), allOfficeId},
          {QStringLiteral("address"), address}},
         UserNet::ActUpdateUserInfo);
}

// Carries a file, so it goes through uploadFiles instead of post. The form is therefore built by
// hand: dispatcherForm takes the same controller and method pair that post does, and the user's id
// must be added before the form is handed over.
void UserNetOption::modifyUserHead(const QString &allUserId, const QString &imagePath)
{
    QUrlQuery form = dispatcherForm(QStringLiteral("allUserController"), QStringLiteral("modifyUserHead"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    uploadFiles(form, UserNet::ActModifyUserHead, {imagePath}, false);
}

void UserNetOption::getLawyerInfo(const QString &allUserId)
{
    post(QStringLiteral("allUserController"), QStringLiteral("getLawyerInfo"),
         {{QStringLiteral("allUserId"), allUserId}}, UserNet::ActGetLawyerInfo);
}

// The argument order differs from checkVerificationCode: here type comes before code, there code
// comes before type.
void UserNetOption::resetPassWord(const QString &name, const QString &password, int type, const QString &code)
{
    post(QStringLiteral("accountController"), QStringLiteral("resetPassWord"),
         {{QStringLiteral("name"), name},
          {QStringLiteral("password"), password},
          {QStringLiteral("type"), QString::number(type)},
          {QStringLiteral("code"), code}},
         UserNet::ActResetPassWord);
}

void UserNetOption::weixinLogin(const QString &unionid)
{
    post(QStringLiteral("loginController"), QStringLiteral("weixinLogin"),
         {{QStringLiteral("unionid"), unionid}, {QStringLiteral("version"), UserNet::CLIENT_VERSION}},
         UserNet::ActWeixinLogin);
}

// Needs no fields. The answer is a bare JSON array, not an object, which is why handleReply keeps
// rootArray.
void UserNetOption::provincelist()
{
    post(QStringLiteral("accountController"), QStringLiteral("provincelist"), {}, UserNet::ActProvincelist);
}

void UserNetOption::checkVerificationCode(const QString &name, const QString &code, int type)
{
    post(QStringLiteral("accountController"), QStringLiteral("checkVerificationCode"),
         {{QStringLiteral("name"), name},
          {QStringLiteral("code"), code},
          {QStringLiteral("type"), QString::number(type)}},
         UserNet::ActCheckVerificationCode);
}

// Runs for each reply body of this class and emits at most one signal. A body that fails to parse
// is not dropped: the signal of its action still goes out, built from an empty object or array, so
// a waiting receiver is answered and must judge the content itself.
void UserNetOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    QString data = userData;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parse error is appended to the caller's string: "7" becomes "7 json err:" plus the
        // parser's text. A receiver that compares the string with the one it sent gets no match
        // then. The log gets this string, not the body.
        data += QStringLiteral(" json err:") + error.errorString();
        qCDebug(lcNet) << "error ::: " << data;
    }
    // Both are empty unless the document has that kind of top level.
    const QJsonObject root = document.object();
    const QJsonArray rootArray = document.array();

    switch (actionId) {
    case UserNet::ActRegisterUser:
        emit signalRegisterReply(parseCommonReply(root), data);
        break;
    // The three kinds of login share one reply layout and one signal.
    case UserNet::ActLogin:
    case UserNet::ActPhoneCodeLogin:
    case UserNet::ActWeixinLogin:
        handleLoginReply(root, data);
        break;
    case UserNet::ActSendCodeByLogin:
        // This signal has no userData parameter, so a parse error shows up in the log alone. The
        // same holds for the user information, province list and code check signals.
        emit signlaSendCodeByLogin(readStatus(root));
        break;
    case UserNet::ActLoginout:
        emit signalLogoutReply(readStatus(root), data);
        break;
    case UserNet::ActGetLawFirmList:
        emit signalGetOfficeReplay(readOfficePage(root), data);
        break;
    case UserNet::ActAddOffice:
        emit signalNewOfficeReply(readNewOffice(root), data);
        break;
    case UserNet::ActUpdatePassWord:
        emit signalUpdatePasswordReply(readStatus(root), data);
        break;
    case UserNet::ActSendCodeByPhoneForRegister:
        emit signalCodeRegisterReply(readStatus(root), data);
        break;
    case UserNet::ActSendCodeForChangePhone:
        emit signalCodeForChangePhoneReply(readStatus(root), data);
        break;
    case UserNet::ActSendCodeForChangeEmail:
        emit signalCodeForChangeEmailReply(readStatus(root), data);
        break;
    case UserNet::ActChangePhone:
        emit signalChangePhoneReply(readStatus(root), data);
        break;
    case UserNet::ActChangeEmail:
        emit signalChangeEmailReply(readStatus(root), data);
        break;
    case UserNet::ActFindPasswordByPhone:
        emit signalFindPasswordByPhoneReply(readStatus(root), data);
        break;
    case UserNet::ActFindPasswordByEmail:
        emit signalFindPasswordByEmailReply(readStatus(root), data);
        break;
    case UserNet::ActGetUserPrivacyConfig:
        emit signalGetUserPrivacyConfigReply(readPrivacy(root), data);
        break;
    case UserNet::ActUpdateUserPrivacyConfig:
        // The result is passed on as text here, while ActUpdateIMAllowType below reads the same
        // key as a flag.
        emit aignalStatusReplay(JsonRules::text(root, QStringLiteral("result")), data);
        break;
    case UserNet::ActUpdateIMAllowType:
        emit signalUpdateIMAllowType(JsonRules::flag(root, QStringLiteral("result")), data);
        break;
    case UserNet::ActUpdateUserInfo:
        emit signalUpdateUserInfo(readLawyerInfo(root));
        break;
    case UserNet::ActModifyUserHead: {
        UserNet::modifyHead reply;
        reply.result = JsonRules::flag(root, QStringLiteral("result"));
        reply.headUrl = JsonRules::text(root, QStringLiteral("headUrl"));
        emit signalModifyUserHead(reply, data);
        break;
    }
    case UserNet::ActGetLawyerInfo:
        emit signalGetLawyerInfo(readLawyerInfo(root));
        break;
    case UserNet::ActResetPassWord:
        emit signalResetPasswordReply(readStatus(root), userData);
        break;
    case UserNet::ActProvincelist: {
        QVector<UserNet::provinceInfo> provinces;
        // Reads the top-level array; an object at the top level leaves rootArray empty, and the
        // signal then carries an empty list.
        JsonRules::readList(rootArray, provinces, readProvince);
        emit signalProvincelist(provinces);
        break;
    }
    case UserNet::ActCheckVerificationCode: {
        const UserNet::StatusReply reply = readStatus(root);
        // The message comes first and the status second. Both are strings, so a slot with the two
        // swapped would still connect.
        emit signalCheckVerificationCode(reply.msg, reply.status);
        break;
    }
    // actionId is a plain int, so the compiler does not point out a missing case; an id without
    // one ends here and no signal is emitted.
    default:
        break;
    }
}

void UserNetOption::handleLoginReply(const QJsonObject &root, const QString &userData)
{
    UserNet::LoginReply reply;
    // Read only when the key is present, so a reply without it, or a body that did not parse,
    // keeps the value LoginReply starts with instead of one made up by the reader.
    if (root.contains(QStringLiteral("result")))
        reply.result = JsonRules::integer(root, QStringLiteral("result"));
    reply.msg = JsonRules::text(root, QStringLiteral("msg"));
    reply.userSig = JsonRules::text(root, QStringLiteral("userSig"));
    UserNet::UserInfo user;
    // Without a bean the signal still goes out, with a default user; receivers should look at
    // reply before they use user.
    if (root.contains(QStringLiteral("bean")))
        user = parseUserInfo(JsonRules::object(root, QStringLiteral("bean")));
    emit signalLoginReply(reply, user, userData);
}

// Copies the fields that lawyer information and the user record have in common, and returns
// whether it did. Other members of user, such as its id, stay as they were.
bool UserNet::refreshUserRecord(UserInfo &user, const UpdateUserInfoReply &reply)
{
    // Both ids must be equal and not empty. The check for empty matters because two empty ids
    // would match, and a failed reply would then wipe the record. On false, user is untouched.
    if (reply.allUserId.isEmpty() || reply.allUserId != user.allUserId)
        return false;
    user.address = reply.address;
    // An empty name keeps the old one, while the other fields are taken over even when empty: a
    // reply with neither name nor address leaves the name and clears the address.
    if (!reply.realname.isEmpty())
        user.realname = reply.realname;
    user.lawyerLicense = reply.lawyerLicense;
    user.allOfficeId = reply.allOfficeId;
    user.allOfficeName = reply.officeName;
    user.headUrl = reply.headUrl;
    return true;
}
