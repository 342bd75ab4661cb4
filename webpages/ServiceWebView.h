#pragma once

#include "common/WebPageFactory.h"

#include <QWebEngineView>

// The view behind WebPage: a ServiceWebPage with the setup's objects on its
// web channel.
class ServiceWebView final : public QWebEngineView, public WebPage
{
    Q_OBJECT
    Q_DISABLE_COPY(ServiceWebView)

public:
    ServiceWebView(const WebPageSetup &setup, QWidget *parent);

    QWidget *widget() override;
    void load(const QUrl &url) override;
    void setHtml(const QString &html, const QUrl &baseUrl) override;
    void stop() override;
    QUrl url() const override;
    void back() override;
};
