#include "document/DlgAddLegalDatabase.h"

#include "common/Global.h"
#include "document/net/LegalDatabaseOption.h"
#include "ui_DlgAddLegalDatabase.h"

DlgAddLegalDatabase::DlgAddLegalDatabase(QWidget *parent, bool add)
    : CommonDialog(add ? QStringLiteral("新增资料库") : QStringLiteral("修改资料库"), parent),
      ui(new Ui::DlgAddLegalDatabase), m_add(add), m_option(new LegalDatabaseOption(this))
{
    setupForm(*ui);
    setTitle(add ? QStringLiteral("新增资料库") : QStringLiteral("修改资料库"));
    setObjectName(QStringLiteral("DlgAddLegalDatabase"));
    connect(m_option, &LegalDatabaseOption::sigUpdateLegalDatabase, this,
            &DlgAddLegalDatabase::OnLegalDatabaseOption);
    // A request that never got its answer may be sent again.
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        if (!succeeded)
            ui->pushButton_addLealDbOk->setEnabled(true);
    });
}

DlgAddLegalDatabase::~DlgAddLegalDatabase()
{
    delete ui;
}

void DlgAddLegalDatabase::clearFields()
{
    ui->lineEdit->clear();
    ui->textEdit->clear();
}

void DlgAddLegalDatabase::setInfo(const LegalDatabaseNet::LegalDatabaseInfo &info)
{
    ui->lineEdit->setText(info.name);
    ui->textEdit->setPlainText(info.introduce);
    m_legalDatabaseId = info.legalDatabaseId;
}

void DlgAddLegalDatabase::on_pushButton_addLealDbOk_clicked()
{
    // The name goes as typed: spaces alone are the service's to judge.
    const QString name = ui->lineEdit->text();
    const QString introduce = ui->textEdit->toPlainText();
    if (name.isEmpty() || introduce.isEmpty()) {
        Global::showErrorTip(QStringLiteral("信息不能为空"));
        return;
    }
    // One request at a time: a second click while the first is on its way
    // would add the database twice.
    ui->pushButton_addLealDbOk->setEnabled(false);
    m_option->updateLegalDatabase(m_add ? QString() : m_legalDatabaseId, name, introduce);
}

void DlgAddLegalDatabase::OnLegalDatabaseOption(bool res)
{
    ui->pushButton_addLealDbOk->setEnabled(true);
    if (!res) {
        Global::showErrorTip(m_add ? QStringLiteral("添加失败") : QStringLiteral("修改失败"));
        return;
    }
    emit sigUpdateLegalDatabase();
    Global::showInfoTip(m_add ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
    close();
}
