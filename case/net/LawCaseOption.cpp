/*
 * Sends the requests of the case area and turns their answers into signals. A request method
 * records its action in currentAction, builds the form fields and hands them with that action to
 * post, postRequest or uploadFiles of the base class; it returns nothing. The answer comes in
 * later through handleReply, which parses the body and offers it to handleCaseReply first and then
 * to handleFlowReply. The action number alone decides how the JSON is read and which signal goes
 * out, so a new request needs both a sending method and a matching case.
 */
#include "case/net/LawCaseOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace LawCaseNet;

namespace {

// These two names go out as the controller of a request: postCase uses the first, postFlow the
// second. An action sent under the wrong one asks a different controller.
const QString kCaseController = QStringLiteral("lawCaseController");
const QString kFlowController = QStringLiteral("lawCaseFlowController");

// Puts a JSON array into one form field as text without line breaks or indentation. An empty array
// gives "[]", not an empty string, which is why callers that want the field left out test for
// emptiness first.
QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Amounts travel as text with two decimals ("1500.00").
QString moneyText(const QVector<LawCaseMoney> &payments)
{
    // The 'f' format with two digits avoids exponents and uses a point whatever the locale: 1500
    // becomes "1500.00" and 99.999 is rounded to "100.00". readLawCaseMoney reads the same three
    // keys back.
    QJsonArray array;
    for (const LawCaseMoney &payment : payments)
        array.append(QJsonObject{{QStringLiteral("lawCaseId"), payment.lawCaseId},
                                 {QStringLiteral("paymoney"), QString::number(payment.paymoney, 'f', 2)},
                                 {QStringLiteral("paydate"), payment.paydate}});
    return compact(array);
}

// Relies on RoleContact::toJson for the keys, so the text of a party changes together with that
// method.
QString roleText(const QVector<RoleContact> &parties)
{
    QJsonArray array;
    for (const RoleContact &party : parties)
        array.append(party.toJson());
    return compact(array);
}

// Sends just the contact's identifier and name; other members a principal may have do not reach
// the service.
QString principalText(const QVector<CasePrincipal> &principals)
{
    QJsonArray array;
    for (const CasePrincipal &principal : principals)
        array.append(QJsonObject{{QStringLiteral("contactsId"), principal.contactsId},
                                 {QStringLiteral("name"), principal.name}});
    return compact(array);
}

// A list field that the service wants left out when the list is empty.
void addListField(QUrlQuery &form, const QString &key, const TextList &values)
{
    // An empty list therefore looks the same to the service as a list that was never given. Do not
    // use this helper where "now empty" has to be told apart from "unchanged".
    if (!values.isEmpty())
        NetworkOption::addField(form, key, NetworkOption::toJsonArrayString(values));
}

// Same rule as addListField, but the text comes from remindListText because a reminder is a record
// and not a plain string.
void addRemindList(QUrlQuery &form, const QVector<RemindInfo> &reminds)
{
    if (!reminds.isEmpty())
        NetworkOption::addField(form, QStringLiteral("remindList"), remindListText(reminds));
}

// The other way of sending a list: one field per value under the same key, in list order and with
// duplicates kept. Three ids give three fields, an empty list gives none. Which of the two forms a
// request takes depends on its action, so they are not interchangeable.
void addRepeated(QUrlQuery &form, const QString &key, const TextList &values)
{
    for (const QString &value : values)
        NetworkOption::addField(form, key, value);
}

// Lets the reply handlers write keys as plain literals. The key is taken as Latin-1, which is
// enough for the ASCII keys used here.
QString text(const QJsonObject &object, const char *key)
{
    return JsonRules::text(object, QString::fromLatin1(key));
}

// A missing "result" counts as false, so a receiver cannot tell a refusal from an answer without
// that key. Some cases below use isResultTrue instead; keep the one each action has.
bool resultFlag(const QJsonObject &object)
{
    return JsonRules::flag(object, QStringLiteral("result"));
}

// For answers that wrap their rows in an object under "list"; others are a bare array at the top
// level and are read from there.
QJsonArray listOf(const QJsonObject &object)
{
    return JsonRules::array(object, QStringLiteral("list"));
}

// Starts from a fresh list, which matters because parseCommonReplyList appends to what it is
// given.
QVector<CaseCommonReply> dictionary(const QJsonArray &array)
{
    QVector<CaseCommonReply> list;
    LawCaseOption::parseCommonReplyList(array, list);
    return list;
}

// Wraps the filling reader in a function that returns its list, so a handler can pass the result
// straight into a signal.
QVector<Network::CaseFile> caseFiles(const QJsonArray &array)
{
    QVector<Network::CaseFile> list;
    parseCaseFileList(array, list);
    return list;
}

// Used for the two answers that group documents by user, where caseFiles would expect plain file
// entries.
QVector<LawCaseDocListByUserReply> docGroups(const QJsonArray &array)
{
    QVector<LawCaseDocListByUserReply> list;
    readLawCaseDocListByUserReplies(array, list);
    return list;
}

} // namespace

LawCaseOption::LawCaseOption(QObject *parent) : NetworkOption(parent) {}

// The usual path for requests to the case controller whose fields are known up front. The name of
// the action and the actId are given separately, so two actions can share one service call, as the
// download variants below do.
void LawCaseOption::postCase(Action action, const QString &actId, const FormFields &fields,
                             const QString &userData)
{
    // Has to come before the send, which passes currentAction on as the number the answer will be
    // matched by. With the old value left in place, the answer would be read as that of an earlier
    // request.
    currentAction = action;
    post(kCaseController, actId, fields, currentAction, userData);
}

