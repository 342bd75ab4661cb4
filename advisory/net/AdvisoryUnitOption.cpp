/*
 * Sends the advisory unit requests to the service and turns their replies into typed signals. Each
 * request method packs its arguments into text fields and posts them under a controller name, an
 * action name and an AdvisoryUnitNet id; the two edits that carry files build a form and go
 * through uploadFiles instead. The request methods return nothing: a result arrives later in
 * handleReply, which picks the parser and the signal by that same id. A new request therefore
 * needs its id, its method, its signal and its case in the switch.
 */
#include "advisory/net/AdvisoryUnitOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/LogMask.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Used by all requests here except getAdvisoryUnitLawCaseList, which names its own controller.
const QString kUnitController = QStringLiteral("advisoryUnitController");

// Gives the array as one line of JSON without indentation, to be sent as the value of a single
// form field. An empty array gives "[]".
QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Builds the JSON array for the "relation" field, one object per case in the order given. Cases
// that are not linked stay in the array. For unit "7" with case "a" linked and case "b" not, the
// first object holds advisoryUnitId "7" and lawCaseId "a", the second only lawCaseId "b", and both
// have their showType.
QString relationText(const QString &advisoryUnitId, const QVector<AdvisoryUnitNet::UnitRelevanceCase> &cases)
{
    QJsonArray relation;
    for (const AdvisoryUnitNet::UnitRelevanceCase &entry : cases) {
        QJsonObject object{{QStringLiteral("lawCaseId"), entry.lawCaseId}};
        // The presence of this key is what tells a linked case from an unlinked one; there is no
        // separate flag in the object.
        if (entry.linked)
            object.insert(QStringLiteral("advisoryUnitId"), advisoryUnitId);
        object.insert(QStringLiteral("showType"), entry.showType);
        relation.append(object);
    }
    return compact(relation);
}

} // namespace

AdvisoryUnitOption::AdvisoryUnitOption(QObject *parent) : NetworkOption(parent) {}

// The numbers travel as decimal text like the other fields: page 2 with 20 entries goes out as "2"
// and "20". Neither is checked for its range here.
void AdvisoryUnitOption::getAdvisoryunitList(const QString &allUserId, int pageNum, const QString &keyword,
                                             int pageSize, const QString &userData)
{
    post(kUnitController, QStringLiteral("getAdvisoryunitList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("pageNum"), QString::number(pageNum)},
          {QStringLiteral("pageSize"), QString::number(pageSize)}},
         AdvisoryUnitNet::getAdvisoryunitList, userData);
}

// Passes the fields of the unit on without finding out which of them changed, so a member left at
// its default is handed to addField like an edited one. Fill the whole unit before calling, not
// just the edited parts.
void AdvisoryUnitOption::editAdvisoryUnit(const QString &allUserId, const AdvisoryUnitNet::AdvisoryUnit &unit,
                                          const TextList &files, const TextList &delFileIds)
{
    QUrlQuery form = dispatcherForm(kUnitController, QStringLiteral("editAdvisoryUnit"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("advisoryUnitId"), unit.advisoryUnitId);
    addField(form, QStringLiteral("name"), unit.name);
    addField(form, QStringLiteral("type"), unit.type);
    addField(form, QStringLiteral("code"), unit.code);
    addField(form, QStringLiteral("phone"), unit.phone);
    addField(form, QStringLiteral("address"), unit.address);
    addField(form, QStringLiteral("email"), unit.email);
    addField(form, QStringLiteral("level"), QString::number(unit.level));
    addField(form, QStringLiteral("status"), QString::number(unit.status));
    addField(form, QStringLiteral("industryId"), unit.industryId);
    addField(form, QStringLiteral("linkMan"), unit.linkMan);
    addField(form, QStringLiteral("web"), unit.web);
    if (!delFileIds.isEmpty())
        addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(delFileIds));
    uploadFiles(form, AdvisoryUnitNet::editAdvisoryUnit, files, false);
}

