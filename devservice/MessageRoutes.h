#pragma once

class DevService;

// The home dashboard's message controller of the development service. So
// far the status question of the chat's notification cards: may the user
// still open the case, schedule entry, work record or task a card names.
class MessageRoutes final
{
public:
    static void install(DevService &service);
};
