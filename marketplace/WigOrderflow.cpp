/*
 * Serves one order at a time and is refilled by each setOrderInfo call, which hands the order to
 * the card, the work area and the chat, then asks for the received files and the conversation
 * list. Both answers arrive later through signals and decide the two red dots. The page outlives
 * the order it shows, so its slots check incoming data against the current order before using it.
 * The result area gets its law case when it is entered, or when an update names the order on show.
 * Order and chat messages come through Global, and the page ignores them while it is hidden.
 */
#include "marketplace/WigOrderflow.h"
#include "ui_WigOrderflow.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/SlidePanel.h"
#include "im/WigSingalChat.h"
#include "im/net/IMServerObject.h"
#include "marketplace/DlgClientFile.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigOrderResultArea.h"
#include "marketplace/WigOrderWorkArea.h"
#include "marketplace/WigSelvardSquareItem.h"
#include "marketplace/net/SelvardOrderOption.h"

#include <QEvent>

namespace {

constexpr int kOrderflowSlideMs = 500;
constexpr uint32_t kConvOneToOne = 1;

} // namespace

WigOrderflow::WigOrderflow(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigOrderflow), m_option(new SelvardOrderOption(this)),
      m_im(new IMServerObject(this))
{
    ui->setupUi(this);
    // Pages slide over their host: they paint their own background.
    setAttribute(Qt::WA_StyledBackground, true);
    m_card = new WigSelvardSquareItem(this, false);
    m_card->setCursor(Qt::PointingHandCursor);
    // The page filters the card's events: a mouse release there ends up in eventFilter, which
    // announces the order's id.
    m_card->installEventFilter(this);
    ui->horizontalLayout_widget->addWidget(m_card);
    m_workArea = new WigOrderWorkArea(this);
    m_resultArea = new WigOrderResultArea(this);
    ui->stackedWidget->addWidget(m_workArea);
    ui->stackedWidget->addWidget(m_resultArea);
    ui->stackedWidget->setCurrentWidget(m_workArea);
    m_chat = new WigSingalChat(this);
    m_chat->setFlag(QStringLiteral("singalGroup"));
    m_chat->hide();
    m_clientFiles = new DlgClientFile(this);
    m_appraisal = new WigEditAppraiseItem(this);
    m_appraisal->hide();
    ui->label_red_point_mark->hide();
    ui->label_red_point_mark_2->hide();

    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigOrderflow::signalReturn);
    connect(m_chat, &WigSingalChat::signalFanhui, this, &WigOrderflow::slotFanui);
    connect(m_workArea, &WigOrderWorkArea::signalGotoResultArea, this, &WigOrderflow::OnGotoResultArea);
    connect(m_option, &SelvardOrderOption::signalGetReceiveFileList, this,
            &WigOrderflow::slotGetReceiveFileList);
    connect(m_im, &IMServerObject::signalGetConvList, this, &WigOrderflow::slotGetConvList);
    Global *hub = Global::instance();
    connect(hub, &Global::signalUpdateOrderMsg, this, &WigOrderflow::slotUpdateOrderMsg);
    connect(hub, &Global::signalUpdateChatMsg, this, &WigOrderflow::slotUpdateChatMsg);
}

WigOrderflow::~WigOrderflow()
{
    // The Ui struct is not a QObject, so no parent frees it; the widgets it points to are deleted
    // with the page.
    delete ui;
}

void WigOrderflow::setOrderInfo(const SelvardNet::orderInfo &info)
{
    const SelvardNet::ServiceDetail &order = info.serviceInfoBean;
    m_lawCaseId = order.lawCaseId;
    // Must be stored before the requests below, because slotGetConvList and slotUpdateOrderMsg
    // compare against it.
    m_info = info;
    m_card->setServiceDetail(order);
    ui->stackedWidget->setCurrentWidget(m_workArea);
    ui->toolButton_workArea->setChecked(true);
    m_workArea->setLawCaseId(m_lawCaseId);
    ui->pushButton_Evaluated->setVisible(order.praise);
    // next() makes a new generation current and sends it along with the request. If order A is
    // replaced by order B before A's files arrive, A's reply still carries the older generation
    // and slotGetReceiveFileList drops it.
    m_option->getReceiveFileList(m_lawCaseId, m_receiveGeneration.next());

    // The chat is addressed to the client's IM account; nothing is looked up.
    ImServerDefine::ConvInfo conversation;
    conversation.conv_id = info.memberAccount;
    conversation.conv_name = order.personName;
    conversation.conv_type = kConvOneToOne;
    m_chat->setFlag(QStringLiteral("singalC2C"));
    m_chat->setConvInfo(conversation);
    // Asked for again with each order, since the unread dot depends on this client's entry in the
    // list.
    m_im->getConvList();
}

