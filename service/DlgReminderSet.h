#pragma once

#include "common/CommonDialog.h"
#include "service/net/ServiceDefine.h"

#include <memory>

class ServiceOption;
class WigConsultationType;
class WigDailyReminder;
class WigTemporaryReminder;

namespace Ui {
class DlgReminderSet;
}

// "咨询提醒设置": the push and reminder settings of the consultation service
// in three tabs, read from the service on every showing; each tab saves its
// own settings.
class DlgReminderSet final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgReminderSet)

public:
    explicit DlgReminderSet(QWidget *parent = nullptr);
    ~DlgReminderSet() override;

    WigTemporaryReminder *temporaryPage() const { return m_temporary; }
    WigDailyReminder *dailyPage() const { return m_daily; }
    WigConsultationType *typePage() const { return m_types; }

public slots:
    void on_toolButton_clicked();
    void on_toolButton_2_clicked();
    void on_toolButton_3_clicked();
    void OnGetLawyerPushSet(ServiceDefine::LawyerPushSet info);

protected:
    void showEvent(QShowEvent *event) override;

private:
    WigTemporaryReminder *m_temporary;
    WigDailyReminder *m_daily;
    WigConsultationType *m_types;
    ServiceOption *m_option;
    std::unique_ptr<Ui::DlgReminderSet> ui;
};
