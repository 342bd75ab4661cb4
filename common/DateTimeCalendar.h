#pragma once

#include <QDialog>
#include <QPoint>
#include <QVector>

class DayLabel;
class DlgTimePicker;
class QDateTime;

namespace Ui {
class DateTimeCalendar;
}

// The date picker of every date field: a month grid with year and month
// navigation, "此刻" and, in date-and-time mode, a time picker. The owner
// creates it once, sets the field's text before each showing and takes the
// choice from signalDateTime. The selection is the title label's text,
// "yyyy-MM-dd hh:mm" with time, "yyyy-MM-dd" without.
class DateTimeCalendar final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DateTimeCalendar)

public:
    DateTimeCalendar(QWidget *parent, bool showTime);
    ~DateTimeCalendar() override;

    // An empty text is ignored.
    void setDateTime(const QString &dateTime);

    QString selection() const;
    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    const QVector<DayLabel *> &cells() const { return m_cells; }
    DlgTimePicker *timePicker() const { return m_timePicker; }

signals:
    void signalDateTime(QString dateTime);

public slots:
    void slotDayClicked(int day, int type);
    void selectTime();
    void slotTime(int hour, int min);

private slots:
    void on_pushButton_datePrevMonth_clicked();
    void on_pushButton_dateNextMonth_clicked();
    void on_pushButton_DatePrevYear_clicked();
    void on_pushButton_dateNextYear_clicked();
    void on_pushButton_celOK_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showMonth();
    void stepMonth(int step);
    void showNow();
    // Writes the date (shown year, shown month, selected day) into the
    // selection, keeping its time.
    void writeSelectedDate();
    // The selection as a date-time; the time of a text without one is now's.
    QDateTime selectedDateTime() const;

    Ui::DateTimeCalendar *ui;
    QVector<DayLabel *> m_cells;
    DlgTimePicker *m_timePicker = nullptr;
    const bool m_showTime;
    int m_year = 0;
    int m_month = 0;
    int m_selectedDay = 0;
    bool m_dragging = false;
    QPoint m_pressPosition;
};
