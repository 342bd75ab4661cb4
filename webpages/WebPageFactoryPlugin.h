/*
 * Lets the program create web views through Qt's plugin interface, so that callers need only the
 * WebPage and WebPageFactory types.
 */
#pragma once

#include "common/WebPageFactory.h"

#include <QObject>

// The plugin object of the web-pages library.
class WebPageFactoryPlugin final : public QObject, public WebPageFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebPageFactory_iid)
    Q_INTERFACES(WebPageFactory)
    Q_DISABLE_COPY(WebPageFactoryPlugin)

public:
    WebPageFactoryPlugin();

    WebPage *createPage(const WebPageSetup &setup, QWidget *parent) override;
};
