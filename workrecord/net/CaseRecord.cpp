/*
 * Turns each work-record operation into form fields for one service controller and sends them
 * under an action id. Requests with a fixed set of fields go through post(); those with an
 * optional list or with files build their form first and end in postRequest() or uploadFiles().
 * The answers come back to handleReply(), where the action id picks the reader and the signal. The
 * class keeps no state between the two, so a caller has to remember what it asked for: most
 * signals bring back only the result.
 */
#include "workrecord/net/CaseRecord.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"
#include "workrecord/net/WorkRecordReaders.h"

namespace {

const QString kController = QStringLiteral("lawCaseRecordController");

// The fields that the add and the update share, from "recordPlace" on.
void addTimeFields(QUrlQuery &form, const QString &recordPlace, const QString &startTime, int hours,
                   int minutes, int recordType)
{
    // Add and update both take these fields from here, so a new one reaches both requests. Numbers
    // travel as decimal text, and the duration stays in two parts: an hour and a half goes as
    // hours "1" and minutes "30", not as 90 minutes.
    NetworkOption::addField(form, QStringLiteral("recordPlace"), recordPlace);
    NetworkOption::addField(form, QStringLiteral("startTime"), startTime);
    NetworkOption::addField(form, QStringLiteral("hours"), QString::number(hours));
    NetworkOption::addField(form, QStringLiteral("minutes"), QString::number(minutes));
    NetworkOption::addField(form, QStringLiteral("recordType"), QString::number(recordType));
}

// Writes the whole list as the text of one field. An empty list leaves the key out altogether, so
// the service sees no such field rather than an empty array; callers can therefore pass their list
// without checking it.
void addListIfAny(QUrlQuery &form, const QString &key, const TextList &values)
{
    if (!values.isEmpty())
        NetworkOption::addField(form, key, NetworkOption::toJsonArrayString(values));
}

} // namespace

CaseRecord::CaseRecord(QObject *parent) : NetworkOption(parent) {}

void CaseRecord::addLawCaseRecord(const QString &content, const QString &lawCaseId, const QString &allUserId,
                                  const QString &stageLinkId, const QString &advisoryUnitId,
                                  const QString &recordPlace, const QString &startTime, int hours,
                                  int minutes, int recordType, const TextList &files,
                                  const TextList &receivers)
{
    // The form is built by hand instead of going through post() because the receivers are optional
    // and files go with it.
    QUrlQuery form = dispatcherForm(kController, QStringLiteral("addLawCaseRecord"));
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("stageLinkId"), stageLinkId);
    addField(form, QStringLiteral("advisoryUnitId"), advisoryUnitId);
    addTimeFields(form, recordPlace, startTime, hours, minutes, recordType);
    addListIfAny(form, QStringLiteral("receiverIdList"), receivers);
    // The form must be complete by now: it is handed over here together with the files and the
    // action id that brings the answer to signalAddLawCaseRecord.
    uploadFiles(form, ActAddLawCaseRecord, files, false);
}

void CaseRecord::updateCaseRecord(const QString &allUserId, const QString &id, const QString &content,
                                  const QString &lawCaseId, const QString &stageLinkId,
                                  const QString &recordPlace, const QString &startTime, int hours,
                                  int minutes, int recordType, const TextList &deletedFileIds,
                                  const TextList &files, const TextList &receivers)
{
    QUrlQuery form = dispatcherForm(kController, QStringLiteral("updateCaseRecord"));
    // Unlike the add, an update has to name the record it changes, which "id" does.
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("id"), id);
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("stageLinkId"), stageLinkId);
    addTimeFields(form, recordPlace, startTime, hours, minutes, recordType);
    // Files already on the service are removed by id, while `files` holds the ones to upload.
    // Replacing one attachment thus takes an entry in each list, and both travel in the same
    // request.
    addListIfAny(form, QStringLiteral("delFileIdList"), deletedFileIds);
    addListIfAny(form, QStringLiteral("receiverIdList"), receivers);
    uploadFiles(form, ActUpdateCaseRecord, files, false);
}

