#include "DevService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Torvale development service"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 to listen on."),
                                  QStringLiteral("port"), QStringLiteral("18080"));
    parser.addOption(portOption);
    parser.process(app);

    DevService service;
    const quint16 port = quint16(parser.value(portOption).toUInt());
    if (!service.start(port)) {
        QTextStream(stderr) << "torvale-devservice: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    QTextStream(stdout) << "torvale-devservice listening on http://127.0.0.1:" << port << '\n';
    return app.exec();
}
