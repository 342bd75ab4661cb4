#pragma once

#include "network/net/NetworkDefine.h"
#include "schedule/net/ScheduleNet.h"

#include <QVector>
#include <QWidget>

class DateTimeCalendar;
class DlgAddPerson;
class DlgCaseList;
class QPushButton;
class ScheduleOption;
class WidAddFile;
class WidgetScheduleType;
class WigRemindManger;
class WigScheduleAddrEdit;

namespace Ui {
class WigAddModifySchedule;
}

// The one form through which a schedule entry is created or changed: its
// content, start, type, address, participants, related case, attachments and
// reminders. Hosts reuse one form for many entries: setModify(false) resets
// it for a new entry, setModify(true) with loadSchedule(id) fills it with an
// existing one.
//
// It waits for the service: OK stays disabled while a save or a load is
// under way, and the form leaves (signalReturn) only after a confirmed save,
// so a refused entry keeps its input and a second press cannot add it twice.
class WigAddModifySchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAddModifySchedule)

public:
    explicit WigAddModifySchedule(QWidget *parent);
    ~WigAddModifySchedule() override;

    void setModify(bool modify);
    void loadSchedule(const QString &id);
    // A new entry prepared by the host; its files stay attached.
    void setScheduleDetail(const ScheduleNet::ScheduleDetailReply &detail);
    // fixed: the entry always belongs to caseId and the case button hides.
    void setRelevanceCase(bool fixed, const QString &caseId);
    void setGuideEnabled(bool enabled);
    void hideTitleBar();
    // The start on that "yyyy-MM-dd" day at the present time of day.
    void setStartDay(const QString &day);

    bool isModify() const { return m_modify; }
    QString scheduleId() const { return m_scheduleId; }
    WidAddFile *attachments() const { return m_files; }
    WigRemindManger *remindManager() const { return m_reminds; }
    DlgAddPerson *personPicker() const { return m_personPicker; }
    DlgCaseList *casePicker() const { return m_casePicker; }
    DateTimeCalendar *dateTimePicker() const { return m_calendar; }
    WidgetScheduleType *typePopUp() const { return m_typePopUp; }
    WigScheduleAddrEdit *addressPopUp() const { return m_addrPopUp; }
    QVector<ScheduleNet::ReceiverInfo> participants() const { return m_participants; }
    QString relatedCaseId() const { return m_relatedCaseId; }

signals:
    void signalUpdateSchelue();
    void signalReturn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotAgendaReminByIdReply(ScheduleNet::ScheduleDetailReply detail);
    void slotUpdateAgendaReply(bool ok);
    void slotAddUserAgendaReply(bool ok);
    void slotSetCheckName(QVector<Network::LawyerInfo> persons);
    void slotCaseInfo(QString caseId, QString caseName);
    void slotDateTimeChanged(QString dateTime);
    void on_pushButton_OK_clicked();
    void on_dateTimeButton_clicked();
    void on_pushButton_addFileSchedule_clicked();
    void on_pushButton_scheduleAt_clicked();
    void on_pushButton_scheduleType_clicked();
    void on_pushButton_scheduleAddr_clicked();
    void on_pushButton_rcRelevanceCase_clicked();
    void slotScheduleType(bool courtHearing);
    void slotScheduleAddr(bool notEmpty);
    void on_pushButton_scheduleClearDate_clicked();
    void on_pushButton_fanhui_clicked();
    void slotTransferFinished(QString fileId, bool succeeded);

private:
    void resetForm();
    void fillFromDetail(const ScheduleNet::ScheduleDetailReply &detail, bool keepFileIds);
    void setDateTimeText(const QString &text);
    void setAtMarked(bool marked);
    void setTypeMarked(bool marked);
    void setAddrMarked(bool marked);
    void setCaseMarked(bool marked);
    void showPopUp(QWidget *popUp);
    void openDateTimePicker();
    void showGuide();
    void updateOkEnabled();

    Ui::WigAddModifySchedule *ui;
    bool m_modify = false;
    WidAddFile *m_files;
    WigRemindManger *m_reminds;
    ScheduleOption *m_option;
    QString m_scheduleId;
    DlgAddPerson *m_personPicker;
    DlgCaseList *m_casePicker;
    QVector<ScheduleNet::ReceiverInfo> m_participants;
    DateTimeCalendar *m_calendar;
    QString m_fixedCaseId;
    QString m_relatedCaseId;
    bool m_fixedCase = false;
    WidgetScheduleType *m_typePopUp;
    WigScheduleAddrEdit *m_addrPopUp;
    bool m_guideEnabled = true;
    bool m_saving = false;
    bool m_loading = false;
};
