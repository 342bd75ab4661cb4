/*
 * Edits one signing record of an advisory unit and posts it. newSignRecord or setSignRecord must
 * run before the form is shown, since they set the two ids that the user does not see. An empty
 * m_signingRecordId marks a new record; it is posted as it stands and later selects the wording of
 * the tip. The period is picked in two calendars, whose signals write the chosen text into the
 * line edits, and saving reads it from there. The answer comes to
 * slotEditAdvisoryUnitSigningRecord once the form has closed.
 */
#include "advisory/DlgEditSignRecord.h"
#include "ui_DlgEditSignRecord.h"

#include "advisory/AdvisoryUnitDir.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/WidAddFile.h"
#include "schedule/WigRemindManger.h"

#include <QEvent>
#include <QFileDialog>

DlgEditSignRecord::DlgEditSignRecord(QWidget *parent)
    : CommonDialog(QStringLiteral("签约服务"), parent), ui(std::make_unique<Ui::DlgEditSignRecord>()),
      m_option(new AdvisoryUnitOption(this)), m_startPicker(new DateTimeCalendar(this, false)),
      m_endPicker(new DateTimeCalendar(this, false))
{
    setupForm(*ui);
    setTitle(QStringLiteral("签约服务"));
    connect(m_option, &AdvisoryUnitOption::signalEditAdvisoryUnitSigningRecord, this,
            &DlgEditSignRecord::slotEditAdvisoryUnitSigningRecord);
    // Both calendars send the same signal, so each gets its own slot to keep start and end apart.
    connect(m_startPicker, &DateTimeCalendar::signalDateTime, this, &DlgEditSignRecord::slotDateTimeStart);
    connect(m_endPicker, &DateTimeCalendar::signalDateTime, this, &DlgEditSignRecord::slotDateTimeEnd);
    m_files = new WidAddFile(getAdvisoryUnitDir(), this, true);
    ui->verticalLayout_fujian->addWidget(m_files);
    m_reminds = new WigRemindManger(this, 1);
    ui->verticalLayout_tixing->addWidget(m_reminds);
    // Frames have no clicked signal; eventFilter opens the matching calendar when the mouse is
    // released on them.
    ui->frame_dateTime_start_signReocd->installEventFilter(this);
    ui->frame_dateTime_end_signReocd->installEventFilter(this);
}

DlgEditSignRecord::~DlgEditSignRecord() = default;

// Resets each input, because the same form may have shown another record before.
void DlgEditSignRecord::newSignRecord(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    m_signingRecordId.clear();
    ui->lineEdit_workRecodrBegin->clear();
    ui->lineEdit_workRecordEnd->clear();
    ui->doubleSpinBox_serviceCharge->setValue(0);
    ui->textEdit_isgnRecordBeizhu->clear();
    m_reminds->clear();
    m_files->clear(true);
}

// Writes the same fields that newSignRecord clears, so nothing of an earlier record remains. The
// dates are taken over as text, without parsing.
void DlgEditSignRecord::setSignRecord(const AdvisoryUnitNet::AdvisoryUnitSigningRecord &record)
{
    m_advisoryUnitId = record.advisoryUnitId;
    m_signingRecordId = record.signingRecordId;
    ui->lineEdit_workRecodrBegin->setText(record.starttime);
    ui->lineEdit_workRecordEnd->setText(record.endtime);
    ui->doubleSpinBox_serviceCharge->setValue(record.charge);
    ui->textEdit_isgnRecordBeizhu->setPlainText(record.remarks);
    m_reminds->setReminds(record.remindList);
    m_files->setFileList(record.fileList, true, false);
}

void DlgEditSignRecord::on_pushButton_cancle_clicked()
{
    close();
}

void DlgEditSignRecord::on_pushButton_Ok_clicked()
{
    AdvisoryUnitNet::AdvisoryUnitSigningRecord record;
    record.starttime = ui->lineEdit_workRecodrBegin->text();
    record.endtime = ui->lineEdit_workRecordEnd->text();
    record.charge = ui->doubleSpinBox_serviceCharge->value();
    record.remarks = ui->textEdit_isgnRecordBeizhu->toPlainText();
    record.remindList = m_reminds->reminds();
    // The checks run in the order start, end, remarks and stop at the first empty one, so one tip
    // appears at a time and the form stays open with its input. The charge is not among them: 0 is
    // accepted.
    if (record.starttime.isEmpty()) {
        Global::showErrorTip(QStringLiteral("开始时间不能为空"));
        return;
    }
    if (record.endtime.isEmpty()) {
        Global::showErrorTip(QStringLiteral("结束时间不能为空"));
        return;
    }
    if (record.remarks.isEmpty()) {
        Global::showErrorTip(QStringLiteral("备注不能为空"));
        return;
    }
    // The ids come from the members, as the form has no field for them.
    record.advisoryUnitId = m_advisoryUnitId;
    record.signingRecordId = m_signingRecordId;
    // Kept files are not mentioned; only added paths and deleted ids are sent.
    m_option->editAdvisoryUnitSigningRecord(Global::instance()->userInfo().allUserId, record,
                                            m_files->addedFilePaths(), m_files->deletedFileIds());
    close();
}

void DlgEditSignRecord::on_pushButton_addFileSchedule_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("附件"), QString(), QString(), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    // Cancelling gives an empty list, and then nothing is added.
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void DlgEditSignRecord::slotDateTimeStart(QString dateTime)
{
    ui->lineEdit_workRecodrBegin->setText(dateTime);
}

void DlgEditSignRecord::slotDateTimeEnd(QString dateTime)
{
    ui->lineEdit_workRecordEnd->setText(dateTime);
}

void DlgEditSignRecord::slotEditAdvisoryUnitSigningRecord(bool result)
{
    // Read when the answer arrives; this works because close() leaves the id in place.
    const bool adding = m_signingRecordId.isEmpty();
    if (!result) {
        Global::showErrorTip(adding ? QStringLiteral("新增签约失败") : QStringLiteral("修改签约信息失败"));
        return;
    }
    Global::showInfoTip(adding ? QStringLiteral("新增签约成功") : QStringLiteral("修改签约信息成功"));
    emit signalUpdateSignRecord();
}

// Acts on the release and then lets the base class go on with the event, so the frames keep their
// normal handling.
bool DlgEditSignRecord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->frame_dateTime_start_signReocd)
            m_startPicker->show();
        else if (watched == ui->frame_dateTime_end_signReocd)
            m_endPicker->show();
    }
    return CommonDialog::eventFilter(watched, event);
}