// The outcome is a single bool in signalDeleteAdvisoryUnit. Nothing here loads the list again
// afterwards, so a page that shows one has to ask for it.
void AdvisoryUnitOption::deleteAdvisoryUnit(const QString &allUserId, const QString &advisoryUnitId)
{
    post(kUnitController, QStringLiteral("deleteAdvisoryUnit"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         AdvisoryUnitNet::deleteAdvisoryUnit);
}

// The reply holds the unit and its files side by side; handleReply joins them into one record
// before it emits.
void AdvisoryUnitOption::getAdvisoryUnitInfo(const QString &allUserId, const QString &advisoryUnitId)
{
    post(kUnitController, QStringLiteral("getAdvisoryUnitInfo"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         AdvisoryUnitNet::getAdvisoryUnitInfo);
}

void AdvisoryUnitOption::getSignRecordList(const QString &allUserId, const QString &advisoryUnitId)
{
    post(kUnitController, QStringLiteral("getSignRecordList"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         AdvisoryUnitNet::getSignRecordList);
}

// Works like editAdvisoryUnit: the fields come from the record, the files go along as an upload,
// and the answer is a bool.
void AdvisoryUnitOption::editAdvisoryUnitSigningRecord(
    const QString &allUserId, const AdvisoryUnitNet::AdvisoryUnitSigningRecord &record, const TextList &files,
    const TextList &delFileIds)
{
    QUrlQuery form = dispatcherForm(kUnitController, QStringLiteral("editAdvisoryUnitSigningRecord"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("advisoryUnitId"), record.advisoryUnitId);
    // Fixed notation with two decimals: 1234567.5 becomes "1234567.50". The default format of
    // QString::number for a double would give "1.23457e+06" and lose digits.
    addField(form, QStringLiteral("charge"), QString::number(record.charge, 'f', 2));
    addField(form, QStringLiteral("starttime"), record.starttime);
    addField(form, QStringLiteral("endtime"), record.endtime);
    addField(form, QStringLiteral("remarks"), record.remarks);
    addField(form, QStringLiteral("signingRecordId"), record.signingRecordId);
    // Without reminders the field is left out, rather than sent as an empty list.
    if (!record.remindList.isEmpty())
        addField(form, QStringLiteral("remindList"), remindListText(record.remindList));
    // Added without the emptiness check that editAdvisoryUnit makes for the same field.
    addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(delFileIds));
    uploadFiles(form, AdvisoryUnitNet::editAdvisoryUnitSigningRecord, files, false);
}

void AdvisoryUnitOption::deleteSigningRecord(const QString &allUserId, const QString &signingRecordId)
{
    post(kUnitController, QStringLiteral("deleteSigningRecord"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("signingRecordId"), signingRecordId}},
         AdvisoryUnitNet::deleteSigningRecord);
}

// Takes only the unit's id; unlike the other unit queries it sends no allUserId.
void AdvisoryUnitOption::getAdvisoryunitMemberList(const QString &advisoryUnitId)
{
    post(kUnitController, QStringLiteral("getAdvisoryunitMemberList"),
         {{QStringLiteral("advisoryUnitId"), advisoryUnitId}}, AdvisoryUnitNet::getAdvisoryunitMemberList);
}

// A member has no files, so this edit is a plain post and not an upload.
void AdvisoryUnitOption::editAdvisoryUnitMember(const QString &allUserId,
                                                const AdvisoryUnitNet::AdvisoryUnitMember &member)
{
    post(kUnitController, QStringLiteral("editAdvisoryUnitMember"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("name"), member.name},
          {QStringLiteral("phone"), member.phone},
          {QStringLiteral("position"), member.position},
          {QStringLiteral("memberId"), member.memberId},
          {QStringLiteral("role"), member.role},
          {QStringLiteral("advisoryUnitId"), member.advisoryUnitId}},
         AdvisoryUnitNet::editAdvisoryUnitMember);
}

void AdvisoryUnitOption::deleteAdvisoryUnitMember(const QString &allUserId, const QString &memberId)
{
    post(kUnitController, QStringLiteral("deleteAdvisoryUnitMember"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("memberId"), memberId}},
         AdvisoryUnitNet::deleteAdvisoryUnitMember);
}

// Needs no fields. The reply is also unlike the others, as its top level is an array and not an
// object.
void AdvisoryUnitOption::getIndustry()
{
    post(kUnitController, QStringLiteral("getIndustry"), {}, AdvisoryUnitNet::getIndustry);
}

