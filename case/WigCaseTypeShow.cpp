/*
 * Manages case categories: a list of tags on the left, and on the right a paged table of cases
 * whose checks show which of them belong to the selected tag. Two flows run side by side:
 * m_casePager decides which page is requested and which reply counts, while selectTag asks for the
 * tag's case ids, which become checks in m_model. They meet in m_allTagSelected, which makes newly
 * arrived pages fully checked. setAdvisoryUnitId and setCaseManage only store values used by later
 * requests, so they belong before reloadTags.
 */
#include "case/WigCaseTypeShow.h"

#include "ui_WigCaseTypeShow.h"

#include "case/CaseTagModel.h"
#include "case/net/CaseTagOption.h"
#include "case/net/LawCaseOption.h"
#include "common/DragTableView.h"
#include "common/ElidedText.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/ListPager.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QTimer>

namespace {
// The tag that stands for all cases is recognised by this name; its id is then kept in m_allTag.
const QString AllCasesTagName = QStringLiteral("全部");
}

WigCaseTypeShow::WigCaseTypeShow(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCaseTypeShow), m_tagOption(new CaseTagOption(this)),
      m_caseOption(new LawCaseOption(this)), m_tagList(nullptr), m_model(nullptr), m_menu(new QMenu(this)),
      m_searchTimer(new QTimer(this)), m_casePager(new ListPager(this))
{
    ui->setupUi(this);
    // A plain list, whose rows the style sheet draws (Qt's own drop-down rows ignore it).
    ui->comboBox_caseType->setView(new QListView(ui->comboBox_caseType));
    // It slides in over the case list: its style sheet background must be
    // painted, which a plain widget does only when asked.
    setAttribute(Qt::WA_StyledBackground);
    connect(m_tagOption, &CaseTagOption::signalGetLawCaseTagList, this,
            &WigCaseTypeShow::slotGetLawCaseTagList);
    connect(m_tagOption, &CaseTagOption::signalEditLawCaseTag, this, &WigCaseTypeShow::slotEditLawCaseTag);
    connect(m_tagOption, &CaseTagOption::signalUpdateLawCaseRelation, this,
            &WigCaseTypeShow::slotUpdateLawCaseRelation);
    connect(m_tagOption, &CaseTagOption::signalDeleteLawCaseTag, this,
            &WigCaseTypeShow::slotDeleteLawCaseTag);
    connect(m_tagOption, &CaseTagOption::signalGetTagLawCaseIds, this,
            &WigCaseTypeShow::slotGetTagLawCaseIds);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseList, this, &WigCaseTypeShow::slotGetLawCaseList);

    m_tagList = new DragTableView(ui->frame_caseTagLeft);
    m_tagList->setObjectName(QStringLiteral("caseTagListWidget"));
    m_tagList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_tagList, &DragTableView::signalUpdateSort, this, &WigCaseTypeShow::slotUpdateSort);
    connect(m_tagList, &DragTableView::signalItemClicked, this, &WigCaseTypeShow::slotTypeListWidgetClicked);
    ui->verticalLayout_typeTableView->addWidget(m_tagList);
    // The context menu of the tag list is opened from eventFilter.
    m_tagList->installEventFilter(this);

    m_model = new CaseTagModel(ui->tableView);
    ui->tableView->setModel(m_model);
    ui->tableView->setFocusPolicy(Qt::NoFocus);
    ui->tableView->horizontalHeader()->hide();
    ui->tableView->verticalHeader()->hide();
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableView->setShowGrid(false);
    ui->tableView->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    ui->tableView->setAlternatingRowColors(true);
    // The first request asks for page 0, which the service answers as page 1.
    m_casePager->setFirstPage(0);
    // The pager calls back with a page and a token; the token travels with the request and is
    // handed to accept when the reply comes.
    m_casePager->setRequest(m_caseOption,
                            [this](int page, const QString &token) { requestCasePage(page, token); });
    m_casePager->follow(ui->tableView);

    {
        // Adding the first item makes it current and would emit currentIndexChanged, starting a
        // request from inside the constructor. The blocker ends with this scope, after index 1
        // (在办) has become the starting filter.
        const QSignalBlocker blocker(ui->comboBox_caseType);
        ui->comboBox_caseType->addItem(QStringLiteral("全部"), QString());
        ui->comboBox_caseType->addItem(QStringLiteral("在办"), QStringLiteral("2101"));
        ui->comboBox_caseType->addItem(QStringLiteral("已结"), QStringLiteral("2102"));
        ui->comboBox_caseType->setCurrentIndex(1);
    }

    m_menu->addAction(QStringLiteral("&重命名"), this, &WigCaseTypeShow::slotRenameCaseTag);
    m_menu->addAction(QStringLiteral("&删除"), this, &WigCaseTypeShow::slotDeleteCaseTag);

    ui->verticalLayout->setSpacing(scaleByDpi(12));
    ui->verticalLayout_right->setSpacing(scaleByDpi(7));

    // Each keystroke restarts this timer, so a search goes out only once typing has paused for
    // SearchDelayMs.
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(SearchDelayMs);
    connect(m_searchTimer, &QTimer::timeout, this, &WigCaseTypeShow::slotTimeout);

    // Both stay hidden until there is something to show: the table until cases arrive, the save
    // button until a tag's checks are known.
    ui->frame_caseTagRightContent->hide();
    ui->pushButton_Ok->hide();
}

