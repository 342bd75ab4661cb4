#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QWidget>

class WigArticleManage;
class WigLegalDatabaseList;

namespace Ui {
class WigLegalDatabaseManage;
}

// The legal database module: the list of databases, and the article page of
// the database chosen from it, stacked.
class WigLegalDatabaseManage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLegalDatabaseManage)

public:
    explicit WigLegalDatabaseManage(QWidget *parent = nullptr);
    ~WigLegalDatabaseManage() override;

    WigLegalDatabaseList *listPage() const { return m_listPage; }
    // Null until the first database is opened.
    WigArticleManage *articlePage() const { return m_articlePage; }

public slots:
    void OnItemClicked(LegalDatabaseNet::LegalDatabaseInfo info);
    void OnReturn();

private:
    Ui::WigLegalDatabaseManage *ui;
    WigLegalDatabaseList *m_listPage;
    WigArticleManage *m_articlePage = nullptr;
};
