#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QWidget>

#include <memory>

class LegalDatabaseOption;
class QMenu;
class WigArticleTypeItem;

namespace Ui {
class WigArticleType;
}

// One main article type of a legal database with its child types, as a
// foldable group of the article page's type column. Clicking the main row or
// a child selects that type; the add button adds a child type; the main
// row's context menu renames it in place or deletes it. Whenever the tree
// must be read again, the group asks its page through
// SigRefreshLegalDatabaseType.
class WigArticleType final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigArticleType)

public:
    explicit WigArticleType(QWidget *parent);
    ~WigArticleType() override;

    // selectFirst marks the first child (and so this group) as selected.
    void setTypeInfo(const LegalDatabaseNet::LegalDatabaseTypeInfo &info, bool selectFirst);
    LegalDatabaseNet::LegalDatabaseTypeInfo typeInfo() const { return m_info; }
    void clearSelection();
    bool isExpanded() const { return m_expanded; }

signals:
    void SigRefreshLegalDatabaseType();
    void SigItemClicked(QString legalDatabaseTypeId);

public slots:
    void on_pushButton_legalDbType_add_clicked();
    void OnUpdateLegalDatabaseType(bool res);
    void OnDeleteLegalDatabaseType(bool res);
    void OnItemClicked(QString legalDatabaseTypeId);
    void OnItemDelete();
    void OnEditParentType();
    void OnDeleteParentType();
    void on_lineEdit_legalDbType_name_editingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // from: the child row that was clicked, or null for the main row.
    void selectType(WigArticleTypeItem *from, const QString &legalDatabaseTypeId);
    void setExpanded(bool expanded);
    void setChecked(bool checked);
    void showStoredName();

    std::unique_ptr<Ui::WigArticleType> ui;
    LegalDatabaseOption *m_option;
    QMenu *m_menu;
    LegalDatabaseNet::LegalDatabaseTypeInfo m_info;
    // The name sent with the rename under way; stored once accepted.
    QString m_pendingName;
    bool m_expanded = true;
    // Whether the last update sent added a child type (or renamed this one).
    bool m_adding = true;
};
