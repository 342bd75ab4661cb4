#include "marketplace/MapBridge.h"

MapBridge::MapBridge(QObject *parent) : QObject(parent) {}

void MapBridge::position(double longitude, double latitude, const QString &address)
{
    emit signalPosition(longitude, latitude, address);
}
