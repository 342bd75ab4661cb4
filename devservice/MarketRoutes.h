#pragma once

class DevService;

// The marketplace site of the development service: the paths below
// "/hetong/quorbel/". A request names its lawyer by "bindAllUserId"; a
// lawyer changes only his own orders, contracts, appraisals, cases and
// units, while order reads stay open to every lawyer.
class MarketRoutes final
{
public:
    static void install(DevService &service);
};
