/*
 * Declares the calls that send requests and the signals that answer them. A call returns nothing;
 * its result arrives through the signal of the same name with "signal" in front. Signals reach
 * every connected slot, so two listeners sharing one object both hear the answer to either one's
 * request. handleReply() is where a reply body becomes a signal.
 */
#pragma once

#include "network/net/NetworkOption.h"
#include "team/net/TeamNet.h"

// The client of team tasks ("teamCaseTaskController") and of the lawyer lists
// the pickers show ("allUserController"). The list requests take an optional
// userData that travels with the request; while the answering signal runs,
// replyUserData() returns it, so a list can drop answers to older requests.
class TeamOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(TeamOption)

public:
    // There is no default parent, so each caller has to state the owner; with nullptr nobody
    // deletes the object for it.
    explicit TeamOption(QObject *parent);

    // `pageNum` counts from 0.
    void getTeamCaseTaskListNew(const QString &allUserId, const QString &lawCaseId,
                                const QString &advisoryUnitId, int status, int pageNum, int taskType,
                                const QString &keyword, const QString &pageSize,
                                const QString &userData = QString());
    void getTeamCaseTask(const QString &allUserId, const QString &id);
    // The four vectors share one type and are told apart by position alone: users, file ids to
    // delete, files to upload, members.
    void updateTeamCaseTask(const QString &allUserId, const QString &id, const QString &lawCaseId,
                            const QString &unitId, int taskType, const QString &completedate,
                            const QString &name, const QString &description, const QVector<QString> &userList,
                            const QVector<QString> &delFileIdList, const QVector<QString> &files,
                            const QVector<QString> &members);
    void deleteReplyRecord(const QString &allUserId, const QString &taskRecordId, const QString &allFileId);
    void addTeamWork(const QString &allUserId, int taskType, const QString &name, const QString &description,
                     const QVector<QString> &userList, const QVector<QString> &members,
                     const QString &lawCaseId, const QVector<QString> &files, const QString &advisoryUnitId,
                     const QString &completedate);
    // `caseFileIdList` holds ids and is sent in the form, while `files` is handed over for upload.
    void addTaskReply(const QString &allUserId, const QString &taskId, const QString &replycontent,
                      const QString &playTime, const QString &amrFileName,
                      const QVector<QString> &caseFileIdList, const QVector<QString> &files,
                      const QVector<QString> &atUserIdList, const QString &istrun);
    void deleteTask(const QString &allUserId, const QString &taskId);
    void endTask(const QString &allUserId, const QString &taskId);
    // `pageNum` counts from 0.
    void getOtherLawyerList(const QString &allUserId, const QString &keyword, int pageNum,
                            const QString &friendFlag, const QString &userData = QString());
    // Not paged: one signal carries the lawyers together with their letters.
    void getLocalOfficeLawyerList(const QString &allUserId, const QString &keyword, const QString &friendFlag,
                                  const QString &userData = QString());
    void refuesTask(const QString &allUserId, const QString &taskId);

signals:
    // Payloads are passed by value, so a receiver may keep or change what it gets. A queued
    // connection also needs the payload type registered with Qt's meta-object system.
    void signalGetTeamCaseTaskListNew(TeamNet::TeamCaseTaskBeanReply reply);
    void signalGetTeamCaseTask(TeamNet::TeamCaseTaskBean reply);
    void signalUpdateTeamCaseTask(TeamNet::UpdateTeamTaskReply reply);
    void signalDeleteReplyRecord(Network::CommonReply reply);
    void signalAddTeamWork(TeamNet::AddTeamTaskReply reply);
    void signalAddTaskReply(QVector<TeamNet::TaskProcess> reply);
    // The bool is the answer's "result" flag; no message text comes with it.
    void signalDeleteTask(bool reply);
    void signalEndTask(bool reply);
    void signalGetOtherLawyerList(TeamNet::LawyerInfoReply reply);
    void signalGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer);
    void signalRefuesTask(bool reply);

protected:
    // Uses `userData` itself only for the local office list, where it goes to readAside().
    // Receivers of the other signals read it through replyUserData().
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
};
