#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QWidget;

// Web pages live in a library of their own (webpages/), loaded on first use
// (WebPages::factory), so that the program starts without the web engine.
// The library knows nothing of the program: everything a page needs (which
// addresses it may show, the objects it reaches over the web channel) comes
// through this interface. Only Qt's core and widget types cross it.

// One web view, made by WebPageFactory. widget() is the view itself: it is a
// child of the parent given to the factory and deleting it deletes the page.
class WebPage
{
public:
    virtual ~WebPage() = default;

    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    // Shows html as the document; its relative addresses resolve against
    // baseUrl. The load asks isAllowed like any other.
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    // One step back in the view's history; nothing on its first page.
    virtual void back() = 0;
};

// What a page is made with.
struct WebPageSetup
{
    // Whether the view may show url. The top document never leaves the
    // addresses it accepts, and no new window opens; frames inside the page
    // may come from elsewhere.
    std::function<bool(const QUrl &url)> isAllowed;
    // Objects the top document reaches over the web channel, by name.
    QMap<QString, QObject *> channelObjects;
    // Called when a load ends (ok false on failure); may be empty.
    std::function<void(bool ok)> loadFinished;
    // Whether the page's scripts run.
    bool javaScript = true;
    // Whether a document loaded from text or a file may reach remote or
    // local addresses.
    bool localContentAccess = true;
};

class WebPageFactory
{
public:
    virtual ~WebPageFactory() = default;

    // A view showing nothing yet; load() shows a page.
    virtual WebPage *createPage(const WebPageSetup &setup, QWidget *parent) = 0;
};

#define WebPageFactory_iid "org.torvale.WebPageFactory/1.1"
Q_DECLARE_INTERFACE(WebPageFactory, WebPageFactory_iid)
