#include "network/net/QReplyTimeout.h"

#include "common/Global.h"

#include <QNetworkReply>
#include <QTimer>

QReplyTimeout::QReplyTimeout(QNetworkReply *reply, int timeout) : QObject(reply)
{
    if (reply && reply->isRunning())
        QTimer::singleShot(timeout, this, &QReplyTimeout::onTimeout);
}

void QReplyTimeout::onTimeout()
{
    auto *reply = qobject_cast<QNetworkReply *>(parent());
    if (!reply || !reply->isRunning())
        return;
    // Aborting finishes the reply at once: the owner's reply slot runs inside
    // this call and releases this guard later, so nothing here may follow
    // that needs the guard beyond the tip.
    reply->abort();
    reply->deleteLater();
    Global::showErrorTip(QStringLiteral("网络超时"));
}