// The status and keyword filters are passed on unchanged, and no filtering is done on the reply
// either.
void AdvisoryUnitOption::getAdvisoryUnitLawCaseList(const QString &allUserId, const QString &advisoryUnitId,
                                                    const QString &status, const QString &keyword,
                                                    const QString &userData)
{
    post(QStringLiteral("lawCaseController"), QStringLiteral("getAdvisoryUnitLawCaseList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("advisoryUnitId"), advisoryUnitId},
          {QStringLiteral("status"), status},
          {QStringLiteral("keyword"), keyword}},
         AdvisoryUnitNet::getAdvisoryUnitLawCaseList, userData);
}

// Sends the given cases in one request, linked and unlinked together; relationText marks which is
// which.
void AdvisoryUnitOption::updateLawCaseRelation(const QString &allUserId, const QString &advisoryUnitId,
                                               const QVector<AdvisoryUnitNet::UnitRelevanceCase> &cases)
{
    FormFields fields{{QStringLiteral("allUserId"), allUserId},
                      {QStringLiteral("advisoryUnitId"), advisoryUnitId}};
    // With no cases the request carries just the two ids and no "relation" field at all, not "[]".
    if (!cases.isEmpty())
        fields.append({QStringLiteral("relation"), relationText(advisoryUnitId, cases)});
    post(kUnitController, QStringLiteral("updateLawCaseRelation"), fields,
         AdvisoryUnitNet::updateLawCaseRelation);
}

