#include "usercenter/WigFeedBackItem.h"
#include "ui_WigFeedBackItem.h"

#include "common/PersonAvatar.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "common/WigAdviserStarClass.h"
#include "usercenter/FeedbackTypes.h"

#include <QEvent>
#include <QStyle>

namespace {

void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

WigFeedBackItem::WigFeedBackItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigFeedBackItem>())
{
    ui->setupUi(this);
    ui->verticalLayout->setSpacing(scaleByDpi(10));
    ui->label_feedbackIcon->setFixedSize(scaleByDpi(20), scaleByDpi(20));
    ui->label_appraiseIcon->setFixedSize(scaleByDpi(20), scaleByDpi(20));
    for (QLabel *chip : {ui->label_feedType1, ui->label_feedType2, ui->label_feedType3, ui->label_feedType4,
                         ui->label_feedType5, ui->label_feedType6})
        chip->hide();
    for (QLabel *label : {ui->label_wztIcon, ui->label_wzt, ui->label_dzCount})
        label->installEventFilter(this);
    m_files = new WidAddFile(getOtherFileDir(), this, false);
    ui->verticalLayout_file->addWidget(m_files);
    m_stars = new WigAdviserStarClass(this);
    m_stars->setEnabled(false);
    ui->horizontalLayout_star->addWidget(m_stars);
}

WigFeedBackItem::~WigFeedBackItem() = default;

void WigFeedBackItem::setFeedBackInfo(const UserFeedbackNet::FeedBack &feedback)
{
    m_feedbackId = feedback.id;
    FeedbackTypes::showChips({ui->label_feedType1, ui->label_feedType2, ui->label_feedType3,
                              ui->label_feedType4, ui->label_feedType5, ui->label_feedType6},
                             ui->label_typeName, feedback.type);
    ui->label_date->setText(feedback.created);
    ui->label_feedBackContent->setFullText(feedback.content);

    m_files->setFileList(feedback.fileList, true, false);
    if (feedback.fileList.isEmpty())
        m_files->setFixedHeight(0);

    setAgreed(feedback.laud != 0);
    ui->label_dzCount->setText(QString::number(feedback.laudNum));
    ui->label_feedBackName->setText(feedback.realname);
    ui->label_office->setText(feedback.allOfficeName);
    if (!feedback.headUrl.isEmpty() && !feedback.allUserId.isEmpty())
        PersonAvatar::load(feedback.allUserId, feedback.headUrl, this, &WigFeedBackItem::setHeadPixmap);

    ui->label_clscTime->setVisible(feedback.finish);
    ui->label_clsj->setVisible(feedback.finish);
    if (feedback.finish)
        ui->label_clscTime->setText(
            QStringLiteral("%1小时%2分").arg(feedback.workHours).arg(feedback.workMinute));
    ui->frame_feedBackFinished->setProperty("finished", feedback.finish);
    repolish(ui->frame_feedBackFinished);

    if (feedback.replyList.isEmpty()) {
        ui->frame_replyList->hide();
    } else {
        auto *result = new QLabel(feedback.replyList.last().content, ui->frame_replyList);
        result->setObjectName(QStringLiteral("label_replyContent"));
        result->setWordWrap(true);
        ui->verticalLayout_replyList->addWidget(result);
        const UserFeedbackNet::WorkPersonnel &worker = feedback.workPersonnelBean;
        if (!worker.workPersonnelId.isEmpty()) {
            if (!worker.headUrl.isEmpty())
                PersonAvatar::load(worker.workPersonnelId, worker.headUrl, this,
                                   &WigFeedBackItem::setWorkPersonnelHeadPixmap);
            ui->label_appraiseName->setText(worker.name);
        } else {
            ui->label_appraiseName->hide();
            ui->label_appraiseIcon->hide();
        }
    }

    const UserFeedbackNet::FeedBackPraise &praise = feedback.praiseBean;
    if (!praise.praiseContent.isEmpty() || praise.score > 0) {
        ui->label_appraiseContent->setText(praise.praiseContent);
        m_stars->setStarCount(praise.score);
        ui->frame_appraise->show();
    } else {
        ui->frame_appraise->hide();
    }
}

void WigFeedBackItem::setAgreed(bool agreed)
{
    m_agreed = agreed;
    for (QLabel *label : {ui->label_wztIcon, ui->label_wzt, ui->label_dzCount}) {
        label->setProperty("agree", agreed);
        repolish(label);
    }
    ui->label_dzCount->setCursor(agreed ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void WigFeedBackItem::setLastItem(bool last)
{
    if (last)
        ui->label_last->hide();
}

void WigFeedBackItem::setHeadPixmap(QString path)
{
    ui->label_feedbackIcon->setStyleSheet(QString());
    ui->label_feedbackIcon->setPixmap(loadAvatarPixmap(path, ui->label_feedbackIcon->size(), 8));
}

void WigFeedBackItem::setWorkPersonnelHeadPixmap(QString path)
{
    ui->label_appraiseIcon->setStyleSheet(QString());
    ui->label_appraiseIcon->setPixmap(loadAvatarPixmap(path, ui->label_appraiseIcon->size(), 8));
}

bool WigFeedBackItem::eventFilter(QObject *watched, QEvent *event)
{
    const bool agreeLabel =
        watched == ui->label_wztIcon || watched == ui->label_wzt || watched == ui->label_dzCount;
    if (agreeLabel && event->type() == QEvent::MouseButtonRelease && !m_agreed) {
        emit signalWzt(m_feedbackId);
        ui->label_dzCount->setText(QString::number(ui->label_dzCount->text().toInt() + 1));
        setAgreed(true);
    }
    return QWidget::eventFilter(watched, event);
}
