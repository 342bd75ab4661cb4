#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

class WigExplain;
class WigOrderBase;

namespace Ui {
class WigOrderDetails;
}

// The order detail page: a return button, the link to the service
// explanation and, in a scroll area, the order with what the lawyer can do.
class WigOrderDetails final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderDetails)

public:
    explicit WigOrderDetails(QWidget *parent);
    ~WigOrderDetails() override;

    void setOrderInfo(const SelvardNet::orderInfo &info);
    const SelvardNet::orderInfo &orderInfo() const;

signals:
    void signalReturn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::WigOrderDetails *ui;
    WigOrderBase *m_base;
    WigExplain *m_explain;
};