void AdvisoryUnitOption::getAdvisoryIndex(const QString &allUserId, const QString &advisoryUnitId)
{
    post(kUnitController, QStringLiteral("getAdvisoryIndex"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         AdvisoryUnitNet::getAdvisoryIndex);
}

void AdvisoryUnitOption::getAdvisoryUnitLawyer(const QString &allUserId, const QString &advisoryUnitId)
{
    post(kUnitController, QStringLiteral("getAdvisoryUnitLawyer"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         AdvisoryUnitNet::getAdvisoryUnitLawyer);
}

// The ids go as one field holding a JSON array, and an empty list is not treated specially. The
// answer is only a bool, so the new lawyers have to be fetched with getAdvisoryUnitLawyer.
void AdvisoryUnitOption::updateAdvisoryUnitLawyer(const QString &allUserId, const QString &advisoryUnitId,
                                                  const TextList &userIds)
{
    post(kUnitController, QStringLiteral("updateAdvisoryUnitLawyer"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("advisoryUnitId"), advisoryUnitId},
          {QStringLiteral("userIds"), toJsonArrayString(userIds)}},
         AdvisoryUnitNet::updateAdvisoryUnitLawyer);
}

// Parses the body once, then chooses by the action id given with the request. Edits and deletions
// emit the bool from isResultTrue, so a failed one is still reported. Some list queries emit
// nothing when the reply has no list, so a page must not count on a signal to end its waiting
// state.
void AdvisoryUnitOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const JsonRules::Document reply = JsonRules::parseDocument(body);
    // A reference into reply, which has to stay alive for the whole switch.
    const QJsonObject &object = reply.object;
    // False when the key is missing or holds something other than an array. An empty array counts
    // as a list, so "no entries" still reaches the page as an empty vector.
    const bool hasList = object.value(QStringLiteral("list")).isArray();
    switch (actionId) {
    case AdvisoryUnitNet::getAdvisoryunitList: {
        AdvisoryUnitNet::AdvisoryUnitList page = AdvisoryUnitNet::parseAdvisoryUnitList(object);
        // Set after parsing, so that it replaces whatever the parser left there. A refused reply
        // is emitted too, and the receiver tells it from an empty page by this flag.
        page.result = !isRefused(object);
        emit signalGetAdvisoryunitList(page);
        break;
    }
    case AdvisoryUnitNet::editAdvisoryUnit:
        emit signalEditAdvisoryUnit(isResultTrue(object));
        break;
    case AdvisoryUnitNet::deleteAdvisoryUnit:
        emit signalDeleteAdvisoryUnit(isResultTrue(object));
        break;
    case AdvisoryUnitNet::getAdvisoryUnitInfo: {
        AdvisoryUnitNet::AdvisoryUnit unit =
            AdvisoryUnitNet::parseAdvisoryUnit(JsonRules::object(object, QStringLiteral("bean")));
        // The files lie next to "bean" in the reply, not inside it, so parsing the bean alone
        // would not pick them up.
        parseFileModelList(JsonRules::array(object, QStringLiteral("fileList")), unit.fileList);
        emit signalGetAdvisoryUnitInfo(unit);
        break;
    }
    case AdvisoryUnitNet::getSignRecordList:
        // Without a list the signal is held back, so a receiver is not handed an empty vector that
        // looks like "no records".
        if (hasList) {
            QVector<AdvisoryUnitNet::AdvisoryUnitSigningRecord> records;
            AdvisoryUnitNet::parseSigningRecordList(JsonRules::array(object, QStringLiteral("list")),
                                                    records);
            emit signalGetSignRecordList(records);
        }
        break;
    case AdvisoryUnitNet::editAdvisoryUnitSigningRecord:
        emit signalEditAdvisoryUnitSigningRecord(isResultTrue(object));
        break;
    case AdvisoryUnitNet::deleteSigningRecord:
        emit signaldeleteSigningRecord(isResultTrue(object));
        break;
    case AdvisoryUnitNet::getAdvisoryunitMemberList:
        qCDebug(lcNet).noquote() << "lsit---->" << LogMask::body(body);
        if (hasList) {
            QVector<AdvisoryUnitNet::AdvisoryUnitMember> members;
            AdvisoryUnitNet::parseAdvisoryUnitMemberList(JsonRules::array(object, QStringLiteral("list")),
                                                         members);
            emit signalGetAdvisoryunitMemberList(members);
        }
        break;
    case AdvisoryUnitNet::editAdvisoryUnitMember:
        emit signalEditAdvisoryUnitMember(isResultTrue(object));
        break;
    case AdvisoryUnitNet::deleteAdvisoryUnitMember:
        emit signalDeleteAdvisoryUnitMember(isResultTrue(object));
        break;
    case AdvisoryUnitNet::getIndustry: {
        // The industries come as a bare array.
        QVector<Network::CommonStrPair> industries;
        parseCommonStrPairList(reply.array, industries);
        emit signalGetIndustry(industries);
        break;
    }
    case AdvisoryUnitNet::getAdvisoryUnitLawCaseList: {
        qCDebug(lcNet).noquote() << "AdvisoryUnitNet::Action::getAdvisoryUnitLawCaseList = "
                                 << LogMask::body(body);
        // Not guarded by hasList, unlike the signing records and members: the signal is emitted
        // for a reply without a list too.
        QVector<AdvisoryUnitNet::UnitRelevanceCase> cases;
        AdvisoryUnitNet::parseUnitRelevanceCaseList(JsonRules::array(object, QStringLiteral("list")), cases);
        emit signalGetAdvisoryUnitLawCaseList(cases);
        break;
    }
    case AdvisoryUnitNet::updateLawCaseRelation:
        emit signalUpdateLawCaseRelation(isResultTrue(object));
        break;
    case AdvisoryUnitNet::getAdvisoryIndex:
        qCDebug(lcNet).noquote() << "getAdvisoryIndex = " << LogMask::body(body);
        // The parser gets the whole reply object, not a nested one.
        emit signalGetAdvisoryIndex(AdvisoryUnitNet::parseUnitbenchInfo(object));
        break;
    case AdvisoryUnitNet::getAdvisoryUnitLawyer:
        // Tests only that the key is present, not that it holds an array as hasList does.
        if (object.contains(QStringLiteral("list"))) {
            QVector<Network::LawyerInfo> lawyers;
            parseLawyerInfoList(JsonRules::array(object, QStringLiteral("list")), lawyers);
            emit signalGetAdvisoryUnitLawyer(lawyers);
        }
        break;
    case AdvisoryUnitNet::updateAdvisoryUnitLawyer:
        emit signalUpdateAdvisoryUnitLawyer(isResultTrue(object));
        break;
    // An id without a case above is dropped without a signal.
    default:
        break;
    }
}
