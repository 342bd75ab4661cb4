/*
 * Shows a folder of case, material, knowledge or advisory documents as a list, as tiles or grouped
 * by uploader, beside a folder tree. m_currentFolder is the folder that requests and new items
 * refer to; loadFolder() sends the request and the reply slots fill the page of the current view.
 * The tree's current item drives the path above the list, and that path also names the local
 * folder of working copies. An opened document is downloaded, hashed and watched, and a changed
 * copy goes back to the service once it has settled.
 */
#include "document/WigDocumentInfo.h"

#include "case/net/LawCaseOption.h"
#include "common/CaseFolders.h"
#include "common/Constants.h"
#include "common/ElidedText.h"
#include "common/FileWork.h"
#include "common/FormSlots.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/MessageBox.h"
#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "document/DlgEnclosureManager.h"
#include "document/DlgFileSecret.h"
#include "document/DlgUpLoadFile.h"
#include "document/DocumentSource.h"
#include "document/DocumentTableWidget.h"
#include "document/FileInfoDelegate.h"
#include "document/FileInfoModel.h"
#include "document/LocalDocument.h"
#include "document/TableView.h"
#include "document/WigFileIconShow.h"
#include "document/WigPersonFileShow.h"
#include "document/net/KnowledgeDocOption.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/TextList.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each tree item keeps its whole record under this role, so that nodeOf() can read it back; the
// What's This text of these items is therefore not available for anything else.
constexpr int NodeRole = Qt::WhatsThisRole;

// The property of a step of the path above the list that holds its folder's
// whole name, which the step may show elided.
constexpr char kWholeName[] = "wholeName";

// The name and the parent count as well as the id, so a folder that was renamed or moved since
// does not match and setFolderTree() will not reselect it.
bool sameFolder(const Network::CaseFile &a, const Network::CaseFile &b)
{
    return a.id == b.id && a.parentNodeId == b.parentNodeId && a.name == b.name &&
           a.lawCaseId == b.lawCaseId && a.unitId == b.unitId;
}

QPushButton *toolButton(const QString &name, const QString &text, const QString &icon, QWidget *parent)
{
    auto *button = new QPushButton(QIcon(icon), text, parent);
    button->setObjectName(name);
    button->setIconSize(QSize(16, 16));
    return button;
}

// A text-less switch whose picture turns orange while it is checked.
QPushButton *viewButton(const QString &name, const QString &picture, const QString &toolTip, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setToolTip(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/document/%1.png").arg(picture), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/images/document/%1Checked.png").arg(picture), QSize(), QIcon::Normal,
                 QIcon::On);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    return button;
}

// Makes a page with a gapless layout. The layout comes back through the reference so that
// buildForm() can put the view into it.
QWidget *page(const QString &name, const QString &layoutName, QVBoxLayout *&layout, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    layout = new QVBoxLayout(widget);
    layout->setObjectName(layoutName);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

} // namespace

WigDocumentInfo::WigDocumentInfo(int kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_caseOption(new LawCaseOption(this)),
      m_knowledgeOption(new KnowledgeDocOption(this)), m_fileOption(new FileNetOption(this)),
      m_watcher(new QFileSystemWatcher(this)), m_treeModel(new QStandardItemModel(this))
{
    // The connections further down use the views, the list model and the buttons, so the form has
    // to exist first.
    buildForm();

    connect(m_caseOption, &LawCaseOption::signalGetLawCaseDocList, this, &WigDocumentInfo::slotGetDocList);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseMaterialDocList, this,
            &WigDocumentInfo::slotGetDocList);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseDocListByUser, this,
            &WigDocumentInfo::slotGetLawCaseDocListByUser);
    connect(m_caseOption, &LawCaseOption::signalGetlawCaseMaterialDocListByUser, this,
            &WigDocumentInfo::slotGetLawCaseDocListByUser);
    connect(m_knowledgeOption, &KnowledgeDocOption::signalGetKnowledgeDocCategory, this,
            &WigDocumentInfo::slotGetDocList);
    // Listings asked for to download a folder have signals of their own; they go to
    // slotDownFolder() and leave the displayed folder alone.
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseDocListDownload, this,
            &WigDocumentInfo::slotDownFolder);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseMaterialDocListDownlaod, this,
            &WigDocumentInfo::slotDownFolder);
    connect(m_knowledgeOption, &KnowledgeDocOption::signalGetKnowledgeDocCategoryDownlaod, this,
            &WigDocumentInfo::slotDownFolder);
    connect(m_caseOption, &LawCaseOption::signalShareLawCaseDoc, this, &WigDocumentInfo::slotShareLawCaseDoc);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseDocSecret, this,
            &WigDocumentInfo::slotGetLawCaseDocSecret);
    connect(m_fileOption, &FileNetOption::signalModifyFileOrFolderReply, this,
            &WigDocumentInfo::slotModifyFileOrFolderReply);
    connect(m_fileOption, &FileNetOption::signalDeleteFileReply, this, &WigDocumentInfo::slotDeleteFileReply);
    // addFileToWidget() is overloaded; the two-argument form chosen here is the one that opens the
    // new item's name for editing.
    connect(m_fileOption, &FileNetOption::signalAddFileReply, this,
            qOverload<const Network::CaseFile &, bool>(&WigDocumentInfo::addFileToWidget));
    connect(m_fileOption, &FileNetOption::signalPasteReply, this, &WigDocumentInfo::slotPasteReply);
    connect(m_fileOption, &FileNetOption::signalFileUploadUpdateReply, this,
            &WigDocumentInfo::slotFileUploadUpdateReply);
    connect(m_fileOption, &NetworkOption::signalDownloadFinished, this,
            [this](const QString &fileName, const QString &userData) {
                slotDownloadFinished(fileName, userData);
            });
    connect(m_fileOption, &NetworkOption::signalDownloadFailed, this, &WigDocumentInfo::slotDownloadFailed);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &WigDocumentInfo::slotFileChanged);

    applyKind();
    // The table name and the module tell the service which kind of documents a request means;
    // m_tableName also travels with the document clipboard.
    const DocumentSource source = DocumentSource::ofKind(kind);
    m_tableName = source.tableName;
    m_fileModule = source.fileModule;
    setFocusPolicy(Qt::StrongFocus);

    for (QWidget *dropTarget : {m_pageIcon, m_pageList, m_personContainer}) {
        dropTarget->setAcceptDrops(true);
        dropTarget->installEventFilter(this);
    }
    m_iconView->installEventFilter(this);
    m_listView->installEventFilter(this);
    connect(m_iconView, &QTableWidget::cellDoubleClicked, this,
            &WigDocumentInfo::slotTableWidgetCellDoubleClicked);
    connect(m_listView, &QAbstractItemView::doubleClicked, this,
            &WigDocumentInfo::slotTableViewDoubleClicked);
    connect(m_iconView, &DocumentTableWidget::signalTargetPath, this, &WigDocumentInfo::slotTatgetPath);
    connect(m_iconView, &TableWidget::signalModifyFileOrFolderReply, this,
            &WigDocumentInfo::slotModifyFileOrFolderReply);
    connect(m_listView, &TableView::signalTargetPath, this, &WigDocumentInfo::slotTatgetPath);
    connect(m_listModel, &QAbstractItemModel::dataChanged, this, &WigDocumentInfo::slotDataChanged);
    connect(m_upLoadButton, &QPushButton::clicked, this, &WigDocumentInfo::slotUpLoad);

    // Before the upload dialog exists, whose form has names of its own.
    connectFormSlotsByName(this);
    buildMenus();
    m_secretDialog = new DlgFileSecret(this);
    m_upload = new DlgUpLoadFile(kind, this);
    connect(m_upload, &DlgUpLoadFile::signalUpdateTreeView, this, &WigDocumentInfo::signalUpdateTreeView);
    connect(m_upload, &DlgUpLoadFile::signalFileUploadReply, this, &WigDocumentInfo::slotFileUploadReply);
    m_enclosure = new DlgEnclosureManager(this);
    connect(m_enclosure, &DlgEnclosureManager::signalUpdate, this, &WigDocumentInfo::slotUpdate);

    m_treeView->setVisible(false);
}

