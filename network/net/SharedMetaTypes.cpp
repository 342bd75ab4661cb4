#include "network/net/SharedMetaTypes.h"

#include "advisory/net/AdvisoryUnitNet.h"
#include "case/SplitStruct.h"
#include "case/net/CaseTagDefine.h"
#include "case/net/DossierDefine.h"
#include "case/net/LawCaseDocNet.h"
#include "case/net/LawCaseEleDossierDefine.h"
#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"
#include "contacts/net/UserContactNet.h"
#include "document/net/LegalDatabaseNet.h"
#include "document/net/WebPageNet.h"
#include "home/net/MessageNet.h"
#include "home/net/RemindInfo.h"
#include "marketplace/net/SelvardOrderNet.h"
#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"
#include "network/net/UserNet.h"
#include "schedule/net/ScheduleNet.h"
#include "team/net/FriendNet.h"
#include "team/net/TeamNet.h"
#include "workrecord/net/WorkRecordReaders.h"

#include <QMetaType>
#include <QVector>

namespace {

// A record and the list of it travel in signals; both need the name that moc
// wrote into the signal signature.
template <class T> void registerWithList(const char *name, const char *listName)
{
    qRegisterMetaType<T>(name);
    qRegisterMetaType<QVector<T>>(listName);
}

} // namespace

