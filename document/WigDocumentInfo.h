#pragma once

#include "case/net/LawCaseDocNet.h"
#include "case/net/LawCaseNet.h"
#include "network/net/NetworkDefine.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QModelIndex>
#include <QSet>
#include <QVector>
#include <QWidget>

class DlgEnclosureManager;
class DlgFileSecret;
class DlgUpLoadFile;
class DocumentTableWidget;
class FileInfoModel;
class FileNetOption;
class KnowledgeDocOption;
class LawCaseOption;
class QAction;
class QButtonGroup;
class QFileSystemWatcher;
class QMenu;
class QTimer;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;
class QKeyEvent;
class TableView;
class WigPersonFileShow;

// Browses one server-side document store (the kind: 0 case documents, 1 case
// reference materials, 2 knowledge repository, 4 shared and 5 received case
// documents): a folder tree handed over by the embedding page, a breadcrumb,
// a search field and the current folder's contents as a list, as icon tiles
// or grouped by uploader. Every load carries a new generation; an answer to
// an older load is dropped, so a slow reply for an earlier folder or keyword
// never replaces what the user asked for last.
//
// On top of browsing it offers the file operations (menus, keys, the shared
// document clipboard, creating, renaming, deleting, uploading, sharing, read
// permissions and attachments) and keeps a watched working copy of every
// document it opens, whose edits go back to the service as new versions.
class WigDocumentInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDocumentInfo)

public:
    WigDocumentInfo(int kind, QWidget *parent);

    void setCaseInfo(const QString &caseName, const QString &lawCaseId, bool shareAllowed);
    void setFolderTree(const QVector<Network::CaseFile> &roots, bool keepCurrent);
    void clearView();

    int kind() const { return m_kind; }
    int view() const { return m_view; }
    QString tableName() const { return m_tableName; }
    QString fileModule() const { return m_fileModule; }
    Network::CaseFile currentFolder() const { return m_currentFolder; }
    QVector<Network::CaseFile> currentFiles() const { return m_currentFiles; }
    QString navigationPath() const { return m_navigationPath; }
    QString caseName() const { return m_caseName; }
    QString caseId() const { return m_caseId; }
    QVector<Network::CaseFile> selectedFiles() const;

    QStandardItemModel *treeModel() const { return m_treeModel; }
    QTreeView *treeView() const { return m_treeView; }
    FileInfoModel *listModel() const { return m_listModel; }
    TableView *listView() const { return m_listView; }
    DocumentTableWidget *iconView() const { return m_iconView; }
    QStackedWidget *stackedWidget() const { return m_stack; }
    QWidget *personContainer() const { return m_personContainer; }
    QHBoxLayout *navigationLayout() const { return m_navigation; }
    QVBoxLayout *personLayout() const { return m_personLayout; }

    // The record kept on a tree item; empty when the item carries none.
    static Network::CaseFile nodeOf(const QStandardItem *item);

    // A working copy: the document it belongs to and the MD5 the service
    // holds for it (empty until known).
    struct WatchedDocument
    {
        QString id;
        QString allFileId;
        QByteArray md5;
    };

    QMenu *itemMenu() const { return m_itemMenu; }
    QMenu *multiMenu() const { return m_multiMenu; }
    QMenu *blankMenu() const { return m_blankMenu; }
    QMenu *newMenu() const { return m_newMenu; }
    QAction *pasteAction() const { return m_pasteAction; }
    QAction *shareAction() const { return m_shareAction; }
    DlgFileSecret *secretDialog() const { return m_secretDialog; }
    DlgEnclosureManager *enclosureDialog() const { return m_enclosure; }
    DlgUpLoadFile *uploadDialog() const { return m_upload; }
    QMap<QString, WatchedDocument> watchedDocuments() const { return m_watched; }
    // The folder of the working copies of this kind ("" without a user).
    QString baseFolder() const;
    // Where record's working copy lies: in a folder of its own below the
    // current navigation path ("" when the record has no id).
    QString workingCopyPath(const Network::CaseFile &record) const;
    // Saves a document, or a folder with everything below it, to path.
    void saveRecordTo(const Network::CaseFile &record, const QString &path);

    // How long a change of a working copy must rest before it is judged;
    // tests shorten it.
    static void setSettleMs(int ms);

signals:
    void signalCreateDossier();
    void signalCreateEleDossier(QString parentNodeId);
    void signalUpdateTreeView();

