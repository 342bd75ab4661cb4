#pragma once

#include <QObject>
#include <QString>

// The object the marketplace map page reaches over the web channel as
// "bridge": the page reports the place the lawyer picked through position,
// and the bridge passes it on unchanged. One bridge serves every map picker;
// a picker passes a position on only while it shows its own page.
class MapBridge final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(MapBridge)

public:
    // Made on first use, without a parent; it lives until the process ends.
    static MapBridge *instance();

signals:
    void signalPosition(double longitude, double latitude, QString address);

public slots:
    void position(double longitude, double latitude, const QString &address);

private:
    MapBridge() = default;
};
