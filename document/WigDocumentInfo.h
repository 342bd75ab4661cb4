#pragma once

#include "case/net/LawCaseDocNet.h"
#include "network/net/NetworkDefine.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>

class DlgUpLoadFile;
class DocumentTableWidget;
class FileInfoModel;
class KnowledgeDocOption;
class LawCaseOption;
class QButtonGroup;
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
class TableView;

// Browses one server-side document store (the kind: 0 case documents, 1 case
// reference materials, 2 knowledge repository, 4 shared and 5 received case
// documents): a folder tree handed over by the embedding page, a breadcrumb,
// a search field and the current folder's contents as a list, as icon tiles
// or grouped by uploader. Every load carries a new generation; an answer to
// an older load is dropped, so a slow reply for an earlier folder or keyword
// never replaces what the user asked for last.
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
    QStandardItem *findChildItem(QStandardItem *item, const QString &id) const;
    QStandardItem *findAncestorItem(QStandardItem *item, const QString &id) const;
    void setListColumnWidths();
    void openFromView(const Network::CaseFile &record);
    // Whether the reply being handled answers the newest load.
    bool isNewestReply(const QString &userData) const;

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
