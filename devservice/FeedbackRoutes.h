#pragma once

class DevService;

// Feedback, invitations and points of the development service: everybody's
// opinions and the user's own with their processing steps, handler and
// ratings (add, agree, rate), the e-mail and text-message invitations, and a
// small points page with its rules.
class FeedbackRoutes final
{
public:
    static void install(DevService &service);
};
