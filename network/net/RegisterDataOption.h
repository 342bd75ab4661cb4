#pragma once

#include "network/net/NetworkOption.h"
#include "network/net/RegisterNet.h"

// Asks the service for the registered-lawyer figures the login window shows.
class RegisterDataOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(RegisterDataOption)

public:
    explicit RegisterDataOption(QObject *parent);

    void getRegisterData();

signals:
    void signalGetRegisterData(RegisterNet::RegisterData data);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetRegisterData = 0
    };
};
