#pragma once

#include "home/net/MessageNet.h"

#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class WigHomePageSchedule;
}

class MessageOption;
class RowWidgetView;

// One tab of the dashboard's schedule: the user's entries of one kind,
// grouped by day. It asks for them each time it becomes visible. Expired and
// completed entries come all at once and grow for years, so the days are
// rows drawn from their records: only the day under the mouse (or one the
// user ticked in) is a live day item.
class WigHomePageSchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigHomePageSchedule)

public:
    // status: 1 pending, 2 expired, 3 completed, 4 the schedule list.
    WigHomePageSchedule(int status, QWidget *parent);
    ~WigHomePageSchedule() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotGetAgendaIndex(QVector<MessageNet::HomePageScheduleList> days);
    void slotUpdateAgendaFinishStatus(QString id, int finished);
    void slotUpdateAgendaFinish(bool reply);

private:
    void requestList();

    std::unique_ptr<Ui::WigHomePageSchedule> ui;
    int m_status;
    MessageOption *m_option;
    RowWidgetView *m_days;
};
