#pragma once

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"
#include "network/net/RemindInfo.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of a case's flow (stages and their stage links with members,
// reminders, files, operation log, work records and manuals) and of the flow
// templates. Read by the rules of JsonRules, like the case records.
namespace LawCaseNet {

// A member of a stage link or of a template stage link.
struct StageLinkMember
{
    QString id;
    QString relevanceId;
    QString allUserId;
    QString realname;
};

// One step of a stage. `sort` is -1 until the service names an order.
struct StageLink
{
    QString stageLinkId;
    QString stageId;
    QString allUserId;
    QString name;
    int share = 0;
    QString lawCaseId;
    int hours = 0; // working time
    int minutes = 0;
    QString content;
    int status = 0; // 1 finished, 0 open
    QString statusTime;
    QString starttime;
    QString overtime;
    int sort = -1;
    QString stageName;
    QVector<StageLinkMember> memberList;
};

// One stage (column) of a case's flow; its order is kept as text.
struct Stage
{
    QString stageId;
    QString lawCaseId;
    QString name;
    QString allUserId;
    QVector<StageLink> stageLinkList;
    QString sort;
};

struct OperationLog
{
    QString operationLogId;
    QString allUserId;
    QString mainId;
    QString lawCaseId;
    QString content;
    int kindType = 0;
    QString title;
    QString operator_; // key "operator", a C++ keyword
    QString created;
};

// An operation manual of a stage link: instructions with attachments.
struct LawCaseFlowManualBean
{
    QString id;
    QString relevanceId;
    QString allUserId;
    QString content;
    QVector<Network::AllFileModel> fileList;
};

// Everything the stage-link panel shows about one link.
struct CaseStageLinkDetail
{
    StageLink stageLinkBean;
    QVector<Network::LawyerInfo> memberList;
    QVector<RemindInfo> remindList;
    QVector<Network::AllFileModel> fileList;
    QVector<OperationLog> operationLogList;
    QVector<CaseRecordNet::CaseRecordData> lawCaseRecordList;
    QVector<LawCaseFlowManualBean> lawCaseFlowManualList;
    QString lawCaseName;
    int authority = 0;
};

// What comes back after the working time of a link changed.
struct StageLinkFlowBean
{
    QVector<OperationLog> operationLogList;
    QVector<Network::LawyerInfo> memberList;
    QVector<RemindInfo> remindList;
    QVector<Network::AllFileModel> fileList;
    StageLink stageLinkBean;
};

struct LawCaseFlowTempletStageLinkBean
{
    QString templetStageLinkId;
    QString templetStageId;
    QString name;
    QString allUserId;
    QString content;
    int hours = 0;
    QVector<StageLinkMember> memberList;

    // As a saved template sends it: texts as strings, "hours" as a number,
    // members with id, relevanceId and allUserId (the name stays behind).
    QJsonObject toJson() const;
};

struct LawCaseFlowTempletStageBean
{
    QString templetStageId;
    QString templetId;
    QString name;
    QString allUserId;
    QVector<LawCaseFlowTempletStageLinkBean> stageLinkList;

    // The stage with its links; "stageLinkList" is present also when empty.
    QJsonObject toJson() const;
};

// One flow template.
struct TempletInfoDetail
{
    QString templetId;
    QString allUserId;
    QString name;
    QString describe;
    QString templetType;
    QString publisher;
    QString created;
    int isPublic = 0;
    QVector<LawCaseFlowTempletStageBean> stageList;
};

struct TempletType
{
    QString templetTypeId;
    QString templetType; // display name
};

// Flow replies: `code` is the service's result code as text ("1" succeeded).
struct RenameAndAddStageReply
{
    QString code;
    Stage bean;
};

struct UseTempletReply
{
    QString code;
    QVector<Stage> bean;
};

struct AddStageLinkReply
{
    QString code;
    StageLink bean;
    CaseStageLinkDetail lawCaseFlowBean;
};

struct UpdateLinkStatusReply
{
    QString code;
    StageLink bean;
    StageLinkFlowBean lawCaseFlowBean;
};

struct SaveTempletReply
{
    QString code;
    TempletInfoDetail bean;
};

Stage readStage(const QJsonObject &object);
void readStageList(const QJsonArray &array, QVector<Stage> &list);
StageLink readStageLink(const QJsonObject &object);
void readStageLinkList(const QJsonArray &array, QVector<StageLink> &list);
StageLinkMember readStageLinkMember(const QJsonObject &object);
void readStageLinkMemberList(const QJsonArray &array, QVector<StageLinkMember> &list);
OperationLog readOperationLog(const QJsonObject &object);
void readOperationLogList(const QJsonArray &array, QVector<OperationLog> &list);
LawCaseFlowManualBean readLawCaseFlowManualBean(const QJsonObject &object);
void readLawCaseFlowManualList(const QJsonArray &array, QVector<LawCaseFlowManualBean> &list);
CaseStageLinkDetail readCaseStageLinkDetail(const QJsonObject &object);
StageLinkFlowBean readStageLinkFlowBean(const QJsonObject &object);
RenameAndAddStageReply readRenameAndAddStageReply(const QJsonObject &object);
UseTempletReply readUseTempletReply(const QJsonObject &object);
AddStageLinkReply readAddStageLinkReply(const QJsonObject &object);
UpdateLinkStatusReply readUpdateLinkStatusReply(const QJsonObject &object);
SaveTempletReply readSaveTempletReply(const QJsonObject &object);
TempletInfoDetail readTempletInfoDetail(const QJsonObject &object);
void readTempletInfoList(const QJsonArray &array, QVector<TempletInfoDetail> &list);
LawCaseFlowTempletStageBean readTempletStage(const QJsonObject &object);
void readTempletStageList(const QJsonArray &array, QVector<LawCaseFlowTempletStageBean> &list);
LawCaseFlowTempletStageLinkBean readTempletStageLink(const QJsonObject &object);
void readTempletStageLinkList(const QJsonArray &array, QVector<LawCaseFlowTempletStageLinkBean> &list);
TempletType readTempletType(const QJsonObject &object);

// A case's flow as template stages: names, authors, contents, whole hours and
// members are kept; every id is left empty and the minutes are dropped,
// since a template carries whole hours only.
QVector<LawCaseFlowTempletStageBean> toTempletStages(const QVector<Stage> &stages);

} // namespace LawCaseNet

Q_DECLARE_METATYPE(LawCaseNet::Stage)
Q_DECLARE_METATYPE(LawCaseNet::StageLink)
Q_DECLARE_METATYPE(LawCaseNet::LawCaseFlowTempletStageBean)
Q_DECLARE_METATYPE(LawCaseNet::LawCaseFlowTempletStageLinkBean)
Q_DECLARE_METATYPE(LawCaseNet::LawCaseFlowManualBean)
Q_DECLARE_METATYPE(LawCaseNet::CaseStageLinkDetail)
Q_DECLARE_METATYPE(LawCaseNet::TempletInfoDetail)
Q_DECLARE_METATYPE(LawCaseNet::TempletType)
Q_DECLARE_METATYPE(LawCaseNet::RenameAndAddStageReply)
Q_DECLARE_METATYPE(LawCaseNet::UseTempletReply)
Q_DECLARE_METATYPE(LawCaseNet::AddStageLinkReply)
Q_DECLARE_METATYPE(LawCaseNet::UpdateLinkStatusReply)
Q_DECLARE_METATYPE(LawCaseNet::SaveTempletReply)
