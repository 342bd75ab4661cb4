/*
 * Stacks answers in a vertical layout, one WigAnswerOne for each reply, and shows or hides a
 * separate price label. The answers are children of the frame, which the form owns.
 */
#include "marketplace/WigAnswerProcess.h"

#include "common/UiUtils.h"
#include "marketplace/WigAnswerOne.h"
#include "ui_WigAnswerProcess.h"

WigAnswerProcess::WigAnswerProcess(QWidget *parent) : QWidget(parent), ui(new Ui::WigAnswerProcess)
{
    ui->setupUi(this);
    ui->verticalLayout_2->setContentsMargins(0, 15, 0, 9);
}

WigAnswerProcess::~WigAnswerProcess()
{
    delete ui;
}

void WigAnswerProcess::clear()
{
    clearLayout(ui->verticalLayout_2);
}

// Appends to the answers already there, so a caller that wants to replace them calls clear()
// first. With an empty list it still shows the widget.
void WigAnswerProcess::setReplies(const QVector<SelvardNet::ReplyInfo> &replies)
{
    for (const SelvardNet::ReplyInfo &reply : replies)
        addReply(reply);
    show();
}

void WigAnswerProcess::addReply(const SelvardNet::ReplyInfo &reply)
{
    ui->verticalLayout_2->addWidget(new WigAnswerOne(ui->frame_answer_process, reply));
}

void WigAnswerProcess::showQuote(int price)
{
    ui->label_order_wdbj->setText(tr("我的报价￥%1").arg(price));
    ui->label_order_wdbj->show();
}

void WigAnswerProcess::hideQuote()
{
    ui->label_order_wdbj->hide();
}
