#pragma once

#include "common/CommonDialog.h"
#include "document/net/LegalDatabaseNet.h"

#include <memory>

class LegalDatabaseOption;
class RelevanceLegalDBModel;
namespace Ui {
class DlgRelevanceLegalDB;
}

// "关联资料库": ticks the user's legal databases linked to a unit and saves
// the whole ticked set.
class DlgRelevanceLegalDB final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgRelevanceLegalDB)

public:
    explicit DlgRelevanceLegalDB(QWidget *parent);
    ~DlgRelevanceLegalDB() override;

    // Empties the rows and lists the unit's; "确定" waits for that list.
    void setAdvisoryUnitId(const QString &advisoryUnitId);

    RelevanceLegalDBModel *model() const { return m_model; }

public slots:
    void OnGetUnitLegalDatabaseList(bool res, QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> infos);
    void OnUpdateLegalDatabaseUnit(bool res);
    void on_pushButton_clicked();
    void slotHoverRow(int row);

private:
    std::unique_ptr<Ui::DlgRelevanceLegalDB> ui;
    LegalDatabaseOption *m_option;
    RelevanceLegalDBModel *m_model;
    QString m_advisoryUnitId;
};
