/*
 * Ties the filter header, the two stacked lists, the dialogs and the sliding categories page
 * together. Header changes become a search condition for the list in front: stacked index 0 is the
 * case cards, index 1 the file search. Requests from a card go to m_caseOption or a dialog, and
 * the result slots show a tip and, where needed, reload the list in front. Each time the page is
 * shown, the event filter runs onShow, which resets order and search text before the case list
 * loads.
 */
#include "case/WigCaseHomePage.h"

#include "ui_WigCaseHomePage.h"

#include "case/DlgAddCase.h"
#include "case/WigCaseFileList.h"
#include "case/WigCaseList.h"
#include "case/WigCaseTypeShow.h"
#include "case/WigCloseCase.h"
#include "case/net/LawCaseOption.h"
#include "common/Constants.h"
#include "common/FirstRunGuide.h"
#include "common/Global.h"
#include "common/SlidePanel.h"
#include "contacts/DlgAddPerson.h"

#include <QCursor>
#include <QEvent>
#include <QListView>
#include <QMenu>

WigCaseHomePage::WigCaseHomePage(QWidget *parent, bool embedded)
    : QWidget(parent), ui(new Ui::WigCaseHomePage), m_embedded(embedded), m_caseOption(nullptr),
      m_caseList(nullptr), m_fileList(nullptr), m_sortMenu(nullptr), m_createdAction(nullptr),
      m_dynamicAction(nullptr), m_caseNumAction(nullptr), m_typeShow(nullptr)
{
    ui->setupUi(this);
    // A plain list, whose rows the style sheet draws (Qt's own drop-down rows ignore it).
    for (QComboBox *combo : {ui->comboBox_caseSarcheType, ui->comboBox_caseStaus})
        combo->setView(new QListView(combo));
    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseInfo, this, &WigCaseHomePage::slotGetLawCaseInfo);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseMember, this,
            &WigCaseHomePage::slotGetLawCaseMember);
    connect(m_caseOption, &LawCaseOption::signalUpdateLawCaseMember, this,
            &WigCaseHomePage::slotUpdateLawCaseMember);
    connect(m_caseOption, &LawCaseOption::signalDeleteLawCase, this, &WigCaseHomePage::slotDeleteLawCase);
    connect(m_caseOption, &LawCaseOption::signalQuitLawCase, this, &WigCaseHomePage::slotQuitLawCase);
    connect(m_caseOption, &LawCaseOption::signalUpdateLawCaseTop, this,
            &WigCaseHomePage::slotUpdateLawCaseTop);

    // The page filters its own events, so its Show event reaches eventFilter and from there
    // onShow. The case list gets the same filter below, for the case where its Show event must be
    // held back.
    installEventFilter(this);

    m_caseList = new WigCaseList(this);
    connect(m_caseList, &WigCaseList::signalCaseBaseInfo, this, &WigCaseHomePage::signalCaseBaseInfo);
    connect(m_caseList, &WigCaseList::signalModify, this, &WigCaseHomePage::slotModify);
    connect(m_caseList, &WigCaseList::signalAddPerson, this, &WigCaseHomePage::slotAddPerson);
    connect(m_caseList, &WigCaseList::signalCluster, this, &WigCaseHomePage::slotCluster);
    connect(m_caseList, &WigCaseList::signalDelete, this, &WigCaseHomePage::slotDelete);
    connect(m_caseList, &WigCaseList::signalTopping, this, &WigCaseHomePage::slotTopping);
    connect(m_caseList, &WigCaseList::signalQuitCase, this, &WigCaseHomePage::slotQuitCase);
    // The case list has to be added before the file list: the rest of the class takes index 0 for
    // the cards and index 1 for the files.
    ui->stackedWidget->addWidget(m_caseList);
    m_caseList->installEventFilter(this);

    m_sortMenu = new QMenu(this);
    m_createdAction = m_sortMenu->addAction(tr("创建时间"), this, &WigCaseHomePage::slotCreatetime);
    m_dynamicAction = m_sortMenu->addAction(tr("最新动态"), this, &WigCaseHomePage::slotCaseDynamic);
    m_caseNumAction = m_sortMenu->addAction(tr("案件编号"), this, &WigCaseHomePage::slotCaseNum);
    for (QAction *action : {m_createdAction, m_dynamicAction, m_caseNumAction})
        action->setCheckable(true);

    m_fileList = new WigCaseFileList(this);
    ui->stackedWidget->addWidget(m_fileList);

    m_typeShow = new WigCaseTypeShow(this);
    connect(m_typeShow, &WigCaseTypeShow::signalReturn, this, &WigCaseHomePage::slotFanhuiHomePage);
    connect(m_typeShow, &WigCaseTypeShow::signalUpdateCaseTag, m_caseList, &WigCaseList::slotUpdateCaseTag);
    connect(m_typeShow, &WigCaseTypeShow::signalUpdateCaseList, this, &WigCaseHomePage::updateCaseList);
    m_typeShow->hide();

    ui->stackedWidget->setCurrentIndex(0);
    {
        // setupUi has already connected the on_..._currentIndexChanged slot by name, so without
        // the blocker this default choice of open cases would send a request during construction.
        const QSignalBlocker blocker(ui->comboBox_caseStaus);
        ui->comboBox_caseStaus->setCurrentIndex(1);
    }
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigCaseHomePage::signalFanhui);

    ui->pushButton_unitRelevanceCase->hide();
    ui->pushButton_fanhui->hide();
    ui->comboBox_caseStaus->setVisible(!embedded);
    ui->comboBox_caseSarcheType->setVisible(!embedded);
    ui->pushButton_caseTypeSet->setVisible(!embedded);
    ui->line->setVisible(!embedded);
}

