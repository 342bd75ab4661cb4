/*
 * Fills one rating card from two sources: the name and picture come from the signed-in user in
 * Global, while the text, date and stars come from the appraisal passed in.
 */
#include "usercenter/WigMyAppraise.h"
#include "ui_WigMyAppraise.h"

#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "common/WigAdviserStarClass.h"

WigMyAppraise::WigMyAppraise(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigMyAppraise>())
{
    ui->setupUi(this);
    ui->label_lawyerIcon->setFixedSize(scaleByDpi(40), scaleByDpi(40));
    m_stars = new WigAdviserStarClass(this);
    ui->horizontalLayout_star->addWidget(m_stars);
}

WigMyAppraise::~WigMyAppraise() = default;

void WigMyAppraise::setAppraiseInfo(const UserFeedbackNet::FeedBackPraise &praise)
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    // The list fetches the user's picture once; an appraisal shows what the
    // cache holds (the default picture until it arrives).
    setHeadPixmap(user.headUrl.isEmpty() ? QString() : PersonAvatar::cachePath(user.allUserId));
    ui->label_lawyerName->setText(user.realname);
    ui->label_myAppraiseContent->setText(praise.praiseContent);
    ui->label_myAppriseDate->setText(praise.created);
    m_stars->setStarCount(praise.score);
}

void WigMyAppraise::setHeadPixmap(QString imageStr)
{
    // The constructor fixed this label at scaleByDpi(40) on both sides, so size() already gives
    // the picture's final size even before the card has been laid out.
    ui->label_lawyerIcon->setPixmap(loadAvatarPixmap(imageStr, ui->label_lawyerIcon->size(), 8));
}
