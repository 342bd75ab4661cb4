/*
 * Runs the workbench of one advisory unit and its package order. setAdvisoryPackage() stores both
 * ids and starts two requests, whose replies fill the unit name, the chat list and the order
 * table. Four panels are built up front and lie hidden over the bench; a button gives its panel
 * the current id and slides it in, and slotGotoFirstPage() slides it out. Changing the unit's
 * lawyers is a round of its own: fetch, pick in a dialog, send the ids. Order and lawyer replies
 * are checked against the bench's present state before use.
 */
#include "marketplace/WigContractAdvisBench.h"
#include "ui_WigContractAdvisBench.h"

#include "advisory/WigAdvisoryUnitBaseInfo.h"
#include "advisory/WigAdvisoryUnitMember.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Constants.h"
#include "common/ElidedText.h"
#include "common/FirstRunGuide.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddPerson.h"
#include "im/WigBenchChatList.h"
#include "marketplace/BacklogOrdersModel.h"
#include "marketplace/ContractTable.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigPackageInfo.h"
#include "marketplace/WigSelvardSquare.h"
#include "marketplace/net/SelvardOption.h"

#include <QEvent>

namespace {
constexpr int kAdvisBenchSlideMs = 500;
constexpr int kAdvisBenchMemberGuideStep = 2;
constexpr int kAdvisBenchIconWidth = 30;
constexpr int kAdvisBenchIconHeight = 14;
// The "finish" of the package's order requests.
constexpr int kAdvisBenchFinished = 1;
constexpr int kAdvisBenchPending = 2;
} // namespace

WigContractAdvisBench::WigContractAdvisBench(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigContractAdvisBench>()),
      m_unitOption(new AdvisoryUnitOption(this)), m_option(new SelvardOption(this)),
      m_model(new BacklogOrdersModel(this, int(Qt::AlignLeft | Qt::AlignVCenter)))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigContractAdvisBench::signalFanhui);
    connect(m_unitOption, &AdvisoryUnitOption::signalGetAdvisoryUnitLawyer, this,
            &WigContractAdvisBench::slotGetAdvisoryUnitLawyer);
    connect(m_unitOption, &AdvisoryUnitOption::signalUpdateAdvisoryUnitLawyer, this,
            &WigContractAdvisBench::slotUpdateAdvisoryUnitLawyer);
    connect(m_option, &SelvardOption::signalGetLegalAdviserPackageIndex, this,
            &WigContractAdvisBench::slotGetLegalAdviserPackageIndex);
    connect(m_option, &SelvardOption::signalOrderList, this, &WigContractAdvisBench::slotOrderList);
    ui->tableView->setModel(m_model);
    setUpContractTable(ui->tableView);
    ui->tableView->setIconSize(QSize(scaleByDpi(kAdvisBenchIconWidth), scaleByDpi(kAdvisBenchIconHeight)));
    connect(ui->tableView, &XTableView::sigHoverRow, this, &WigContractAdvisBench::slotHoverRow);

    m_detailPanel = new WigAdvisoryUnitBaseInfo(this, false);
    m_memberPanel = new WigAdvisoryUnitMember(this, false);
    m_packagePanel = new WigPackageInfo(this);
    m_orderListPanel = new WigSelvardSquare(this, false);
    // The order list is not to load by itself; on_pushButton_serviceMore_clicked() tells it which
    // package to show.
    m_orderListPanel->setAutoLoad(false);
    connect(m_detailPanel, &WigAdvisoryUnitBaseInfo::signalFanhui, this,
            &WigContractAdvisBench::slotGotoFirstPage);
    connect(m_memberPanel, &WigAdvisoryUnitMember::signalFanhui, this,
            &WigContractAdvisBench::slotGotoFirstPage);
    connect(m_packagePanel, &WigPackageInfo::signalFanhui, this, &WigContractAdvisBench::slotGotoFirstPage);
    connect(m_orderListPanel, &WigSelvardSquare::signalFanhui, this,
            &WigContractAdvisBench::slotGotoFirstPage);
    for (QWidget *panel :
         {static_cast<QWidget *>(m_detailPanel), static_cast<QWidget *>(m_memberPanel),
          static_cast<QWidget *>(m_packagePanel), static_cast<QWidget *>(m_orderListPanel)}) {
        // The panels lie over the bench, so they must paint their own background or its content
        // would show through.
        panel->setAttribute(Qt::WA_StyledBackground, true);
        panel->setAutoFillBackground(true);
        panel->hide();
    }
    m_chatList = new WigBenchChatList(this);
    ui->verticalLayout_chat->addWidget(m_chatList);
    // The bench filters its own events, which is how eventFilter() gets to see its Show event.
    installEventFilter(this);
}

