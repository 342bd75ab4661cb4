#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QWidget>

class DlgAddLegalDatabase;

namespace Ui {
class LegalDatabaseItem;
}

// One legal database in the list: its name and introduction; hovering shows
// the rename and delete buttons, a click elsewhere on the row opens it.
class LegalDatabaseItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LegalDatabaseItem)

public:
    explicit LegalDatabaseItem(QWidget *parent = nullptr);
    ~LegalDatabaseItem() override;

    void setInfo(const LegalDatabaseNet::LegalDatabaseInfo &info);
    LegalDatabaseNet::LegalDatabaseInfo info() const { return m_info; }

signals:
    void sigItemClicked(LegalDatabaseNet::LegalDatabaseInfo info);
    void sigItemDelete(LegalDatabaseNet::LegalDatabaseInfo info);
    void sigUpdateLegalDatabase();

private slots:
    void on_pushButton_legalDB_edit_clicked();
    void on_pushButton_legalDb_delete_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setHovered(bool hovered);

    Ui::LegalDatabaseItem *ui;
    LegalDatabaseNet::LegalDatabaseInfo m_info;
    DlgAddLegalDatabase *m_renameDialog = nullptr;
};
