#include "document/WigDocumentInfo.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "document/DlgUpLoadFile.h"
#include "document/DocumentSource.h"
#include "document/DocumentTableWidget.h"
#include "document/FileInfoDelegate.h"
#include "document/FileInfoModel.h"
#include "document/TableView.h"
#include "document/WigFileIconShow.h"
#include "document/WigPersonFileShow.h"
#include "document/net/KnowledgeDocOption.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int NodeRole = Qt::WhatsThisRole;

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
      m_knowledgeOption(new KnowledgeDocOption(this)), m_treeModel(new QStandardItemModel(this))
{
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

    applyKind();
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

    // Before the upload dialog exists, whose form has names of its own.
    QMetaObject::connectSlotsByName(this);
    m_upload = new DlgUpLoadFile(kind, this);
    connect(m_upload, &DlgUpLoadFile::signalUpdateTreeView, this, &WigDocumentInfo::signalUpdateTreeView);

    m_treeView->setVisible(false);
}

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
    if (m_kind == 2)
        m_vkqButton->setVisible(false);
    if (m_kind == 5) {
        m_newButton->setVisible(false);
        m_upLoadButton->setVisible(false);
    }
}

void WigDocumentInfo::setCaseInfo(const QString &caseName, const QString &lawCaseId, bool shareAllowed)
{
    m_caseName = caseName;
    m_caseId = lawCaseId;
    m_shareAllowed = shareAllowed;
}

Network::CaseFile WigDocumentInfo::nodeOf(const QStandardItem *item)
{
    if (!item)
        return {};
    return item->data(NodeRole).value<Network::CaseFile>();
}

QStandardItem *WigDocumentInfo::newTreeItem(const Network::CaseFile &node)
{
    auto *item = new QStandardItem(QIcon(QStringLiteral(":/images/lawCase/fileIcon.png")), node.name);
    item->setData(QVariant::fromValue(node), NodeRole);
    return item;
}

void WigDocumentInfo::matchCurrent(QStandardItem *item, const Network::CaseFile &node)
{
    if (!sameFolder(node, m_currentFolder))
        return;
    m_treeView->setCurrentIndex(item->index());
    reloadCurrent();
}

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
            loadFolder(m_currentFolder.id, m_currentFolder.lawCaseId, QString());
            if (m_currentFolder.id.isEmpty())
                m_currentFolder.id = m_currentFolder.lawCaseId;
            m_treeView->setCurrentIndex(item->index());
        }
    }
    m_treeView->expandAll();
}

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

void WigDocumentInfo::loadFolder(const QString &parentNodeId, const QString &lawCaseId,
                                 const QString &keyword)
{
    m_listModel->clear();
    m_iconView->clearTiles();
    clearLayout(m_personLayout);
    Global::showProgress(mapToGlobal(rect().center()));

    const QString userId = Global::instance()->userInfo().allUserId;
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
    if (option && !isNewestReply(option->replyUserData()))
        return;
    Global::hideProgress();
    showFiles(files);
}

void WigDocumentInfo::showFiles(const QVector<Network::CaseFile> &files)
{
    m_iconView->clearTiles();
    clearLayout(m_personLayout);
    if (m_view == 0) {
        m_listModel->setFiles(files);
        m_listView->setVisible(m_listModel->rowCount() > 0);
        m_stack->setCurrentWidget(m_pageList);
    } else if (m_view == 1) {
        const int columns = m_pageIcon->width() / scaleByDpi(100);
        m_iconView->setFiles(files, columns);
        m_iconView->setVisible(m_iconView->rowCount() > 0);
        m_stack->setCurrentWidget(m_pageIcon);
    }
    m_currentFiles = files;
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
    m_personSelection.clear();
    for (const LawCaseNet::LawCaseDocListByUserReply &group : groups) {
        auto *block = new WigPersonFileShow(m_kind, this);
        block->installEventFilter(this);
        block->setObjectName(QStringLiteral("WigPersonFileShow"));
        connect(block, &WigPersonFileShow::signalClickedFile, this, &WigDocumentInfo::slotClickedFile);
        m_personLayout->addWidget(block, 0, Qt::AlignTop);
        block->setPersonFiles(group);
    }
    m_personContainer->setProperty("empty", m_personLayout->count() == 0);
    m_personContainer->style()->unpolish(m_personContainer);
    m_personContainer->style()->polish(m_personContainer);
}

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

QVector<Network::CaseFile> WigDocumentInfo::selectedFiles() const
{
    QVector<Network::CaseFile> selected;
    if (m_stack->currentWidget() == m_pageIcon) {
        for (const QModelIndex &index : m_iconView->selectionModel()->selectedIndexes()) {
            if (WigFileIconShow *tile = m_iconView->tileAt(index.row(), index.column()))
                selected.append(tile->file());
        }
    } else if (m_stack->currentWidget() == m_pageList) {
        for (const QModelIndex &index : m_listView->selectionModel()->selectedRows(0))
            selected.append(m_listModel->fileAt(index.row()));
    } else {
        selected = m_personSelection;
    }
    return selected;
}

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
    if (!current || !current->parent())
        return;
    enterFolder(current->parent());
}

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
    if (WigFileIconShow *tile = m_iconView->tileAt(row, column))
        openFromView(tile->file());
}

void WigDocumentInfo::openFromView(const Network::CaseFile &record)
{
    // Documents ("Y") are opened by the document operations; only folders
    // are entered here.
    if (record.isFile != QLatin1String("N"))
        return;
    m_currentFolder = record;
    loadFolder(record.id, record.lawCaseId, QString());
    QStandardItem *item = findChildItem(m_treeModel->itemFromIndex(m_treeView->currentIndex()), record.id);
    if (item) {
        m_treeView->setCurrentIndex(item->index());
        m_treeView->expand(item->index());
    } else {
        m_treeView->setCurrentIndex(QModelIndex());
    }
}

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

void WigDocumentInfo::updateNavigation()
{
    clearLayout(m_navigation);
    m_navigationPath.clear();
    for (QStandardItem *item = m_treeModel->itemFromIndex(m_treeView->currentIndex()); item;
         item = item->parent()) {
        const Network::CaseFile node = nodeOf(item);
        auto *name = new QLabel(node.name, this);
        name->setObjectName(QStringLiteral("fileNavigation"));
        name->setCursor(Qt::PointingHandCursor);
        name->setWhatsThis(node.id);
        name->installEventFilter(this);
        auto *arrow = new QLabel(this);
        arrow->setObjectName(QStringLiteral("arrows"));
        m_navigation->insertWidget(0, name);
        m_navigation->insertWidget(1, arrow);
        m_navigationPath.prepend(node.name + QLatin1Char('/'));
    }
    m_navigationPath.prepend(QLatin1Char('/'));
}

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

bool WigDocumentInfo::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched->objectName() == QLatin1String("fileNavigation")) {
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
    case QEvent::Resize:
        if (watched == m_iconView && m_stack->currentWidget() == m_pageIcon)
            showFiles(m_currentFiles);
        else if (watched == m_listView && m_stack->currentWidget() == m_pageList)
            setListColumnWidths();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