void WigOrderflow::slotGetConvList(const QVector<ImServerDefine::ConvInfo> &list)
{
    for (const ImServerDefine::ConvInfo &conversation : list) {
        if (conversation.conv_id == m_info.memberAccount) {
            // The first entry with the client's account decides: 3 unread messages show the dot, 0
            // hides it.
            ui->label_red_point_mark_2->setVisible(conversation.conv_unread_num != 0);
            return;
        }
    }
    // Without a conversation for this client there is nothing unread, and a dot left from the
    // previous order must go.
    ui->label_red_point_mark_2->hide();
}

void WigOrderflow::slotUpdateChatMsg(const ImServerDefine::MsgC2CMsg &msg, bool)
{
    // The chat's own conversation is the yardstick here, so messages from other clients are
    // neither added nor marked.
    if (isHidden() || msg.message_conv_id != m_chat->convInfo().conv_id)
        return;
    m_chat->addChatMsg(msg);
    ui->label_red_point_mark_2->show();
}

void WigOrderflow::on_pushButton_orderChat_clicked()
{
    // Where the one shared slide is busy elsewhere the chat just appears: it
    // must then already cover the page.
    m_chat->setGeometry(rect());
    SlidePanel::slideIn(m_chat, this, kOrderflowSlideMs);
    ui->label_red_point_mark_2->hide();
}

void WigOrderflow::slotFanui()
{
    // The panel to slide out is whichever widget emitted the signal; called directly, the slot has
    // no sender and does nothing.
    if (auto *panel = qobject_cast<QWidget *>(sender()))
        SlidePanel::slideOut(panel, this, kOrderflowSlideMs);
}

void WigOrderflow::resizeEvent(QResizeEvent *event)
{
    // A hidden chat needs no resizing, as on_pushButton_orderChat_clicked fits it to the page
    // before showing it.
    if (m_chat->isVisible())
        m_chat->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void WigOrderflow::on_toolButton_workArea_clicked()
{
    ui->stackedWidget->setCurrentWidget(m_workArea);
}

void WigOrderflow::on_toolButton_resultArea_clicked()
{
    // Asked on each click, so the result area opens as soon as the work area reports its stages
    // finished.
    if (m_workArea->allStagesFinished()) {
        m_resultArea->setLawCaseId(m_lawCaseId);
        ui->stackedWidget->setCurrentWidget(m_resultArea);
        return;
    }
    Global::showErrorTip(tr("完成流程才可以进入结果区"));
    // The click has already moved the check mark, so a refusal has to put it back on the work
    // area's button.
    ui->toolButton_workArea->setChecked(true);
}

void WigOrderflow::OnGotoResultArea()
{
    ui->toolButton_workArea->setChecked(false);
    ui->toolButton_resultArea->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. It still tests the
    // stages and may send the user back.
    on_toolButton_resultArea_clicked();
}

void WigOrderflow::on_pushButton_clientFile_clicked()
{
    m_clientFiles->loadFiles(m_lawCaseId);
    m_clientFiles->show();
}

void WigOrderflow::slotGetReceiveFileList(bool result, const QVector<Network::CaseFile> &files)
{
    // A failed or outdated reply changes neither the stored files nor the dot.
    if (!result || !m_receiveGeneration.isCurrent(m_option->replyUserData()))
        return;
    m_receivedFiles = files;
    ui->label_red_point_mark->setVisible(!files.isEmpty());
}

void WigOrderflow::on_pushButton_Evaluated_clicked()
{
    // The dialog opens when the appraisal's detail has arrived.
    m_appraisal->loadAppraise(m_info.serviceInfoBean.id, QString());
}

bool WigOrderflow::eventFilter(QObject *watched, QEvent *event)
{
    // Releases of any mouse button count. The event is not consumed, so the card still handles it
    // itself.
    if (watched == m_card && event->type() == QEvent::MouseButtonRelease) {
        qCDebug(lcApp) << "infoBean.id = " << m_info.serviceInfoBean.id;
        emit SelvardGlobal::instance()->signalShowSquareInfo(m_info.serviceInfoBean.id, true);
    }
    return QWidget::eventFilter(watched, event);
}

void WigOrderflow::slotUpdateOrderMsg(const QString &id)
{
    // The message names the order by its service id, while the result area is keyed by law case
    // id.
    if (!isHidden() && id == m_info.serviceInfoBean.id)
        m_resultArea->setLawCaseId(m_info.serviceInfoBean.lawCaseId);
}
