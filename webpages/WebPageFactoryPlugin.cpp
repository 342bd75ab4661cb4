#include "webpages/WebPageFactoryPlugin.h"

#include "webpages/ServiceWebView.h"

#include <QByteArray>

WebPageFactoryPlugin::WebPageFactoryPlugin()
{
    // The program makes no shared OpenGL context when it starts (that would
    // load software OpenGL on every launch for pages most sessions never
    // open), so the engine composites in software from the start instead of
    // first trying a GPU process that cannot share with it.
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
