#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of team tasks and of the lawyers the pickers list.
namespace TeamNet {

enum Action
{
    getTeamCaseTaskListNew = 0,
    getTeamCaseTask = 1,
    updateTeamCaseTask = 2,
    deleteReplyRecord = 3,
    addTeamWork = 5,
    addTaskReply = 6,
    deleteTask = 8,
    endTask = 9,
    getOtherLawyerList = 15,
    getLocalOfficeLawyerList = 17,
    refuesTask = 18,
};

// A person mentioned with @ in a reply record.
struct ChatAtPerson
{
    QString id;
    QString realname;
    int sort = 0;
};

// One reply record of a task as the task carries it.
struct TaskRecord
{
    QString allFileId;
    QString allUserId;
    QString allUserName;
    QVector<ChatAtPerson> chatAtList;
    QString content;
    QString created;
    bool currentUser = false;
    QString fileName;
    QVector<Network::AllFileModel> fileList;
    QString format;
    QString headUrl;
    QString id;
    bool isNextTime = false;
    QString path;
    QString isturn;
    QString recordType;
    QString size;
    QString url;
    QString playTime;
    QString isSoundFile;
};

// One reply record as adding a reply returns it; the service sends both
// "playtime" and "playTime".
struct TaskProcess
{
    QString allFileId;
    bool is_sound_file = false;
    QString elephant;
    bool currentUser = false;
    QString format;
    QString url;
    QString size;
    QString id;
    QString content;
    QString username;
    QString created;
    QString filename;
    QString playtime;
    bool nextTime = false;
    QString allUserId;
    QString isturn;
    bool isTran = false;
    QString tranText;
    QString playTime;
    QVector<ChatAtPerson> chatAtList;
};

// One team task.
struct TeamCaseTaskBean
{
    QString advisoryUnitId;
    QString allUserId; // the creator
    int authority = 0;
    QString caseName;
    QString completedate;
    QString cooperator;
    QVector<Network::LawyerInfo> cooperatorList;
    QString created;
    QString description;
    QVector<Network::AllFileModel> fileList;
    QString headUrl;
    QString id;
    bool isSelf = false;
    QString isValid;
    QString isactive;
    QString lawCaseId;
    QString name;
    QString realname;
    QString srcUserName;
    int status = 0; // 0 open, 1 ended
    QVector<TaskRecord> taskRecordList;
    QVector<AdvisoryUnitNet::AdvisoryUnitMember> members;
    int taskType = 0;
};

// One page of tasks; `pageNum` counts from 0.
struct TeamCaseTaskBeanReply
{
    QVector<TeamCaseTaskBean> list;
    int total = 0;
    int totalPage = 0;
    int pageSize = 0;
    int pageNum = 0;
};

struct UpdateTeamTaskReply
{
    bool result = false;
    TeamCaseTaskBean bean;
};

struct AddTeamTaskReply
{
    bool result = false;
    TeamCaseTaskBean bean;
};

// One page of lawyers of other offices.
struct LawyerInfoReply
{
    int pageNum = 0;
    int totalPage = 0;
    int totleNum = 0;
    QVector<Network::LawyerInfo> list;
};

// The lawyers of the user's own office and the letters they are grouped under.
struct LocalOfficeLawyer
{
    QVector<Network::LawyerInfo> lawyerList;
    QStringList letterList;
};

ChatAtPerson parseChatAtPerson(const QJsonObject &object);
void parseChatAtPersonList(const QJsonArray &array, QVector<ChatAtPerson> &list);
TaskRecord parseTaskRecord(const QJsonObject &object);
void parseTaskRecordList(const QJsonArray &array, QVector<TaskRecord> &list);
TaskProcess parseTaskProcess(const QJsonObject &object);
void parseTaskProcessList(const QJsonArray &array, QVector<TaskProcess> &list);
TeamCaseTaskBean parseTeamCaseTaskBean(const QJsonObject &object);
void parseTeamCaseTaskBeanList(const QJsonArray &array, QVector<TeamCaseTaskBean> &list);
TeamCaseTaskBeanReply parseTeamCaseTaskBeanReply(const QJsonObject &object);
LawyerInfoReply parseLawyerInfoReply(const QJsonObject &object);
LocalOfficeLawyer parseLocalOfficeLawyer(const QJsonObject &object);

} // namespace TeamNet

Q_DECLARE_METATYPE(TeamNet::TeamCaseTaskBean)
Q_DECLARE_METATYPE(TeamNet::TeamCaseTaskBeanReply)
Q_DECLARE_METATYPE(TeamNet::UpdateTeamTaskReply)
Q_DECLARE_METATYPE(TeamNet::AddTeamTaskReply)
Q_DECLARE_METATYPE(TeamNet::TaskProcess)
Q_DECLARE_METATYPE(TeamNet::LawyerInfoReply)
Q_DECLARE_METATYPE(TeamNet::LocalOfficeLawyer)
