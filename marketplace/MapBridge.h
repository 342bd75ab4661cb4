#pragma once

#include <QObject>
#include <QString>

// The object the marketplace map page reaches over the web channel as
// "bridge": the page reports the place the lawyer picked through position,
// and the bridge passes it on unchanged. Each map picker has its own.
class MapBridge final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(MapBridge)

public:
    explicit MapBridge(QObject *parent);

signals:
    void signalPosition(double longitude, double latitude, QString address);

public slots:
    void position(double longitude, double latitude, const QString &address);
};
