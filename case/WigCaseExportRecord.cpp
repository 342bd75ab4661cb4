/*
 * Runs one export as a chain of steps. A click on the export button asks for a target path and
 * sends the case id and scope to the service; the reply brings the address of the built file,
 * which is then downloaded to that path and opened. The path lives in m_savePath between these
 * steps, because neither the request nor its reply carries it. setCaseInfo has to come before the
 * click, since the case id and the proposed name are read from it.
 */
#include "case/WigCaseExportRecord.h"
#include "ui_WigCaseExportRecord.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/SafePath.h"
#include "network/net/FileNetOption.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>

WigCaseExportRecord::WigCaseExportRecord(QWidget *parent)
    : CommonDialog(QStringLiteral("导出记录"), parent), ui(std::make_unique<Ui::WigCaseExportRecord>()),
      m_option(new LawCaseOption(this)), m_fileOption(new FileNetOption(this)),
      m_group(new QButtonGroup(this))
{
    setupForm(*ui);
    connect(m_option, &LawCaseOption::signalCaseRedordExcel, this, &WigCaseExportRecord::slotCaseRedordExcel);
    connect(m_fileOption, &NetworkOption::signalDownloadFinished, this,
            [this](const QString &fileName) { slotDownloadFinished(fileName); });
    // The button ids are the scope values sent to the service: idClicked hands them to
    // slotButtonClicked unchanged. Until a button is clicked the scope stays at its initial 2.
    m_group->addButton(ui->radioButton_unFinished, 0);
    m_group->addButton(ui->radioButton_finished, 1);
    m_group->addButton(ui->radioButton_all, 2);
    connect(m_group, &QButtonGroup::idClicked, this, &WigCaseExportRecord::slotButtonClicked);
}

WigCaseExportRecord::~WigCaseExportRecord() = default;

void WigCaseExportRecord::setCaseInfo(const QString &lawCaseId, const QString &caseName)
{
    m_lawCaseId = lawCaseId;
    m_caseName = caseName;
}

QString WigCaseExportRecord::proposedPath() const
{
    // The case name comes from the service, so it is reduced to a plain base
    // name before it becomes part of a path.
    return QDir::homePath() + QLatin1Char('/') + SafePath::safeFileName(m_caseName) +
           QStringLiteral("_工作记录.xls");
}

void WigCaseExportRecord::slotButtonClicked(int index)
{
    m_exportScope = index;
}

void WigCaseExportRecord::on_pushButton_exportRecordCase_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出记录"), proposedPath(),
                                                      QStringLiteral("工作记录 (*.xls *.xlsx)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty path; returning here leaves the previous m_savePath in
    // place, so a download still running for it is opened as usual.
    if (path.isEmpty())
        return;
    m_savePath = path;
    m_option->redordExcel(Global::instance()->userInfo().allUserId, m_exportScope, m_lawCaseId);
}

void WigCaseExportRecord::slotCaseRedordExcel(QString res)
{
    // Without an address a download would only empty the chosen file.
    if (res.isEmpty()) {
        Global::showErrorTip(QStringLiteral("导出记录失败"));
        return;
    }
    m_fileOption->downloadFile(QString(), QString(), res, m_savePath, QString());
}

void WigCaseExportRecord::slotDownloadFinished(QString fileName)
{
    // Only the newest export is opened; an older one still finishing is not.
    if (fileName.isEmpty() || fileName != m_savePath)
        return;
    openDownloadedFile(fileName);
}
