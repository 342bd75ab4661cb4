#pragma once

class DevService;

// The lawyer's join application and public home page on the development
// service's marketplace site: "updateLawyerStatus" (the lawyer submits from
// 0, 3 or 4 and withdraws from 2 or 3; approval and rejection are the
// service's), the home page's advisory units and success cases, and the
// clients' appraisals with their orders and one answer each. Seeded from
// homepage.json.
class MarketHomeRoutes final
{
public:
    static void install(DevService &service);
};
