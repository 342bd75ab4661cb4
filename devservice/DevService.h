#pragma once

#include "FakeService.h"

#include <QJsonObject>

// The stateful development service. Each area of the application adds the
// controllers it uses to installRoutes().
class DevService final
{
public:
    DevService();
    bool start(quint16 port);

private:
    void installRoutes();

    FakeService m_service;
};