public slots:
    void on_treeView_clicked(const QModelIndex &index);
    void on_treeView_doubleClicked(const QModelIndex &index);
    void slotCurrentItemChanged(const QModelIndex &current, const QModelIndex &previous);
    void on_pushButton_retuenUp_clicked();
    void on_pushButton_list_clicked();
    void on_pushButton_icon_clicked();
    void on_pushButton_vkq_clicked();
    void on_pushButton_treeView_clicked();
    void on_lineEdit_sarch_textChanged(const QString &text);
    void on_pushButton_createEleFile_clicked();
    void slotGetDocList(const QVector<Network::CaseFile> &files);
    void slotGetLawCaseDocListByUser(const QVector<LawCaseNet::LawCaseDocListByUserReply> &groups);
    void slotClickedFile(const QVector<Network::CaseFile> &files);
    void slotTableViewDoubleClicked(const QModelIndex &index);
    void slotTableWidgetCellDoubleClicked(int row, int column);

    // Document operations.
    void slotLookUpFile();
    void slotfjgl();
    void slotRenameFile();
    void slotDeleteFile();
    void slotShareFile();
    void slotCopyFile();
    void slotCopyUrl();
    void slotCutFile();
    void slotNewFolder();
    void slotNewDoc();
    void slotNewExcel();
    void slotNewPPT();
    void slotUpLoad();
    void slotPaste();
    void slotUpdate();
    void slotDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                         const QVector<int> &roles);
    void slotGetLawCaseDocSecret(const LawCaseNet::FilePermissionReply &reply);
    void upLoadFile(const QString &fileName);
    void addFileToWidget(const Network::CaseFile &file, bool result, bool bEdit);
    void addFileToWidget(const Network::CaseFile &file, bool result);
    void slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result, const QString &strResult);
    void slotDeleteFileReply(const QStringList &ids, bool result);
    void slotPasteReply(bool result, const QVector<Network::CaseFile> &reply, int type);
    void slotFileUploadReply(bool result, const QVector<Network::CaseFile> &reply);
    void slotShareLawCaseDoc(bool ok);

    // Opening, saving and re-uploading.
    void slotDownLoadFile(const Network::CaseFile &caseFile);
    void slotDownloadFinished(const QString &fileName, const QString &userData);
    void slotDownloadFailed(const QString &fileName, const QString &userData);
    void slotFileChanged(const QString &filePath);
    void slotFileUploadUpdateReply(bool result, const Network::CaseFile &reply, const QString &md5);
    void slotSaveLocalFile();
    void slotDownFolder(const QVector<Network::CaseFile> &caseFiles, const QString &userData);
    void slotTatgetPath(const QString &targetPath, const QModelIndexList &indexs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void applyKind();
    QStandardItem *newTreeItem(const Network::CaseFile &node);
    void appendTreeChildren(QStandardItem *parentItem, const QVector<Network::CaseFile> &nodes,
                            bool keepCurrent);
    void matchCurrent(QStandardItem *item, const Network::CaseFile &node);
    void loadFolder(const QString &parentNodeId, const QString &lawCaseId, const QString &keyword);
    void reloadCurrent();
    void enterFolder(QStandardItem *item);
    void showFiles(const QVector<Network::CaseFile> &files);
    void updateNavigation();
    // The path's steps, each elided to the room the bar gives it.
    void elideNavigation();
    void elideStep(QLabel *step);
    QStandardItem *findChildItem(QStandardItem *item, const QString &id) const;
    QStandardItem *findAncestorItem(QStandardItem *item, const QString &id) const;
    void setListColumnWidths();
    void openFromView(const Network::CaseFile &record);
    // Whether the reply being handled answers the newest load.
    bool isNewestReply(const QString &userData) const;

    void buildMenus();
    QMenu *newMenuOf(int width);
    void addNewActions(QMenu *menu);
    QPoint menuPosition(const QPoint &cursor, int width, int height) const;
    bool showContextMenu(QObject *watched);
    bool handleKey(QObject *watched, QKeyEvent *event);
    bool handleDrag(QObject *watched, QEvent *event);
    void createItem(const Network::CaseFile &record);
    Network::CaseFile newRecord(const QString &name, bool isFile, const QString &format) const;
    void putOnClipboard(int mode);
    void restoreRefusedRenames();
    void forgetFiles(const QStringList &ids);
    void downloadDocument(const Network::CaseFile &record, bool save, const QString &target);
    void requestFolderDownload(const QString &parentNodeId, const QString &lawCaseId,
                               const QString &targetPath);
    QString materialFolder(const QString &caseName) const;
    void sendIfChanged(const QString &filePath);
    void sendIfHashChanged(const QString &filePath, const QByteArray &md5);
    WigPersonFileShow *newPersonBlock();

    const int m_kind;
    QString m_tableName;
    QString m_fileModule;
    int m_view = 0;
    Network::CaseFile m_currentFolder;
    QVector<Network::CaseFile> m_currentFiles;
    QVector<Network::CaseFile> m_personSelection;
    QString m_navigationPath = QStringLiteral("/");
    QString m_caseName;
    QString m_caseId;
    bool m_shareAllowed = false;
    bool m_treeVisible = false;
    quint64 m_generation = 0;

    LawCaseOption *m_caseOption;
    KnowledgeDocOption *m_knowledgeOption;
    FileNetOption *m_fileOption;
    QFileSystemWatcher *m_watcher;
    QMenu *m_itemMenu = nullptr;
    QMenu *m_multiMenu = nullptr;
    QMenu *m_blankMenu = nullptr;
    QMenu *m_newMenu = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_shareAction = nullptr;
    DlgFileSecret *m_secretDialog = nullptr;
    DlgEnclosureManager *m_enclosure = nullptr;
    // Renamed records whose answer is outstanding, as they were before.
    QHash<QString, Network::CaseFile> m_pendingRenames;
    // Documents whose read permissions were asked for, by id.
    QHash<QString, Network::CaseFile> m_secretAsks;
    QMap<QString, WatchedDocument> m_watched;
    // Working copies being written by our own downloads: not the user's edits.
    QSet<QString> m_downloading;
    // The MD5 of each re-upload, stored once the service took it.
    QHash<QString, QByteArray> m_sentMd5;
    QHash<QString, QTimer *> m_settleTimers;
    QHash<QString, int> m_hashGenerations;
    QStandardItemModel *m_treeModel;
    QTreeView *m_treeView = nullptr;
    FileInfoModel *m_listModel = nullptr;
    TableView *m_listView = nullptr;
    DocumentTableWidget *m_iconView = nullptr;
    DlgUpLoadFile *m_upload = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_pageIcon = nullptr;
    QWidget *m_pageList = nullptr;
    QWidget *m_pagePerson = nullptr;
    QWidget *m_personContainer = nullptr;
    QVBoxLayout *m_personLayout = nullptr;
    QHBoxLayout *m_navigation = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_upLoadButton = nullptr;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_createButton = nullptr;
    QPushButton *m_createEleButton = nullptr;
    QPushButton *m_vkqButton = nullptr;
    QButtonGroup *m_viewGroup = nullptr;
};
