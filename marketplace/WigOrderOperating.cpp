/*
 * Turns clicks on an order's action buttons into signals that the owner of the widget handles. The
 * owner picks the buttons through the show and hide methods; these leave the surrounding frames
 * alone, so updateFrames has to run after a round of changes. A click first passes the modal
 * question in confirm, except on the price button, which opens m_modifyPrice and waits for that
 * panel's own signal. The grab button can also be locked by startGrabCountdown, after which
 * OnTimerOut counts m_countdown down and unlocks it.
 */
#include "marketplace/WigOrderOperating.h"

#include "common/MessageBox.h"
#include "marketplace/WigModifyPrice.h"
#include "ui_WigOrderOperating.h"

#include <QTimer>

namespace {
const QString kOrderSureToServe = QStringLiteral("您是否详细了解用户需求，确定为该用户服务。");
}

WigOrderOperating::WigOrderOperating(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigOrderOperating), m_modifyPrice(new WigModifyPrice(this)),
      m_countdownTimer(new QTimer(this))
{
    // setupUi also connects the on_<object>_clicked slots by object name, so renaming a button in
    // the form without renaming its slot leaves that button dead.
    ui->setupUi(this);
    m_modifyPrice->hide();
    // Kept before any countdown rewrites the caption; each tick builds its text from this copy, so
    // the suffixes never pile up.
    m_grabText = ui->pushButton_order_grad->text();
    connect(m_countdownTimer, &QTimer::timeout, this, &WigOrderOperating::OnTimerOut);
    connect(m_modifyPrice, &WigModifyPrice::signalConfirmModifyPrice, this,
            &WigOrderOperating::OnConfirmModifyPrice);
}

WigOrderOperating::~WigOrderOperating()
{
    // The form object is no QObject and has no parent to delete it. The price panel and the timer
    // are children of this widget and go with it.
    delete ui;
}

void WigOrderOperating::showQuoteButtons()
{
    ui->pushButton_confirm_quotation->show();
    ui->pushButton_modify_price->show();
}

void WigOrderOperating::hideQuoteButtons()
{
    ui->pushButton_confirm_quotation->hide();
    ui->pushButton_modify_price->hide();
}

void WigOrderOperating::showConfirmService()
{
    ui->pushButton_confirm_service->show();
}

void WigOrderOperating::hideConfirmService()
{
    ui->pushButton_confirm_service->hide();
}

void WigOrderOperating::showOrderNow()
{
    ui->pushButton_order_now->show();
}

void WigOrderOperating::hideOrderNow()
{
    ui->pushButton_order_now->hide();
}

void WigOrderOperating::showReject()
{
    ui->pushButton_order_reject->show();
}

void WigOrderOperating::hideReject()
{
    ui->pushButton_order_reject->hide();
}

void WigOrderOperating::hideGrab()
{
    ui->pushButton_order_grad->hide();
}

void WigOrderOperating::showWord(const QString &word)
{
    ui->label_order_word->clear();
    ui->label_order_word->setText(word);
    ui->label_order_word->show();
}

void WigOrderOperating::hideWord()
{
    ui->label_order_word->hide();
}

void WigOrderOperating::setPriceAndType(int price, int serviceType)
{
    m_price = price;
    m_serviceType = serviceType;
}

QString WigOrderOperating::serviceTypeName() const
{
    // Codes outside the listed ones, 5 and 7 among them, and the initial 0 give an empty name,
    // which the price panel then receives as it is.
    switch (m_serviceType) {
    case 1:
        return QStringLiteral("图文咨询");
    case 2:
        return QStringLiteral("电话咨询");
    case 3:
        return QStringLiteral("合同代写");
    case 4:
        return QStringLiteral("见面预约");
    case 6:
        return QStringLiteral("合同审核");
    case 8:
        return QStringLiteral("视频咨询");
    default:
        return QString();
    }
}

