#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of the consultation service's replies (ServiceOption). Members are
// named after the keys the service sends, misspellings included.
namespace ServiceDefine {

// One consultation as the search list carries it.
struct PersonAdvisory
{
    QString advisoryContent; // the client's question
    int advisoryauthor = 0;
    int advisoryfrom = 0;
    QString cityServiceId;
    int companyAdvisory = 0;
    QString companyName;
    QString cooperationUnitManagerAreaStr;
    QString cooperationUnitManagerareaId;
    QString cooperationUnitStr;
    QString created;
    QString createdStr; // creation time as shown
    QString currentPosition;
    int divideMoney = 0;
    QString finishtime;
    QString fristReplyTime;
    QString id;
    int index = 0;
    bool isAutoFinish = false;
    bool isPublish = false;
    bool isWin = false;
    bool isactive = false;
    bool isfinish = false;
    QString latitude;
    int lawyerScore = 0;
    QString longitude;
    QString openid;
    int payMoney = 0;
    QString personHeadImg; // address of the client's head image
    QString personInfoId;  // the client
    QString personName;
    QString phone;
    QString phoneKind;
    int publishMoney = 0;
    int pushDingDongNumber = 0;
    int replayCount = 0; // answers so far
    int showDel = 0;
    bool splitType = false;
    int splitTypeSearchCondition = 0;
    int status = 0;
    int testdata = 0;
    int unReadNum = 0;
    int urlfrom = 0;
    int visitStatus = 0;
    QString wxfromid;
};

// One page of the consultation search.
struct SearchAdvisorys
{
    int pageNum = 0;
    int totalPage = 0;
    int totleNum = 0; // consultations in all
    QString res;
    QVector<PersonAdvisory> personAdvisoryList;
};

// The consultation inside a detail reply.
struct AdvisoryBean
{
    QString advisoryContent;
    int advisoryauthor = 0;
    int advisoryfrom = 0;
    QString cityServiceId;
    int companyAdvisory = 0;
    QString companyName;
    QString cooperationUnitManagerAreaStr;
    QString cooperationUnitManagerareaId;
    QString cooperationUnitStr;
    QString created;
    QString createdStr;
    int divideMoney = 0;
    QString finishtime;
    QString fristReplyTime;
    QString id;
    int index = 0;
    bool isAutoFinish = false;
    bool isPublish = false;
    bool isWin = false;
    bool isactive = false;
    bool isfinish = false;
    QString latitude;
    int lawyerScore = 0;
    QString openid;
    QString longitude;
    int payMoney = 0;
    QString personHeadImg;
    QString personInfoId;
    QString personName;
    QString phone;
    QString phoneKind;
    int publishMoney = 0;
    int pushDingDongNumber = 0;
    int replayCount = 0;
    int showDel = 0;
    bool splitType = false;
    int splitTypeSearchCondition = 0;
    int status = 0;
    int testdata = 0;
    int unReadNum = 0;
    int urlfrom = 0;
    int visitStatus = 0;
    QString wxfromid;
};

// A supplement or annex of a consultation: only their number is used.
struct AdvisoryEntry
{
};

// One attachment of a reply.
struct ReplyFile
{
    QString filename;
    QString filepath;
    QString filepathUrl; // download address
    int filesize = 0;
    QString id;
    bool isdownload = false;
    bool isnew = false;
    bool issound = false;
    QString personAdvisoryId;
    QString personAdvisoryReplyId;
    int soundtime = 0;
};

// One reply in a consultation, by a lawyer or a client's follow-up.
struct Reply
{
    QString allUserId;
    QString created;
    QString createdStr;
    QString id;
    bool isLawyerToOpenid = false; // from the lawyer to the client
    QString personAdvisoryId;
    QVector<ReplyFile> personAdvisoryReplyFileBeans;
    QString replyContent;
    QString sensitiveStatus;
};

// One lawyer's replies in a detail.
struct ReplyBean
{
    QString allUserId;
    bool dutyLawyer = false;
    QString headimage;
    bool land = false;
    QString lawyerHeadUrl;
    QString lawyerName;
    QString lawyerType;
    QString officeName;
    bool praise = false;
    bool professionalLawyer = false;
    bool win = false; // the client chose this lawyer's answer
    QVector<Reply> replys;
};

// One consultation's detail.
struct AdvisoryDetails
{
    AdvisoryBean advisoryBean;
    int advisorySplitCount = 0;
    QVector<AdvisoryEntry> advisorySupplyBeans;
    QVector<AdvisoryEntry> annexs;
    QString from;
    int money = 0;
    bool replyAble = false; // the lawyer may reply
    QVector<ReplyBean> replyBeans;
    int replyCount = 0;
    QString res;
};

// The lawyer's push settings.
struct LawyerPushSet
{
    int accept_advisorytype_kind = 0;
    QString accpet_advisorytype; // chosen type ids joined by ","
    int accpet_kind = 0;
    QString all_user_id;
    QString created;
    bool isactive = false;
    QString lawyer_push_set_id;
    int remind_time = 0;
    int serialno = 0;
    int temp_close = 0;
    QString temp_close_end_time;
    QString temp_close_start_time;
    QString updated;
};

// One daily time range of pushes ("hh:mm:ss").
struct LawyerPushTime
{
    QString startTime;
    QString endTime;
};

// One consultation type.
struct AdvisoryType
{
    int c = 0;
    QString id;
    int index = 0;
    QString mapicon;
    QString name;
};

// The lawyer as the certificate data names him.
struct LicenseLawyerInfo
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
    QStringList ids;
    QString jobYear;
    QString lawyerLicense;
    QString lawyerlicense;
    QString officeName;
    QString phone;
    QString provincename;
    QString realname;
};

