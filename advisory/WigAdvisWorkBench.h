#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class AdvisoryUnitOption;
class CommonDialog;
class DlgAddPerson;
class DlgRelevanceCase;
class DlgRelevanceLegalDB;
class WigAddModifySchedule;
class WigAdvisoryUnitBaseInfo;
class WigAdvisoryUnitMember;
class WigAdvisoryUnitSignRecord;
class WigBenchChatList;
class WigCaseManager;
class WigTaskManager;
class WigWorkRecordManager;
namespace Ui {
class WigAdvisWorkBench;
}

// The working page of one advisory unit: its shortcuts, three counters of
// pending work, its work records and the chats of its service team. Task
// lists, the unit's cases and the full record list open as pages of the
// bench's own stack; details, members and signing records slide in over it.
// One bench serves every unit opened from the list.
class WigAdvisWorkBench final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAdvisWorkBench)

public:
    explicit WigAdvisWorkBench(QWidget *parent);
    ~WigAdvisWorkBench() override;

    void setAdvisoryUnit(const QString &advisoryUnitId, const QString &unitName);

    QString advisoryUnitId() const { return m_advisoryUnitId; }
    WigWorkRecordManager *workRecordList() const { return m_workRecords; }
    WigWorkRecordManager *fullWorkRecordList() const { return m_fullWorkRecords; }
    WigTaskManager *taskPage() const { return m_taskPage; }
    WigCaseManager *casePage() const { return m_casePage; }
    WigAdvisoryUnitBaseInfo *detailPanel() const { return m_detailPanel; }
    WigAdvisoryUnitMember *memberPanel() const { return m_memberPanel; }
    WigAdvisoryUnitSignRecord *signRecordPanel() const { return m_signPanel; }
    DlgAddPerson *lawyerPicker() const { return m_lawyerPicker; }
    DlgRelevanceCase *caseLinks() const { return m_caseLinks; }
    DlgRelevanceLegalDB *legalDatabaseLinks() const { return m_legalDatabaseLinks; }
    CommonDialog *scheduleDialog() const { return m_scheduleDialog; }
    WigAddModifySchedule *scheduleForm() const { return m_scheduleForm; }
    WigBenchChatList *chatList() const { return m_chatList; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotGotoFirstPage();
    void slotGotoStackedFirstPage();
    void slotUpdateTaskNum(int type, int num);
    void on_pushButton_benchKhxq_clicked();
    void on_pushButton_benchKhcy_clicked();
    void on_pushButton_benchkQyfw_clicked();
    void on_pushButton_benchHgxx_clicked();
    void slotUnitRelevanceCase(QString advisUnitId);
    void on_pushButton_benchWorkRecordMore_clicked();
    void slotGetAdvisoryIndex(AdvisoryUnitNet::UnitbenchInfo info);
    void on_pushButton_benchqyls_clicked();
    void slotGetAdvisoryUnitLawyer(QVector<Network::LawyerInfo> lawyers);
    void slotChossePerson(QVector<Network::LawyerInfo> lawerList);
    void slotUpdateAdvisoryUnitLawyer(bool reply);
    void slotGotoCaseListHomePage();
    void on_pushButton_benchFlzlk_clicked();
    void slotSettingSchedule(CaseRecordNet::CaseRecordData record);
    void slotUpdateAdvisoryIndex();

private:
    // The unit's name in the head, elided to the room the head leaves it.
    void showUnitName();
    WigTaskManager *ensureTaskPage();
    WigCaseManager *ensureCasePage();
    void openTasks(int type);
    void slideIn(QWidget *panel);
    void showMemberGuide();

    std::unique_ptr<Ui::WigAdvisWorkBench> ui;
    AdvisoryUnitOption *m_option;
    QString m_advisoryUnitId;
    QString m_unitName;
    // The unit the last lawyer request was for; a reply for another is dropped.
    QString m_lawyerUnitId;
    AdvisoryUnitNet::UnitbenchInfo m_bench;
    WigCaseManager *m_casePage = nullptr;
    DlgRelevanceCase *m_caseLinks = nullptr;
    DlgAddPerson *m_lawyerPicker = nullptr;
    WigAdvisoryUnitBaseInfo *m_detailPanel = nullptr;
    WigAdvisoryUnitMember *m_memberPanel = nullptr;
    WigAdvisoryUnitSignRecord *m_signPanel = nullptr;
    WigWorkRecordManager *m_workRecords;
    WigWorkRecordManager *m_fullWorkRecords = nullptr;
    WigTaskManager *m_taskPage = nullptr;
    WigBenchChatList *m_chatList;
    DlgRelevanceLegalDB *m_legalDatabaseLinks = nullptr;
    WigAddModifySchedule *m_scheduleForm = nullptr;
    CommonDialog *m_scheduleDialog = nullptr;
};
