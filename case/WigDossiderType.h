#pragma once

#include "case/net/LawCaseEleDossierDefine.h"

#include <QVector>
#include <QWidget>

#include <memory>

class LawCaseEleDossierOption;
class QMenu;

namespace Ui {
class WigDossiderType;
}

// One category of the catalogue editor: its name (renamed in place from the
// context menu, sent on Return), an arrow that folds its dossier types away,
// and a button that adds a dossier type. It reports every accepted change
// to the editor through SigRefreshDossierType.
class WigDossiderType final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDossiderType)

public:
    explicit WigDossiderType(QWidget *parent);
    ~WigDossiderType() override;

    void setTypeInfo(const LawCaseEleDossierDefine::DossierTypeInfo &info);
    LawCaseEleDossierDefine::DossierTypeInfo typeInfo() const { return m_info; }
    bool isExpanded() const { return m_expanded; }

signals:
    // 0 after an addition, 1 after a deletion, 2 after a rename.
    void SigRefreshDossierType(int type);

public slots:
    void slotGetDossierType(bool res, QVector<LawCaseEleDossierDefine::DossierTypeInfo> list,
                            QString userData);
    void slotEditDossierType(bool res, QString msg);
    void slotDeleteDossierType(bool res, QString msg);
    void OnItemDelete();
    void OnItemModify();
    void on_pushButton_dossierType_add_clicked();
    void OnEditParentType();
    void OnDeleteParentType();
    void on_lineEdit_dossierParentType_name_editingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleExpanded();

    std::unique_ptr<Ui::WigDossiderType> ui;
    LawCaseEleDossierOption *m_option;
    QMenu *m_menu;
    bool m_expanded = true;
    bool m_adding = false;
    // Set by Return, which alone ends a rename: leaving the field keeps it open.
    bool m_returnPressed = false;
    // The name of the rename under way, kept once the service accepts it.
    QString m_pendingName;
    LawCaseEleDossierDefine::DossierTypeInfo m_info;
};
