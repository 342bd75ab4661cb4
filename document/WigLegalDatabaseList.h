#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QVector>
#include <QWidget>

class DlgAddLegalDatabase;
class LegalDatabaseOption;

namespace Ui {
class WigLegalDatabaseList;
}

// The user's legal databases, one row each, asked for anew whenever the
// list comes into view; adds, renames and deletes them.
class WigLegalDatabaseList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLegalDatabaseList)

public:
    explicit WigLegalDatabaseList(QWidget *parent = nullptr);
    ~WigLegalDatabaseList() override;

signals:
    void sigItemClicked(LegalDatabaseNet::LegalDatabaseInfo m_info);

private slots:
    void on_pushButton_addDatabase_clicked();
    void OnGetLegalDatabaseList(bool res, QVector<LegalDatabaseNet::LegalDatabaseInfo> infos);
    void OnItemDelete(LegalDatabaseNet::LegalDatabaseInfo info);
    void OnDeleteLegalDatabase(bool res);
    void OnUpdateLegalDatabase();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::WigLegalDatabaseList *ui;
    LegalDatabaseOption *m_option;
    DlgAddLegalDatabase *m_addDialog = nullptr;
};