// Leaves the grab button as the only one of the six in view and locks it. Calling it again during
// a countdown begins anew from kGrabCountdown, because starting a running QTimer restarts it.
void WigOrderOperating::startGrabCountdown()
{
    ui->pushButton_order_grad->show();
    for (QWidget *other :
         {ui->pushButton_order_now, ui->pushButton_order_reject, ui->pushButton_confirm_service,
          ui->pushButton_confirm_quotation, ui->pushButton_modify_price})
        other->hide();
    ui->pushButton_order_grad->setEnabled(false);
    m_countdown = kGrabCountdown;
    // The first timeout comes a full second later, so the starting number is written by hand: the
    // caption shows (10) at once, then (9) after the first tick.
    showGrabText();
    m_countdownTimer->start(1000);
}

void WigOrderOperating::showGrabText()
{
    // arg applies to the suffix literal alone, so a percent sign in the caption would not be taken
    // for a placeholder.
    ui->pushButton_order_grad->setText(m_grabText + QStringLiteral(" (%1)").arg(m_countdown));
}

void WigOrderOperating::OnTimerOut()
{
    --m_countdown;
    showGrabText();
    // The tenth tick brings 10 down to 0: the timer stops, the button unlocks and the plain
    // caption replaces the (0) written just above.
    if (m_countdown <= 0) {
        m_countdownTimer->stop();
        ui->pushButton_order_grad->setEnabled(true);
        ui->pushButton_order_grad->setText(m_grabText);
        m_countdown = kGrabCountdown;
    }
}

void WigOrderOperating::updateFrames()
{
    // isHidden tells whether the widget itself was hidden, whereas isVisible is also false under a
    // hidden parent. With isVisible, a bar once collapsed would find its buttons invisible and
    // never open again.
    ui->frame_operat_top->setVisible(!ui->label_order_word->isHidden());
    bool anyButton = false;
    for (QWidget *button :
         {ui->pushButton_order_grad, ui->pushButton_confirm_service, ui->pushButton_confirm_quotation,
          ui->pushButton_modify_price, ui->pushButton_order_now, ui->pushButton_order_reject})
        anyButton = anyButton || !button->isHidden();
    ui->frame_operat_buttom->setVisible(anyButton);
    ui->frame_order_opera_bg->setVisible(!ui->frame_operat_top->isHidden() || anyButton);
}

bool WigOrderOperating::confirm(const QString &text)
{
    // exec blocks until the question is answered; a result other than Accepted counts as a no, and
    // the caller then emits nothing.
    MessageBox box(this);
    box.setText(text, tr("确定"));
    box.setCancelText(QStringLiteral("取消"));
    return box.exec() == QDialog::Accepted;
}

void WigOrderOperating::on_pushButton_order_grad_clicked()
{
    if (confirm(kOrderSureToServe))
        emit signalGradOrder();
}

void WigOrderOperating::on_pushButton_order_now_clicked()
{
    if (confirm(kOrderSureToServe))
        emit signalOrderNow();
}

// Accepting the quote emits the same signal as the order-now button, so a receiver cannot tell the
// two apart; only the question differs.
void WigOrderOperating::on_pushButton_confirm_quotation_clicked()
{
    if (confirm(QStringLiteral("您接受报价后，在服务过程无法更改服务费用，是否接受该报价")))
        emit signalOrderNow();
}

void WigOrderOperating::on_pushButton_order_reject_clicked()
{
    if (confirm(QStringLiteral("用户在平台仔细筛选，选择最满意的律师为其服务，您确定要残忍拒绝吗？")))
        emit signalOrderReject();
}

void WigOrderOperating::on_pushButton_confirm_service_clicked()
{
    if (confirm(QStringLiteral("确定要确认服务吗？")))
        emit signalConfirmService();
}

void WigOrderOperating::on_pushButton_modify_price_clicked()
{
    // The panel is filled on each opening from the last setPriceAndType call. A confirmed new
    // price is passed on but not stored in m_price, so the owner has to call setPriceAndType again
    // for the next opening to show it.
    m_modifyPrice->setInfo(QStringLiteral("修改价格"), serviceTypeName(), m_price);
    m_modifyPrice->show();
}

void WigOrderOperating::OnConfirmModifyPrice(int price, QString description)
{
    m_modifyPrice->close();
    emit signalModifyPrice(price, description);
}
