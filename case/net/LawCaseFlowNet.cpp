/*
 * Converts a case's flow and the flow templates between JSON and records. Reading goes from the
 * outside in: a reply reader takes the code and the bean, the bean's reader fetches its nested
 * arrays, and each list function passes a single-record reader to JsonRules::readList, down from
 * stages to links to members. Templates also go the other way: toTempletStages turns a case's
 * stages into template stages, and their toJson writes them in the shape the template readers
 * accept. The functions share no changing state, so a record depends only on the object it was
 * read from.
 */
#include "case/net/LawCaseFlowNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

using JsonRules::array;
using JsonRules::integer;
using JsonRules::text;

namespace LawCaseNet {

namespace {

// Keys shared by the reply readers below. Only the names are common: what lies under "bean" and
// "lawCaseFlowBean" differs from reply to reply.
const QString kCode = QStringLiteral("code");
const QString kBean = QStringLiteral("bean");
const QString kLawCaseFlowBean = QStringLiteral("lawCaseFlowBean");

} // namespace

StageLinkMember readStageLinkMember(const QJsonObject &object)
{
    StageLinkMember member;
    member.id = text(object, QStringLiteral("id"));
    member.relevanceId = text(object, QStringLiteral("relevanceId"));
    member.allUserId = text(object, QStringLiteral("allUserId"));
    member.realname = text(object, QStringLiteral("realname"));
    return member;
}

void readStageLinkMemberList(const QJsonArray &elements, QVector<StageLinkMember> &list)
{
    JsonRules::readList(elements, list, readStageLinkMember);
}

StageLink readStageLink(const QJsonObject &object)
{
    StageLink link;
    link.stageLinkId = text(object, QStringLiteral("stageLinkId"));
    link.stageId = text(object, QStringLiteral("stageId"));
    link.allUserId = text(object, QStringLiteral("allUserId"));
    link.name = text(object, QStringLiteral("name"));
    // Numbers such as share, hours and status are stored as read; no range is checked here, so
    // users of the record must cope with unexpected values.
    link.share = integer(object, QStringLiteral("share"));
    link.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    link.hours = integer(object, QStringLiteral("hours"));
    link.minutes = integer(object, QStringLiteral("minutes"));
    link.content = text(object, QStringLiteral("content"));
    link.status = integer(object, QStringLiteral("status"));
    link.statusTime = text(object, QStringLiteral("statusTime"));
    link.starttime = text(object, QStringLiteral("starttime"));
    link.overtime = text(object, QStringLiteral("overtime"));
    // Absent keeps the "no order yet" default; present but not whole reads 0.
    if (object.contains(QStringLiteral("sort")))
        link.sort = integer(object, QStringLiteral("sort"));
    link.stageName = text(object, QStringLiteral("stageName"));
    // Last level of the nesting: stage, link, member. The members are written straight into the
    // link's own vector.
    readStageLinkMemberList(array(object, QStringLiteral("memberList")), link.memberList);
    return link;
}

void readStageLinkList(const QJsonArray &elements, QVector<StageLink> &list)
{
    JsonRules::readList(elements, list, readStageLink);
}

Stage readStage(const QJsonObject &object)
{
    Stage stage;
    stage.stageId = text(object, QStringLiteral("stageId"));
    stage.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    stage.name = text(object, QStringLiteral("name"));
    stage.allUserId = text(object, QStringLiteral("allUserId"));
    readStageLinkList(array(object, QStringLiteral("stageLinkList")), stage.stageLinkList);
    // Text here, while a link's sort is a number. Code that compares stages by it must convert
    // first, since as text "10" comes before "9".
    stage.sort = text(object, QStringLiteral("sort"));
    return stage;
}

void readStageList(const QJsonArray &elements, QVector<Stage> &list)
{
    JsonRules::readList(elements, list, readStage);
}

OperationLog readOperationLog(const QJsonObject &object)
{
    OperationLog log;
    log.operationLogId = text(object, QStringLiteral("operationLogId"));
    log.allUserId = text(object, QStringLiteral("allUserId"));
    log.mainId = text(object, QStringLiteral("mainId"));
    log.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    log.content = text(object, QStringLiteral("content"));
    log.kindType = integer(object, QStringLiteral("kindType"));
    log.title = text(object, QStringLiteral("title"));
    log.operator_ = text(object, QStringLiteral("operator"));
    log.created = text(object, QStringLiteral("created"));
    return log;
}

void readOperationLogList(const QJsonArray &elements, QVector<OperationLog> &list)
{
    JsonRules::readList(elements, list, readOperationLog);
}

LawCaseFlowManualBean readLawCaseFlowManualBean(const QJsonObject &object)
{
    LawCaseFlowManualBean manual;
    manual.id = text(object, QStringLiteral("id"));
    manual.relevanceId = text(object, QStringLiteral("relevanceId"));
    manual.allUserId = text(object, QStringLiteral("allUserId"));
    manual.content = text(object, QStringLiteral("content"));
    // Attachments are shared Network::AllFileModel records, so their keys are defined by the
    // common parser and not in this namespace.
    parseFileModelList(array(object, QStringLiteral("fileList")), manual.fileList);
    return manual;
}

void readLawCaseFlowManualList(const QJsonArray &elements, QVector<LawCaseFlowManualBean> &list)
{
    JsonRules::readList(elements, list, readLawCaseFlowManualBean);
}

CaseStageLinkDetail readCaseStageLinkDetail(const QJsonObject &object)
{
    CaseStageLinkDetail detail;
    detail.authority = integer(object, QStringLiteral("authority"));
    // JsonRules::object has to be written in full in these readers: the parameter named object
    // hides any function of that name.
    detail.stageLinkBean = readStageLink(JsonRules::object(object, QStringLiteral("stageLinkBean")));
    // These are full Network::LawyerInfo records, separate from stageLinkBean.memberList, which
    // holds the short StageLinkMember form. The two lists are read from different places in the
    // JSON and are not matched against each other.
    parseLawyerInfoList(array(object, QStringLiteral("memberList")), detail.memberList);
    parseRemindList(array(object, QStringLiteral("remindList")), detail.remindList);
    parseFileModelList(array(object, QStringLiteral("fileList")), detail.fileList);
    readOperationLogList(array(object, QStringLiteral("operationLogList")), detail.operationLogList);
    detail.lawCaseName = text(object, QStringLiteral("lawCaseName"));
    parseCaseRecordList(array(object, QStringLiteral("lawCaseRecordList")), detail.lawCaseRecordList);
    readLawCaseFlowManualList(array(object, QStringLiteral("lawCaseFlowManualList")),
                              detail.lawCaseFlowManualList);
    return detail;
}

// A smaller set than CaseStageLinkDetail: authority, case name, work records and manuals are not
// part of it. Code that refreshes an open detail from this record has to keep its earlier values
// for those four.
StageLinkFlowBean readStageLinkFlowBean(const QJsonObject &object)
{
    StageLinkFlowBean bean;
    bean.stageLinkBean = readStageLink(JsonRules::object(object, QStringLiteral("stageLinkBean")));
    parseLawyerInfoList(array(object, QStringLiteral("memberList")), bean.memberList);
    parseRemindList(array(object, QStringLiteral("remindList")), bean.remindList);
    parseFileModelList(array(object, QStringLiteral("fileList")), bean.fileList);
    readOperationLogList(array(object, QStringLiteral("operationLogList")), bean.operationLogList);
    return bean;
}

RenameAndAddStageReply readRenameAndAddStageReply(const QJsonObject &object)
{
    RenameAndAddStageReply reply;
    // The code is only stored and does not decide whether the bean is read. That holds for the
    // other reply readers too, so callers must check the code before they use the bean.
    reply.code = text(object, kCode);
    reply.bean = readStage(JsonRules::object(object, kBean));
    return reply;
}

UseTempletReply readUseTempletReply(const QJsonObject &object)
{
    UseTempletReply reply;
    reply.code = text(object, kCode);
    // Here "bean" is an array of stages, not a single object as in the other replies.
    readStageList(array(object, kBean), reply.bean);
    return reply;
}

AddStageLinkReply readAddStageLinkReply(const QJsonObject &object)
{
    AddStageLinkReply reply;
    reply.code = text(object, kCode);
    reply.bean = readStageLink(JsonRules::object(object, kBean));
    // After adding a link the service's flow bean is read as the full detail, including manuals
    // and work records.
    reply.lawCaseFlowBean = readCaseStageLinkDetail(JsonRules::object(object, kLawCaseFlowBean));
    return reply;
}

UpdateLinkStatusReply readUpdateLinkStatusReply(const QJsonObject &object)
{
    UpdateLinkStatusReply reply;
    reply.code = text(object, kCode);
    reply.bean = readStageLink(JsonRules::object(object, kBean));
    // The same key as in readAddStageLinkReply but the smaller StageLinkFlowBean, so the two
    // readers cannot stand in for each other.
    reply.lawCaseFlowBean = readStageLinkFlowBean(JsonRules::object(object, kLawCaseFlowBean));
    return reply;
}

SaveTempletReply readSaveTempletReply(const QJsonObject &object)
{
    SaveTempletReply reply;
    reply.code = text(object, kCode);
    // Reads the saved template with the same function as the entries of a template list, so a key
    // added there takes effect in both places.
    reply.bean = readTempletInfoDetail(JsonRules::object(object, kBean));
    return reply;
}

LawCaseFlowTempletStageLinkBean readTempletStageLink(const QJsonObject &object)
{
    LawCaseFlowTempletStageLinkBean link;
    link.templetStageLinkId = text(object, QStringLiteral("templetStageLinkId"));
    link.templetStageId = text(object, QStringLiteral("templetStageId"));
    link.name = text(object, QStringLiteral("name"));
    link.allUserId = text(object, QStringLiteral("allUserId"));
    link.content = text(object, QStringLiteral("content"));
    // There is no minutes field in a template link; hours is its only measure of working time.
    link.hours = integer(object, QStringLiteral("hours"));
    readStageLinkMemberList(array(object, QStringLiteral("memberList")), link.memberList);
    return link;
}

// Writes the keys that readTempletStageLink reads, so a key renamed in one must be renamed in the
// other. The exception is a member's realname, which is read but not written: a link that is
// written and read back loses it.
QJsonObject LawCaseFlowTempletStageLinkBean::toJson() const
{
    // Built even when there are no members, so "memberList" is then an empty array and not a
    // missing key.
    QJsonArray members;
    for (const StageLinkMember &member : memberList)
        members.append(QJsonObject{{QStringLiteral("id"), member.id},
                                   {QStringLiteral("relevanceId"), member.relevanceId},
                                   {QStringLiteral("allUserId"), member.allUserId}});
    return QJsonObject{{QStringLiteral("templetStageLinkId"), templetStageLinkId},
                       {QStringLiteral("templetStageId"), templetStageId},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("allUserId"), allUserId},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("hours"), hours},
                       {QStringLiteral("memberList"), members}};
}

