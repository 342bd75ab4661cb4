/*
 * Shows a client's appraisal of an order and lets the lawyer answer it. loadAppraise only sends
 * the request; the detail reply fills the widgets and opens the dialog, so a failed read opens
 * nothing. Exactly one of the answer and editor frames is switched on, decided by whether the
 * detail holds an answer. After an answer is accepted the detail is read again, and that reply
 * switches to the answer view.
 */
#include "marketplace/WigEditAppraiseItem.h"
#include "ui_WigEditAppraiseItem.h"

#include "common/Global.h"
#include "common/WigAdviserStarClass.h"
#include "marketplace/WigOrderMsg.h"
#include "marketplace/net/SelvardOption.h"

WigEditAppraiseItem::WigEditAppraiseItem(QWidget *parent)
    : CommonDialog(QStringLiteral("评价详情"), parent), ui(std::make_unique<Ui::WigEditAppraiseItem>()),
      m_option(new SelvardOption(this))
{
    setObjectName(QStringLiteral("WigEditAppraiseItem"));
    setupForm(*ui);
    setTitle(QStringLiteral("评价详情"));
    m_order = new WigOrderMsg(this);
    ui->horizontalLayout_orderDetail->addWidget(m_order);
    m_stars = new WigAdviserStarClass(this);
    m_stars->setReadOnly();
    ui->horizontalLayout_star->addWidget(m_stars);
    connect(m_option, &SelvardOption::signalPraiseDetailInfo, this,
            &WigEditAppraiseItem::slotPraiseDetailInfo);
    connect(m_option, &SelvardOption::signalLawyerReplyPraise, this,
            &WigEditAppraiseItem::slotLawyerReplyPraise);
}

WigEditAppraiseItem::~WigEditAppraiseItem() = default;

void WigEditAppraiseItem::loadAppraise(const QString &serviceId, const QString &appraiseId)
{
    m_serviceId = serviceId;
    m_appraiseId = appraiseId;
    // Hides the previous order's answer until the new detail arrives.
    showReplied(false);
    m_option->praiseDetailInfo(serviceId);
}

void WigEditAppraiseItem::showReplied(bool replied)
{
    ui->frame_reply->setVisible(replied);
    ui->frame_replying->setVisible(!replied);
}

void WigEditAppraiseItem::slotPraiseDetailInfo(bool result, const SelvardNet::AppraiseInfo &info,
                                               const SelvardNet::ServiceDetail &order)
{
    if (!result)
        return;
    // The id from the detail replaces the caller's, which may be empty;
    // on_pushButton_reply_clicked sends the answer to this one.
    m_appraiseId = info.id;
    m_order->setServiceDetail(order, true);
    ui->label_yhpj_content->setText(info.content);
    ui->label_appraiseDateTime_2->setText(info.create);
    ui->label_myReply->setText(info.lawyerReply);
    ui->label_appraiseDateTime->setText(info.laywerReplyTime);
    m_stars->setStarCount(info.score);
    showReplied(!info.lawyerReply.isEmpty());
    // The editor keeps a refused answer; it empties when the dialog opens.
    if (!isVisible())
        show();
}

void WigEditAppraiseItem::showEvent(QShowEvent *event)
{
    // The re-read after an answer finds the dialog visible and does not call show(), so it does
    // not come through here.
    ui->textEdit_MyReply->clear();
    CommonDialog::showEvent(event);
}

void WigEditAppraiseItem::on_pushButton_reply_clicked()
{
    const QString text = ui->textEdit_MyReply->toPlainText();
    if (text.isEmpty()) {
        Global::showErrorTip(tr("回复内容不能为空"));
        return;
    }
    m_option->lawyerReplyPraise(m_appraiseId, text);
}

void WigEditAppraiseItem::slotLawyerReplyPraise(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("添加回复失败"));
        return;
    }
    showReplied(false);
    // The new answer's text and time are shown as the service returns them, not copied from the
    // editor.
    m_option->praiseDetailInfo(m_serviceId);
    Global::showInfoTip(tr("回复成功"));
}
