#pragma once

class DevService;

// The development service's controllers for getting an account: the law
// office search and creation with the province list, registration with its
// SMS code, password recovery by phone or e-mail code, and WeChat sign-in.
// Codes are written to the service log, since no message is sent. WeChat
// sign-in is simulated: the sign-in page shows a stand-in QR code and
// buttons that play the part of a phone scanning it.
class RegistrationRoutes final
{
public:
    static void install(DevService &service);

    static constexpr int CodeLifetimeMs = 5 * 60 * 1000;
    static constexpr int TicketLifetimeMs = 2 * 60 * 1000;
    static constexpr int OfficePageSize = 10;
};
