#include "webpages/WebPageFactoryPlugin.h"

#include "webpages/ServiceWebView.h"

WebPage *WebPageFactoryPlugin::createPage(const WebPageSetup &setup, QWidget *parent)
{
    return new ServiceWebView(setup, parent);
}