// Serializes the stage and, through each link's toJson, everything below it. Links are appended in
// vector order, and as no sort number is written, that order is the only record of their sequence.
QJsonObject LawCaseFlowTempletStageBean::toJson() const
{
    QJsonArray links;
    for (const LawCaseFlowTempletStageLinkBean &link : stageLinkList)
        links.append(link.toJson());
    return QJsonObject{{QStringLiteral("templetStageId"), templetStageId},
                       {QStringLiteral("templetId"), templetId},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("allUserId"), allUserId},
                       {QStringLiteral("stageLinkList"), links}};
}

void readTempletStageLinkList(const QJsonArray &elements, QVector<LawCaseFlowTempletStageLinkBean> &list)
{
    JsonRules::readList(elements, list, readTempletStageLink);
}

LawCaseFlowTempletStageBean readTempletStage(const QJsonObject &object)
{
    LawCaseFlowTempletStageBean stage;
    stage.templetStageId = text(object, QStringLiteral("templetStageId"));
    stage.templetId = text(object, QStringLiteral("templetId"));
    stage.name = text(object, QStringLiteral("name"));
    stage.allUserId = text(object, QStringLiteral("allUserId"));
    // A case's stage uses the same key, "stageLinkList", but its elements carry different id
    // names. Reading template links with readStageLinkList would leave their template ids behind.
    readTempletStageLinkList(array(object, QStringLiteral("stageLinkList")), stage.stageLinkList);
    return stage;
}

