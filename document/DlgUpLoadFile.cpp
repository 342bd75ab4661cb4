/*
 * Uploads single files and whole folders to one document source, started from the add menu, by
 * drag and drop or by a direct call. A single file goes straight from uploadFile to the service. A
 * folder takes two steps: uploadFolder walks it and requests its tree, and
 * slotBatchUploadFolderReply sends the files once that tree exists. Until this answer
 * m_folderPending blocks another folder, and the pending members hold what the second step needs.
 * Progress rows come separately, through the program-wide transfer signal.
 */
#include "document/DlgUpLoadFile.h"

#include "ui_DlgUpLoadFile.h"

#include "common/Global.h"
#include "document/DocumentSource.h"
#include "document/WidUploadFile.h"
#include "network/net/FileNetOption.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QUuid>

DlgUpLoadFile::DlgUpLoadFile(DocumentSourceKind kind, QWidget *parent)
    : CommonDialog(QStringLiteral("文件上传"), parent), ui(std::make_unique<Ui::DlgUpLoadFile>()),
      m_kind(kind), m_fileNet(new FileNetOption(this)), m_addMenu(new QMenu(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgUpLoadFile"));
    const DocumentSource source = DocumentSource::ofKind(kind);
    m_tableName = source.tableName;
    m_fileModule = source.fileModule;

    connect(m_fileNet, &FileNetOption::signalFileUploadReply, this, &DlgUpLoadFile::slotFileUploadReply);
    connect(m_fileNet, &FileNetOption::signalBatchUploadFolderReply, this,
            &DlgUpLoadFile::slotBatchUploadFolderReply);
    connect(Global::instance(), &Global::signalTransferFile, this, &DlgUpLoadFile::slotTransferFile);
    connect(Global::instance(), &Global::signalLogout, this, &DlgUpLoadFile::slotLogout);

    // Drag events over the table are delivered to its viewport, so the filter has to sit there as
    // well as on the dialog, the blank page and the table.
    for (QWidget *target : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->frame_BlankPage),
                            static_cast<QWidget *>(ui->tableWidget), ui->tableWidget->viewport()}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
    ui->tableWidget->hide();

    m_addMenu->addAction(tr("&选择文件夹"), this, &DlgUpLoadFile::slotFolder);
    m_addMenu->addAction(tr("&选择文件"), this, &DlgUpLoadFile::slotFile);
    ui->pushButton_addFile->setMenu(m_addMenu);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
DlgUpLoadFile::~DlgUpLoadFile() = default;

// Applies to the uploads started afterwards. A folder already waiting for its tree keeps its own
// module and parent ids.
void DlgUpLoadFile::setUploadTarget(const QString &moduleId, const QString &parentNodeId)
{
    m_moduleId = moduleId;
    m_parentNodeId = parentNodeId;
}

QString DlgUpLoadFile::sentModuleId(const QString &moduleId) const
{
    // The knowledge repository belongs to no case.
    return m_kind == 2 ? QString() : moduleId;
}

QString DlgUpLoadFile::newNodeId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool DlgUpLoadFile::isWithinUploadLimit(const QString &path)
{
    // The limit itself still passes: 536870912 bytes are accepted, 536870913 are not.
    return QFileInfo(path).size() <= kMaxUploadBytes;
}

void DlgUpLoadFile::uploadFile(const QString &path, const QString &moduleId, const QString &parentNodeId)
{
    if (!isWithinUploadLimit(path)) {
        Global::showErrorTip(
            QStringLiteral("允许上传的最大文件是500M，请检查文件%1").arg(QFileInfo(path).fileName()));
        return;
    }
    m_fileNet->fileUpload(Global::instance()->userInfo().allUserId, sentModuleId(moduleId), QString(),
                          parentNodeId, m_tableName, {path}, m_fileModule);
}

// The target set here stays in force, so files chosen or dropped later go there too.
void DlgUpLoadFile::uploadFolderTo(const QString &path, const QString &moduleId, const QString &parentNodeId)
{
    setUploadTarget(moduleId, parentNodeId);
    uploadFolder(path);
}

void DlgUpLoadFile::uploadFolder(const QString &path)
{
    if (path.isEmpty())
        return;
    // A second folder would replace the first one's files, whose folders the
    // service is still creating.
    if (m_folderPending) {
        Global::showErrorTip(QStringLiteral("正在上传文件夹，请稍候..."));
        return;
    }
    // Ids are made on this side so that sub-folders and files can name their parent before the
    // service has answered. For a folder Docs holding X/f.txt, the folders are {r, target, Docs}
    // and {x, r, X}, and the file is {empty, x, absolute path of f.txt}.
    const QString rootId = newNodeId();
    m_pendingFolderFiles.clear();
    QVector<FolderUploadEntry> folders{{rootId, m_parentNodeId, QFileInfo(path).fileName()}};
    collectFolderEntries(path, rootId, folders, m_pendingFolderFiles);
    // The count covers the files of the whole tree, not its folders: 99 files go, 100 are refused.
    // The refusal comes before any request, so no part of the tree is created.
    if (m_pendingFolderFiles.size() >= kMaxFolderFiles) {
        Global::showErrorTip(QStringLiteral("上传文件数量超过100个！"));
        m_pendingFolderFiles.clear();
        return;
    }
    m_folderPending = true;
    // The owner may set another target before the answer arrives; the files must still go to the
    // module in which their folders were created.
    m_pendingModuleId = m_moduleId;
    m_fileNet->batchUploadFolder(Global::instance()->userInfo().allUserId, m_tableName, m_fileModule,
                                 sentModuleId(m_moduleId), folders);
}

void DlgUpLoadFile::collectFolderEntries(const QString &path, const QString &parentId,
                                         QVector<FolderUploadEntry> &folders,
                                         QVector<FolderUploadEntry> &files)
{
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A linked folder may lead back up the tree: the walk would not end.
            if (entry.isSymLink())
                continue;
            const QString id = newNodeId();
            folders.append({id, parentId, entry.fileName()});
            // The new id becomes the parent id one level down. A parent is therefore always
            // appended to the list before its children.
            collectFolderEntries(entry.absoluteFilePath(), id, folders, files);
        } else {
            // For a file the name field carries the full path, because the later upload opens the
            // file by it.
            files.append({QString(), parentId, entry.absoluteFilePath()});
        }
    }
}

