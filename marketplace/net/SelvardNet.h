#pragma once

#include "network/net/NetworkDefine.h"
#include "team/net/FriendNet.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of the marketplace's orders, service packages, advisory units and
// money account. Members bear the names of their JSON keys, letter for
// letter; they are read by the rules of network/net/JsonRules.h.
namespace SelvardNet {

// One order as a list entry. serviceType: 1 text, 2 phone, 3 contract
// drafting, 4 meeting, 6 contract review, 8 video consultation. model: 0
// addressed to this lawyer, 1 open to every lawyer.
struct ServiceInfo
{
    QString id;
    QString allUserId;
    QString lawCaseId;
    QString orderNum;
    QString content;
    QString personName;
    QString personHeadImage;
    QString packageOrderId;
    QString serviceTypeStr;
    int serviceType = 0;
    QString createdStr;
    int price = 0;
    int percentage = 0; // the amount shown to the lawyer as the order's price
    bool finish = false;
    int model = 0;
    int lawyerType = 0;
    int status = 0;
    int read = 0; // 0: the lawyer has not seen the order yet
};

// One page of orders.
struct ServiceInfoList
{
    QVector<ServiceInfo> list;
    int pageNum = 0;
    int totalPage = 0;
    int totleNum = 0;
    int doingNum = 0;
    int finishNum = 0;
};

// The full order.
struct ServiceDetail
{
    QString allUserId;
    bool autoFinish = false;
    QString cityStr;
    QString content;
    QString createdStr;
    int documentFristPrice = 0;
    QString email;
    bool finish = false;
    QString id;
    QString lawCaseId;
    QString lawyerName;
    int lawyerReplyCount = 0;
    QString lawyerSubjectId;
    QString lawyerSureOptions;
    QString lawyerSureServieTime;
    int lawyerType = 0;
    QString marker;
    QString meetSpace;
    int model = 0;
    QString officeName;
    QString orderNum;
    bool paysuccess = false;
    int percentage = 0;
    double percentageCooperation = 0;
    QString personName;
    QString personHeadImage;
    QString personInfoId;
    QString phone;
    bool praise = false;
    int price = 0;
    QString provinceStr;
    int status = 0;
    QString serviceTypeStr;
    int serviceType = 0;
    int timeKind = 0;
    int unReadNum = 0;
    int read = 0;
    QString unionid;
    QString packageOrderId;
    QString contractServiceTypeName;
    QString servicePricegrade;
    QString timeKindStr;
    // Filled by the caller from the key beside the order, never by parseServiceDetail.
    QVector<Network::AllFileModel> fileList;
};

// The lawyer's quotation on an order.
struct QuoteInfo
{
    bool accept = false;
    QString id;
    QString allUserId;
    QString options;
    int payMoney = 0;
    int price = 0;
    QString serviceId;
};

// A supplement the client added to the question.
struct ServiceSupply
{
    QString supplyContent;
    QVector<Network::AllFileModel> files;
};

// One answer in an order's conversation.
struct ReplyInfo
{
    QString createdStr;
    QString replycontent;
    QString allUserId;
    bool lawyerToPerson = false; // the lawyer's words to the client
    QVector<Network::AllFileModel> files;
};

// The order detail reply.
struct orderInfo
{
    bool compete = false;
    bool quote = false;
    bool noReply = false;
    bool grabbingButton = false;
    bool sureSevice = false;
    QString word;
    QString memberAccount;
    ServiceDetail serviceInfoBean;
    QuoteInfo quoteBean;
    QVector<ServiceSupply> serviceSupplys;
    QVector<ReplyInfo> replys;
};

// Unread orders of the square (1) and of the workbench (2).
struct unReadNumInfo
{
    int unReadNum1 = 0;
    int unReadNum2 = 0;
};

// A service package sold to an advisory unit.
struct PackageOrderInfo
{
    QString advisoryUnitId;
    QString allUserId;
    QString describe;
    QString endDate;
    int num = 0;
    QString packageName;
    QString packageOrderId;
    int packageType = 0;
    QString personInfoId;
    int price = 0;
    QString startDate;
    int status = 0;
    QString unitName;
};

// One service item of a package.
struct PackageContentItem
{
    int effectiveQuantity = 0;
    int number = 0;
    QString packageOrderContentId;
    QString packageOrderId;
    QString serviceName;
    int serviceType = 0;
    bool unlimited = false;
};

// The detail of one package order.
struct PackageContent
{
    QString advisoryUnitId;
    QString allUserId;
    QString describl;
    QString endDate;
    QString lawyerName;
    int num = 0;
    QString packageName;
    int packageType = 0;
    QString personInfoId;
    int price = 0;
    QString startDate;
    int status = 0;
    QString unitName;
    QVector<PackageContentItem> orderContentList;
};

// The advisory unit behind a package, with its service team.
struct PackageIndexInfo
{
    QString advisoryUnitId;
    QString name;
    QVector<FriendNet::FriendGroupMember> memberList;
    FriendNet::FriendGroup teamInfo;
};

// The advisory unit of a package order.
struct AdvisoryUnitInfo
{
    QString advisoryUnitId;
    QString allUserId;
    int caseNum = 0;
    int level = 0;
    QVector<FriendNet::FriendGroupMember> memberList;
    QString name;
    int status = 0;
    QString statusStr;
    int toDoNum = 0;
};

// One money record of the lawyer's account.
struct AccountInfo
{
    QString allUserId;
    QString created;
    QString id;
    int kind = 0;
    QString lawyerName;
    int money = 0;
    QString personInfoId;
    QString personName;
    QString prikey;
    QString serviceType;
    QString serviceTypeStr;
};

// One page of money records and the account balance.
struct AccountList
{
    QVector<AccountInfo> list;
    int pageNum = 0;
    int totalPage = 0;
    int totalNum = 0;
    int money = 0; // the balance, from beside the page
};

ServiceInfo parseServiceInfo(const QJsonObject &object);
void parseServiceInfoArray(const QJsonArray &array, QVector<ServiceInfo> &list);
ServiceInfoList parseServiceInfoList(const QJsonObject &object);
ServiceDetail parseServiceDetail(const QJsonObject &object);
QuoteInfo parseQuoteInfo(const QJsonObject &object);
void parseServiceSupplyArray(const QJsonArray &array, QVector<ServiceSupply> &list);
ReplyInfo parseReplyInfo(const QJsonObject &object);
void parseReplyInfoArray(const QJsonArray &array, QVector<ReplyInfo> &list);
orderInfo parseOrderInfo(const QJsonObject &object);

PackageOrderInfo parsePackageOrderInfo(const QJsonObject &object);
void parsePackageOrderInfoArray(const QJsonArray &array, QVector<PackageOrderInfo> &list);
PackageContentItem parsePackageContentItem(const QJsonObject &object);
void parsePackageContentItemArray(const QJsonArray &array, QVector<PackageContentItem> &list);
PackageContent parsePackageContent(const QJsonObject &object);
PackageIndexInfo parsePackageIndexInfo(const QJsonObject &object);
AdvisoryUnitInfo parseAdvisoryUnitInfo(const QJsonObject &object);
AccountInfo parseAccountInfo(const QJsonObject &object);
void parseAccountInfoArray(const QJsonArray &array, QVector<AccountInfo> &list);
AccountList parseAccountList(const QJsonObject &object);

} // namespace SelvardNet

Q_DECLARE_METATYPE(SelvardNet::ServiceInfo)
Q_DECLARE_METATYPE(SelvardNet::ServiceInfoList)
Q_DECLARE_METATYPE(SelvardNet::ServiceDetail)
Q_DECLARE_METATYPE(SelvardNet::QuoteInfo)
Q_DECLARE_METATYPE(SelvardNet::ReplyInfo)
Q_DECLARE_METATYPE(SelvardNet::orderInfo)
Q_DECLARE_METATYPE(SelvardNet::unReadNumInfo)
Q_DECLARE_METATYPE(SelvardNet::PackageOrderInfo)
Q_DECLARE_METATYPE(SelvardNet::PackageContent)
Q_DECLARE_METATYPE(SelvardNet::PackageIndexInfo)
Q_DECLARE_METATYPE(SelvardNet::AdvisoryUnitInfo)
Q_DECLARE_METATYPE(SelvardNet::AccountList)
