#include "document/WigArticleManage.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/UiUtils.h"
#include "document/DlgAddArticle.h"
#include "document/WigArticleContentItem.h"
#include "document/WigArticleType.h"
#include "document/net/LegalDatabaseOption.h"
#include "ui_WigArticleManage.h"

WigArticleManage::WigArticleManage(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigArticleManage), m_option(new LegalDatabaseOption(this))
{
    ui->setupUi(this);
    connect(m_option, &LegalDatabaseOption::sigUpdateLegalDatabaseType, this,
            &WigArticleManage::OnUpdateLegalDatabaseType);
    connect(m_option, &LegalDatabaseOption::sigGetLegalDatabaseTypeList, this,
            &WigArticleManage::OnGetLegalDatabaseTypeList);
    connect(m_option, &LegalDatabaseOption::sigGetLegalDatabaseContentList, this,
            &WigArticleManage::OnGetLegalDatabaseContentList);
    connect(m_option, &LegalDatabaseOption::sigDeleteLegalDatabaseContent, this,
            &WigArticleManage::OnDeleteLegalDatabaseContent);
    connect(m_option, &LegalDatabaseOption::sigGetLegalDatabaseContentInfo, this,
            &WigArticleManage::OnGetLegalDatabaseContentInfo);
}

WigArticleManage::~WigArticleManage()
{
    delete ui;
}

void WigArticleManage::setDatabase(const LegalDatabaseNet::LegalDatabaseInfo &info)
{
    m_database = info;
    ui->label_legalTitle->setText(info.name);
    ui->lineEdit_sarch->clear();
    m_typeFilter.clear();
    requestTypes();
    requestEntries(QString());
}

// Database, type and search changes can overtake each other: only the
// answer to the newest request of each list is shown.
void WigArticleManage::requestTypes()
{
    m_option->getLegalDatabaseTypeList(m_database.legalDatabaseId, m_typeGeneration.next());
}

void WigArticleManage::requestEntries(const QString &keyword)
{
    m_option->getLegalDatabaseContentList(m_database.legalDatabaseId, m_typeFilter, keyword,
                                          m_entryGeneration.next());
}

void WigArticleManage::OnGetLegalDatabaseTypeList(bool res,
                                                  QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> infos)
{
    if (!m_typeGeneration.isCurrent(m_option->replyUserData()))
        return;
    clearLayout(ui->verticalLayout_list);
    if (res) {
        for (int i = 0; i < infos.size(); ++i) {
            auto *group = new WigArticleType(this);
            connect(group, &WigArticleType::SigRefreshLegalDatabaseType, this,
                    &WigArticleManage::OnRefreshLegalDatabaseType);
            connect(group, &WigArticleType::SigItemClicked, this, &WigArticleManage::OnItemClicked);
            group->setTypeInfo(infos.at(i), i == 0);
            // The first main type's first child starts selected, so its
            // entries are the ones listed.
            if (i == 0 && !infos.at(i).typeList.isEmpty())
                OnItemClicked(infos.at(i).typeList.first().legalDatabaseTypeId);
            ui->verticalLayout_list->addWidget(group);
        }
        ui->verticalLayout_list->addStretch(1);
    }
    ui->widgetCommonEmpty->setProperty("empty", infos.isEmpty());
    repolishWidget(ui->widgetCommonEmpty);
}

void WigArticleManage::OnItemClicked(QString legalDatabaseTypeId)
{
    // Exactly one type of the whole tree stays selected.
    for (int i = 0; i < ui->verticalLayout_list->count(); ++i) {
        auto *group = qobject_cast<WigArticleType *>(ui->verticalLayout_list->itemAt(i)->widget());
        if (group && group != sender())
            group->clearSelection();
    }
    m_typeFilter = legalDatabaseTypeId;
    requestEntries(QString());
}

void WigArticleManage::OnRefreshLegalDatabaseType()
{
    requestTypes();
}

void WigArticleManage::OnRefreshArticleList()
{
    requestEntries(QString());
}

void WigArticleManage::on_lineEdit_sarch_returnPressed()
{
    requestEntries(ui->lineEdit_sarch->text());
}

