#pragma once

#include <QWidget>

class ServiceOption;

namespace Ui {
class WigTemporaryReminder;
}

// "临时提醒": pauses the consultation reminders for 1 hour, 3 hours or a day.
// It opens with its switch off every time.
class WigTemporaryReminder final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTemporaryReminder)

public:
    explicit WigTemporaryReminder(QWidget *parent = nullptr);
    ~WigTemporaryReminder() override;

public slots:
    void on_pushButton_4_clicked();
    void OnUpdateLawyerPushTempClose(bool result);
    void on_radioButton_service_check_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ServiceOption *m_option;
    Ui::WigTemporaryReminder *ui;
};
