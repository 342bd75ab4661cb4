/*
 * Offers the marketplace requests as void methods on a Qt object and gives the answers back as
 * signals, so a caller connects first and calls afterwards. A private Action code ties the two
 * ends together: the post helpers take it along with the request, and handleReply() gets it back
 * with the raw body. Replies are then sorted into an order half and a profile half, which share
 * one numbering. The two address strings are the only state this class adds to its base.
 */
#pragma once

#include "marketplace/net/SelvardNet.h"
#include "marketplace/net/SelvardProfileNet.h"
#include "network/net/NetworkOption.h"
#include "team/net/FriendNet.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The client of the marketplace service: orders, packages, the money
// account, the lawyer's profile, contract samples and appraisals. Site
// requests post to the marketplace site address plus a path and name the
// lawyer by "bindAllUserId"; the service team and the package index go to
// the main dispatcher with "allUserId". Every reply ends in exactly one
// signal whose first argument says whether the service took the request;
// a transport failure ends in none. The list requests take an optional
// userData that replyUserData() returns while their signal runs.
class SelvardOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(SelvardOption)

public:
    // The parent has no default, so each creator has to decide on ownership: a parent deletes this
    // object along with itself, while a null parent leaves the deletion to the creator.
    explicit SelvardOption(QObject *parent);

    // Orders, packages and the account.
    void checkHetongLawyer();
    void hetongIndex();
    // signalMoneyRecord() has no argument for userData. A caller with several pages under way can
    // pass a tag and read it back inside the slot. That needs a direct connection, since a queued
    // slot runs after the signal has returned.
    void moneyRecord(int pageNum, const QString &userData = QString());
    // finish and pageNum are both int and stand side by side, so a swapped call still compiles.
    // serviceInfoList(1, 2) means finish 1, page 2. The same holds for orderList().
    void serviceInfoList(int finish, int pageNum, const QString &userData = QString());
    void adviserPackageOrderIndex(const QString &packageOrderId);
    void adviserPackageOrderContent(const QString &packageOrderId);
    void orderInfo(const QString &serviceId);
    void orderList(int finish, int pageNum, const QString &packageOrderId,
                   const QString &userData = QString());
    void getServiceTeamList();
    void addServiceReply(const QString &content, const QString &serviceId, const QString &personInfoId,
                         const QStringList &files);
    // Has the same parameter list as lawyerAcceptStatus() but its own action code, 37 against 39,
    // and its own signal. A slot connected to the signal of one is not called for the other.
    void updateAcceptService(const QString &serviceId, const QString &option, bool accept, int price);
    void robbingOrder(const QString &serviceId, const QString &option, const QString &phone);
    void lawyerAcceptStatus(const QString &serviceId, const QString &option, bool accept, int price);
    void confirmService(const QString &serviceId);
    void explain(int serviceType);
    void getLegalAdviserPackageIndex(const QString &advisoryUnitId);
    void unReadNum();

    // The profile, contract samples, home page and appraisals.
    void lawyerInfo();
    void contractInfo(const QString &hetongInfoId);
    void contentTemplet(int type);
    void contractList(int status, int pageNum, const QString &userData = QString());
    void contractUpload(const QStringList &files);
    // The last three parameters are all QStringList, so the compiler cannot catch a swap. Keep the
    // order advisoryTypeIds, delFileIds, files. The answering signal carries only a success flag,
    // so a caller that needs the stored profile has to ask for it with lawyerInfo().
    void updateLawyerInfo(double latitude, double longitude, const QString &address,
                          const QString &description, const QStringList &advisoryTypeIds,
                          const QStringList &delFileIds, const QStringList &files);
    void deleteContract(const QString &hetongInfoId);
    void getHetongClassify();
    void getIndustryClassify();
    void hetongSellRecordList(int pageNum, const QString &userData = QString());
    void lawyerServicePrice();
    // Takes the same record type that signalContractInfo() delivers, so an edit can start from a
    // loaded record, change some members and pass the whole of it back.
    void updateContractInfo(const SelvardNet::ContractDetailInfo &info);
    void updateLawyerStatus(int status);
    // The reply is not awaited: nothing is emitted for it.
    void updateLawyerTopimage(const QString &filePath);
    void getLawyerAdvisoryType();
    void updateLawyerAdvisoryType(const QStringList &advisoryTypeIds);
    void updateServicePrice(const SelvardNet::ServicePrice &prices);
    void lawyerAppraise(int noReply, int pageNum, const QString &userData = QString());
    void praiseDetailInfo(const QString &serviceInfoId);
    void lawyerReplyPraise(const QString &id, const QString &replyContent);
    void getLawyerAdvisoryUnits();
    // The answer is a bare success flag without the id of the new entry. A caller that wants to
    // delete the entry later with delLawyerUnit() has to get the id elsewhere, for example by
    // asking for the units again. addLawyerCase() works the same way.
    void addLawyerUnit(const QString &content);
    void delLawyerUnit(const QString &id);
    void getLawyerCases();
    void addLawyerCase(const QString &title, const QString &year);
    void delLawyerCase(const QString &id);

    // Opens the lawyer's public home page in the system browser.
    void openLawyerHomePage();

