/*
 * Stands between the program under test and a service on a local port, and can make the names in
 * its JSON answers long on the way back. The front calls relay for a request it has no other
 * answer to; relay writes it out again as HTTP/1.0 text, exchange sends that over a fresh blocking
 * socket and reads to the end, and relay splits the result into status, content type and body. The
 * port is set before the front starts, since a request may come in right after. The long-names
 * switch is read anew for each answer.
 */
#include "ServiceRelay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Keys whose texts the forms show as names (an article's is its title).
bool isNameKey(const QString &key)
{
    // Takes "name", "userName" and "filename" by their ending, but a title only as the whole key:
    // "subtitle" does not count.
    return key.endsWith(QLatin1String("name"), Qt::CaseInsensitive) ||
           key.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0;
}

QString lengthened(const QString &name)
{
    if (name.isEmpty() || name.size() >= kLongName)
        return name;
    // A file keeps its ending: the rows choose its picture by it.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // An ending has at most five characters with its dot and is not the whole name: "a.docx" keeps
    // ".docx", while ".png" is all stem.
    const QString ending = dot > 0 && name.size() - dot <= 5 ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - ending.size());
    const QString filler = QStringLiteral("长名称测试");
    // The filler repeats until stem and ending fill the length: "a.docx" gets 54 characters
    // between "a" and ".docx", 1 + 54 + 5 = 60.
    for (int i = 0; stem.size() + ending.size() < kLongName; ++i)
        stem += filler.at(i % filler.size());
    return stem + ending;
}

} // namespace

QJsonValue withLongNames(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &element : value.toArray())
            array.append(withLongNames(element));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    // Values are replaced in place. An object or array under a name key is not a string, so it
    // goes to the recursion and the names inside it are still found.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString() && isNameKey(it.key()))
            it.value() = lengthened(it.value().toString());
        else
            it.value() = withLongNames(it.value());
    }
    return object;
}

bool ServiceRelay::start(quint16 servicePort)
{
    m_port = servicePort;
    m_relay.setFallback([this](const FakeService::Request &request) { return relay(request); });
    return m_relay.start();
}

FakeService::Reply ServiceRelay::relay(const FakeService::Request &request) const
{
    QByteArray message = request.method.toUtf8() + ' ' + request.path.toUtf8();
    if (!request.query.isEmpty())
        message += '?' + request.query.toUtf8();
    // In HTTP/1.0 the service closes the connection after its answer and does not chunk the body;
    // exchange relies on that close to know the end.
    message += " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
    for (const auto &header : request.headers) {
        const QByteArray name = header.first.toLower();
        if (name != "host" && name != "connection" && name != "content-length")
            message += header.first + ": " + header.second + "\r\n";
    }
    message += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n\r\n" + request.body;
    const QByteArray answer = exchange(message);
    // An empty answer, as after a failed connection, has no blank line and is passed on as
    // silence.
    const int headEnd = answer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return FakeService::Reply::noAnswer();
    const QList<QByteArray> head = answer.left(headEnd).split('\n');
    FakeService::Reply reply;
    // From "HTTP/1.0 200 OK" this takes 200; value() gives a malformed line status 0 instead of
    // reading past the list.
    reply.status = head.value(0).split(' ').value(1).toInt();
    reply.body = answer.mid(headEnd + 4);
    for (const QByteArray &line : head.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-type")
            reply.contentType = line.mid(colon + 1).trimmed();
    }
    if (m_longNames && reply.contentType.contains("json")) {
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        if (document.isObject())
            reply.body = QJsonDocument(withLongNames(document.object()).toObject()).toJson();
        else if (document.isArray())
            reply.body = QJsonDocument(withLongNames(document.array()).toArray()).toJson();
    }
    return reply;
}

QByteArray ServiceRelay::exchange(const QByteArray &message) const
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return QByteArray();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray answer;
    if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        qint64 sent = 0;
        // send may take part of the message, so the rest is offered again from where it stopped.
        while (sent < message.size()) {
            const ssize_t n = ::send(socket, message.constData() + sent, size_t(message.size() - sent), 0);
            if (n <= 0)
                break;
            sent += n;
        }
        char buffer[65536];
        ssize_t n;
        while ((n = ::recv(socket, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, int(n));
    }
    ::close(socket);
    return answer;
}
