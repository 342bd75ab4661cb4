#include "app/QtSingleApplication.h"
#include "platform/FontWarmUp.h"
#include "platform/WindowFrame.h"

int main(int argc, char *argv[])
{
    const FontWarmUp fonts;
    WindowFrame::askCompositorAside();
    QtSingleApplication::prepareProcess();

    QtSingleApplication app(QString::fromLatin1(QtSingleApplication::AppId), argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QString::fromLatin1(QtSingleApplication::RaiseMessage),
                        QtSingleApplication::RaiseTimeoutMs);
        return 0;
    }
    app.start();
    return app.exec();
}
