#pragma once

#include "home/net/MessageNet.h"
#include "network/net/NetworkOption.h"

// The client of the home dashboard's messages ("msgController"). For now it
// answers one question: may the user still open the item a notification
// names.
class MessageOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(MessageOption)

public:
    explicit MessageOption(QObject *parent);

    // module: "lawCase", "workRecord", "agenda" or "task".
    void getModuleStatus(const QString &allUserId, const QString &moduleId, const QString &module);

signals:
    // ret: the reply's "result"; info: its "data".
    void signalGetModuleStatus(bool ret, MessageNet::ModuleStatusInfo info);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetModuleStatus = 0
    };
};
