#pragma once

#include "network/net/NetworkDefine.h"
#include "network/net/RemindInfo.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of the home dashboard's requests (MessageOption).
namespace MessageNet {

// The request numbers; replies are matched to their request by them.
enum Action
{
    getIndexCount = 0,
    getAgendaIndex = 1,
    updateAgendaFinish = 2,
    getDynamicModule = 3,
    getLawArticlesInfo = 4,
    updateLawArticlesShow = 5,
    getModuleStatus = 6
};

// One entry of the latest dynamics: somebody did something to a record.
struct DynamicInfo
{
    QString allUserId;
    QString caseName;
    QString content; // the sentence shown
    QString created; // the time shown
    QString dynamicId;
    int isReplay = 0;
    int kindtype = 0;
    QString lawCaseId;
    QString operate;
    QString priKey;
    QString realname; // the acting person, highlighted inside content
    QString title;
    int type = 0;
};

// The dashboard's counters, motto and dynamics.
struct CountReply
{
    int monthNewCaseCnt = 0;
    int doingCaseCnt = 0;
    int monthDoneCaseCnt = 0;
    int scheduleTodayCnt = 0;
    int scheduleCourtCnt = 0;
    int scheduleWeekCnt = 0;
    int teamCaseTaskCnt = 0;
    int teamDynamicCnt = 0;
    int msgCnt = 0;
    int teamCnt = 0;
    QString language; // the motto line
    QVector<DynamicInfo> dynamicList;
};

// Where a dynamic leads.
struct DynamicResult
{
    QString module;   // "lawCase", "workRecord", "agenda", "task" or "lawUnit"
    QString moduleId; // the record to open
    int status = 0;   // 1: it can be opened
    QString msg;      // why not, otherwise
};

// Whether the user may still open an item named by a notification.
struct ModuleStatusInfo
{
    QString module; // "lawCase", "workRecord", "agenda" or "task"
    QString moduleId;
    QString msg;    // why not, when status is not 1
    int status = 0; // 1: the item may be opened
};

// One article of law; content is a whole HTML text.
struct LawArticlesInfo
{
    QString content;
    QString date;
    QString id;
    QString title;
};

// The daily article of law: the articles to browse and today's one.
struct LawArticlesInfoList
{
    LawArticlesInfo bean;
    int day = 0;
    QString month;
    int number = 0; // index in list of the article shown first
    bool result = false;
    QVector<LawArticlesInfo> list;
};

// One schedule entry of the dashboard.
struct HomePageAgendaInfo
{
    QString address;
    QVector<Network::AllFileModel> allFileList;
    QString allUserId;
    int authority = 0;
    QString casename;
    QString completedate;
    QString content;
    int finish = 0;
    QString id;
    int isShare = 0;
    QString lawCaseId;
    QVector<RemindInfo> remindList;
    int remindNum = 0;
    QString startdate; // "yyyy-MM-dd hh:mm"
    int type = 0;
};

// One day of the dashboard's schedule; date may be "待定时间" for entries
// without a day.
struct HomePageScheduleList
{
    QString date;
    int total = 0;
    QVector<HomePageAgendaInfo> agendaList;
};

} // namespace MessageNet

// Readers by the shared rules (JsonRules): a missing or mistyped key leaves
// the default; lists keep their object elements in order.
MessageNet::CountReply parseCountReply(const QJsonObject &object);
MessageNet::DynamicResult parseDynamicResult(const QJsonObject &object);
MessageNet::ModuleStatusInfo parseModuleStatusInfo(const QJsonObject &object);
MessageNet::LawArticlesInfoList parseLawArticlesInfoList(const QJsonObject &object);
void parseHomePageScheduleList(const QJsonArray &array, QVector<MessageNet::HomePageScheduleList> &list);

Q_DECLARE_METATYPE(MessageNet::DynamicInfo)
Q_DECLARE_METATYPE(MessageNet::CountReply)
Q_DECLARE_METATYPE(MessageNet::DynamicResult)
Q_DECLARE_METATYPE(MessageNet::ModuleStatusInfo)
Q_DECLARE_METATYPE(MessageNet::LawArticlesInfo)
Q_DECLARE_METATYPE(MessageNet::LawArticlesInfoList)
Q_DECLARE_METATYPE(MessageNet::HomePageAgendaInfo)
Q_DECLARE_METATYPE(MessageNet::HomePageScheduleList)
