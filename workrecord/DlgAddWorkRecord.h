#pragma once

#include "common/CommonDialog.h"
#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"

#include <memory>

class CaseRecord;
class DlgAddPerson;
class DlgAtPerson;
class DlgCaseList;
class DlgWordRecordTime;
class QPushButton;
class WidAddFile;
class WigRecordAddrEdit;
class WigWorkRecordType;
namespace Ui {
class DlgAddWorkRecord;
}

// The work-record editor: text, start and duration, type, place, case,
// persons to tell and attachments. It posts a new record or an update and
// closes at once; the tip and signalUpdateWorkRecordList follow the service's
// answer. A host keeps one editor for every new and edited record: it calls
// setAddMode before each use, and the case, stage link and unit it hands in
// stay for the editor's life.
class DlgAddWorkRecord final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddWorkRecord)

public:
    // A scope other than 0 (the main list) offers no case button.
    DlgAddWorkRecord(int scope, QWidget *parent);
    ~DlgAddWorkRecord() override;

    void setAddMode(bool isNew);
    void setCaseAndStageLink(const QString &caseId, const QString &stageLinkId);
    void setAdvisoryUnitId(const QString &id);
    void loadWorkRecord(const QString &recordId);
    void hideRecordAtButton();
    void hideRecordAddrButton();
    void hideRecordTypeButton();

    bool isAddMode() const { return m_addMode; }
    QString lawCaseId() const { return m_lawCaseId; }
    QVector<Network::LawyerInfo> atPersons() const { return m_atPersons; }
    DlgWordRecordTime *timePicker() const { return m_timePicker; }
    WigRecordAddrEdit *placePicker() const { return m_placePicker; }
    WigWorkRecordType *typePicker() const { return m_typePicker; }
    DlgAtPerson *atPersonPicker() const { return m_atPerson; }
    DlgAddPerson *addPersonPicker() const { return m_addPerson; }
    DlgCaseList *casePicker() const { return m_caseList; }
    WidAddFile *files() const { return m_files; }

signals:
    void signalUpdateWorkRecordList();

public slots:
    void setCaseRecord(CaseRecordNet::CaseRecordData record);
    void updateWorkRecordTypeStatues(bool checked);
    void updateWorkRecordAtStatues(bool checked);
    void updateWorkRecordAddrStatues(bool checked);
    void updateWorkRecordCaseStatues(bool checked);
    void slotAddLawCaseRecord(bool res);
    void slotUpdateCaseRecord(bool res);
    void slotgetUserListReplay(QVector<Network::LawyerInfo> persons);
    void slotSetCheckName(QVector<Network::LawyerInfo> persons);
    void slotCaseInfo(QString caseId, QString caseName);
    void slotDateTimeInfo(QString dateTime, QString duration);

    void on_pushButton_OK_clicked();
    void on_pushButton_return_clicked();
    void on_pushButton_recordAt_clicked();
    void on_pushButton_addFile_clicked();
    void on_pushButton_reocrdType_clicked();
    void on_pushButton_recordAddr_clicked();
    void on_pushButton_workRecordCase_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetForm();
    void setDateLabels(const QString &dateTime, const QString &duration);
    static void setChecked(QPushButton *button, bool checked);

    std::unique_ptr<Ui::DlgAddWorkRecord> ui;
    CaseRecordNet::CaseRecordData m_record;
    bool m_addMode = true;
    const int m_scope;
    QString m_lawCaseId;
    QString m_stageLinkId;
    QString m_advisoryUnitId;
    QVector<Network::LawyerInfo> m_atPersons;
    CaseRecord *m_option;
    WidAddFile *m_files;
    DlgAtPerson *m_atPerson;
    DlgCaseList *m_caseList;
    DlgAddPerson *m_addPerson;
    DlgWordRecordTime *m_timePicker;
    WigWorkRecordType *m_typePicker;
    WigRecordAddrEdit *m_placePicker;
};
