/*
 * Lists the files of one case. loadFiles() empties the list and sends a request tagged with a new
 * generation; the reply slot fills the list only when the request succeeded and its tag is still
 * the current one.
 */
#include "marketplace/DlgClientFile.h"
#include "ui_DlgClientFile.h"

#include "marketplace/WigCommonFileList.h"
#include "marketplace/net/SelvardOrderOption.h"

DlgClientFile::DlgClientFile(QWidget *parent)
    : CommonDialog(tr("用户发出的文件"), parent), ui(new Ui::DlgClientFile),
      m_option(new SelvardOrderOption(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgClientFile"));
    m_fileList = new WigCommonFileList(ui->frame);
    ui->verticalLayout->addWidget(m_fileList);
    connect(m_option, &SelvardOrderOption::signalGetReceiveFileList, this,
            &DlgClientFile::slotGetReceiveFileList);
}

DlgClientFile::~DlgClientFile() = default;

void DlgClientFile::loadFiles(const QString &lawCaseId)
{
    m_fileList->clearFiles();
    m_option->getReceiveFileList(lawCaseId, m_generation.next());
}

void DlgClientFile::slotGetReceiveFileList(bool result, const QVector<Network::CaseFile> &files)
{
    // If case B is asked for before the answer for case A arrives, A's tag is outdated and its
    // files are dropped.
    if (result && m_generation.isCurrent(m_option->replyUserData()))
        m_fileList->setFiles(files, false);
}
