/*
 * Decides by a lock which process is the first, and carries text from later ones to it. isClient
 * must come before any exchange, as it takes the lock and starts the server; sendMessage calls it
 * itself.
 */
#include "app/QtLocalPeer.h"

#include "common/SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace {

const char ack[] = "ack";

// One message per connection: a QDataStream-framed text answered with "ack".
QString readMessage(QLocalSocket *socket, bool *complete)
{
    // A message may arrive in pieces. An incomplete read is rolled back, so the bytes stay in the
    // socket for the next readyRead.
    QDataStream in(socket);
    in.startTransaction();
    QString message;
    in >> message;
    *complete = in.commitTransaction();
    return message;
}

} // namespace

QtLocalPeer::QtLocalPeer(QObject *parent, const QString &appId) : QObject(parent)
{
    m_socketName = SingleInstance::socketName(appId);
    m_lock = std::make_unique<SingleInstance::InstanceLock>(SingleInstance::lockPath(appId));
}

// Defined here because unique_ptr needs the complete InstanceLock to delete it.
QtLocalPeer::~QtLocalPeer() = default;

bool QtLocalPeer::isClient()
{
    if (m_server)
        return false;
    if (!m_lock->tryLock())
        return true;

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only after taking the lock; earlier it could remove the running process's socket.
    QLocalServer::removeServer(m_socketName); // a socket file left by a crashed process
    if (!m_server->listen(m_socketName))
        qWarning("QtLocalPeer: cannot listen on %s", qPrintable(m_socketName));
    connect(m_server, &QLocalServer::newConnection, this, &QtLocalPeer::receiveConnection);
    return false;
}

bool QtLocalPeer::sendMessage(const QString &message, int timeoutMs)
{
    if (!isClient())
        return false;

    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    // The timeout applies to each wait separately, so the whole call can take several times
    // timeoutMs.
    if (!socket.waitForConnected(timeoutMs))
        return false;

    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << message;
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < qint64(sizeof(ack) - 1)) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(sizeof(ack) - 1) == ack;
}

void QtLocalPeer::receiveConnection()
{
    // One newConnection signal can stand for several waiting connections.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            bool complete = false;
            const QString message = readMessage(socket, &complete);
            if (!complete)
                return;
            // Answered before the message is emitted, so the sender does not wait for the
            // receivers' work.
            socket->write(ack, sizeof(ack) - 1);
            socket->flush();
            socket->disconnectFromServer();
            emit messageReceived(message);
        });
    }
}
