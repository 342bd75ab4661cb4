#pragma once

#include "common/CommonDialog.h"

#include <memory>

class CaseRecord;
class DateTimeCalendar;
class FileNetOption;
class QButtonGroup;
namespace Ui {
class DlgWorkRedord;
}

// "导出记录": saves work records as a spreadsheet. The user exports all
// records or a part bounded by dates and a type and chooses where the file
// goes; the service builds it, the dialog downloads it there and reports
// "导出成功".
class DlgWorkRedord final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgWorkRedord)

public:
    explicit DlgWorkRedord(QWidget *parent);
    ~DlgWorkRedord() override;

    void setLawCaseId(const QString &lawCaseId);
    QString lawCaseId() const { return m_lawCaseId; }
    // The file proposed to the save dialog.
    static QString proposedPath();
    DateTimeCalendar *startCalendar() const { return m_startCalendar; }
    DateTimeCalendar *endCalendar() const { return m_endCalendar; }

public slots:
    void on_pushButton_export_clicked();
    void on_dateTimeButton_start_clicked();
    void on_dateTimeButton_end_clicked();
    void slotButtonClicked(int id);
    void slotDateTimeStart(QString dateTime);
    void slotDateTimeEnd(QString dateTime);
    void slotWorkRedordExcel(QString res);
    void slotDownloadFinished(QString fileName);

private:
    std::unique_ptr<Ui::DlgWorkRedord> ui;
    QString m_lawCaseId;
    QString m_savePath;
    CaseRecord *m_option;
    FileNetOption *m_fileOption;
    QButtonGroup *m_group;
    DateTimeCalendar *m_startCalendar;
    DateTimeCalendar *m_endCalendar;
};
