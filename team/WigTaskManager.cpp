/*
 * Lists the tasks of one law case or advisory unit, filtered by state and search text, and opens
 * the dialogs that publish, edit and show them. Whatever makes the list stale ends in
 * reloadFirstPage: being shown, a new filter, a deletion or a dialog's update signal. The pager
 * then calls requestTaskList, and slotGetTeamCaseTaskList turns the reply into records for the row
 * view. The context set from outside, the chosen state and the search text are read anew for each
 * request. One edit dialog and one detail dialog are made up front and reused.
 */
#include "team/WigTaskManager.h"

#include "common/EmptyNotice.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "network/net/UserNet.h"
#include "team/DlgAddEditTask.h"
#include "team/WidTeamListItem.h"
#include "team/WigReplyTask.h"
#include "team/net/TeamOption.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>

namespace {

const QString PageSize = QStringLiteral("20");
// The status code of the combo box's first entry; the codes of the others follow it in the order
// of the entries.
constexpr int ToDo = 100;

} // namespace

WigTaskManager::WigTaskManager(QWidget *parent) : QWidget(parent), m_teamOption(new TeamOption(this))
{
    setObjectName(QStringLiteral("WigTaskManager"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    // Creates m_rowsView, m_states and m_search, which the rest of the constructor and each
    // request rely on.
    buildForm();
    connect(m_teamOption, &TeamOption::signalGetTeamCaseTaskListNew, this,
            &WigTaskManager::slotGetTeamCaseTaskList);
    connect(m_teamOption, &TeamOption::signalDeleteTask, this, &WigTaskManager::slotDeleteTask);
    connect(m_teamOption, &TeamOption::signalGetTeamCaseTask, this, &WigTaskManager::slotGetTeamCaseTask);
    installEventFilter(this);
    // The first function makes and wires a row widget, the second fills it from a record. The cast
    // is sound because each row comes from the first function, and the variant must hold a
    // TeamCaseTaskBean: value() would give an empty task for any other type.
    m_rowsView->setRowWidgets(
        [this](QWidget *parent) {
            auto *row = new WidTeamListItem(parent);
            connect(row, &WidTeamListItem::signalClickedTeamItem, this, &WigTaskManager::slotClickedTeamItem);
            connect(row, &WidTeamListItem::signalModifyTeamItem, this, &WigTaskManager::slotModify);
            connect(row, &WidTeamListItem::signalDeleteTeamItem, this, &WigTaskManager::slotDelete);
            return row;
        },
        [](QWidget *row, const QVariant &record) {
            static_cast<WidTeamListItem *>(row)->setTaskInfo(record.value<TeamNet::TeamCaseTaskBean>());
        });
    // Pages count from 0.
    m_pager = new ListPager(this);
    m_pager->setFirstPage(0);
    m_pager->setNumbering(ListPager::Numbering::FromZero);
    m_pager->setRequest(m_teamOption,
                        [this](int page, const QString &token) { requestTaskList(page, token); });
    m_pager->follow(m_rowsView);
    // Connected only now: adding the first items to the combo box in buildForm already changes its
    // index, and the slot would then have used the pager before it existed.
    connect(m_states, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WigTaskManager::slotButtonClicked);
    // Hidden children of this widget, kept for its whole life; their update signals bring the list
    // up to date after a task was saved or ended.
    m_editDialog = new DlgAddEditTask(true, this);
    m_editDialog->hide();
    connect(m_editDialog, &DlgAddEditTask::signalUpdateTaskList, this, &WigTaskManager::slotUpdateTaskList);
    m_detailDialog = new WigReplyTask(this);
    m_detailDialog->hide();
    connect(m_detailDialog, &WigReplyTask::signalUpdateTaskList, this, &WigTaskManager::slotUpdateTaskList);
}

WigTaskManager::~WigTaskManager() = default;

void WigTaskManager::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *background = new QFrame(this);
    background->setObjectName(QStringLiteral("frame_background"));
    auto *column = new QVBoxLayout(background);
    auto *top = new QHBoxLayout;
    auto *back = new QPushButton(background);
    back->setObjectName(QStringLiteral("pushButton_fanhui"));
    back->setCursor(Qt::PointingHandCursor);
    top->addWidget(back);
    top->addStretch(1);
    column->addLayout(top);
    auto *bold = new QFrame(background);
    bold->setObjectName(QStringLiteral("frame_teamTaskBold"));
    auto *boldLayout = new QVBoxLayout(bold);
    boldLayout->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QStackedWidget(bold);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    auto *page = new QWidget(stack);
    page->setObjectName(QStringLiteral("page"));
    auto *pageLayout = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    auto *publish = new QPushButton(QStringLiteral("发布任务"), page);
    publish->setObjectName(QStringLiteral("pushButton_pubTask"));
    publish->setCursor(Qt::PointingHandCursor);
    auto *searchFrame = new QFrame(page);
    searchFrame->setObjectName(QStringLiteral("frame_sarchTask"));
    auto *searchLayout = new QHBoxLayout(searchFrame);
    searchLayout->setContentsMargins(8, 0, 8, 0);
    auto *icon = new QLabel(searchFrame);
    icon->setObjectName(QStringLiteral("label_CommSarchIcon"));
    m_search = new QLineEdit(searchFrame);
    m_search->setObjectName(QStringLiteral("lineEdit_sarch"));
    m_search->setPlaceholderText(QStringLiteral("搜索"));
    m_search->setStyleSheet(QStringLiteral("border: 0px solid gray;"));
    searchLayout->addWidget(icon);
    searchLayout->addWidget(m_search, 1);
    m_states = new QComboBox(page);
    m_states->setObjectName(QStringLiteral("comboBox_teamTaskType"));
    // A plain list, whose rows the style sheet draws.
    m_states->setView(new QListView(m_states));
    // The order matters: slotButtonClicked derives the status code from the index, so a new or
    // moved entry needs a change there too.
    m_states->addItems({QStringLiteral("待办"), QStringLiteral("跟踪"), QStringLiteral("完成")});
    bar->addWidget(publish);
    bar->addWidget(searchFrame, 1);
    bar->addWidget(m_states);
    pageLayout->addLayout(bar);
    m_rowsWidget = new QWidget(page);
    m_rowsWidget->setObjectName(QStringLiteral("widgetCommonEmpty"));
    m_rowsWidget->setAttribute(Qt::WA_StyledBackground);
    // Set from the start so that a style sheet can select on it; showEmptyState changes it later.
    m_rowsWidget->setProperty("empty", false);
    auto *rowsLayout = new QVBoxLayout(m_rowsWidget);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsView = new RowWidgetView(m_rowsWidget);
    m_rowsView->setObjectName(QStringLiteral("listView_tasks"));
    m_rowsView->setFrameShape(QFrame::NoFrame);
    rowsLayout->addWidget(m_rowsView);
    pageLayout->addWidget(m_rowsWidget, 1);
    stack->addWidget(page);
    boldLayout->addWidget(stack);
    column->addWidget(bold, 1);
    outer->addWidget(background);
    resize(773, 501);

    connect(back, &QPushButton::clicked, this, &WigTaskManager::on_pushButton_fanhui_clicked);
    connect(publish, &QPushButton::clicked, this, &WigTaskManager::on_pushButton_pubTask_clicked);
    connect(m_search, &QLineEdit::textChanged, this, &WigTaskManager::on_lineEdit_sarch_textChanged);
}

// Like the two setters below, it only stores the value. A list already on screen keeps its rows
// until the next reload, so the context is best set before the widget is shown.
void WigTaskManager::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

void WigTaskManager::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
}

