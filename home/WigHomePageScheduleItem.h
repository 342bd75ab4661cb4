#pragma once

#include "home/net/MessageNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigHomePageScheduleItem;
}

class HomaPageScheduleModel;

// One day of the dashboard's schedule: the date, its weekday and the number
// of entries above a table of the day's entries.
class WigHomePageScheduleItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigHomePageScheduleItem)

public:
    explicit WigHomePageScheduleItem(QWidget *parent);
    ~WigHomePageScheduleItem() override;

    // Fills the item; an item is filled again with other days (a list draws
    // its days with one item).
    void setScheduleList(const MessageNet::HomePageScheduleList &day);
    // The height an item takes for the day: the title row and one row per
    // entry, without an inner scroll bar.
    static int heightFor(const MessageNet::HomePageScheduleList &day);

signals:
    void signalGotoSchedule(QString id);
    void signalUpdateAgendaFinishStatus(QString id, int finished);

private slots:
    void on_tableView_jrdb_doubleClicked(const QModelIndex &index);
    void slotHoverRow(int row);

private:
    std::unique_ptr<Ui::WigHomePageScheduleItem> ui;
    HomaPageScheduleModel *m_model = nullptr;
};
