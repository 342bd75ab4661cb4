/*
 * Lets the user write or change a manual's text and attachments and sends both in a single
 * request. prepare() resets the form for one use; setManual() then fills it with a stored manual,
 * so it has to come second. The OK button is locked while a request runs, and the service's reply
 * or a failed transfer unlocks it.
 */
#include "case/DlgAddOprateManual.h"

#include "case/net/LawCaseOption.h"
#include "common/CaseFolders.h"
#include "common/Global.h"
#include "common/WidAddFile.h"
#include "ui_DlgAddOprateManual.h"

#include <QFileDialog>

DlgAddOprateManual::DlgAddOprateManual(QWidget *parent)
    : CommonDialog(QStringLiteral("新增工作指南"), parent), ui(new Ui::DlgAddOprateManual),
      m_option(new LawCaseOption(this)), m_title(QStringLiteral("新增工作指南"))
{
    // The form comes first: the attachment list below needs its frame and layout.
    setupForm(*ui);
    m_files = new WidAddFile(QString(), ui->frame, true);
    ui->verticalLayout_file->addWidget(m_files);
    connect(m_option, &LawCaseOption::signalEditLawCaseFlowManual, this,
            &DlgAddOprateManual::slotEditLawCaseFlowManual);
    connect(m_option, &NetworkOption::signalTransferFinished, this,
            &DlgAddOprateManual::slotTransferFinished);
}

DlgAddOprateManual::~DlgAddOprateManual()
{
    // The form structure is no QObject and has no parent, so it has to be freed by hand.
    delete ui;
}

void DlgAddOprateManual::prepare(bool bAdd, const QString &relevanceId, const QString &caseName)
{
    // Drops the id and attachments of the manual shown before, so that an add does not carry them
    // along.
    m_manual = LawCaseNet::LawCaseFlowManualBean();
    ui->textEdit->clear();
    m_files->clear(true);
    m_bAdd = bAdd;
    m_manual.relevanceId = relevanceId;
    m_title = bAdd ? QStringLiteral("新增工作指南") : QStringLiteral("修改工作指南");
    setTitle(m_title);
    m_files->setDownloadDir(getManualDir(caseName));
    ui->pushButton_ok->setEnabled(true);
}

void DlgAddOprateManual::setManual(const LawCaseNet::LawCaseFlowManualBean &manual)
{
    // Replaces the whole record, so the relevanceId sent later is the one in this manual, not the
    // one given to prepare().
    m_manual = manual;
    ui->textEdit->setPlainText(manual.content);
    m_files->setFileList(manual.fileList, true, false);
}

void DlgAddOprateManual::on_pushButton_addFileManual_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("附件"), QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void DlgAddOprateManual::on_pushButton_ok_clicked()
{
    // One request at a time: a second press would upload the files twice.
    ui->pushButton_ok->setEnabled(false);
    // The mode goes out as "1" for adding and "2" for modifying. Attachments travel as changes
    // only: the ids of removed files and the local paths of new ones.
    m_option->editLawCaseFlowManual(Global::instance()->userInfo().allUserId, ui->textEdit->toPlainText(),
                                    m_manual.relevanceId, m_bAdd ? QStringLiteral("1") : QStringLiteral("2"),
                                    m_manual.id, m_files->deletedFileIds(), m_files->addedFilePaths());
}

void DlgAddOprateManual::slotEditLawCaseFlowManual(bool result, LawCaseNet::LawCaseFlowManualBean reply)
{
    ui->pushButton_ok->setEnabled(true);
    if (!result) {
        // The title doubles as the start of the tip, so a failed add reads "新增工作指南失败".
        Global::showErrorTip(QStringLiteral("%1失败").arg(m_title));
        return;
    }
    emit signalUpdateManual(m_bAdd, reply);
    Global::showInfoTip(QStringLiteral("%1成功").arg(m_title));
    close();
}

// Success needs no action here, since the result of the edit arrives in
// slotEditLawCaseFlowManual().
void DlgAddOprateManual::slotTransferFinished(QString, bool succeeded)
{
    // The network layer has told the user; the input stays for another try.
    if (!succeeded)
        ui->pushButton_ok->setEnabled(true);
}
