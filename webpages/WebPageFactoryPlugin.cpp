#include "webpages/WebPageFactoryPlugin.h"

#include "webpages/ServiceWebView.h"

#include <QByteArray>

WebPageFactoryPlugin::WebPageFactoryPlugin()
{
    // The program's windows have no OpenGL and it makes no shared GL context
    // (QtSingleApplication::prepareProcess): loading software OpenGL on every
    // launch for pages most sessions never open costs too much. So the view's
    // scene graph draws in software, and the engine composites in software
    // from the start instead of first trying a GPU process.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu")) {
        flags += " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    }
}

WebPage *WebPageFactoryPlugin::createPage(const WebPageSetup &setup, QWidget *parent)
{
    return new ServiceWebView(setup, parent);
}