// One certificate photo kept by the service.
struct LicenseFile
{
    QString allFileId;
    QString format;
    QString localAddr;
    QString name;
    QString path;
    QString url;
    int playTime = 0;
    int size = 0;
};

// The lawyer's practising-certificate data.
struct LawyerLicenseInfo
{
    QString advisoryTypeName;
    QStringList areaBeans;
    QString lawyerLicense; // the certificate number
    QStringList typeIds;
    QString unitName;
    LicenseLawyerInfo lawyerInfo;
    QVector<LicenseFile> fileList;
};

// Readers by the shared rules (JsonRules): a missing or mistyped key leaves
// the default; record lists keep their object elements in order.
SearchAdvisorys parseSearchAdvisorys(const QJsonObject &object);
AdvisoryDetails parseAdvisoryDetails(const QJsonObject &object);
Reply parseReply(const QJsonObject &object);
LawyerPushSet parseLawyerPushSet(const QJsonObject &object);
LawyerLicenseInfo parseLawyerLicenseInfo(const QJsonObject &object);
void parseLawyerPushTimeList(const QJsonArray &array, QVector<LawyerPushTime> &list);
void parseAdvisoryTypeList(const QJsonArray &array, QVector<AdvisoryType> &list);

} // namespace ServiceDefine

Q_DECLARE_METATYPE(ServiceDefine::PersonAdvisory)
Q_DECLARE_METATYPE(ServiceDefine::SearchAdvisorys)
Q_DECLARE_METATYPE(ServiceDefine::AdvisoryBean)
Q_DECLARE_METATYPE(ServiceDefine::AdvisoryEntry)
Q_DECLARE_METATYPE(ServiceDefine::ReplyFile)
Q_DECLARE_METATYPE(ServiceDefine::Reply)
Q_DECLARE_METATYPE(ServiceDefine::ReplyBean)
Q_DECLARE_METATYPE(ServiceDefine::AdvisoryDetails)
Q_DECLARE_METATYPE(ServiceDefine::LawyerPushSet)
Q_DECLARE_METATYPE(ServiceDefine::LawyerPushTime)
Q_DECLARE_METATYPE(ServiceDefine::AdvisoryType)
Q_DECLARE_METATYPE(ServiceDefine::LicenseLawyerInfo)
Q_DECLARE_METATYPE(ServiceDefine::LicenseFile)
Q_DECLARE_METATYPE(ServiceDefine::LawyerLicenseInfo)
