/*
 * Turns a position call into a signal, through one object created on first use.
 */
#include "marketplace/MapBridge.h"

MapBridge *MapBridge::instance()
{
    static MapBridge *const bridge = new MapBridge;
    return bridge;
}

void MapBridge::position(double longitude, double latitude, const QString &address)
{
    emit signalPosition(longitude, latitude, address);
}
