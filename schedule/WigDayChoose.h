#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QWidget>

class QButtonGroup;

namespace Ui {
class WigDayChoose;
}

// The strip under the day view: previous, current and next month's names
// and one button per day of the shown month.
class WigDayChoose final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDayChoose)

public:
    explicit WigDayChoose(QWidget *parent);
    ~WigDayChoose() override;

    // Checks the button of the day ("1" to "31"); an unknown day changes
    // nothing.
    void checkDay(const QString &day);

    QButtonGroup *dayButtons() const { return m_group; }

signals:
    void signalPrevMonth();
    void signalNextMonth();
    void signalClickedDay(QString day);

public slots:
    void slotMonthInfo(QVector<ScheduleNet::AgendaCalendarBean> reply, int month);
    void slotDayClicked();
    void on_pushButton_monthPrev_clicked();
    void on_pushButton_monthNext_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initDayButtons();

    Ui::WigDayChoose *ui;
    QButtonGroup *m_group;
};
