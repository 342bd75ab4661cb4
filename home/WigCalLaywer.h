#pragma once

#include "home/net/CaculatorNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigCalLaywer;
}

class CaculatorOption;
class QButtonGroup;

// The lawyer-fee calculator: case type, property and its amount, case stage
// and region go to the service, which answers with the fee.
class WigCalLaywer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCalLaywer)

public:
    explicit WigCalLaywer(QWidget *parent);
    ~WigCalLaywer() override;

public slots:
    void slotLawyerFee(CaculatorNet::LawyerFeeResult reply);
    void slotGetDictList(QVector<CaculatorNet::AllDictionary> reply);
    void slotGetProvince(QVector<CaculatorNet::Province> reply);
    void slotCaculator();
    void slotReset();
    void on_comboBox_caseType_currentIndexChanged(const QString &text);
    void on_pushButton_lawyerGuide_clicked();
    void slotButtonClicked(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setAmountRowVisible(bool visible);

    std::unique_ptr<Ui::WigCalLaywer> ui;
    QButtonGroup *m_assetGroup;
    CaculatorOption *m_option;
};