WigCaseHomePage::~WigCaseHomePage() = default;

// Translates the combo box row into the two filters the case list understands. Rows 1 and 2 select
// by case status, rows 3 and 4 by joint type, and any other row, including no selection, leaves
// both empty. At most one of the two is ever set.
WigCaseHomePage::StatusFilter WigCaseHomePage::statusFilter() const
{
    switch (ui->comboBox_caseStaus->currentIndex()) {
    case 1:
        return {CASE_STATUS_OPEN, QString()};
    case 2:
        return {CASE_STATUS_CLOSED, QString()};
    case 3:
        return {QString(), QStringLiteral("1")};
    case 4:
        return {QString(), QStringLiteral("2")};
    default:
        return {QString(), QString()};
    }
}

void WigCaseHomePage::filterCaseList(const QString &status, const QString &parameter, bool request)
{
    // Both values are kept because onShow applies them again each time an embedded page is shown.
    // The request flag is not kept; it concerns this call only.
    m_hostStatus = status;
    m_hostParameter = parameter;
    m_caseList->setSearchCondition(status, QString(), parameter, QString(), QString(), request);
}

// A non-empty id also changes later shows: onShow then starts at status row 0, without a filter,
// instead of row 1, and offers the guide for the relevance button. Set it before the page is shown
// so that the first onShow sees it.
void WigCaseHomePage::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    m_caseList->setAdvisoryUnitId(advisoryUnitId);
    ui->pushButton_unitRelevanceCase->show();
    ui->pushButton_fanhui->show();
}

void WigCaseHomePage::setCaseManage(const QString &caseManage)
{
    m_caseList->setCaseManage(caseManage);
    m_typeShow->setCaseManage(caseManage);
}

void WigCaseHomePage::updateCaseList()
{
    if (ui->stackedWidget->currentIndex() == 0)
        m_caseList->requestCaseList(true);
    else if (ui->stackedWidget->currentIndex() == 1)
        m_fileList->search(QString());
}

