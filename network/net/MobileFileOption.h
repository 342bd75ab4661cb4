#pragma once

#include "network/net/NetworkOption.h"

// Asks the service for the MD5 of a stored file, so that a download can be
// skipped when the local copy already has it.
class MobileFileOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(MobileFileOption)

public:
    explicit MobileFileOption(QObject *parent);

    void getFileMd5(const QString &allUserId, const QString &allFileId);

signals:
    // The service's answer; md5 is empty when it sent none.
    void signalFileMD5Info(QString allFileId, QString md5);
    // The answer to the question about allFileId could not be read.
    void signalFileMD5Unreadable(QString allFileId);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetFileMd5 = 0
    };
};