void CaseRecord::deleteRecord(const QString &allUserId, const QString &id)
{
    // The answer is passed on as a bare yes or no without the id, so a caller that deletes several
    // records has to keep track of which one it asked for.
    post(kController, QStringLiteral("deleteRecord"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("id"), id}}, ActDeleteRecord);
}

void CaseRecord::getLawCaseRecordList(const QString &allUserId, int source, const QString &founder,
                                      const QString &stageLinkId, const QString &keyword,
                                      const QString &startDate, const QString &endDate,
                                      const QString &lawCaseId, int pageNum, int pageSize,
                                      const QString &advisoryUnitId, const QString &userData)
{
    // The filters are listed even when empty, unlike the optional lists of the add and the update.
    // `userData` goes out beside the action id so that a page which has asked again in the
    // meantime can tell a late answer from the current one.
    post(kController, QStringLiteral("getLawCaseRecordList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("source"), QString::number(source)},
          {QStringLiteral("founder"), founder},
          {QStringLiteral("stageLinkId"), stageLinkId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("startDate"), startDate},
          {QStringLiteral("endDate"), endDate},
          {QStringLiteral("lawCaseId"), lawCaseId},
          {QStringLiteral("pageNum"), QString::number(pageNum)},
          {QStringLiteral("pageSize"), QString::number(pageSize)},
          {QStringLiteral("advisoryUnitId"), advisoryUnitId},
          {QStringLiteral("recordType"), QString()}},
         ActGetLawCaseRecordList, userData);
}

void CaseRecord::getLawCaseRecordParameters(const QString &lawCaseId, const QString &allUserId)
{
    post(kController, QStringLiteral("getLawCaseRecordParameters"),
         {{QStringLiteral("lawCaseId"), lawCaseId}, {QStringLiteral("allUserId"), allUserId}},
         ActGetLawCaseRecordParameters);
}

void CaseRecord::getLawCaseRecordInfo(const QString &allUserId, const QString &id)
{
    // A caller must not count on a signal for each request: an answer without "bean" emits none.
    post(kController, QStringLiteral("getLawCaseRecordInfo"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("id"), id}}, ActGetLawCaseRecordInfo);
}

void CaseRecord::addCaseRecordReplay(const QString &lawCaseRecordId, const QString &lawCaseId,
                                     const QString &allUserId, const QString &replayId,
                                     const QString &content, const TextList &toUserIds)
{
    FormFields fields{{QStringLiteral("lawCaseRecordId"), lawCaseRecordId},
                      {QStringLiteral("lawCaseId"), lawCaseId},
                      {QStringLiteral("allUserId"), allUserId},
                      {QStringLiteral("replayId"), replayId},
                      {QStringLiteral("content"), content}};
    // Here the key is repeated for each person instead of holding one array: the ids "7" and "9"
    // give two "toUserId" fields in that order, and no ids give none. The fields must stay a list,
    // since a map would keep a single entry per key.
    for (const QString &id : toUserIds)
        fields.append({QStringLiteral("toUserId"), id});
    post(kController, QStringLiteral("addCaseRecordReplay"), fields, ActAddCaseRecordReplay);
}

void CaseRecord::getUserList(const QString &lawCaseId, const QString &allUserId)
{
    post(kController, QStringLiteral("getUserList"),
         {{QStringLiteral("lawCaseId"), lawCaseId}, {QStringLiteral("allUserId"), allUserId}},
         ActGetUserList);
}

