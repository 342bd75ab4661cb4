#pragma once

#include "common/CommonDialog.h"
#include "document/net/LegalDatabaseNet.h"

class LegalDatabaseOption;

namespace Ui {
class DlgAddLegalDatabase;
}

// Names a new legal database, or renames one, with its introduction. The
// dialog is kept by its owner and reopened; it closes itself once the
// service has taken the change.
class DlgAddLegalDatabase final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddLegalDatabase)

public:
    explicit DlgAddLegalDatabase(QWidget *parent, bool add = true);
    ~DlgAddLegalDatabase() override;

    void clearFields();
    void setInfo(const LegalDatabaseNet::LegalDatabaseInfo &info);

signals:
    void sigUpdateLegalDatabase();

private slots:
    void on_pushButton_addLealDbOk_clicked();
    void OnLegalDatabaseOption(bool res);

private:
    Ui::DlgAddLegalDatabase *ui;
    bool m_add;
    QString m_legalDatabaseId;
    LegalDatabaseOption *m_option;
};
