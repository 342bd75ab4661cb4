#pragma once

#include "home/net/CaculatorNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigCalLitigation;
}

class CaculatorOption;

// The litigation-fee calculator: from a case type, whether property is
// involved and its amount, the service computes the court's acceptance,
// enforcement and preservation fees.
class WigCalLitigation final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCalLitigation)

public:
    explicit WigCalLitigation(QWidget *parent);
    ~WigCalLitigation() override;

public slots:
    void slotLawsuitFee(CaculatorNet::LawsuitFeeResult reply);
    void slotGetDictList(QVector<CaculatorNet::AllDictionary> reply);
    void slotCaculator();
    void slotReset();
    void on_comboBox_currentIndexChanged(int index);
    void on_checkBox_assetYes_clicked();
    void on_checkBox_assetNo_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setAmountRowVisible(bool visible);

    std::unique_ptr<Ui::WigCalLitigation> ui;
    CaculatorOption *m_option;
};
