#pragma once

#include "network/net/RemindInfo.h"

#include <QWidget>

class DateTimeCalendar;

namespace Ui {
class WigRemind;
}

// One reminder row: its date and time, chosen with the row's own picker (the
// text cannot be typed), and its way of delivery.
class WigRemind final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigRemind)

public:
    explicit WigRemind(QWidget *parent);
    ~WigRemind() override;

    // The row as shown, with the ids it was loaded with.
    RemindInfo remindInfo();
    // An unknown type shows the first one, "手机推送".
    void setRemindInfo(const RemindInfo &remind);

    DateTimeCalendar *picker() const { return m_picker; }

signals:
    void signalDeleteRemind();

public slots:
    void slotDateTime(QString dateTime);

private slots:
    void on_pushButton_remindDelete_clicked();
    void on_dateTimeButton_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDate(const QString &dateTime);

    Ui::WigRemind *ui;
    RemindInfo m_remind;
    DateTimeCalendar *m_picker = nullptr;
};
