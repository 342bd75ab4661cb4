/*
 * Sends the file API's requests and turns their replies into signals. A request method builds a
 * form and posts it with an action id; handleReply later uses that id to pick the parsing and the
 * signal. Downloads can take a detour: downloadFile parks the request in m_pendingDownloads and
 * asks m_md5Asker for the file's MD5, and the answer either starts the transfer or reports a
 * failure. The map, keyed by allFileId, is the only link between the question and its answer.
 */
#include "network/net/FileNetOption.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/LogMask.h"
#include "network/net/MobileFileOption.h"
#include "network/net/SharedReaders.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Shared by the file requests; the version check addresses a controller of its own.
const QString kFileController = QStringLiteral("fileController");

} // namespace

// The helper is a child of this object and so lives exactly as long as the slots that take its
// answers.
FileNetOption::FileNetOption(QObject *parent) : NetworkOption(parent), m_md5Asker(new MobileFileOption(this))
{
    connect(m_md5Asker, &MobileFileOption::signalFileMD5Info, this, &FileNetOption::slotFileMD5Info);
    connect(m_md5Asker, &MobileFileOption::signalFileMD5Unreadable, this,
            &FileNetOption::slotFileMD5Unreadable);
}

// Its reply has the same shape as that of addFolder, and handleReply answers both with
// signalAddFileReply.
void FileNetOption::templateUpload(const QString &tableName, const QString &allUserId,
                                   const QString &moduleId, const QString &parentNodeId,
                                   const QString &fileFormat, const QString &fileName,
                                   const QString &fileModule)
{
    post(kFileController, QStringLiteral("templateUpload"),
         {{QStringLiteral("tableName"), tableName},
          {QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("moduleId"), moduleId},
          {QStringLiteral("parentNodeId"), parentNodeId},
          {QStringLiteral("fileFormat"), fileFormat},
          {QStringLiteral("fileName"), fileName},
          {QStringLiteral("fileModule"), fileModule}},
         ActTemplateUpload);
}

// Copy and cut send the same fields and differ only in the action name and id. The id matters
// again in handleReply, where it becomes the last argument of signalPasteReply.
void FileNetOption::copeFile(const QString &fromTableName, const QString &toTableName,
                             const QString &allUserId, const QString &moduleId,
                             const QString &knowledge_doc_category_id, const QString &parentNodeId,
                             const TextList &ids, const QString &fileModule)
{
    pasteFiles(QStringLiteral("copeFile"), ActCopeFile, fromTableName, toTableName, allUserId, moduleId,
               knowledge_doc_category_id, parentNodeId, ids, fileModule);
}

void FileNetOption::cutFile(const QString &fromTableName, const QString &toTableName,
                            const QString &allUserId, const QString &moduleId,
                            const QString &knowledge_doc_category_id, const QString &parentNodeId,
                            const TextList &ids, const QString &fileModule)
{
    pasteFiles(QStringLiteral("cutFile"), ActCutFile, fromTableName, toTableName, allUserId, moduleId,
               knowledge_doc_category_id, parentNodeId, ids, fileModule);
}

// Builds the form step by step instead of using post with a fixed list of pairs, because the
// number of id fields depends on the selection: ids 7 and 9 add two fields, both named id. An
// empty list adds none, and the request is still sent.
void FileNetOption::pasteFiles(const QString &actId, Action action, const QString &fromTableName,
                               const QString &toTableName, const QString &allUserId, const QString &moduleId,
                               const QString &knowledge_doc_category_id, const QString &parentNodeId,
                               const TextList &ids, const QString &fileModule)
{
    QUrlQuery form = dispatcherForm(kFileController, actId);
    addField(form, QStringLiteral("allUserId"), allUserId);
    for (const QString &id : ids)
        addField(form, QStringLiteral("id"), id);
    addField(form, QStringLiteral("fromTableName"), fromTableName);
    addField(form, QStringLiteral("toTableName"), toTableName);
    addField(form, QStringLiteral("moduleId"), moduleId);
    addField(form, QStringLiteral("knowledge_doc_category_id"), knowledge_doc_category_id);
    addField(form, QStringLiteral("parentNodeId"), parentNodeId);
    addField(form, QStringLiteral("fileModule"), fileModule);
    postRequest(form, action);
}

