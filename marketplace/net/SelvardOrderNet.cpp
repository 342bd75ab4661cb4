/*
 * Turns the JSON of an order's service flow and results into plain structs. The readers for one
 * object sit in the namespace and those for arrays outside it; an array reader passes a one-object
 * reader to JsonRules::readList() together with the caller's vector. parseOrderFlowDetail()
 * combines both kinds for a nested reply. Nothing is kept between calls.
 */
#include "marketplace/net/SelvardOrderNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

namespace SelvardOrderNet {

// Serves both the entries of parseOrderFlowInfoList() and the stageLinkBean of a detail, so a key
// added or renamed here changes both. Hours and minutes stay separate values: 2 and 30 are not
// combined into 150 minutes.
OrderFlowInfo parseOrderFlowInfo(const QJsonObject &object)
{
    OrderFlowInfo info;
    info.allUserId = JsonRules::text(object, "allUserId");
    info.content = JsonRules::text(object, "content");
    info.file = JsonRules::flag(object, "file");
    info.hours = JsonRules::integer(object, "hours");
    info.lawCaseId = JsonRules::text(object, "lawCaseId");
    info.minutes = JsonRules::integer(object, "minutes");
    info.name = JsonRules::text(object, "name");
    info.overtime = JsonRules::text(object, "overtime");
    info.share = JsonRules::integer(object, "share");
    info.sort = JsonRules::integer(object, "sort");
    info.stageId = JsonRules::text(object, "stageId");
    info.stageLinkId = JsonRules::text(object, "stageLinkId");
    info.status = JsonRules::integer(object, "status");
    info.statusTime = JsonRules::text(object, "statusTime");
    info.uploadFile = JsonRules::flag(object, "uploadFile");
    info.workRecord = JsonRules::flag(object, "workRecord");
    return info;
}

OrderFlowDetail parseOrderFlowDetail(const QJsonObject &object)
{
    OrderFlowDetail detail;
    parseFileModelList(JsonRules::array(object, "fileList"), detail.fileList);
    parseCaseRecordList(JsonRules::array(object, "lawCaseRecordList"), detail.lawCaseRecordList);
    parseLawyerInfoList(JsonRules::array(object, "memberList"), detail.memberList);
    detail.stageLinkBean = parseOrderFlowInfo(JsonRules::object(object, "stageLinkBean"));
    parseFileModelList(JsonRules::array(object, "templateFileList"), detail.templateFileList);
    // This reader is defined further down at global scope and is found here through its
    // declaration in the header. A function of the same name declared inside the namespace would
    // hide it.
    parseRelevanceFileList(JsonRules::array(object, "lawCaseFlowManualList"), detail.lawCaseFlowManualList);
    return detail;
}

ResultAreaInfo parseResultAreaInfo(const QJsonObject &object)
{
    ResultAreaInfo info;
    parseCaseFileList(JsonRules::array(object, "docList"), info.docList);
    info.lawCaseId = JsonRules::text(object, "lawCaseId");
    info.opinion = JsonRules::text(object, "opinion");
    info.resultId = JsonRules::text(object, "resultId");
    // The number and its display name are read independently; neither is worked out from the
    // other.
    info.status = JsonRules::integer(object, "status");
    info.statusName = JsonRules::text(object, "statusName");
    info.updated = JsonRules::text(object, "updated");
    return info;
}

} // namespace SelvardOrderNet

void parseRelevanceFileList(const QJsonArray &array, QVector<SelvardOrderNet::OrderFlowManual> &list)
{
    // A lambda does the work because no named reader exists for one manual. Each call starts with
    // a new manual, so the files of one entry cannot run into the next.
    JsonRules::readList(array, list, [](const QJsonObject &object) {
        SelvardOrderNet::OrderFlowManual manual;
        manual.content = JsonRules::text(object, "content");
        parseFileModelList(JsonRules::array(object, "fileList"), manual.fileList);
        manual.id = JsonRules::text(object, "id");
        manual.relevanceId = JsonRules::text(object, "relevanceId");
        return manual;
    });
}

void parseOrderFlowInfoList(const QJsonArray &array, QVector<SelvardOrderNet::OrderFlowInfo> &list)
{
    JsonRules::readList(array, list, SelvardOrderNet::parseOrderFlowInfo);
}

void parseServiceResultList(const QJsonArray &array, QVector<SelvardOrderNet::ResultAreaInfo> &list)
{
    JsonRules::readList(array, list, SelvardOrderNet::parseResultAreaInfo);
}
