#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "common/CommonDialog.h"

class DateTimeCalendar;
class DlgUpdateLaw;
class LawCaseOption;
class WidAddFile;
class WigRemindManger;
namespace Ui {
class DlgLinkDetailInformation;
}

// "环节详细信息": views or edits one stage link's title, content, times,
// assignees and attachments. Saving posts one record update; on success every
// open progress board reloads its link (through CaseGlobal) and the dialog
// closes, on refusal it keeps the input. Without authority it only shows.
class DlgLinkDetailInformation final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgLinkDetailInformation)

public:
    explicit DlgLinkDetailInformation(QWidget *parent);
    ~DlgLinkDetailInformation() override;

    void setLinkDetail(const LawCaseNet::CaseStageLinkDetail &detail,
                       const QVector<Network::LawyerInfo> &caseMembers);

    DateTimeCalendar *dateTimePicker() const { return m_calendar; }
    DlgUpdateLaw *lawyerPicker() const { return m_lawyerPicker; }
    WidAddFile *attachments() const { return m_files; }
    WigRemindManger *remindManager() const { return m_reminds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_ok_clicked();
    void on_pushButton_cancel_clicked();
    void OnDateTime(QString dateTime);
    void on_pushButton_addFileSchedule_clicked();
    void OnUpdateLawCaseFlowStageLinkRecord(bool result, QString msg, LawCaseNet::AddStageLinkReply reply);
    void OnSetMembers(QVector<Network::LawyerInfo> memberList);
    void slotTransferFinished(QString fileId, bool succeeded);

private:
    bool selfIsLinkMember() const;

    Ui::DlgLinkDetailInformation *ui;
    LawCaseNet::CaseStageLinkDetail m_detail;
    WigRemindManger *m_reminds;
    DateTimeCalendar *m_calendar;
    WidAddFile *m_files;
    DlgUpdateLaw *m_lawyerPicker;
    QString m_startText;
    QString m_endText;
    bool m_editingStart = true;
    LawCaseOption *m_option;
    QVector<Network::LawyerInfo> m_pickedMembers;
};
