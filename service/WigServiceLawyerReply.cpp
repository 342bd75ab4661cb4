/*
 * Fills one lawyer's block of a consultation from its bean and stacks one answer widget per reply,
 * while the head image arrives separately through OnIamgeFinish.
 */
#include "service/WigServiceLawyerReply.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "marketplace/WigAnswerOne.h"
#include "ui_WigServiceLawyerReply.h"

WigServiceLawyerReply::WigServiceLawyerReply(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigServiceLawyerReply)
{
    ui->setupUi(this);
    // The size is fixed before any picture is loaded, because OnIamgeFinish asks for a pixmap of
    // the label's current size.
    ui->label_head->setFixedSize(scaledAvatarSize47());
}

WigServiceLawyerReply::~WigServiceLawyerReply()
{
    delete ui;
}

void WigServiceLawyerReply::setReplyBean(const ServiceDefine::ReplyBean &bean)
{
    ui->label_name->setText(bean.lawyerName);
    ui->label_office->setText(bean.officeName);
    PersonAvatar::load(bean.allUserId, bean.lawyerHeadUrl, this, &WigServiceLawyerReply::OnIamgeFinish);
    // Answers go below those already in the layout and nothing is cleared, so a second bean would
    // add to the first.
    for (const ServiceDefine::Reply &reply : bean.replys)
        appendReply(reply);
    ui->label_service_win->setVisible(bean.win);
    m_lawyerId = bean.allUserId;
}

void WigServiceLawyerReply::appendReply(const ServiceDefine::Reply &reply)
{
    ui->verticalLayout_2->addWidget(new WigAnswerOne(this, reply));
}

void WigServiceLawyerReply::OnIamgeFinish(QString path)
{
    ui->label_head->setPixmap(loadAvatarPixmap(path, ui->label_head->size(), 8));
}
