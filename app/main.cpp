#include "app/QtSingleApplication.h"

#include <QNetworkProxyFactory>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    // The web views (WeChat sign-in and later pages) need shared contexts,
    // set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    // Every settings object of the program lives in this scope, including
    // those made before the main window exists.
    QCoreApplication::setOrganizationName(QStringLiteral("Torvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvale"));

    QtSingleApplication app(QString::fromLatin1(QtSingleApplication::AppId), argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QString::fromLatin1(QtSingleApplication::RaiseMessage),
                        QtSingleApplication::RaiseTimeoutMs);
        return 0;
    }
    app.start();
    return app.exec();
}
