#pragma once

class DevService;

// The advisory units of the development service ("advisoryUnitController").
// This build answers the member list of a unit, which the case workspace's
// member picker asks for.
class AdvisoryRoutes final
{
public:
    static void install(DevService &service);
};
