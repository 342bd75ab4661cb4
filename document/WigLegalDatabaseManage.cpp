/*
 * Switches between the list of legal databases and one article page, which is reused for whichever
 * database is clicked.
 */
#include "document/WigLegalDatabaseManage.h"

#include "document/WigArticleManage.h"
#include "document/WigLegalDatabaseList.h"
#include "ui_WigLegalDatabaseManage.h"

WigLegalDatabaseManage::WigLegalDatabaseManage(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigLegalDatabaseManage), m_listPage(new WigLegalDatabaseList(this))
{
    ui->setupUi(this);
    ui->stackedWidget->addWidget(m_listPage);
    // A stacked widget makes an added page current only when it was empty before, so the list is
    // chosen explicitly.
    ui->stackedWidget->setCurrentWidget(m_listPage);
    connect(m_listPage, &WigLegalDatabaseList::sigItemClicked, this, &WigLegalDatabaseManage::OnItemClicked);
}

WigLegalDatabaseManage::~WigLegalDatabaseManage()
{
    delete ui;
}

void WigLegalDatabaseManage::OnItemClicked(LegalDatabaseNet::LegalDatabaseInfo info)
{
    if (!m_articlePage) {
        m_articlePage = new WigArticleManage(this);
        ui->stackedWidget->addWidget(m_articlePage);
        connect(m_articlePage, &WigArticleManage::SigReturn, this, &WigLegalDatabaseManage::OnReturn);
    }
    // Needed on every click, since the page may still hold the database opened before.
    m_articlePage->setDatabase(info);
    ui->stackedWidget->setCurrentWidget(m_articlePage);
}

void WigLegalDatabaseManage::OnReturn()
{
    // Showing the list again triggers its showEvent, which asks for fresh rows.
    ui->stackedWidget->setCurrentWidget(m_listPage);
}
