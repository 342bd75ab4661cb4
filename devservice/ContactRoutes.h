#pragma once

class DevService;

// The address book of the development service ("userContactsController"):
// each user's contacts, searched by name, phone or unit, and stored or
// changed by the contact forms. A user sees and changes only their own.
class ContactRoutes final
{
public:
    static void install(DevService &service);
};