bool WigCaseHomePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        onShow();
    // Coming back from the file-name search shows the list as it was: its own
    // show handling would clear the order the sort menu still ticks.
    if (watched == m_caseList && event->type() == QEvent::Show && m_keepCaseList) {
        // The flag covers one return only. Returning true stops the Show event before the list
        // handles it, and the next Show goes through normally.
        m_keepCaseList = false;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WigCaseHomePage::onShow()
{
    // The embedded page has no categories button to introduce.
    if (m_advisoryUnitId.isEmpty() && !m_embedded)
        FirstRunGuide::request(ui->pushButton_caseTypeSet, KEY_NEW_GUID_CASE_TYPE, 0);
    else if (!m_advisoryUnitId.isEmpty())
        FirstRunGuide::request(ui->pushButton_unitRelevanceCase, KEY_NEW_GUID_CASE_RELEVANCE, 1);

    // An empty order with no entry ticked is the starting state; checkSortAction(nullptr) matches
    // none of the actions and so unticks them all.
    m_sortOrder.clear();
    checkSortAction(nullptr);
    // Everything was reset: the list owes its own full reload when it shows.
    m_keepCaseList = false;
    if (m_embedded) {
        // The host's set stays; only the search text and the order start anew.
        {
            // Without the blocker, clearing typed text would run the textChanged slot, which
            // searches with the hidden status combo box instead of the host's set.
            const QSignalBlocker blocker(ui->lineEdit_sarch);
            ui->lineEdit_sarch->clear();
        }
        m_caseList->setSearchCondition(m_hostStatus, QString(), m_hostParameter, QString(), QString(), false);
        return;
    }
    StatusFilter filter;
    {
        // Changing the row must not start a request of its own here. The new filter is read after
        // the change and handed over with request set to false.
        const QSignalBlocker blocker(ui->comboBox_caseStaus);
        ui->comboBox_caseStaus->setCurrentIndex(m_advisoryUnitId.isEmpty() ? 1 : 0);
        filter = statusFilter();
        m_caseList->setSearchCondition(filter.status, QString(), QString(), filter.jointType,
                                       ui->lineEdit_sarch->text(), false);
    }
    // This is outside the blocker. If text was typed, clearing it emits textChanged, and that slot
    // searches the list in front again without text. If the box was already empty, nothing is
    // emitted.
    ui->lineEdit_sarch->clear();
}

void WigCaseHomePage::on_pushButton_addCase_clicked()
{
    ensureCaseForm();
    // The form is reused between adding and modifying, so the mode and the unit id are set again
    // before each new case.
    m_caseForm->setAddMode(true);
    m_caseForm->setAdvisoryUnitId(m_advisoryUnitId);
    m_caseForm->show();
}

// Creates the form on first use and keeps it as a child of the page. The early return also keeps
// the two connections single; a repeated connect would run the success slots twice for one save.
void WigCaseHomePage::ensureCaseForm()
{
    if (m_caseForm)
        return;
    m_caseForm = new DlgAddCase(this);
    connect(m_caseForm, &DlgAddCase::signalAddCaseSucceed, this, &WigCaseHomePage::slotAddCaseSucceed);
    connect(m_caseForm, &DlgAddCase::signalUpdateCaseSucceed, this, &WigCaseHomePage::slotUpdateCaseSucceed);
}

void WigCaseHomePage::on_pushButton_sort_clicked()
{
    const QPoint cursor = QCursor::pos();
    // Puts the right edge of the menu at the cursor: with the cursor at x = 900 and a menu 120
    // wide, it opens at x = 780.
    m_sortMenu->move(cursor.x() - m_sortMenu->sizeHint().width(), cursor.y());
    m_sortMenu->show();
}

void WigCaseHomePage::on_pushButton_caseTypeSet_clicked()
{
    // The unit id is passed on before the tags are reloaded, and both happen before the slide, so
    // the page works with the current unit.
    m_typeShow->setAdvisoryUnitId(m_advisoryUnitId);
    m_typeShow->reloadTags();
    SlidePanel::slideIn(m_typeShow, this);
}

void WigCaseHomePage::slotFanhuiHomePage()
{
    SlidePanel::slideOut(m_typeShow, this);
}

void WigCaseHomePage::resizeEvent(QResizeEvent *event)
{
    // A resize can arrive while the constructor is still running, when m_typeShow is null.
    // Afterwards the categories page is kept at the full size of this page.
    if (m_typeShow)
        m_typeShow->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void WigCaseHomePage::on_pushButton_unitRelevanceCase_clicked()
{
    emit signalUnitRelevanceCase(m_advisoryUnitId);
}

void WigCaseHomePage::on_comboBox_caseStaus_currentIndexChanged(int)
{
    if (ui->stackedWidget->currentIndex() == 0) {
        const StatusFilter filter = statusFilter();
        // The sort order and the typed text go along, so a new status narrows the list without
        // losing either of them.
        m_caseList->setSearchCondition(filter.status, m_sortOrder, QString(), filter.jointType,
                                       ui->lineEdit_sarch->text(), true);
    } else {
        m_fileList->search(QString());
    }
}

void WigCaseHomePage::on_comboBox_caseSarcheType_currentIndexChanged(int index)
{
    if (index == 0) {
        // Not a plain show(): an embedded page keeps its status filter hidden even after a return
        // to the cards.
        ui->comboBox_caseStaus->setVisible(!m_embedded);
        ui->pushButton_sort->show();
        ui->stackedWidget->setCurrentIndex(0);
    } else if (index == 1) {
        // Set on leaving the cards, and used up by eventFilter when index 0 is chosen again and
        // the case list gets its Show event. If the whole page is shown anew in between, onShow
        // clears it and the list reloads.
        m_keepCaseList = true;
        ui->comboBox_caseStaus->hide();
        ui->pushButton_sort->hide();
        ui->stackedWidget->setCurrentIndex(1);
        m_fileList->search(QString());
    }
}

void WigCaseHomePage::on_lineEdit_sarch_textChanged(const QString &text)
{
    if (ui->stackedWidget->currentIndex() == 0) {
        // The filter and order stay as they are while typing; each change of the text sends a new
        // request for the cards.
        const StatusFilter filter = statusFilter();
        m_caseList->setSearchCondition(filter.status, m_sortOrder, QString(), filter.jointType, text, true);
    } else if (ui->stackedWidget->currentIndex() == 1) {
        m_fileList->search(text);
    }
}

void WigCaseHomePage::checkSortAction(QAction *action)
{
    for (QAction *entry : {m_createdAction, m_dynamicAction, m_caseNumAction})
        entry->setChecked(entry == action);
}

void WigCaseHomePage::sortBy(QAction *action, const QString &order)
{
    // Triggering a checkable action flips its own tick, so choosing the ticked entry again would
    // untick it. Setting all three here leaves exactly the chosen one ticked.
    checkSortAction(action);
    // Kept for later status and text changes, which pass the same order on until onShow clears it.
    m_sortOrder = order;
    const StatusFilter filter = statusFilter();
    m_caseList->setSearchCondition(filter.status, m_sortOrder, QString(), filter.jointType,
                                   ui->lineEdit_sarch->text(), true);
    ui->stackedWidget->setCurrentIndex(0);
}

void WigCaseHomePage::slotCreatetime()
{
    sortBy(m_createdAction, QStringLiteral("created"));
}

void WigCaseHomePage::slotCaseDynamic()
{
    // An empty order is the one used after onShow as well, though no entry is ticked then.
    sortBy(m_dynamicAction, QString());
}

void WigCaseHomePage::slotCaseNum()
{
    sortBy(m_caseNumAction, QStringLiteral("casenum"));
}

void WigCaseHomePage::slotModify(QString caseId)
{
    m_currentCaseId = caseId;
    ensureCaseForm();
    // The form is only prepared here. It is shown by slotGetLawCaseInfo once the details have
    // arrived, so it does not open with those of another case.
    m_caseForm->setAddMode(false);
    m_caseOption->getLawCaseInfo(Global::instance()->userInfo().allUserId, caseId);
}

void WigCaseHomePage::slotGetLawCaseInfo(LawCaseNet::CaseDetailTwo detail)
{
    ensureCaseForm();
    m_caseForm->setAddMode(false);
    m_caseForm->setCaseDetail(detail);
    m_caseForm->show();
}

void WigCaseHomePage::slotAddPerson(QString caseId)
{
    // The picker later returns persons but no case, so the id is remembered here for
    // slotChossePerson.
    m_currentCaseId = caseId;
    m_caseOption->getLawCaseMember(Global::instance()->userInfo().allUserId, caseId);
}

void WigCaseHomePage::slotGetLawCaseMember(LawCaseNet::Members members)
{
    if (!m_personPicker) {
        m_personPicker = new DlgAddPerson(this);
        connect(m_personPicker, &DlgAddPerson::signalChossePerson, this, &WigCaseHomePage::slotChossePerson);
    }
    // The picker is reused, so the present members and the creator are set on every reply before
    // it is shown.
    m_personPicker->setSelectedPersons(members.memberList, members.creatUserId);
    m_personPicker->show();
}

void WigCaseHomePage::slotChossePerson(QVector<Network::LawyerInfo> persons)
{
    // The request takes user ids only, so they are taken from the chosen persons in their given
    // order. The outcome comes back in slotUpdateLawCaseMember.
    QVector<QString> ids;
    for (const Network::LawyerInfo &person : persons)
        ids.append(person.allUserId);
    m_caseOption->updateLawCaseMember(Global::instance()->userInfo().allUserId, m_currentCaseId, ids);
}

void WigCaseHomePage::slotCluster(QString caseId, QString caseStatus)
{
    if (!m_closeDialog) {
        m_closeDialog = new WigCloseCase(this);
        // The dialog reports the outcome itself, so slotCloseLawCase is connected to it and not to
        // m_caseOption like the other result slots.
        connect(m_closeDialog, &WigCloseCase::signalCloseLawCase, this, &WigCaseHomePage::slotCloseLawCase);
    }
    m_currentCaseId = caseId;
    m_closeDialog->setCaseInfo(caseId, caseStatus);
}

void WigCaseHomePage::slotDelete(QString caseId)
{
    // The request is sent at once, without a question at this point. The card stays until
    // slotDeleteLawCase reports success and the list is reloaded.
    m_caseOption->deleteLawCase(Global::instance()->userInfo().allUserId, caseId);
}

void WigCaseHomePage::slotTopping(QString caseId, int top)
{
    m_caseOption->updateLawCaseTop(Global::instance()->userInfo().allUserId, caseId, top);
}

void WigCaseHomePage::slotQuitCase(QString caseId)
{
    m_caseOption->quitLawCase(Global::instance()->userInfo().allUserId, caseId);
}

void WigCaseHomePage::slotAddCaseSucceed(LawCaseNet::AddCaseReply reply)
{
    updateCaseList();
    // The new case opens on its progress page, with the last argument marking it as just added.
    emit signalCaseBaseInfo(reply.lawCaseInfo.lawCaseId, Common::CasePageProgress, true);
}

void WigCaseHomePage::slotUpdateCaseSucceed(LawCaseNet::CaseDetailTwo detail)
{
    emit signalUpdateCaseInfo(detail);
    // m_caseForm is used without a null check because the form itself emits the connected signal.
    // A direct call needs ensureCaseForm to have run before.
    m_caseForm->setCaseDetail(detail);
    if (ui->stackedWidget->currentIndex() == 0)
        m_caseList->slotUpdateCaseSucceed(detail);
    else if (ui->stackedWidget->currentIndex() == 1)
        m_fileList->search(QString());
}

// Only the result matters here. Unlike the close, delete, pin and quit replies, a member change
// does not reload the list.
void WigCaseHomePage::slotUpdateLawCaseMember(QVector<Network::LawyerInfo>, bool result)
{
    if (result)
        Global::showInfoTip(QStringLiteral("操作成功"));
    else
        Global::showErrorTip(QStringLiteral("操作失败"));
}

void WigCaseHomePage::slotCloseLawCase(bool result)
{
    if (result) {
        // Reloads on success only; after a failure the shown cards still match the server, and the
        // error tip is enough.
        updateCaseList();
        Global::showInfoTip(QStringLiteral("改变案件状态成功"));
    } else {
        Global::showErrorTip(QStringLiteral("改变案件状态失败"));
    }
}

void WigCaseHomePage::slotDeleteLawCase(bool result)
{
    if (result) {
        updateCaseList();
        Global::showInfoTip(QStringLiteral("删除案件成功"));
    } else {
        Global::showErrorTip(QStringLiteral("删除案件失败"));
    }
}

// The reply says only whether it worked, not which case or which pin state it concerned, so the
// list is loaded again instead of changing one card.
void WigCaseHomePage::slotUpdateLawCaseTop(bool result)
{
    if (result) {
        updateCaseList();
        Global::showInfoTip(QStringLiteral("操作成功"));
    } else {
        Global::showErrorTip(QStringLiteral("操作案件失败"));
    }
}

// Like a deletion, quitting removes no card locally; on success the reload brings the list as the
// server now has it.
void WigCaseHomePage::slotQuitLawCase(bool result)
{
    if (result) {
        updateCaseList();
        Global::showInfoTip(QStringLiteral("退出案件成功"));
    } else {
        Global::showErrorTip(QStringLiteral("退出案件失败"));
    }
}
