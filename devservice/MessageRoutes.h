#pragma once

class DevService;

// The home dashboard's message controller of the development service: the
// dashboard's counters, motto and dynamics (seeded in seed/home.json) and
// where a dynamic leads, the daily article of law and its switch in the
// user record, the status question of the chat's notification cards (may
// the user still open the case, schedule entry, work record or task a card
// names), and the tool web site's page.
class MessageRoutes final
{
public:
    static void install(DevService &service);
};
