/*
 * Registers the marketplace's record types with Qt's meta-type system under fixed names. With
 * that, values of these types can be carried by queued signals, which copy their arguments, and be
 * found by name. The function has to run before the first queued delivery that looks one of these
 * names up.
 */
#include "marketplace/MarketplaceMetaTypes.h"

#include "marketplace/net/LawyerArticleNet.h"
#include "marketplace/net/ProfessionalNet.h"
#include "marketplace/net/SelvardNet.h"
#include "marketplace/net/SelvardOrderNet.h"
#include "marketplace/net/SelvardProfileNet.h"
#include "network/net/SharedMetaTypes.h"

// Calling this again does no harm, since a type registered twice under one name keeps its
// identifier.
void registerMarketplaceMetaTypes()
{
    // Two names are passed, the record's and that of a QVector of it, because Qt treats the list
    // as a type of its own.
    registerWithList<LawyerArticleNet::LawyerArticle>("LawyerArticleNet::LawyerArticle",
                                                      "QVector<LawyerArticleNet::LawyerArticle>");
    // The list type needs its own spelling: a lookup by name for LawyerArticleList is not answered
    // by the QVector name above.
    qRegisterMetaType<LawyerArticleNet::LawyerArticleList>("LawyerArticleNet::LawyerArticleList");
    registerWithList<ProfessionalNet::LawyerSubject>("ProfessionalNet::LawyerSubject",
                                                     "QVector<ProfessionalNet::LawyerSubject>");
    qRegisterMetaType<ProfessionalNet::LawyerSubjectList>("ProfessionalNet::LawyerSubjectList");
    registerWithList<SelvardOrderNet::OrderFlowInfo>("SelvardOrderNet::OrderFlowInfo",
                                                     "QVector<SelvardOrderNet::OrderFlowInfo>");
    registerWithList<SelvardOrderNet::OrderFlowManual>("SelvardOrderNet::OrderFlowManual",
                                                       "QVector<SelvardOrderNet::OrderFlowManual>");
    // Registered as a single value only; a QVector of it would need a further name.
    qRegisterMetaType<SelvardOrderNet::OrderFlowDetail>("SelvardOrderNet::OrderFlowDetail");
    registerWithList<SelvardOrderNet::ResultAreaInfo>("SelvardOrderNet::ResultAreaInfo",
                                                      "QVector<SelvardOrderNet::ResultAreaInfo>");

    // The compiler does not compare the strings with the template arguments, so renaming a type
    // means changing both by hand.
    registerWithList<SelvardNet::ServiceInfo>("SelvardNet::ServiceInfo", "QVector<SelvardNet::ServiceInfo>");
    qRegisterMetaType<SelvardNet::ServiceInfoList>("SelvardNet::ServiceInfoList");
    qRegisterMetaType<SelvardNet::ServiceDetail>("SelvardNet::ServiceDetail");
    qRegisterMetaType<SelvardNet::QuoteInfo>("SelvardNet::QuoteInfo");
    qRegisterMetaType<SelvardNet::ReplyInfo>("SelvardNet::ReplyInfo");
    // The lower-case initials belong to the type names, and the strings must repeat them because
    // lookup is case-sensitive.
    qRegisterMetaType<SelvardNet::orderInfo>("SelvardNet::orderInfo");
    qRegisterMetaType<SelvardNet::unReadNumInfo>("SelvardNet::unReadNumInfo");
    registerWithList<SelvardNet::PackageOrderInfo>("SelvardNet::PackageOrderInfo",
                                                   "QVector<SelvardNet::PackageOrderInfo>");
    qRegisterMetaType<SelvardNet::PackageContent>("SelvardNet::PackageContent");
    qRegisterMetaType<SelvardNet::PackageIndexInfo>("SelvardNet::PackageIndexInfo");
    qRegisterMetaType<SelvardNet::AdvisoryUnitInfo>("SelvardNet::AdvisoryUnitInfo");
    qRegisterMetaType<SelvardNet::AccountList>("SelvardNet::AccountList");
    qRegisterMetaType<SelvardNet::HetongLawyerInfo>("SelvardNet::HetongLawyerInfo");
    qRegisterMetaType<SelvardNet::ServicePrice>("SelvardNet::ServicePrice");
    qRegisterMetaType<SelvardNet::ContractList>("SelvardNet::ContractList");
    qRegisterMetaType<SelvardNet::ContractDetailInfo>("SelvardNet::ContractDetailInfo");
    // The list name is spelled with its full scope, as a signal's signature must spell it to
    // match.
    registerWithList<SelvardNet::ContractClassify>("SelvardNet::ContractClassify",
                                                   "QVector<SelvardNet::ContractClassify>");
    registerWithList<SelvardNet::InfoTemplateInfo>("SelvardNet::InfoTemplateInfo",
                                                   "QVector<SelvardNet::InfoTemplateInfo>");
    qRegisterMetaType<SelvardNet::AppraiseInfo>("SelvardNet::AppraiseInfo");
    qRegisterMetaType<SelvardNet::AppraiseList>("SelvardNet::AppraiseList");
    registerWithList<SelvardNet::ContractAdvisUnit>("SelvardNet::ContractAdvisUnit",
                                                    "QVector<SelvardNet::ContractAdvisUnit>");
    registerWithList<SelvardNet::ContractCases>("SelvardNet::ContractCases",
                                                "QVector<SelvardNet::ContractCases>");
}
