#pragma once

#include "network/net/FileNetDefine.h"
#include "network/net/NetworkDefine.h"
#include "network/net/NetworkOption.h"

#include <QMap>
#include <QStringList>
#include <QVector>

class MobileFileOption;

// The file API ("fileController"): folders, empty Office documents, rename,
// delete, copy and move between the modules' file tables, uploads, re-upload
// of an edited file and remarks; downloads with an optional MD5 check of the
// local copy and their resumption; and the version check
// ("softwareVersionController"). Each reply emits exactly one signal.
class FileNetOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(FileNetOption)

public:
    explicit FileNetOption(QObject *parent);

    void templateUpload(const QString &tableName, const QString &allUserId, const QString &moduleId,
                        const QString &parentNodeId, const QString &fileFormat, const QString &fileName,
                        const QString &fileModule);
    void copeFile(const QString &fromTableName, const QString &toTableName, const QString &allUserId,
                  const QString &moduleId, const QString &knowledge_doc_category_id,
                  const QString &parentNodeId, const TextList &ids, const QString &fileModule);
    void cutFile(const QString &fromTableName, const QString &toTableName, const QString &allUserId,
                 const QString &moduleId, const QString &knowledge_doc_category_id,
                 const QString &parentNodeId, const TextList &ids, const QString &fileModule);
    void addFolder(const QString &tableName, const QString &name, const QString &allUserId,
                   const QString &lawCaseId, const QString &parentNodeId, const QString &fileModule);
    void batchUploadFolder(const QString &allUserId, const QString &tableName, const QString &fileModule,
                           const QString &moduleId, const QVector<FileNetDefine::FolderEntry> &folders);
    // userData comes back with the answer (replyUserData), so a refusal can
    // be matched to the renamed record.
    void modifyFileOrFolder(const QString &tableName, const QString &name, const QString &allUserId,
                            const QString &lawCaseId, const QString &parentNodeId, const QString &id,
                            const QString &fileModule, const QString &userData = QString());
    void deleteFile(const QString &tableName, const QString &allUserId, const QString &lawCaseId,
                    const TextList &ids);
    // Recorded upload: listed in the transfer window.
    void fileUpload(const QString &allUserId, const QString &moduleId,
                    const QString &knowledge_doc_category_id, const QString &parentNodeId,
                    const QString &tableName, const TextList &files, const QString &fileModule);
    // New content for the stored file allFileId; not recorded.
    void fileUploadUpdate(const QString &allUserId, const QString &id, const QString &allFileId,
                          const TextList &files);
    void updateFileRemark(const QString &tableName, const QString &id, const QString &description);

    // Client type "windows_new": is there a newer release of the program?
    void checkSoftwareVersion(const QString &version);
    // Client type "windows_update": is there a newer release of the components?
    void checkModuleVersion(const QString &version);

    // A recorded download of url into localPath. With allFileId and userData
    // both set, the service's MD5 is asked first and the download skipped when
    // the local file already has it (signalDownloadFinished with an empty
    // record id); otherwise it starts at once. userData returns with
    // signalDownloadFinished; "1,<path>" also names a copy-to path. The fifth
    // argument is this userData, never an expected MD5: the MD5 comes from the
    // service.
    void downloadFile(const QString &fileId, const QString &allFileId, const QString &url,
                      const QString &localPath, const QString &userData);
    // Restarts an interrupted download of the transfer store (row id and
    // progress as recorded there).
    bool resumeDownload(const QString &allFileId, const QString &md5, const QString &url,
                        const QString &localPath, const QString &copyToPath, const QString &id,
                        qint64 processed);

signals:
    void signalFileUploadUpdateReply(bool result, Network::CaseFile reply, QString md5);
    void signalAddFileReply(Network::CaseFile reply, bool result);
    void signalModifyFileOrFolderReply(Network::CaseFile reply, bool result, QString msg);
    void signalUpdateFileRemarkReply(bool result);
    void signalDeleteFileReply(QStringList ids, bool result);
    void signalVersion(FileNetDefine::VersionInfo verInfo);
    // type 0 after a copy, 1 after a move.
    void signalPasteReply(bool result, QVector<Network::CaseFile> reply, int type);
    void signalFileUploadReply(bool result, QVector<Network::CaseFile> reply);
    void signalBatchUploadFolderReply(bool result);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private slots:
    void slotFileMD5Info(QString allFileId, QString md5);
    void slotFileMD5Unreadable(QString allFileId);

private:
    enum Action
    {
        ActTemplateUpload = 1,
        ActCopeFile = 2,
        ActCutFile = 3,
        ActAddFolder = 4,
        ActBatchUploadFolder = 5,
        ActModifyFileOrFolder = 6,
        ActDeleteFile = 7,
        ActFileUpload = 8,
        ActFileUploadUpdate = 9,
        ActUpdateFileRemark = 10,
        ActCheckSoftwareVersion = 11,
    };

    // A download waiting for the service's MD5 of its allFileId.
    struct PendingDownload
    {
        QString fileId;
        QString allFileId;
        QString url;
        QString localPath;
        QString userData;
    };

    void pasteFiles(const QString &actId, Action action, const QString &fromTableName,
                    const QString &toTableName, const QString &allUserId, const QString &moduleId,
                    const QString &knowledge_doc_category_id, const QString &parentNodeId,
                    const TextList &ids, const QString &fileModule);
    void checkVersion(const QString &version, const QString &clientType);

    MobileFileOption *m_md5Asker;
    QMap<QString, PendingDownload> m_pendingDownloads;
};
