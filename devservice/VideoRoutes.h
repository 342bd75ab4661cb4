#pragma once

class DevService;

// The paid video consultations of the development service, below
// "/sfj/quorbel/": the square and the lawyer's own consultations, the detail
// with the client's files, grabbing (granted once, refused afterwards) and
// the lawyer's video profile with his online state. The lawyer is named by
// his service-site id.
class VideoRoutes final
{
public:
    static void install(DevService &service);
};
