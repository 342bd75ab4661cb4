#pragma once

class DevService;

// The consultation-service controllers of the development service. So far
// the practising-certificate check, which gates the consultation service and
// the marketplace: a lawyer passes when the number sent is the one stored.
class ServiceRoutes final
{
public:
    static void install(DevService &service);
};
