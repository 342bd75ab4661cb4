#pragma once

#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "network/net/UserNetDefine.h"

#include <QVector>

class QJsonObject;

// The account API: logins (password, phone code, WeChat), log-out,
// registration, verification codes, password recovery and change, phone and
// e-mail changes, the lawyer information and head image, visibility and
// friend-add settings, law offices and the province list. It keeps no data:
// callers pass every value, the user's identifier included. Each reply
// leaves as one signal of its action.
class UserNetOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(UserNetOption)

public:
    explicit UserNetOption(QObject *parent);

    void registerUser(const QString &phone, const QString &realname, const QString &password,
                      const QString &email, const QString &code, const QString &allOfficeId,
                      const QString &unionid);
    void login(const QString &account, const QString &password);
    void sendCodeByLogin(const QString &phone);
    void phoneCodeLogin(const QString &phone, const QString &code);
    void loginout(const QString &token);
    // userData comes back with the page, so that a list can tell the pages of
    // its latest search from late ones of an earlier search.
    void getLawFirmList(const QString &keyword, int pageNum, const QString &userData = QString());
    void addOffice(const QString &provinceId, const QString &cityId, const QString &name);
    void updatePassWord(const QString &allUserId, const QString &password, const QString &newpassword);
    void sendCodeByPhoneForRegister(const QString &phone);
    void sendCodeForChangePhone(const QString &phone, const QString &allUserId);
    void sendCodeForChangeEmail(const QString &email, const QString &allUserId);
    void changePhone(const QString &code, const QString &oldPhone, const QString &newPhone,
                     const QString &allUserId);
    void changeEmail(const QString &code, const QString &oldEmail, const QString &newEmail,
                     const QString &allUserId);
    void findPasswordByPhone(const QString &phone);
    void findPasswordByEmail(const QString &email);
    void getUserPrivacyConfig(const QString &allUserId);
    void updateUserPrivacyConfig(const UserNet::UserPrivacyConfig &config);
    void updateIMAllowType(const QString &allUserId, const QString &allowType);
    void updateUserInfo(const QString &lawyerLicense, const QString &allUserId, const QString &realname,
                        const QString &allOfficeId, const QString &address);
    // Uploads the picture at imagePath as the user's head image.
    void modifyUserHead(const QString &allUserId, const QString &imagePath);
    void getLawyerInfo(const QString &allUserId);
    // type: 1 for a phone number, 2 for an e-mail address; code is the
    // verification code that passed checkVerificationCode for name, which
    // the service checks again before it takes the new password.
    void resetPassWord(const QString &name, const QString &password, int type, const QString &code);
    void weixinLogin(const QString &unionid);
    void provincelist();
    void checkVerificationCode(const QString &name, const QString &code, int type);

signals:
    void signalRegisterReply(UserNet::RegisterReply reply, QString userData);
    void signalLoginReply(UserNet::LoginReply reply, UserNet::UserInfo user, QString userData);
    void signlaSendCodeByLogin(UserNet::StatusReply reply);
    void signalLogoutReply(UserNet::LoginoutReply reply, QString userData);
    void signalGetOfficeReplay(UserNet::GetOfficeReply reply, QString userData);
    void signalNewOfficeReply(UserNet::OfficeInfo office, QString userData);
    void signalUpdatePasswordReply(UserNet::ResetPasswordReply reply, QString userData);
    void signalCodeRegisterReply(UserNet::CodeRegisterReply reply, QString userData);
    void signalCodeForChangePhoneReply(UserNet::CodeChangePhoneReply reply, QString userData);
    void signalCodeForChangeEmailReply(UserNet::CodeChangeEmailReply reply, QString userData);
    void signalChangePhoneReply(UserNet::ChangePhoneReply reply, QString userData);
    void signalChangeEmailReply(UserNet::ChangeEmailReply reply, QString userData);
    void signalFindPasswordByPhoneReply(UserNet::FindPasswordByPhoneReply reply, QString userData);
    void signalFindPasswordByEmailReply(UserNet::FindPassowrdByEmailReply reply, QString userData);
    void signalGetUserPrivacyConfigReply(UserNet::UserPrivacyConfig config, QString userData);
    void aignalStatusReplay(QString result, QString userData);
    void signalUpdateIMAllowType(bool result, QString userData);
    void signalUpdateUserInfo(UserNet::UpdateUserInfoReply reply);
    void signalModifyUserHead(UserNet::modifyHead reply, QString userData);
    void signalGetLawyerInfo(UserNet::UpdateUserInfoReply reply);
    void signalResetPasswordReply(UserNet::ResetPasswordReply reply, QString userData);
    void signalProvincelist(QVector<UserNet::provinceInfo> list);
    void signalCheckVerificationCode(QString msg, QString status);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    void handleLoginReply(const QJsonObject &root, const QString &userData);
};
