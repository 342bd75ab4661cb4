#include "im/WigsingalChatMemberItem.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "ui_WigsingalChatMemberItem.h"

#include <QEvent>
#include <QStyle>

WigsingalChatMemberItem::WigsingalChatMemberItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigsingalChatMemberItem)
{
    ui->setupUi(this);
    ui->label_singalMemberIcon->setFixedSize(scaleByDpi(20), scaleByDpi(20));
    // A child's margins wherever the row stands: the column draws its rows
    // from a parentless copy, to which the style would give a window's.
    // Asked without the widget, the style answers for a child.
    QStyle *const rules = style();
    ui->horizontalLayout->setContentsMargins(
        rules->pixelMetric(QStyle::PM_LayoutLeftMargin), rules->pixelMetric(QStyle::PM_LayoutTopMargin),
        rules->pixelMetric(QStyle::PM_LayoutRightMargin), rules->pixelMetric(QStyle::PM_LayoutBottomMargin));
    // The name takes the room the row has and is elided to it: its text
    // does not widen the row (nor the column the row sits in).
    ui->label_singalMemberName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    installEventFilter(this);
}

WigsingalChatMemberItem::~WigsingalChatMemberItem() = default;

void WigsingalChatMemberItem::showName()
{
    // The column draws its rows from one widget filled before it has the
    // row's width: the name is elided to the room the row leaves it, whole
    // as the tip.
    elideInRow(this, ui->label_singalMemberName, m_member.name);
    ui->label_singalMemberName->setToolTip(m_member.name);
}

void WigsingalChatMemberItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showName();
}

void WigsingalChatMemberItem::setMember(const FriendNet::FriendGroupMember &member)
{
    m_member = member;
    showName();
    // The cached picture (or the default): the column fetches it again when
    // the row is first drawn.
    setHeadPixmap(PersonAvatar::cachePath(member.allUserId));
}

void WigsingalChatMemberItem::setHeadPixmap(QString path)
{
    ui->label_singalMemberIcon->setPixmap(loadAvatarPixmap(path, ui->label_singalMemberIcon->size(), 8));
}

bool WigsingalChatMemberItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonDblClick)
        emit signalDoubleClicked(m_member.memberAccount, m_member.name);
    return QWidget::eventFilter(watched, event);
}
