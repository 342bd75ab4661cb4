/*
 * Registers the record types of the consultation service and of the paid video consultations with
 * Qt's meta-type system. A queued signal, such as one that crosses threads, copies its arguments
 * by meta-type, so this has to run before such a signal carries one of these records. Registering
 * a type again under the same name does no harm.
 */
#include "service/ServiceMetaTypes.h"

#include "network/net/SharedMetaTypes.h"
#include "service/net/PaidVideoDefine.h"
#include "service/net/ServiceDefine.h"

void registerServiceMetaTypes()
{
    // The first string names the record, the second the vector of it. Both must match the
    // parameter types as signals spell them, namespace included, because Qt can look them up by
    // that text.
    registerWithList<ServiceDefine::PersonAdvisory>("ServiceDefine::PersonAdvisory",
                                                    "QVector<ServiceDefine::PersonAdvisory>");
    qRegisterMetaType<ServiceDefine::SearchAdvisorys>("ServiceDefine::SearchAdvisorys");
    qRegisterMetaType<ServiceDefine::AdvisoryBean>("ServiceDefine::AdvisoryBean");
    registerWithList<ServiceDefine::AdvisoryEntry>("ServiceDefine::AdvisoryEntry",
                                                   "QVector<ServiceDefine::AdvisoryEntry>");
    registerWithList<ServiceDefine::ReplyFile>("ServiceDefine::ReplyFile",
                                               "QVector<ServiceDefine::ReplyFile>");
    registerWithList<ServiceDefine::Reply>("ServiceDefine::Reply", "QVector<ServiceDefine::Reply>");
    registerWithList<ServiceDefine::ReplyBean>("ServiceDefine::ReplyBean",
                                               "QVector<ServiceDefine::ReplyBean>");
    // Copying this record copies the members it holds, such as advisoryBean and replyBeans. Their
    // own registrations matter when they travel as arguments by themselves.
    qRegisterMetaType<ServiceDefine::AdvisoryDetails>("ServiceDefine::AdvisoryDetails");
    qRegisterMetaType<ServiceDefine::LawyerPushSet>("ServiceDefine::LawyerPushSet");
    // The vector form is the one WigDailyReminder::OnGetLawyerPushTime() receives; registering the
    // single record alone would not cover it.
    registerWithList<ServiceDefine::LawyerPushTime>("ServiceDefine::LawyerPushTime",
                                                    "QVector<ServiceDefine::LawyerPushTime>");
    registerWithList<ServiceDefine::AdvisoryType>("ServiceDefine::AdvisoryType",
                                                  "QVector<ServiceDefine::AdvisoryType>");
    qRegisterMetaType<ServiceDefine::LicenseLawyerInfo>("ServiceDefine::LicenseLawyerInfo");
    registerWithList<ServiceDefine::LicenseFile>("ServiceDefine::LicenseFile",
                                                 "QVector<ServiceDefine::LicenseFile>");
    qRegisterMetaType<ServiceDefine::LawyerLicenseInfo>("ServiceDefine::LawyerLicenseInfo");
    // Meta-type names are case-sensitive, so the lower-case "v" here and in the names below has to
    // stay as the types are declared.
    registerWithList<PaidVideoDefine::videoAdvisoryType>("PaidVideoDefine::videoAdvisoryType",
                                                         "QVector<PaidVideoDefine::videoAdvisoryType>");
    qRegisterMetaType<PaidVideoDefine::VideoLawyerInfo>("PaidVideoDefine::VideoLawyerInfo");
    registerWithList<PaidVideoDefine::videoAdvisoryInfo>("PaidVideoDefine::videoAdvisoryInfo",
                                                         "QVector<PaidVideoDefine::videoAdvisoryInfo>");
    qRegisterMetaType<PaidVideoDefine::videoAdvisoryRecordInfo>("PaidVideoDefine::videoAdvisoryRecordInfo");
    qRegisterMetaType<PaidVideoDefine::videoAdvisoryDetailInfo>("PaidVideoDefine::videoAdvisoryDetailInfo");
}