// Shared by creating and updating a case, which differ in the action, the actId and the second
// key: "allOfficeId" when creating, "lawCaseId" when updating. A field added here goes out with
// both.
void LawCaseOption::postCaseForm(Action action, const QString &allUserId, const QString &secondKey,
                                 const QString &secondValue, const AddCaseInfo &caseInfo,
                                 const QString &advisoryUnitId)
{
    currentAction = action;
    // Any action other than addLawCase is sent as updateLawCaseInfo. The enumerators need the
    // LawCaseNet:: prefix, since inside the class the bare name finds the method of the same name.
    QUrlQuery form = dispatcherForm(kCaseController, action == LawCaseNet::addLawCase
                                                         ? QStringLiteral("addLawCase")
                                                         : QStringLiteral("updateLawCaseInfo"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, secondKey, secondValue);
    addField(form, QStringLiteral("advisoryUnitId"), advisoryUnitId);
    addField(form, QStringLiteral("name"), caseInfo.name);
    addField(form, QStringLiteral("causenatureId"), caseInfo.causenatureId);
    addField(form, QStringLiteral("hearprocedureId"), caseInfo.hearprocedureId);
    addField(form, QStringLiteral("litigationroleId"), caseInfo.litigationroleId);
    addField(form, QStringLiteral("causeId"), caseInfo.causeId);
    // Causes and members are repeated fields, while parties, payments and principals below each
    // travel as one JSON text.
    for (const QString &cause : caseInfo.causeNames)
        addField(form, QStringLiteral("causeNames"), cause);
    addField(form, QStringLiteral("targetmoney"), caseInfo.targetmoney);
    addField(form, QStringLiteral("servermoney"), caseInfo.servermoney);
    addField(form, QStringLiteral("courtId"), caseInfo.courtId);
    addField(form, QStringLiteral("starttime"), caseInfo.starttime);
    addField(form, QStringLiteral("chargeTypeId"), caseInfo.chargeTypeId);
    addField(form, QStringLiteral("description"), caseInfo.description);
    addField(form, QStringLiteral("casenum"), caseInfo.casenum);
    addField(form, QStringLiteral("courtnum"), caseInfo.courtnum);
    addField(form, QStringLiteral("courtname"), caseInfo.courtname);
    // With no parties the field is left out altogether instead of being sent as "[]"; payments and
    // principals follow the same rule. An update with an empty list thus says nothing about the
    // parties.
    if (!caseInfo.caseRole.isEmpty())
        addField(form, QStringLiteral("caseRole"), roleText(caseInfo.caseRole));
    if (!caseInfo.lawCaseMoney.isEmpty())
        addField(form, QStringLiteral("lawCaseMoney"), moneyText(caseInfo.lawCaseMoney));
    // Two members give two lawCaseMember fields, each with one value; with no members the loop
    // adds nothing.
    for (const QString &member : caseInfo.lawCaseMember)
        addField(form, QStringLiteral("lawCaseMember"), member);
    if (!caseInfo.lawCasePrincipal.isEmpty())
        addField(form, QStringLiteral("lawCasePrincipal"), principalText(caseInfo.lawCasePrincipal));
    postRequest(form, currentAction);
}

// The answer is read by readAddCaseReply and holds the new case in its short form, not the full
// detail that an update returns.
void LawCaseOption::addLawCase(const QString &allUserId, const QString &allOfficeId,
                               const AddCaseInfo &caseInfo, const QString &advisoryUnitId)
{
    postCaseForm(LawCaseNet::addLawCase, allUserId, QStringLiteral("allOfficeId"), allOfficeId, caseInfo,
                 advisoryUnitId);
}

// The answer has the same shape as that of getLawCaseInfo and arrives as a CaseDetailTwo, so a
// receiver can treat both alike.
void LawCaseOption::updateLawCaseInfo(const QString &allUserId, const QString &lawCaseId,
                                      const AddCaseInfo &caseInfo, const QString &advisoryUnitId)
{
    postCaseForm(LawCaseNet::updateLawCaseInfo, allUserId, QStringLiteral("lawCaseId"), lawCaseId, caseInfo,
                 advisoryUnitId);
}

// The argument braces list key and value pairs; the keys have to match the service's spelling
// exactly, as nothing here checks them.
void LawCaseOption::getLawCaseInfo(const QString &allUserId, const QString &lawCaseId)
{
    postCase(LawCaseNet::getLawCaseInfo, QStringLiteral("getLawCaseInfo"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseId"), lawCaseId}});
}

// The status is passed on as the caller gives it; the name of the method does not set it. The
// signal reports success alone, so the receiver has to know the new status itself.
void LawCaseOption::closeLawCase(const QString &allUserId, const QString &lawCaseId, const QString &status,
                                 const QString &content)
{
    postCase(LawCaseNet::closeLawCase, QStringLiteral("closeLawCase"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("status"), status},
              {QStringLiteral("content"), content}});
}

// Success comes back as a bare bool without the case's identifier, so the receiver must remember
// which case it asked about. The same holds for closing, deleting and pinning.
void LawCaseOption::quitLawCase(const QString &allUserId, const QString &lawCaseId)
{
    postCase(LawCaseNet::quitLawCase, QStringLiteral("quitLawCase"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseId"), lawCaseId}});
}

// Only asks the service; lists already held by the caller still contain the case until the caller
// removes it or loads them again.
void LawCaseOption::deleteLawCase(const QString &allUserId, const QString &lawCaseId)
{
    postCase(LawCaseNet::deleteLawCase, QStringLiteral("deleteLawCase"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseId"), lawCaseId}});
}

// The value matches LawCase::top, where 1 stands for a pinned case. It is sent as decimal text,
// without a check of its range.
void LawCaseOption::updateLawCaseTop(const QString &allUserId, const QString &lawCaseId, int top)
{
    postCase(LawCaseNet::updateLawCaseTop, QStringLiteral("updateLawCaseTop"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("top"), QString::number(top)}});
}

// The parameters are all strings, so the compiler will not notice two in the wrong order. The
// order also differs from updateLawCaseRoleContact, which takes the entry's id between rolename
// and phone.
void LawCaseOption::addLawCaseRoleContact(const QString &allUserId, const QString &lawCaseId,
                                          const QString &name, const QString &rolename, const QString &phone,
                                          const QString &unit, const QString &address,
                                          const QString &contactsId, const QString &email)
{
    postCase(LawCaseNet::addLawCaseRoleContact, QStringLiteral("addLawCaseRoleContact"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("name"), name},
              {QStringLiteral("rolename"), rolename},
              {QStringLiteral("phone"), phone},
              {QStringLiteral("unit"), unit},
              {QStringLiteral("address"), address},
              {QStringLiteral("contactsId"), contactsId},
              {QStringLiteral("email"), email}});
}

// Sends the whole party again, not just what changed. `id` picks the entry to update; contactsId
// is simply one of its values.
void LawCaseOption::updateLawCaseRoleContact(const QString &allUserId, const QString &lawCaseId,
                                             const QString &name, const QString &rolename, const QString &id,
                                             const QString &phone, const QString &unit,
                                             const QString &address, const QString &contactsId,
                                             const QString &email)
{
    postCase(LawCaseNet::updateLawCaseRoleContact, QStringLiteral("updateLawCaseRoleContact"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("name"), name},
              {QStringLiteral("rolename"), rolename},
              {QStringLiteral("phone"), phone},
              {QStringLiteral("id"), id},
              {QStringLiteral("unit"), unit},
              {QStringLiteral("address"), address},
              {QStringLiteral("contactsId"), contactsId},
              {QStringLiteral("email"), email}});
}

// Takes RoleContact::id, not contactsId. The method adds no user or case of its own, so the
// entry's id is all that names the party.
void LawCaseOption::deleteLawCaseRoleContact(const QString &id)
{
    postCase(LawCaseNet::deleteLawCaseRoleContact, QStringLiteral("deleteLawCaseRoleContact"),
             {{QStringLiteral("id"), id}});
}

// Answered with a Members record. getLawCaseUserList below also concerns the people of a case, but
// yields AdvisoryUnitMember entries.
void LawCaseOption::getLawCaseMember(const QString &allUserId, const QString &lawCaseId)
{
    postCase(LawCaseNet::getLawCaseMember, QStringLiteral("getLawCaseMember"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseId"), lawCaseId}});
}

// Builds its form by hand because memberIds is a repeated field. The answer carries both the
// resulting member list and a success flag.
void LawCaseOption::updateLawCaseMember(const QString &allUserId, const QString &lawCaseId,
                                        const QVector<QString> &memberIds)
{
    currentAction = LawCaseNet::updateLawCaseMember;
    QUrlQuery form = dispatcherForm(kCaseController, QStringLiteral("updateLawCaseMember"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    // Ids go out in the order given, and duplicates are not removed. An empty vector still sends
    // the request, just without this field.
    for (const QString &memberId : memberIds)
        addField(form, QStringLiteral("memberIds"), memberId);
    postRequest(form, currentAction);
}

// The case is the only parameter; the people come back under "list" and are read by the
// AdvisoryUnitNet parser.
void LawCaseOption::getLawCaseUserList(const QString &lawCaseId)
{
    postCase(LawCaseNet::getLawCaseUserList, QStringLiteral("getLawCaseUserList"),
             {{QStringLiteral("lawCaseId"), lawCaseId}});
}

// Unlike its neighbours it takes no user id and asks currentUserId() for it, so the caller cannot
// act for another user here.
void LawCaseOption::updateLawCaseUser(const QString &lawCaseId, const QStringList &userIdList)
{
    currentAction = LawCaseNet::updateLawCaseUser;
    // The service expects the user ahead of the dispatcher fields here.
    QUrlQuery form;
    // Adding the dispatcher fields by hand replaces dispatcherForm. Switching to that helper would
    // change the order of the fields.
    addField(form, QStringLiteral("allUserId"), currentUserId());
    addField(form, QStringLiteral("urlId"), kCaseController);
    addField(form, QStringLiteral("actId"), QStringLiteral("updateLawCaseUser"));
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    // The list is one JSON field and is added even when it is empty, in contrast to addListField,
    // which would drop it.
    addField(form, QStringLiteral("userIdList"), toJsonArrayString(userIdList));
    postRequest(form, currentAction);
}

// Asks for one page of cases; filters go to the service as given, and nothing is filtered or
// sorted on this side. The page in the answer is limited by readLawCaseReply, whatever pageSize
// asked for.
void LawCaseOption::getLawCaseList(const QString &allUserId, int pageNum, const QString &status,
                                   const QString &order, const QString &parameter, const QString &jointType,
                                   const QString &keyword, const QString &advisoryUnitId,
                                   const QString &causenatureId, const QString &tagId, int pageSize,
                                   const QString &caseManage, const QString &userData)
{
    postCase(LawCaseNet::getLawCaseList, QStringLiteral("getLawCaseList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("pageNum"), QString::number(pageNum)},
              {QStringLiteral("status"), status},
              {QStringLiteral("order"), order},
              {QStringLiteral("parameter"), parameter},
              {QStringLiteral("jointType"), jointType},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("advisoryUnitId"), advisoryUnitId},
              {QStringLiteral("causenatureId"), causenatureId},
              {QStringLiteral("tagId"), tagId},
              {QStringLiteral("pageSize"), QString::number(pageSize)},
              {QStringLiteral("caseManage"), caseManage}},
             userData);
}

// userData travels with the request, but signalGetLawCaseFileList passes on just the file page.
void LawCaseOption::getLawCaseFileList(const QString &allUserId, const QString &keyword, int pageNum,
                                       const QString &userData)
{
    postCase(LawCaseNet::getLawCaseFileList, QStringLiteral("getLawCaseFileList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("pageNum"), QString::number(pageNum)},
              {QStringLiteral("keyword"), keyword}},
             userData);
}

// The first of the dictionary requests: each is answered by a bare array, read through
// dictionary(), and reported by its own signal because the entries look alike.
void LawCaseOption::getCausenature(const QString &allUserId)
{
    postCase(LawCaseNet::getCausenature, QStringLiteral("getCausenature"),
             {{QStringLiteral("allUserId"), allUserId}});
}

// The key is "causeNatureId" with a capital N here and in the two methods below, while saving a
// case and listing cases use "causenatureId". JSON and form keys are matched by exact spelling, so
// do not unify them.
void LawCaseOption::getCause(const QString &allUserId, const QString &causeNatureId, const QString &keyword,
                             const QString &userData)
{
    postCase(LawCaseNet::getCause, QStringLiteral("getCause"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("causeNatureId"), causeNatureId},
              {QStringLiteral("keyword"), keyword}},
             userData);
}

// Sends the case type along, so a caller should ask again when the user picks another type.
void LawCaseOption::getHearprocedure(const QString &allUserId, const QString &causeNatureId)
{
    postCase(LawCaseNet::getHearprocedure, QStringLiteral("getHearprocedure"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("causeNatureId"), causeNatureId}});
}

// Depends on two earlier choices, the case type and the procedure; entries fetched for another
// pair do not answer this one.
void LawCaseOption::getLitigationrole(const QString &allUserId, const QString &causeNatureId,
                                      const QString &hearprocedureId)
{
    postCase(LawCaseNet::getLitigationrole, QStringLiteral("getLitigationrole"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("causeNatureId"), causeNatureId},
              {QStringLiteral("hearprocedureId"), hearprocedureId}});
}

// Takes no case type, unlike getLitigationrole, and reports through a separate signal, so
// receivers of one do not see the other's entries.
void LawCaseOption::getAllCaseRole(const QString &allUserId)
{
    postCase(LawCaseNet::getAllCaseRole, QStringLiteral("getAllCaseRole"),
             {{QStringLiteral("allUserId"), allUserId}});
}

// The entries supply the values that a case stores as chargeTypeId and chargeTypeName.
void LawCaseOption::getLawChargeType(const QString &allUserId)
{
    postCase(LawCaseNet::getLawChargeType, QStringLiteral("getLawChargeType"),
             {{QStringLiteral("allUserId"), allUserId}});
}

// The keyword is not part of the signal. A receiver that searches while the user types sees just
// the entries and must not assume that they belong to its latest keyword.
void LawCaseOption::getAllCourt(const QString &allUserId, const QString &keyword, const QString &userData)
{
    postCase(LawCaseNet::getAllCourt, QStringLiteral("getAllCourt"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("keyword"), keyword}}, userData);
}

// The answer holds plain strings under "list", not records, and is reported as a string list.
void LawCaseOption::getLawCaseCloseRecord(const QString &allUserId)
{
    postCase(LawCaseNet::getLawCaseCloseRecord, QStringLiteral("getLawCaseCloseRecord"),
             {{QStringLiteral("allUserId"), allUserId}});
}

// For requests that need repeated or optional fields. It sets currentAction and returns a form
// that already holds the dispatcher fields; the caller adds its own fields and then sends the form
// itself. Nothing goes out until then.
QUrlQuery LawCaseOption::startForm(Action action, const QString &urlId, const QString &actId)
{
    currentAction = action;
    return dispatcherForm(urlId, actId);
}

// Counterpart of postCase for the flow controller. It takes no userData, and handleFlowReply gets
// none either, so a flow answer cannot be tied to a caller's own mark.
void LawCaseOption::postFlow(Action action, const QString &actId, const FormFields &fields)
{
    currentAction = action;
    post(kFlowController, actId, fields, currentAction);
}

// The answer is a bare array of files. userData is not in its signal; the variant below exists for
// callers that need it back.
void LawCaseOption::getLawCaseDocList(const QString &allUserId, const QString &keyword,
                                      const QString &lawCaseId, const QString &order,
                                      const QString &parentNodeId, const QString &fileModule,
                                      const QString &userData)
{
    postCase(LawCaseNet::getLawCaseDocList, QStringLiteral("getLawCaseDocList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("parentNodeId"), parentNodeId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("order"), order},
              {QStringLiteral("fileModule"), fileModule}},
             userData);
}

// Makes the same service call as getLawCaseDocList, with the same actId and fields, but under an
// action of its own. Listeners that show the folder are therefore not disturbed by a listing
// fetched for a download, and the signal returns userData. Note that userData comes first in the
// parameters here, not last.
void LawCaseOption::getLawCaseDocListDownload(const QString &userData, const QString &allUserId,
                                              const QString &keyword, const QString &lawCaseId,
                                              const QString &order, const QString &parentNodeId,
                                              const QString &fileModule)
{
    postCase(LawCaseNet::getLawCaseDocListDownload, QStringLiteral("getLawCaseDocList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("parentNodeId"), parentNodeId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("order"), order},
              {QStringLiteral("fileModule"), fileModule}},
             userData);
}

// Takes no sort order, and the answer groups the documents by user, so it needs docGroups instead
// of caseFiles.
void LawCaseOption::getLawCaseDocListByUser(const QString &allUserId, const QString &lawCaseId,
                                            const QString &parentNodeId, const QString &keyword,
                                            const QString &fileModule, const QString &userData)
{
    postCase(LawCaseNet::getLawCaseDocListByUser, QStringLiteral("getLawCaseDocListByUser"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("parentNodeId"), parentNodeId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("fileModule"), fileModule}},
             userData);
}

// Sends no parent node or keyword, so the request is not tied to one folder; fileType is a number
// and goes out as text.
void LawCaseOption::getAllLawCaseDocList(const QString &allUserId, const QString &lawCaseId,
                                         const QString &fileModule, int fileType)
{
    postCase(LawCaseNet::getAllLawCaseDocList, QStringLiteral("getAllLawCaseDocList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("fileModule"), fileModule},
              {QStringLiteral("fileType"), QString::number(fileType)}});
}

// Mirrors getLawCaseDocList for the material documents, but has no fileModule field.
void LawCaseOption::getLawCaseMaterialDocList(const QString &allUserId, const QString &keyword,
                                              const QString &lawCaseId, const QString &order,
                                              const QString &parentNodeId, const QString &userData)
{
    postCase(LawCaseNet::getLawCaseMaterialDocList, QStringLiteral("getLawCaseMaterialDocList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("parentNodeId"), parentNodeId},
              {QStringLiteral("order"), order}},
             userData);
}

// Shares the actId of getLawCaseMaterialDocList and differs by its action, in the same way as
// getLawCaseDocListDownload. Here too userData is the first parameter and comes back with the
// signal.
void LawCaseOption::getLawCaseMaterialDocListDownload(const QString &userData, const QString &allUserId,
                                                      const QString &keyword, const QString &lawCaseId,
                                                      const QString &order, const QString &parentNodeId)
{
    postCase(LawCaseNet::getLawCaseMaterialDocListDownload, QStringLiteral("getLawCaseMaterialDocList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("parentNodeId"), parentNodeId},
              {QStringLiteral("order"), order}},
             userData);
}

// The small "l" in "getlawCase" is part of the actId that is sent. Tidying the method's name must
// leave the string as it is.
void LawCaseOption::getlawCaseMaterialDocListByUser(const QString &allUserId, const QString &lawCaseId,
                                                    const QString &parentNodeId, const QString &keyword,
                                                    const QString &userData)
{
    postCase(LawCaseNet::getlawCaseMaterialDocListByUser, QStringLiteral("getlawCaseMaterialDocListByUser"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("parentNodeId"), parentNodeId},
              {QStringLiteral("keyword"), keyword}},
             userData);
}

