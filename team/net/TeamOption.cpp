/*
 * Sends each team-task or lawyer-list call as a form to one of two server controllers and turns
 * the answer into a signal with a typed payload. Every request carries an action value from
 * TeamNet, and handleReply() picks its branch by that same value, so the two halves meet only
 * through that number. Calls that can carry files build their form field by field and pass it to
 * uploadFiles(); the others go through post(). The calls return nothing, and the class keeps no
 * state of its own between a request and its answer.
 */
#include "team/net/TeamOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QDebug>

namespace {

const QString kTaskController = QStringLiteral("teamCaseTaskController");
const QString kUserController = QStringLiteral("allUserController");

// Shared by the answers to addTeamWork() and updateTeamCaseTask(): it fits a Reply type that has a
// `result` flag and a task in `bean`. The bean is parsed whatever the flag says, so a receiver has
// to check `result` before it uses the task.
template <class Reply> Reply readTaskReply(const QJsonObject &object)
{
    Reply reply;
    reply.result = JsonRules::flag(object, QStringLiteral("result"));
    reply.bean = TeamNet::parseTeamCaseTaskBean(JsonRules::object(object, QStringLiteral("bean")));
    return reply;
}

} // namespace

TeamOption::TeamOption(QObject *parent) : NetworkOption(parent) {}

// The three ints go out as decimal text, so page 0 is sent as "0". `userData` is handed to post()
// beside the fields, not among them; it serves to match the answer to its request.
void TeamOption::getTeamCaseTaskListNew(const QString &allUserId, const QString &lawCaseId,
                                        const QString &advisoryUnitId, int status, int pageNum, int taskType,
                                        const QString &keyword, const QString &pageSize,
                                        const QString &userData)
{
    post(kTaskController, QStringLiteral("getTeamCaseTaskListNew"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("lawCaseId"), lawCaseId},
          {QStringLiteral("advisoryUnitId"), advisoryUnitId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("pageNum"), QString::number(pageNum)},
          {QStringLiteral("taskType"), QString::number(taskType)},
          {QStringLiteral("pageSize"), pageSize},
          {QStringLiteral("status"), QString::number(status)}},
         TeamNet::getTeamCaseTaskListNew, userData);
}

void TeamOption::getTeamCaseTask(const QString &allUserId, const QString &id)
{
    post(kTaskController, QStringLiteral("getTeamCaseTask"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("id"), id}}, TeamNet::getTeamCaseTask);
}

// The unit id is sent as "unitId" here but as "advisoryUnitId" in addTeamWork(). These strings are
// what the server reads, so the two calls cannot share one field name without changing a request.
void TeamOption::updateTeamCaseTask(const QString &allUserId, const QString &id, const QString &lawCaseId,
                                    const QString &unitId, int taskType, const QString &completedate,
                                    const QString &name, const QString &description,
                                    const QVector<QString> &userList, const QVector<QString> &delFileIdList,
                                    const QVector<QString> &files, const QVector<QString> &members)
{
    QUrlQuery form = dispatcherForm(kTaskController, QStringLiteral("updateTeamCaseTask"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("id"), id);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("unitId"), unitId);
    addField(form, QStringLiteral("taskType"), QString::number(taskType));
    addField(form, QStringLiteral("completedate"), completedate);
    addField(form, QStringLiteral("name"), name);
    addField(form, QStringLiteral("description"), description);
    // Each of these lists becomes one field that holds a JSON array. The paths in `files` are not
    // put in the form; they go to uploadFiles() separately.
    addField(form, QStringLiteral("userList"), toJsonArrayString(userList));
    addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(delFileIdList));
    addField(form, QStringLiteral("members"), toJsonArrayString(members));
    uploadFiles(form, TeamNet::updateTeamCaseTask, files, false);
}

void TeamOption::deleteReplyRecord(const QString &allUserId, const QString &taskRecordId,
                                   const QString &allFileId)
{
    post(kTaskController, QStringLiteral("deleteReplyRecord"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("taskRecordId"), taskRecordId},
          {QStringLiteral("allFileId"), allFileId}},
         TeamNet::deleteReplyRecord);
}

