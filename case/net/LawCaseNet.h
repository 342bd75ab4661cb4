#pragma once

#include "contacts/net/UserContactNet.h"
#include "network/net/NetworkDefine.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class QJsonArray;

// Records of the case area: cases, their dictionaries, parties, payments,
// members and document visibility. Each member bears the name of its JSON
// key; the readers below follow JsonRules, never fail, and leave the default
// of every missing or mistyped key.
namespace LawCaseNet {

// The latest activity on a case.
struct DynamicBean
{
    QString allUserId; // the acting user
    QString content;
    QString created;
    QString headUrl; // avatar address of the acting user
    QString lawCaseId;
    QString lawyerName;
};

// One case as lists, cards and pickers show it.
struct LawCase
{
    QString advisoryUnitId;
    QString allUserId;
    QString lawCaseId;
    QString name;
    QString created;
    QString procedureNum;
    QString proxyName;        // the case's clients
    bool currentUser = false; // the logged-in user created the case
    bool unit = false;
    QString joinCase; // "1" shows the join icon
    QString status;   // "2101" in progress, "2102" closed
    QString starttime;
    QString endtime;
    int top = 0; // 1 when pinned
    QString stageLinkName;
    int remindNum = 0;
    DynamicBean dynamicBean;
    bool checked = false; // selection in checkable lists, never read
};

// One page of the case list. The service spells the count "totleNum".
struct LawCaseReply
{
    QVector<LawCase> list;
    int totalPage = 0;
    int totleNum = 0;
    int pageNum = 0;
    QVector<QString> ids;
};

// One dictionary entry (case types, causes, procedures, roles, charge types,
// courts).
struct CaseCommonReply
{
    QString id;
    QString name;
    QString letter; // index letter of the name
};

// One party of a case; `phone` may hold several numbers separated by ",".
struct RoleContact
{
    QString name;
    QString lawCaseId;
    QString rolename;
    QString email;
    QString phone;
    QString unit;
    QString address;
    QString id;         // the party entry's identifier
    QString contactsId; // the address-book contact it came from

    // All nine keys as strings, empty ones included.
    QJsonObject toJson() const;
};

// One payment; the service exchanges the amount as text.
struct LawCaseMoney
{
    QString lawCaseId;
    double paymoney = 0.0;
    QString paydate;
};

// The case's own data inside its detail. The amounts are whole numbers kept
// as text: empty when absent, "0" when the service sent no whole number.
struct LawCaseInfo
{
    QString lawCaseId;
    QString name;
    QString causenatureId;
    QStringList causeNames;
    QString hearprocedureId;
    QString litigationroleId;
    QString causenaturename;
    QString hearprocedurename;
    QString litigationrolename;
    QString courtname;
    QString courtnum;
    QString courtId;
    QString targetmoney;
    QString servermoney;
    QString description;
    QString starttime;
    QString chargeTypeId;
    QString chargeTypeName;
    QString status;
    QString isactive;
    int authority = 0;
    bool template_ = false; // key "template", a C++ keyword
    QString allUserId;
    QString casenum;
    QString advisoryUnitId;
};

// The full detail of one case.
struct CaseDetailTwo
{
    QVector<RoleContact> caseRole;
    LawCaseInfo lawCaseInfo;
    QVector<Network::LawyerInfo> lawCaseMember;
    QVector<UserContactNet::ContactListItem> contactsList; // the clients
    QVector<LawCaseMoney> lawCaseMoney;
    QString joinCase;
    QString groupId;
    bool result = false;
};

// The members of one case; the service spells the creator "creatUserId".
struct Members
{
    bool isCreated = false;
    QString creatUserId;
    QVector<Network::LawyerInfo> memberList;
};

// The answer to a new case. A top-level "joinCase" also overrides the one of
// the nested case.
struct AddCaseReply
{
    bool result = false;
    LawCase lawCaseInfo;
    QString joinCase;
};

// Who may and who may not see a case document.
struct FilePermissionReply
{
    QVector<Network::LawyerInfo> visible;
    QVector<Network::LawyerInfo> invisible;
};

LawCase readLawCase(const QJsonObject &object);
DynamicBean readCaseDynamic(const QJsonObject &object);
void readLawCaseList(const QJsonArray &array, QVector<LawCase> &list);
LawCaseReply readLawCaseReply(const QJsonObject &object);
CaseDetailTwo readCaseDetailTwo(const QJsonObject &object);
LawCaseInfo readCaseInfo(const QJsonObject &object);
RoleContact readCaseRole(const QJsonObject &object);
void readCaseRoleList(const QJsonArray &array, QVector<RoleContact> &list);
void readLawCaseMoneyList(const QJsonArray &array, QVector<LawCaseMoney> &list);
Members readMembers(const QJsonObject &object);
FilePermissionReply readFilePermissionReply(const QJsonObject &object);
CaseCommonReply readCaseCommonReply(const QJsonObject &object);
AddCaseReply readAddCaseReply(const QJsonObject &object);

} // namespace LawCaseNet

Q_DECLARE_METATYPE(LawCaseNet::LawCase)
Q_DECLARE_METATYPE(LawCaseNet::LawCaseReply)
Q_DECLARE_METATYPE(LawCaseNet::CaseCommonReply)
Q_DECLARE_METATYPE(LawCaseNet::RoleContact)
Q_DECLARE_METATYPE(LawCaseNet::CaseDetailTwo)
Q_DECLARE_METATYPE(LawCaseNet::Members)
Q_DECLARE_METATYPE(LawCaseNet::AddCaseReply)
Q_DECLARE_METATYPE(LawCaseNet::FilePermissionReply)