// Needs just the user and the case. The answer is a flat array of files, read like the other
// listings.
void LawCaseOption::getAlllawCaseMaterialDocList(const QString &allUserId, const QString &lawCaseId)
{
    postCase(LawCaseNet::getAlllawCaseMaterialDocList, QStringLiteral("getAlllawCaseMaterialDocList"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseId"), lawCaseId}});
}

// The answer is an object holding a description and, under "list", files; both go out in one
// signal.
void LawCaseOption::getLawCaseDocInfo(const QString &allUserId, const QString &lawCaseId, const QString &id,
                                      const QString &userData)
{
    postCase(LawCaseNet::getLawCaseDocInfo, QStringLiteral("getLawCaseDocInfo"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("id"), id}},
             userData);
}

// Answered with two lists of people, those who may see the document and those who may not. Its
// counterpart below sends a single list of ids together with the type.
void LawCaseOption::getLawCaseDocSecret(const QString &allUserId, const QString &lawCaseId,
                                        const QString &lawCaseDocId, const QString &type,
                                        const QString &userData)
{
    postCase(LawCaseNet::getLawCaseDocSecret, QStringLiteral("getLawCaseDocSecret"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("lawCaseDocId"), lawCaseDocId},
              {QStringLiteral("type"), type}},
             userData);
}

