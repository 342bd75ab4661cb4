#pragma once

#include "common/CommonDialog.h"
#include "document/DocumentSource.h"
#include "network/net/FileNetDefine.h"
#include "network/net/NetworkDefine.h"

#include <QVector>

#include <memory>

class FileNetOption;
class QMenu;

namespace Ui {
class DlgUpLoadFile;
}

// "文件上传": uploads files and whole folders into one document source (the
// kind: 0 case documents, 1 case reference materials, 2 knowledge
// repository, 4 shared, 5 received case documents) below the target folder
// its owner sets. A folder's tree is created on the service in one request
// before its files go. Every upload announced anywhere in the program gets a
// row with its progress. Closing only hides the dialog; rows and a pending
// folder upload stay.
// One entry of a folder walk: a folder (new id, parent id, its name) or a
// file (no id, its folder's id, its absolute path).
using FolderUploadEntry = FileNetDefine::FolderEntry;

class DlgUpLoadFile final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgUpLoadFile)

public:
    DlgUpLoadFile(DocumentSourceKind kind, QWidget *parent);
    ~DlgUpLoadFile() override;

    // The largest file accepted (512 MiB; the tip calls it 500M).
    static constexpr qint64 kMaxUploadBytes = 536870912;
    // A folder upload holds fewer files than this.
    static constexpr int kMaxFolderFiles = 100;

    // Whether the file at path is small enough to upload.
    static bool isWithinUploadLimit(const QString &path);

    void setUploadTarget(const QString &moduleId, const QString &parentNodeId);
    void uploadFile(const QString &path, const QString &moduleId, const QString &parentNodeId);
    void uploadFolderTo(const QString &path, const QString &moduleId, const QString &parentNodeId);
    void uploadFolder(const QString &path);

    // A new folder identifier: a random UUID, 36 lower-case characters.
    static QString newNodeId();
    // Walks path depth first, entries in name order ignoring case, entering
    // each sub-folder at once: sub-folders go to folders with a new id,
    // files to files with their folder's id and their absolute path.
    // Hidden entries and linked folders are left out.
    static void collectFolderEntries(const QString &path, const QString &parentId,
                                     QVector<FolderUploadEntry> &folders, QVector<FolderUploadEntry> &files);

signals:
    void signalFileUploadReply(bool result, QVector<Network::CaseFile> reply);
    void signalUpdateTreeView();

public slots:
    void slotFile();
    void slotFolder();
    void on_pushButton_quit_clicked();
    void slotTransferFile(QString fileId, QString fileName, bool bDownload);
    void slotFileUploadReply(bool result, QVector<Network::CaseFile> reply);
    void slotBatchUploadFolderReply(bool reply);
    void slotLogout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString sentModuleId(const QString &moduleId) const;

    std::unique_ptr<Ui::DlgUpLoadFile> ui;
    const int m_kind;
    QString m_tableName;
    QString m_fileModule;
    QString m_moduleId;
    QString m_parentNodeId;
    // The files of the folder whose tree the service is creating, and the
    // module they go to; the folder upload is pending until its answer.
    QVector<FolderUploadEntry> m_pendingFolderFiles;
    QString m_pendingModuleId;
    bool m_folderPending = false;
    FileNetOption *m_fileNet;
    QMenu *m_addMenu;
};
