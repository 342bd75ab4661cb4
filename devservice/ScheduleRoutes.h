#pragma once

class DevService;

// The schedule controller of the development service: the lawyers' agendas
// with reminders, receivers and attachments, seeded relative to today, and
// the day, week, month and list queries over them. Only an entry's creator
// changes or deletes it; the creator or a receiver finishes it.
class ScheduleRoutes final
{
public:
    static void install(DevService &service);
};
