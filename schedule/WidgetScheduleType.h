#pragma once

#include "common/PopUpDialog.h"

class QEvent;

namespace Ui {
class WidgetScheduleType;
}

// The type pop-up of the schedule form: general schedule or court hearing.
// The form reads the checked type when it saves, whether or not "确定" was
// pressed; "确定" only tells the form to mark its type button.
class WidgetScheduleType final : public PopUpDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WidgetScheduleType)

public:
    // The entry types the service knows.
    static constexpr int GeneralSchedule = 1401;
    static constexpr int CourtHearing = 1402;

    explicit WidgetScheduleType(QWidget *parent);
    ~WidgetScheduleType() override;

    int scheduleType() const;
    // CourtHearing checks the court hearing, any other code the general schedule.
    void setScheduleType(int type);

signals:
    void signalScheduleType(bool courtHearing);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_pushButton_scheduleOk_clicked();

private:
    Ui::WidgetScheduleType *ui;
};
