#include "advisory/AdvisoryUnitManager.h"
#include "ui_AdvisoryUnitManager.h"

#include "advisory/DlgEditAdvisoryUnit.h"
#include "advisory/WigAdvisWorkBench.h"
#include "advisory/WigAdvisoryUnitItem.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Constants.h"
#include "common/EmptyNotice.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "contacts/DlgAddPerson.h"
#include "document/WigLegalDatabaseManage.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace {

constexpr int kUnitPageSize = 5;

} // namespace

AdvisoryUnitManager::AdvisoryUnitManager(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdvisoryUnitManager>()),
      m_option(new AdvisoryUnitOption(this)), m_unitForm(nullptr)
{
    ui->setupUi(this);
    m_unitForm = new DlgEditAdvisoryUnit(this);
    QTableWidget *table = ui->tableWidget;
    table->setColumnCount(1);
    // The one column of cards fills the list whatever its width: the list is
    // hidden until the first page, when it has no width of its own yet.
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->hide();
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryunitList, this,
            &AdvisoryUnitManager::slotGetAdvisoryunitList);
    connect(m_option, &AdvisoryUnitOption::signalDeleteAdvisoryUnit, this,
            &AdvisoryUnitManager::slotUpdateAdvistoryUnit);
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryUnitLawyer, this,
            &AdvisoryUnitManager::slotGetAdvisoryUnitLawyer);
    connect(m_option, &AdvisoryUnitOption::signalUpdateAdvisoryUnitLawyer, this,
            &AdvisoryUnitManager::slotUpdateAdvisoryUnitLawyer);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &AdvisoryUnitManager::slotTableWidgetBottom);
    connect(m_unitForm, &DlgEditAdvisoryUnit::signalUpdateAdvistoryUnit, this,
            &AdvisoryUnitManager::slotUpdateAdvistoryUnit);
    installEventFilter(this);
}

AdvisoryUnitManager::~AdvisoryUnitManager() = default;

void AdvisoryUnitManager::showListPage(int index)
{
    if (index < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(0);
}

void AdvisoryUnitManager::requestUnitList()
{
    m_option->getAdvisoryunitList(Global::instance()->userInfo().allUserId, m_pageNum,
                                  ui->lineEdit_sarch->text(), kUnitPageSize, m_generation.next());
}

void AdvisoryUnitManager::on_pushButton_addAdVistoryUnit_clicked()
{
    m_unitForm->setAddMode(true);
    m_unitForm->show();
}

void AdvisoryUnitManager::removeCards()
{
    QTableWidget *table = ui->tableWidget;
    while (table->rowCount() > 0) {
        if (QWidget *card = table->cellWidget(0, 0))
            card->deleteLater();
        table->removeRow(0);
    }
    table->clear();
}

void AdvisoryUnitManager::slotGetAdvisoryunitList(AdvisoryUnitNet::AdvisoryUnitList list)
{
    // Answers to a search since replaced are dropped.
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    QTableWidget *table = ui->tableWidget;
    if (m_reset)
        removeCards();
    m_totalPage = list.totalPage;
    m_pageNum = list.pageNum;
    table->setColumnCount(1);
    int row = table->rowCount();
    table->setRowCount(row + list.list.size());
    for (const AdvisoryUnitNet::AdvisoryUnit &unit : qAsConst(list.list)) {
        auto *card = new WigAdvisoryUnitItem(this);
        connect(card, &WigAdvisoryUnitItem::signalDoubleClickedAdvisUnit, this,
                &AdvisoryUnitManager::slotDoubleClickedAdvisUnit);
        connect(card, &WigAdvisoryUnitItem::signalModifyAdvisUnit, this,
                &AdvisoryUnitManager::slotModifyAdvisUnit);
        connect(card, &WigAdvisoryUnitItem::signalDeleteAdvisUnit, this,
                &AdvisoryUnitManager::slotDeleteAdvisUnit);
        connect(card, &WigAdvisoryUnitItem::signalAdvisUnitLawyer, this,
                &AdvisoryUnitManager::slotAdvisUnitLawyer);
        card->setAdvisoryUnit(unit);
        // The style sheet fixes the card's height; take it before the row is sized.
        card->ensurePolished();
        table->setCellWidget(row, 0, card);
        table->setRowHeight(row, card->height());
        ++row;
    }
    table->setVisible(table->rowCount() > 0);
    EmptyNotice::setShown(ui->frame_AdvsInfoBolder, table->rowCount() == 0,
                          ui->lineEdit_sarch->text().isEmpty()
                              ? QStringLiteral("还没有顾问单位，点击“新增”添加")
                              : QStringLiteral("没有找到相符的顾问单位"));
    Global::hideProgress();
    fillView();
}

void AdvisoryUnitManager::fillView()
{
    QTableWidget *table = ui->tableWidget;
    if (m_pageNum >= m_totalPage || table->rowCount() == 0 || !table->isVisible())
        return;
    int height = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    if (height <= table->viewport()->height()) {
        m_reset = false;
        ++m_pageNum;
        requestUnitList();
    }
}

void AdvisoryUnitManager::slotTableWidgetBottom(int value)
{
    if (value == 0 || value != ui->tableWidget->verticalScrollBar()->maximum() || m_pageNum >= m_totalPage)
        return;
    m_reset = false;
    ++m_pageNum;
    requestUnitList();
}

void AdvisoryUnitManager::slotDoubleClickedAdvisUnit(QString id, QString name)
{
    openAdvisoryUnit(id, name);
}

void AdvisoryUnitManager::openAdvisoryUnit(const QString &advisoryUnitId, const QString &name)
{
    if (!m_workBench) {
        m_workBench = new WigAdvisWorkBench(this);
        ui->stackedWidget->addWidget(m_workBench);
    }
    m_workBench->setAdvisoryUnit(advisoryUnitId, name);
    ui->stackedWidget->setCurrentWidget(m_workBench);
}

void AdvisoryUnitManager::slotModifyAdvisUnit(QString info)
{
    m_unitForm->loadAdvisoryUnit(info);
    m_unitForm->show();
}

void AdvisoryUnitManager::slotDeleteAdvisUnit(QString id)
{
    MessageBox box(this);
    box.setText(MSG_CONFIRM_DELETE.arg(QStringLiteral("顾问单位")), QStringLiteral("删除"));
    if (box.exec() == QDialog::Accepted)
        m_option->deleteAdvisoryUnit(Global::instance()->userInfo().allUserId, id);
}

void AdvisoryUnitManager::slotAdvisUnitLawyer(QString id, QString advisoryAllUserId)
{
    m_lawyerUnitId = id;
    m_lawyerOwnerId = advisoryAllUserId;
    m_option->getAdvisoryUnitLawyer(Global::instance()->userInfo().allUserId, id);
}

void AdvisoryUnitManager::slotUpdateAdvistoryUnit()
{
    m_pageNum = 0;
    m_totalPage = 0;
    m_reset = true;
    ui->tableWidget->verticalScrollBar()->setValue(0);
    requestUnitList();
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
            Global::showProgress(mapToGlobal(rect().center()));
            slotUpdateAdvistoryUnit();
        }
    }
    return QWidget::eventFilter(watched, event);
}
