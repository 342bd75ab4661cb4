#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
namespace SingleInstance {
class InstanceLock;
}

// The single-instance channel of one user: the first process to take the
// lock listens on a local socket; later processes find the lock held and
// hand their message to it over that socket.
class QtLocalPeer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(QtLocalPeer)

public:
    QtLocalPeer(QObject *parent, const QString &appId);
    ~QtLocalPeer() override;

    // True when another process already holds the channel; otherwise this
    // process takes it and starts listening.
    bool isClient();
    bool sendMessage(const QString &message, int timeoutMs);

    QString socketName() const { return m_socketName; }

signals:
    void messageReceived(const QString &message);

private:
    void receiveConnection();

    QString m_socketName;
    std::unique_ptr<SingleInstance::InstanceLock> m_lock;
    QLocalServer *m_server = nullptr;
};
