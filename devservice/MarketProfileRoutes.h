#pragma once

class DevService;

// The lawyer's marketplace profile and prices on the development service's
// marketplace site ("lawyerInfo", "updateLawyerInfo", "updateLawyerTopimage",
// "contentTemplet", "lawyerServicePrice", "updateServicePrice"), seeded from
// marketprofile.json, and the map page on which an office is picked. Photos
// the lawyer uploads are served from then on; prices below the minimums are
// refused.
class MarketProfileRoutes final
{
public:
    static void install(DevService &service);
};