WigContractAdvisBench::~WigContractAdvisBench() = default;

void WigContractAdvisBench::setAdvisoryPackage(const QString &advisoryUnitId, const QString &packageOrderId)
{
    // Both ids are stored before the requests go out, because getOrderList() reads
    // m_packageOrderId from the member.
    m_advisoryUnitId = advisoryUnitId;
    m_packageOrderId = packageOrderId;
    m_detailPanel->hide();
    m_memberPanel->hide();
    m_option->getLegalAdviserPackageIndex(advisoryUnitId);
    getOrderList();
}

void WigContractAdvisBench::getOrderList()
{
    qCDebug(lcApp) << "WigContractAdvisBench::getOrderList()";
    // Only this button is read: checked asks for 2, the pending orders, and unchecked asks for 1,
    // the finished ones.
    const int finish = ui->toolButton_unFinieh->isChecked() ? kAdvisBenchPending : kAdvisBenchFinished;
    // Asks for page 1 with a new ticket from m_orderRequests. slotOrderList() compares the ticket
    // that comes back, so after a quick switch from pending to finished a late pending reply does
    // not fill the table.
    m_option->orderList(finish, 1, m_packageOrderId, m_orderRequests.next());
}

void WigContractAdvisBench::slideIn(QWidget *panel)
{
    // The panel takes the bench's present size before the slide starts.
    panel->setGeometry(rect());
    SlidePanel::slideIn(panel, this, kAdvisBenchSlideMs);
}

void WigContractAdvisBench::slotGotoFirstPage()
{
    // One slot serves all four panels, as the sender is the panel to close. Called directly rather
    // than through a signal, it has no sender and does nothing.
    if (auto *panel = qobject_cast<QWidget *>(sender()))
        SlidePanel::slideOut(panel, this, kAdvisBenchSlideMs);
}

void WigContractAdvisBench::on_pushButton_benchKhxq_clicked()
{
    // The id is handed over at each opening, since the panel outlives a change of unit in
    // setAdvisoryPackage().
    m_detailPanel->setAdvisoryUnitId(m_advisoryUnitId);
    slideIn(m_detailPanel);
}

void WigContractAdvisBench::on_pushButton_benchKhcy_clicked()
{
    m_memberPanel->setAdvisoryUnitId(m_advisoryUnitId);
    slideIn(m_memberPanel);
}

void WigContractAdvisBench::on_pushButton_benchkTcxq_clicked()
{
    m_packagePanel->setPackageOrderId(m_packageOrderId);
    slideIn(m_packagePanel);
}

void WigContractAdvisBench::on_pushButton_serviceMore_clicked()
{
    m_orderListPanel->showPackageOrders(m_packageOrderId);
    slideIn(m_orderListPanel);
}

void WigContractAdvisBench::on_toolButton_unFinieh_clicked()
{
    // A button changes its check state before it emits clicked, so getOrderList() already reads
    // the new choice.
    getOrderList();
}

void WigContractAdvisBench::on_toolButton_finished_clicked()
{
    getOrderList();
}

void WigContractAdvisBench::on_tableView_doubleClicked(const QModelIndex &index)
{
    // The bench opens nothing itself: the order's id goes out on the shared SelvardGlobal object
    // for its listeners.
    emit SelvardGlobal::instance()->signalShowSquareInfo(m_model->orderAt(index.row()).id, false);
}

void WigContractAdvisBench::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}

