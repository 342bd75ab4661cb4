/*
 * Puts two document panels for the same case into tabs, one for shared and one for received files,
 * and passes each case id and name on to both.
 */
#include "case/WigAdvissoryDoc.h"

#include "ui_WigAdvissoryDoc.h"

#include "case/WidgetDocumentInformation.h"
#include "common/Constants.h"

WigAdvissoryDoc::WigAdvissoryDoc(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigAdvissoryDoc), m_shared(nullptr), m_received(nullptr)
{
    ui->setupUi(this);
    m_shared = new WidgetDocumentInformation(CASE_DOC_KIND_SHARED, this);
    m_received = new WidgetDocumentInformation(CASE_DOC_KIND_RECEIVED, this);
    ui->tabWidget->addTab(m_shared, QStringLiteral("分享文件"));
    ui->tabWidget->addTab(m_received, QStringLiteral("接收文件"));
}

WigAdvissoryDoc::~WigAdvissoryDoc() = default;

// Each panel requests its own tree, so one call here sends two requests.
void WigAdvissoryDoc::setLawCaseId(const QString &caseId)
{
    m_shared->setLawCaseId(caseId);
    m_received->setLawCaseId(caseId);
}

// Does not load documents; setLawCaseId() does that. Both panels get false for advisoryUnitCase.
void WigAdvissoryDoc::setCaseInfo(const QString &caseName, const QString &caseId)
{
    m_shared->setCaseInfo(caseName, caseId, false);
    m_received->setCaseInfo(caseName, caseId, false);
}
