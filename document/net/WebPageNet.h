#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// Records of the collection catalogues and the web pages saved in them.
namespace WebPageNet {

// A named folder of saved web pages.
struct WebpageShareCatalog
{
    QString id;
    QString name;
    QString userId;
    QString createDate;
    QString createDateStr;
};

// A saved web page; url is the plain address (the service sends it Base64).
struct WebpageShare
{
    QString id;
    QString title;
    QString url;
    QString userId;
    QString createDate;
    QString catalogId;
    QString createDateStr;
};

// One page of saved web pages.
struct WebpageShareList
{
    // The service's "result": false refuses the page.
    bool result = false;
    int pageNum = 0;
    int pageSize = 0;
    int totalPage = 0;
    int total = 0;
    QVector<WebpageShare> list;
};

} // namespace WebPageNet

Q_DECLARE_METATYPE(WebPageNet::WebpageShareCatalog)
Q_DECLARE_METATYPE(WebPageNet::WebpageShare)
Q_DECLARE_METATYPE(WebPageNet::WebpageShareList)