// Differs from updateTeamCaseTask() in sending no task id and no delFileIdList. `userList` and
// `members` are neighbours of the same type, so swapping them at a call still compiles; the
// signature has userList first, while the form adds members first.
void TeamOption::addTeamWork(const QString &allUserId, int taskType, const QString &name,
                             const QString &description, const QVector<QString> &userList,
                             const QVector<QString> &members, const QString &lawCaseId,
                             const QVector<QString> &files, const QString &advisoryUnitId,
                             const QString &completedate)
{
    QUrlQuery form = dispatcherForm(kTaskController, QStringLiteral("addTeamWork"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("taskType"), QString::number(taskType));
    addField(form, QStringLiteral("name"), name);
    addField(form, QStringLiteral("description"), description);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("advisoryUnitId"), advisoryUnitId);
    addField(form, QStringLiteral("completedate"), completedate);
    addField(form, QStringLiteral("members"), toJsonArrayString(members));
    addField(form, QStringLiteral("userList"), toJsonArrayString(userList));
    uploadFiles(form, TeamNet::addTeamWork, files, false);
}

void TeamOption::addTaskReply(const QString &allUserId, const QString &taskId, const QString &replycontent,
                              const QString &playTime, const QString &amrFileName,
                              const QVector<QString> &caseFileIdList, const QVector<QString> &files,
                              const QVector<QString> &atUserIdList, const QString &istrun)
{
    QUrlQuery form = dispatcherForm(kTaskController, QStringLiteral("addTaskReply"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("taskId"), taskId);
    addField(form, QStringLiteral("replycontent"), replycontent);
    addField(form, QStringLiteral("amrFileName"), amrFileName);
    addField(form, QStringLiteral("playTime"), playTime);
    addField(form, QStringLiteral("istrun"), istrun);
    // The ids are added one by one under the same name, so two ids make two addField() calls and
    // an empty list makes none. atUserIdList just below is a single field with a JSON array
    // instead; the two encodings are not interchangeable for whoever reads the form.
    for (const QString &fileId : caseFileIdList)
        addField(form, QStringLiteral("caseFileIdList"), fileId);
    addField(form, QStringLiteral("atUserIdList"), toJsonArrayString(atUserIdList));
    uploadFiles(form, TeamNet::addTaskReply, files, false);
}

void TeamOption::deleteTask(const QString &allUserId, const QString &taskId)
{
    post(kTaskController, QStringLiteral("deleteTask"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("taskId"), taskId}}, TeamNet::deleteTask);
}

// endTask(), deleteTask() and refuesTask() send the same two ids and get back a bare `result`
// flag. Only the action name and value tell them apart, so a copied call must change both.
void TeamOption::endTask(const QString &allUserId, const QString &taskId)
{
    post(kTaskController, QStringLiteral("endTask"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("taskId"), taskId}}, TeamNet::endTask);
}

// The parameter is called friendFlag because `friend` is a C++ keyword; the form field keeps the
// plain word.
void TeamOption::getOtherLawyerList(const QString &allUserId, const QString &keyword, int pageNum,
                                    const QString &friendFlag, const QString &userData)
{
    post(kUserController, QStringLiteral("getOtherLawyerList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("pageNum"), QString::number(pageNum)},
          {QStringLiteral("friend"), friendFlag}},
         TeamNet::getOtherLawyerList, userData);
}

// Takes no page number, unlike getOtherLawyerList(): the list comes in one answer, which is why
// handleReply() gives this body a path of its own.
void TeamOption::getLocalOfficeLawyerList(const QString &allUserId, const QString &keyword,
                                          const QString &friendFlag, const QString &userData)
{
    post(kUserController, QStringLiteral("getLocalOfficeLawyerList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("friend"), friendFlag}},
         TeamNet::getLocalOfficeLawyerList, userData);
}

void TeamOption::refuesTask(const QString &allUserId, const QString &taskId)
{
    // The spelling of the action string is part of the request. Correcting it here alone would ask
    // the server for a different action.
    post(kTaskController, QStringLiteral("refuesTask"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("taskId"), taskId}}, TeamNet::refuesTask);
}