WigCaseTypeShow::~WigCaseTypeShow() = default;

void WigCaseTypeShow::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
}

void WigCaseTypeShow::setCaseManage(const QString &caseManage)
{
    m_caseManage = caseManage;
}

void WigCaseTypeShow::reloadTags()
{
    restartCases();
    // slotGetLawCaseTagList appends its tags, so without clearing they would appear twice.
    m_tagList->clearItems();
    requestTagList();
}

void WigCaseTypeShow::requestTagList()
{
    m_tagOption->getLawCaseTagList(Global::instance()->userInfo().allUserId, tagType(), m_advisoryUnitId);
}

void WigCaseTypeShow::refreshTagList()
{
    // Unlike reloadTags this does not restart the case pages itself, but it does tell the owner
    // that the categories changed.
    m_tagList->clearItems();
    requestTagList();
    emit signalUpdateCaseTag();
}

void WigCaseTypeShow::restartCases()
{
    m_casePager->restart();
}

void WigCaseTypeShow::requestCasePage(int page, const QString &token)
{
    // Status and search text are read at the time of each request. A change to either has to go
    // through restartCases, or pages of different filters would end up in one table.
    m_caseOption->getLawCaseList(Global::instance()->userInfo().allUserId, page,
                                 ui->comboBox_caseType->currentData().toString(), QString(), QString(),
                                 QString(), ui->lineEdit_caseTagSarch->text(), m_advisoryUnitId, QString(),
                                 QString(), PageSize, m_caseManage, token);
}

void WigCaseTypeShow::slotGetLawCaseList(LawCaseNet::LawCaseReply reply)
{
    // A reply the pager does not accept must touch neither the table nor the page count.
    if (!m_casePager->accept(m_caseOption->replyUserData()))
        return;
    // The first reply of a listing replaces the rows of the previous one; later pages are added
    // below.
    if (m_casePager->firstOfListing())
        m_model->setCases(reply.list);
    else
        m_model->appendCases(reply.list);
    m_casePager->received(reply.pageNum, reply.totalPage);
    // The rows just added were not there when selectTag checked them all, so it is done again for
    // each page.
    if (m_allTagSelected)
        m_model->checkAll();
    // A search or filter without results hides the table area as well.
    ui->frame_caseTagRightContent->setVisible(m_model->rowCount() > 0);
}

void WigCaseTypeShow::on_comboBox_caseType_currentIndexChanged(int)
{
    restartCases();
}

void WigCaseTypeShow::on_lineEdit_caseTagSarch_textChanged(const QString &)
{
    m_searchTimer->start();
}

void WigCaseTypeShow::slotTimeout()
{
    m_searchTimer->stop();
    restartCases();
}

void WigCaseTypeShow::slotGetLawCaseTagList(QVector<CaseTagDefine::CaseTag> tags)
{
    for (int i = 0; i < tags.size(); ++i) {
        const CaseTagDefine::CaseTag &tag = tags.at(i);
        // Noted before selectTag runs below, which compares the selected tag with it.
        if (tag.name == AllCasesTagName)
            m_allTag = tag.tagId;
        // Constructing the item with the list as parent appends it. The id goes under
        // WhatsThisRole, where selectTag and currentItemId read it back.
        auto *item = new QListWidgetItem(tag.name, m_tagList);
        item->setData(Qt::WhatsThisRole, tag.tagId);
        // The list ends a long name in an ellipsis at its edge.
        item->setToolTip(tag.name);
        if (i == 0) {
            m_tagList->setCurrentItem(item);
            selectTag(item);
            // Set after selectTag, which turns the offer on for an ordinary tag. When that tag's
            // ids arrive, the checks are shown but the save button stays hidden until the user
            // clicks a tag.
            m_offerSave = false;
            ui->pushButton_Ok->hide();
        }
    }
}

void WigCaseTypeShow::slotTypeListWidgetClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    selectTag(item);
}

void WigCaseTypeShow::selectTag(QListWidgetItem *item)
{
    // If there was text, clearing it emits textChanged and, after the search delay, the cases are
    // listed again without a search.
    ui->lineEdit_caseTagSarch->clear();
    m_currentTag = item->data(Qt::WhatsThisRole).toString();
    m_currentTagName = item->text();
    showTagName();
    // The checks shown belong to the category selected before until this
    // one's cases arrive; saving meanwhile would give them to this one.
    m_model->setCheckedIds(QStringList());
    ui->pushButton_Ok->hide();
    // The tag for all cases needs no ids from the service: each case belongs to it, so there is
    // nothing to save either.
    if (m_currentTag == m_allTag) {
        m_allTagSelected = true;
        m_offerSave = false;
        m_model->checkAll();
        return;
    }
    m_allTagSelected = false;
    m_offerSave = true;
    // The id is passed twice: once as the tag to look up, once as user data by which the reply is
    // matched.
    m_tagOption->getTagLawCaseIds(m_currentTag, m_currentTag);
}