void registerSharedMetaTypes()
{
    registerWithList<Network::AllFileModel>("Network::AllFileModel", "QVector<Network::AllFileModel>");
    registerWithList<Network::CaseFile>("Network::CaseFile", "QVector<Network::CaseFile>");
    registerWithList<Network::LawyerInfo>("Network::LawyerInfo", "QVector<Network::LawyerInfo>");
    registerWithList<Network::CommonStrPair>("Network::CommonStrPair", "QVector<Network::CommonStrPair>");
    registerWithList<Network::CommonReply>("Network::CommonReply", "QVector<Network::CommonReply>");
    // The registration reply is the common reply under the account API's name.
    qRegisterMetaType<UserNet::RegisterReply>("UserNet::RegisterReply");
    registerWithList<UserNet::UserInfo>("UserNet::UserInfo", "QVector<UserNet::UserInfo>");
    registerWithList<CaseRecordNet::CaseRecordData>("CaseRecordNet::CaseRecordData",
                                                    "QVector<CaseRecordNet::CaseRecordData>");
    registerWithList<CaseRecordNet::CaseRecordReplyBean>("CaseRecordNet::CaseRecordReplyBean",
                                                         "QVector<CaseRecordNet::CaseRecordReplyBean>");
    CaseRecordNet::registerWorkRecordMetaTypes();
    registerWithList<SelvardOrderNet::OrderFlowInfo>("SelvardOrderNet::OrderFlowInfo",
                                                     "QVector<SelvardOrderNet::OrderFlowInfo>");
    registerWithList<SelvardOrderNet::OrderFlowManual>("SelvardOrderNet::OrderFlowManual",
                                                       "QVector<SelvardOrderNet::OrderFlowManual>");
    qRegisterMetaType<SelvardOrderNet::OrderFlowDetail>("SelvardOrderNet::OrderFlowDetail");
    registerWithList<SelvardOrderNet::ResultAreaInfo>("SelvardOrderNet::ResultAreaInfo",
                                                      "QVector<SelvardOrderNet::ResultAreaInfo>");
    registerWithList<ScheduleNet::AgendaItem>("ScheduleNet::AgendaItem", "QVector<ScheduleNet::AgendaItem>");
    registerWithList<ScheduleNet::ReceiverInfo>("ScheduleNet::ReceiverInfo",
                                                "QVector<ScheduleNet::ReceiverInfo>");
    qRegisterMetaType<ScheduleNet::ScheduleDetailReply>("ScheduleNet::ScheduleDetailReply");
    qRegisterMetaType<ScheduleNet::CalendarScheduleReply>("ScheduleNet::CalendarScheduleReply");
    qRegisterMetaType<ScheduleNet::UserAgendaRemindReply>("ScheduleNet::UserAgendaRemindReply");
    qRegisterMetaType<ScheduleNet::TodayScheduleReply>("ScheduleNet::TodayScheduleReply");
    registerWithList<ScheduleNet::AgendaCalendarBean>("ScheduleNet::AgendaCalendarBean",
                                                      "QVector<ScheduleNet::AgendaCalendarBean>");
    registerWithList<ScheduleNet::WeekSchedule>("ScheduleNet::WeekSchedule",
                                                "QVector<ScheduleNet::WeekSchedule>");
    registerWithList<ScheduleNet::MonthShedule>("ScheduleNet::MonthShedule",
                                                "QVector<ScheduleNet::MonthShedule>");
    registerWithList<ScheduleNet::EverySchedule>("ScheduleNet::EverySchedule",
                                                 "QVector<ScheduleNet::EverySchedule>");
    qRegisterMetaType<ScheduleNet::MoreEverySchedule>("ScheduleNet::MoreEverySchedule");
    qRegisterMetaType<ScheduleNet::TrialScheduleReply>("ScheduleNet::TrialScheduleReply");
    // The general list is the court-hearing record under its own name.
    qRegisterMetaType<ScheduleNet::NormalScheduleReply>("ScheduleNet::NormalScheduleReply");
    // Case records: lists and item data carry the records; the case API's
    // signals carry the replies.
    registerWithList<LawCaseNet::LawCase>("LawCaseNet::LawCase", "QVector<LawCaseNet::LawCase>");
    registerWithList<LawCaseNet::CaseCommonReply>("LawCaseNet::CaseCommonReply",
                                                  "QVector<LawCaseNet::CaseCommonReply>");
    registerWithList<UserContactNet::ContactListItem>("UserContactNet::ContactListItem",
                                                      "QVector<UserContactNet::ContactListItem>");
    registerWithList<LawCaseNet::Stage>("LawCaseNet::Stage", "QVector<LawCaseNet::Stage>");
    registerWithList<LawCaseNet::StageLink>("LawCaseNet::StageLink", "QVector<LawCaseNet::StageLink>");
    registerWithList<LawCaseNet::LawCaseFlowTempletStageBean>(
        "LawCaseNet::LawCaseFlowTempletStageBean", "QVector<LawCaseNet::LawCaseFlowTempletStageBean>");
    registerWithList<LawCaseNet::LawCaseFlowTempletStageLinkBean>(
        "LawCaseNet::LawCaseFlowTempletStageLinkBean",
        "QVector<LawCaseNet::LawCaseFlowTempletStageLinkBean>");
    registerWithList<LawCaseNet::RoleContact>("LawCaseNet::RoleContact", "QVector<LawCaseNet::RoleContact>");
    registerWithList<LawCaseNet::TempletInfoDetail>("LawCaseNet::TempletInfoDetail",
                                                    "QVector<LawCaseNet::TempletInfoDetail>");
    registerWithList<LawCaseNet::TempletType>("LawCaseNet::TempletType", "QVector<LawCaseNet::TempletType>");
    registerWithList<LawCaseNet::LawCaseDocListByUserReply>("LawCaseNet::LawCaseDocListByUserReply",
                                                            "QVector<LawCaseNet::LawCaseDocListByUserReply>");
    registerWithList<AdvisoryUnitNet::AdvisoryUnitMember>("AdvisoryUnitNet::AdvisoryUnitMember",
                                                          "QVector<AdvisoryUnitNet::AdvisoryUnitMember>");
    registerWithList<RemindInfo>("RemindInfo", "QVector<RemindInfo>");
    qRegisterMetaType<LawCaseNet::LawCaseReply>("LawCaseNet::LawCaseReply");
    qRegisterMetaType<LawCaseNet::CaseDetailTwo>("LawCaseNet::CaseDetailTwo");
    qRegisterMetaType<LawCaseNet::Members>("LawCaseNet::Members");
    qRegisterMetaType<LawCaseNet::AddCaseReply>("LawCaseNet::AddCaseReply");
    qRegisterMetaType<LawCaseNet::FilePermissionReply>("LawCaseNet::FilePermissionReply");
    qRegisterMetaType<LawCaseNet::LawCaseFileReply>("LawCaseNet::LawCaseFileReply");
    qRegisterMetaType<LawCaseNet::LawCaseFlowManualBean>("LawCaseNet::LawCaseFlowManualBean");
    qRegisterMetaType<LawCaseNet::CaseStageLinkDetail>("LawCaseNet::CaseStageLinkDetail");
    qRegisterMetaType<LawCaseNet::RenameAndAddStageReply>("LawCaseNet::RenameAndAddStageReply");
    qRegisterMetaType<LawCaseNet::UseTempletReply>("LawCaseNet::UseTempletReply");
    qRegisterMetaType<LawCaseNet::AddStageLinkReply>("LawCaseNet::AddStageLinkReply");
    qRegisterMetaType<LawCaseNet::UpdateLinkStatusReply>("LawCaseNet::UpdateLinkStatusReply");
    qRegisterMetaType<LawCaseNet::SaveTempletReply>("LawCaseNet::SaveTempletReply");
    registerWithList<CaseTagDefine::CaseTag>("CaseTagDefine::CaseTag", "QVector<CaseTagDefine::CaseTag>");
    // Address-book records of the contacts API.
    registerWithList<UserContactNet::AddContacts>("UserContactNet::AddContacts",
                                                  "QVector<UserContactNet::AddContacts>");
    qRegisterMetaType<UserContactNet::AddContactsReplyBean>("UserContactNet::AddContactsReplyBean");
    registerWithList<UserContactNet::ContactGroup>("UserContactNet::ContactGroup",
                                                   "QVector<UserContactNet::ContactGroup>");
    qRegisterMetaType<UserContactNet::ContactsDetail>("UserContactNet::ContactsDetail");
    registerWithList<UserContactNet::ContactsCase>("UserContactNet::ContactsCase",
                                                   "QVector<UserContactNet::ContactsCase>");
    // Friends, groups and team tasks.
    registerWithList<FriendNet::Friend>("FriendNet::Friend", "QVector<FriendNet::Friend>");
    qRegisterMetaType<FriendNet::FriendList>("FriendNet::FriendList");
    registerWithList<FriendNet::FriendGroupMember>("FriendNet::FriendGroupMember",
                                                   "QVector<FriendNet::FriendGroupMember>");
    registerWithList<FriendNet::FriendGroup>("FriendNet::FriendGroup", "QVector<FriendNet::FriendGroup>");
    qRegisterMetaType<FriendNet::GroupDetailInfo>("FriendNet::GroupDetailInfo");
    registerWithList<TeamNet::TeamCaseTaskBean>("TeamNet::TeamCaseTaskBean",
                                                "QVector<TeamNet::TeamCaseTaskBean>");
    qRegisterMetaType<TeamNet::TeamCaseTaskBeanReply>("TeamNet::TeamCaseTaskBeanReply");
    qRegisterMetaType<TeamNet::UpdateTeamTaskReply>("TeamNet::UpdateTeamTaskReply");
    qRegisterMetaType<TeamNet::AddTeamTaskReply>("TeamNet::AddTeamTaskReply");
    registerWithList<TeamNet::TaskProcess>("TeamNet::TaskProcess", "QVector<TeamNet::TaskProcess>");
    qRegisterMetaType<TeamNet::LawyerInfoReply>("TeamNet::LawyerInfoReply");
    qRegisterMetaType<TeamNet::LocalOfficeLawyer>("TeamNet::LocalOfficeLawyer");
    // Electronic dossier records.
    registerWithList<LawCaseEleDossierDefine::DossierTypeInfo>(
        "LawCaseEleDossierDefine::DossierTypeInfo", "QVector<LawCaseEleDossierDefine::DossierTypeInfo>");
    registerWithList<LawCaseEleDossierDefine::DossierFileInfo>(
        "LawCaseEleDossierDefine::DossierFileInfo", "QVector<LawCaseEleDossierDefine::DossierFileInfo>");
    // The home dashboard's messages.
    qRegisterMetaType<MessageNet::ModuleStatusInfo>("MessageNet::ModuleStatusInfo");
    // Collection catalogues, saved web pages and legal databases.
    registerWithList<WebPageNet::WebpageShareCatalog>("WebPageNet::WebpageShareCatalog",
                                                      "QVector<WebPageNet::WebpageShareCatalog>");
    registerWithList<WebPageNet::WebpageShare>("WebPageNet::WebpageShare",
                                               "QVector<WebPageNet::WebpageShare>");
    qRegisterMetaType<WebPageNet::WebpageShareList>("WebPageNet::WebpageShareList");
    registerWithList<LegalDatabaseNet::LegalDatabaseInfo>("LegalDatabaseNet::LegalDatabaseInfo",
                                                          "QVector<LegalDatabaseNet::LegalDatabaseInfo>");
    registerWithList<LegalDatabaseNet::UnitLegalDatabaseInfo>(
        "LegalDatabaseNet::UnitLegalDatabaseInfo", "QVector<LegalDatabaseNet::UnitLegalDatabaseInfo>");
    registerWithList<LegalDatabaseNet::LegalDatabaseTypeInfo>(
        "LegalDatabaseNet::LegalDatabaseTypeInfo", "QVector<LegalDatabaseNet::LegalDatabaseTypeInfo>");
    registerWithList<LegalDatabaseNet::LegalDatabaseArticle>(
        "LegalDatabaseNet::LegalDatabaseArticle", "QVector<LegalDatabaseNet::LegalDatabaseArticle>");
    qRegisterMetaType<LegalDatabaseNet::LegalDatabaseContentInfo>(
        "LegalDatabaseNet::LegalDatabaseContentInfo");
    // The server-made dossier and the ranges of a PDF being split.
    qRegisterMetaType<DossierDefine::GetDossierReply>("DossierDefine::GetDossierReply");
    qRegisterMetaType<SplitStruct>("SplitStruct");
}
