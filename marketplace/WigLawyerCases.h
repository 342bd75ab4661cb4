#pragma once

#include "marketplace/LawyerHomePageList.h"
#include "marketplace/net/SelvardProfileNet.h"

#include <memory>

namespace Ui {
class WigLawyerCases;
}

// The success cases shown on the lawyer's public home page ("<year>-<name>"):
// added with their year, deleted after a question.
class WigLawyerCases final : public LawyerHomePageList
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerCases)

public:
    explicit WigLawyerCases(QWidget *parent);
    ~WigLawyerCases() override;

private slots:
    void slotGetLawyerCases(bool result, const QVector<SelvardNet::ContractCases> &cases);
    void slotAddLawyerCase(bool result);
    void slotDelLawyerCase(bool result);
    void on_pushButton_addal_clicked();

private:
    void requestLoad() override;
    void requestDelete(const QString &id) override;

    std::unique_ptr<Ui::WigLawyerCases> ui;
};
