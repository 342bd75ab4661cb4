#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>

namespace UserNet {

// The logged-in user record, read from the "bean" object of the login reply
// and of member details.
struct UserInfo
{
    QString allUserId;
    QString name;
    QString realname; // also names the user's local data folder
    QString allOfficeId;
    QString allOfficeName;
    QString elephant;
    bool isBindWX = false;
    bool enabled = false;
    QString authority;
    QString phone;
    QString email;
    QString bindAllUserId; // the identifier used with the path-addressed services
    QString lawyerLicense;
    QString isSFJ;
    QString isLawyer;
    QString headUrl;
    QString updatePassword;
    QString memberAccount; // the instant-messaging account
    QString allowType;
    QString letter;
    QString address;
    int lawArticles = 0;
    QString password;
    int userKind = 0;
    int userStatus = 0;
};

// The registration reply has exactly the members of the common reply and is
// read by the same reader.
using RegisterReply = Network::CommonReply;

} // namespace UserNet

Q_DECLARE_METATYPE(UserNet::UserInfo)
