/*
 * Holds the current order in m_info and turns it into what the card, answers, editor and action
 * bar show. A button signal lands in an On... slot, which shows the progress and sends a request
 * through m_option. The reply comes back to another slot; for accept, reject, price and confirm a
 * success asks for the order again, and OnOrderInfo feeds the fresh copy to setOrderInfo, which
 * redraws everything. The request slots read the order id, model and price from m_info and
 * m_price, so setOrderInfo has to run before the buttons mean anything.
 */
#include "marketplace/WigOrderBase.h"

#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/SelvardOrderLook.h"
#include "marketplace/WigAnswerProcess.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigEvaluatedItem.h"
#include "marketplace/WigLawyerAnswers.h"
#include "marketplace/WigOrderMsg.h"
#include "marketplace/WigOrderOperating.h"
#include "marketplace/net/SelvardOption.h"

#include <QVBoxLayout>

namespace {

// Placeholder of the answer editor for orders that are not addressed to one lawyer; setOrderInfo
// clears it for addressed ones.
const QString kOrderAnswerHint =
    QStringLiteral("请您根据用户所提交的问题，进行详细的解答，解答的越全面被用户选“中标”机率越高。");
constexpr int kOrderAddressedModel = 0;
constexpr int kOrderOpenModel = 1;
constexpr int kOrderWaitingStatus = 1;
constexpr int kOrderHandedBackStatus = 5;

} // namespace

WigOrderBase::WigOrderBase(QWidget *parent)
    : QWidget(parent), m_card(new WigOrderMsg(this)), m_answers(new WigAnswerProcess(this)),
      m_editor(new WigLawyerAnswers(this)), m_actions(new WigOrderOperating(this)),
      m_option(new SelvardOption(this)), m_grabbedNotice(new MessageBox(this)),
      m_evaluated(new WigEvaluatedItem(this)), m_appraise(new WigEditAppraiseItem(this)), m_page(parent)
{
    setObjectName(QStringLiteral("WigOrderBase"));
    // These three exist from the start but stay out of sight: the notice waits for a successful
    // grab, the evaluation entry for setOrderInfo to find praise on an own order, and the
    // appraisal dialog for its detail.
    m_grabbedNotice->hide();
    m_evaluated->hide();
    m_appraise->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(26, 9, 26, 26);
    layout->setSpacing(scaleByDpi(15));
    // The card, the action bar and the evaluation entry sit in a nested layout without spacing so
    // that they read as one block; the scaled gap of 15 applies only between that block, the
    // answers and the editor.
    auto *head = new QVBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    head->addWidget(m_card);
    head->addWidget(m_actions);
    head->addWidget(m_evaluated);
    layout->addLayout(head);
    layout->addWidget(m_answers);
    layout->addWidget(m_editor);
    layout->addStretch();

    connect(m_editor, &WigLawyerAnswers::signalAnswer, this, &WigOrderBase::OnAnswer);
    connect(m_actions, &WigOrderOperating::signalOrderNow, this, &WigOrderBase::OnOrderNow);
    connect(m_actions, &WigOrderOperating::signalOrderReject, this, &WigOrderBase::OnOrderReject);
    connect(m_actions, &WigOrderOperating::signalGradOrder, this, &WigOrderBase::OnGradOrder);
    connect(m_actions, &WigOrderOperating::signalModifyPrice, this, &WigOrderBase::OnModifyPrice);
    connect(m_actions, &WigOrderOperating::signalConfirmService, this, &WigOrderBase::OnConfirmService);
    connect(m_evaluated, &WigEvaluatedItem::signalEvaluatedItemClicked, this,
            &WigOrderBase::OnEvaluatedItemClicked);
    connect(m_option, &SelvardOption::signalAddServiceReply, this, &WigOrderBase::OnAddServiceReply);
    connect(m_option, &SelvardOption::signalRobbingOrder, this, &WigOrderBase::OnRobbingOrder);
    connect(m_option, &SelvardOption::signalUpdateAcceptService, this, &WigOrderBase::OnUpdateAcceptService);
    connect(m_option, &SelvardOption::signalLawyerAcceptStatus, this, &WigOrderBase::OnLawyerAcceptStatus);
    connect(m_option, &SelvardOption::signalOrderInfo, this, &WigOrderBase::OnOrderInfo);
    connect(m_option, &SelvardOption::signalConfirmService, this, &WigOrderBase::OnNetConfirmService);
    // This signal comes from a shared object and may name another order, so the slot compares ids.
    // Qt drops the connection when this widget is destroyed.
    connect(Global::instance(), &Global::signalUpdateOrderMsg, this, &WigOrderBase::slotUpdateOrderMsg);
}

// Service types 3 and 6 are handled as contracts: after a grab, or once handed back, such an order
// is announced through signalShowSquareInfo.
bool WigOrderBase::isContractOrder() const
{
    const int type = m_info.serviceInfoBean.serviceType;
    return type == 3 || type == 6;
}

