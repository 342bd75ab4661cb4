#pragma once

#include "common/CommonDialog.h"

#include <memory>

class FileNetOption;
class LawCaseOption;
class QButtonGroup;
namespace Ui {
class WigCaseExportRecord;
}

// "导出记录": saves the work records of one case as a spreadsheet. The
// service builds the file; the dialog asks for it, downloads it to the place
// the user chose and opens it with the desktop's default application.
class WigCaseExportRecord final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseExportRecord)

public:
    explicit WigCaseExportRecord(QWidget *parent);
    ~WigCaseExportRecord() override;

    void setCaseInfo(const QString &lawCaseId, const QString &caseName);
    QString lawCaseId() const { return m_lawCaseId; }
    QString caseName() const { return m_caseName; }
    // The file proposed to the save dialog: the case name in the home folder.
    QString proposedPath() const;

public slots:
    void slotButtonClicked(int index);
    void on_pushButton_exportRecordCase_clicked();
    void slotCaseRedordExcel(QString res);
    void slotDownloadFinished(QString fileName);

private:
    std::unique_ptr<Ui::WigCaseExportRecord> ui;
    // 0 unfinished links, 1 finished ones, 2 all.
    int m_exportScope = 2;
    QString m_lawCaseId;
    QString m_caseName;
    LawCaseOption *m_option;
    FileNetOption *m_fileOption;
    QButtonGroup *m_group;
    QString m_savePath;
};
