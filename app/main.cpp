#include "app/QtSingleApplication.h"
#include "platform/FontWarmUp.h"
#include "platform/WindowFrame.h"
#include "platform/XDisplay.h"

int main(int argc, char *argv[])
{
    const FontWarmUp fonts;
    WindowFrame::askCompositorAside();
    QtSingleApplication::prepareProcess();
    // Qt would end a start without its display in an abort. Answered before
    // Qt connects, the question's connection is the display's first; it
    // waits out a display that resets as the updater hands over.
    if (XDisplay::used(argc, argv) && !WindowFrame::displayReachable()) {
        XDisplay::sayUnreachable("Torvale");
        return 1;
    }

    QtSingleApplication app(QString::fromLatin1(QtSingleApplication::AppId), argc, argv);
    // Only now: until Qt has connected, the question's connection keeps an X
    // server without other clients from resetting under it.
    WindowFrame::closeCompositorQuestion();
    if (app.isRunning()) {
        app.sendMessage(QString::fromLatin1(QtSingleApplication::RaiseMessage),
                        QtSingleApplication::RaiseTimeoutMs);
        return 0;
    }
    app.start();
    return app.exec();
}
