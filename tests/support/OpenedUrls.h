#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records what the desktop would be asked to open: hand it to
// QDesktopServices::setUrlHandler(scheme, &opened, "open").
class OpenedUrls final : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};