// The object names are part of the behaviour: slots such as on_pushButton_retuenUp_clicked() are
// connected by name in the constructor, and eventFilter() recognises path steps by theirs.
// Renaming a widget here would break its slot without a compile error.
void WigDocumentInfo::buildForm()
{
    setObjectName(QStringLiteral("WigDocumentInfo"));
    resize(861, 466);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *rows = new QVBoxLayout(frame);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(12);
    rows->setContentsMargins(9, 9, 0, 0);

    // Row 1: return up, breadcrumb and search.
    auto *row1 = new QHBoxLayout;
    row1->setObjectName(QStringLiteral("horizontalLayout_4"));
    auto *returnUp = new QPushButton(tr("返回上一级"), frame);
    returnUp->setObjectName(QStringLiteral("pushButton_retuenUp"));
    returnUp->setCursor(Qt::PointingHandCursor);
    returnUp->setIcon(QIcon(QStringLiteral(":/images/document/returnUp.png")));
    returnUp->setIconSize(QSize(16, 16));
    row1->addWidget(returnUp);
    auto *searchFrame = new QFrame(frame);
    searchFrame->setObjectName(QStringLiteral("frame_sarchDoc"));
    searchFrame->setFixedHeight(30);
    searchFrame->setFrameShape(QFrame::StyledPanel);
    auto *searchRow = new QHBoxLayout(searchFrame);
    searchRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    searchRow->setSpacing(6);
    searchRow->setContentsMargins(9, 0, 9, 0);
    m_navigation = new QHBoxLayout;
    m_navigation->setObjectName(QStringLiteral("horizontalLayout_navigation"));
    m_navigation->setSpacing(10);
    searchRow->addLayout(m_navigation);
    // The path is elided anew to the bar's width.
    searchFrame->installEventFilter(this);
    searchRow->addStretch();
    auto *line = new QFrame(searchFrame);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(16);
    line->setStyleSheet(QStringLiteral("background-color: rgba(242, 242, 242, 50);"));
    searchRow->addWidget(line);
    m_search = new QLineEdit(searchFrame);
    m_search->setObjectName(QStringLiteral("lineEdit_sarch"));
    m_search->setPlaceholderText(tr("搜索"));
    m_search->setCursor(Qt::IBeamCursor);
    m_search->setStyleSheet(QStringLiteral("min-width: 150px;max-width: 150px;border: 0px solid gray;\n"
                                           "background-color: rgba(255, 255, 255, 0);"));
    searchRow->addWidget(m_search);
    auto *searchIcon = new QLabel(searchFrame);
    searchIcon->setObjectName(QStringLiteral("label_CommSarchIcon"));
    searchIcon->setPixmap(QPixmap(QStringLiteral(":/images/document/search.png")));
    searchRow->addWidget(searchIcon);
    row1->addWidget(searchFrame);
    rows->addLayout(row1);

    // Row 2: tool buttons and view buttons.
    auto *row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("horizontalLayout"));
    m_upLoadButton = toolButton(QStringLiteral("pushButton_upLoad"), tr("上传文件"),
                                QStringLiteral(":/images/document/upload.png"), frame);
    m_newButton = toolButton(QStringLiteral("pushButton_new"), tr("新建"),
                             QStringLiteral(":/images/document/new.png"), frame);
    m_createButton = toolButton(QStringLiteral("pushButton_create"), tr("生成卷宗"),
                                QStringLiteral(":/images/document/dossier.png"), frame);
    m_createButton->setMinimumWidth(80);
    m_createEleButton = toolButton(QStringLiteral("pushButton_createEleFile"), tr("电子卷宗"),
                                   QStringLiteral(":/images/document/eleDossier.png"), frame);
    m_createEleButton->setMinimumWidth(80);
    for (QPushButton *button : {m_upLoadButton, m_newButton, m_createButton, m_createEleButton})
        row2->addWidget(button);
    row2->addStretch();
    QPushButton *listButton =
        viewButton(QStringLiteral("pushButton_list"), QStringLiteral("list"), tr("列表"), frame);
    QPushButton *iconButton =
        viewButton(QStringLiteral("pushButton_icon"), QStringLiteral("icon"), tr("图标"), frame);
    m_vkqButton =
        viewButton(QStringLiteral("pushButton_vkq"), QStringLiteral("person"), tr("按上传人"), frame);
    QPushButton *treeButton =
        viewButton(QStringLiteral("pushButton_treeView"), QStringLiteral("tree"), tr("目录树"), frame);
    for (QPushButton *button : {listButton, iconButton, m_vkqButton, treeButton})
        row2->addWidget(button);
    // The group ids equal the values of m_view: 0 list, 1 tiles, 2 by uploader. The tree button
    // stays outside the exclusive group because the tree can be shown beside any of the three
    // views.
    m_viewGroup = new QButtonGroup(this);
    m_viewGroup->setExclusive(true);
    m_viewGroup->addButton(listButton, 0);
    m_viewGroup->addButton(iconButton, 1);
    m_viewGroup->addButton(m_vkqButton, 2);
    listButton->setChecked(true);
    rows->addLayout(row2);
    connect(m_createButton, &QPushButton::clicked, this, &WigDocumentInfo::signalCreateDossier);

    // Row 3: folder tree beside the three content pages.
    auto *splitter = new QSplitter(Qt::Horizontal, frame);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOpaqueResize(true);
    m_treeView = new QTreeView(splitter);
    m_treeView->setObjectName(QStringLiteral("treeView"));
    m_treeView->setHeaderHidden(true);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView->setFocusPolicy(Qt::NoFocus);
    m_treeView->setIconSize(QSize(scaleByDpi(26), scaleByDpi(26)));
    m_treeView->setModel(m_treeModel);
    // setModel() gives the view a new selection model, so the connection has to come after it.
    connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &WigDocumentInfo::slotCurrentItemChanged);
    auto *scrollArea = new QScrollArea(splitter);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(contents);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    contentsLayout->addWidget(m_stack);
    scrollArea->setWidget(contents);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    rows->addWidget(splitter, 1);

    QVBoxLayout *iconLayout = nullptr;
    QVBoxLayout *listLayout = nullptr;
    QVBoxLayout *personPageLayout = nullptr;
    m_pageIcon = page(QStringLiteral("page_IconShow"), QStringLiteral("verticalLayout_tabelWidget"),
                      iconLayout, m_stack);
    m_pageList = page(QStringLiteral("page_listShow"), QStringLiteral("verticalLayout_tableView"), listLayout,
                      m_stack);
    m_pagePerson =
        page(QStringLiteral("page_person"), QStringLiteral("verticalLayout_4"), personPageLayout, m_stack);
    auto *personScroll = new QScrollArea(m_pagePerson);
    personScroll->setObjectName(QStringLiteral("scrollArea_2"));
    personScroll->setWidgetResizable(true);
    m_personContainer = new QWidget;
    m_personContainer->setObjectName(QStringLiteral("widgetCommonEmpty"));
    m_personContainer->setProperty("empty", false);
    m_personLayout = new QVBoxLayout(m_personContainer);
    m_personLayout->setObjectName(QStringLiteral("verticalLayout_person"));
    m_personLayout->setSpacing(0);
    m_personLayout->setContentsMargins(0, 0, 0, 0);
    // The groups stand packed at the top: a folded group gives its room to
    // the ones below instead of keeping a share of the page's height.
    m_personLayout->setAlignment(Qt::AlignTop);
    personScroll->setWidget(m_personContainer);
    personPageLayout->addWidget(personScroll);
    m_stack->addWidget(m_pageIcon);
    m_stack->addWidget(m_pageList);
    m_stack->addWidget(m_pagePerson);
    m_stack->setCurrentWidget(m_pageList);

    m_iconView = new DocumentTableWidget(m_kind, m_pageIcon);
    iconLayout->addWidget(m_iconView);
    m_listView = new TableView(m_pageList);
    listLayout->addWidget(m_listView);
    m_listModel = new FileInfoModel(this);
    m_listView->setModel(m_listModel);
    m_listView->setItemDelegateForColumn(0, new FileInfoDelegate(m_listView));
}

void WigDocumentInfo::applyKind()
{
    // Only the case's own documents build dossiers; materials, knowledge and
    // the advisory-unit pages have no dossier of their own.
    const bool caseDocs = m_kind == 0;
    m_createButton->setVisible(caseDocs);
    m_createEleButton->setVisible(caseDocs);
    // Kind 2 has no listing by uploader, as loadFolder() shows, so its button goes. Kind 5 loses
    // the new and upload buttons, in line with showContextMenu(), handleKey() and handleDrag(),
    // which return at once for it.
    if (m_kind == 2)
        m_vkqButton->setVisible(false);
    if (m_kind == 5) {
        m_newButton->setVisible(false);
        m_upLoadButton->setVisible(false);
    }
}

// May be called again for another case. The share entry is made the first time sharing is allowed
// and afterwards shown or hidden, so repeated calls do not add it twice. buildMenus() must have
// run, as the entry goes into m_itemMenu; the constructor sees to that.
void WigDocumentInfo::setCaseInfo(const QString &caseName, const QString &lawCaseId, bool shareAllowed)
{
    m_caseName = caseName;
    m_caseId = lawCaseId;
    m_shareAllowed = shareAllowed;
    if (shareAllowed && !m_shareAction) {
        m_shareAction = new QAction(QIcon(QStringLiteral(":/images/rightDown/unit.png")), tr("&共享"), this);
        connect(m_shareAction, &QAction::triggered, this, &WigDocumentInfo::slotShareFile);
        m_itemMenu->addAction(m_shareAction);
    }
    if (m_shareAction)
        m_shareAction->setVisible(shareAllowed);
}

// Returns an empty record for a null item, so callers may pass on a failed lookup without a check
// of their own.
Network::CaseFile WigDocumentInfo::nodeOf(const QStandardItem *item)
{
    if (!item)
        return {};
    return item->data(NodeRole).value<Network::CaseFile>();
}

QStandardItem *WigDocumentInfo::newTreeItem(const Network::CaseFile &node)
{
    auto *item =
        new QStandardItem(QIcon(QStringLiteral(":/images/lawCase/fileIcon.png")), shownText(node.name));
    item->setData(QVariant::fromValue(node), NodeRole);
    return item;
}

// Used while the tree is rebuilt: the item that stands for the folder shown before becomes current
// again, which also rebuilds the path, and the folder's contents are requested anew. The item must
// already be in the model, since its index is invalid until then.
void WigDocumentInfo::matchCurrent(QStandardItem *item, const Network::CaseFile &node)
{
    if (!sameFolder(node, m_currentFolder))
        return;
    m_treeView->setCurrentIndex(item->index());
    reloadCurrent();
}

