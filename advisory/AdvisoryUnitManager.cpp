/*
 * Shows the advisory units as cards and runs the actions started from them. Showing the page, a
 * changed search text, a saved unit and an answered delete all end in slotUpdateAdvistoryUnit,
 * which restarts the pager; the pager calls requestUnitList, and the answer reaches
 * slotGetAdvisoryunitList, which appends the rows. Requests go out through one AdvisoryUnitOption
 * whose signals bring the answers, so the methods here return without a result. The work bench,
 * the lawyer picker and the legal database page are created on first use and then kept.
 */
#include "advisory/AdvisoryUnitManager.h"
#include "ui_AdvisoryUnitManager.h"

#include "advisory/DlgEditAdvisoryUnit.h"
#include "advisory/WigAdvisWorkBench.h"
#include "advisory/WigAdvisoryUnitItem.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Constants.h"
#include "common/EmptyNotice.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAddPerson.h"
#include "document/WigLegalDatabaseManage.h"

#include <QEvent>
#include <QScrollBar>

namespace {

constexpr int kUnitPageSize = 5;

} // namespace

AdvisoryUnitManager::AdvisoryUnitManager(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdvisoryUnitManager>()),
      m_option(new AdvisoryUnitOption(this)), m_unitForm(nullptr), m_pager(new ListPager(this))
{
    ui->setupUi(this);
    m_unitForm = new DlgEditAdvisoryUnit(this);
    // The cards are rows of a model drawn from each unit; only the card under
    // the mouse, and cards the user pressed, are widgets.
    RowWidgetView *table = ui->tableWidget;
    table->setFrameShape(QFrame::NoFrame);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The first function makes a card, the second fills it from the QVariant stored for its row.
    // Both ends must name the same type: value() gives a default unit when the variant holds
    // something it cannot convert.
    table->setRowWidgets(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new WigAdvisoryUnitItem(parent);
            // A card made without a parent goes back unconnected, so its signals do not reach this
            // page.
            if (!parent)
                return card;
            connect(card, &WigAdvisoryUnitItem::signalDoubleClickedAdvisUnit, this,
                    &AdvisoryUnitManager::slotDoubleClickedAdvisUnit);
            connect(card, &WigAdvisoryUnitItem::signalModifyAdvisUnit, this,
                    &AdvisoryUnitManager::slotModifyAdvisUnit);
            connect(card, &WigAdvisoryUnitItem::signalDeleteAdvisUnit, this,
                    &AdvisoryUnitManager::slotDeleteAdvisUnit);
            connect(card, &WigAdvisoryUnitItem::signalAdvisUnitLawyer, this,
                    &AdvisoryUnitManager::slotAdvisUnitLawyer);
            return card;
        },
        [](QWidget *card, const QVariant &unit) {
            static_cast<WigAdvisoryUnitItem *>(card)->setAdvisoryUnit(
                unit.value<AdvisoryUnitNet::AdvisoryUnit>());
        });
    // Hidden until an answer brings rows; from then on slotGetAdvisoryunitList sets the
    // visibility.
    table->hide();
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryunitList, this,
            &AdvisoryUnitManager::slotGetAdvisoryunitList);
    connect(m_option, &AdvisoryUnitOption::signalDeleteAdvisoryUnit, this,
            &AdvisoryUnitManager::slotUpdateAdvistoryUnit);
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryUnitLawyer, this,
            &AdvisoryUnitManager::slotGetAdvisoryUnitLawyer);
    connect(m_option, &AdvisoryUnitOption::signalUpdateAdvisoryUnitLawyer, this,
            &AdvisoryUnitManager::slotUpdateAdvisoryUnitLawyer);
    // The list asks from page 0; the service answers it as page 1.
    m_pager->setFirstPage(0);
    m_pager->setRequest(m_option, [this](int page, const QString &token) { requestUnitList(page, token); });
    m_pager->follow(table);
    connect(m_unitForm, &DlgEditAdvisoryUnit::signalUpdateAdvistoryUnit, this,
            &AdvisoryUnitManager::slotUpdateAdvistoryUnit);
    // The page filters its own events, which is how eventFilter learns that it is shown.
    installEventFilter(this);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
AdvisoryUnitManager::~AdvisoryUnitManager() = default;