void WigTaskManager::setTaskType(int taskType)
{
    m_taskType = taskType;
}

WidTeamListItem *WigTaskManager::rowAt(int row) const
{
    // Gives null when the view has no widget of this type for the row, so callers have to check.
    return qobject_cast<WidTeamListItem *>(m_rowsView->rowWidget(row));
}

bool WigTaskManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        reloadFirstPage();
    return QWidget::eventFilter(watched, event);
}

void WigTaskManager::reloadFirstPage()
{
    m_pager->restart();
}

void WigTaskManager::requestTaskList(int pageNum, const QString &token)
{
    // The search text is read when the request goes out. Typing or choosing another state restarts
    // the listing, so pages fetched under different filters are not joined.
    m_teamOption->getTeamCaseTaskListNew(Global::currentUserId(), m_lawCaseId, m_advisoryUnitId, m_status,
                                         pageNum, m_taskType, m_search->text(), PageSize, token);
}

void WigTaskManager::slotButtonClicked(int index)
{
    // A combo box reports -1 when it has no current entry; that and anything beyond the three
    // known states is ignored.
    if (index < 0 || index > 2)
        return;
    // Index 0 gives 100, index 1 gives 101 and index 2 gives 102.
    m_status = ToDo + index;
    // The rows belong to the state just left, so they go at once instead of staying until the
    // reply, as they do on a search or a plain reload.
    clearRows();
    reloadFirstPage();
}