signals:
    void signalCheckHetongLawyer(bool result, int status, int lawyerGrade, const QString &option);
    // With a direct connection the reference is good only while the slot runs, so a receiver that
    // keeps the record must copy it. A queued connection copies the arguments itself, for which Qt
    // has to know their types as metatypes.
    void signalLawyerInfo(bool result, const SelvardNet::HetongLawyerInfo &info);
    void signalContractUpload(bool result, const QString &msg);
    void signalContractList(bool result, const QString &msg, const SelvardNet::ContractList &list);
    void signalGetHetongClassify(bool result, const QVector<SelvardNet::ContractClassify> &list);
    void signalGetIndustryClassify(bool result, const QVector<SelvardNet::ContractClassify> &list);
    void signalContractInfo(bool result, const SelvardNet::ContractDetailInfo &info);
    void signalUpdateContractInfo(bool result);
    void signalUpdateContractStatus(bool result);
    void signalDeleteContract(bool result);
    void signalGetLawyerAdvisoryType(bool result, const QStringList &ids,
                                     const QVector<Network::CommonStrPair> &types);
    void signalLawyerServicePrice(bool result, const SelvardNet::ServicePrice &prices);
    void signalUpdateServicePrice(bool result);
    void signalHetongSellRecordList(bool result, const QString &msg, const SelvardNet::ContractList &list);
    void signalMoneyRecord(bool result, const SelvardNet::AccountList &list);
    void signalUpdateLawyerAdvisoryType(bool result);
    void signalServiceInfoList(bool result, const SelvardNet::ServiceInfoList &infoList);
    // Carries the same payload type as signalServiceInfoList(). Only the signal tells which
    // request was answered, so a slot connected to both cannot see the difference from its
    // arguments.
    void signalOrderList(bool result, const SelvardNet::ServiceInfoList &infoList);
    void signalLawyerAppraise(bool result, const SelvardNet::AppraiseList &list);
    void signalPraiseDetailInfo(bool result, const SelvardNet::AppraiseInfo &appraisal,
                                const SelvardNet::ServiceDetail &order);
    void signalGetLawyerAdvisoryUnits(bool result, const QVector<SelvardNet::ContractAdvisUnit> &units);
    void signalGetLawyerCases(bool result, const QVector<SelvardNet::ContractCases> &cases);
    void signalAddLawyerCase(bool result);
    void signalAddLawyerUnit(bool result);
    void signalDelLawyerCase(bool result);
    void signalDelLawyerUnit(bool result);
    void signalHetongIndex(bool result, int doingNum, int finishNum,
                           const QVector<SelvardNet::ServiceInfo> &serviceInfoList,
                           const QVector<SelvardNet::ServiceInfo> &finishServiceInfoList,
                           const QVector<SelvardNet::PackageOrderInfo> &packageOrderList);
    void signalOrderInfo(bool result, const SelvardNet::orderInfo &info);
    void signalLawyerReplyPraise(bool result);
    void signalGetServiceTeamList(bool result, const QVector<FriendNet::FriendGroupMember> &members,
                                  const QVector<FriendNet::FriendGroup> &teams);
    void signalAddServiceReply(bool result, const SelvardNet::ReplyInfo &reply);
    void signalGetLegalAdviserPackageIndex(bool result, const SelvardNet::PackageIndexInfo &index);
    void signalAdviserPackageOrderContent(bool result, const SelvardNet::PackageContent &content);
    void signalRobbingOrder(bool result);
    void signalExplain(bool result, const QString &explain);
    void signalUpdateAcceptService(bool result);
    void signalLawyerAcceptStatus(bool result);
    void signalConfirmService(bool result);
    void signalContentTemplet(bool result, const QVector<SelvardNet::InfoTemplateInfo> &samples);
    void signalAdviserPackageOrderIndex(bool result, const SelvardNet::AdvisoryUnitInfo &unit);
    void signalUpdateLawyerInfo(bool result);
    void signalUpdateLawyerStatus(bool result);
    void signalUnReadNum(bool result, const SelvardNet::unReadNumInfo &counts);

