#pragma once

class DevService;

// The development service's knowledge repository extras: the collection
// catalogues and saved web pages ("webpageShareController"; addresses
// travel Base64-encoded, pages count from 1) and the legal databases with
// their article types, entries, files and advisory-unit links
// ("legalDatabaseController"), over the seeded data. Requests that name a
// user are answered with result false for another user's records.
class RepositoryRoutes final
{
public:
    static void install(DevService &service);
};
