#pragma once

#include "service/net/ServiceDefine.h"

#include <QWidget>

class ServiceOption;
class WigTimeRange;

namespace Ui {
class WigDailyReminder;
}

// "日常提醒": how pushed consultations are received, and all day or during
// the listed periods of the day.
class WigDailyReminder final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDailyReminder)

public:
    explicit WigDailyReminder(QWidget *parent = nullptr);
    ~WigDailyReminder() override;

    // The reception mode and time choice of the push settings.
    void setPushSet(const ServiceDefine::LawyerPushSet &info);
    QVector<WigTimeRange *> periods() const;

public slots:
    void on_comboBox_2_currentIndexChanged(int index);
    void on_pushButton_2_clicked();
    void on_pushButton_service_add_clicked();
    void OnGetLawyerPushTime(QVector<ServiceDefine::LawyerPushTime> vec);
    void OnUpdateLawyerPushAcceptKind(bool res);
    void OnTimeClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    WigTimeRange *addPeriod();

    ServiceOption *m_option;
    Ui::WigDailyReminder *ui;
};
