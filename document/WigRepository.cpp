/*
 * Joins the document browser and the collection manager as tabs and supplies the browser with its
 * folder tree. The first show of Tab1, or a later change reported by the browser, sends the
 * request; slotGetAllLawCaseDocList hands the answer to the browser.
 */
#include "document/WigRepository.h"

#include "common/Global.h"
#include "document/ClassifiedCollectionManager.h"
#include "document/WigDocumentInfo.h"
#include "document/net/KnowledgeDocOption.h"
#include "ui_WigRepository.h"

#include <QEvent>

namespace {

const int kKnowledgeRepository = 2;

} // namespace

WigRepository::WigRepository(QWidget *parent) : QWidget(parent), ui(new Ui::WigRepository)
{
    ui->setupUi(this);
    m_knowledgeOption = new KnowledgeDocOption(this);
    connect(m_knowledgeOption, &KnowledgeDocOption::signalGetAllLawCaseDocList, this,
            &WigRepository::slotGetAllLawCaseDocList);
    ui->Tab1->installEventFilter(this);
    m_documentInfo = new WigDocumentInfo(kKnowledgeRepository, this);
    connect(m_documentInfo, &WigDocumentInfo::signalUpdateTreeView, this, &WigRepository::slotUpdateTreeView);
    ui->verticalLayout_DocuClassify->addWidget(m_documentInfo, 1);
    m_collectionManager = new ClassifiedCollectionManager(this);
    ui->horizontalLayout_Classified->addWidget(m_collectionManager);
}

WigRepository::~WigRepository()
{
    delete ui;
}

void WigRepository::setCurrentTab(int index)
{
    // Guards both ends, so -1 leaves the current tab as it is too.
    if (index >= 0 && index < ui->tabWidget->count())
        ui->tabWidget->setCurrentIndex(index);
}

bool WigRepository::eventFilter(QObject *watched, QEvent *event)
{
    // The repository is loaded on first sight only; the browser asks for a
    // reload itself when it changed the tree.
    if (watched == ui->Tab1 && event->type() == QEvent::Show && !m_loaded) {
        requestFolderTree();
        // Set on asking, not on answering: leaving the tab and coming back while the answer is
        // pending sends no second request.
        m_loaded = true;
    }
    return QWidget::eventFilter(watched, event);
}

void WigRepository::requestFolderTree()
{
    m_knowledgeOption->getAllLawCaseDocList(Global::instance()->userInfo().allUserId);
}

void WigRepository::slotGetAllLawCaseDocList(QVector<Network::CaseFile> reply)
{
    if (m_knowledgeOption->lastAnswerCapped())
        Global::showInfoTip(KnowledgeDocOption::cappedTip());
    // An empty answer leaves the tree on view as it was.
    if (m_documentInfo && !reply.isEmpty())
        m_documentInfo->setFolderTree(reply, m_keepFolder);
}

void WigRepository::slotUpdateTreeView()
{
    // Never reset, so from the first change on each answer keeps the folder.
    m_keepFolder = true;
    requestFolderTree();
}
