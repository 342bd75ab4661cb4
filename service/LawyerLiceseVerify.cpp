/*
 * Checks the lawyer's certificate number with the service and turns the answer into a success
 * signal, an error tip or one of two dialogs. verify() starts the check and
 * slotCheckLawyerLicense() picks the branch; an accepted certificate and a linked account come
 * back later through the dialogs' signals. Every success also requests the lawyer's data, which
 * updateUserInfo() merges into the global user record.
 */
#include "service/LawyerLiceseVerify.h"

#include "common/Global.h"
#include "im/ChatReceivedFiles.h"
#include "network/net/UserNet.h"
#include "network/net/UserNetOption.h"
#include "service/DlgVerificationCode.h"
#include "service/WigLawyerAuthentication.h"
#include "service/net/ServiceOption.h"

#include <QWidget>

LawyerLiceseVerify::LawyerLiceseVerify(QObject *parent)
    : QObject(parent), m_option(new ServiceOption(this)),
      m_certificateDialog(new WigLawyerAuthentication(qobject_cast<QWidget *>(parent))),
      m_userNet(new UserNetOption(this)), m_codeDialog(new DlgVerificationCode(nullptr))
{
    m_certificateDialog->hide();
    m_codeDialog->hide();
    connect(m_certificateDialog, &WigLawyerAuthentication::signalCertificationResult, this,
            &LawyerLiceseVerify::slotCertificationResult);
    connect(m_codeDialog, &DlgVerificationCode::signalBindAccountSuccess, this,
            &LawyerLiceseVerify::OnBindAccountSuccess);
    connect(m_option, &ServiceOption::signalCheckLawyerLicense, this,
            &LawyerLiceseVerify::slotCheckLawyerLicense);
    connect(m_userNet, &UserNetOption::signalGetLawyerInfo, this, &LawyerLiceseVerify::updateUserInfo);
}

// The code dialog has no parent, so it has to be deleted here. Deleting the certificate dialog
// also takes it out of its parent's child list, so the parent doesn't delete it again.
LawyerLiceseVerify::~LawyerLiceseVerify()
{
    delete m_certificateDialog;
    delete m_codeDialog;
}

void LawyerLiceseVerify::verify()
{
    m_option->checkLawyerLicense({}, {}, Global::instance()->userInfo().lawyerLicense);
}

// The success signal goes out before the refresh is requested, so its receivers must not count on
// refreshed user data.
void LawyerLiceseVerify::passed()
{
    m_certificateDialog->close();
    emit signalCheckLawyerLiceseRet(true);
    m_userNet->getLawyerInfo(Global::instance()->userInfo().allUserId);
}

// Results are text codes. "5" opens the code dialog for the phone number and "6" for the e-mail
// address, so "6" ends in setType(2). "4" only shows the message, and an unknown code falls
// through to the certificate form.
void LawyerLiceseVerify::slotCheckLawyerLicense(QString result, QString msg)
{
    if (result == QLatin1String("1")) {
        passed();
    } else if (result == QLatin1String("4")) {
        Global::showErrorTip(msg);
    } else if (result == QLatin1String("5") || result == QLatin1String("6")) {
        m_codeDialog->show();
        m_codeDialog->setType(result == QLatin1String("5") ? 1 : 2);
    } else {
        m_certificateDialog->show();
        Global::showErrorTip(msg);
    }
}

void LawyerLiceseVerify::slotCertificationResult(QString result, QString)
{
    if (result == QLatin1String("1"))
        passed();
}

// The code dialog has already closed itself when this runs, so unlike passed() there is no dialog
// to close.
void LawyerLiceseVerify::OnBindAccountSuccess()
{
    emit signalCheckLawyerLiceseRet(true);
    m_userNet->getLawyerInfo(Global::instance()->userInfo().allUserId);
}

// Works on a copy of the record, which is stored only when refreshUserRecord() returns true.
void LawyerLiceseVerify::updateUserInfo(UserNet::UpdateUserInfoReply result)
{
    UserNet::UserInfo user = Global::instance()->userInfo();
    if (UserNet::refreshUserRecord(user, result)) {
        Global::instance()->setUserInfo(user);
        // A new realname is a new folder for the user's received files.
        ChatReceivedFiles::recordFirstUse();
    }
}
