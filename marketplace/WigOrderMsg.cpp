/*
 * Fills the order card from data handed to it. setServiceDetail draws the request itself and
 * resets the parts that depend on the wider order; setOrderInfo calls it first and then adds the
 * supplements and the mark of a differing quote. The avatar comes later through a callback, and
 * the brief line is elided again by the event filter when its label is resized.
 */
#include "marketplace/WigOrderMsg.h"

#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "marketplace/SelvardAvatar.h"
#include "marketplace/SelvardOrderLook.h"
#include "marketplace/SquareOrderFiles.h"
#include "marketplace/WigQuestionSupp.h"
#include "ui_WigOrderMsg.h"

#include <QEvent>
#include <QPointer>

namespace {

// Shows the label with its picture when the text is not empty.
void showContractFact(QLabel *label, QLabel *picture, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
    picture->setVisible(!text.isEmpty());
}

} // namespace

WigOrderMsg::WigOrderMsg(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigOrderMsg), m_files(new WidAddFile(buildTempDataSubdir(), this, false))
{
    ui->setupUi(this);
    ui->gridLayout_file_list->addWidget(m_files);
    ui->label_msg_content->installEventFilter(this);
}

WigOrderMsg::~WigOrderMsg()
{
    delete ui;
}

void WigOrderMsg::setServiceDetail(const SelvardNet::ServiceDetail &detail, bool brief)
{
    ui->label_msg_area->setText(detail.provinceStr + detail.cityStr);
    ui->label_msg_name->setText(detail.personName);
    ui->label_msg_time->setText(detail.createdStr);
    m_brief = brief;
    if (brief) {
        // Kept whole in m_briefLine because the label holds only the shortened text, from which a
        // wider label could not recover the rest.
        m_briefLine = SelvardOrderLook::firstLine(detail.content);
        elideLabelText(ui->label_msg_content, m_briefLine);
        ui->frame_file_list->hide();
    } else {
        ui->label_msg_content->setText(detail.content);
    }
    ui->label_msg_order_num->setText(detail.orderNum);
    ui->label_msg_server_type->setText(detail.serviceTypeStr);
    ui->label_msg_price->setText(QStringLiteral("￥") + QString::number(detail.percentage));

    // Remembers which picture the card wants now. If the card is filled with another order before
    // the load finishes, the late callback finds a different url and is ignored; the QPointer
    // covers a card destroyed in the meantime.
    m_avatarUrl = detail.personHeadImage;
    QPointer<WigOrderMsg> self(this);
    const QString url = detail.personHeadImage;
    SelvardAvatar::load(url, this, [self, url](QString path) {
        if (self && self->m_avatarUrl == url)
            self->OnImageFinish(path);
    });

    // An order that belongs to a package shows the package icon in place of a price.
    const bool package = !detail.packageOrderId.isEmpty();
    ui->label_msg_price->setVisible(!package);
    ui->label_packge_icon->setVisible(package);
    ui->label_modify_price->hide();
    ui->label_modify_price_pic->hide();
    // Supplements are not part of ServiceDetail, so the frame is hidden here and setOrderInfo
    // shows it again when there are some; the call order there depends on this.
    ui->frame_question_supp->hide();

    m_files->setFileList(detail.fileList, true, false);

    // The full number appears only on the lawyer's own orders. Otherwise the first three digits
    // are followed by eight fixed stars, so 12345678901 reads 123********.
    if (SelvardOrderLook::isOwnOrder(detail.allUserId))
        ui->label_msg_phone->setText(detail.phone);
    else
        ui->label_msg_phone->setText(detail.phone.left(3) + QStringLiteral("********"));
    // Status 2 asks for the Won wording and any other status for Commissioned; an empty result
    // means no badge at all.
    const QString badge = SelvardOrderLook::holderBadge(detail.allUserId, detail.status,
                                                        detail.status == 2 ? SelvardOrderLook::Won
                                                                           : SelvardOrderLook::Commissioned);
    ui->label_item_win_bid->setVisible(!badge.isEmpty());
    if (!badge.isEmpty()) {
        // The badge picture is chosen by the style sheet from this property, hence the repolish
        // after it.
        ui->label_item_win_bid->setProperty("showProperty", badge);
        repolishWidget(ui->label_item_win_bid);
    }

    ui->label_order_yyjm->setVisible(detail.serviceType == 4);
    if (detail.serviceType == 4)
        ui->label_order_yyjm->setText(tr("约见地址：") + detail.meetSpace);
    // Service type 1 shows no phone number, so the icon beside it goes as well.
    const bool phone = detail.serviceType != 1;
    ui->label_msg_phone->setVisible(phone);
    ui->label_msg_phone_image->setVisible(phone);
    ui->label_order_fast->setVisible(detail.timeKind == 1);
    showContractRow(detail);
}