// `actionId` is the TeamNet value given to post() or uploadFiles() when the request was made. A
// new request needs a case here as well, or its answer ends in the default branch and no signal is
// emitted.
void TeamOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    // Tested before the common parse below, so this body is parsed only inside the first lambda.
    // That lambda captures nothing and so cannot touch this object; only the second one uses
    // `this`, to emit.
    if (actionId == TeamNet::getLocalOfficeLawyerList) {
        // A whole office, asked for again on every key typed in a search.
        readAside(
            body, userData,
            [](const QByteArray &office) {
                // The list passes from the reading step to the emitting step inside a QVariant,
                // which is why TeamNet.h declares LocalOfficeLawyer as a metatype. Both lambdas
                // must name the same type: value() for an unrelated type returns a
                // default-constructed object without any error.
                return QVariant::fromValue(
                    TeamNet::parseLocalOfficeLawyer(JsonRules::parseDocument(office).object));
            },
            [this](const QVariant &office) {
                emit signalGetLocalOfficeLawyerList(office.value<TeamNet::LocalOfficeLawyer>());
            });
        // Without this return the body would be parsed a second time and then fall through to the
        // default branch, since the switch has no case for this action.
        return;
    }
    const JsonRules::Document document = JsonRules::parseDocument(body);
    // `root` refers into `document`, so `document` has to stay alive for the whole switch. An
    // answer that is an object is read from `root`, and one that is a bare list from
    // `document.array`.
    const QJsonObject &root = document.object;
    switch (actionId) {
    case TeamNet::getTeamCaseTaskListNew:
        emit signalGetTeamCaseTaskListNew(TeamNet::parseTeamCaseTaskBeanReply(root));
        break;
    case TeamNet::getTeamCaseTask: {
        qCDebug(lcNet) << "TeamNet::Action::getTeamCaseTask = " << root;
        TeamNet::TeamCaseTaskBean task =
            TeamNet::parseTeamCaseTaskBean(JsonRules::object(root, QStringLiteral("bean")));
        // The members of a task come beside the task, not inside it.
        AdvisoryUnitNet::parseAdvisoryUnitMemberList(JsonRules::array(root, QStringLiteral("memberList")),
                                                     task.members);
        // Emitted only after the member list has been added, so that receivers get the task and
        // its members together.
        emit signalGetTeamCaseTask(task);
        break;
    }
    case TeamNet::updateTeamCaseTask:
        emit signalUpdateTeamCaseTask(readTaskReply<TeamNet::UpdateTeamTaskReply>(root));
        break;
    case TeamNet::deleteReplyRecord:
        qCDebug(lcNet) << "TeamNet::Action::deleteReplyRecord-->" << root;
        // This answer is passed on as a whole CommonReply, where the other deletion, deleteTask,
        // passes on only the flag.
        emit signalDeleteReplyRecord(parseCommonReply(root));
        break;
    case TeamNet::addTeamWork:
        emit signalAddTeamWork(readTaskReply<TeamNet::AddTeamTaskReply>(root));
        break;
    case TeamNet::addTaskReply: {
        QVector<TeamNet::TaskProcess> list;
        // The answer is a JSON array at the top level with no "result" around it, so the signal
        // carries the list alone and no success flag.
        TeamNet::parseTaskProcessList(document.array, list);
        emit signalAddTaskReply(list);
        break;
    }
    case TeamNet::deleteTask:
        emit signalDeleteTask(JsonRules::flag(root, QStringLiteral("result")));
        break;
    case TeamNet::endTask:
        emit signalEndTask(JsonRules::flag(root, QStringLiteral("result")));
        break;
    case TeamNet::getOtherLawyerList:
        emit signalGetOtherLawyerList(TeamNet::parseLawyerInfoReply(root));
        break;
    case TeamNet::refuesTask:
        emit signalRefuesTask(JsonRules::flag(root, QStringLiteral("result")));
        break;
    default:
        break;
    }
}
