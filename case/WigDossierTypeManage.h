#pragma once

#include "case/net/LawCaseEleDossierDefine.h"
#include "common/CommonDialog.h"

#include <QVector>

#include <memory>

class LawCaseEleDossierOption;

namespace Ui {
class WigDossierTypeManage;
}

// "编辑分类目录": the office's dossier catalogue, one collapsible category per
// row, each with its dossier types. Every change goes to the service at once
// from the row that holds it; additions and deletions rebuild the list.
// Closed after any change, it asks the dossier dialog to reload its catalogue.
class WigDossierTypeManage final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDossierTypeManage)

public:
    explicit WigDossierTypeManage(QWidget *parent);
    ~WigDossierTypeManage() override;

signals:
    void sigRefreshDossierType();

public slots:
    void slotGetDossierType(bool res, QVector<LawCaseEleDossierDefine::DossierTypeInfo> list,
                            QString userData);
    void slotEditDossierType(bool res, QString msg);
    // 0 after an addition, 1 after a deletion, 2 after a rename.
    void OnRefreshDossierType(int type);
    void on_pushButton_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void requestCategories();

    std::unique_ptr<Ui::WigDossierTypeManage> ui;
    LawCaseEleDossierOption *m_option;
    bool m_changed = false;
};