// Redraws the whole body from one order, and runs again on every successful re-read, so most parts
// are set both ways (show or hide) to undo what the previous state left. The order of steps
// matters for the editor: its visibility and its first-answer confirmation are set early and
// overruled further down.
void WigOrderBase::setOrderInfo(const SelvardNet::orderInfo &info)
{
    m_info = info;
    const SelvardNet::ServiceDetail &order = info.serviceInfoBean;
    // Kept apart from m_info because accepting and rejecting both send this price along.
    m_price = order.percentage;
    m_card->setOrderInfo(info, false);

    m_answers->clear();
    if (info.replys.isEmpty())
        m_answers->hide();
    else
        m_answers->setReplies(info.replys);
    // A quote counts only when it is set and differs from the order's price: with a price of 300,
    // a quote of 500 is shown, while 300 or 0 hides the quote.
    if (info.quoteBean.price != 0 && info.quoteBean.price != m_price)
        m_answers->showQuote(info.quoteBean.price);
    else
        m_answers->hideQuote();

    if (info.sureSevice)
        m_actions->showConfirmService();
    else
        m_actions->hideConfirmService();
    m_actions->setPriceAndType(m_price, order.serviceType);
    if (info.quote)
        m_actions->showQuoteButtons();
    else
        m_actions->hideQuoteButtons();
    m_editor->setVisible(!info.noReply);
    if (info.word.isEmpty())
        m_actions->hideWord();
    else
        m_actions->showWord(info.word);
    m_editor->setServiceType(order.serviceType);
    applyOrderButtons();
    // Has to follow the setVisible above, since it overrules noReply. An order with an empty
    // allUserId belongs to nobody yet and keeps the editor as noReply left it.
    const bool own = SelvardOrderLook::isOwnOrder(order.allUserId);
    if (!order.allUserId.isEmpty() && !own)
        m_editor->hide(); // the order went to another lawyer
    m_actions->updateFrames();
    m_evaluated->setVisible(own && order.praise);
    // Runs after applyOrderButtons, so for an addressed order this false wins over the
    // confirmation that service type 1 may just have switched on.
    if (order.model == kOrderAddressedModel) {
        m_editor->setPlaceholderText(QString());
        m_editor->setConfirmFirstAnswer(false);
    } else {
        m_editor->setPlaceholderText(kOrderAnswerHint);
    }
}

// Chooses the grab, accept and reject buttons from service type, status and model. For example,
// type 2 with status 1 and model 1 starts the grab countdown if compete and grabbingButton are
// both set, and otherwise offers accept alone; with model 0 it offers accept and reject. Once the
// status is no longer 1, the known types offer none of the three.
void WigOrderBase::applyOrderButtons()
{
    const SelvardNet::ServiceDetail &order = m_info.serviceInfoBean;
    const bool waiting = order.status == kOrderWaitingStatus;
    const bool grabbable = m_info.compete && m_info.grabbingButton;
    const auto show = [this](bool grab, bool now, bool reject) {
        if (!grab)
            m_actions->hideGrab();
        if (now)
            m_actions->showOrderNow();
        else
            m_actions->hideOrderNow();
        if (reject)
            m_actions->showReject();
        else
            m_actions->hideReject();
    };
    switch (order.serviceType) {
    // Type 1 is served by writing an answer, so it has no buttons here; the editor asks for
    // confirmation only while the order has no reply.
    case 1:
        show(false, false, false);
        m_editor->setConfirmFirstAnswer(m_info.replys.isEmpty());
        break;
    case 2:
    case 4:
    case 8:
        if (waiting && order.model == kOrderAddressedModel)
            show(false, true, true);
        else if (waiting && order.model == kOrderOpenModel && grabbable)
            m_actions->startGrabCountdown();
        else if (waiting && order.model == kOrderOpenModel)
            show(false, true, false);
        else
            show(false, false, false);
        break;
    case 3:
    case 6:
        // Contract types never get the plain accept button here: an addressed one can only be
        // rejected, and an open one can only be grabbed.
        if (waiting && order.model == kOrderAddressedModel)
            show(false, false, true);
        else if (waiting && order.model == kOrderOpenModel && grabbable)
            m_actions->startGrabCountdown();
        else
            show(false, false, false);
        break;
    default:
        break; // kinds the page does not know keep their buttons
    }
}

// Centres the progress on the page given as parent, not on this widget, which can be taller than
// the visible part. The parent is dereferenced here, so it must not be null.
void WigOrderBase::showProgress()
{
    Global::showProgress(m_page->mapToGlobal(m_page->rect().center()));
}

// The answer arrives in OnOrderInfo, which also takes the progress down.
void WigOrderBase::reread()
{
    m_option->orderInfo(m_info.serviceInfoBean.id);
}