// No signal follows this request, whatever the outcome. A caller that needs the new state has to
// ask for it with getLawCaseDocSecret.
void LawCaseOption::updateLawCaseDocSecret(const QString &allUserId, const QString &lawCaseId,
                                           const QString &lawCaseDocId, const TextList &userIds,
                                           const QString &type)
{
    QUrlQuery form = startForm(LawCaseNet::updateLawCaseDocSecret, kCaseController,
                               QStringLiteral("updateLawCaseDocSecret"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("lawCaseDocId"), lawCaseDocId);
    addField(form, QStringLiteral("type"), type);
    // With no users the request goes out without a userIds field, leaving the type to speak for
    // itself.
    addRepeated(form, QStringLiteral("userIds"), userIds);
    postRequest(form, currentAction);
}

// The signal says only whether sharing worked; it does not name the document.
void LawCaseOption::shareLawCaseDoc(const QString &allUserId, const QString &lawCaseDocId)
{
    postCase(LawCaseNet::shareLawCaseDoc, QStringLiteral("shareLawCaseDoc"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseDocId"), lawCaseDocId}});
}

// Returns all stages of a case in one array. Several flow requests answer with a mere code, so
// this is the way to get the stages again after such a change.
void LawCaseOption::getLawCaseFlowStage(const QString &allUserId, const QString &lawCaseId)
{
    postFlow(LawCaseNet::getLawCaseFlowStage, QStringLiteral("getLawCaseFlowStage"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseId"), lawCaseId}});
}

// `sort` is text and is not checked here. The answer has the same shape as that of a rename, but
// the two have separate signals.
void LawCaseOption::addLawCaseFlowStage(const QString &allUserId, const QString &name,
                                        const QString &lawCaseId, const QString &sort)
{
    postFlow(LawCaseNet::addLawCaseFlowStage, QStringLiteral("addLawCaseFlowStage"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("name"), name},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("sort"), sort}});
}

// Sends a new name for an existing stage. The last parameter is the stage's id, whereas
// addLawCaseFlowStage has the sort value there, and both are strings.
void LawCaseOption::updateLawCaseFlowStage(const QString &allUserId, const QString &name,
                                           const QString &lawCaseId, const QString &stageId)
{
    postFlow(LawCaseNet::updateLawCaseFlowStage, QStringLiteral("updateLawCaseFlowStage"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("name"), name},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("stageId"), stageId}});
}

// Reports the service's "code" as text; judging whether it means success is left to the receiver.
void LawCaseOption::deleteLawCaseFlowStage(const QString &allUserId, const QString &stageId)
{
    postFlow(LawCaseNet::deleteLawCaseFlowStage, QStringLiteral("deleteLawCaseFlowStage"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("stageId"), stageId}});
}

