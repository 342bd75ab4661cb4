#include "document/DlgEnclosureManager.h"

#include "case/net/LawCaseOption.h"
#include "common/CaseFolders.h"
#include "common/FileWork.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/UiUtils.h"
#include "document/LocalDocument.h"
#include "document/TableWidget.h"
#include "network/net/FileNetOption.h"
#include "ui_DlgEnclosureManager.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QTimer>

namespace {

int s_settleMs = 500;

} // namespace

DlgEnclosureManager::DlgEnclosureManager(QWidget *parent)
    : CommonDialog(tr("查看附件"), parent), ui(new Ui::DlgEnclosureManager),
      m_caseOption(new LawCaseOption(this)), m_fileNet(new FileNetOption(this)),
      m_watcher(new QFileSystemWatcher(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgEnclosureManager"));
    ui->pushButton_upLoadFile->setIcon(QIcon(QStringLiteral(":/images/case/docInfo/upload.png")));
    m_grid = new TableWidget(0, this, true);
    m_grid->setObjectName(QStringLiteral("EnclosureTableWidget"));
    ui->verticalLayout_tableWidget->addWidget(m_grid);

    connect(m_caseOption, &LawCaseOption::signalGetLawCaseDocInfo, this,
            &DlgEnclosureManager::slotGetLawCaseDocInfo);
    connect(m_fileNet, &FileNetOption::signalDownloadFinished, this,
            [this](const QString &fileName) { slotDownloadFinished(fileName); });
    connect(m_fileNet, &FileNetOption::signalUpdateFileRemarkReply, this,
            &DlgEnclosureManager::slotUpdateFileRemarkReply);
    connect(m_fileNet, &FileNetOption::signalFileUploadReply, this,
            &DlgEnclosureManager::slotFileUploadReply);
    connect(m_fileNet, &FileNetOption::signalFileUploadUpdateReply, this,
            &DlgEnclosureManager::slotFileUploadUpdateReply);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            &DlgEnclosureManager::slotTableWidgetCellDoubleClicked);
    connect(m_fileNet, &NetworkOption::signalDownloadFailed, this,
            [this](const QString &fileName) { slotDownloadFailed(fileName); });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DlgEnclosureManager::slotFileChanged);
}

DlgEnclosureManager::~DlgEnclosureManager()
{
    delete ui;
}

void DlgEnclosureManager::setSettleMs(int ms)
{
    s_settleMs = ms;
}

void DlgEnclosureManager::setDocument(const Network::CaseFile &document)
{
    setTitle(document.name + tr("--查看附件"));
    m_document = document;
    ui->textEdit_beizhu->clear();
    // The answer names the document it is about: one for a document shown
    // before would put its remark where 保存 writes it onto this one.
    m_caseOption->getLawCaseDocInfo(Global::instance()->userInfo().allUserId, document.lawCaseId, document.id,
                                    document.id);
}

void DlgEnclosureManager::slotGetLawCaseDocInfo(const QString &desCription,
                                                const QVector<Network::CaseFile> &caseFiles)
{
    const QString documentId = m_caseOption->replyUserData();
    if (!documentId.isEmpty() && documentId != m_document.id)
        return;
    m_grid->setFiles(caseFiles, width() / scaleByDpi(100));
    ui->textEdit_beizhu->setPlainText(desCription);
}

void DlgEnclosureManager::on_pushButton_upLoadFile_clicked()
{
    uploadFiles(QFileDialog::getOpenFileNames(this, tr("导入文件"), QString(), QString(), nullptr,
                                              QFileDialog::DontUseNativeDialog));
}

void DlgEnclosureManager::uploadFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_fileNet->fileUpload(Global::instance()->userInfo().allUserId, m_document.lawCaseId, QString(),
                          m_document.id, QStringLiteral("law_case_doc"), paths, QStringLiteral("lawCaseDoc"));
}

void DlgEnclosureManager::slotFileUploadReply(bool result, const QVector<Network::CaseFile> &files)
{
    if (!result)
        return;
    for (const Network::CaseFile &file : files)
        m_grid->addFile(file, false);
    emit signalUpdate();
}

void DlgEnclosureManager::on_pushButton_save_clicked()
{
    // The dialog stays open until the remark is stored, so a refused save
    // does not lose the text.
    m_fileNet->updateFileRemark(QStringLiteral("law_case_doc"), m_document.id,
                                ui->textEdit_beizhu->toPlainText());
}

