/*
 * Turns calls into form requests and their JSON replies into typed Qt signals. The request methods
 * return nothing, so a caller connects to the matching signal before it calls and learns the
 * outcome only there. Requests go out through the private post helpers with an action. The reply
 * comes back to handleReply with an action id, and the two handlers split the ids between the case
 * and the flow controller. A signal reaches every receiver connected to the same object, so
 * widgets that share one client also see each other's answers.
 */
#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "case/net/AddCaseInfo.h"
#include "case/net/LawCaseAction.h"
#include "case/net/LawCaseDocNet.h"
#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"
#include "network/net/NetworkOption.h"

#include <QStringList>

// The client of the service's case area ("lawCaseController" and
// "lawCaseFlowController"): every request posts one form and its reply comes
// back as one signal carrying the records read from it. A request that fails
// in the network emits nothing; the request layer has told the user.
//
// The list and search requests take an optional userData that travels with
// the request; while the answering signal runs, replyUserData() returns it,
// so a list can drop the answer to an older request.
class LawCaseOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(LawCaseOption)

public:
    // The parent has no default, so each caller has to name one, even if it is nullptr; explicit
    // stops a plain QObject pointer from turning into a client by accident.
    explicit LawCaseOption(QObject *parent);

    // The userData of the reply being handled; empty outside a signal.

    // Cases, parties and members.
    void addLawCase(const QString &allUserId, const QString &allOfficeId,
                    const LawCaseNet::AddCaseInfo &caseInfo, const QString &advisoryUnitId);
    // The second text is the case's identifier here but the office's in addLawCase. The argument
    // lists have the same types, so a call with the wrong one still compiles.
    void updateLawCaseInfo(const QString &allUserId, const QString &lawCaseId,
                           const LawCaseNet::AddCaseInfo &caseInfo, const QString &advisoryUnitId);
    // Takes no userData, so replyUserData() cannot tell two overlapping requests apart. A view
    // that switches cases quickly needs its own way to know which case an answer belongs to.
    void getLawCaseInfo(const QString &allUserId, const QString &lawCaseId);
    // status is text here, while updateLawCaseFlowStageLinkStatus takes an int; a value cannot
    // pass from one call to the other without conversion.
    void closeLawCase(const QString &allUserId, const QString &lawCaseId, const QString &status,
                      const QString &content);
    void quitLawCase(const QString &allUserId, const QString &lawCaseId);
    void deleteLawCase(const QString &allUserId, const QString &lawCaseId);
    void updateLawCaseTop(const QString &allUserId, const QString &lawCaseId, int top);
    // Nine texts follow one another, so the compiler catches no swap; only the order given here
    // keeps phone, unit and address apart.
    void addLawCaseRoleContact(const QString &allUserId, const QString &lawCaseId, const QString &name,
                               const QString &rolename, const QString &phone, const QString &unit,
                               const QString &address, const QString &contactsId, const QString &email);
    // The nine texts of addLawCaseRoleContact with id inserted as the fifth. Appending id to a
    // copied add call compiles too, but then phone lands in id, unit in phone, and so on to the
    // end.
    void updateLawCaseRoleContact(const QString &allUserId, const QString &lawCaseId, const QString &name,
                                  const QString &rolename, const QString &id, const QString &phone,
                                  const QString &unit, const QString &address, const QString &contactsId,
                                  const QString &email);
    // The identifier is the only argument, so it must be that of the contact record itself, not
    // the contactsId that the add and update calls also take.
    void deleteLawCaseRoleContact(const QString &id);
    void getLawCaseMember(const QString &allUserId, const QString &lawCaseId);
    // In Qt 5 a QVector<QString> and the QStringList taken by updateLawCaseUser are different
    // types, so a string list needs toVector() first.
    void updateLawCaseMember(const QString &allUserId, const QString &lawCaseId,
                             const QVector<QString> &memberIds);
    void getLawCaseUserList(const QString &lawCaseId);
    // Sends the logged-in user's identifier ahead of the dispatcher fields.
    void updateLawCaseUser(const QString &lawCaseId, const QStringList &userIdList);

    // Case lists and dictionaries.
    void getLawCaseList(const QString &allUserId, int pageNum, const QString &status, const QString &order,
                        const QString &parameter, const QString &jointType, const QString &keyword,
                        const QString &advisoryUnitId, const QString &causenatureId, const QString &tagId,
                        int pageSize, const QString &caseManage, const QString &userData = QString());
    // Unlike getLawCaseList this has no page size, so a caller must not count on the number of
    // entries it asks for there. The keyword also comes before the page number.
    void getLawCaseFileList(const QString &allUserId, const QString &keyword, int pageNum,
                            const QString &userData = QString());
    void getCausenature(const QString &allUserId);
    // For a search while typing, pass the keyword as userData too. After "a" and then "ab", an
    // answer whose replyUserData() is "a" is out of date and can be dropped, whichever arrives
    // first.
    void getCause(const QString &allUserId, const QString &causeNatureId, const QString &keyword,
                  const QString &userData = QString());
    void getHearprocedure(const QString &allUserId, const QString &causeNatureId);
    // Builds on two earlier choices: a cause nature, then a hearing procedure asked for with that
    // nature. A new nature therefore makes both later lists stale, and without userData a late
    // answer for the old nature cannot be recognised by replyUserData().
    void getLitigationrole(const QString &allUserId, const QString &causeNatureId,
                           const QString &hearprocedureId);
    void getAllCaseRole(const QString &allUserId);
    void getLawChargeType(const QString &allUserId);
    // Has a keyword and userData like getCause, so overlapping searches can be told apart in the
    // same way.
    void getAllCourt(const QString &allUserId, const QString &keyword, const QString &userData = QString());
    void getLawCaseCloseRecord(const QString &allUserId);

    // Documents and reference materials of a case. The "...Download" twins
    // send the form of their plain request and hand userData back with the
    // list (a browser keeps the local folder there while it walks a tree).
    void getLawCaseDocList(const QString &allUserId, const QString &keyword, const QString &lawCaseId,
                           const QString &order, const QString &parentNodeId, const QString &fileModule,
                           const QString &userData = QString());
    // userData comes first here and last in getLawCaseDocList. Both take seven texts, so a full
    // call moved from one to the other compiles with every value one place off.
    void getLawCaseDocListDownload(const QString &userData, const QString &allUserId, const QString &keyword,
                                   const QString &lawCaseId, const QString &order,
                                   const QString &parentNodeId, const QString &fileModule);
    // Here the case and the parent node come before the keyword, while getLawCaseDocList has the
    // keyword second. Its signal also carries another record type, so the two lists need separate
    // slots.
    void getLawCaseDocListByUser(const QString &allUserId, const QString &lawCaseId,
                                 const QString &parentNodeId, const QString &keyword,
                                 const QString &fileModule, const QString &userData = QString());
    // Has no parent node or keyword, so the caller cannot limit the request to one folder or
    // search.
    void getAllLawCaseDocList(const QString &allUserId, const QString &lawCaseId, const QString &fileModule,
                              int fileType);
    // There is no fileModule. The sixth text is userData here but the module in getLawCaseDocList,
    // so a module passed by habit would compile and travel as userData.
    void getLawCaseMaterialDocList(const QString &allUserId, const QString &keyword, const QString &lawCaseId,
                                   const QString &order, const QString &parentNodeId,
                                   const QString &userData = QString());
    void getLawCaseMaterialDocListDownload(const QString &userData, const QString &allUserId,
                                           const QString &keyword, const QString &lawCaseId,
                                           const QString &order, const QString &parentNodeId);
    void getlawCaseMaterialDocListByUser(const QString &allUserId, const QString &lawCaseId,
                                         const QString &parentNodeId, const QString &keyword,
                                         const QString &userData = QString());
    void getAlllawCaseMaterialDocList(const QString &allUserId, const QString &lawCaseId);
    // userData comes back with the answer (replyUserData).
    void getLawCaseDocInfo(const QString &allUserId, const QString &lawCaseId, const QString &id,
                           const QString &userData = QString());
    // userData comes back with the answer (replyUserData), so the answer is
    // shown for the document asked about.
    void getLawCaseDocSecret(const QString &allUserId, const QString &lawCaseId, const QString &lawCaseDocId,
                             const QString &type, const QString &userData = QString());
    // The users' identifiers stand between the document and type, so type is last here, whereas in
    // getLawCaseDocSecret userData may still follow it.
    void updateLawCaseDocSecret(const QString &allUserId, const QString &lawCaseId,
                                const QString &lawCaseDocId, const TextList &userIds, const QString &type);
    void shareLawCaseDoc(const QString &allUserId, const QString &lawCaseDocId);

    // Stages and stage links of a case's flow ("lawCaseFlowController").
    void getLawCaseFlowStage(const QString &allUserId, const QString &lawCaseId);
    void addLawCaseFlowStage(const QString &allUserId, const QString &name, const QString &lawCaseId,
                             const QString &sort);
    // Carries no position, so renaming a stage cannot move it; the order goes through
    // updateStageSort.
    void updateLawCaseFlowStage(const QString &allUserId, const QString &name, const QString &lawCaseId,
                                const QString &stageId);
    void deleteLawCaseFlowStage(const QString &allUserId, const QString &stageId);
    // No position numbers go along: the order of the identifiers in the list is the only thing
    // that can express the new order, so build it from the stages as they are shown.
    void updateStageSort(const QString &allUserId, const TextList &stageIds);
    // Two case identifiers stand side by side; swapping them exchanges the case that receives the
    // stages and the one they come from, with no error from the compiler.
    void importLawCaseFlowStage(const QString &allUserId, const QString &lawCaseId,
                                const QString &importLawCaseId, const QString &saveTemplet);
    // The three requests with attachments post multipart, each file an
    // "uploaded_file" part, without a transfer record.
    void addLawCaseFlowStageLinkRecord(const QString &allUserId, const QString &name,
                                       const QString &lawCaseId, const QString &stageId,
                                       const QString &starttime, const QString &overtime,
                                       const QString &content, const TextList &userList,
                                       const TextList &filePaths, const QVector<RemindInfo> &remindList);
    // The case comes before the name here, the other way round than in the add call. Three
    // TextLists then stand in a row: files to delete by identifier, users, and local paths to
    // upload. Mixing them up compiles.
    void updateLawCaseFlowStageLinkRecord(const QString &allUserId, const QString &lawCaseId,
                                          const QString &name, const QString &stageLinkId,
                                          const QString &starttime, const QString &overtime,
                                          const QString &content, const TextList &delFileIdList,
                                          const TextList &userList, const TextList &filePaths,
                                          const QVector<RemindInfo> &remindList);
    void deleteLawCaseFlowStageLink(const QString &allUserId, const QString &stageLinkId);
    void getLawCaseFlowStageLinkDetails(const QString &allUserId, const QString &stageLinkId);
    // The int between the two texts guards the order: exchanging status with either identifier
    // does not compile.
    void updateLawCaseFlowStageLinkStatus(const QString &allUserId, int status, const QString &stageLinkId);
    void updateLawCaseFlowStageLinkMemeber(const QString &allUserId, const QString &lawCaseId,
                                           const QString &stageLinkId, const TextList &userList);
    void updateShareLawCaseFlowStageLink(const QString &allUserId, int share, const QString &stageLinkId);
    // The list alone would not say which link was moved or to which stage, so both identifiers go
    // with it. They are plain texts: the stage first, then the link.
    void updateStageLinkSort(const QString &allUserId, const TextList &stageLinkIds, const QString &toStageId,
                             const QString &stageLinkId);
    // The time is split into two texts, so one and a half hours is passed as "1" and "30".
    void updateStageLinkWorkingTime(const QString &allUserId, const QString &stageLinkId,
                                    const QString &hours, const QString &minutes);
    // Manuals have no separate add method; operationType and id are what can distinguish one kind
    // of edit from another. Deleted files go by identifier, new ones by local path.
    void editLawCaseFlowManual(const QString &allUserId, const QString &content, const QString &relevanceId,
                               const QString &operationType, const QString &id, const TextList &delFileIdList,
                               const TextList &filePaths);
    void deleteLawCaseFlowManual(const QString &allUserId, const QString &id);

    // Flow templates, applying one, and the work-record export.
    void getLawCaseFlowTemplet(const QString &allUserId);
    void getLawCaseFlowTempletInfo(const QString &allUserId, const QString &templetId);
    void getLawCaseFlowTempletType(const QString &allUserId);
    // No method here adds a stage to a stored template, so the stage list must be complete when it
    // is passed.
    void addLawCaseFlowTemplet(const QString &allUserId, const QString &name, const QString &describe,
                               const QString &publisher, const QString &templetType,
                               const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &templetStageList);
    void deleteLawCaseFlowTemplet(const QString &allUserId, const QString &templetId);
    // Sends the template's identifier, not its content: edits that exist only in memory do not
    // travel with this request.
    void addLawCaseFlowByTemplet(const QString &allUserId, const QString &lawCaseId,
                                 const QString &templetId);
    void redordExcel(const QString &allUserId, int status, const QString &lawCaseId);

    // Reply readers of the dictionaries, the new case and the template types.
    static void parseCommonReply(const QJsonObject &object, LawCaseNet::CaseCommonReply &entry);
    // Append; the callers hand in an empty list.
    static void parseCommonReplyList(const QJsonArray &array, QVector<LawCaseNet::CaseCommonReply> &list);
    // Static, so a reply can be read without a client or a request. It returns no success flag;
    // the caller has only the filled record to judge by.
    static void parseAddCaseReply(const QJsonObject &object, LawCaseNet::AddCaseReply &reply);
    static void parseTempletTypeList(const QJsonArray &array, QVector<LawCaseNet::TempletType> &list);