// Sends the ids in list order, so the caller has to pass them in the order the stages should take.
// No signal tells when it is done, because handleFlowReply has no case for this action.
void LawCaseOption::updateStageSort(const QString &allUserId, const TextList &stageIds)
{
    QUrlQuery form =
        startForm(LawCaseNet::updateStageSort, kFlowController, QStringLiteral("updateStageSort"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addRepeated(form, QStringLiteral("stageIds"), stageIds);
    postRequest(form, currentAction);
}

// Two case ids stand next to each other as strings; swapping them compiles and reverses the roles
// of the two cases.
void LawCaseOption::importLawCaseFlowStage(const QString &allUserId, const QString &lawCaseId,
                                           const QString &importLawCaseId, const QString &saveTemplet)
{
    postFlow(LawCaseNet::importLawCaseFlowStage, QStringLiteral("importLawCaseFlowStage"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("importLawCaseId"), importLawCaseId},
              {QStringLiteral("saveTemplet"), saveTemplet}});
}

// Creates an entry below a stage, so it takes a stageId; the update below names the entry itself
// by stageLinkId. The text fields go into the form and the files go along as paths.
void LawCaseOption::addLawCaseFlowStageLinkRecord(const QString &allUserId, const QString &name,
                                                  const QString &lawCaseId, const QString &stageId,
                                                  const QString &starttime, const QString &overtime,
                                                  const QString &content, const TextList &userList,
                                                  const TextList &filePaths,
                                                  const QVector<RemindInfo> &remindList)
{
    QUrlQuery form = startForm(LawCaseNet::addLawCaseFlowStageLinkRecord, kFlowController,
                               QStringLiteral("addLawCaseFlowStageLinkRecord"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("name"), name);
    addField(form, QStringLiteral("stageId"), stageId);
    addField(form, QStringLiteral("starttime"), starttime);
    addField(form, QStringLiteral("overtime"), overtime);
    addField(form, QStringLiteral("content"), content);
    // People and reminders are left out when empty, while the fields above are handed over in any
    // case.
    addListField(form, QStringLiteral("userList"), userList);
    addRemindList(form, remindList);
    // Sent through uploadFiles instead of postRequest because files may belong to it. The same
    // path is taken when filePaths is empty.
    uploadFiles(form, currentAction, filePaths, false);
}

// Can remove old files and add new ones in a single request: delFileIdList holds ids the service
// already knows, filePaths holds paths on this machine. Both are string lists, with userList
// between them, so watch the order of the arguments.
void LawCaseOption::updateLawCaseFlowStageLinkRecord(const QString &allUserId, const QString &lawCaseId,
                                                     const QString &name, const QString &stageLinkId,
                                                     const QString &starttime, const QString &overtime,
                                                     const QString &content, const TextList &delFileIdList,
                                                     const TextList &userList, const TextList &filePaths,
                                                     const QVector<RemindInfo> &remindList)
{
    QUrlQuery form = startForm(LawCaseNet::updateLawCaseFlowStageLinkRecord, kFlowController,
                               QStringLiteral("updateLawCaseFlowStageLinkRecord"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("stageLinkId"), stageLinkId);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("name"), name);
    addField(form, QStringLiteral("starttime"), starttime);
    addField(form, QStringLiteral("overtime"), overtime);
    addField(form, QStringLiteral("content"), content);
    // Without files to delete the field is missing, so the request does not mention the existing
    // files.
    addListField(form, QStringLiteral("delFileIdList"), delFileIdList);
    addListField(form, QStringLiteral("userList"), userList);
    addRemindList(form, remindList);
    uploadFiles(form, currentAction, filePaths, false);
}

// The code from the answer arrives as text and without the entry's id, so the receiver has to
// remember what it deleted.
void LawCaseOption::deleteLawCaseFlowStageLink(const QString &allUserId, const QString &stageLinkId)
{
    postFlow(LawCaseNet::deleteLawCaseFlowStageLink, QStringLiteral("deleteLawCaseFlowStageLink"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("stageLinkId"), stageLinkId}});
}

// The entry's id is enough; neither the case nor the stage has to be known.
void LawCaseOption::getLawCaseFlowStageLinkDetails(const QString &allUserId, const QString &stageLinkId)
{
    postFlow(LawCaseNet::getLawCaseFlowStageLinkDetails, QStringLiteral("getLawCaseFlowStageLinkDetails"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("stageLinkId"), stageLinkId}});
}

// The answer gives a code and a message, and both are passed on unread so that the receiver can
// show the service's own words.
void LawCaseOption::updateLawCaseFlowStageLinkStatus(const QString &allUserId, int status,
                                                     const QString &stageLinkId)
{
    postFlow(LawCaseNet::updateLawCaseFlowStageLinkStatus, QStringLiteral("updateLawCaseFlowStageLinkStatus"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("status"), QString::number(status)},
              {QStringLiteral("stageLinkId"), stageLinkId}});
}

