#pragma once

#include "case/net/LawCaseNet.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace LawCaseNet {

// A client of a case as the case form names it.
struct CasePrincipal
{
    QString contactsId;
    QString name;
};

// What the case form hands to the add and modify case requests.
struct AddCaseInfo
{
    QString name;
    QString causenatureId;
    QString hearprocedureId;
    QString litigationroleId;
    QString causeId;
    QStringList causeNames;
    QString targetmoney;
    QString servermoney;
    QString courtId;
    QString starttime;
    QString chargeTypeId;
    QString description;
    QString casenum;
    QString courtname;
    QString courtnum;
    QVector<RoleContact> caseRole;
    QVector<LawCaseMoney> lawCaseMoney;
    QVector<QString> lawCaseMember; // the lawyers' user identifiers
    QVector<CasePrincipal> lawCasePrincipal;
};

} // namespace LawCaseNet
