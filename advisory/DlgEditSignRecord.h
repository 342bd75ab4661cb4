/*
 * Keeps the ids of the unit and the record beside the visible input, so that one dialog serves
 * both adding and modifying. Callers choose with newSignRecord or setSignRecord, then show it, and
 * listen to signalUpdateSignRecord to reload.
 */
#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "common/CommonDialog.h"

#include <memory>

class AdvisoryUnitOption;
class DateTimeCalendar;
class WidAddFile;
class WigRemindManger;
namespace Ui {
class DlgEditSignRecord;
}

// The form "签约服务": adds or modifies a signing record with its period,
// fee, remarks, reminders and files. It posts and closes at once; the tip
// and signalUpdateSignRecord follow the answer.
class DlgEditSignRecord final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgEditSignRecord)

public:
    explicit DlgEditSignRecord(QWidget *parent);
    // Defined in the .cpp, where the Ui class is complete; unique_ptr cannot delete it here.
    ~DlgEditSignRecord() override;

    void newSignRecord(const QString &advisoryUnitId);
    void setSignRecord(const AdvisoryUnitNet::AdvisoryUnitSigningRecord &record);

    DateTimeCalendar *startPicker() const { return m_startPicker; }
    DateTimeCalendar *endPicker() const { return m_endPicker; }
    WidAddFile *files() const { return m_files; }
    WigRemindManger *reminds() const { return m_reminds; }

signals:
    // Sent only after a successful answer, for new and modified records alike.
    void signalUpdateSignRecord();

public slots:
    void on_pushButton_cancle_clicked();
    void on_pushButton_Ok_clicked();
    void on_pushButton_addFileSchedule_clicked();
    void slotDateTimeStart(QString dateTime);
    void slotDateTimeEnd(QString dateTime);
    void slotEditAdvisoryUnitSigningRecord(bool result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::DlgEditSignRecord> ui;
    AdvisoryUnitOption *m_option;
    DateTimeCalendar *m_startPicker;
    DateTimeCalendar *m_endPicker;
    WidAddFile *m_files;
    WigRemindManger *m_reminds;
    QString m_advisoryUnitId;
    // Empty while a new record is entered; this alone tells adding from modifying.
    QString m_signingRecordId;
};
