#pragma once

#include "case/net/LawCaseNet.h"

#include <QWidget>

class DateTimeCalendar;

namespace Ui {
class WigMoneyAccount;
}

// One received payment of a case: amount in yuan and payment date, with an
// arrow towards the next tile and a close button. Editable in the case form,
// read-only in the case information panel. It never removes itself: the
// host decides what a close means.
class WigMoneyAccount final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMoneyAccount)

public:
    explicit WigMoneyAccount(QWidget *parent);
    ~WigMoneyAccount() override;

    void setData(const LawCaseNet::LawCaseMoney &money);
    // The kept record with the amount and date now shown.
    LawCaseNet::LawCaseMoney getData();
    void setEditable(bool editable);
    void setArrowHidden(bool hide);

    DateTimeCalendar *datePicker() const { return m_calendar; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalClose();

public slots:
    void slotDateTime(QString dateTime);

private slots:
    void on_pushButton_closeMoney_clicked();
    void on_dateTimeButton_clicked();

private:
    void openDatePicker();

    Ui::WigMoneyAccount *ui;
    DateTimeCalendar *m_calendar = nullptr;
    LawCaseNet::LawCaseMoney m_money;
    bool m_editable = true;
};
