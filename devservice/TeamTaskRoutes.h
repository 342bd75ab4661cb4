#pragma once

#include <QString>

class DevService;

// Team tasks of the development service ("teamCaseTaskController"): tasks of
// cases and advisory units with collaborators, attachments and reply
// records, listed by state in pages counted from 0; and the lawyers of other
// offices ("allUserController"), paged the same way. Only a task's creator
// changes, ends or deletes it, only a collaborator refuses it, and only the
// author deletes a reply record; a refusal answers result false.
class TeamTaskRoutes final
{
public:
    static void install(DevService &service);
    // The unit's open tasks of one type (0: every type) that the caller has
    // to do: as many as the list's "待办" state shows him for that unit.
    static int toDoCount(DevService &service, const QString &advisoryUnitId, int taskType,
                         const QString &allUserId);

    static constexpr int OtherLawyerPageSize = 10;
};