protected:
    // The two handlers below take a parsed object and a success flag, so the body has to be parsed
    // and judged before either is called. The bool from handleOrderReply() lets a code be tried
    // there first and passed on if it was not taken.
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    // The code is what links a reply to its request, so the values must stay distinct; 34, for
    // example, stands for orderList() and leads to signalOrderList(). The numbers of the two
    // groups are mixed: 0 belongs to an order request and 1 to a profile request, so a range test
    // cannot separate them. The next free value is 44.
    enum Action
    {
        ActCheckHetongLawyer = 0,
        ActLawyerInfo = 1,
        ActContractInfo = 2,
        ActContentTemplet = 3,
        ActContractList = 4,
        ActContractUpload = 5,
        ActUpdateLawyerInfo = 6,
        ActDeleteContract = 7,
        ActGetHetongClassify = 8,
        ActGetIndustryClassify = 9,
        ActHetongSellRecordList = 10,
        ActLawyerServicePrice = 11,
        ActUpdateContractInfo = 12,
        ActUpdateContractStatus = 13,
        ActUpdateLawyerStatus = 14,
        ActUpdateLawyerTopimage = 15,
        ActGetLawyerAdvisoryType = 16,
        ActUpdateLawyerAdvisoryType = 17,
        ActUpdateServicePrice = 18,
        ActHetongIndex = 19,
        ActMoneyRecord = 20,
        ActServiceInfoList = 21,
        ActLawyerAppraise = 22,
        ActPraiseDetailInfo = 23,
        ActLawyerReplyPraise = 24,
        ActGetLawyerAdvisoryUnits = 25,
        ActAddLawyerUnit = 26,
        ActDelLawyerUnit = 27,
        ActGetLawyerCases = 28,
        ActAddLawyerCase = 29,
        ActDelLawyerCase = 30,
        ActAdviserPackageOrderIndex = 31,
        ActAdviserPackageOrderContent = 32,
        ActOrderInfo = 33,
        ActOrderList = 34,
        ActGetServiceTeamList = 35,
        ActAddServiceReply = 36,
        ActUpdateAcceptService = 37,
        ActRobbingOrder = 38,
        ActLawyerAcceptStatus = 39,
        ActConfirmService = 40,
        ActExplain = 41,
        ActGetLegalAdviserPackageIndex = 42,
        ActUnReadNum = 43,
    };

    // A site form that names the lawyer, or one that names nobody.
    static QUrlQuery lawyerForm();
    // form is a non-const reference, so a temporary cannot be passed: the result of lawyerForm()
    // has to be stored in a local variable first, and that variable may be changed by the call.
    void postSite(const QString &path, QUrlQuery &form, int actionId, const QString &userData = QString());
    // A site request naming the lawyer, with its own fields in order.
    void postAsLawyer(const QString &path, int actionId, const FormFields &fields = {},
                      const QString &userData = QString());
    // Has no userData parameter, unlike the two post helpers, so an upload cannot carry a caller's
    // tag.
    void uploadSite(const QString &path, QUrlQuery &form, int actionId, const QStringList &files);
    // False when the code is none of the order side's.
    bool handleOrderReply(int actionId, bool result, const QJsonObject &reply);
    // Returns nothing, so a caller cannot learn from it that a code was unknown. It therefore
    // suits the last place in the chain, after handleOrderReply().
    void handleProfileReply(int actionId, bool result, const QJsonObject &reply);

    // lawyerForm() is static and cannot reach these two members, so code that needs an address has
    // to run on an instance.
    QString m_marketplaceUrl;
    QString m_marketplaceRootUrl;
};
