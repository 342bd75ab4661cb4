#pragma once

#include "network/net/UserNetDefine.h"

#include <QObject>

class DlgVerificationCode;
class ServiceOption;
class UserNetOption;
class WigLawyerAuthentication;
class QWidget;

// The practising-certificate check run before the consultation service and
// the marketplace open. It reports only success: a passed check, an accepted
// certificate or a linked account. A refusal is handled here (the service's
// message, the certificate form or account linking), so the caller's page
// stays as it was. A success refreshes the user record from the service.
class LawyerLiceseVerify final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LawyerLiceseVerify)

public:
    // parent is the work area, which also hosts the certificate dialog.
    explicit LawyerLiceseVerify(QObject *parent = nullptr);
    ~LawyerLiceseVerify() override;

    // Asks the service about the logged-in user's stored certificate number.
    void verify();

    WigLawyerAuthentication *certificateDialog() const { return m_certificateDialog; }
    DlgVerificationCode *codeDialog() const { return m_codeDialog; }

signals:
    // Emitted with true once per success; never with false.
    void signalCheckLawyerLiceseRet(bool res);

public slots:
    void slotCheckLawyerLicense(QString result, QString msg);
    void slotCertificationResult(QString result, QString msg);
    void OnBindAccountSuccess();
    void updateUserInfo(UserNet::UpdateUserInfoReply result);

private:
    void passed();

    ServiceOption *m_option;
    WigLawyerAuthentication *m_certificateDialog;
    UserNetOption *m_userNet;
    DlgVerificationCode *m_codeDialog;
};