void DlgUpLoadFile::slotFile()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("选择文件"), QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
    for (const QString &path : paths)
        uploadFile(path, m_moduleId, m_parentNodeId);
}

void DlgUpLoadFile::slotFolder()
{
    // Checked before the chooser opens, so that nobody picks a folder only to have it refused. A
    // cancelled chooser returns an empty path, which uploadFolder ignores.
    if (m_folderPending) {
        Global::showErrorTip(QStringLiteral("正在上传文件夹，请稍候..."));
        return;
    }
    uploadFolder(QFileDialog::getExistingDirectory(
        this, QStringLiteral("选择文件夹"), QStringLiteral("/home"),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog));
}

void DlgUpLoadFile::on_pushButton_quit_clicked()
{
    close();
}

void DlgUpLoadFile::slotTransferFile(QString fileId, QString fileName, bool bDownload)
{
    // Downloads are announced through the same signal and get no row here.
    if (bDownload)
        return;
    auto *row = new WidUploadFile(ui->tableWidget);
    // The newest upload goes on top; the table, hidden while it has no rows, is shown with the
    // first one.
    ui->tableWidget->insertRow(0);
    ui->tableWidget->setCellWidget(0, 0, row);
    ui->tableWidget->setRowHeight(0, row->height());
    row->setTransfer(fileId, fileName);
    ui->tableWidget->show();
}

void DlgUpLoadFile::slotFileUploadReply(bool result, QVector<Network::CaseFile> reply)
{
    // The owner is told first and in every case, whether or not the dialog then closes itself.
    emit signalFileUploadReply(result, reply);
    if (!ui->checkBox_autoClose->isChecked())
        return;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        auto *upload = qobject_cast<WidUploadFile *>(ui->tableWidget->cellWidget(row, 0));
        // One unfinished row is enough to keep the dialog open; the reply to a later upload runs
        // this check again.
        if (upload && !upload->isFinished())
            return;
    }
    close();
}

void DlgUpLoadFile::slotBatchUploadFolderReply(bool reply)
{
    // Cleared on failure as well, otherwise no further folder could be uploaded. The files move to
    // a local copy, so the loop below does not depend on a member that a new folder upload would
    // refill.
    m_folderPending = false;
    const QVector<FolderUploadEntry> files = m_pendingFolderFiles;
    m_pendingFolderFiles.clear();
    if (!reply) {
        Global::showErrorTip(QStringLiteral("上传失败!"));
        return;
    }
    emit signalUpdateTreeView();
    // Each file names the folder it was found in by the id from the walk. The size limit is
    // applied here file by file: one that is too large brings a tip and the rest still go.
    for (const FolderUploadEntry &file : files)
        uploadFile(file.name, m_pendingModuleId, file.parentNodeId);
}

void DlgUpLoadFile::slotLogout()
{
    // Runs from the last row up, since removeRow shifts the rows below it; counting upwards would
    // skip the row after each removed one. Unfinished uploads keep their rows.
    for (int row = ui->tableWidget->rowCount() - 1; row >= 0; --row) {
        auto *upload = qobject_cast<WidUploadFile *>(ui->tableWidget->cellWidget(row, 0));
        if (upload && upload->isFinished())
            ui->tableWidget->removeRow(row);
    }
    if (ui->tableWidget->rowCount() == 0)
        ui->tableWidget->hide();
}

bool DlgUpLoadFile::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DragEnter) {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        // The drag has to be accepted on entry, whatever it carries, or Qt would deliver no drop.
        drag->setDropAction(drag->proposedAction());
        drag->accept();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
        const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
        for (const QUrl &url : urls) {
            // A URL that is not a local file gives an empty path; it is no folder and is passed
            // over.
            const QString path = url.toLocalFile();
            if (QFileInfo(path).isDir())
                uploadFolder(path);
            else if (!path.isEmpty())
                uploadFile(path, m_moduleId, m_parentNodeId);
        }
        if (!urls.isEmpty())
            return true;
    }
    return CommonDialog::eventFilter(watched, event);
}