// "Memeber" is also how the actId is sent, so correcting the spelling in the string would ask for
// a different service call.
void LawCaseOption::updateLawCaseFlowStageLinkMemeber(const QString &allUserId, const QString &lawCaseId,
                                                      const QString &stageLinkId, const TextList &userList)
{
    QUrlQuery form = startForm(LawCaseNet::updateLawCaseFlowStageLinkMemeber, kFlowController,
                               QStringLiteral("updateLawCaseFlowStageLinkMemeber"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("stageLinkId"), stageLinkId);
    // With an empty list the request carries no userList at all, so this call does not say
    // explicitly that nobody is left.
    addListField(form, QStringLiteral("userList"), userList);
    postRequest(form, currentAction);
}

// `share` is a number, not a bool, and goes out as decimal text. The answer brings a flag and a
// message.
void LawCaseOption::updateShareLawCaseFlowStageLink(const QString &allUserId, int share,
                                                    const QString &stageLinkId)
{
    postFlow(LawCaseNet::updateShareLawCaseFlowStageLink, QStringLiteral("updateShareLawCaseFlowStageLink"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("share"), QString::number(share)},
              {QStringLiteral("stageLinkId"), stageLinkId}});
}

// Sends the full order of entries as repeated stageLinkIds, and besides it one entry and one stage
// as single fields. Unlike updateStageSort, this action is answered by a signal with a code.
void LawCaseOption::updateStageLinkSort(const QString &allUserId, const TextList &stageLinkIds,
                                        const QString &toStageId, const QString &stageLinkId)
{
    QUrlQuery form =
        startForm(LawCaseNet::updateStageLinkSort, kFlowController, QStringLiteral("updateStageLinkSort"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addRepeated(form, QStringLiteral("stageLinkIds"), stageLinkIds);
    addField(form, QStringLiteral("toStageId"), toStageId);
    addField(form, QStringLiteral("stageLinkId"), stageLinkId);
    postRequest(form, currentAction);
}

// Hours and minutes are separate texts and are neither checked nor converted, so 90 minutes stay
// "90" unless the caller splits them into "1" and "30".
void LawCaseOption::updateStageLinkWorkingTime(const QString &allUserId, const QString &stageLinkId,
                                               const QString &hours, const QString &minutes)
{
    postFlow(LawCaseNet::updateStageLinkWorkingTime, QStringLiteral("updateStageLinkWorkingTime"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("stageLinkId"), stageLinkId},
              {QStringLiteral("hours"), hours},
              {QStringLiteral("minutes"), minutes}});
}

// There is no separate method for adding a manual entry: operationType goes out with the id, and
// the meaning of the pair is up to the service. Files are removed by id and added by path, as in
// updateLawCaseFlowStageLinkRecord.
void LawCaseOption::editLawCaseFlowManual(const QString &allUserId, const QString &content,
                                          const QString &relevanceId, const QString &operationType,
                                          const QString &id, const TextList &delFileIdList,
                                          const TextList &filePaths)
{
    QUrlQuery form = startForm(LawCaseNet::editLawCaseFlowManual, kFlowController,
                               QStringLiteral("editLawCaseFlowManual"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("relevanceId"), relevanceId);
    addField(form, QStringLiteral("operationType"), operationType);
    addField(form, QStringLiteral("id"), id);
    addField(form, QStringLiteral("content"), content);
    addListField(form, QStringLiteral("delFileIdList"), delFileIdList);
    uploadFiles(form, currentAction, filePaths, false);
}

// Answered with a flag and not with a code, unlike the deletion of stages, entries and templates.
void LawCaseOption::deleteLawCaseFlowManual(const QString &allUserId, const QString &id)
{
    postFlow(LawCaseNet::deleteLawCaseFlowManual, QStringLiteral("deleteLawCaseFlowManual"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("id"), id}});
}

// Answered by an array of templates, read into the same TempletInfoDetail records that the
// single-template request below returns.
void LawCaseOption::getLawCaseFlowTemplet(const QString &allUserId)
{
    postFlow(LawCaseNet::getLawCaseFlowTemplet, QStringLiteral("getLawCaseFlowTemplet"),
             {{QStringLiteral("allUserId"), allUserId}});
}

// The answer is one object, so it is read without the list step that getLawCaseFlowTemplet needs.
void LawCaseOption::getLawCaseFlowTempletInfo(const QString &allUserId, const QString &templetId)
{
    postFlow(LawCaseNet::getLawCaseFlowTempletInfo, QStringLiteral("getLawCaseFlowTempletInfo"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("templetId"), templetId}});
}

// The types have their own record and parser, parseTempletTypeList, and do not go through
// dictionary().
void LawCaseOption::getLawCaseFlowTempletType(const QString &allUserId)
{
    postFlow(LawCaseNet::getLawCaseFlowTempletType, QStringLiteral("getLawCaseFlowTempletType"),
             {{QStringLiteral("allUserId"), allUserId}});
}

// Saves a template with all its stages in one request. The stages become one JSON text, so this
// fits postFlow and needs no form built by hand.
void LawCaseOption::addLawCaseFlowTemplet(const QString &allUserId, const QString &name,
                                          const QString &describe, const QString &publisher,
                                          const QString &templetType,
                                          const QVector<LawCaseFlowTempletStageBean> &templetStageList)
{
    QJsonArray stages;
    // The order of the array is the order of templetStageList. An empty list still sends the
    // field, with "[]" as its value.
    for (const LawCaseFlowTempletStageBean &stage : templetStageList)
        stages.append(stage.toJson());
    postFlow(LawCaseNet::addLawCaseFlowTemplet, QStringLiteral("addLawCaseFlowTemplet"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("name"), name},
              {QStringLiteral("describe"), describe},
              {QStringLiteral("publisher"), publisher},
              {QStringLiteral("templetType"), templetType},
              {QStringLiteral("templetStageList"), compact(stages)}});
}

// Takes the template's id; like the other deletions that answer with a code, it leaves judging the
// code to the receiver.
void LawCaseOption::deleteLawCaseFlowTemplet(const QString &allUserId, const QString &templetId)
{
    postFlow(LawCaseNet::deleteLawCaseFlowTemplet, QStringLiteral("deleteLawCaseFlowTemplet"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("templetId"), templetId}});
}

// Applies a stored template to a case. The reply is a record of its own kind, not the stage array
// that getLawCaseFlowStage gives.
void LawCaseOption::addLawCaseFlowByTemplet(const QString &allUserId, const QString &lawCaseId,
                                            const QString &templetId)
{
    postFlow(LawCaseNet::addLawCaseFlowByTemplet, QStringLiteral("addLawCaseFlowByTemplet"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("templetId"), templetId}});
}

