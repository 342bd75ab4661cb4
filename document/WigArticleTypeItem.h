#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QWidget>

#include <memory>

class LegalDatabaseOption;
class QMenu;

namespace Ui {
class WigArticleTypeItem;
}

// One child article type under its main type: a left click selects it, a
// right click offers renaming in place and deleting. The row sends its own
// requests; after its deletion it asks its main type to drop it.
class WigArticleTypeItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigArticleTypeItem)

public:
    explicit WigArticleTypeItem(QWidget *parent);
    ~WigArticleTypeItem() override;

    void setInfo(const LegalDatabaseNet::LegalDatabaseSubTypeInfo &info);
    LegalDatabaseNet::LegalDatabaseSubTypeInfo info() const { return m_info; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

signals:
    void sigClicked(QString legalDatabaseTypeId);
    void sigItemDelete();

public slots:
    void OnEditItem();
    void OnDeleteItem();
    void OnUpdateLegalDatabaseType(bool res);
    void OnDeleteLegalDatabaseType(bool res);
    void on_lineEdit_legalDbChildType_name_editingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStoredName();

    std::unique_ptr<Ui::WigArticleTypeItem> ui;
    LegalDatabaseOption *m_option;
    QMenu *m_menu;
    LegalDatabaseNet::LegalDatabaseSubTypeInfo m_info;
    // The name sent with the rename under way; stored once accepted.
    QString m_pendingName;
    bool m_selected = false;
};