// Rebuilds the tree from the given roots. With keepCurrent the folder shown so far is looked for
// among the new items and reloaded when found; without it the first root becomes the current
// folder and is loaded. An empty list leaves an empty tree and starts no request.
void WigDocumentInfo::setFolderTree(const QVector<Network::CaseFile> &roots, bool keepCurrent)
{
    m_treeModel->clear();
    for (int i = 0; i < roots.size(); ++i) {
        Network::CaseFile copy = roots.at(i);
        // A case's top folder may come without an id; its case id stands in.
        if (copy.id.isEmpty())
            copy.id = copy.lawCaseId;
        QStandardItem *item = newTreeItem(copy);
        m_treeModel->appendRow(item);
        if (!copy.childrenDocList.isEmpty())
            appendTreeChildren(item, copy.childrenDocList, keepCurrent);
        if (keepCurrent) {
            matchCurrent(item, copy);
        } else if (i == 0) {
            m_currentFolder = roots.at(0);
            // The request carries the top folder's id as delivered, even when empty; the case id
            // stands in only afterwards, so that m_currentFolder agrees with the record in the
            // tree item. A root with an empty id and case id 7 is asked for with the empty id and
            // then kept as 7.
            loadFolder(m_currentFolder.id, m_currentFolder.lawCaseId, QString());
            if (m_currentFolder.id.isEmpty())
                m_currentFolder.id = m_currentFolder.lawCaseId;
            m_treeView->setCurrentIndex(item->index());
        }
    }
    m_treeView->expandAll();
}

// Fills one level and calls itself for each child that has children. Every item is appended before
// matchCurrent() looks at it and before its own children are added, so its index is valid when it
// is needed. A node without children ends the descent.
void WigDocumentInfo::appendTreeChildren(QStandardItem *parentItem, const QVector<Network::CaseFile> &nodes,
                                         bool keepCurrent)
{
    parentItem->removeRows(0, parentItem->rowCount());
    for (const Network::CaseFile &node : nodes) {
        QStandardItem *item = newTreeItem(node);
        parentItem->appendRow(item);
        if (keepCurrent)
            matchCurrent(item, node);
        if (!node.childrenDocList.isEmpty())
            appendTreeChildren(item, node.childrenDocList, keepCurrent);
    }
}

// Empties the views and the path but leaves the tree, m_currentFolder and m_currentFiles as they
// are.
void WigDocumentInfo::clearView()
{
    m_listModel->clear();
    m_iconView->clearTiles();
    clearLayout(m_personLayout);
    clearLayout(m_navigation);
}

void WigDocumentInfo::reloadCurrent()
{
    loadFolder(m_currentFolder.id, m_currentFolder.lawCaseId, QString());
}

// Empties the views at once and asks for the folder's contents; the answer arrives later in
// slotGetDocList() or slotGetLawCaseDocListByUser(). Kind and view together choose the request:
// kinds 0, 4 and 5 share one pair told apart by m_fileModule, kind 1 has its own pair, and kind 2
// has one request for whatever view is set.
void WigDocumentInfo::loadFolder(const QString &parentNodeId, const QString &lawCaseId,
                                 const QString &keyword)
{
    m_listModel->clear();
    m_iconView->clearTiles();
    clearLayout(m_personLayout);
    Global::showProgress(mapToGlobal(rect().center()));

    const QString userId = Global::instance()->userInfo().allUserId;
    // Each load takes the next number and sends it as user data. When typing in the search box
    // sends loads 5, 6 and 7, the answers to 5 and 6 no longer equal m_generation and are dropped,
    // whatever order they arrive in.
    const QString generation = QString::number(++m_generation);
    const bool byUploader = m_view == 2;
    switch (m_kind) {
    case 0:
    case 4:
    case 5:
        if (byUploader)
            m_caseOption->getLawCaseDocListByUser(userId, lawCaseId, parentNodeId, keyword, m_fileModule,
                                                  generation);
        else
            m_caseOption->getLawCaseDocList(userId, keyword, lawCaseId, QString(), parentNodeId, m_fileModule,
                                            generation);
        break;
    case 1:
        if (byUploader)
            m_caseOption->getlawCaseMaterialDocListByUser(userId, lawCaseId, parentNodeId, keyword,
                                                          generation);
        else
            m_caseOption->getLawCaseMaterialDocList(userId, keyword, lawCaseId, QString(), parentNodeId,
                                                    generation);
        break;
    case 2:
        m_knowledgeOption->getKnowledgeDocCategory(userId, parentNodeId, keyword, QString(), generation);
        break;
    default:
        break;
    }
}

bool WigDocumentInfo::isNewestReply(const QString &userData) const
{
    return userData == QString::number(m_generation);
}

void WigDocumentInfo::slotGetDocList(const QVector<Network::CaseFile> &files)
{
    auto *option = qobject_cast<NetworkOption *>(sender());
    // An overtaken answer leaves before the progress display is hidden, so the display stays up
    // for the load still under way. Without a sender, as in a direct call, there is no number to
    // compare and the files are shown.
    if (option && !isNewestReply(option->replyUserData()))
        return;
    Global::hideProgress();
    if (option == m_knowledgeOption && m_knowledgeOption->lastAnswerCapped())
        Global::showInfoTip(KnowledgeDocOption::cappedTip());
    showFiles(files);
}

// Fills the view chosen by m_view and brings its page to the front; for view 2 it just keeps the
// records, as that page is filled from groups. Also called on a resize with m_currentFiles itself,
// to lay the tiles out again.
void WigDocumentInfo::showFiles(const QVector<Network::CaseFile> &files)
{
    // Kept first: the icon page, laid out for the first time as it is made
    // current below, shows the kept files again at its new width.
    m_currentFiles = files;
    m_iconView->clearTiles();
    clearLayout(m_personLayout);
    if (m_view == 0) {
        m_listModel->setFiles(files);
        // An empty view is hidden so that the page behind it shows; addFileToWidget() shows it
        // again before adding a record.
        m_listView->setVisible(m_listModel->rowCount() > 0);
        m_stack->setCurrentWidget(m_pageList);
    } else if (m_view == 1) {
        // Whole tiles only: with an unscaled tile width of 100, a page 850 wide takes 8 columns.
        const int columns = m_pageIcon->width() / scaleByDpi(100);
        m_iconView->setFiles(files, columns);
        m_iconView->setVisible(m_iconView->rowCount() > 0);
        m_stack->setCurrentWidget(m_pageIcon);
    }
}

void WigDocumentInfo::slotGetLawCaseDocListByUser(
    const QVector<LawCaseNet::LawCaseDocListByUserReply> &groups)
{
    if (!isNewestReply(m_caseOption->replyUserData()))
        return;
    Global::hideProgress();
    m_stack->setCurrentWidget(m_pagePerson);
    for (int i = 0; i < m_personLayout->count(); ++i) {
        if (auto *block = qobject_cast<WigPersonFileShow *>(m_personLayout->itemAt(i)->widget()))
            block->clearFiles();
    }
    clearLayout(m_personLayout);
    // The old groups go together with the selection taken from them; otherwise a later delete or
    // copy would act on records that are no longer shown.
    m_personSelection.clear();
    for (const LawCaseNet::LawCaseDocListByUserReply &group : groups)
        newPersonBlock()->setPersonFiles(group);
    m_personContainer->setProperty("empty", m_personLayout->count() == 0);
    // A style rule on the empty property takes effect after the style has been unpolished and
    // polished again.
    m_personContainer->style()->unpolish(m_personContainer);
    m_personContainer->style()->polish(m_personContainer);
}

// Makes one uploader's group and appends it to the page. The group reports clicks, openings,
// uploads and rename replies through signals, so the page can handle them as it does for the other
// two views.
WigPersonFileShow *WigDocumentInfo::newPersonBlock()
{
    auto *block = new WigPersonFileShow(m_kind, this);
    block->installEventFilter(this);
    block->setObjectName(QStringLiteral("WigPersonFileShow"));
    connect(block, &WigPersonFileShow::signalClickedFile, this, &WigDocumentInfo::slotClickedFile);
    connect(block, &WigPersonFileShow::signalCellDouble, this, &WigDocumentInfo::slotDownLoadFile);
    connect(block, &WigPersonFileShow::signalUpLoadFile, this, &WigDocumentInfo::upLoadFile);
    connect(block, &WigPersonFileShow::signalModifyFileOrFolderReply, this,
            &WigDocumentInfo::slotModifyFileOrFolderReply);
    m_personLayout->addWidget(block, 0, Qt::AlignTop);
    return block;
}

// The group that sent the signal becomes the current one and the others lose that state, so one
// group at a time is current. selectedFiles() later answers from the records kept here.
void WigDocumentInfo::slotClickedFile(const QVector<Network::CaseFile> &files)
{
    auto *active = qobject_cast<WigPersonFileShow *>(sender());
    for (int i = 0; i < m_personLayout->count(); ++i) {
        auto *block = qobject_cast<WigPersonFileShow *>(m_personLayout->itemAt(i)->widget());
        if (block)
            block->setCurrent(block == active);
    }
    m_personSelection = files;
}

