/*
 * Manages the contents of one legal database through requests whose answers come back as signals
 * of one option object. setDatabase asks for types and entries; the type answer builds the groups
 * and selects a first child, which asks for entries again with that type as the filter. Clicking a
 * type, searching or saving in the editor leads back to requestEntries, so the entry list is
 * filled in one place. Each list numbers its requests, and an answer that is not the newest is
 * dropped.
 */
#include "document/WigArticleManage.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "document/DlgAddArticle.h"
#include "document/WigArticleContentItem.h"
#include "document/WigArticleType.h"
#include "document/net/LegalDatabaseOption.h"
#include "network/net/ImageThread.h"
#include "network/net/WebAddress.h"
#include "ui_WigArticleManage.h"

#include <QUrl>

WigArticleManage::WigArticleManage(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigArticleManage), m_option(new LegalDatabaseOption(this))
{
    ui->setupUi(this);
    // The spacing the rows had in a box layout; the style sheet's padding
    // makes up the rest of its margins.
    ui->listView_articles->setSpacing(6);
    // The first function builds an item widget and the second fills it with a record. The signals
    // are connected while building, so refilling an item for another record adds no second
    // connection.
    ui->listView_articles->setRowWidgets(
        [this](QWidget *parent) {
            auto *row = new WigArticleContentItem(parent);
            connect(row, &WigArticleContentItem::SigDeleteArticle, this, &WigArticleManage::OnDeleteArticle);
            connect(row, &WigArticleContentItem::SigContentClicked, this,
                    &WigArticleManage::OnContentClicked);
            return row;
        },
        [](QWidget *row, const QVariant &record) {
            static_cast<WigArticleContentItem *>(row)->setArticle(
                record.value<LegalDatabaseNet::LegalDatabaseArticle>());
        });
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

// The filter and the search text belong to the previous database, so they are cleared before the
// requests read the filter. The entries requested here cover the whole database; if the type
// answer selects a child, its newer request replaces them.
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
    // Checked before anything is cleared, so a late answer leaves the groups on screen untouched.
    if (!m_typeGeneration.isCurrent(m_option->replyUserData()))
        return;
    clearLayout(ui->verticalLayout_list);
    if (res) {
        for (int i = 0; i < infos.size(); ++i) {
            auto *group = new WigArticleType(this);
            connect(group, &WigArticleType::SigRefreshLegalDatabaseType, this,
                    &WigArticleManage::OnRefreshLegalDatabaseType);
            connect(group, &WigArticleType::SigItemClicked, this, &WigArticleManage::OnItemClicked);
            // Only the first group is told to select its first child. That marks the rows but
            // sends no signal, so the entries are asked for separately below.
            group->setTypeInfo(infos.at(i), i == 0);
            // The first main type's first child starts selected, so its
            // entries are the ones listed.
            if (i == 0 && !infos.at(i).typeList.isEmpty())
                OnItemClicked(infos.at(i).typeList.first().legalDatabaseTypeId);
            // The group joins the layout after OnItemClicked has run. The other way round, the
            // loop there would find it and clear the selection just made, since the sender at that
            // moment is the option object and not the group.
            ui->verticalLayout_list->addWidget(group);
        }
        // The stretch takes the spare height and keeps the groups together at the top. It is a
        // layout item without a widget, which loops over this layout have to allow for.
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
        // The sending group has already updated its own rows and is skipped. The null test passes
        // over the stretch at the end.
        if (group && group != sender())
            group->clearSelection();
    }
    m_typeFilter = legalDatabaseTypeId;
    // Choosing a type drops the keyword from the request; the search below does the opposite and
    // keeps the chosen type.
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
    RowWidgetView *view = ui->listView_articles;
    // The old rows go even when the request failed, so entries of another type or search never
    // stay under the new selection.
    view->setVisible(!infos.isEmpty());
    view->clearRecords();
    if (!res)
        return;
    QVector<QVariant> records;
    records.reserve(infos.size());
    for (const LegalDatabaseNet::LegalDatabaseArticle &article : qAsConst(infos)) {
        // The record is added before the cover is looked at, so an entry without a usable path or
        // web address is still listed, with the default picture.
        records.append(QVariant::fromValue(article));
        const QString path = WigArticleContentItem::coverPath(article);
        if (path.isEmpty() || !WebAddress::isWeb(QUrl(article.imgFileUrl)))
            continue;
        auto *thread = new ImageThread(article.imgFileUrl, path);
        // Covers arrive after the rows are shown, and the refresh draws them again with the saved
        // file. The view is the connection's context, so Qt drops the connection if the view is
        // destroyed first.
        connect(thread, &ImageThread::signalIamgeFinish, view, [view] { view->refreshRows(); });
        thread->start();
    }
    view->appendRecords(records);
}

void WigArticleManage::OnContentClicked()
{
    // One slot serves all item widgets, so the entry is read from the one that sent the click.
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
    // Type 1 opens the form for articles and any other value the form for videos, matching the
    // flag the two add buttons pass. The false marks an existing entry.
    editor->setMode(false, info.type == 1);
    editor->setContent(info);
    editor->setLegalDatabaseId(m_database.legalDatabaseId);
    editor->show();
}

// Creates the editor at first use and then hands out the same one. The connection is made along
// with it, so a save reloads the list once however often the editor was opened.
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
    // The editor is reused, so an empty record replaces what an earlier entry put into it.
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
    // The empty second argument stands for a type that does not exist yet, and the empty last one
    // for no parent, which makes it a main type.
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
    // The answer carries only success or failure, so the id is kept here for finding the row
    // afterwards.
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
    RowWidgetView *view = ui->listView_articles;
    // The row is searched by id because the list may have been filled anew while the request ran.
    // If the entry is no longer listed, nothing is removed.
    for (int row = 0; row < view->rowCount(); ++row) {
        if (view->record(row).value<LegalDatabaseNet::LegalDatabaseArticle>().legalDatabaseContentId ==
            m_deletingId) {
            view->removeRecord(row);
            break;
        }
    }
}

void WigArticleManage::on_pushButton_fanhui_clicked()
{
    emit SigReturn();
}
