#pragma once

class DevService;

// The consultation service of the development service: the consultation site
// below "/sfj/quorbel/" (consultations of the lawyer's city and elsewhere,
// replies, push settings, consultation types) and the dispatcher's
// practising-certificate check, certificate data and account linking, which
// gate the consultation service and the marketplace. Consultations answer
// only a lawyer whose certificate passed; his service-site id names him. The
// paid video consultations on the same site come from VideoRoutes.
class ServiceRoutes final
{
public:
    static void install(DevService &service);
};
