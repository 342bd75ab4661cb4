#pragma once

#include <QString>
#include <QWidget>

class WigAddModifySchedule;
class WigDaySchedule;
class WigMonthSchedule;
class WigWeekSchedule;

namespace Ui {
class WigScheduleManager;
}

// The schedule page of the main navigation: the search box and type filter,
// the day / week / month switch, and the three calendar views in a stack.
// New and changed entries are edited in the schedule form, which slides down
// over the whole page and back up. The page sends nothing itself: it passes
// the filters on, reloads the current view after a save and places the form.
class WigScheduleManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigScheduleManager)

public:
    static constexpr int SlideMs = 500;

    explicit WigScheduleManager(QWidget *parent = nullptr);
    ~WigScheduleManager() override;

    void showDayView();

    WigDaySchedule *dayView() const { return m_dayView; }
    WigWeekSchedule *weekView() const { return m_weekView; }
    WigMonthSchedule *monthView() const { return m_monthView; }
    WigAddModifySchedule *scheduleForm() const { return m_form; }
    QString typeFilter() const { return m_type; }
    // The entry the form was last opened for; empty before.
    QString editedScheduleId() const;

public slots:
    void slotUpDateScheduleToWidget();
    void slotEditSchedule(QString id);
    void on_pushButton_day_clicked();
    void on_pushButton_week_clicked();
    void on_pushButton_month_clicked();
    void on_pushButton_Totoday_clicked();
    void slotNewSchedule(QString date);
    void on_pushButton_newschedul_clicked();
    void slotWeekClicked(QString strStart, QString strEnd);
    void slotReturn();
    void on_lineEdit_sarch_textChanged(QString text);
    void DelayTriggel();
    void on_lineEdit_sarch_returnPressed();
    void on_comboBox_currentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    WigAddModifySchedule *ensureForm();
    void slideInForm();
    void passFilter();
    void showViewButtons(bool dayButtons, bool weekDate);

    Ui::WigScheduleManager *ui;
    WigDaySchedule *m_dayView = nullptr;
    WigWeekSchedule *m_weekView = nullptr;
    WigMonthSchedule *m_monthView = nullptr;
    WigAddModifySchedule *m_form = nullptr;
    QString m_type;
};
