#pragma once

class DevService;

// The address book of the development service ("userContactsController"):
// each user's contacts, searched by name, phone or unit, filtered by kind and
// group and ordered by index letter; their typed details, groups, relations
// and linked cases; stored or changed by the contact forms. A user sees and
// changes only their own; a refusal answers false.
class ContactRoutes final
{
public:
    static void install(DevService &service);
};
