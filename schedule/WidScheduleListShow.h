#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QWidget>

namespace Ui {
class WidScheduleListShow;
}

// One schedule entry in a list: finished box, type icon, content, start time
// and, while the mouse is over the row, a delete button. Rows never talk to
// the service; they report what the user did.
class WidScheduleListShow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidScheduleListShow)

public:
    explicit WidScheduleListShow(QWidget *parent);
    ~WidScheduleListShow() override;

    void setSchedule(const ScheduleNet::AgendaItem &item);
    ScheduleNet::AgendaItem schedule() const { return m_item; }
    // Shows the finished state without reporting it, e.g. to revert a
    // finish the service refused.
    void setFinished(bool finished);
    // The look of a row under the mouse: the delete button and the "enter"
    // background.
    void setHovered(bool hovered);

signals:
    void signalEditSchedule(QString id);
    void signalDeleteSchedule(QString id);
    void signalFinishedSchedule(QString id, bool bFinish);

private slots:
    void on_checkBox_finished_clicked(bool checked);
    void on_pushButton_delete_clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setStruckOut(bool struck);

    Ui::WidScheduleListShow *ui;
    ScheduleNet::AgendaItem m_item;
    bool m_hovered = false;
};