void WigTaskManager::on_lineEdit_sarch_textChanged(const QString &)
{
    // Runs on every keystroke, so several requests may overlap; slotGetTeamCaseTaskList leaves it
    // to the pager to turn down replies that no longer count.
    reloadFirstPage();
}

void WigTaskManager::slotUpdateTaskList()
{
    reloadFirstPage();
}

void WigTaskManager::clearRows()
{
    m_rowsView->clearRecords();
}

void WigTaskManager::showEmptyState()
{
    // Judged by the rows in the view, not by the last reply, so an empty later page does not bring
    // up the notice over existing rows.
    const bool empty = m_rowsView->rowCount() == 0;
    m_rowsView->setHidden(empty);
    m_rowsWidget->setProperty("empty", empty);
    // Qt does not apply a style sheet again when a dynamic property changes; unpolish and polish
    // make the rules for "empty" take effect.
    m_rowsWidget->style()->unpolish(m_rowsWidget);
    m_rowsWidget->style()->polish(m_rowsWidget);
    // The notice names the chosen state: with "待办" selected it reads "暂无待办任务".
    EmptyNotice::setShown(m_rowsWidget, empty, QStringLiteral("暂无%1任务").arg(m_states->currentText()));
}

void WigTaskManager::slotGetTeamCaseTaskList(TeamNet::TeamCaseTaskBeanReply reply)
{
    if (!m_pager->accept(m_teamOption->replyUserData()))
        return;
    // Asked before received() records the page. Only the first page of a listing replaces the
    // rows; later ones are added below them.
    if (m_pager->firstOfListing())
        clearRows();
    m_pager->received(reply.pageNum, reply.totalPage);
    QVector<QVariant> records;
    records.reserve(reply.list.size());
    for (const TeamNet::TeamCaseTaskBean &task : qAsConst(reply.list))
        records.append(QVariant::fromValue(task));
    m_rowsView->appendRecords(records);
    // Has to follow the append, since it counts the rows now in the view.
    showEmptyState();
    if (m_status == ToDo)
        emit signalUpdateTaskNum(m_taskType, reply.list.size());
}

void WigTaskManager::on_pushButton_pubTask_clicked()
{
    // Publishing and editing share this dialog, so each path sets the mode before showing it;
    // otherwise it would open in the mode used last.
    m_editDialog->setPublishMode(true);
    m_editDialog->setTaskContext(m_taskType, m_lawCaseId, m_advisoryUnitId);
    m_editDialog->show();
}

void WigTaskManager::slotClickedTeamItem(QString id)
{
    m_detailDialog->loadTask(id);
    m_detailDialog->show();
}

void WigTaskManager::slotModify(QString id)
{
    // Editing starts with a fresh copy of the task from the service. The dialog opens only in
    // slotGetTeamCaseTask, when that copy arrives.
    m_teamOption->getTeamCaseTask(Global::currentUserId(), id);
}

// Answers slotModify alone: the detail dialog loads its tasks through a TeamOption of its own, so
// viewing a task does not open the editor.
void WigTaskManager::slotGetTeamCaseTask(TeamNet::TeamCaseTaskBean task)
{
    m_editDialog->setPublishMode(false);
    m_editDialog->showTask(task);
    m_editDialog->show();
}

void WigTaskManager::slotDelete(QString id)
{
    // exec runs an event loop, in which the list may reload. The id was passed by value, so it
    // stays valid whatever becomes of the row that sent it.
    MessageBox box(this);
    box.askToDelete(QStringLiteral("任务"));
    if (box.exec() == 1)
        m_teamOption->deleteTask(Global::currentUserId(), id);
}

void WigTaskManager::slotDeleteTask(bool ok)
{
    // On failure the rows stay as they are. On success the list starts again from its first page,
    // which also closes the gap the deleted task leaves in the paging.
    if (!ok) {
        Global::showErrorTip(QStringLiteral("删除任务失败"));
        return;
    }
    reloadFirstPage();
    Global::showInfoTip(QStringLiteral("删除任务成功"));
}

void WigTaskManager::on_pushButton_fanhui_clicked()
{
    // Found by the object name given in buildForm, and used without a null check, so the two names
    // must stay the same.
    auto *stack = findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // From a later page of the stack, back leads to the first one; only from there does it leave
    // the task manager through signalReturn.
    if (stack->currentIndex() != 0) {
        stack->setCurrentIndex(0);
        return;
    }
    emit signalReturn();
}
