#pragma once

#include <QString>

class DevService;
class QJsonObject;

// The development service's case controllers: the case list with its
// filters, order and pages, the dictionaries of the case form, cases with
// their parties, payments and members, the user's case files, and the case
// categories. Rights are checked here as the service does: only the creator
// deletes a case, the creator never quits it, and only members change it;
// anything else answers result false.
class CaseRoutes final
{
public:
    static void install(DevService &service);
    // Whether the case list's "parameter" lets the case through: "newCase"
    // takes the cases received this month, "monthDoneCase" those closed this
    // month; any other value takes every case.
    static bool matchesParameter(const QJsonObject &lawCase, const QString &parameter);
    // Whether the user created the case or works on it.
    static bool isMember(DevService &service, const QString &lawCaseId, const QString &userId);
    // Whether the unit's case list shows the case to the user: one of his
    // cases, linked to the unit without a showType.
    static bool inUnitList(DevService &service, const QJsonObject &lawCase, const QString &advisoryUnitId,
                           const QString &userId);

    static constexpr int CaseFilePageSize = 20;
};
