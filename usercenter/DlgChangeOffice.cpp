/*
 * Keeps a picked office between the picker and the OK button: slotOfficeInfo stores name and id as
 * a pair, and OK emits the pair before the dialog closes.
 */
#include "usercenter/DlgChangeOffice.h"
#include "ui_DlgChangeOffice.h"

#include "pickers/DlgLawOffice.h"

DlgChangeOffice::DlgChangeOffice(QWidget *parent)
    : CommonDialog(QStringLiteral("修改律所"), parent), ui(std::make_unique<Ui::DlgChangeOffice>()),
      m_officePicker(new DlgLawOffice(this))
{
    setupForm(*ui);
    connect(m_officePicker, &DlgLawOffice::getInput, this, &DlgChangeOffice::slotOfficeInfo);
}

DlgChangeOffice::~DlgChangeOffice() = default;

void DlgChangeOffice::setFormerOffice(const QString &name)
{
    ui->lineEdit_original->setText(name);
}

void DlgChangeOffice::on_pushButton_choose_clicked()
{
    m_officePicker->show();
}

void DlgChangeOffice::slotOfficeInfo(QString name, QString id)
{
    ui->lineEdit_now->setText(name);
    m_officeName = name;
    m_officeId = id;
}

void DlgChangeOffice::on_pushButton_OK_clicked()
{
    // setFormerOffice fills the field but not m_officeName, so OK without a pick emits nothing and
    // just closes.
    if (!m_officeName.isEmpty())
        emit signalOfficeInfo(m_officeName, m_officeId);
    close();
}
