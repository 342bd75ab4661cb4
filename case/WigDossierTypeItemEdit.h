#pragma once

#include "case/net/LawCaseEleDossierDefine.h"

#include <QWidget>

#include <memory>

class LawCaseEleDossierOption;
class QMenu;

namespace Ui {
class WigDossierTypeItemEdit;
}

// One dossier type in the catalogue editor: renamed in place from its context
// menu (sent on Return) or deleted at once; accepted changes are reported to
// its category.
class WigDossierTypeItemEdit final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDossierTypeItemEdit)

public:
    explicit WigDossierTypeItemEdit(QWidget *parent);
    ~WigDossierTypeItemEdit() override;

    void setTypeInfo(const LawCaseEleDossierDefine::DossierTypeInfo &info);
    LawCaseEleDossierDefine::DossierTypeInfo typeInfo() const { return m_info; }

signals:
    void sigDeleteItem();
    void sigModifyItem();

public slots:
    void OnEditItem();
    void OnDeleteItem();
    void on_lineEdit_dossierTypeItem_editingFinished();
    void OnEditDossierType(bool res, QString msg);
    void OnDeleteDossierType(bool res, QString msg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigDossierTypeItemEdit> ui;
    LawCaseEleDossierOption *m_option;
    QMenu *m_menu;
    // Set by Return, which alone ends a rename: leaving the field keeps it open.
    bool m_returnPressed = false;
    // The name of the rename under way, kept once the service accepts it.
    QString m_pendingName;
    LawCaseEleDossierDefine::DossierTypeInfo m_info;
};
