#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/NetworkOption.h"

// The client of the service's advisory units ("advisoryUnitController").
// This build asks only for the members of a unit; the unit pages that need
// the other requests are still being written.
class AdvisoryUnitOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(AdvisoryUnitOption)

public:
    explicit AdvisoryUnitOption(QObject *parent);

    void getAdvisoryunitMemberList(const QString &advisoryUnitId);

signals:
    // Only for a reply that holds a "list" array.
    void signalGetAdvisoryunitMemberList(QVector<AdvisoryUnitNet::AdvisoryUnitMember> members);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetAdvisoryunitMemberList = 8,
    };
};
