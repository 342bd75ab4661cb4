#include "marketplace/WigSelvardBench.h"
#include "ui_WigSelvardBench.h"

#include "common/ElidedText.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/PersonAvatar.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "im/WigBenchChatList.h"
#include "marketplace/BacklogOrdersModel.h"
#include "marketplace/ContractAdvisoryUnitList.h"
#include "marketplace/ContractTable.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigContractPutAway.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigLawyerAppraise.h"
#include "marketplace/WigMyAccount.h"
#include "marketplace/WigPersonalSetting.h"
#include "marketplace/WigSelvardSquare.h"
#include "marketplace/net/SelvardOption.h"

#include <QButtonGroup>
#include <QEvent>

namespace {
constexpr int kBenchSlideMs = 500;
constexpr int kBenchHeadRadius = 8;
constexpr int kBenchIconWidth = 30;
constexpr int kBenchIconHeight = 14;
} // namespace

WigSelvardBench::WigSelvardBench(QWidget *shell)
    : QWidget(shell), ui(std::make_unique<Ui::WigSelvardBench>()), m_shell(shell),
      m_option(new SelvardOption(this)), m_sections(new QButtonGroup(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    connect(m_option, &SelvardOption::signalHetongIndex, this, &WigSelvardBench::slotHetongIndex);
    connect(m_option, &SelvardOption::signalGetServiceTeamList, this,
            &WigSelvardBench::slotGetServiceTeamList);
    installEventFilter(this);
    m_sections->addButton(ui->pushButton_ContractBenchwdzh, PanelAccount);
    m_sections->addButton(ui->pushButton_ContractBenchhtfb, PanelContracts);
    m_sections->addButton(ui->pushButton_ContractBenchWdpj, PanelAppraisals);
    m_sections->addButton(ui->pushButton_ContractBenchgrsz, PanelSettings);
    connect(m_sections, &QButtonGroup::idClicked, this, &WigSelvardBench::slotContractBenchInfo);
    connect(Global::instance(), &Global::signalModifyHead, this, &WigSelvardBench::updateHead);
    ui->label_selvardHead->setFixedSize(scaledAvatarSize47());
    ui->label_selvardVip->hide();
    setUpContractTable(ui->tableView_service);
    ui->tableView_service->setIconSize(QSize(scaleByDpi(kBenchIconWidth), scaleByDpi(kBenchIconHeight)));
    connect(ui->tableView_service, &XTableView::sigHoverRow, this, &WigSelvardBench::slotHoverRow);
    m_model = new BacklogOrdersModel(this);
    ui->tableView_service->setModel(m_model);
    m_unitList = new ContractAdvisoryUnitList(this, false);
    connect(m_unitList, &ContractAdvisoryUnitList::signalMoreUnitList, this,
            [this] { slotContractBenchInfo(PanelUnits); });
    ui->verticalLayout_unit->addWidget(m_unitList);
    m_chatList = new WigBenchChatList(m_shell);
    ui->horizontalLayout_chat->addWidget(m_chatList);
    on_toolButton_order_jxz_clicked();
    for (QWidget *watched : {static_cast<QWidget *>(ui->label_jxz_num),
                             static_cast<QWidget *>(ui->label_yjs_num), static_cast<QWidget *>(ui->frame)})
        watched->installEventFilter(this);
}

WigSelvardBench::~WigSelvardBench() = default;

void WigSelvardBench::setLawyerGrade(int grade)
{
    ui->label_selvardVip->setVisible(grade == 1);
}

void WigSelvardBench::slideIn(QWidget *panel)
{
    // Where the one shared slide is busy, the panel only appears: it must
    // then already cover the shell.
    panel->setGeometry(m_shell->rect());
    SlidePanel::slideIn(panel, m_shell, kBenchSlideMs);
}

void WigSelvardBench::slotGoHomePage()
{
    if (auto *panel = qobject_cast<QWidget *>(sender()))
        SlidePanel::slideOut(panel, m_shell, kBenchSlideMs);
}

WigSelvardSquare *WigSelvardBench::ensureOrderList()
{
    if (!m_orderList) {
        m_orderList = new WigSelvardSquare(m_shell, false);
        m_orderList->setAttribute(Qt::WA_StyledBackground, true);
        connect(m_orderList, &WigSelvardSquare::signalFanhui, this, &WigSelvardBench::slotGoHomePage);
        m_orderList->hide();
    }
    return m_orderList;
}

void WigSelvardBench::OrderMsgReaded(const QString &id)
{
    qCDebug(lcApp) << "WigSelvardBench::OrderMsgReaded";
    ensureOrderList()->markOrderRead(id);
}

QWidget *WigSelvardBench::ensurePanel(int type)
{
    QWidget *panel = nullptr;
    switch (type) {
    case PanelAccount:
        if (!m_account) {
            m_account = new WigMyAccount(m_shell);
            connect(m_account, &WigMyAccount::signalFanhui, this, &WigSelvardBench::slotGoHomePage);
            m_account->hide();
        }
        panel = m_account;
        break;
    case PanelContracts:
        if (!m_contracts) {
            m_contracts = new WigJionUploadContract(m_shell, true);
            connect(m_contracts, &WigJionUploadContract::signalFanhui, this,
                    &WigSelvardBench::slotGoHomePage);
            connect(m_contracts, &WigJionUploadContract::signalPutawayContract, this,
                    &WigSelvardBench::slotPutawayContract);
            m_contracts->hide();
        }
        panel = m_contracts;
        break;
    case PanelAppraisals:
        if (!m_appraisals) {
            m_appraisals = new WigLawyerAppraise(m_shell);
            connect(m_appraisals, &WigLawyerAppraise::signalFanhui, this, &WigSelvardBench::slotGoHomePage);
            m_appraisals->hide();
        }
        panel = m_appraisals;
        break;
    case PanelSettings:
        if (!m_settings) {
            m_settings = new WigPersonalSetting(m_shell);
            connect(m_settings, &WigPersonalSetting::signalFanhui, this, &WigSelvardBench::slotGoHomePage);
            m_settings->hide();
        }
        panel = m_settings;
        break;
    case PanelOrders:
        panel = m_orderList; // made by ensureOrderList
        break;
    case PanelUnits:
        if (!m_fullUnitList) {
            m_fullUnitList = new ContractAdvisoryUnitList(m_shell, true);
            connect(m_fullUnitList, &ContractAdvisoryUnitList::signalFanhui, this,
                    &WigSelvardBench::slotGoHomePage);
            m_fullUnitList->hide();
        }
        panel = m_fullUnitList;
        break;
    default:
        break;
    }
    return panel;
}

void WigSelvardBench::slotContractBenchInfo(int type)
{
    QWidget *panel = ensurePanel(type);
    if (!panel)
        return;
    if (type == PanelAccount)
        m_account->loadFirstPage();
    else if (type == PanelUnits)
        m_fullUnitList->setPackageOrders(m_packageOrders);
    slideIn(panel);
}

void WigSelvardBench::slotHetongIndex(bool result, int doingNum, int finishNum,
                                      const QVector<SelvardNet::ServiceInfo> &doing,
                                      const QVector<SelvardNet::ServiceInfo> &finished,
                                      const QVector<SelvardNet::PackageOrderInfo> &packageList)
{
    if (!result)
        return;
    ui->label_jxz_num->setText(QString::number(doingNum));
    ui->label_yjs_num->setText(QString::number(finishNum));
    m_doingOrders = doing;
    m_finishedOrders = finished;
    m_packageOrders = packageList;
    // Each index shows the orders in progress; the tabs keep their state.
    m_model->setOrders(m_doingOrders);
    m_unitList->setPackageOrders(packageList);
}

void WigSelvardBench::slotGetServiceTeamList(bool result,
                                             const QVector<FriendNet::FriendGroupMember> &members,
                                             const QVector<FriendNet::FriendGroup> &teams)
{
    if (result)
        m_chatList->setChatList(members, teams);
}

void WigSelvardBench::showOrders(bool finished)
{
    ui->toolButton_order_jxz->setChecked(!finished);
    ui->toolButton_order_yjs->setChecked(finished);
    m_model->setOrders(finished ? m_finishedOrders : m_doingOrders);
    ui->tableView_service->scrollToTop();
    ui->label_jxz_num->setProperty("checked", !finished);
    ui->label_yjs_num->setProperty("checked", finished);
    repolishWidget(ui->label_jxz_num);
    repolishWidget(ui->label_yjs_num);
}

void WigSelvardBench::on_toolButton_order_jxz_clicked()
{
    showOrders(false);
}

void WigSelvardBench::on_toolButton_order_yjs_clicked()
{
    showOrders(true);
}

void WigSelvardBench::on_pushButton_serviceMore_clicked()
{
    ensureOrderList();
    slotContractBenchInfo(PanelOrders);
}

void WigSelvardBench::on_tableView_service_doubleClicked(const QModelIndex &index)
{
    emit SelvardGlobal::instance()->signalShowSquareInfo(m_model->orderAt(index.row()).id, false);
}

void WigSelvardBench::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}