void WigContractAdvisBench::slotGetLegalAdviserPackageIndex(bool result,
                                                            const SelvardNet::PackageIndexInfo &info)
{
    if (!result)
        return;
    // A reply without its unit keeps the unit the bench was opened for: a
    // blank one would make the unit's lawyers, asked for meanwhile, look
    // like another unit's answer.
    if (!info.advisoryUnitId.isEmpty())
        m_advisoryUnitId = info.advisoryUnitId;
    // The full name is kept because the label may hold a shortened one; showUnitName() starts from
    // this member each time.
    m_unitName = info.name;
    showUnitName();
    m_chatList->setChatList(info.memberList, {info.teamInfo});
}

void WigContractAdvisBench::slotOrderList(bool result, const SelvardNet::ServiceInfoList &infoList)
{
    // The ticket tells whether this answers the latest order request. A superseded or failed reply
    // leaves the rows as they are.
    if (!m_orderRequests.isCurrent(m_option->replyUserData()) || !result)
        return;
    m_model->setOrders(infoList.list);
}

void WigContractAdvisBench::on_pushButton_benchqyls_clicked()
{
    // Remembers which unit the lawyers are asked for, as the reply carries only the lawyers. If
    // unit A is asked for and the bench moves to B before the answer, slotGetAdvisoryUnitLawyer()
    // finds A against B and drops it.
    m_lawyerUnitId = m_advisoryUnitId;
    m_unitOption->getAdvisoryUnitLawyer(Global::instance()->userInfo().allUserId, m_advisoryUnitId);
}

void WigContractAdvisBench::slotGetAdvisoryUnitLawyer(QVector<Network::LawyerInfo> lawyers)
{
    if (m_lawyerUnitId != m_advisoryUnitId)
        return;
    if (!m_lawyerPicker) {
        // The dialog is created at the first use and kept, so its signal is connected once;
        // connecting at each opening would send the update several times for one choice.
        m_lawyerPicker = new DlgAddPerson(this);
        connect(m_lawyerPicker, &DlgAddPerson::signalChossePerson, this,
                &WigContractAdvisBench::slotChossePerson);
    }
    // Every lawyer of the unit may be taken off here.
    m_lawyerPicker->setSelectedPersons(lawyers, QString());
    m_lawyerPicker->show();
}

void WigContractAdvisBench::slotChossePerson(QVector<Network::LawyerInfo> lawerList)
{
    // The ids of the whole selection are sent, not just the changes; an empty selection sends an
    // empty list.
    QStringList userIds;
    for (const Network::LawyerInfo &lawyer : lawerList)
        userIds << lawyer.allUserId;
    m_unitOption->updateAdvisoryUnitLawyer(Global::instance()->userInfo().allUserId, m_advisoryUnitId,
                                           userIds);
}

void WigContractAdvisBench::slotUpdateAdvisoryUnitLawyer(bool reply)
{
    // The reply changes nothing on the bench, which does not list the lawyers; the user only gets
    // a tip.
    if (reply)
        Global::showInfoTip(QStringLiteral("修改成功"));
    else
        Global::showErrorTip(QStringLiteral("修改失败"));
}

void WigContractAdvisBench::showMemberGuide()
{
    FirstRunGuide::request(ui->pushButton_benchKhcy, KEY_NEW_GUID_UNIT_MEMBER, kAdvisBenchMemberGuideStep);
}

bool WigContractAdvisBench::eventFilter(QObject *watched, QEvent *event)
{
    // Every showing asks again until the guide could be shown once.
    if (watched == this && event->type() == QEvent::Show)
        showMemberGuide();
    // The filter only watches: the event is passed on, so showing the bench goes its normal way.
    return QWidget::eventFilter(watched, event);
}

void WigContractAdvisBench::resizeEvent(QResizeEvent *event)
{
    // Hidden panels are resized too, so all four keep covering the bench.
    for (QWidget *panel : {static_cast<QWidget *>(m_detailPanel), static_cast<QWidget *>(m_memberPanel),
                           static_cast<QWidget *>(m_packagePanel), static_cast<QWidget *>(m_orderListPanel)})
        panel->setGeometry(rect());
    // The room for the name has changed, so it is shortened again from the full text; a wider
    // bench can then show more of it.
    showUnitName();
    QWidget::resizeEvent(event);
}

void WigContractAdvisBench::showUnitName()
{
    elideToLaidOutWidths(this, {{ui->label_benchUnitName, m_unitName}});
}
