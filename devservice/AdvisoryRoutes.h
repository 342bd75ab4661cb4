#pragma once

#include <QJsonObject>
#include <QString>

class DevService;

// The advisory units of the development service ("advisoryUnitController",
// and "getAdvisoryUnitLawCaseList" of "lawCaseController"), seeded from
// advisory.json: units with their lawyers and licence files, members,
// signing records with reminders and files, the industries, and the links
// of cases to units (kept on the cases themselves). A unit is seen and
// changed by its lawyers; only its owner deletes it, and the owner always
// stays among its lawyers. Unit lists come in pages counted from 1.
class AdvisoryRoutes final
{
public:
    static void install(DevService &service);
    // The unit as its bench's head shows it ("advisoryUnitBean", "memberList",
    // "teamInfo"); empty when the caller is none of its lawyers.
    static QJsonObject unitIndex(DevService &service, const QString &advisoryUnitId,
                                 const QString &allUserId);
};
