#pragma once

#include "common/RequestGeneration.h"
#include "schedule/net/ScheduleNet.h"

#include <QWidget>

class DlgScheduleList;
class ScheduleOption;
class WigWeekChoose;

namespace Ui {
class WigWeekSchedule;
}

// The week view of the schedule page: seven rows, Monday first, each with
// the day and the counts of its court hearings and general entries, and the
// week chooser along the bottom. A double click on a day lists its entries
// in the date dialog; a row's add button asks the page for a new entry.
class WigWeekSchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWeekSchedule)

public:
    explicit WigWeekSchedule(QWidget *parent);
    ~WigWeekSchedule() override;

    // type: "" all, "1401" general entries, "1402" court hearings. A hidden
    // view asks again on its next show.
    void setFilter(const QString &keyword, const QString &type);
    void reload();

    QString weekStart() const { return m_start; }
    QString weekEnd() const { return m_end; }
    WigWeekChoose *chooser() const { return m_chooser; }
    DlgScheduleList *dayList() const { return m_dayList; }

signals:
    void signalNewSchedule(QString date);
    void signalWeekClicked(QString start, QString end);
    void signalUpdateSchelue();

public slots:
    void slotWeekClicked(QString start, QString end);
    void slotGetWeekShedule(QVector<ScheduleNet::WeekSchedule> reply);
    void slotDoubleClicked(QString date);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void requestWeek();

    Ui::WigWeekSchedule *ui;
    ScheduleOption *m_option;
    WigWeekChoose *m_chooser;
    QString m_start;
    QString m_end;
    DlgScheduleList *m_dayList;
    QString m_type = QStringLiteral("0");
    QString m_keyword;
    RequestGeneration m_generation;
};
