#pragma once

#include "marketplace/LawyerHomePageList.h"
#include "marketplace/net/SelvardProfileNet.h"

#include <memory>

namespace Ui {
class WigLawyerAdvisoryUnits;
}

// The advisory units shown on the lawyer's public home page: added by name,
// deleted after a question.
class WigLawyerAdvisoryUnits final : public LawyerHomePageList
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerAdvisoryUnits)

public:
    explicit WigLawyerAdvisoryUnits(QWidget *parent);
    ~WigLawyerAdvisoryUnits() override;

private slots:
    void slotGetLawyerAdvisoryUnits(bool result, const QVector<SelvardNet::ContractAdvisUnit> &units);
    void slotAddLawyerUnit(bool result);
    void slotDelLawyerUnit(bool result);
    void on_pushButton_addfg_clicked();

private:
    void requestLoad() override;
    void requestDelete(const QString &id) override;

    std::unique_ptr<Ui::WigLawyerAdvisoryUnits> ui;
};
