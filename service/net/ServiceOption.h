#pragma once

#include "network/net/NetworkOption.h"

#include <QVector>

// The consultation service's server API. Only the practising-certificate
// check exists so far.
class ServiceOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(ServiceOption)

public:
    explicit ServiceOption(QObject *parent = nullptr);

    // Sends the certificate number (with photos to add and photo ids to
    // drop) for the logged-in user; the service answers with a result code.
    void checkLawyerLicense(const QVector<QString> &delFileIds, const QVector<QString> &filePaths,
                            const QString &lawyerLicense);

signals:
    void signalCheckLawyerLicense(QString result, QString msg);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActCheckLawyerLicense = 2
    };
};
