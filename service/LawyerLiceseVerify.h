#pragma once

#include <QObject>

class ServiceOption;

// The practising-certificate check run before the consultation service and
// the marketplace open. It reports only success; a refusal is explained to
// the user here, so the caller's page stays as it was.
class LawyerLiceseVerify final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LawyerLiceseVerify)

public:
    explicit LawyerLiceseVerify(QObject *parent = nullptr);
    ~LawyerLiceseVerify() override;

    // Asks the service about the logged-in user's stored certificate number.
    void verify();

signals:
    // Emitted with true once per passed check; never with false.
    void signalCheckLawyerLiceseRet(bool res);

private slots:
    void slotCheckLawyerLicense(QString result, QString msg);

private:
    ServiceOption *m_option = nullptr;
};
