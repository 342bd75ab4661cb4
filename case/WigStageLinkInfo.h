#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"

#include <QWidget>

class CommonDialog;
class DlgAddOprateManual;
class DlgLinkDetailInformation;
class DlgManhourProgress;
class DlgUpdateLaw;
class LawCaseOption;
class WigAddModifySchedule;
class WigCaseOperateManual;
class WigWorkRecordManager;
namespace Ui {
class WigStageLinkInfo;
}

// The detail panel of the selected stage link on the progress board: its
// assignees, working time, deadline, title and finish flag, its operation
// manuals and work records. Changes go to the service from here; after a
// change of the finish flag, the working time or the manuals the board
// reloads the link, a deleted link the board removes. Who may change the
// link is the detail's authority; the service checks it again.
class WigStageLinkInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigStageLinkInfo)

public:
    explicit WigStageLinkInfo(QWidget *parent);
    ~WigStageLinkInfo() override;

    void setLinkDetail(const LawCaseNet::CaseStageLinkDetail &detail);
    void setCaseMembers(const LawCaseNet::Members &members);
    LawCaseNet::CaseStageLinkDetail linkDetail() const { return m_detail; }
    LawCaseNet::Members caseMembers() const { return m_members; }
    bool isFinished() const { return m_finished; }
    bool manualsUnfolded() const { return m_manualsUnfolded; }
    QVector<WigCaseOperateManual *> manualCards() const;

    DlgUpdateLaw *lawyerPicker() const { return m_lawyerPicker; }
    DlgManhourProgress *manhourPopup() const { return m_manhour; }
    DlgAddOprateManual *manualDialog() const { return m_manualDialog; }
    WigWorkRecordManager *workRecordList() const { return m_workRecords; }
    // Created on first use.
    DlgLinkDetailInformation *editor() const { return m_editor; }
    CommonDialog *scheduleDialog() const { return m_scheduleDialog; }
    WigAddModifySchedule *scheduleForm() const { return m_scheduleForm; }

signals:
    // updateSatus: the finished flag changed, so the board refreshes the chip.
    void signalUpDateStageLink(QString stageLinkId, bool updateSatus);
    void signalDeleteStageLink(LawCaseNet::StageLink stageLink);

public slots:
    void setMembers(QVector<Network::LawyerInfo> members);
    void slotSetMembers(QVector<Network::LawyerInfo> members);
    void slotTime(int hours, int min);
    void slotUpdateLawCaseFlowStageLinkStatus(QString code, QString msg);
    void slotUpdateStageLinkWorkingTime(LawCaseNet::UpdateLinkStatusReply reply);
    void slotDeleteLawCaseFlowStageLink(QString code);
    void slotModifyOperateManual(LawCaseNet::LawCaseFlowManualBean manual);
    void slotDeleteOperateManual(QString manualId);
    void slotUpdateManual(bool bAdd, LawCaseNet::LawCaseFlowManualBean manual);
    void slotDeleteLawCaseFlowManual(bool result);
    void slotUpdateLawCaseFlowStageLinkMemeber(bool result);
    void slotSettingSchedule(CaseRecordNet::CaseRecordData record);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_checkBox_finished_clicked(bool checked);
    void on_pushButton_addczzn_clicked();
    void on_pushButton_delete_stageLinke_clicked();
    void on_pushButton_caseAddGzjl_clicked();
    void on_pushButton_Save_clicked();

private:
    QString allUserId() const;
    bool hasAuthority() const;
    void showStageLink(const LawCaseNet::StageLink &link);
    void setLinkState(bool finished);
    WigCaseOperateManual *addManualCard(const LawCaseNet::LawCaseFlowManualBean &manual);
    void setManualsUnfolded(bool unfolded);

    Ui::WigStageLinkInfo *ui;
    LawCaseOption *m_option;
    LawCaseNet::CaseStageLinkDetail m_detail;
    DlgUpdateLaw *m_lawyerPicker;
    LawCaseNet::Members m_members;
    DlgManhourProgress *m_manhour;
    DlgAddOprateManual *m_manualDialog;
    bool m_manualsUnfolded = true;
    bool m_finished = false;
    WigWorkRecordManager *m_workRecords;
    QVector<Network::LawyerInfo> m_pendingMembers;
    // The finished flag before the last click, put back when the service refuses.
    int m_statusBeforeClick = 0;
    DlgLinkDetailInformation *m_editor = nullptr;
    CommonDialog *m_scheduleDialog = nullptr;
    WigAddModifySchedule *m_scheduleForm = nullptr;
};
