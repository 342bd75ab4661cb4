/*
 * Shows a group's notice and, on OK, hands its text on if the notice is editable. setNotice sets
 * the field's state and m_editable together, and OK relies on the latter.
 */
#include "team/DlgModifyGroupAffiche.h"

#include "ui_DlgModifyGroupAffiche.h"

DlgModifyGroupAffiche::DlgModifyGroupAffiche(QWidget *parent)
    : CommonDialog(tr("查看/修改公告"), parent), ui(new Ui::DlgModifyGroupAffiche)
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgModifyGroupAffiche"));
}

DlgModifyGroupAffiche::~DlgModifyGroupAffiche() = default;

void DlgModifyGroupAffiche::setNotice(const QString &text, bool editable)
{
    m_editable = editable;
    ui->textEdit_groupNotice->setEnabled(editable);
    // The notice comes from the service: shown as text, never as markup.
    ui->textEdit_groupNotice->setPlainText(text);
}

void DlgModifyGroupAffiche::clearNotice()
{
    // Empties the text only; whether it may be edited stays as setNotice left it.
    ui->textEdit_groupNotice->clear();
}

QTextEdit *DlgModifyGroupAffiche::textEdit() const
{
    return ui->textEdit_groupNotice;
}

void DlgModifyGroupAffiche::on_pushButton_ok_clicked()
{
    // An editable notice is handed on even when its text is unchanged.
    if (m_editable)
        emit signalChangeAffiche(ui->textEdit_groupNotice->toPlainText());
    close();
}

void DlgModifyGroupAffiche::on_pushButton_cancle_clicked()
{
    close();
}
