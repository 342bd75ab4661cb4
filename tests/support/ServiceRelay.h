#pragma once

#include "FakeService.h"

#include <QString>

#include <atomic>

class QJsonValue;

// Names as long as a user may give them: the texts a form shows as names
// (keys ending in "name", and titles), lengthened to this many characters.
constexpr int kLongName = 60;

// The value with every name and title in it lengthened to kLongName
// characters; a file's name keeps its ending.
QJsonValue withLongNames(const QJsonValue &value);

// Sends the request on to the development service as it came and hands its
// answer back, with the names lengthened when asked: the forms are filled
// from the service's own records.
class ServiceRelay final
{
public:
    bool start(quint16 servicePort);
    void stop() { m_relay.stop(); }
    void setLongNames(bool on) { m_longNames = on; }
    const FakeService &front() const { return m_relay; }

private:
    FakeService::Reply relay(const FakeService::Request &request) const;
    // One request on a connection of its own, read to its end.
    QByteArray exchange(const QByteArray &message) const;

    FakeService m_relay;
    quint16 m_port = 0;
    std::atomic<bool> m_longNames{false};
};
