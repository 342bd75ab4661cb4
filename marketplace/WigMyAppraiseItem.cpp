#include "marketplace/WigMyAppraiseItem.h"
#include "ui_WigMyAppraiseItem.h"

#include "common/UiUtils.h"
#include "common/WigAdviserStarClass.h"
#include "marketplace/SelvardAvatar.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

constexpr int kAppraiseHeadRadius = 8;
// Every appraisal row has the form's height, whatever its comment: the list
// measures its rows once, by the first record of a filter.
constexpr int kAppraiseRowHeight = 96;

} // namespace

WigMyAppraiseItem::WigMyAppraiseItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigMyAppraiseItem>()), m_stars(new WigAdviserStarClass(this))
{
    ui->setupUi(this);
    m_stars->setEnabled(false);
    ui->horizontalLayout_star->addWidget(m_stars);
    ui->label_appraiseIcon->setFixedSize(scaledAvatarSize47());
    setFixedHeight(scaleByDpi(kAppraiseRowHeight));
    // A long comment keeps to the row; the detail shows it whole.
    ui->label_content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    ui->frame_MyAppriaiseItem->installEventFilter(this);
}

WigMyAppraiseItem::~WigMyAppraiseItem() = default;

void WigMyAppraiseItem::setAppraise(const SelvardNet::AppraiseInfo &info)
{
    m_info = info;
    ui->label_appraiseDateTime->setText(info.create);
    ui->label_content->setText(info.content);
    m_stars->setStarCount(info.score);
    // Once the time beside it shows this record's.
    showName();
    setHeadPixmap(SelvardAvatar::cachePath(info.headImageUrl));
}

void WigMyAppraiseItem::showName()
{
    // The list draws every row from one widget filled before it has the
    // row's width: the name is elided to the room the stars and the time
    // leave it at that width, whole as the tip, so the time is never pushed
    // out of the row.
    elideInRow(this, ui->label_appraiseUserName, m_info.name);
    ui->label_appraiseUserName->setToolTip(m_info.name);
}

void WigMyAppraiseItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showName();
}

void WigMyAppraiseItem::setHeadPixmap(const QString &path)
{
    ui->label_appraiseIcon->setPixmap(
        loadAvatarPixmap(path, ui->label_appraiseIcon->size(), kAppraiseHeadRadius));
}

bool WigMyAppraiseItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->frame_MyAppriaiseItem && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit signalEditAppraise(m_info.serviceId, m_info.id);
    return QWidget::eventFilter(watched, event);
}