void CaseRecord::workRedordExcel(const QString &lawCaseId, const QString &allUserId,
                                 const QString &stageLinkId, int recordType, const QString &startDate,
                                 const QString &endDate, const QString &keyword)
{
    // Takes a record type as a number, where the list request sends that field empty. The answer
    // is handed on as text and not as a yes or no.
    post(kController, QStringLiteral("workRedordExcel"),
         {{QStringLiteral("lawCaseId"), lawCaseId},
          {QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("stageLinkId"), stageLinkId},
          {QStringLiteral("recordType"), QString::number(recordType)},
          {QStringLiteral("startDate"), startDate},
          {QStringLiteral("endDate"), endDate},
          {QStringLiteral("keyword"), keyword}},
         ActWorkRedordExcel);
}

void CaseRecord::shareLawCaseRecord(const QString &id, int share, const QString &allUserId)
{
    // The signal brings back the result and the service's message but neither `id` nor `share`, so
    // the caller has to keep both to update its view.
    post(kController, QStringLiteral("shareLawCaseRecord"),
         {{QStringLiteral("id"), id},
          {QStringLiteral("share"), QString::number(share)},
          {QStringLiteral("allUserId"), allUserId}},
         ActShareLawCaseRecord);
}

void CaseRecord::workRecordNotice(const QString &id, const QString &allUserId, const TextList &receivers)
{
    QUrlQuery form = dispatcherForm(kController, QStringLiteral("workRecordNotice"));
    addField(form, QStringLiteral("id"), id);
    addField(form, QStringLiteral("allUserId"), allUserId);
    addListIfAny(form, QStringLiteral("receiverIdList"), receivers);
    // There are no files to send, so the finished form goes out as a plain request instead of an
    // upload.
    postRequest(form, ActWorkRecordNotice);
}

// Runs once per answer: parses the body, then emits the signal that belongs to the action. The
// user data is left unnamed because no case needs it; listeners read it through replyUserData().
void CaseRecord::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const JsonRules::Document document = JsonRules::parseDocument(body);
    const QJsonObject &root = document.object;
    // The id is the one given when the request was sent, so a new action needs both an enum value
    // and a case here. An id without a case, such as the unused 3, ends in the default and emits
    // nothing.
    switch (actionId) {
    case ActAddLawCaseRecord:
        emit signalAddLawCaseRecord(isResultTrue(root));
        break;
    case ActUpdateCaseRecord:
        emit signalUpdateCaseRecord(isResultTrue(root));
        break;
    case ActDeleteRecord:
        emit signalDeleteRecord(isResultTrue(root));
        break;
    case ActGetLawCaseRecordList:
        emit signalGetLawCaseRecordList(CaseRecordNet::parseCaseRecordDataListReply(root));
        break;
    case ActGetLawCaseRecordParameters:
        emit signalgetLawCaseRecordParameters(CaseRecordNet::parseRecordParametersReply(root));
        break;
    case ActGetLawCaseRecordInfo:
        // A record that is gone answers without "bean"; nothing is shown then.
        if (root.contains(QStringLiteral("bean")))
            emit signalGetCaseRecordData(parseCaseRecordData(JsonRules::object(root, "bean")));
        break;
    case ActAddCaseRecordReplay:
        // The reply's fields are read from the root itself, not from a "bean" object as with a
        // single record.
        emit signalAddCaseRecordReplay(parseCaseRecordReply(root));
        break;
    // This answer is a bare array, so it is read from the document's array and not from `root`.
    // The braces are needed because a switch may not jump past the initialization of `persons`
    // into a later case.
    case ActGetUserList: {
        QVector<Network::LawyerInfo> persons;
        parseLawyerInfoList(document.array, persons);
        emit signalgetUserListReplay(persons);
        break;
    }
    case ActWorkRedordExcel:
        emit signalWorkRedordExcel(JsonRules::text(root, "result"));
        break;
    case ActShareLawCaseRecord:
        emit signalShareLawCaseRecord(isResultTrue(root), JsonRules::text(root, "msg"));
        break;
    case ActWorkRecordNotice:
        // The flag is read directly here and not through isResultTrue(), so a change to that
        // helper does not reach this case.
        emit signalWorkRecordNotice(JsonRules::flag(root, "result"));
        break;
    default:
        break;
    }
}
