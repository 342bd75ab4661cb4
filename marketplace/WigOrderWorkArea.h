#pragma once

#include "common/RequestGeneration.h"
#include "marketplace/net/SelvardOrderNet.h"
#include "network/net/CaseRecordNet.h"

#include <QModelIndex>
#include <QString>
#include <QVector>
#include <QWidget>

class CaseRecord;
class DeleteDelegate;
class DlgAddWorkRecord;
class DlgOpreatManual;
class FileNetOption;
class FlowFileModel;
class QListWidgetItem;
class SelvardOrderOption;
class WigFileTemplate;
class WigOrderFlowItem;

namespace Ui {
class WigOrderWorkArea;
}

// The work tab of a contract order: the ordered stage links of its flow and,
// for the one selected, its people, time limit and deadline, the box that
// finishes it, its process files, samples, guide and work records. Stage
// links are finished strictly in order and never reopened; when none is
// left open the flow page is sent to the result area.
class WigOrderWorkArea final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderWorkArea)

public:
    explicit WigOrderWorkArea(QWidget *parent);
    ~WigOrderWorkArea() override;

    // Starts over for the order's case: asks for its stage links.
    void setLawCaseId(const QString &lawCaseId);
    // True when no stage link is open (also for an empty flow).
    bool allStagesFinished() const;

signals:
    void signalGotoResultArea();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotGetLawServiceFlow(bool result, const QVector<SelvardOrderNet::OrderFlowInfo> &links);
    void slotGetLawServiceFlowDetails(bool result, const SelvardOrderNet::OrderFlowDetail &detail);
    void on_listWidget_itemClicked(QListWidgetItem *item);
    void slotDeleteFlowFile(int row);
    void on_pushButton_uploadegcwj_clicked();
    void on_pushButton_orderwdfl_clicked();
    void on_pushButton_caseAddGzjl_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slotDownloadFinished(const QString &fileName);
    void slotUploadLawServiceFlowFile(bool result);
    void slotEditRecord(const CaseRecordNet::CaseRecordData &record);
    void slotDeleteWordRecord(const QString &recordId);
    void getCurrentStageLinkInfo();
    void slotUpdateLawServiceFlowStatus(bool result, const QString &msg);
    void on_checkBox_finished_clicked(bool checked);
    void on_pushButton_workarea_czzn_clicked();
    void slotHoverRow(int row);

private:
    WigOrderFlowItem *entryAt(int row) const;
    // Entries span the list's width.
    void fitEntries();
    void selectRow(int row);
    // The detail column as the form has it before any details: placeholder
    // texts, no files, no records, nothing that acts on a stage link.
    void showNoStage();
    void showStageDetail(const SelvardOrderNet::OrderFlowDetail &detail);
    void showWorkRecords(const QVector<CaseRecordNet::CaseRecordData> &records);
    void setStageFinished(bool finished);
    void uncheckBox();

    Ui::WigOrderWorkArea *ui;
    SelvardOrderOption *m_option;
    FileNetOption *m_files;
    CaseRecord *m_records;
    FlowFileModel *m_fileModel;
    DeleteDelegate *m_delegate;
    DlgAddWorkRecord *m_recordDialog;
    WigFileTemplate *m_samples;
    DlgOpreatManual *m_guide;
    QString m_lawCaseId;
    QString m_stageLinkId;
    SelvardOrderNet::OrderFlowDetail m_detail;
    int m_completingRow = -1;
    // The page serves one order after another: answers about an earlier
    // order or stage link are dropped.
    RequestGeneration m_flowGeneration;
    RequestGeneration m_detailGeneration;
};
