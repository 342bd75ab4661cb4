#pragma once

#include <QDialog>

namespace Ui {
class DlgTimePicker;
}

// The hour and minute picker of the date-time picker: the value with its
// neighbours above and below, changed by clicks on the neighbours or the
// mouse wheel, wrapping at the ends. Clicking outside dismisses it.
class DlgTimePicker final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgTimePicker)

public:
    explicit DlgTimePicker(QWidget *parent);
    ~DlgTimePicker() override;

    // Out-of-range values wrap: a negative hour gives 23, one above 23 gives
    // 0; the minute likewise with 59.
    void setTime(int hour, int minute);
    void showHour();
    void showMinute();

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }

signals:
    void signalTime(int time, int min);

private slots:
    void on_pushButton_timePickerOK_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::DlgTimePicker *ui;
    int m_hour = 0;
    int m_minute = 0;
};
