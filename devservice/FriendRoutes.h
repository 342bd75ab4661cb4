#pragma once

#include "FakeService.h"

class DevService;
class QJsonArray;

// Friends and groups of the development service ("friendController",
// "teamOrgGroupController"): friendships and friend requests kept from both
// sides, chat groups, teams and task groups with their members (the same
// groups the IM stand-in's seeded world holds), member cards and the combined
// search. Where a request names its user, only that user's own friendships
// and groups are changed; a refusal answers result false.
class FriendRoutes final
{
public:
    static void install(DevService &service);
    // Serves the request's uploaded files from now on and returns them as
    // file records for a file list.
    static QJsonArray storeUploads(DevService &service, const FakeService::Request &request);
};
