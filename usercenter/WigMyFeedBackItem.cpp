#include "usercenter/WigMyFeedBackItem.h"
#include "ui_WigMyFeedBackItem.h"

#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "usercenter/DlgAppraise.h"
#include "usercenter/FeedbackTypes.h"
#include "usercenter/WigMyAppraise.h"
#include "usercenter/WigMyFeedBackFlow.h"

WigMyFeedBackItem::WigMyFeedBackItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigMyFeedBackItem>())
{
    ui->setupUi(this);
    ui->verticalLayout->setSpacing(scaleByDpi(12));
    for (QLabel *chip : {ui->label_feedType1, ui->label_feedType2, ui->label_feedType3, ui->label_feedType4,
                         ui->label_feedType5, ui->label_feedType6})
        chip->hide();
    m_appraise = new WigMyAppraise(this);
    ui->verticalLayout_myAppraise->addWidget(m_appraise);
    m_files = new WidAddFile(getOtherFileDir(), this, false);
    ui->verticalLayout_file->addWidget(m_files);
}

WigMyFeedBackItem::~WigMyFeedBackItem() = default;

void WigMyFeedBackItem::setFeedBackInfo(const UserFeedbackNet::FeedBack &feedback)
{
    // A card is filled again with other records as the list is drawn: every
    // part shows this record's state, whatever the one before showed.
    m_feedbackId = feedback.id;
    m_worker = feedback.workPersonnelBean;
    FeedbackTypes::showChips({ui->label_feedType1, ui->label_feedType2, ui->label_feedType3,
                              ui->label_feedType4, ui->label_feedType5, ui->label_feedType6},
                             ui->label_typeName, feedback.type);
    ui->label_date->setText(feedback.created);
    ui->label_myFeedBackContent->setFullText(feedback.content);
    // The card is filled again with other records at one width: the text's
    // height follows its lines, not the lines of the record shown before.
    ui->label_myFeedBackContent->fitHeight();
    ui->label_dzCount->setText(QString::number(feedback.laudNum));

    // The previous record's steps go at once: nothing of them is under way
    // while the card is filled, and a card filled again while shown (a
    // picture arrived) must not keep parted steps until control returns.
    while (QLayoutItem *item = ui->verticalLayout_cllc->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < feedback.replyList.size(); ++i) {
        auto *step = new WigMyFeedBackFlow(this);
        connect(step, &WigMyFeedBackFlow::signalChatWithWorker, this,
                &WigMyFeedBackItem::signalChatWithWorker);
        if (i == 0 && !m_worker.workPersonnelId.isEmpty())
            step->setWorkPersonnel(m_worker);
        step->setFlowInfo(feedback.replyList.at(i));
        ui->verticalLayout_cllc->addWidget(step);
        // Shown now rather than when control returns: a stamp is measured
        // and drawn before that.
        step->show();
    }

    m_files->setMinimumHeight(0);
    m_files->setMaximumHeight(QWIDGETSIZE_MAX);
    m_files->setFileList(feedback.fileList, true, false);
    if (feedback.fileList.isEmpty())
        m_files->setFixedHeight(0);

    const bool rated = feedback.finish && feedback.praise != 0;
    ui->pushButton_gotoAppraise->setVisible(feedback.finish && feedback.praise == 0);
    m_appraise->setVisible(rated);
    if (rated)
        m_appraise->setAppraiseInfo(feedback.praiseBean);
    ui->label_last->show();
}

void WigMyFeedBackItem::setLastItem(bool last)
{
    if (last)
        ui->label_last->hide();
}

void WigMyFeedBackItem::on_pushButton_gotoAppraise_clicked()
{
    // Made when first asked for: a list of opinions would otherwise build a
    // dialog for every card.
    if (!m_dialog) {
        m_dialog = new DlgAppraise(this);
        connect(m_dialog, &DlgAppraise::signalSendApprise, this, &WigMyFeedBackItem::slotSendApprise);
    }
    m_dialog->setWorkPersonnel(m_worker.headUrl, m_worker.workPersonnelId, m_worker.name);
    m_dialog->exec();
}

void WigMyFeedBackItem::slotSendApprise(int score, QString content)
{
    emit signalSendApprise(m_feedbackId, score, content);
}
