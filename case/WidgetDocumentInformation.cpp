/*
 * Shows the folder tree of one case and one file module in a document browser. A change of case
 * and the browser's own update signal both end in requestTree(), and the answer comes back through
 * slotGetAllLawCaseDocList. m_keepFolder links the two ends: it is set before the request and read
 * when the tree arrives. The dossier dialogs are built once and receive the current case id each
 * time they open.
 */
#include "case/WidgetDocumentInformation.h"

#include "case/DlgCreateDossier.h"
#include "case/DlgCreateEleDossier.h"
#include "case/net/LawCaseOption.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "document/WigDocumentInfo.h"

#include <QDebug>
#include <QVBoxLayout>

namespace {

// A module that matches neither constant falls through to 0, so an unknown string is handled like
// the case's own documents.
int kindOfModule(const QString &fileModule)
{
    if (fileModule == CASE_DOC_KIND_RECEIVED)
        return 5;
    if (fileModule == CASE_DOC_KIND_SHARED)
        return 4;
    return 0;
}

} // namespace

// m_browser is built from m_kind, and members are initialised in declaration order, so m_kind must
// stay declared before m_browser.
WidgetDocumentInformation::WidgetDocumentInformation(const QString &fileModule, QWidget *parent)
    : QWidget(parent), m_fileModule(fileModule), m_kind(kindOfModule(fileModule)),
      m_caseOption(new LawCaseOption(this)), m_browser(new WigDocumentInfo(m_kind, this)),
      m_dossier(new DlgCreateDossier(this)), m_eleDossier(new DlgCreateEleDossier(this))
{
    setObjectName(QStringLiteral("WidgetDocumentInformation"));
    resize(602, 495);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);

    connect(m_caseOption, &LawCaseOption::signalGetAllLawCaseDocList, this,
            &WidgetDocumentInformation::slotGetAllLawCaseDocList);
    connect(m_browser, &WigDocumentInfo::signalCreateDossier, this,
            &WidgetDocumentInformation::slotCreateDossier);
    connect(m_browser, &WigDocumentInfo::signalCreateEleDossier, this,
            &WidgetDocumentInformation::slotCreateEleDossier);
    connect(m_browser, &WigDocumentInfo::signalUpdateTreeView, this,
            &WidgetDocumentInformation::slotUpdateTreeView);
}

// The old view is cleared before the request goes out, so the previous case's files are not on
// show while the new tree is on its way.
void WidgetDocumentInformation::setLawCaseId(const QString &lawCaseId)
{
    m_keepFolder = false;
    m_lawCaseId = lawCaseId;
    m_browser->clearView();
    requestTree();
}

// Stores only the name and requests nothing; the id used by requestTree() is set by
// setLawCaseId().
void WidgetDocumentInformation::setCaseInfo(const QString &caseName, const QString &lawCaseId,
                                            bool advisoryUnitCase)
{
    m_caseName = caseName;
    m_browser->setCaseInfo(caseName, lawCaseId, advisoryUnitCase);
    m_dossier->setCaseInfo(caseName, lawCaseId);
    m_eleDossier->setCaseInfo(caseName, lawCaseId);
}

void WidgetDocumentInformation::requestTree()
{
    m_caseOption->getAllLawCaseDocList(Global::instance()->userInfo().allUserId, m_lawCaseId, m_fileModule,
                                       1);
}

void WidgetDocumentInformation::slotGetAllLawCaseDocList(const QVector<Network::CaseFile> &caseFiles)
{
    qCDebug(lcApp) << " WidgetDocumentInformation::slotGetAllLawCaseDocList";
    Global::hideProgress();
    m_browser->setFolderTree(caseFiles, m_keepFolder);
}

void WidgetDocumentInformation::slotUpdateTreeView()
{
    m_keepFolder = true;
    requestTree();
}

void WidgetDocumentInformation::slotCreateDossier()
{
    m_dossier->setLawCaseId(m_lawCaseId);
    m_dossier->show();
}

void WidgetDocumentInformation::slotCreateEleDossier(const QString &parentNodeId)
{
    m_eleDossier->setDossierFolder(m_lawCaseId, parentNodeId);
    m_eleDossier->show();
}
