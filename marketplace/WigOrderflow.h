#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

class QLabel;
class WigOrderResultArea;

// The flow page of a contract order: for now its result area alone.
class WigOrderflow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderflow)

public:
    explicit WigOrderflow(QWidget *parent);

    void setOrderInfo(const SelvardNet::orderInfo &info);
    SelvardNet::orderInfo orderInfo() const { return m_info; }

signals:
    void signalReturn();

private:
    QLabel *m_detail;
    WigOrderResultArea *m_resultArea;
    SelvardNet::orderInfo m_info;
};
