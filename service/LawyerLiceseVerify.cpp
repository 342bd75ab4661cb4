#include "service/LawyerLiceseVerify.h"

#include "common/Global.h"
#include "service/net/ServiceOption.h"

LawyerLiceseVerify::LawyerLiceseVerify(QObject *parent) : QObject(parent), m_option(new ServiceOption(this))
{
    connect(m_option, &ServiceOption::signalCheckLawyerLicense, this,
            &LawyerLiceseVerify::slotCheckLawyerLicense);
}

LawyerLiceseVerify::~LawyerLiceseVerify() = default;

void LawyerLiceseVerify::verify()
{
    m_option->checkLawyerLicense({}, {}, Global::instance()->userInfo().lawyerLicense);
}

// The certificate form and the account-linking dialog are not built yet, so
// every refusal is explained with the service's message alone.
void LawyerLiceseVerify::slotCheckLawyerLicense(QString result, QString msg)
{
    if (result == QLatin1String("1")) {
        emit signalCheckLawyerLiceseRet(true);
        return;
    }
    Global::showErrorTip(msg.isEmpty() ? QStringLiteral("律师执业证验证未通过") : msg);
}