// Copies the selected records of the page in front. Tile cells without a document give no file and
// are skipped; the list is asked for column 0 alone so that a row counts once. The uploader page
// answers with what slotClickedFile() stored.
QVector<Network::CaseFile> WigDocumentInfo::selectedFiles() const
{
    QVector<Network::CaseFile> selected;
    if (m_stack->currentWidget() == m_pageIcon) {
        for (const QModelIndex &index : m_iconView->selectionModel()->selectedIndexes()) {
            if (const std::optional<Network::CaseFile> file = m_iconView->fileAt(index.row(), index.column()))
                selected.append(*file);
        }
    } else if (m_stack->currentWidget() == m_pageList) {
        for (const QModelIndex &index : m_listView->selectionModel()->selectedRows(0))
            selected.append(m_listModel->fileAt(index.row()));
    } else {
        selected = m_personSelection;
    }
    return selected;
}

// The contents are loaded by the click, not by the change of the current item, which merely
// rebuilds the path in slotCurrentItemChanged().
void WigDocumentInfo::on_treeView_clicked(const QModelIndex &index)
{
    m_currentFolder = nodeOf(m_treeModel->itemFromIndex(index));
    reloadCurrent();
}

void WigDocumentInfo::on_treeView_doubleClicked(const QModelIndex &index)
{
    on_treeView_clicked(index);
}

void WigDocumentInfo::enterFolder(QStandardItem *item)
{
    m_currentFolder = nodeOf(item);
    m_treeView->setCurrentIndex(item->index());
    m_treeView->expand(item->index());
    loadFolder(m_currentFolder.id, m_currentFolder.lawCaseId, QString());
}

void WigDocumentInfo::on_pushButton_retuenUp_clicked()
{
    QStandardItem *current = m_treeModel->itemFromIndex(m_treeView->currentIndex());
    // At a top folder there is no parent item, and the button does nothing.
    if (!current || !current->parent())
        return;
    enterFolder(current->parent());
}

// Switching views loads the folder again rather than converting the records at hand, because the
// uploader view is filled from a reply of another shape. The three view slots work alike.
void WigDocumentInfo::on_pushButton_list_clicked()
{
    m_view = 0;
    reloadCurrent();
}

void WigDocumentInfo::on_pushButton_icon_clicked()
{
    m_view = 1;
    reloadCurrent();
}

void WigDocumentInfo::on_pushButton_vkq_clicked()
{
    m_view = 2;
    reloadCurrent();
}

void WigDocumentInfo::on_pushButton_treeView_clicked()
{
    m_treeVisible = !m_treeVisible;
    m_treeView->setVisible(m_treeVisible);
    // The tree opens at its narrowest (the style sheet's), leaving the list
    // the room its name column needs.
    auto *splitter = qobject_cast<QSplitter *>(m_treeView->parentWidget());
    if (m_treeVisible && splitter) {
        const int tree = m_treeView->minimumWidth();
        // A splitter 850 wide with a handle of 5 and a tree minimum of 180 is split into 180 and
        // 665; qMax() keeps the list's share from going negative in a very narrow window.
        splitter->setSizes({tree, qMax(0, splitter->width() - splitter->handleWidth() - tree)});
    }
}

void WigDocumentInfo::on_lineEdit_sarch_textChanged(const QString &text)
{
    loadFolder(m_currentFolder.id, m_currentFolder.lawCaseId, text);
}

void WigDocumentInfo::on_pushButton_createEleFile_clicked()
{
    emit signalCreateEleDossier(m_currentFolder.id);
}

void WigDocumentInfo::slotTableViewDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    openFromView(m_listModel->fileAt(index.row()));
}

void WigDocumentInfo::slotTableWidgetCellDoubleClicked(int row, int column)
{
    if (const std::optional<Network::CaseFile> file = m_iconView->fileAt(row, column))
        openFromView(*file);
}

// Files are fetched for opening, folders are entered, and a record marked neither Y nor N is
// ignored.
void WigDocumentInfo::openFromView(const Network::CaseFile &record)
{
    if (record.isFile == QLatin1String("Y")) {
        downloadDocument(record, false, QString());
        return;
    }
    if (record.isFile != QLatin1String("N"))
        return;
    m_currentFolder = record;
    loadFolder(record.id, record.lawCaseId, QString());
    // The search starts below the current item, where a folder opened from the view is expected.
    // When the tree does not hold it, the current index is cleared, which leaves the path at "/"
    // while the folder's contents are still loaded.
    QStandardItem *item = findChildItem(m_treeModel->itemFromIndex(m_treeView->currentIndex()), record.id);
    if (item) {
        m_treeView->setCurrentIndex(item->index());
        m_treeView->expand(item->index());
    } else {
        m_treeView->setCurrentIndex(QModelIndex());
    }
}

// Depth first, and the item passed in is not tested itself. Returns the first match, or null when
// there is none or the item is null.
QStandardItem *WigDocumentInfo::findChildItem(QStandardItem *item, const QString &id) const
{
    if (!item)
        return nullptr;
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        if (nodeOf(child).id == id)
            return child;
        if (QStandardItem *found = findChildItem(child, id))
            return found;
    }
    return nullptr;
}

// Unlike findChildItem() this tests the starting item too, so clicking the last step of the path
// reloads the current folder.
QStandardItem *WigDocumentInfo::findAncestorItem(QStandardItem *item, const QString &id) const
{
    for (; item; item = item->parent()) {
        if (nodeOf(item).id == id)
            return item;
    }
    return nullptr;
}

void WigDocumentInfo::slotCurrentItemChanged(const QModelIndex &current, const QModelIndex &previous)
{
    Q_UNUSED(current)
    Q_UNUSED(previous)
    updateNavigation();
}

// Walks from the current item up to its root and puts each step in front of those already there.
// With folder B inside A, the layout holds B, arrow and then A, arrow, B, arrow, while the path
// grows from "B/" to "A/B/" and ends as "/A/B/". With no current item it is just "/".
void WigDocumentInfo::updateNavigation()
{
    clearLayout(m_navigation);
    m_navigationPath.clear();
    for (QStandardItem *item = m_treeModel->itemFromIndex(m_treeView->currentIndex()); item;
         item = item->parent()) {
        const Network::CaseFile node = nodeOf(item);
        auto *name = new QLabel(this);
        name->setObjectName(QStringLiteral("fileNavigation"));
        name->setProperty(kWholeName, node.name);
        name->setCursor(Qt::PointingHandCursor);
        // eventFilter() reads the folder's id from here when the step is clicked.
        name->setWhatsThis(node.id);
        name->installEventFilter(this);
        auto *arrow = new QLabel(this);
        arrow->setObjectName(QStringLiteral("arrows"));
        m_navigation->insertWidget(0, name);
        m_navigation->insertWidget(1, arrow);
        // The path takes the whole name, not the elided one, because workingCopyPath() makes
        // folders from it.
        m_navigationPath.prepend(node.name + QLatin1Char('/'));
    }
    m_navigationPath.prepend(QLatin1Char('/'));
    elideNavigation();
}

void WigDocumentInfo::elideStep(QLabel *step)
{
    // The bar's other parts may take room from the path without the bar
    // changing its size: a step given less room is elided to it.
    const QString whole = step->property(kWholeName).toString();
    elideLabelText(step, whole);
    // The tip appears just where the text was cut; a step shown whole needs none.
    step->setToolTip(step->text() == shownText(whole) ? QString() : whole);
}

void WigDocumentInfo::elideNavigation()
{
    // Long folder names would push the path past its bar and be cut: the
    // steps share the bar's room, each ending in an ellipsis where it lacks
    // room, whole as the tip.
    QVector<QPair<QLabel *, QString>> steps;
    for (int i = 0; i < m_navigation->count(); ++i) {
        auto *step = qobject_cast<QLabel *>(m_navigation->itemAt(i)->widget());
        if (step && step->objectName() == QLatin1String("fileNavigation"))
            steps.append({step, step->property(kWholeName).toString()});
    }
    if (!steps.isEmpty())
        elideToLaidOutWidths(m_navigation->parentWidget(), steps);
}

// Column 1, the name, takes what the others leave. Unscaled, the fixed columns add up to 377, so a
// list 850 wide gives the name 473. With fewer than five columns the widths are left alone, as
// some of the fixed indexes below would not exist.
void WigDocumentInfo::setListColumnWidths()
{
    QHeaderView *header = m_listView->horizontalHeader();
    if (m_listModel->columnCount() < 5)
        return;
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    m_listView->setColumnWidth(0, scaleByDpi(12));
    m_listView->setColumnWidth(2, scaleByDpi(120));
    m_listView->setColumnWidth(3, scaleByDpi(80));
    m_listView->setColumnWidth(4, scaleByDpi(165));
}

