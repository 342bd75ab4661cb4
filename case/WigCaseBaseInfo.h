/*
 * Gives the host one entry, openCase, and reports back through signalGoHome and signalUpdateCase.
 * In between, the slots take button clicks, the answers of m_caseOption and the choices made in
 * the dialogs. They share two pieces of state: the id of the open case, set at once, and its
 * detail, which follows with the answer. Pages, panels and dialogs other than the details page are
 * made on demand and then reused for later cases.
 */
#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "case/net/LawCaseNet.h"
#include "common/CommonEnums.h"
#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class DlgAddPerson;
class DlgAdvisoryUnitMember;
class LawCaseOption;
class WidCaseSchedule;
class WidgetDocumentInformation;
class WigAdvissoryDoc;
class WigCaseDetails;
class WigCaseProgress;
class WigCloseCase;
class WigMaterial;
class WigSingalChat;
class WigTaskManager;
class WigWorkRecordManager;
namespace Ui {
class WigCaseBaseInfo;
}

// The workspace of one case: header buttons (back, close or restore, group
// chat, schedules, co-handling lawyers, team tasks, enterprise members) over
// six tabs whose pages are made the first time they are shown. The chat,
// schedules and task panels slide in over the workspace from the right.
// One workspace serves every case its host opens.
class WigCaseBaseInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseBaseInfo)

public:
    explicit WigCaseBaseInfo(QWidget *parent);
    ~WigCaseBaseInfo() override;

    // The host should pass a valid tab as the page. With bAdd, the progress page is told once to
    // open its templates.
    void openCase(const QString &caseId, Common::ShowCasePage page, bool bAdd);

    QString lawCaseId() const { return m_lawCaseId; }
    // Returns a copy. Until the answer arrives it holds little more than the case id.
    LawCaseNet::CaseDetailTwo caseDetail() const { return m_caseDetail; }
    WigCaseDetails *detailsPage() const { return m_details; }
    // This and the accessors below return null until their page, panel or dialog is first needed.
    // Callers must check.
    WigCaseProgress *progressPage() const { return m_progress; }
    WidgetDocumentInformation *documentsPage() const { return m_documents; }
    WigMaterial *materialPage() const { return m_material; }
    WigWorkRecordManager *workRecordPage() const { return m_workRecords; }
    WigAdvissoryDoc *enterpriseFilesPage() const { return m_enterpriseFiles; }
    WigTaskManager *taskPanel() const { return m_taskPanel; }
    WidCaseSchedule *schedulePanel() const { return m_schedulePanel; }
    WigSingalChat *chatPanel() const { return m_chatPanel; }
    DlgAddPerson *personPicker() const { return m_personPicker; }
    WigCloseCase *closeDialog() const { return m_closeDialog; }
    DlgAdvisoryUnitMember *unitMemberDialog() const { return m_unitMemberDialog; }

signals:
    void signalGoHome();
    // Passed on unchanged from the details page when the user wants to edit the case.
    void signalUpdateCase(LawCaseNet::CaseDetailTwo detail, QString text);

public slots:
    void slotReturn();
    void on_pushButton_caseSchedule_clicked();
    void on_pushButton_endCase_clicked();
    void on_pushButton_gotoCaseChat_clicked();
    void on_pushButton_AddCaseJointPerson_clicked();
    // Answers for another case are ignored.
    void slotGetLawCaseInfo(LawCaseNet::CaseDetailTwo detail);
    void slotCloseLawCase(bool reply);
    void setMember(QVector<Network::LawyerInfo> member);
    // The list is used only when result is true.
    void slotUpdateLawCaseMember(QVector<Network::LawyerInfo> reply, bool result);
    void on_pushButton_fanhui_clicked();
    void on_pushButton_teamTask_clicked();
    void on_pushButton_unitMember_clicked();
    void slotGetLawCaseUserList(QVector<AdvisoryUnitNet::AdvisoryUnitMember> reply);
    void slotUpdateLawCaseUser(bool ok);
    void slotCheckedMembers(QVector<AdvisoryUnitNet::AdvisoryUnitMember> memberds);
    // Also called directly, to refill the shown tab once the detail is in.
    void on_tabWidget_currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // False as well while the detail is still loading, since openCase empties it.
    bool hasAdvisoryUnit() const { return !m_caseDetail.lawCaseInfo.advisoryUnitId.isEmpty(); }
    QString caseStatus() const { return m_caseDetail.lawCaseInfo.status; }
    void showCaseStatus();
    // The page of a tab, made on first use, as its tab's only item.
    void placePage(QWidget *tab, QWidget *page);
    void ensureEnterpriseFilesPage();
    // Expects a child of the workspace. slotReturn is its counterpart.
    void slideIn(QWidget *panel);

    std::unique_ptr<Ui::WigCaseBaseInfo> ui;
    WigCaseDetails *m_details = nullptr;
    WigCaseProgress *m_progress = nullptr;
    WidgetDocumentInformation *m_documents = nullptr;
    WigMaterial *m_material = nullptr;
    WigWorkRecordManager *m_workRecords = nullptr;
    WigAdvissoryDoc *m_enterpriseFiles = nullptr;
    WigTaskManager *m_taskPanel = nullptr;
    // The case that is open now. Answers are checked against it.
    QString m_lawCaseId;
    WidCaseSchedule *m_schedulePanel = nullptr;
    LawCaseOption *m_caseOption = nullptr;
    // Emptied by openCase, filled by slotGetLawCaseInfo, and then kept in step with member and
    // status changes made here.
    LawCaseNet::CaseDetailTwo m_caseDetail;
    DlgAddPerson *m_personPicker = nullptr;
    WigCloseCase *m_closeDialog = nullptr;
    DlgAdvisoryUnitMember *m_unitMemberDialog = nullptr;
    WigSingalChat *m_chatPanel = nullptr;
    // Set by openCase and spent by the first visit to the progress tab.
    bool m_openTemplates = false;
};