signals:
    // Records are passed by value. A queued connection copies them and needs their types known to
    // Qt's meta-type system; a direct one does not.
    void signalGetLawCaseList(LawCaseNet::LawCaseReply reply);
    // This and the six dictionary signals below share one argument type, so a slot connected to
    // several cannot tell by the type which list it was given.
    void signalGetCausenature(QVector<LawCaseNet::CaseCommonReply> reply);
    void signalGetCause(QVector<LawCaseNet::CaseCommonReply> reply);
    void signalGetHearprocedure(QVector<LawCaseNet::CaseCommonReply> reply);
    void signalGetLitigationrole(QVector<LawCaseNet::CaseCommonReply> reply);
    void signalGetAllCaseRole(QVector<LawCaseNet::CaseCommonReply> reply);
    void signalGetLawChargeType(QVector<LawCaseNet::CaseCommonReply> reply);
    void signalGetAllCourt(QVector<LawCaseNet::CaseCommonReply> reply);
    void signalGetLawCaseMember(LawCaseNet::Members reply);
    // An empty list alone would not separate a failed change from a case without members, so test
    // result first.
    void signalUpdateLawCaseMember(QVector<Network::LawyerInfo> reply, bool result);
    void signalGetLawCaseDocList(QVector<Network::CaseFile> reply);
    // Carries userData as an argument, so it also survives a queued connection, where the slot
    // runs after replyUserData() has become empty again.
    void signalGetLawCaseDocListDownload(QVector<Network::CaseFile> reply, QString userData);
    void signalGetLawCaseFileList(LawCaseNet::LawCaseFileReply reply);
    void signalGetLawCaseDocSecret(LawCaseNet::FilePermissionReply reply);
    void signalGetLawCaseMaterialDocList(QVector<Network::CaseFile> reply);
    void signalGetLawCaseMaterialDocListDownlaod(QVector<Network::CaseFile> reply, QString userData);
    // The bool names no case, so the receiver has to remember which one it asked to delete.
    void signalDeleteLawCase(bool result);
    void signalUpdateLawCaseTop(bool result);
    void signalCloseLawCase(bool result);
    void signalQuitLawCase(bool result);
    void signalAddLawCaseRoleContact(bool result);
    void signalGetLawCaseFlowTemplet(QVector<LawCaseNet::TempletInfoDetail> reply);
    void signalAddLawCaseFlowTemplet(LawCaseNet::SaveTempletReply reply);
    void signalGetLawCaseFlowTempletInfo(LawCaseNet::TempletInfoDetail reply);
    void signalGetLawCaseFlowTempletType(QVector<LawCaseNet::TempletType> reply);
    void signalAddLawCaseFlowStage(LawCaseNet::RenameAndAddStageReply reply);
    void signalUpdateLawCaseFlowStage(LawCaseNet::RenameAndAddStageReply reply);
    void signalAddLawCaseFlowByTemplet(LawCaseNet::UseTempletReply reply);
    void signalAddLawCaseFlowStageLinkRecord(LawCaseNet::AddStageLinkReply reply);
    void signalUpdateLawCaseFlowStageLinkRecord(bool result, QString msg,
                                                LawCaseNet::AddStageLinkReply reply);
    void signalGetLawCaseFlowStageLinkDetails(LawCaseNet::CaseStageLinkDetail reply);
    // Hands over the code as text, so the receiver decides what counts as success, unlike with the
    // bool signals.
    void signalDeleteLawCaseFlowStageLink(QString code);
    void signalDeleteLawCaseFlowStage(QString code);
    void signalImportLawCaseFlowStage(QString code);
    void signalUpdateStageLinkWorkingTime(LawCaseNet::UpdateLinkStatusReply reply);
    void signalGetLawCaseFlowStage(QVector<LawCaseNet::Stage> reply);
    void signalDeleteLawCaseFlowTemplet(QString code);
    void signalUpdateStageLinkSort(QString code);
    void signalAddLawCase(LawCaseNet::AddCaseReply reply);
    void signalGetLawCaseInfo(LawCaseNet::CaseDetailTwo reply);
    // Has the same record type as signalGetLawCaseInfo, so one slot can refill a view after
    // loading and after saving.
    void signalUpdateLawCaseInfo(LawCaseNet::CaseDetailTwo reply);
    void signalUpdateLawCaseFlowStageLinkStatus(QString code, QString msg);
    void signalGetAllLawCaseDocList(QVector<Network::CaseFile> reply);
    void signalGetLawCaseDocListByUser(QVector<LawCaseNet::LawCaseDocListByUserReply> reply);
    void signalGetAlllawCaseMaterialDocList(QVector<Network::CaseFile> reply);
    void signalGetlawCaseMaterialDocListByUser(QVector<LawCaseNet::LawCaseDocListByUserReply> reply);
    void signalEditLawCaseFlowManual(bool result, LawCaseNet::LawCaseFlowManualBean reply);
    void signalDeleteLawCaseFlowManual(bool result);
    void signalCaseRedordExcel(QString res);
    void signalDeleteLawCaseRoleContact(bool result);
    void signalUpdateLawCaseRoleContact(bool result);
    void signalGetLawCaseCloseRecord(QStringList reply);
    void signalUpdateLawCaseFlowStageLinkMemeber(bool result);
    void signalGetLawCaseUserList(QVector<AdvisoryUnitNet::AdvisoryUnitMember> reply);
    void signalUpdateLawCaseUser(bool result);
    void signalGetLawCaseDocInfo(QString description, QVector<Network::CaseFile> list);
    void signalShareLawCaseDoc(bool result);
    void signalUpdateShareLawCaseFlowStageLink(bool result, QString msg);

protected:
    // actionId is what ties the raw body to the request that caused it. The handlers' bool lets an
    // id unknown to one be offered to the other.
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    // Each handles the actions of one controller and says whether it knew the id.
    bool handleCaseReply(int actionId, const QJsonObject &object, const QJsonArray &array,
                         const QString &userData);
    bool handleFlowReply(int actionId, const QJsonObject &object, const QJsonArray &array);
    // The form shared by the add and modify case requests; `second` is
    // "allOfficeId" for a new case and "lawCaseId" for a change.
    void postCaseForm(LawCaseNet::Action action, const QString &allUserId, const QString &secondKey,
                      const QString &secondValue, const LawCaseNet::AddCaseInfo &caseInfo,
                      const QString &advisoryUnitId);
    void postCase(LawCaseNet::Action action, const QString &actId, const FormFields &fields,
                  const QString &userData = QString());
    // Has no userData, unlike postCase, and handleFlowReply receives none either.
    void postFlow(LawCaseNet::Action action, const QString &actId, const FormFields &fields);
    // A form whose fields repeat or depend on their lists.
    QUrlQuery startForm(LawCaseNet::Action action, const QString &urlId, const QString &actId);

    int currentAction = 0;
};
