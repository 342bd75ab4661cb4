#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "common/CommonDialog.h"
#include "common/RequestGeneration.h"

#include <memory>

class AdvisoryUnitOption;
class RelevanceCaseModel;
namespace Ui {
class DlgRelevanceCase;
}

// "关联案件": ticks which of the user's cases belong to a unit and which of
// them stay out of its case list; saves only the rows the user changed.
class DlgRelevanceCase final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgRelevanceCase)

public:
    explicit DlgRelevanceCase(QWidget *parent);
    ~DlgRelevanceCase() override;

    // Stores the unit and lists the cases with the current filter.
    void setAdvisoryUnitId(const QString &advisoryUnitId);

    RelevanceCaseModel *model() const { return m_model; }

signals:
    void signalUpdateUnit();

public slots:
    void on_lineEdit_sarch_textChanged(const QString &text);
    void slotGetAdvisoryUnitLawCaseList(QVector<AdvisoryUnitNet::UnitRelevanceCase> cases);
    void slotUpdateLawCaseRelation(bool result);
    void on_pushButton_ok_clicked();
    void on_comboBox_caseStaus_currentIndexChanged(int index);

private:
    void loadCaseList();

    std::unique_ptr<Ui::DlgRelevanceCase> ui;
    AdvisoryUnitOption *m_option;
    RelevanceCaseModel *m_model;
    QString m_advisoryUnitId;
    RequestGeneration m_generation;
};
