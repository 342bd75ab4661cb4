#pragma once

#include <QDialog>

#include <memory>

class DateTimeCalendar;
namespace Ui {
class DlgWordRecordTime;
}

// The record editor's time picker: the start of the work (chosen in a date
// and time calendar) and its duration in hours and minutes. "确定" hands both
// over; leaving it by Escape keeps what was changed in it, which the editor
// reads when it sends.
class DlgWordRecordTime final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgWordRecordTime)

public:
    explicit DlgWordRecordTime(QWidget *parent);
    ~DlgWordRecordTime() override;

    void resetToNow();
    void duration(int &hours, int &minutes) const;
    void setDuration(int hours, int minutes);
    QString dateTime() const;
    DateTimeCalendar *calendar() const { return m_calendar; }

signals:
    void signalDateTimeInfo(QString dateTime, QString duration);

public slots:
    void on_pushButton_workRecordOk_clicked();
    void slotDateTimeChanged(QString dateTime);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::DlgWordRecordTime> ui;
    DateTimeCalendar *m_calendar;
};
