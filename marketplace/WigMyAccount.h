#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

#include <memory>

class AccountModel;
class ListPager;
class SelvardOption;

namespace Ui {
class WigMyAccount;
}

// The lawyer's marketplace account: the balance and the money records, one
// page after the other as the table is scrolled.
class WigMyAccount final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyAccount)

public:
    explicit WigMyAccount(QWidget *parent);
    ~WigMyAccount() override;

    // Starts again from page 1; replies to earlier requests are dropped.
    void loadFirstPage();
    AccountModel *model() const { return m_model; }

signals:
    void signalFanhui();

public slots:
    void slotMoneyRecord(bool result, const SelvardNet::AccountList &reply);

private:
    std::unique_ptr<Ui::WigMyAccount> ui;
    AccountModel *m_model;
    SelvardOption *m_option;
    ListPager *m_pager;
};