// Handles the events of the views, pages, path steps and search bar in one place. Returning true
// ends the event here; the other cases fall through to the base class, so the watched widget still
// gets them.
bool WigDocumentInfo::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched->objectName() == QLatin1String("fileNavigation")) {
            // This id and the case id below are copied before setCurrentIndex(), which rebuilds
            // the path and with it the very label that was clicked.
            const QString id = static_cast<QLabel *>(watched)->whatsThis();
            QStandardItem *current = m_treeModel->itemFromIndex(m_treeView->currentIndex());
            if (QStandardItem *item = findAncestorItem(current, id)) {
                const QString lawCaseId = m_currentFolder.lawCaseId;
                m_currentFolder = nodeOf(item);
                m_treeView->setCurrentIndex(item->index());
                m_treeView->expand(item->index());
                loadFolder(id, lawCaseId, QString());
            }
        }
        break;
    case QEvent::KeyPress:
        handleKey(watched, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::ContextMenu:
        if (showContextMenu(watched))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::Drop:
        if (handleDrag(watched, event))
            return true;
        break;
    case QEvent::Resize:
        // A new width can change the number of tiles per row, so the tiles are rebuilt from
        // m_currentFiles without asking the service.
        if (watched == m_iconView && m_stack->currentWidget() == m_pageIcon)
            showFiles(m_currentFiles);
        else if (watched == m_listView && m_stack->currentWidget() == m_pageList)
            setListColumnWidths();
        else if (watched == m_navigation->parentWidget())
            elideNavigation();
        else if (watched->objectName() == QLatin1String("fileNavigation"))
            elideStep(static_cast<QLabel *>(watched));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- document operations ----

namespace {

// How long a working copy must rest, in milliseconds, before a change is judged. One value serves
// all instances; setSettleMs() affects timers started afterwards.
int s_settleMs = 500;

QAction *addEntry(QMenu *menu, const QString &text, const QString &icon)
{
    return menu->addAction(QIcon(QStringLiteral(":/images/rightDown/") + icon), text);
}

} // namespace

void WigDocumentInfo::setSettleMs(int ms)
{
    s_settleMs = ms;
}

QMenu *WigDocumentInfo::newMenuOf(int width)
{
    auto *menu = new QMenu(this);
    // At least as wide as the new button; wider where an entry needs it.
    menu->setMinimumWidth(scaleByDpi(width));
    return menu;
}

void WigDocumentInfo::addNewActions(QMenu *menu)
{
    connect(addEntry(menu, tr("&新建文件夹"), QStringLiteral("newFolder.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotNewFolder);
    connect(addEntry(menu, tr("&新建Word"), QStringLiteral("newWord.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotNewDoc);
    connect(addEntry(menu, tr("&新建Excel"), QStringLiteral("newExcel.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotNewExcel);
    connect(addEntry(menu, tr("&新建PPT"), QStringLiteral("newPpt.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotNewPPT);
}

// Builds one menu each for a single record, for several records and for the empty area, from which
// showContextMenu() picks, and the menu of the new button. Access settings and attachments are
// offered for kind 0 alone.
void WigDocumentInfo::buildMenus()
{
    const int width = m_newButton->width();
    m_itemMenu = newMenuOf(width);
    if (m_kind == 0) {
        connect(addEntry(m_itemMenu, tr("&查阅设置"), QStringLiteral("secret.png")), &QAction::triggered,
                this, &WigDocumentInfo::slotLookUpFile);
        connect(addEntry(m_itemMenu, tr("附件管理"), QStringLiteral("fujian.png")), &QAction::triggered, this,
                &WigDocumentInfo::slotfjgl);
    }
    connect(addEntry(m_itemMenu, tr("&复制链接"), QStringLiteral("copy.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotCopyUrl);
    connect(addEntry(m_itemMenu, tr("&重命名"), QStringLiteral("rename.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotRenameFile);
    connect(addEntry(m_itemMenu, tr("&保存到本地"), QStringLiteral("save.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotSaveLocalFile);
    connect(addEntry(m_itemMenu, tr("&剪切"), QStringLiteral("cut.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotCutFile);
    connect(addEntry(m_itemMenu, tr("&复制"), QStringLiteral("copy.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotCopyFile);
    connect(addEntry(m_itemMenu, tr("&删除"), QStringLiteral("delete.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotDeleteFile);

    m_multiMenu = newMenuOf(width);
    connect(addEntry(m_multiMenu, tr("&剪切"), QStringLiteral("cut.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotCutFile);
    connect(addEntry(m_multiMenu, tr("&复制"), QStringLiteral("copy.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotCopyFile);
    connect(addEntry(m_multiMenu, tr("&删除"), QStringLiteral("delete.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotDeleteFile);

    m_blankMenu = newMenuOf(width);
    addNewActions(m_blankMenu);
    connect(addEntry(m_blankMenu, tr("&上传文件"), QStringLiteral("uploadfile.png")), &QAction::triggered,
            this, &WigDocumentInfo::slotUpLoad);
    m_pasteAction = new QAction(QIcon(QStringLiteral(":/images/rightDown/paste.png")), tr("&粘贴"), this);
    // Stays disabled until something was copied or cut, here through putOnClipboard() or on
    // another page, which showContextMenu() notices.
    m_pasteAction->setEnabled(false);
    connect(m_pasteAction, &QAction::triggered, this, &WigDocumentInfo::slotPaste);
    m_blankMenu->addAction(m_pasteAction);
    connect(addEntry(m_blankMenu, tr("&刷新"), QStringLiteral("refreshs.png")), &QAction::triggered, this,
            &WigDocumentInfo::slotUpdate);

    m_newMenu = newMenuOf(width);
    addNewActions(m_newMenu);
    m_newButton->setMenu(m_newMenu);
}

// Shifts the menu left or up when it would cross the right or bottom edge of the widget. In a
// widget 861 wide the right edge is 860: a menu 120 wide opened at x 800 would reach 920, so it
// starts at 740.
QPoint WigDocumentInfo::menuPosition(const QPoint &cursor, int width, int height) const
{
    QPoint local = mapFromGlobal(cursor);
    const QRect area = rect();
    if (local.x() + width > area.right())
        local.setX(area.right() - width);
    if (local.y() + height > area.bottom())
        local.setY(area.bottom() - height);
    return mapToGlobal(local);
}

bool WigDocumentInfo::showContextMenu(QObject *watched)
{
    if (m_kind == 5)
        return false;
    // The clipboard is shared through Global, so it may have been filled elsewhere; a mode of 0 or
    // more means that there is something to paste.
    if (Global::instance()->docClipboardMode() >= 0)
        m_pasteAction->setEnabled(true);
    int count = 0;
    QWidget *page = m_stack->currentWidget();
    if (page == m_pageIcon)
        count = m_iconView->selectionModel()->selectedIndexes().size();
    else if (page == m_pageList)
        count = m_listView->selectionModel()->selectedRows(0).size();
    else if (m_personLayout->count() > 0)
        count = m_personSelection.size();
    // The view under the pointer opened its menu already; the page it sits
    // on sees the same event next.
    if (count > 0 && (watched == m_pageIcon || watched == m_pageList))
        return true;
    // No selection opens the menu for the empty area, one record the item menu, more than one the
    // reduced menu without entries such as renaming.
    QMenu *menu = count == 0 ? m_blankMenu : count == 1 ? m_itemMenu : m_multiMenu;
    const QSize size = menu->sizeHint();
    menu->popup(menuPosition(QCursor::pos(), size.width(), size.height()));
    return false;
}

// Shortcuts work when the key reaches the view on the page in front, so the uploader page has none
// here. The keypad flag is masked out, while any other modifier next to Ctrl disables the three
// Ctrl shortcuts. Delete works with any modifiers. The key is passed on to the view in each case.
bool WigDocumentInfo::handleKey(QObject *watched, QKeyEvent *event)
{
    if (m_kind == 5)
        return false;
    const bool onIcons = watched == m_iconView && m_stack->currentWidget() == m_pageIcon;
    const bool onList = watched == m_listView && m_stack->currentWidget() == m_pageList;
    if (!onIcons && !onList)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlOnly = modifiers == Qt::ControlModifier;
    if (event->key() == Qt::Key_C && ctrlOnly) {
        qCDebug(lcApp) << "copy key" << event->modifiers() << event->key();
        slotCopyFile();
    } else if (event->key() == Qt::Key_X && ctrlOnly) {
        qCDebug(lcApp) << "cut key" << event->modifiers() << event->key();
        slotCutFile();
    } else if (event->key() == Qt::Key_V && ctrlOnly) {
        qCDebug(lcApp) << "paste key" << event->modifiers() << event->key();
        if (Global::instance()->docClipboardMode() >= 0)
            slotPaste();
    } else if (event->key() == Qt::Key_Delete) {
        qCDebug(lcApp) << "delete key" << event->modifiers() << event->key();
        slotDeleteFile();
    }
    return false;
}

bool WigDocumentInfo::handleDrag(QObject *watched, QEvent *event)
{
    if (m_kind == 5)
        return false;
    if (event->type() == QEvent::DragEnter) {
        // A drag is accepted over the page in front or its view. A target has to accept the drag
        // enter event, or Qt sends it no drop.
        auto *enter = static_cast<QDragEnterEvent *>(event);
        QWidget *page = m_stack->currentWidget();
        const bool target = (page == m_pageIcon && (watched == m_iconView || watched == m_pageIcon)) ||
                            (page == m_pageList && (watched == m_listView || watched == m_pageList)) ||
                            (page == m_pagePerson && watched == m_personContainer);
        if (!target)
            return false;
        qCDebug(lcApp) << "dragEnterEvent--->" << enter->mimeData()->text();
        enter->acceptProposedAction();
        return true;
    }
    const auto *drop = static_cast<QDropEvent *>(event);
    for (const QUrl &url : drop->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        // Links that are not local files give an empty path and are skipped; folders are handled
        // in upLoadFile().
        if (!path.isEmpty())
            upLoadFile(path);
    }
    return false;
}

// Mode 0 is a copy and 1 a cut; nothing changes at the service before slotPaste(). The table name
// goes along because the paste may happen on a page that works on a different table.
void WigDocumentInfo::putOnClipboard(int mode)
{
    Global::instance()->setDocClipboard(selectedFiles(), mode, m_tableName);
    m_pasteAction->setEnabled(true);
}

void WigDocumentInfo::slotCopyFile()
{
    putOnClipboard(0);
}

void WigDocumentInfo::slotCutFile()
{
    putOnClipboard(1);
}

// docClipboard() fills in the mode and the source table. Mode 0 copies and any other value moves,
// so callers have to make sure that the clipboard is filled, as handleKey() does by checking the
// mode.
void WigDocumentInfo::slotPaste()
{
    int mode = -1;
    QString sourceTable;
    const QVector<Network::CaseFile> files = Global::instance()->docClipboard(mode, sourceTable);
    TextList ids;
    for (const Network::CaseFile &file : files)
        ids.append(file.id);
    const QString userId = Global::instance()->userInfo().allUserId;
    if (mode == 0)
        m_fileOption->copeFile(sourceTable, m_tableName, userId, m_currentFolder.lawCaseId, QString(),
                               m_currentFolder.id, ids, m_fileModule);
    else
        m_fileOption->cutFile(sourceTable, m_tableName, userId, m_currentFolder.lawCaseId, QString(),
                              m_currentFolder.id, ids, m_fileModule);
}

// The pasted records are added without opening a name editor. This also puts pasted folders into
// the tree, which the reload at the end does not touch.
void WigDocumentInfo::slotPasteReply(bool result, const QVector<Network::CaseFile> &reply, int type)
{
    if (result) {
        for (const Network::CaseFile &file : reply)
            addFileToWidget(file, true, false);
        if (type == 1) {
            int mode = -1;
            QString sourceTable;
            const QVector<Network::CaseFile> cut = Global::instance()->docClipboard(mode, sourceTable);
            if (mode == 1 && !cut.isEmpty() && cut.first().parentNodeId == m_currentFolder.id) {
                QStringList ids;
                for (const Network::CaseFile &file : cut)
                    ids.append(file.id);
                slotDeleteFileReply(ids, true);
            }
        }
    }
    reloadCurrent();
}

// Describes an item still to be created in the current folder. It has no id; the record that is
// finally shown is the one the service sends back to addFileToWidget().
Network::CaseFile WigDocumentInfo::newRecord(const QString &name, bool isFile, const QString &format) const
{
    Network::CaseFile record{};
    record.name = name;
    record.isFile = isFile ? QStringLiteral("Y") : QStringLiteral("N");
    record.format = format;
    record.parentNodeId = m_currentFolder.id;
    record.lawCaseId = m_currentFolder.lawCaseId;
    return record;
}

void WigDocumentInfo::slotNewFolder()
{
    createItem(newRecord(tr("新建文件夹"), false, QString()));
}

void WigDocumentInfo::slotNewDoc()
{
    createItem(newRecord(tr("新建Word文档"), true, QStringLiteral(".doc")));
}

void WigDocumentInfo::slotNewExcel()
{
    createItem(newRecord(tr("新建Excel文档"), true, QStringLiteral(".xls")));
}

void WigDocumentInfo::slotNewPPT()
{
    createItem(newRecord(tr("新建PPT文档"), true, QStringLiteral(".ppt")));
}

// A file goes through templateUpload() with its format, such as .doc, and a folder through
// addFolder(). The page does not change here, so a refusal leaves nothing to undo. Files of kind 2
// are sent without a case id.
void WigDocumentInfo::createItem(const Network::CaseFile &record)
{
    const QString userId = Global::instance()->userInfo().allUserId;
    if (record.isFile == QLatin1String("Y"))
        m_fileOption->templateUpload(m_tableName, userId, m_kind == 2 ? QString() : record.lawCaseId,
                                     record.parentNodeId, record.format, record.name, m_fileModule);
    else
        m_fileOption->addFolder(m_tableName, record.name, userId, record.lawCaseId, record.parentNodeId,
                                m_fileModule);
}

void WigDocumentInfo::addFileToWidget(const Network::CaseFile &file, bool result)
{
    addFileToWidget(file, result, true);
}

// Adds a record the service has confirmed to the view in front, and a folder to the tree as well.
// bEdit opens the name for editing, which suits one item just made by the user but not pastes and
// uploads, which may bring several.
void WigDocumentInfo::addFileToWidget(const Network::CaseFile &file, bool result, bool bEdit)
{
    if (!result) {
        Global::showErrorTip(tr("新增失败"));
        return;
    }
    // The user may have moved to another folder before the answer came; the record then belongs to
    // a folder no longer shown.
    if (file.parentNodeId != m_currentFolder.id)
        return;
    QStandardItem *current = m_treeModel->itemFromIndex(m_treeView->currentIndex());
    if (file.isFile == QLatin1String("N") && current)
        current->appendRow(newTreeItem(file));
    QWidget *page = m_stack->currentWidget();
    if (page == m_pageIcon) {
        m_iconView->show();
        m_iconView->addFile(file, bEdit);
    } else if (page == m_pageList) {
        m_listView->show();
        m_listModel->addFile(file);
        if (bEdit) {
            // The new record is expected in the last row, so FileInfoModel::addFile() must append.
            // Column 1 holds the name.
            const QModelIndex name = m_listModel->index(m_listModel->rowCount() - 1, 1);
            m_listView->setCurrentIndex(name);
            m_listView->edit(name);
        }
        setListColumnWidths();
    } else {
        for (int i = 0; i < m_personLayout->count(); ++i) {
            auto *block = qobject_cast<WigPersonFileShow *>(m_personLayout->itemAt(i)->widget());
            // A new document belongs to the signed-in user's group; when the user has none yet,
            // one is made below.
            if (block && block->isCurrentUser()) {
                block->addFile(file, bEdit);
                return;
            }
        }
        m_personContainer->setProperty("empty", false);
        m_personContainer->style()->unpolish(m_personContainer);
        m_personContainer->style()->polish(m_personContainer);
        newPersonBlock()->addFile(file, bEdit);
    }
    m_currentFiles.append(file);
}

// Opens the name editor of the view in front and sends nothing yet. In the list, the finished edit
// comes back through slotDataChanged(); tiles and groups report the outcome by their own reply
// signals.
void WigDocumentInfo::slotRenameFile()
{
    QWidget *page = m_stack->currentWidget();
    if (page == m_pageIcon) {
        const QModelIndex index = m_iconView->currentIndex();
        if (WigFileIconShow *tile = m_iconView->tileAt(index.row(), index.column()))
            tile->setRenaming(true);
    } else if (page == m_pageList) {
        const QModelIndex name = m_listModel->index(m_listView->currentIndex().row(), 1);
        m_listView->setCurrentIndex(name);
        m_listView->edit(name);
    } else {
        for (int i = 0; i < m_personLayout->count(); ++i) {
            auto *block = qobject_cast<WigPersonFileShow *>(m_personLayout->itemAt(i)->widget());
            if (block && block->isCurrent()) {
                block->startRename(true);
                break;
            }
        }
    }
}

void WigDocumentInfo::slotDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QVector<int> &roles)
{
    Q_UNUSED(bottomRight)
    if (!roles.contains(Qt::EditRole))
        return;
    // By now the model holds the new name, while m_currentFiles still has the old one, which is
    // kept for a refusal. The first kept record wins: when A is renamed to B and then to C before
    // an answer, a refusal brings back A.
    const Network::CaseFile record = m_listModel->fileAt(topLeft.row());
    for (const Network::CaseFile &file : qAsConst(m_currentFiles)) {
        if (file.id == record.id && !m_pendingRenames.contains(file.id))
            m_pendingRenames.insert(file.id, file);
    }
    m_fileOption->modifyFileOrFolder(m_tableName, record.name, Global::instance()->userInfo().allUserId,
                                     record.lawCaseId, record.parentNodeId, record.id, m_fileModule,
                                     record.id);
}

void WigDocumentInfo::restoreRefusedRenames()
{
    // A refusal names no record: every rename still waiting goes back to
    // its old name; one that succeeds after all comes back with its answer.
    for (const Network::CaseFile &old : qAsConst(m_pendingRenames))
        m_listModel->updateFile(old);
    m_pendingRenames.clear();
    // Tiles are compared with m_currentFiles, which takes over a new name just after the service
    // has accepted it; a tile that differs shows a name not accepted.
    const QVector<Network::CaseFile> tiles = m_iconView->files();
    for (const Network::CaseFile &tile : tiles) {
        for (const Network::CaseFile &file : qAsConst(m_currentFiles)) {
            if (file.id == tile.id && file.name != tile.name)
                m_iconView->updateFile(file);
        }
    }
    // An uploader's group keeps the records as the service last confirmed
    // them: its tiles show those names again.
    for (int i = 0; i < m_personLayout->count(); ++i) {
        if (auto *block = qobject_cast<WigPersonFileShow *>(m_personLayout->itemAt(i)->widget())) {
            const QVector<Network::CaseFile> stored = block->files();
            for (const Network::CaseFile &file : stored)
                block->updateFile(file);
        }
    }
}

// A success is spread to the places that hold the record: the pending list, the tree for a folder,
// the view in front and m_currentFiles. A refusal shows the service's text and rolls the names
// back.
void WigDocumentInfo::slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result,
                                                  const QString &strResult)
{
    if (!result) {
        Global::showErrorTip(strResult);
        restoreRefusedRenames();
        return;
    }
    m_pendingRenames.remove(reply.id);
    if (reply.isFile == QLatin1String("N")) {
        if (QStandardItem *item =
                findChildItem(m_treeModel->itemFromIndex(m_treeView->currentIndex()), reply.id)) {
            item->setText(reply.name);
            item->setData(QVariant::fromValue(reply), NodeRole);
        }
    }
    QWidget *page = m_stack->currentWidget();
    if (page == m_pageIcon) {
        m_iconView->updateFile(reply);
    } else if (page == m_pageList) {
        m_listModel->updateFile(reply);
    } else {
        for (int i = 0; i < m_personLayout->count(); ++i) {
            if (auto *block = qobject_cast<WigPersonFileShow *>(m_personLayout->itemAt(i)->widget()))
                block->updateFile(reply);
        }
    }
    // Rebuilt tiles (a resize) show the new name too.
    for (Network::CaseFile &file : m_currentFiles) {
        if (file.id == reply.id)
            file = reply;
    }
}

// Asks first and sends the ids of the selection; the records leave the page in
// slotDeleteFileReply(), once the service has agreed.
void WigDocumentInfo::slotDeleteFile()
{
    MessageBox box(this);
    box.setText(tr("确定要删除该文书吗?"), tr("删除"));
    if (box.exec() != QDialog::Accepted)
        return;
    TextList ids;
    for (const Network::CaseFile &file : selectedFiles())
        ids.append(file.id);
    if (ids.isEmpty())
        return;
    m_fileOption->deleteFile(m_tableName, Global::instance()->userInfo().allUserId, m_caseId, ids);
}

// remove_if() moves the records to keep to the front and returns the new end, from which erase()
// cuts the rest; the order of those kept does not change. Ids that are not in the list have no
// effect.
void WigDocumentInfo::forgetFiles(const QStringList &ids)
{
    m_currentFiles.erase(
        std::remove_if(m_currentFiles.begin(), m_currentFiles.end(),
                       [&ids](const Network::CaseFile &file) { return ids.contains(file.id); }),
        m_currentFiles.end());
}

void WigDocumentInfo::slotDeleteFileReply(const QStringList &ids, bool result)
{
    if (!result)
        return;
    if (QStandardItem *current = m_treeModel->itemFromIndex(m_treeView->currentIndex())) {
        // From the last row to the first, since removing a row moves those below it up. Going
        // forward, with rows 1 and 2 to delete, old row 2 would become row 1 and be passed over.
        for (int row = current->rowCount() - 1; row >= 0; --row) {
            if (ids.contains(nodeOf(current->child(row)).id))
                current->removeRow(row);
        }
    }
    QWidget *page = m_stack->currentWidget();
    if (page == m_pageIcon) {
        m_iconView->removeFiles(ids);
    } else if (page == m_pageList) {
        m_listModel->removeFiles(ids);
    } else {
        for (int i = 0; i < m_personLayout->count(); ++i) {
            if (auto *block = qobject_cast<WigPersonFileShow *>(m_personLayout->itemAt(i)->widget()))
                block->removeFiles(ids);
        }
    }
    // Rebuilt tiles (a resize) must not bring deleted documents back.
    forgetFiles(ids);
}

void WigDocumentInfo::slotUpLoad()
{
    m_upload->setUploadTarget(m_currentFolder.lawCaseId, m_currentFolder.id);
    m_upload->show();
}

// The dialog's target is set when it is opened here; for a dialog already open it is not set
// again, while the file itself goes to the current folder in both cases. A path that is neither a
// folder nor a file is ignored.
void WigDocumentInfo::upLoadFile(const QString &fileName)
{
    if (m_upload->isHidden()) {
        m_upload->setUploadTarget(m_currentFolder.lawCaseId, m_currentFolder.id);
        m_upload->show();
    }
    const QFileInfo info(fileName);
    if (info.isDir())
        m_upload->uploadFolderTo(fileName, m_currentFolder.lawCaseId, m_currentFolder.id);
    else if (info.isFile())
        m_upload->uploadFile(fileName, m_currentFolder.lawCaseId, m_currentFolder.id);
}

void WigDocumentInfo::slotFileUploadReply(bool result, const QVector<Network::CaseFile> &reply)
{
    if (!result) {
        Global::showErrorTip(tr("新增失败"));
        return;
    }
    // Added without an editor, as one upload may bring several records; addFileToWidget() leaves
    // out those of other folders.
    for (const Network::CaseFile &file : reply)
        addFileToWidget(file, true, false);
}

void WigDocumentInfo::slotCopyUrl()
{
    const QVector<Network::CaseFile> selected = selectedFiles();
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected.first().url);
}

void WigDocumentInfo::slotShareFile()
{
    const QVector<Network::CaseFile> selected = selectedFiles();
    if (!selected.isEmpty())
        m_caseOption->shareLawCaseDoc(Global::instance()->userInfo().allUserId, selected.first().id);
}

void WigDocumentInfo::slotShareLawCaseDoc(bool ok)
{
    if (ok)
        Global::showInfoTip(tr("文件分享成功"));
    else
        Global::showErrorTip(tr("文件分享失败"));
}

void WigDocumentInfo::slotLookUpFile()
{
    const QVector<Network::CaseFile> selected = selectedFiles();
    if (selected.isEmpty())
        return;
    const Network::CaseFile record = selected.first();
    // The answer comes back with the id asked about and fills the dialog for
    // that document, even when the selection moved on meanwhile.
    m_secretAsks.insert(record.id, record);
    m_caseOption->getLawCaseDocSecret(Global::instance()->userInfo().allUserId, record.lawCaseId, record.id,
                                      QStringLiteral("lawCase"), record.id);
}

void WigDocumentInfo::slotGetLawCaseDocSecret(const LawCaseNet::FilePermissionReply &reply)
{
    // take() removes the entry, so an answer is used once. An unknown id gives an empty record,
    // and the dialog stays as it is.
    const Network::CaseFile record = m_secretAsks.take(m_caseOption->replyUserData());
    if (record.id.isEmpty())
        return;
    m_secretDialog->setPermissions(record.lawCaseId, record.id, reply);
    m_secretDialog->show();
}

void WigDocumentInfo::slotfjgl()
{
    const QVector<Network::CaseFile> selected = selectedFiles();
    if (selected.isEmpty())
        return;
    m_enclosure->setDocument(selected.first());
    m_enclosure->show();
}

void WigDocumentInfo::slotUpdate()
{
    reloadCurrent();
}

// ---- working copies ----

QString WigDocumentInfo::materialFolder(const QString &caseName) const
{
    // The case name becomes a folder below the user's case directory. An empty result tells
    // callers that the name would lead outside or that the folder could not be made.
    const QString caseRoot = userDataDir(Global::instance()->userInfo().realname, DIR_CASE_FILE);
    const QString caseDir = SafePath::joinInside(caseRoot, caseName);
    if (caseDir.isEmpty())
        return QString();
    const QString folder = caseDir + QStringLiteral("/material/");
    return QDir().mkpath(folder) ? folder : QString();
}

// The root below which this kind keeps its working copies. An empty result, as for an unknown
// kind, makes workingCopyPath() give up.
QString WigDocumentInfo::baseFolder() const
{
    const QString realname = Global::instance()->userInfo().realname;
    switch (m_kind) {
    case 0:
        return getDocInfoDir(m_caseName);
    case 1:
        return materialFolder(m_caseName);
    case 2:
        return userDataDir(realname, DIR_REPOSITORY);
    case 4:
    case 5:
        return userDataDir(realname, DIR_ADVISORY_UNIT);
    default:
        return QString();
    }
}

QString WigDocumentInfo::workingCopyPath(const Network::CaseFile &record) const
{
    // Every folder name of the path and the document's own name stay inside
    // the folder they are joined to; without a base nothing is written.
    QString folder = baseFolder();
    // The path "/A/B/" yields the parts A and B, so the copy goes below the base folder in A/B;
    // empty parts from the outer slashes are skipped. With no current tree item there are no parts
    // and the base folder itself is used.
    for (const QString &name : m_navigationPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (folder.isEmpty())
            return QString();
        folder = SafePath::joinInside(folder, name);
    }
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    // The folder names of the path need not be unique (two folders of one
    // name side by side, two documents of one name in a folder): each
    // document keeps its copy in a folder of its own, so a copy and its watch
    // belong to one document.
    return ownCopyPath(folder, record.id, record.name);
}

// Works in two modes told apart by the user data: "0," and the document id for a working copy that
// is opened and watched, "1," and the target path for a copy the user keeps.
// slotDownloadFinished() splits this again. A record without an id or a url starts nothing.
void WigDocumentInfo::downloadDocument(const Network::CaseFile &record, bool save, const QString &target)
{
    if (record.id.isEmpty() || record.url.isEmpty())
        return;
    if (save) {
        // Each save is fetched into a file of its own, so documents of one
        // name from different folders never overwrite each other on the way.
        const QString folder = cacheDir(QStringLiteral("download/"));
        if (folder.isEmpty())
            return;
        const QString temporary = SafePath::joinInside(
            folder, QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-') + record.name);
        m_fileOption->downloadFile(record.id, record.allFileId, record.url, temporary,
                                   QStringLiteral("1,") + target);
        return;
    }
    const QString path = workingCopyPath(record);
    if (path.isEmpty())
        return;
    // An entry left from an earlier opening keeps its hash here; slotDownloadFailed() relies on
    // that to decide whether the old copy should be watched again.
    WatchedDocument &entry = m_watched[path];
    entry.id = record.id;
    entry.allFileId = record.allFileId;
    // The browser's own download is no edit: unwatched until its MD5 is known.
    m_watcher->removePath(path);
    // While the path is in this set, slotFileChanged() and sendIfChanged() ignore it, so the file
    // being written is not sent back as an edit. The path is also the key in
    // slotDownloadFinished(), which cleans the name it receives; workingCopyPath() thus has to
    // deliver it in cleaned form.
    m_downloading.insert(path);
    m_fileOption->downloadFile(record.id, record.allFileId, record.url, path,
                               QStringLiteral("0,") + record.id);
}

void WigDocumentInfo::slotDownLoadFile(const Network::CaseFile &caseFile)
{
    downloadDocument(caseFile, false, QString());
}

void WigDocumentInfo::slotDownloadFinished(const QString &fileName, const QString &userData)
{
    // Split at the first comma, so the payload may contain more of them: "1,/tmp/a,b.doc" gives
    // the flag 1 and the target /tmp/a,b.doc.
    const int comma = userData.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    const QString flag = userData.left(comma);
    const QString payload = userData.mid(comma + 1);
    if (flag == QLatin1String("0") && !payload.isEmpty()) {
        const QString path = QDir::cleanPath(fileName);
        // Hashed aside; the copy counts as downloading until its hash is known.
        FileWork::md5(this, path, [this, path](const QByteArray &md5) {
            // The order matters: the hash is stored before the path counts as ready and is
            // watched, and the document is opened last. A change noticed earlier would be compared
            // with an old or missing hash and sent as an edit.
            m_watched[path].md5 = md5;
            m_downloading.remove(path);
            m_watcher->addPath(path);
            openDownloadedFile(path);
        });
    } else if (flag == QLatin1String("1")) {
        if (!QFileInfo::exists(fileName))
            return;
        // Moved aside: a target on another file system is a copy of the whole
        // file, and even replacing a large file frees its blocks first.
        FileWork::move(this, fileName, payload, [fileName](bool moved) {
            if (moved) {
                Global::showInfoTip(tr("下载完成"));
                return;
            }
            Global::showErrorTip(tr("保存失败"));
            FileWork::discard(fileName);
        });
    }
}

void WigDocumentInfo::slotDownloadFailed(const QString &fileName, const QString &userData)
{
    if (!userData.startsWith(QLatin1String("0,")))
        return;
    // Opening it again retries. A copy opened before goes on being watched,
    // so its edits still reach the service.
    const QString path = QDir::cleanPath(fileName);
    // A stored hash shows that the copy was complete at least once; a first download that broke
    // off has none, so its partial file is not watched.
    if (m_downloading.remove(path) && !m_watched.value(path).md5.isEmpty() && QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void WigDocumentInfo::slotFileChanged(const QString &filePath)
{
    if (m_downloading.contains(filePath))
        return;
    // Editors write in several steps; the change is judged once it rested.
    QTimer *&timer = m_settleTimers[filePath];
    // One timer per path, restarted by each change. At 500 ms, writes at 0, 200 and 400 ms lead to
    // one check at 900 ms.
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, filePath] { sendIfChanged(filePath); });
    }
    timer->start(s_settleMs);
}

void WigDocumentInfo::sendIfChanged(const QString &filePath)
{
    // An editor that saves by replacing the file drops it from the watch.
    if (QFileInfo::exists(filePath) && !m_watcher->files().contains(filePath))
        m_watcher->addPath(filePath);
    // A download may have begun during the wait, and files that isEditableDocument() rejects are
    // not sent.
    if (m_downloading.contains(filePath) || !isEditableDocument(filePath))
        return;
    // Hashed aside; only the newest hash of a path is judged.
    const int generation = ++m_hashGenerations[filePath];
    // Hashing a large file takes time, and a second check may start meanwhile. With generations 3
    // and 4 under way, the result of 3 is dropped even if it arrives last.
    FileWork::md5(this, filePath, [this, filePath, generation](const QByteArray &md5) {
        if (generation == m_hashGenerations.value(filePath))
            sendIfHashChanged(filePath, md5);
    });
}

void WigDocumentInfo::sendIfHashChanged(const QString &filePath, const QByteArray &md5)
{
    // Checked again because a download of the same document may have started while the hash was
    // being made.
    if (m_downloading.contains(filePath))
        return;
    const WatchedDocument entry = m_watched.value(filePath);
    // Equal hashes mean the file was touched or saved without a change in content, and nothing is
    // sent.
    if (md5 == entry.md5)
        return;
    Global::showInfoTip(tr("此次修改将自动更新到服务器"));
    // Kept apart from the stored hash until the service agrees. Updating m_watched here would hide
    // the edit from later checks if the upload failed.
    m_sentMd5.insert(entry.id, md5);
    m_fileOption->fileUploadUpdate(Global::instance()->userInfo().allUserId, entry.id, entry.allFileId,
                                   {filePath});
    qCDebug(lcApp) << "WigDocumentInfo::slotFileChanged--->" << filePath;
}

void WigDocumentInfo::slotFileUploadUpdateReply(bool result, const Network::CaseFile &reply,
                                                const QString &md5)
{
    if (!result) {
        // The stored MD5 stays, so the next change sends the file again.
        Global::showErrorTip(tr("更新失败"));
        return;
    }
    m_listModel->updateFile(reply);
    FileUpDownLoadDataBase::instance()->updateAllFileIdMd5(reply.id, reply.allFileId, md5);
    if (!m_sentMd5.contains(reply.id))
        return;
    const QByteArray sent = m_sentMd5.take(reply.id);
    // The search goes by id because m_watched is keyed by path, and one document can have copies
    // under several paths, for example after a rename.
    for (auto it = m_watched.begin(); it != m_watched.end(); ++it) {
        if (it->id == reply.id)
            it->md5 = sent;
    }
}

void WigDocumentInfo::slotSaveLocalFile()
{
    const QVector<Network::CaseFile> selected = selectedFiles();
    if (selected.isEmpty())
        return;
    const Network::CaseFile record = selected.first();
    // For a .doc record the filter reads (*.doc). Of several selected records the first is saved.
    const QString path = QFileDialog::getSaveFileName(this, tr("选择下载的文件位置"), record.name,
                                                      QStringLiteral("(*%1)").arg(record.format), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    saveRecordTo(record, path);
}

// A folder is made at once and filled by the listings that follow; a file goes through
// downloadDocument() in its save mode, which writes to the target after the download.
void WigDocumentInfo::saveRecordTo(const Network::CaseFile &record, const QString &path)
{
    if (record.isFile == QLatin1String("N")) {
        QDir().mkpath(path);
        requestFolderDownload(record.id, record.lawCaseId, path);
    } else {
        downloadDocument(record, true, path);
    }
    Global::showInfoTip(tr("正在下载,请稍候..."));
}

// Asks for one level of a folder. The target path travels as the user data and comes back in
// slotDownFolder(), so several folders can be under way at once without shared state. The
// generation number of loadFolder() plays no part.
void WigDocumentInfo::requestFolderDownload(const QString &parentNodeId, const QString &lawCaseId,
                                            const QString &targetPath)
{
    Global::showProgress(mapToGlobal(rect().center()));
    const QString userId = Global::instance()->userInfo().allUserId;
    switch (m_kind) {
    case 0:
    case 4:
    case 5:
        m_caseOption->getLawCaseDocListDownload(targetPath, userId, QString(), lawCaseId, QString(),
                                                parentNodeId, m_fileModule);
        break;
    case 1:
        m_caseOption->getLawCaseMaterialDocListDownload(targetPath, userId, QString(), lawCaseId, QString(),
                                                        parentNodeId);
        break;
    case 2:
        m_knowledgeOption->getKnowledgeDocCategoryDownload(targetPath, userId, parentNodeId, QString(),
                                                           QString());
        break;
    default:
        break;
    }
}

// Receives one level of a folder and saves it below the path in userData. Each subfolder is made
// and asked for in turn, and its answer arrives here again, so the descent ends at folders without
// subfolders. An empty folder is created but gets no content.
void WigDocumentInfo::slotDownFolder(const QVector<Network::CaseFile> &caseFiles, const QString &userData)
{
    Global::hideProgress();
    for (const Network::CaseFile &record : caseFiles) {
        // A record whose name would leave the target folder gives an empty path and is left out, a
        // folder with its whole contents.
        const QString path = SafePath::joinInside(userData, record.name);
        if (path.isEmpty())
            continue;
        if (record.isFile == QLatin1String("N")) {
            QDir().mkpath(path);
            requestFolderDownload(record.id, record.lawCaseId, path);
        } else {
            downloadDocument(record, true, path);
        }
    }
}

void WigDocumentInfo::slotTatgetPath(const QString &targetPath, const QModelIndexList &indexs)
{
    Q_UNUSED(indexs)
    QVector<Network::CaseFile> records;
    // The signals connected to this slot come from the tile view and the list, so the records are
    // taken from the selection there; indexs is not needed.
    if (m_stack->currentWidget() == m_pageIcon || m_stack->currentWidget() == m_pageList)
        records = selectedFiles();
    for (const Network::CaseFile &record : records) {
        const QString path = SafePath::joinInside(targetPath, record.name);
        qCDebug(lcApp) << "localPath == " << path;
        if (path.isEmpty())
            continue;
        saveRecordTo(record, path);
    }
}
