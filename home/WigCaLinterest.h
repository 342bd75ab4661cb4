#pragma once

#include "home/net/CaculatorNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigCaLinterest;
}

class CaculatorOption;
class DateTimeCalendar;

// The interest calculator: principal, two dates, the period of the rate and
// the rate go to the service, which answers with the days, the interest and
// the principal plus interest.
class WigCaLinterest final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaLinterest)

public:
    explicit WigCaLinterest(QWidget *parent);
    ~WigCaLinterest() override;

public slots:
    void slotInterestFee(CaculatorNet::InterestFeeResult reply);
    void slotCaculator();
    void slotReset();
    void on_dateTimeButton_start_clicked();
    void slotDateTimeStart(QString dateTime);
    void slotDateTimeEnd(QString dateTime);
    void on_dateTimeButton_end_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::WigCaLinterest> ui;
    CaculatorOption *m_option;
    DateTimeCalendar *m_startPicker;
    DateTimeCalendar *m_endPicker;
};
