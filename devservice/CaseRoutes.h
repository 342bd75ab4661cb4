#pragma once

class DevService;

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

    static constexpr int CaseFilePageSize = 20;
};
