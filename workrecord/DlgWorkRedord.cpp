/*
 * Exports the work records of one case in two asynchronous steps. The export click remembers the
 * chosen path in m_savePath and asks CaseRecord for the spreadsheet; the string that comes back by
 * signal is handed to FileNetOption together with that same path. When the download ends, its file
 * name is compared with m_savePath to decide on the success tip. The case id is read at the click,
 * so setLawCaseId has to run before it.
 */
#include "workrecord/DlgWorkRedord.h"
#include "ui_DlgWorkRedord.h"

#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "network/net/FileNetOption.h"
#include "workrecord/net/CaseRecord.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>

DlgWorkRedord::DlgWorkRedord(QWidget *parent)
    : CommonDialog(QStringLiteral("导出记录"), parent), ui(std::make_unique<Ui::DlgWorkRedord>()),
      m_option(new CaseRecord(this)), m_fileOption(new FileNetOption(this)), m_group(new QButtonGroup(this)),
      m_startCalendar(new DateTimeCalendar(this, false)), m_endCalendar(new DateTimeCalendar(this, false))
{
    setupForm(*ui);
    setTitle(QStringLiteral("导出记录"));
    drawRowsBySheet({ui->comboBox});
    connect(m_option, &CaseRecord::signalWorkRedordExcel, this, &DlgWorkRedord::slotWorkRedordExcel);
    connect(m_fileOption, &NetworkOption::signalDownloadFinished, this,
            [this](const QString &fileName) { slotDownloadFinished(fileName); });
    m_group->setExclusive(true);
    // The ids carry meaning: the export compares checkedId() with 0, and slotButtonClicked shows
    // the frame for every other id.
    m_group->addButton(ui->radioButton_all, 0);
    m_group->addButton(ui->radioButton_part, 1);
    connect(m_group, &QButtonGroup::idClicked, this, &DlgWorkRedord::slotButtonClicked);
    connect(m_startCalendar, &DateTimeCalendar::signalDateTime, this, &DlgWorkRedord::slotDateTimeStart);
    connect(m_endCalendar, &DateTimeCalendar::signalDateTime, this, &DlgWorkRedord::slotDateTimeEnd);
    // idClicked comes from clicks, not from building the form, so the frame's first state is set
    // by hand.
    ui->frame_widget->hide();
}

DlgWorkRedord::~DlgWorkRedord() = default;

void DlgWorkRedord::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

QString DlgWorkRedord::proposedPath()
{
    return QDir::homePath() + QStringLiteral("/工作记录.xls");
}

void DlgWorkRedord::on_pushButton_export_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出工作记录"), proposedPath(),
                                                      QStringLiteral("工作记录 (*.xls *.xlsx)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    m_savePath = path;
    // The save dialog returns an empty string when it is cancelled; no request is sent then.
    if (path.isEmpty())
        return;
    const QString userId = Global::instance()->userInfo().allUserId;
    if (m_group->checkedId() == 0) {
        // "导出全部" exports every type, whatever the hidden part still holds.
        m_option->workRedordExcel(m_lawCaseId, userId, QString(), 0, QString(), QString(), QString());
        return;
    }
    // The type is sent as the position in the combo box, so the order of its entries is part of
    // the request. Its first entry sends 0, the same value as the full export.
    m_option->workRedordExcel(m_lawCaseId, userId, QString(), ui->comboBox->currentIndex(),
                              ui->lineEdit_workRecodrBegin->text(), ui->lineEdit_workRecordEnd->text(),
                              QString());
}

void DlgWorkRedord::on_dateTimeButton_start_clicked()
{
    m_startCalendar->show();
}

void DlgWorkRedord::on_dateTimeButton_end_clicked()
{
    m_endCalendar->show();
}

void DlgWorkRedord::slotButtonClicked(int id)
{
    ui->frame_widget->setVisible(id != 0);
}

void DlgWorkRedord::slotDateTimeStart(QString dateTime)
{
    ui->lineEdit_workRecodrBegin->setText(dateTime);
}

void DlgWorkRedord::slotDateTimeEnd(QString dateTime)
{
    ui->lineEdit_workRecordEnd->setText(dateTime);
}

void DlgWorkRedord::slotWorkRedordExcel(QString res)
{
    // An empty or non-web address is refused by the download layer before the
    // chosen file is touched.
    m_fileOption->downloadFile(QString(), QString(), res, m_savePath, QString());
}

void DlgWorkRedord::slotDownloadFinished(QString fileName)
{
    // A finished download is reported only when it is the file chosen last; an empty name or
    // another path passes silently.
    if (!fileName.isEmpty() && fileName == m_savePath)
        Global::showInfoTip(QStringLiteral("导出成功"));
}