void readTempletStageList(const QJsonArray &elements, QVector<LawCaseFlowTempletStageBean> &list)
{
    JsonRules::readList(elements, list, readTempletStage);
}

TempletInfoDetail readTempletInfoDetail(const QJsonObject &object)
{
    TempletInfoDetail templet;
    templet.templetId = text(object, QStringLiteral("templetId"));
    templet.allUserId = text(object, QStringLiteral("allUserId"));
    templet.name = text(object, QStringLiteral("name"));
    templet.describe = text(object, QStringLiteral("describe"));
    templet.templetType = text(object, QStringLiteral("templetType"));
    templet.publisher = text(object, QStringLiteral("publisher"));
    templet.created = text(object, QStringLiteral("created"));
    templet.isPublic = integer(object, QStringLiteral("isPublic"));
    // Brings in the whole tree of stages, links and members, so one call yields a template
    // complete enough to be shown or copied.
    readTempletStageList(array(object, QStringLiteral("stageList")), templet.stageList);
    return templet;
}

void readTempletInfoList(const QJsonArray &elements, QVector<TempletInfoDetail> &list)
{
    JsonRules::readList(elements, list, readTempletInfoDetail);
}

TempletType readTempletType(const QJsonObject &object)
{
    TempletType type;
    type.templetTypeId = text(object, QStringLiteral("templetTypeId"));
    type.templetType = text(object, QStringLiteral("templetType"));
    return type;
}