// Addressed orders are answered through updateAcceptService and open ones through
// lawyerAcceptStatus; their replies come to different slots but end in the same onActionDone.
bool WigOrderBase::answerOrder(const QString &option, bool accept, int price)
{
    const SelvardNet::ServiceDetail &order = m_info.serviceInfoBean;
    if (order.model == kOrderAddressedModel)
        m_option->updateAcceptService(order.id, option, accept, price);
    else if (order.model == kOrderOpenModel)
        m_option->lawyerAcceptStatus(order.id, option, accept, price);
    else
        return false;
    return true;
}

// The reply arrives in OnRobbingOrder, which treats contracts differently from other orders.
void WigOrderBase::OnGradOrder()
{
    showProgress();
    m_option->robbingOrder(m_info.serviceInfoBean.id, QString(), QString());
}

void WigOrderBase::OnOrderNow()
{
    // The model is tested before the progress appears: for any other model answerOrder sends
    // nothing, and no reply would come to hide the progress again.
    if (m_info.serviceInfoBean.model == kOrderAddressedModel ||
        m_info.serviceInfoBean.model == kOrderOpenModel) {
        showProgress();
        answerOrder(QString(), true, m_price);
    }
}

void WigOrderBase::OnOrderReject()
{
    if (m_info.serviceInfoBean.model == kOrderAddressedModel ||
        m_info.serviceInfoBean.model == kOrderOpenModel) {
        showProgress();
        answerOrder(QString(), false, m_price);
    }
}

// The new price goes straight into the request and m_price keeps the old one until the re-read
// order brings the service's figure. Changing 300 to 450 sends accept as true for an addressed
// order and as false for an open one, with 450 in both cases.
void WigOrderBase::OnModifyPrice(int price, QString description)
{
    const int model = m_info.serviceInfoBean.model;
    if (model == kOrderAddressedModel || model == kOrderOpenModel) {
        showProgress();
        // An open order's new price goes out as a counter-offer, not an acceptance.
        answerOrder(description, model == kOrderAddressedModel, price);
    }
}

void WigOrderBase::OnConfirmService()
{
    showProgress();
    m_option->confirmService(m_info.serviceInfoBean.id);
}

void WigOrderBase::OnAnswer(QString text, QStringList files)
{
    showProgress();
    m_option->addServiceReply(text, m_info.serviceInfoBean.id, m_info.serviceInfoBean.personInfoId, files);
}

// On success the progress is left up on purpose: it covers the re-read too, and OnOrderInfo hides
// it. A failure sends no further request, so it must be hidden here.
void WigOrderBase::onActionDone(bool result)
{
    if (!result) {
        Global::hideProgress();
        return;
    }
    reread();
}

void WigOrderBase::OnUpdateAcceptService(bool result)
{
    onActionDone(result);
}

void WigOrderBase::OnLawyerAcceptStatus(bool result)
{
    onActionDone(result);
}

void WigOrderBase::OnNetConfirmService(bool result)
{
    onActionDone(result);
}

void WigOrderBase::OnRobbingOrder(bool result)
{
    Global::hideProgress();
    if (!result)
        return;
    m_grabbedNotice->setText(QStringLiteral("抢单后，请您注意保持电话通畅，接听平台来电。"),
                             QStringLiteral("关闭"));
    m_grabbedNotice->show();
    // A contract is handed over by signal with its id; other orders stay on this page and are read
    // again, which needs the progress back because it was hidden above.
    if (isContractOrder()) {
        emit SelvardGlobal::instance()->signalShowSquareInfo(m_info.serviceInfoBean.id, false);
    } else {
        showProgress();
        reread();
    }
}

void WigOrderBase::OnAddServiceReply(bool result, const SelvardNet::ReplyInfo &info)
{
    Global::hideProgress();
    // A failed answer stays in the editor, so nothing the lawyer wrote is lost.
    if (!result)
        return;
    // The new reply is appended directly, without reading the order again. The show is needed
    // because setOrderInfo hides the answers while there are none, and from now on there is a
    // first answer, so the editor stops asking for confirmation.
    m_answers->show();
    m_answers->addReply(info);
    m_editor->clearAnswer();
    m_editor->setConfirmFirstAnswer(false);
}

// A failed read leaves the previous order on display. The progress is hidden first in either case,
// as this slot ends the chain begun by an action.
void WigOrderBase::OnOrderInfo(bool result, const SelvardNet::orderInfo &info)
{
    Global::hideProgress();
    if (!result)
        return;
    setOrderInfo(info);
    if (isContractOrder() && info.serviceInfoBean.status == kOrderHandedBackStatus)
        emit SelvardGlobal::instance()->signalShowSquareInfo(info.serviceInfoBean.id, false);
}

void WigOrderBase::OnEvaluatedItemClicked()
{
    // The dialog opens when the appraisal's detail has arrived.
    m_appraise->loadAppraise(m_info.serviceInfoBean.id, QString());
}

void WigOrderBase::slotUpdateOrderMsg(QString id)
{
    // Before any order is set, the stored id is empty too; without the first test an empty id
    // would match it and request an order without an id.
    if (!id.isEmpty() && id == m_info.serviceInfoBean.id)
        reread();
}