void WigArticleManage::OnGetLegalDatabaseContentList(bool res,
                                                     QVector<LegalDatabaseNet::LegalDatabaseArticle> infos)
{
    if (!m_entryGeneration.isCurrent(m_option->replyUserData()))
        return;
    ui->scrollArea_2->setVisible(!infos.isEmpty());
    clearLayout(ui->verticalLayout_article);
    if (res) {
        for (const LegalDatabaseNet::LegalDatabaseArticle &article : qAsConst(infos)) {
            auto *row = new WigArticleContentItem(this);
            ui->verticalLayout_article->addWidget(row);
            connect(row, &WigArticleContentItem::SigDeleteArticle, this, &WigArticleManage::OnDeleteArticle);
            connect(row, &WigArticleContentItem::SigContentClicked, this,
                    &WigArticleManage::OnContentClicked);
            row->setArticle(article);
        }
    }
    ui->verticalLayout_article->addStretch(1);
}

void WigArticleManage::OnContentClicked()
{
    if (auto *row = qobject_cast<WigArticleContentItem *>(sender()))
        m_option->getLegalDatabaseContentInfo(row->article().legalDatabaseContentId);
}

void WigArticleManage::OnGetLegalDatabaseContentInfo(bool res,
                                                     LegalDatabaseNet::LegalDatabaseContentInfo info)
{
    // An empty record would open as a blank form whose save adds a new entry.
    if (!res) {
        Global::showErrorTip(QStringLiteral("获取详情失败"));
        return;
    }
    DlgAddArticle *editor = ensureEditor();
    editor->setMode(false, info.type == 1);
    editor->setContent(info);
    editor->setLegalDatabaseId(m_database.legalDatabaseId);
    editor->show();
}

DlgAddArticle *WigArticleManage::ensureEditor()
{
    if (!m_editor) {
        m_editor = new DlgAddArticle(this);
        connect(m_editor, &DlgAddArticle::SigRefreshArticleList, this,
                &WigArticleManage::OnRefreshArticleList);
    }
    return m_editor;
}

void WigArticleManage::openNewEntry(bool article)
{
    DlgAddArticle *editor = ensureEditor();
    editor->setMode(true, article);
    editor->setContent(LegalDatabaseNet::LegalDatabaseContentInfo());
    editor->setLegalDatabaseId(m_database.legalDatabaseId);
    editor->show();
}

void WigArticleManage::on_pushButton_addDatabase_clicked()
{
    openNewEntry(true);
}

void WigArticleManage::on_pushButton_addVideo_clicked()
{
    openNewEntry(false);
}

void WigArticleManage::on_pushButton_articleType_add_clicked()
{
    QString name;
    {
        InputDialog dialog(QStringLiteral("新增类型"), QStringLiteral("请输入类型名称"), this);
        if (!dialog.exec())
            return;
        name = dialog.text();
    }
    m_option->updateLegalDatabaseType(m_database.legalDatabaseId, QString(), name, QString(), QString());
}

void WigArticleManage::OnUpdateLegalDatabaseType(bool res)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("添加失败"));
        return;
    }
    m_option->getLegalDatabaseTypeList(m_database.legalDatabaseId);
    Global::showInfoTip(QStringLiteral("添加成功"));
}

void WigArticleManage::OnDeleteArticle(QString legalDatabaseContentId)
{
    m_deletingId = legalDatabaseContentId;
    m_option->deleteLegalDatabaseContent(legalDatabaseContentId);
}

void WigArticleManage::OnDeleteLegalDatabaseContent(bool res)
{
    if (!res) {
        Global::showInfoTip(QStringLiteral("删除失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除成功"));
    for (int i = 0; i < ui->verticalLayout_article->count(); ++i) {
        auto *row = qobject_cast<WigArticleContentItem *>(ui->verticalLayout_article->itemAt(i)->widget());
        if (row && row->article().legalDatabaseContentId == m_deletingId) {
            delete ui->verticalLayout_article->takeAt(i);
            row->hide();
            row->deleteLater();
            break;
        }
    }
}

void WigArticleManage::on_pushButton_fanhui_clicked()
{
    emit SigReturn();
}