// Only types 3 and 6 with at least one filled fact get the contract row. In all other cases the
// facts are hidden one by one, because the frame itself stays visible when timeKind is 1.
void WigOrderMsg::showContractRow(const SelvardNet::ServiceDetail &detail)
{
    const bool contract = detail.serviceType == 3 || detail.serviceType == 6;
    const bool facts = !detail.timeKindStr.isEmpty() || !detail.servicePricegrade.isEmpty() ||
                       !detail.contractServiceTypeName.isEmpty();
    if (contract && facts) {
        showContractFact(ui->label_htsj, ui->label_htsj_image, detail.timeKindStr);
        showContractFact(ui->label_htje, ui->label_htje_image, detail.servicePricegrade);
        showContractFact(ui->label_htlb, ui->label_htlb_image, detail.contractServiceTypeName);
        // The line separates category and amount, so it needs both of them.
        ui->line->setVisible(!detail.contractServiceTypeName.isEmpty() &&
                             !detail.servicePricegrade.isEmpty());
        ui->frame_htlb_msg->show();
    } else {
        for (QWidget *fact :
             {static_cast<QWidget *>(ui->label_htsj), static_cast<QWidget *>(ui->label_htsj_image),
              static_cast<QWidget *>(ui->label_htje), static_cast<QWidget *>(ui->label_htje_image),
              static_cast<QWidget *>(ui->label_htlb), static_cast<QWidget *>(ui->label_htlb_image),
              static_cast<QWidget *>(ui->line)})
            fact->hide();
        ui->frame_htlb_msg->setVisible(detail.timeKind == 1);
    }
}

void WigOrderMsg::setOrderInfo(const SelvardNet::orderInfo &info, bool brief)
{
    const SelvardNet::ServiceDetail &order = info.serviceInfoBean;
    setServiceDetail(order, brief);
    // The card is refilled on every re-read; without clearing, the supplements of the previous
    // fill would stay and appear twice.
    clearLayout(ui->vlayout_question_supp);
    ui->frame_question_supp->setVisible(!info.serviceSupplys.isEmpty());
    for (const SelvardNet::ServiceSupply &supply : info.serviceSupplys) {
        auto *files = new WidAddFile(buildTempDataSubdir(), this, false);
        files->setFileList(supply.files, true, false);
        ui->vlayout_question_supp->addWidget(new WigQuestionSupp(this, files, supply.supplyContent));
    }
    // An HLine frame draws a line across the label and so strikes the price out. That happens for
    // a price of 300 with a quote of 500, but not for a quote of 300 or 0, and NoFrame removes the
    // line on a later fill.
    const bool quoted = info.quoteBean.price != 0 && info.quoteBean.price != order.percentage;
    ui->label_msg_price->setFrameShape(quoted ? QFrame::HLine : QFrame::NoFrame);
    if (!order.packageOrderId.isEmpty()) {
        ui->label_msg_price->hide();
        ui->label_packge_icon->show();
    } else {
        ui->label_msg_price->show();
        ui->label_packge_icon->hide();
    }
}

bool WigOrderMsg::eventFilter(QObject *watched, QEvent *event)
{
    // The m_brief test keeps the full form's text from being replaced by a line left over from an
    // earlier brief fill.
    if (m_brief && watched == ui->label_msg_content && event->type() == QEvent::Resize)
        elideLabelText(ui->label_msg_content, m_briefLine);
    return QWidget::eventFilter(watched, event);
}

void WigOrderMsg::OnImageFinish(QString path)
{
    // Size and corner radius are both scaled by DPI, so the rounding keeps its proportion to the
    // picture.
    ui->label_msg_head_image->setPixmap(
        loadAvatarPixmap(path, QSize(scaleByDpi(44), scaleByDpi(44)), scaleByDpi(8)));
}
