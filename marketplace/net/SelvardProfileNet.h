#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of the lawyer's marketplace profile, prices, contract samples,
// home-page entries and client appraisals. Members bear the names of their
// JSON keys, letter for letter ("hetongaudiprice" here, "hetongauditprice"
// in the prices, "allUSerId" on the home page).
namespace SelvardNet {

// A marketplace file (a style photo of the profile).
struct FileInfo
{
    QString filename;
    QString format;
    QString id;
    QString path;
    QString prikey;
    int size = 0;
    int type = 0;
    QString url;
    bool local = false; // picked on this computer, not uploaded yet; never read
};

// The "lawyerInfo" object of the profile.
struct LawyerProfile
{
    QString address;
    QString allUserId;
    bool attention = false;
    int browsercount = 0;
    QString city;
    QString cityId;
    bool collect = false;
    int collectcount = 0;
    QString description;
    int downcount = 0;
    QString elephant;
    QString email;
    int goodPraise = 0;
    QString headImageUrl;
    int hetongAdvisoryPrice = 0;
    QString hetongLawyerAuditoption;
    int hetongLawyerStatus = 0;
    int hetongMeetPrice = 0;
    int hetongPhonePrice = 0;
    int hetongQuantity = 0;
    int hetongaudiprice = 0;
    int hetongprice = 0;
    int hetongservice = 0;
    int jobYear = 1;
    QString latitude;
    QString lawyerLicense;
    QString longitude;
    int meetCount = 0;
    int meetWant = 0;
    QString officeName;
    QString phone;
    QString professionalFieId;
    QString province;
    QString provinceId;
    QString realname;
    int videoAdvisoryPrice = 0;
    int vipkind = 0;
    int wantmeetcount = 0;
    int wincount = 0;
};

// The lawyer's marketplace profile: the whole reply of the profile request.
struct HetongLawyerInfo
{
    QStringList advisoryTypeIds;
    QVector<Network::CommonStrPair> advisoryTypeList;
    QVector<FileInfo> fcFiles;
    LawyerProfile lawyerInfo;
    QString topImage;
};

// The lawyer's service prices, whole yuan.
struct ServicePrice
{
    int hetongprice = 0;
    int hetongPhonePrice = 0;
    int hetongAdvisoryPrice = 0;
    int hetongMeetPrice = 0;
    int hetongauditprice = 0;
    int videoAdvisoryPrice = 0;
};

// A contract sample of the lawyer, or one sale of a sample.
struct ContractItem
{
    QString allFileId;
    QString created;
    QString hetongInfoId;
    int status = 0;
    QString statusStr;
    QString title;
    QString headimgurl;
    QString personName;
    QString previewUrl;
    int price = 0;
};

struct ContractList
{
    QVector<ContractItem> list;
    int pageNum = 0;
    int totalPage = 0;
    int totalNum = 0;
};

// One contract sample's listing data.
struct ContractDetailInfo
{
    QString allFileId;
    QString allUserId;
    QString attentionPoint;
    QString auditview;
    QString backgroundNote;
    int browsecount = 0;
    int buycount = 0;
    int collectcount = 0;
    QString descripition;
    int downloadcount = 0;
    QString hetongInfoId;
    QString hetongClassifyId;
    QString industryClassifyId;
    QString industryCategory;
    QString interpretation;
    bool isactive = false;
    int pagenum = 0;
    int personbuycount = 0;
    int praiseScore = 0;
    int praisecount = 0;
    QString priceDescription;
    int sellPrice = 0; // any JSON number, cut toward zero
    int status = 0;
    QString statusStr;
    QString title;
    int writePrice = 0;
    QString tag;
};

struct ChildClassify
{
    bool common = false;
    QString created;
    QString id;
    bool isactive = true;
    QString name;
    QString parentid;
    bool seller = false;
    int showIndex = 0;
    QString updated;
};

// A contract or industry classification with its children.
struct ContractClassify
{
    QVector<ChildClassify> childrenClassify;
    bool common = false;
    QString id;
    bool isactive = true;
    QString name;
    bool seller = false;
    int showIndex = 0;
};

// A self-introduction sample.
struct InfoTemplateInfo
{
    QString content;
    QString id;
    QString title;
    QString type;
};

// One client appraisal of the lawyer.
struct AppraiseInfo
{
    QString allUserId;
    QString content;
    QString create;
    QString headImage;
    QString headImageUrl;
    QString id;
    QString lawyerReply;
    QString laywerReplyTime;
    QString name;
    QString personId;
    int score = 0;
    QString scoreStr;
    QString username;
    QString serviceId;
};

struct AppraiseList
{
    QVector<AppraiseInfo> list;
    int pageNum = 0;
    int totalPage = 0;
    int totalNum = 0;
};

// An advisory unit shown on the lawyer's home page.
struct ContractAdvisUnit
{
    QString allUSerId;
    QString id;
    QString content;
};

// A success case shown on the lawyer's home page; title reads "<year>-<title>".
struct ContractCases
{
    QString allUSerId;
    QString id;
    QString title;
    QString year;
};

HetongLawyerInfo parseHetongLawyerInfo(const QJsonObject &object);
LawyerProfile parseLawyerProfile(const QJsonObject &object);
FileInfo parseFileInfo(const QJsonObject &object);
void parseFileInfoArray(const QJsonArray &array, QVector<FileInfo> &list);
ServicePrice parseServicePrice(const QJsonObject &object);
ContractItem parseContractItem(const QJsonObject &object);
void parseContractItemArray(const QJsonArray &array, QVector<ContractItem> &list);
ContractList parseContractList(const QJsonObject &object);
ContractDetailInfo parseContractDetailInfo(const QJsonObject &object);
ChildClassify parseChildClassify(const QJsonObject &object);
void parseChildClassifyArray(const QJsonArray &array, QVector<ChildClassify> &list);
ContractClassify parseContractClassify(const QJsonObject &object);
void parseContractClassifyArray(const QJsonArray &array, QVector<ContractClassify> &list);
void parseInfoTemplateInfoArray(const QJsonArray &array, QVector<InfoTemplateInfo> &list);
AppraiseInfo parseAppraiseInfo(const QJsonObject &object);
void parseAppraiseInfoArray(const QJsonArray &array, QVector<AppraiseInfo> &list);
AppraiseList parseAppraiseList(const QJsonObject &object);
void parseContractAdvisUnitArray(const QJsonArray &array, QVector<ContractAdvisUnit> &list);
ContractCases parseContractCases(const QJsonObject &object);
void parseContractCasesArray(const QJsonArray &array, QVector<ContractCases> &list);
// Each element of the array by the text rule, so one that is no string gives "".
QStringList parseTextArray(const QJsonArray &array);

} // namespace SelvardNet

Q_DECLARE_METATYPE(SelvardNet::HetongLawyerInfo)
Q_DECLARE_METATYPE(SelvardNet::ServicePrice)
Q_DECLARE_METATYPE(SelvardNet::ContractList)
Q_DECLARE_METATYPE(SelvardNet::ContractDetailInfo)
Q_DECLARE_METATYPE(SelvardNet::ContractClassify)
Q_DECLARE_METATYPE(SelvardNet::InfoTemplateInfo)
Q_DECLARE_METATYPE(SelvardNet::AppraiseInfo)
Q_DECLARE_METATYPE(SelvardNet::AppraiseList)
Q_DECLARE_METATYPE(SelvardNet::ContractAdvisUnit)
Q_DECLARE_METATYPE(SelvardNet::ContractCases)
