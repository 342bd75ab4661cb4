/*
 * Lists the legal databases as rows and keeps the list in step with the service. Each show event
 * asks for the list, and the answer rebuilds all rows from nothing. Adding, changing and deleting
 * don't edit rows in place: they end in a new request, so the rows come from the service's last
 * answer.
 */
#include "document/WigLegalDatabaseList.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "document/DlgAddLegalDatabase.h"
#include "document/LegalDatabaseItem.h"
#include "document/net/LegalDatabaseOption.h"
#include "ui_WigLegalDatabaseList.h"

WigLegalDatabaseList::WigLegalDatabaseList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigLegalDatabaseList), m_option(new LegalDatabaseOption(this))
{
    ui->setupUi(this);
    connect(m_option, &LegalDatabaseOption::sigGetLegalDatabaseList, this,
            &WigLegalDatabaseList::OnGetLegalDatabaseList);
    connect(m_option, &LegalDatabaseOption::sigDeleteLegalDatabase, this,
            &WigLegalDatabaseList::OnDeleteLegalDatabase);
}

WigLegalDatabaseList::~WigLegalDatabaseList()
{
    delete ui;
}

// Qt also sends this event when the page comes back to the front of a stacked widget, which
// reloads the list then too.
void WigLegalDatabaseList::showEvent(QShowEvent *event)
{
    m_option->getLegalDatabaseList();
    QWidget::showEvent(event);
}

void WigLegalDatabaseList::on_pushButton_addDatabase_clicked()
{
    // Made on first use and then kept, so the signal is connected once and one update asks for one
    // reload.
    if (!m_addDialog) {
        m_addDialog = new DlgAddLegalDatabase(this, true);
        connect(m_addDialog, &DlgAddLegalDatabase::sigUpdateLegalDatabase, this,
                &WigLegalDatabaseList::OnUpdateLegalDatabase);
    }
    // The dialog is reused and would otherwise still hold the previous entry.
    m_addDialog->clearFields();
    m_addDialog->show();
}

void WigLegalDatabaseList::OnGetLegalDatabaseList(bool, QVector<LegalDatabaseNet::LegalDatabaseInfo> infos)
{
    // A refused list arrives empty and shows as such.
    clearLayout(ui->verticalLayout_list);
    for (const LegalDatabaseNet::LegalDatabaseInfo &info : qAsConst(infos)) {
        auto *item = new LegalDatabaseItem(this);
        connect(item, &LegalDatabaseItem::sigItemClicked, this, &WigLegalDatabaseList::sigItemClicked);
        connect(item, &LegalDatabaseItem::sigItemDelete, this, &WigLegalDatabaseList::OnItemDelete);
        connect(item, &LegalDatabaseItem::sigUpdateLegalDatabase, this,
                &WigLegalDatabaseList::OnUpdateLegalDatabase);
        item->setInfo(info);
        ui->verticalLayout_list->addWidget(item);
    }
    // Takes up the spare height below the rows, so that a short list stays at the top.
    ui->verticalLayout_list->addStretch(1);
    ui->widgetCommonEmpty->setProperty("empty", infos.isEmpty());
    // A style sheet doesn't follow a changed property by itself; the widget must be polished
    // again.
    repolishWidget(ui->widgetCommonEmpty);
}

// The row stays until the service has confirmed the deletion.
void WigLegalDatabaseList::OnItemDelete(LegalDatabaseNet::LegalDatabaseInfo info)
{
    m_option->deleteLegalDatabase(info.legalDatabaseId);
}

void WigLegalDatabaseList::OnDeleteLegalDatabase(bool res)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return;
    }
    // Emptied at once, so the deleted row isn't left on view while the new list is on its way.
    // After a failure the rows stay untouched.
    clearLayout(ui->verticalLayout_list);
    m_option->getLegalDatabaseList();
    Global::showInfoTip(QStringLiteral("删除成功"));
}

void WigLegalDatabaseList::OnUpdateLegalDatabase()
{
    m_option->getLegalDatabaseList();
}