// The unusual spelling is part of the actId and must stay in the string. The "result" of this
// answer is handed on as text, not as a flag.
void LawCaseOption::redordExcel(const QString &allUserId, int status, const QString &lawCaseId)
{
    postFlow(LawCaseNet::redordExcel, QStringLiteral("redordExcel"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("status"), QString::number(status)},
              {QStringLiteral("lawCaseId"), lawCaseId}});
}

// Replaces the whole entry, so keys missing from the object do not keep their earlier values.
void LawCaseOption::parseCommonReply(const QJsonObject &object, CaseCommonReply &entry)
{
    entry = readCaseCommonReply(object);
}

// Appends without clearing, so a caller that reuses a list gets the old entries as well.
void LawCaseOption::parseCommonReplyList(const QJsonArray &array, QVector<CaseCommonReply> &list)
{
    for (const QJsonValue &element : array) {
        // Elements that are not objects are skipped instead of becoming blank entries: an array of
        // an object, null and another object adds two entries. Positions in the list may therefore
        // differ from those in the array.
        if (element.isObject())
            list.append(readCaseCommonReply(element.toObject()));
    }
}

// Overwrites the reply completely; the rule about the two joinCase values comes from
// readAddCaseReply.
void LawCaseOption::parseAddCaseReply(const QJsonObject &object, AddCaseReply &reply)
{
    reply = readAddCaseReply(object);
}

// Appends and skips in the same way as parseCommonReplyList, with readTempletType as the element
// reader.
void LawCaseOption::parseTempletTypeList(const QJsonArray &array, QVector<TempletType> &list)
{
    for (const QJsonValue &element : array) {
        if (element.isObject())
            list.append(readTempletType(element.toObject()));
    }
}

// Entry point for answers. It relies on the action number that comes with the body and not on
// currentAction, which may already belong to a newer request when this answer arrives.
void LawCaseOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    // The body is parsed once, and both its object and its array are passed on, since only the
    // individual case knows which of the two its answer uses.
    const JsonRules::Document document = JsonRules::parseDocument(body);
    // The flow handler is tried only if the case handler does not know the action. Its own result
    // is ignored, so an unknown number ends here without a signal.
    if (!handleCaseReply(actionId, document.object, document.array, userData))
        handleFlowReply(actionId, document.object, document.array);
}

// Returns whether the action belongs here, not whether the request succeeded. Failure is reported
// inside the signals, so a refused request still returns true.
bool LawCaseOption::handleCaseReply(int actionId, const QJsonObject &object, const QJsonArray &array,
                                    const QString &userData)
{
    switch (actionId) {
    case LawCaseNet::getLawCaseList:
        emit signalGetLawCaseList(readLawCaseReply(object));
        break;
    case LawCaseNet::getLawCaseFileList:
        emit signalGetLawCaseFileList(readLawCaseFileReply(object));
        break;
    // The dictionary actions from here to getAllCourt read the top-level array. An answer that
    // wrapped its entries in an object would have to go through listOf first.
    case LawCaseNet::getCausenature:
        emit signalGetCausenature(dictionary(array));
        break;
    case LawCaseNet::getCause:
        emit signalGetCause(dictionary(array));
        break;
    case LawCaseNet::getHearprocedure:
        emit signalGetHearprocedure(dictionary(array));
        break;
    case LawCaseNet::getLitigationrole:
        emit signalGetLitigationrole(dictionary(array));
        break;
    case LawCaseNet::getAllCaseRole:
        emit signalGetAllCaseRole(dictionary(array));
        break;
    case LawCaseNet::getLawChargeType:
        emit signalGetLawChargeType(dictionary(array));
        break;
    case LawCaseNet::getAllCourt:
        emit signalGetAllCourt(dictionary(array));
        break;
    case LawCaseNet::updateLawCaseRoleContact:
        emit signalUpdateLawCaseRoleContact(resultFlag(object));
        break;
    case LawCaseNet::addLawCaseRoleContact:
        emit signalAddLawCaseRoleContact(resultFlag(object));
        break;
    case LawCaseNet::deleteLawCaseRoleContact:
        emit signalDeleteLawCaseRoleContact(resultFlag(object));
        break;
    case LawCaseNet::getLawCaseMember:
        emit signalGetLawCaseMember(readMembers(object));
        break;
    // Both parts come from the same object. The list is filled even when the flag is false, so a
    // receiver should look at the flag before it takes over the members.
    case LawCaseNet::updateLawCaseMember: {
        QVector<Network::LawyerInfo> members;
        parseLawyerInfoList(listOf(object), members);
        emit signalUpdateLawCaseMember(members, resultFlag(object));
        break;
    }
    case LawCaseNet::getLawCaseDocList:
        emit signalGetLawCaseDocList(caseFiles(array));
        break;
    // This and the material download below are the only signals that carry userData; it lets the
    // receiver match a listing to the download that asked for it.
    case LawCaseNet::getLawCaseDocListDownload:
        emit signalGetLawCaseDocListDownload(caseFiles(array), userData);
        break;
    case LawCaseNet::getLawCaseDocSecret:
        emit signalGetLawCaseDocSecret(readFilePermissionReply(object));
        break;
    case LawCaseNet::getLawCaseMaterialDocList:
        emit signalGetLawCaseMaterialDocList(caseFiles(array));
        break;
    // The signal's spelling differs from the action's. Connections have to use the name as it is
    // declared.
    case LawCaseNet::getLawCaseMaterialDocListDownload:
        emit signalGetLawCaseMaterialDocListDownlaod(caseFiles(array), userData);
        break;
    // This group reports through isResultTrue, while the party actions above use resultFlag.
    case LawCaseNet::deleteLawCase:
        emit signalDeleteLawCase(isResultTrue(object));
        break;
    case LawCaseNet::updateLawCaseTop:
        emit signalUpdateLawCaseTop(isResultTrue(object));
        break;
    case LawCaseNet::closeLawCase:
        emit signalCloseLawCase(isResultTrue(object));
        break;
    case LawCaseNet::quitLawCase:
        emit signalQuitLawCase(isResultTrue(object));
        break;
    case LawCaseNet::addLawCase:
        emit signalAddLawCase(readAddCaseReply(object));
        break;
    case LawCaseNet::getLawCaseInfo:
        qCDebug(lcNet) << "LawCaseNet::Action::getLawCaseInfo = " << object;
        emit signalGetLawCaseInfo(readCaseDetailTwo(object));
        break;
    // Saving yields the full detail, so a view can refresh from this signal without a second
    // request.
    case LawCaseNet::updateLawCaseInfo:
        emit signalUpdateLawCaseInfo(readCaseDetailTwo(object));
        break;
    case LawCaseNet::getAllLawCaseDocList:
        emit signalGetAllLawCaseDocList(caseFiles(array));
        break;
    case LawCaseNet::getLawCaseDocListByUser:
        emit signalGetLawCaseDocListByUser(docGroups(array));
        break;
    case LawCaseNet::getAlllawCaseMaterialDocList:
        emit signalGetAlllawCaseMaterialDocList(caseFiles(array));
        break;
    case LawCaseNet::getlawCaseMaterialDocListByUser:
        emit signalGetlawCaseMaterialDocListByUser(docGroups(array));
        break;
    // The texts become a QStringList by toList(), since textList returns a vector.
    case LawCaseNet::getLawCaseCloseRecord:
        emit signalGetLawCaseCloseRecord(JsonRules::textList(listOf(object)).toList());
        break;
    // The braces give `users` a scope of its own; without them the later case labels would jump
    // past its initialization, which C++ does not allow.
    case LawCaseNet::getLawCaseUserList: {
        QVector<AdvisoryUnitNet::AdvisoryUnitMember> users;
        AdvisoryUnitNet::parseAdvisoryUnitMemberList(listOf(object), users);
        emit signalGetLawCaseUserList(users);
        break;
    }
    case LawCaseNet::updateLawCaseUser:
        emit signalUpdateLawCaseUser(isResultTrue(object));
        break;
    // An answer without files still emits the signal, with an empty list beside the description.
    case LawCaseNet::getLawCaseDocInfo:
        emit signalGetLawCaseDocInfo(text(object, "description"), caseFiles(listOf(object)));
        break;
    case LawCaseNet::shareLawCaseDoc:
        emit signalShareLawCaseDoc(isResultTrue(object));
        break;
    // Listed although it does nothing, so that the action counts as handled and is not offered to
    // handleFlowReply.
    case LawCaseNet::updateLawCaseDocSecret: // answered by nothing
        break;
    // Reached by the flow actions, whose numbers are unknown to this switch; false sends them on.
    default:
        return false;
    }
    return true;
}