void DlgEnclosureManager::slotUpdateFileRemarkReply(bool result)
{
    if (result)
        close();
    else
        Global::showErrorTip(tr("保存失败"));
}

void DlgEnclosureManager::slotTableWidgetCellDoubleClicked(int row, int column)
{
    const std::optional<Network::CaseFile> cell = m_grid->fileAt(row, column);
    if (!cell)
        return;
    const Network::CaseFile file = *cell;
    if (file.isFile != QLatin1String("Y") || file.id.isEmpty() || file.url.isEmpty())
        return;
    // Each attachment keeps its copy in a folder of its own: attachments of
    // one case that share a name never share a copy, and a saved copy goes
    // back to the attachment it came from.
    const QString path = ownCopyPath(getDocInfoDir(file.lawCaseId), file.id, file.name);
    if (path.isEmpty())
        return;
    m_opened.insert(path, {file.id, file.allFileId});
    // Our own download is no edit: the copy is unwatched until its MD5 is
    // known.
    m_watcher->removePath(path);
    m_downloading.insert(path);
    m_fileNet->downloadFile(file.id, file.allFileId, file.url, path, QString());
}

void DlgEnclosureManager::slotDownloadFinished(const QString &fileName)
{
    const QString path = QDir::cleanPath(fileName);
    if (!m_opened.contains(path))
        return;
    // Hashed aside; the copy counts as downloading until its hash is known.
    FileWork::md5(this, path, [this, path](const QByteArray &md5) {
        m_downloading.remove(path);
        m_storedMd5.insert(path, md5);
        openDownloadedFile(path);
        m_watcher->addPath(path);
    });
}

void DlgEnclosureManager::slotDownloadFailed(const QString &fileName)
{
    // Opening it again retries; a copy opened before stays watched.
    const QString path = QDir::cleanPath(fileName);
    if (m_downloading.remove(path) && m_storedMd5.contains(path) && QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void DlgEnclosureManager::slotFileChanged(const QString &filePath)
{
    if (m_downloading.contains(filePath) || !m_opened.contains(filePath))
        return;
    // Editors write in several steps; the change is judged once it rested.
    QTimer *&timer = m_settleTimers[filePath];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, filePath] { sendIfChanged(filePath); });
    }
    timer->start(s_settleMs);
}

void DlgEnclosureManager::sendIfChanged(const QString &filePath)
{
    // An editor that saves by replacing the file drops it from the watch.
    if (QFileInfo::exists(filePath) && !m_watcher->files().contains(filePath))
        m_watcher->addPath(filePath);
    const auto opened = m_opened.constFind(filePath);
    if (opened == m_opened.cend() || m_downloading.contains(filePath))
        return;
    const OpenedAttachment attachment = opened.value();
    // Hashed aside; only the newest hash of a path is judged.
    const int generation = ++m_hashGenerations[filePath];
    FileWork::md5(this, filePath, [this, filePath, attachment, generation](const QByteArray &md5) {
        if (generation == m_hashGenerations.value(filePath) && !m_downloading.contains(filePath))
            sendIfHashChanged(filePath, attachment, md5);
    });
}

void DlgEnclosureManager::sendIfHashChanged(const QString &filePath, const OpenedAttachment &attachment,
                                            const QByteArray &md5)
{
    if (md5.isEmpty() || md5 == m_storedMd5.value(filePath))
        return;
    Global::showInfoTip(tr("此次修改将自更新到服务器"));
    m_sentMd5.insert(attachment.id, md5);
    m_fileNet->fileUploadUpdate(Global::instance()->userInfo().allUserId, attachment.id, attachment.allFileId,
                                {filePath});
}

void DlgEnclosureManager::slotFileUploadUpdateReply(bool result, const Network::CaseFile &reply,
                                                    const QString &md5)
{
    Q_UNUSED(md5)
    // Only a stored version counts: a refused one is sent again at the next
    // change.
    if (!result || !m_sentMd5.contains(reply.id))
        return;
    const QByteArray sent = m_sentMd5.take(reply.id);
    for (auto it = m_opened.cbegin(); it != m_opened.cend(); ++it) {
        if (it->id == reply.id)
            m_storedMd5.insert(it.key(), sent);
    }
}
