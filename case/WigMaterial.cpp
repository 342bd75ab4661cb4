/*
 * Decides when the material tree is fetched and passes it to the browser. A new case id marks the
 * tree as outdated; it is fetched at once on a visible page and otherwise at the next show event,
 * which the widget catches as its own event filter. The browser's update signal fetches the same
 * case's tree again with m_keepFolder set.
 */
#include "case/WigMaterial.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "document/WigDocumentInfo.h"

#include <QEvent>
#include <QVBoxLayout>

WigMaterial::WigMaterial(QWidget *parent)
    : QWidget(parent), m_caseOption(new LawCaseOption(this)), m_browser(new WigDocumentInfo(1, this))
{
    setObjectName(QStringLiteral("WigMaterial"));
    resize(627, 57);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);

    connect(m_caseOption, &LawCaseOption::signalGetAlllawCaseMaterialDocList, this,
            &WigMaterial::slotGetAlllawCaseMaterialDocList);
    installEventFilter(this);
    connect(m_browser, &WigDocumentInfo::signalUpdateTreeView, this, &WigMaterial::slotUpdateTreeView);
}

void WigMaterial::setLawCaseId(const QString &lawCaseId)
{
    m_keepFolder = false;
    m_lawCaseId = lawCaseId;
    m_needsReload = true;
    // A page already on screen gets no new show event.
    if (isVisible()) {
        m_needsReload = false;
        requestTree();
    }
}

void WigMaterial::setCaseName(const QString &caseName)
{
    // Passes the id along with the name, so setLawCaseId has to come first; called the other way
    // round, the name would be paired with the former case's id.
    m_browser->setCaseInfo(caseName, m_lawCaseId, false);
}

void WigMaterial::requestTree()
{
    m_caseOption->getAlllawCaseMaterialDocList(Global::instance()->userInfo().allUserId, m_lawCaseId);
}

bool WigMaterial::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show && m_needsReload) {
        m_needsReload = false;
        requestTree();
    }
    return QWidget::eventFilter(watched, event);
}

void WigMaterial::slotGetAlllawCaseMaterialDocList(const QVector<Network::CaseFile> &caseFiles)
{
    m_browser->setFolderTree(caseFiles, m_keepFolder);
}

void WigMaterial::slotUpdateTreeView()
{
    m_keepFolder = true;
    requestTree();
}
