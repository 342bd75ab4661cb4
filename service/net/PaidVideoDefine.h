#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class QJsonObject;

// Records of the paid video consultations' replies (PaidVideoOption).
// Members are named after the keys the service sends, misspellings included
// ("totleNum", "vedioStatus", "homeaddvress").
namespace PaidVideoDefine {

// One consultation type a video lawyer can offer.
struct videoAdvisoryType
{
    QString advisoryTypeId;
    QString icon;
    QString name; // the label of the type's button
    int sort = 0;
};

// The lawyer's video-consultation profile: the chosen and offered types from
// the reply's top level, the rest from its "lawyerInfo".
struct VideoLawyerInfo
{
    QStringList advisoryTypeIds;
    QVector<videoAdvisoryType> advisoryTypeList;
    QString address; // office address
    QString allUserId;
    int attentioncount = 0;
    QString cityName;
    QString description; // self-introduction
    double latitude = 0.0;
    QString lawyerHeadUrl;
    QString lawyerLicense;
    QString lawyerName;
    int lawyerOnlineStatus = 0; // 1: online for video consultations
    double longitude = 0.0;
    QString officeName;
    int praiseavg = 0;
    bool privateLawyer = false;
    QString provinceName;
    int vedioStatus = 0;
    int videoLawyerStatus = 0;
    int videoMinutePrice = 0;
    int videoTime = 0;
};

// One video consultation in a list.
struct videoAdvisoryInfo
{
    QString advisoryContent; // the client's question
    QString allUserId;
    QString areaName;
    QString cooperationUnitId;
    QString created;
    bool finish = false;
    QString headimageUrl; // the client's head image
    QString id;
    int lawyerMoney = 0;
    int payMoney = 0;
    QString personInfoId; // the client
    QString personName;
    int status = 0;
    QString unitName;
    QString videoAdvisoryTypeName;
    int videoFrom = 0;
    int videoMoney = 0;
    int videoTime = 0;
    QString videoTimeStr;
    QString wxfromid;
};

// One page of consultations.
struct videoAdvisoryRecordInfo
{
    // The reply's "result": false refuses the page.
    bool result = false;
    QVector<videoAdvisoryInfo> list;
    int pageNum = 0;
    int totalPage = 0;
    int totleNum = 0; // consultations on all pages
};

// One consultation in full. The call fields (channelId, callNum,
// lawyerImAccount) are kept as read.
struct videoAdvisoryDetailInfo
{
    QString advisoryContent;
    QString allUserId; // empty while the consultation is open to grabbing
    QString areaName;
    int callNum = 0;
    QString channelId;
    QString cooperationUnitId;
    QString created;
    QString createdStr;
    QVector<Network::AllFileModel> fileList; // the client's attachments
    int fileNum = 0;
    bool finish = false;
    int giveMoney = 0;
    QString headimageUrl;
    QString homeaddvress;
    QString id;
    int jobYear = 0;
    int laud = 0;
    QString lawyerHeadUrl;
    QString lawyerImAccount;
    int lawyerMoney = 0;
    QString lawyerName;
    QString nation;
    QString officeName;
    QString paperorganization;
    int payMoney = 0;
    int personFrom = 0;
    QString personInfoId;
    QString personName;
    QString personid;
    QString personname;
    int praise = 0;
    bool publish = false;
    bool read = false;
    QString starttime;
    int status = 0;
    QString unitName;
    QString validitydate;
    QString videoAdvisoryTypeId;
    QString videoAdvisoryTypeName;
    int videoFrom = 0;
    int videoMoney = 0;
    int videoTime = 0;
    QString videoTimeStr; // the call's duration as the service formats it
    QString wxfromid;
};

// Readers by the rules of JsonRules.h: a missing or mistyped key leaves the
// member's default; list elements of the wrong type are skipped.
videoAdvisoryType parseVideoAdvisoryType(const QJsonObject &object);
// From the reply's top-level object.
VideoLawyerInfo parseVideoLawyerInfo(const QJsonObject &reply);
videoAdvisoryInfo parseVideoAdvisoryInfo(const QJsonObject &object);
// From the reply's "data" object; the first JsonRules::MaxPageRows
// consultations of a longer list.
videoAdvisoryRecordInfo parseVideoAdvisoryRecordInfo(const QJsonObject &data);
videoAdvisoryDetailInfo parseVideoAdvisoryDetailInfo(const QJsonObject &data);

} // namespace PaidVideoDefine

Q_DECLARE_METATYPE(PaidVideoDefine::videoAdvisoryType)
Q_DECLARE_METATYPE(PaidVideoDefine::VideoLawyerInfo)
Q_DECLARE_METATYPE(PaidVideoDefine::videoAdvisoryInfo)
Q_DECLARE_METATYPE(PaidVideoDefine::videoAdvisoryRecordInfo)
Q_DECLARE_METATYPE(PaidVideoDefine::videoAdvisoryDetailInfo)