void WigSelvardBench::slotPutawayContract(QString id)
{
    if (!m_listingForm) {
        m_listingForm = new WigContractPutAway(m_shell);
        connect(m_listingForm, &WigContractPutAway::signalFanhui, this, &WigSelvardBench::slotGoHomePage);
        connect(m_listingForm, &WigContractPutAway::signalUpdateContractList, m_contracts,
                &WigJionUploadContract::updatContractList);
        m_listingForm->hide();
    }
    m_listingForm->loadContract(id);
    slideIn(m_listingForm);
}

void WigSelvardBench::updateHead()
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    const QString path = PersonAvatar::cachePath(user.allUserId);
    if (path.isEmpty() || user.headUrl.isEmpty()) {
        setHeadPixmap(path);
        return;
    }
    // Always fetched again: the head may have changed on another device.
    PersonAvatar::fetch(user.headUrl, path, this, [this](QString done) { setHeadPixmap(done); });
}

void WigSelvardBench::setHeadPixmap(QString path)
{
    ui->label_selvardHead->setPixmap(loadAvatarPixmap(path, ui->label_selvardHead->size(), kBenchHeadRadius));
    ui->label_selvardHead->update();
}

bool WigSelvardBench::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        m_option->hetongIndex();
        m_option->getServiceTeamList();
        showNameAndOffice();
        updateHead();
    } else if (event->type() == QEvent::MouseButtonPress && watched == ui->frame) {
        emit signalShowPersonalHomePage();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_jxz_num)
            on_toolButton_order_jxz_clicked();
        else if (watched == ui->label_yjs_num)
            on_toolButton_order_yjs_clicked();
    }
    return QWidget::eventFilter(watched, event);
}

QList<QWidget *> WigSelvardBench::panels() const
{
    QList<QWidget *> list;
    for (QWidget *panel : std::initializer_list<QWidget *>{m_account, m_contracts, m_appraisals, m_settings,
                                                           m_orderList, m_fullUnitList, m_listingForm}) {
        if (panel)
            list << panel;
    }
    return list;
}

void WigSelvardBench::resizeEvent(QResizeEvent *event)
{
    for (QWidget *panel : panels())
        panel->setGeometry(m_shell->rect());
    QWidget::resizeEvent(event);
    showNameAndOffice();
}

void WigSelvardBench::showNameAndOffice()
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    elideToLaidOutWidths(ui->frame_contractBenchHead, {{ui->label_selvardName, user.realname},
                                                       {ui->label_selvardOffice, user.allOfficeName}});
}
