#pragma once

#include "common/RequestGeneration.h"
#include "document/net/LegalDatabaseNet.h"

#include <QVector>
#include <QWidget>

class DlgAddArticle;
class LegalDatabaseOption;

namespace Ui {
class WigArticleManage;
}

// The page of one legal database: its article types on the left, the
// articles and videos of the selected type on the right, and buttons to add
// articles, videos and main types. A row opens in the editor; its delete
// button deletes it at once.
class WigArticleManage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigArticleManage)

public:
    explicit WigArticleManage(QWidget *parent = nullptr);
    ~WigArticleManage() override;

    void setDatabase(const LegalDatabaseNet::LegalDatabaseInfo &info);

    // The type whose entries are listed; empty for the whole database.
    QString typeFilter() const { return m_typeFilter; }
    // Null until the first entry is added or opened.
    DlgAddArticle *editor() const { return m_editor; }

signals:
    void SigReturn();

private slots:
    void on_pushButton_addDatabase_clicked();
    void on_pushButton_addVideo_clicked();
    void on_pushButton_articleType_add_clicked();
    void OnUpdateLegalDatabaseType(bool res);
    void OnGetLegalDatabaseTypeList(bool res, QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> infos);
    void OnGetLegalDatabaseContentList(bool res, QVector<LegalDatabaseNet::LegalDatabaseArticle> infos);
    void OnGetLegalDatabaseContentInfo(bool res, LegalDatabaseNet::LegalDatabaseContentInfo info);
    void OnDeleteLegalDatabaseContent(bool res);
    void OnRefreshLegalDatabaseType();
    void OnItemClicked(QString legalDatabaseTypeId);
    void OnDeleteArticle(QString legalDatabaseContentId);
    void OnContentClicked();
    void OnRefreshArticleList();
    void on_pushButton_fanhui_clicked();
    void on_lineEdit_sarch_returnPressed();

private:
    DlgAddArticle *ensureEditor();
    void openNewEntry(bool article);
    void requestTypes();
    void requestEntries(const QString &keyword);

    Ui::WigArticleManage *ui;
    LegalDatabaseOption *m_option;
    DlgAddArticle *m_editor = nullptr;
    LegalDatabaseNet::LegalDatabaseInfo m_database;
    QString m_deletingId;
    QString m_typeFilter;
    RequestGeneration m_typeGeneration;
    RequestGeneration m_entryGeneration;
};