// The index is only tested against the number of pages; the target is page 0 in each case. With
// one page in the stack, index 0 selects it and index 1 does nothing.
void AdvisoryUnitManager::showListPage(int index)
{
    if (index < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(0);
}

void AdvisoryUnitManager::on_pushButton_addAdVistoryUnit_clicked()
{
    // Has to precede show(): it empties the form, which may still hold the unit loaded last, and
    // enables saving again.
    m_unitForm->setAddMode(true);
    m_unitForm->show();
}

void AdvisoryUnitManager::removeCards()
{
    ui->tableWidget->clearRecords();
}

// Takes the search text at the moment of sending. The token goes along with the request, so that
// the pager can tell from the reply's user data which listing an answer belongs to.
void AdvisoryUnitManager::requestUnitList(int pageNum, const QString &token)
{
    m_option->getAdvisoryunitList(Global::instance()->userInfo().allUserId, pageNum,
                                  ui->lineEdit_sarch->text(), kUnitPageSize, token);
}

void AdvisoryUnitManager::slotGetAdvisoryunitList(AdvisoryUnitNet::AdvisoryUnitList list)
{
    // Answers to a search since replaced are dropped; a refused page is
    // asked for again.
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    if (!list.result) {
        Global::hideProgress();
        return;
    }
    RowWidgetView *table = ui->tableWidget;
    // The old cards go only now, when the first page of a new listing has arrived, and not when it
    // was asked for.
    if (m_pager->firstOfListing())
        removeCards();
    m_pager->received(list.pageNum, list.totalPage);
    QVector<QVariant> rows;
    rows.reserve(list.list.size());
    for (const AdvisoryUnitNet::AdvisoryUnit &unit : qAsConst(list.list))
        rows.append(QVariant::fromValue(unit));
    table->appendRecords(rows);
    // rowCount() covers the pages appended so far, so an empty later page neither hides the table
    // nor brings up the notice.
    table->setVisible(table->rowCount() > 0);
    EmptyNotice::setShown(ui->frame_AdvsInfoBolder, table->rowCount() == 0,
                          ui->lineEdit_sarch->text().isEmpty()
                              ? QStringLiteral("还没有顾问单位，点击“新增”添加")
                              : QStringLiteral("没有找到相符的顾问单位"));
    Global::hideProgress();
}

void AdvisoryUnitManager::slotDoubleClickedAdvisUnit(QString id, QString name)
{
    openAdvisoryUnit(id, name);
}

// The bench joins the stack at the first call and is reused afterwards, so the unit must be set at
// each call, before the bench comes to the front.
void AdvisoryUnitManager::openAdvisoryUnit(const QString &advisoryUnitId, const QString &name)
{
    if (!m_workBench) {
        m_workBench = new WigAdvisWorkBench(this);
        ui->stackedWidget->addWidget(m_workBench);
    }
    m_workBench->setAdvisoryUnit(advisoryUnitId, name);
    ui->stackedWidget->setCurrentWidget(m_workBench);
}

// The text in info is used as the unit's id; the form fetches the rest itself.
void AdvisoryUnitManager::slotModifyAdvisUnit(QString info)
{
    m_unitForm->loadAdvisoryUnit(info);
    m_unitForm->show();
}

// Removes no card itself: after a confirmed delete, the option's signal leads to
// slotUpdateAdvistoryUnit and the list is loaded anew.
void AdvisoryUnitManager::slotDeleteAdvisUnit(QString id)
{
    MessageBox box(this);
    box.setText(MSG_CONFIRM_DELETE.arg(QStringLiteral("顾问单位")), QStringLiteral("删除"));
    if (box.exec() == QDialog::Accepted)
        m_option->deleteAdvisoryUnit(Global::instance()->userInfo().allUserId, id);
}

void AdvisoryUnitManager::slotAdvisUnitLawyer(QString id, QString advisoryAllUserId)
{
    // Kept in members because the answer brings only the lawyers; slotGetAdvisoryUnitLawyer needs
    // the owner and slotChossePerson the unit.
    m_lawyerUnitId = id;
    m_lawyerOwnerId = advisoryAllUserId;
    m_option->getAdvisoryUnitLawyer(Global::instance()->userInfo().allUserId, id);
}

void AdvisoryUnitManager::slotUpdateAdvistoryUnit()
{
    // Back to the top first, since the new listing starts again at its first page.
    ui->tableWidget->verticalScrollBar()->setValue(0);
    m_pager->restart();
}

void AdvisoryUnitManager::on_lineEdit_sarch_textChanged(const QString &)
{
    slotUpdateAdvistoryUnit();
}

void AdvisoryUnitManager::slotGetAdvisoryUnitLawyer(QVector<Network::LawyerInfo> lawyers)
{
    if (!m_lawyerPicker) {
        m_lawyerPicker = new DlgAddPerson(this);
        connect(m_lawyerPicker, &DlgAddPerson::signalChossePerson, this,
                &AdvisoryUnitManager::slotChossePerson);
    }
    m_lawyerPicker->setSelectedPersons(lawyers, m_lawyerOwnerId);
    m_lawyerPicker->show();
}

// Sends the ids of the whole selection, not the difference from the earlier one, for the unit
// remembered by slotAdvisUnitLawyer.
void AdvisoryUnitManager::slotChossePerson(QVector<Network::LawyerInfo> lawerList)
{
    QStringList userIds;
    for (const Network::LawyerInfo &lawyer : lawerList)
        userIds << lawyer.allUserId;
    m_option->updateAdvisoryUnitLawyer(Global::instance()->userInfo().allUserId, m_lawyerUnitId, userIds);
}

void AdvisoryUnitManager::slotUpdateAdvisoryUnitLawyer(bool reply)
{
    if (reply)
        Global::showInfoTip(QStringLiteral("修改成功"));
    else
        Global::showErrorTip(QStringLiteral("修改失败"));
}

void AdvisoryUnitManager::on_pushButton_flzlk_clicked()
{
    if (!m_legalDatabasePage) {
        m_legalDatabasePage = new WigLegalDatabaseManage(this);
        ui->stackedWidget->addWidget(m_legalDatabasePage);
    }
    // The module always opens on its list of databases.
    m_legalDatabasePage->OnReturn();
    ui->stackedWidget->setCurrentWidget(m_legalDatabasePage);
}

bool AdvisoryUnitManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Show) {
            // Stays up until slotGetAdvisoryunitList hides it, on an accepted answer or a refused
            // one.
            Global::showProgress(mapToGlobal(rect().center()));
            slotUpdateAdvistoryUnit();
        }
    }
    return QWidget::eventFilter(watched, event);
}