// Takes what handleCaseReply has turned down. New actions of the flow controller belong in this
// switch, new ones of the case controller in the other; an action listed in both would never get
// here.
bool LawCaseOption::handleFlowReply(int actionId, const QJsonObject &object, const QJsonArray &array)
{
    switch (actionId) {
    case LawCaseNet::getLawCaseFlowTemplet: {
        QVector<TempletInfoDetail> templets;
        readTempletInfoList(array, templets);
        emit signalGetLawCaseFlowTemplet(templets);
        break;
    }
    // The only template answer here read by readSaveTempletReply; the listing above gives full
    // templates instead.
    case LawCaseNet::addLawCaseFlowTemplet:
        emit signalAddLawCaseFlowTemplet(readSaveTempletReply(object));
        break;
    case LawCaseNet::getLawCaseFlowTempletInfo:
        emit signalGetLawCaseFlowTempletInfo(readTempletInfoDetail(object));
        break;
    case LawCaseNet::getLawCaseFlowTempletType: {
        QVector<TempletType> types;
        parseTempletTypeList(array, types);
        emit signalGetLawCaseFlowTempletType(types);
        break;
    }
    // Adding and renaming share one reader, so a change to that record shows in both signals.
    case LawCaseNet::addLawCaseFlowStage:
        emit signalAddLawCaseFlowStage(readRenameAndAddStageReply(object));
        break;
    case LawCaseNet::updateLawCaseFlowStage:
        emit signalUpdateLawCaseFlowStage(readRenameAndAddStageReply(object));
        break;
    case LawCaseNet::addLawCaseFlowByTemplet:
        emit signalAddLawCaseFlowByTemplet(readUseTempletReply(object));
        break;
    case LawCaseNet::addLawCaseFlowStageLinkRecord:
        emit signalAddLawCaseFlowStageLinkRecord(readAddStageLinkReply(object));
        break;
    // The object is read three times: for the flag, for the message and as the entry itself.
    // Adding an entry goes through the same entry reader, but its signal has no separate flag or
    // message.
    case LawCaseNet::updateLawCaseFlowStageLinkRecord:
        emit signalUpdateLawCaseFlowStageLinkRecord(resultFlag(object), text(object, "msg"),
                                                    readAddStageLinkReply(object));
        break;
    case LawCaseNet::getLawCaseFlowStageLinkDetails:
        emit signalGetLawCaseFlowStageLinkDetails(readCaseStageLinkDetail(object));
        break;
    // Actions that answer with a "code" pass it on as text. No code is interpreted in this class,
    // so the receivers have to know the values.
    case LawCaseNet::deleteLawCaseFlowStageLink:
        emit signalDeleteLawCaseFlowStageLink(text(object, "code"));
        break;
    // The record is named after a status update, but it is this action that uses it; the status
    // action below reports just code and message.
    case LawCaseNet::updateStageLinkWorkingTime:
        emit signalUpdateStageLinkWorkingTime(readUpdateLinkStatusReply(object));
        break;
    // Stages come as a bare array, so an empty answer emits an empty list and a view that follows
    // the signal is cleared.
    case LawCaseNet::getLawCaseFlowStage: {
        QVector<Stage> stages;
        readStageList(array, stages);
        emit signalGetLawCaseFlowStage(stages);
        break;
    }
    case LawCaseNet::importLawCaseFlowStage:
        emit signalImportLawCaseFlowStage(text(object, "code"));
        break;
    case LawCaseNet::updateLawCaseFlowStageLinkStatus:
        emit signalUpdateLawCaseFlowStageLinkStatus(text(object, "code"), text(object, "msg"));
        break;
    case LawCaseNet::updateLawCaseFlowStageLinkMemeber:
        emit signalUpdateLawCaseFlowStageLinkMemeber(isResultTrue(object));
        break;
    case LawCaseNet::deleteLawCaseFlowStage:
        emit signalDeleteLawCaseFlowStage(text(object, "code"));
        break;
    case LawCaseNet::deleteLawCaseFlowTemplet:
        emit signalDeleteLawCaseFlowTemplet(text(object, "code"));
        break;
    case LawCaseNet::updateStageLinkSort:
        emit signalUpdateStageLinkSort(text(object, "code"));
        break;
    // The saved entry is nested under "bean", while the flag sits beside it at the top level.
    case LawCaseNet::editLawCaseFlowManual:
        emit signalEditLawCaseFlowManual(
            resultFlag(object), readLawCaseFlowManualBean(JsonRules::object(object, QStringLiteral("bean"))));
        break;
    case LawCaseNet::deleteLawCaseFlowManual:
        emit signalDeleteLawCaseFlowManual(resultFlag(object));
        break;
    // Reads the same key as resultFlag, but as text, so the receiver gets the service's wording
    // instead of a yes or no.
    case LawCaseNet::redordExcel:
        emit signalCaseRedordExcel(text(object, "result"));
        break;
    case LawCaseNet::updateShareLawCaseFlowStageLink:
        emit signalUpdateShareLawCaseFlowStageLink(resultFlag(object), text(object, "msg"));
        break;
    default: // updateStageSort is answered by nothing; other numbers are not ours
        return false;
    }
    return true;
}