void FileNetOption::addFolder(const QString &tableName, const QString &name, const QString &allUserId,
                              const QString &lawCaseId, const QString &parentNodeId,
                              const QString &fileModule)
{
    post(kFileController, QStringLiteral("addFolder"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("tableName"), tableName},
          {QStringLiteral("name"), name},
          {QStringLiteral("lawCaseId"), lawCaseId},
          {QStringLiteral("parentNodeId"), parentNodeId},
          {QStringLiteral("fileModule"), fileModule}},
         ActAddFolder);
}

// Folders go out as one text field holding a compact JSON array with an object per folder, in the
// order given. A single folder gives, for example, [{"id":"a","name":"Docs","parentNodeId":"0"}].
// With no folders the fileData field is left out altogether rather than sent as an empty array.
void FileNetOption::batchUploadFolder(const QString &allUserId, const QString &tableName,
                                      const QString &fileModule, const QString &moduleId,
                                      const QVector<FileNetDefine::FolderEntry> &folders)
{
    QUrlQuery form = dispatcherForm(kFileController, QStringLiteral("batchUploadFolder"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("tableName"), tableName);
    addField(form, QStringLiteral("fileModule"), fileModule);
    addField(form, QStringLiteral("moduleId"), moduleId);
    if (!folders.isEmpty()) {
        QJsonArray fileData;
        for (const FileNetDefine::FolderEntry &folder : folders) {
            fileData.append(QJsonObject{{QStringLiteral("id"), folder.id},
                                        {QStringLiteral("parentNodeId"), folder.parentNodeId},
                                        {QStringLiteral("name"), folder.name}});
        }
        addField(form, QStringLiteral("fileData"),
                 QString::fromUtf8(QJsonDocument(fileData).toJson(QJsonDocument::Compact)));
    }
    postRequest(form, ActBatchUploadFolder);
}

// Of the form requests here, this is the one that also passes a userData text along. A text that
// is not empty has a side effect in handleReply: an unreadable reply is then not logged by the
// general check there.
void FileNetOption::modifyFileOrFolder(const QString &tableName, const QString &name,
                                       const QString &allUserId, const QString &lawCaseId,
                                       const QString &parentNodeId, const QString &id,
                                       const QString &fileModule, const QString &userData)
{
    post(kFileController, QStringLiteral("modifyFileOrFolder"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("tableName"), tableName},
          {QStringLiteral("name"), name},
          {QStringLiteral("lawCaseId"), lawCaseId},
          {QStringLiteral("parentNodeId"), parentNodeId},
          {QStringLiteral("id"), id},
          {QStringLiteral("fileModule"), fileModule}},
         ActModifyFileOrFolder, userData);
}

