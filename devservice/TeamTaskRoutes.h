#pragma once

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

    static constexpr int OtherLawyerPageSize = 10;
};
