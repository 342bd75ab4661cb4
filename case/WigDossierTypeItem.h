#pragma once

#include "case/net/LawCaseEleDossierDefine.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigDossierTypeItem;
}

// One numbered entry of the dossier-type column ("2、证据材料"). A left click
// selects it and tells the dialog, which unselects the others; the "select"
// property drives its look.
class WigDossierTypeItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDossierTypeItem)

public:
    WigDossierTypeItem(int number, QWidget *parent);
    ~WigDossierTypeItem() override;

    void setTypeInfo(const LawCaseEleDossierDefine::DossierTypeInfo &info);
    LawCaseEleDossierDefine::DossierTypeInfo typeInfo() const { return m_info; }
    void setSelected(bool selected);

signals:
    void sigClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::WigDossierTypeItem> ui;
    const int m_number;
    LawCaseEleDossierDefine::DossierTypeInfo m_info;
};
