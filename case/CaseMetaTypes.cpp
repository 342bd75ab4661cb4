/*
 * Registers the record types of the case module with Qt's meta-type system, so that queued signals
 * can carry them. The one function here goes through them in groups: records that also travel in
 * lists, with the name of the record and of its QVector, then replies registered on their own,
 * then the tag, dossier and split types. Queued delivery looks an argument up by its type name, so
 * the registration has to run before the first queued signal with one of these types is emitted.
 */
#include "case/CaseMetaTypes.h"

#include "case/SplitStruct.h"
#include "case/net/CaseTagDefine.h"
#include "case/net/DossierDefine.h"
#include "case/net/LawCaseDocNet.h"
#include "case/net/LawCaseEleDossierDefine.h"
#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"
#include "network/net/SharedMetaTypes.h"

// Each name has to spell the type with its namespace, as signal and slot signatures do: the case
// form, for one, has slots that take QVector<LawCaseNet::CaseCommonReply>, and a queued call finds
// the type under that text. Under a name that differs, the argument stays unknown and Qt drops the
// call with a warning.
void registerCaseMetaTypes()
{
    // Case records: lists and item data carry the records; the case API's
    // signals carry the replies.
    registerWithList<LawCaseNet::LawCase>("LawCaseNet::LawCase", "QVector<LawCaseNet::LawCase>");
    registerWithList<LawCaseNet::CaseCommonReply>("LawCaseNet::CaseCommonReply",
                                                  "QVector<LawCaseNet::CaseCommonReply>");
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
    // From here on the replies are registered as single values, with no QVector name. A queued
    // signal that carried a list of one of them would need that list registered as well.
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
    // Electronic dossier records.
    registerWithList<LawCaseEleDossierDefine::DossierTypeInfo>(
        "LawCaseEleDossierDefine::DossierTypeInfo", "QVector<LawCaseEleDossierDefine::DossierTypeInfo>");
    registerWithList<LawCaseEleDossierDefine::DossierFileInfo>(
        "LawCaseEleDossierDefine::DossierFileInfo", "QVector<LawCaseEleDossierDefine::DossierFileInfo>");
    // The server-made dossier and the ranges of a PDF being split.
    qRegisterMetaType<DossierDefine::GetDossierReply>("DossierDefine::GetDossierReply");
    // This type is declared outside any namespace, so its name stands alone.
    qRegisterMetaType<SplitStruct>("SplitStruct");
}
