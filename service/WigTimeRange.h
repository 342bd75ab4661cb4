#pragma once

#include <QWidget>

namespace Ui {
class WigTimeRange;
}

// One daily period in which consultations are pushed: start and end time.
class WigTimeRange final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTimeRange)

public:
    explicit WigTimeRange(QWidget *parent = nullptr);
    ~WigTimeRange() override;

    // Both texts as "hh:mm:ss".
    void setPeriod(const QString &start, const QString &end);
    // "HH:mm:ss", 24-hour clock.
    QString startTime() const;
    QString endTime() const;

signals:
    void signalClose();

public slots:
    void on_pushButton_timeRange_close_clicked();

private:
    Ui::WigTimeRange *ui;
};
