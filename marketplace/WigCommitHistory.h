#pragma once

#include "marketplace/net/SelvardOrderNet.h"

#include <QVector>
#include <QWidget>

namespace Ui {
class WigCommitHistory;
}

// Every submission of an order's result, newest as the service lists them,
// one foldable entry each; it slides over the result area.
class WigCommitHistory final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCommitHistory)

public:
    explicit WigCommitHistory(QWidget *parent);
    ~WigCommitHistory() override;

    void setHistory(const QVector<SelvardOrderNet::ResultAreaInfo> &results);

signals:
    void signalFanhui();

private:
    Ui::WigCommitHistory *ui;
};
