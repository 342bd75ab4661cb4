#pragma once

class DevService;

// The lawyer's articles, advisory types and service tags of the marketplace
// site, below "/hetong/quorbel/". A request names its lawyer by
// "bindAllUserId"; a lawyer reads and changes only his own articles and his
// own tags, and may only save drafts or submit for review (publishing is the
// reviewers' part).
class ArticleRoutes final
{
public:
    static void install(DevService &service);
};
