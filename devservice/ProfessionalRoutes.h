#pragma once

class DevService;

// The lawyer's professional services of the marketplace site, below
// "/hetong/quorbel/", and the service types they are offered as. A request
// names its lawyer by "bindAllUserId"; a lawyer reads and changes only his
// own services and may only save drafts or submit for review (listing is the
// reviewers' part). The advisory types that classify a service are the
// articles' ("getAdvisoryType").
class ProfessionalRoutes final
{
public:
    static void install(DevService &service);
};
