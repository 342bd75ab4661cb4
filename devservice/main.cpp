#include "DevService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTextStream>

namespace {
namespace main {

// The HTTP core lets several processes share a port, and the kernel would
// then split the requests between two services with separate data. Refuse to
// start when something already answers there. (Connecting, not binding, is
// the test: a bind fails for a minute after a restart while old connections
// linger in TIME_WAIT.)
bool portIsTaken(quint16 port)
{
    if (port == 0)
        return false;
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    return probe.waitForConnected(500);
}

} // namespace main
} // namespace

int main(int argc, char *argv[])
{
    using namespace main;
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Torvale development service"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"),
                                  QStringLiteral("Port on 127.0.0.1 to listen on (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("18080"));
    parser.addOption(portOption);
    QCommandLineOption offerUpdateOption(
        QStringLiteral("offer-update"),
        QStringLiteral("Offer an update at every version check after the first, until it is fetched."));
    parser.addOption(offerUpdateOption);
    QCommandLineOption routesOption(
        QStringLiteral("routes"),
        QStringLiteral(
            "List every action (urlId/actId) and path the service answers, one a line, and quit."));
    parser.addOption(routesOption);
    parser.process(app);

    DevService service;
    if (parser.isSet(routesOption)) {
        QTextStream out(stdout);
        for (const QString &route : service.routes())
            out << route << '\n';
        return 0;
    }
    if (parser.isSet(offerUpdateOption))
        service.offerUpdate();
    const quint16 port = quint16(parser.value(portOption).toUInt());
    if (portIsTaken(port) || !service.start(port)) {
        QTextStream(stderr) << "torvale-devservice: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    // Tests start the service on a free port and read it from this first line.
    QTextStream(stdout) << "torvale-devservice listening on " << service.baseUrl() << Qt::endl;
    return app.exec();
}
