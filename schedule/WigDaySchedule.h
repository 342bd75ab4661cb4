#pragma once

#include <QWidget>

class WigCalendar;
class WigDayChoose;
class WigScheduleList;

namespace Ui {
class WigDaySchedule;
}

// The day view of the schedule page: the month calendar on the left, the
// selected day's entries on the right and the day chooser along the bottom.
// The keyword and type filters reach the list only; the calendar's marks
// always count every entry.
class WigDaySchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDaySchedule)

public:
    explicit WigDaySchedule(QWidget *parent);
    ~WigDaySchedule() override;

    QString currentDate() const { return m_selectedDate; }
    void toToday();
    void setFilter(const QString &keyword, const QString &type);
    void reload();
    void calendarGuide(QPixmap &pixmap, QRect &rect) const;
    void dayCellGuide(QPixmap &pixmap, QRect &rect) const;

    WigCalendar *calendar() const { return m_calendar; }
    WigScheduleList *list() const { return m_list; }
    WigDayChoose *chooser() const { return m_chooser; }

signals:
    void signalEditSchedule(QString id);
    void signalNewGuid();

public slots:
    void slotCurrentDate(QString strDate, QString week);
    void slotUpdateSchelue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initChildren();
    void loadList();

    Ui::WigDaySchedule *ui;
    WigCalendar *m_calendar = nullptr;
    WigScheduleList *m_list = nullptr;
    WigDayChoose *m_chooser = nullptr;
    QString m_selectedDate;
    QString m_keyword;
    QString m_type;
};