void WigCaseTypeShow::slotGetTagLawCaseIds(QStringList reply)
{
    const QString tagId = m_tagOption->replyUserData();
    // Clicking tag A and then B may bring A's ids while B is selected. The user data still says A,
    // so the reply is dropped instead of checking A's cases under B.
    if (tagId != m_currentTag || m_allTagSelected)
        return;
    m_model->setCheckedIds(reply);
    // Only now do the checks belong to this tag, so only now may they be saved.
    ui->pushButton_Ok->setVisible(m_offerSave);
}

void WigCaseTypeShow::on_pushButton_Ok_clicked()
{
    m_tagOption->updateLawCaseRelation(m_currentTag, m_model->checkedIds());
}

void WigCaseTypeShow::slotUpdateLawCaseRelation(bool ok)
{
    if (ok) {
        Global::showInfoTip(QStringLiteral("关联成功"));
        emit signalUpdateCaseList();
    } else {
        Global::showErrorTip(QStringLiteral("关联失败"));
    }
}

void WigCaseTypeShow::on_pushButton_addCaseTag_clicked()
{
    InputDialog dialog(QStringLiteral("新增分类"), QStringLiteral("请输入分类名称"), this);
    // 0 is QDialog::Rejected, so a cancelled dialog sends nothing.
    if (dialog.exec() == 0)
        return;
    // Adding and renaming use the same request: an empty id here, the tag's own id in
    // slotRenameCaseTag.
    m_tagOption->editLawCaseTag(Global::instance()->userInfo().allUserId, QString(), dialog.text(), tagType(),
                                m_advisoryUnitId);
}

QString WigCaseTypeShow::currentItemId() const
{
    QListWidgetItem *item = m_tagList->currentItem();
    // The list's current row can differ from m_currentTag, which changes only in selectTag; the
    // menu actions go by the row.
    return item ? item->data(Qt::WhatsThisRole).toString() : QString();
}

void WigCaseTypeShow::showTagName()
{
    // A category may be named at any length: the search bar beside it
    // keeps its place, and the name ends in an ellipsis, whole as the tip.
    elideInRow(this, ui->label_caseTypeName, m_currentTagName);
    tipWhenElided(ui->label_caseTypeName, m_currentTagName);
}

void WigCaseTypeShow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The room for the name changes with the width, so it is elided again from the full
    // m_currentTagName, not from the label's shortened text.
    showTagName();
}

bool WigCaseTypeShow::eventFilter(QObject *watched, QEvent *event)
{
    // The menu needs a current row, and the tag for all cases gets none, so it cannot be renamed
    // or deleted from here.
    if (watched == m_tagList && event->type() == QEvent::ContextMenu && m_tagList->currentItem() &&
        currentItemId() != m_allTag) {
        m_menu->move(static_cast<QContextMenuEvent *>(event)->globalPos());
        m_menu->show();
    }
    return QWidget::eventFilter(watched, event);
}

void WigCaseTypeShow::slotRenameCaseTag()
{
    // Taken before the dialog opens: exec runs an event loop, in which a reply could refill the
    // list and change the current row.
    const QString tagId = currentItemId();
    InputDialog dialog(QStringLiteral("修改分类"), QStringLiteral("请输入分类名称"), this);
    if (dialog.exec() == 0)
        return;
    m_tagOption->editLawCaseTag(Global::instance()->userInfo().allUserId, tagId, dialog.text(), tagType(),
                                m_advisoryUnitId);
}

void WigCaseTypeShow::slotDeleteCaseTag()
{
    const QString tagId = currentItemId();
    MessageBox box(this);
    box.setText(QStringLiteral("确定删除该分类吗?"), QStringLiteral("删除"));
    if (box.exec() != 1)
        return;
    m_tagOption->deleteLawCaseTag(tagId);
}

void WigCaseTypeShow::slotEditLawCaseTag(bool ok, QString msg)
{
    if (ok) {
        Global::showInfoTip(QStringLiteral("操作成功"));
        // The list is refilled from the service, and its first tag becomes the selected one again.
        refreshTagList();
    } else {
        Global::showErrorTip(QStringLiteral("操作失败,%1").arg(msg));
    }
}

void WigCaseTypeShow::slotDeleteLawCaseTag(bool ok)
{
    if (ok) {
        Global::showInfoTip(QStringLiteral("删除成功"));
        refreshTagList();
    } else {
        Global::showErrorTip(QStringLiteral("删除失败"));
    }
}

void WigCaseTypeShow::slotUpdateSort()
{
    // The order is read from the list itself, so the rows must already be in their new places when
    // signalUpdateSort arrives.
    m_tagOption->updateLawCaseTagSort(m_currentTag, m_tagList->itemIdList());
    emit signalUpdateCaseTag();
}

void WigCaseTypeShow::on_pushButton_fanhui_clicked()
{
    emit signalReturn();
}
