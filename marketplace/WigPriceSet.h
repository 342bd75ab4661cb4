#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QWidget>

#include <memory>

class SelvardOption;

namespace Ui {
class WigPriceSet;
}

// The lawyer's prices of text, phone, meeting and video consultations, each
// with its minimum. A step of the join wizard, or a page of the personal
// settings with its own save button (standalone).
class WigPriceSet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPriceSet)

public:
    WigPriceSet(QWidget *parent, bool standalone);
    ~WigPriceSet() override;

    // Checks the minimums and sends the prices; false (with the reason shown)
    // when a price is too low. True means sent, not yet saved.
    bool validateAndSave();

public slots:
    void slotLawyerServicePrice(bool result, const SelvardNet::ServicePrice &prices);
    void slotUpdateServicePrice(bool result);
    void on_pushButton_save_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigPriceSet> ui;
    SelvardOption *m_option;
};
