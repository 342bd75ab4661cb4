#pragma once

#include <QJsonArray>
#include <QString>

class DevService;

// Work records of the development service ("lawCaseRecordController") in the
// store table "caseRecords", seeded from workrecords.json: records of cases,
// stage links, advisory units and the user alone, with attachments served by
// GET, replies in two levels, sharing with the unit, notices and a
// spreadsheet export. Lists come in pages of 6 counted from 1. Only a
// record's author changes, deletes or shares it.
class WorkRecordRoutes final
{
public:
    static void install(DevService &service);
    // The records of a stage link as its detail lists them, newest first.
    static QJsonArray recordsOfStageLink(DevService &service, const QString &stageLinkId);
    // The newest records of an advisory unit that the user may see, at most limit.
    static QJsonArray recordsOfUnit(DevService &service, const QString &advisoryUnitId,
                                    const QString &allUserId, int limit);

    static constexpr int DefaultPageSize = 6;
};