// Builds new records field by field instead of converting through JSON, because the two kinds of
// stage name their ids differently. The input is left untouched, and an empty flow gives an empty
// vector. A field added to both kinds of record is not carried over until it is also copied here.
QVector<LawCaseFlowTempletStageBean> toTempletStages(const QVector<Stage> &stages)
{
    QVector<LawCaseFlowTempletStageBean> templetStages;
    // The result has exactly one template stage per case stage, those without links included, so
    // the final size is known in advance.
    templetStages.reserve(stages.size());
    for (const Stage &stage : stages) {
        LawCaseFlowTempletStageBean templetStage;
        // The stage's sort text is not carried over; its place in the vector stands for it. Stages
        // should therefore already be in the wanted order when they are passed in.
        templetStage.name = stage.name;
        templetStage.allUserId = stage.allUserId;
        for (const StageLink &link : stage.stageLinkList) {
            LawCaseFlowTempletStageLinkBean templetLink;
            templetLink.name = link.name;
            templetLink.allUserId = link.allUserId;
            templetLink.content = link.content;
            // Cut off, not rounded: a link of 2 hours 45 minutes becomes 2, and one of 0 hours 45
            // minutes becomes 0. Status, start and end times are not copied either, as the
            // template link has no fields for them.
            templetLink.hours = link.hours;
            // Members are copied whole, with their own id and relevanceId; it is the stage and
            // link ids that stay empty. toJson later sends these member ids along.
            templetLink.memberList = link.memberList;
            templetStage.stageLinkList.append(templetLink);
        }
        templetStages.append(templetStage);
    }
    return templetStages;
}

} // namespace LawCaseNet
