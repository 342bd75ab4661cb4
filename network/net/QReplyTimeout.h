#pragma once

#include <QObject>

class QNetworkReply;

// The time-out guard of one form post. It lives as a child of the reply it
// guards, so it goes away with the reply; when the reply is still running
// after the time-out, the guard aborts it and tells the user "网络超时".
class QReplyTimeout final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(QReplyTimeout)

public:
    QReplyTimeout(QNetworkReply *reply, int timeout);

private slots:
    void onTimeout();
};
