#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QWidget>

class QButtonGroup;

namespace Ui {
class WigMonthChoose;
}

// The strip under the month view: the previous and next year's labels, the
// twelve months and the shown year. Only the outer labels and buttons move
// the year.
class WigMonthChoose final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMonthChoose)

public:
    explicit WigMonthChoose(QWidget *parent);
    ~WigMonthChoose() override;

    QButtonGroup *monthButtons() const { return m_group; }

signals:
    void signalPrevYear();
    void signalNextYear();
    void signalClickedMonth(int month);

public slots:
    void slotMonthInfo(QVector<ScheduleNet::AgendaCalendarBean> reply, int year, int month);
    void on_pushButton_prevYear_clicked();
    void on_pushButton_nextYear_clicked();
    void slotMonthClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initMonthButtons();

    Ui::WigMonthChoose *ui;
    QButtonGroup *m_group;
};
