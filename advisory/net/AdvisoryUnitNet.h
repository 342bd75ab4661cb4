#pragma once

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"
#include "network/net/RemindInfo.h"
#include "team/net/FriendNet.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of the advisory units (retained client companies). Every reader
// reads by the shared rules: text only from JSON strings, integers only from
// whole JSON numbers, a missing or mistyped key leaves the default.
namespace AdvisoryUnitNet {

// The request numbers of AdvisoryUnitOption; 5 and 10 are not in use.
enum Action
{
    getAdvisoryunitList = 0,
    editAdvisoryUnit = 1,
    deleteAdvisoryUnit = 2,
    getAdvisoryUnitInfo = 3,
    getSignRecordList = 4,
    editAdvisoryUnitSigningRecord = 6,
    deleteSigningRecord = 7,
    getAdvisoryunitMemberList = 8,
    editAdvisoryUnitMember = 9,
    deleteAdvisoryUnitMember = 11,
    getIndustry = 12,
    getAdvisoryUnitLawCaseList = 13,
    updateLawCaseRelation = 14,
    getAdvisoryIndex = 15,
    getAdvisoryUnitLawyer = 16,
    updateAdvisoryUnitLawyer = 17,
};

// One unit. Units of a list carry no files; the unit-info reply fills
// fileList from its own top-level array.
struct AdvisoryUnit
{
    QString allUserId; // the owner
    QString advisoryUnitId;
    int caseNum = 0;
    QString name;
    QString type;
    QString code; // postal code
    QString phone;
    QString address;
    QString email;
    int level = 0; // 0 to 5 stars
    QString web;
    QString linkMan;
    int status = 0; // 0 none, 1 现有客户, 2 潜在客户, 3 历史客户
    QString statusStr;
    int toDoNum = 0;
    QString industryId;
    QString industry;
    QVector<Network::AllFileModel> fileList;
};

// One page of units; the counters stay 0 when the reply leaves them out.
struct AdvisoryUnitList
{
    // The service's "result": false refuses the page.
    bool result = false;
    QVector<AdvisoryUnit> list;
    int pageNum = 0;
    int pageSize = 0;
    int totalPage = 0;
    int total = 0;
};

// A member of a client company; also the users of a case and task members.
// `checked` is the selection state of pickers and is never read from a reply.
struct AdvisoryUnitMember
{
    QString name;
    QString phone;
    QString position;
    QString memberId;
    QString role; // not empty: an administrator
    QString advisoryUnitId;
    QString groupId;
    QString headUrl;
    bool checked = false;
};

// A service contract of a unit.
struct AdvisoryUnitSigningRecord
{
    QString advisoryUnitId;
    double charge = 0;
    QString starttime;
    QString endtime;
    QString remarks;
    QString signingRecordId; // empty for a new record
    QVector<Network::AllFileModel> fileList;
    QVector<RemindInfo> remindList;
};

// A case offered for linking to a unit. `linked` and `hidden` are the state
// the linking dialog edits; they start from advisoryUnitId and showType.
struct UnitRelevanceCase
{
    QString advisoryUnitId; // empty: not linked
    QString lawCaseId;
    QString name;
    int showType = 0; // not 0: left out of the unit's case list
    bool linked = false;
    bool hidden = false;
};

// The unit summary of the work bench.
struct AdvisoryUnitBean
{
    QString address;
    QString advisoryUnitId;
    QString allUserId;
    int caseNum = 0;
    QString code;
    QString email;
    QString industryId;
    QString isactive;
    QString linkMan;
    QString name;
    QString phone;
    int status = 0;
    QString statusStr;
    int toDoNum = 0;
    QString type;
    QString web;
};

// One unit's work bench: its counters, the unit, its newest work records
// and the people of its chat.
struct UnitbenchInfo
{
    int caseNum = 0;
    int contractTaskNum = 0;
    int taskNum = 0;
    AdvisoryUnitBean advisoryUnitBean;
    QVector<CaseRecordNet::CaseRecordData> lawCaseRecordList;
    QVector<FriendNet::FriendGroupMember> memberList;
    FriendNet::FriendGroup teamInfo;
};

AdvisoryUnit parseAdvisoryUnit(const QJsonObject &object);
AdvisoryUnitList parseAdvisoryUnitList(const QJsonObject &object);
AdvisoryUnitSigningRecord parseSigningRecord(const QJsonObject &object);
UnitRelevanceCase parseUnitRelevanceCase(const QJsonObject &object);
AdvisoryUnitBean parseAdvisoryUnitBean(const QJsonObject &object);
UnitbenchInfo parseUnitbenchInfo(const QJsonObject &object);

// Array readers: clear the list, then append one record per object element
// in array order.
void parseAdvisoryUnitArray(const QJsonArray &array, QVector<AdvisoryUnit> &list);
void parseAdvisoryUnitMemberList(const QJsonArray &array, QVector<AdvisoryUnitMember> &list);
void parseSigningRecordList(const QJsonArray &array, QVector<AdvisoryUnitSigningRecord> &list);
void parseUnitRelevanceCaseList(const QJsonArray &array, QVector<UnitRelevanceCase> &list);

} // namespace AdvisoryUnitNet

Q_DECLARE_METATYPE(AdvisoryUnitNet::AdvisoryUnit)
Q_DECLARE_METATYPE(AdvisoryUnitNet::AdvisoryUnitList)
Q_DECLARE_METATYPE(AdvisoryUnitNet::AdvisoryUnitMember)
Q_DECLARE_METATYPE(AdvisoryUnitNet::AdvisoryUnitSigningRecord)
Q_DECLARE_METATYPE(AdvisoryUnitNet::UnitRelevanceCase)
Q_DECLARE_METATYPE(AdvisoryUnitNet::UnitbenchInfo)
