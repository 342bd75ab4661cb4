/*
 * Wraps the certificate form in a dialog and passes the form's result on unchanged. The dialog
 * stays open whatever the result, so closing it is up to the receiver, as
 * LawyerLiceseVerify::passed() does.
 */
#include "service/WigLawyerAuthentication.h"

#include "service/WigServiceUserCenter.h"
#include "ui_WigLawyerAuthentication.h"

WigLawyerAuthentication::WigLawyerAuthentication(QWidget *parent)
    : CommonDialog(QStringLiteral("添加律师执业证"), parent), ui(new Ui::WigLawyerAuthentication)
{
    setupForm(*ui);
    setObjectName(QStringLiteral("WigLawyerAuthentication"));
    m_form = new WigServiceUserCenter(this);
    ui->gridLayout->addWidget(m_form);
    connect(m_form, &WigServiceUserCenter::signalCertificationResult, this,
            &WigLawyerAuthentication::slotCertificationResult);
}

WigLawyerAuthentication::~WigLawyerAuthentication() = default;

void WigLawyerAuthentication::slotCertificationResult(QString result, QString msg)
{
    emit signalCertificationResult(result, msg);
}