// Repeats the id field for each entry, as pasteFiles does, so one request can delete several
// files.
void FileNetOption::deleteFile(const QString &tableName, const QString &allUserId, const QString &lawCaseId,
                               const TextList &ids)
{
    QUrlQuery form = dispatcherForm(kFileController, QStringLiteral("deleteFile"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("tableName"), tableName);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    for (const QString &id : ids)
        addField(form, QStringLiteral("id"), id);
    postRequest(form, ActDeleteFile);
}

// Sends new files together with the fields that say where they belong. The reply lists the
// resulting records, which handleReply parses from knowledgeDocList.
void FileNetOption::fileUpload(const QString &allUserId, const QString &moduleId,
                               const QString &knowledge_doc_category_id, const QString &parentNodeId,
                               const QString &tableName, const TextList &files, const QString &fileModule)
{
    QUrlQuery form = dispatcherForm(kFileController, QStringLiteral("fileUpload"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("tableName"), tableName);
    addField(form, QStringLiteral("moduleId"), moduleId);
    addField(form, QStringLiteral("knowledge_doc_category_id"), knowledge_doc_category_id);
    addField(form, QStringLiteral("parentNodeId"), parentNodeId);
    addField(form, QStringLiteral("fileModule"), fileModule);
    uploadFiles(form, ActFileUpload, files, true);
}

// Differs from fileUpload in naming an existing file through allFileId and id. Its reply holds a
// single record and an MD5 text instead of a list.
void FileNetOption::fileUploadUpdate(const QString &allUserId, const QString &id, const QString &allFileId,
                                     const TextList &files)
{
    QUrlQuery form = dispatcherForm(kFileController, QStringLiteral("fileUploadUpdate"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("allFileId"), allFileId);
    addField(form, QStringLiteral("id"), id);
    uploadFiles(form, ActFileUploadUpdate, files, false);
}

void FileNetOption::updateFileRemark(const QString &tableName, const QString &id, const QString &description)
{
    post(kFileController, QStringLiteral("updateFileRemark"),
         {{QStringLiteral("tableName"), tableName},
          {QStringLiteral("id"), id},
          {QStringLiteral("description"), description}},
         ActUpdateFileRemark);
}

// This check and checkModuleVersion differ only in the clientType they send. Both use the same
// action id and end in signalVersion, so the signal alone does not tell which of them was asked.
void FileNetOption::checkSoftwareVersion(const QString &version)
{
    checkVersion(version, QStringLiteral("windows_new"));
}

void FileNetOption::checkModuleVersion(const QString &version)
{
    checkVersion(version, QStringLiteral("windows_update"));
}

void FileNetOption::checkVersion(const QString &version, const QString &clientType)
{
    post(QStringLiteral("softwareVersionController"), QStringLiteral("checkSoftwareVersion"),
         {{QStringLiteral("version"), version}, {QStringLiteral("clientType"), clientType}},
         ActCheckSoftwareVersion);
}

// Starts the transfer at once, with an empty MD5, when there is no allFileId to ask about or no
// userData. Otherwise the request waits in m_pendingDownloads until slotFileMD5Info or
// slotFileMD5Unreadable takes it out, so returning from here does not mean that a transfer has
// begun.
void FileNetOption::downloadFile(const QString &fileId, const QString &allFileId, const QString &url,
                                 const QString &localPath, const QString &userData)
{
    if (allFileId.isEmpty() || userData.isEmpty()) {
        NetworkOption::downloadFile(fileId, allFileId, QString(), url, 0, localPath, userData);
        return;
    }
    // A later request for the same file replaces the waiting one.
    m_pendingDownloads.insert(allFileId, {fileId, allFileId, url, localPath, userData});
    // The entry is stored before the question goes out, so the answer finds it however soon it
    // comes. The question carries only the user and the file id; the address, target path and
    // userData exist nowhere else in the meantime.
    m_md5Asker->getFileMd5(currentUserId(), allFileId);
}

// Second half of downloadFile: takes the parked request out of the map and starts the transfer,
// now with the MD5 that was missing.
void FileNetOption::slotFileMD5Info(QString allFileId, QString md5)
{
    // An answer without a waiting download (a second answer for one file,
    // an unreadable id) starts nothing: it would only leave an empty row.
    const auto pending = m_pendingDownloads.find(allFileId);
    if (pending == m_pendingDownloads.end()) {
        qCDebug(lcNet) << "getFileMd5: no download waits for" << allFileId;
        return;
    }
    // Copied before the erase, which invalidates the iterator. Removing the entry before the
    // transfer starts also means that a new request for the same file made from then on is parked
    // as a fresh entry and is not erased here.
    const PendingDownload download = pending.value();
    m_pendingDownloads.erase(pending);
    NetworkOption::downloadFile(download.fileId, allFileId, md5, download.url, 0, download.localPath,
                                download.userData);
}

// Counterpart of slotFileMD5Info for an MD5 answer that could not be read: the transfer is not
// started and the parked request ends as a failure. Without a parked request nothing is shown or
// emitted.
void FileNetOption::slotFileMD5Unreadable(QString allFileId)
{
    const auto pending = m_pendingDownloads.find(allFileId);
    if (pending == m_pendingDownloads.end())
        return;
    const PendingDownload download = pending.value();
    // The entry goes before the signal is emitted, because a directly connected receiver may call
    // downloadFile again for the same file. Erasing afterwards would remove that new request.
    m_pendingDownloads.erase(pending);
    Global::showErrorTip(QStringLiteral("下载失败"));
    emit signalDownloadFailed(download.localPath, download.userData);
}

// Needs no MD5 question and leaves m_pendingDownloads alone, since the caller supplies the MD5
// itself along with the progress made so far.
bool FileNetOption::resumeDownload(const QString &allFileId, const QString &md5, const QString &url,
                                   const QString &localPath, const QString &copyToPath, const QString &id,
                                   qint64 processed)
{
    return NetworkOption::resumeDownload(allFileId, md5, url, 0, localPath, copyToPath, id, processed);
}

// Picks the branch by the action id given when the request was sent. An action added to this class
// needs a case here, as an unknown id falls to the default and emits nothing.
void FileNetOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    QJsonParseError error;
    const QJsonObject reply = JsonRules::parseObject(body, &error);
    // A parse error is logged but does not end the method. The branches below still run and emit
    // their signals, so a receiver waiting for the answer hears of it.
    if (error.error != QJsonParseError::NoError && userData.isEmpty())
        qCDebug(lcNet).noquote() << "result = " << LogMask::body(body);

    const bool success = isResultTrue(reply);
    switch (actionId) {
    // The outcome is read here as a flag from result, not taken from the shared success value. The
    // record is parsed and sent along whatever the outcome, so receivers have to look at the flag
    // first.
    case ActTemplateUpload:
    case ActAddFolder:
        emit signalAddFileReply(parseCaseFile(JsonRules::object(reply, QStringLiteral("bean"))),
                                JsonRules::flag(reply, QStringLiteral("result")));
        break;
    case ActCopeFile:
    case ActCutFile: {
        QVector<Network::CaseFile> files;
        parseCaseFileList(JsonRules::array(reply, QStringLiteral("knowledgeDocList")), files);
        // The last argument tells the two actions apart for the receiver: 1 after a cut, 0 after a
        // copy.
        emit signalPasteReply(success, files, actionId == ActCutFile ? 1 : 0);
        break;
    }
    case ActBatchUploadFolder:
        emit signalBatchUploadFolderReply(success);
        break;
    case ActModifyFileOrFolder:
        // Success carries the changed record and an empty message; failure carries an empty record
        // and the server's msg text. Receivers can therefore use the record only when the flag is
        // true.
        if (success)
            emit signalModifyFileOrFolderReply(
                parseCaseFile(JsonRules::object(reply, QStringLiteral("bean"))), true, QString());
        else
            emit signalModifyFileOrFolderReply(Network::CaseFile(), false,
                                               JsonRules::text(reply, QStringLiteral("msg")));
        break;
    case ActDeleteFile:
        // The ids come from the reply, not from the request, so the receiver learns what the
        // server names as deleted. They are sent along even when success is false.
        emit signalDeleteFileReply(JsonRules::textList(reply, QStringLiteral("ids")).toList(), success);
        break;
    case ActFileUpload: {
        QVector<Network::CaseFile> files;
        parseCaseFileList(JsonRules::array(reply, QStringLiteral("knowledgeDocList")), files);
        emit signalFileUploadReply(success, files);
        break;
    }
    case ActFileUploadUpdate:
        // The md5 text is read from the top level of the reply, beside bean and not inside it.
        emit signalFileUploadUpdateReply(success,
                                         parseCaseFile(JsonRules::object(reply, QStringLiteral("bean"))),
                                         JsonRules::text(reply, QStringLiteral("md5")));
        break;
    case ActUpdateFileRemark:
        emit signalUpdateFileRemarkReply(success);
        break;
    case ActCheckSoftwareVersion:
        qCDebug(lcNet).noquote() << "checkSoftwareVersion = " << LogMask::body(body);
        // The success value is not used: the result text inside the record carries the verdict,
        // and a text other than "1" there means that the installed release is current, not that
        // the check failed.
        emit signalVersion(FileNetDefine::parseVersionInfo(reply));
        break;
    default:
        break;
    }
}
