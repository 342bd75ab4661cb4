#include "im/WigsingalChatMemberItem.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "ui_WigsingalChatMemberItem.h"

#include <QEvent>

WigsingalChatMemberItem::WigsingalChatMemberItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigsingalChatMemberItem)
{
    ui->setupUi(this);
    ui->label_singalMemberIcon->setFixedSize(scaleByDpi(20), scaleByDpi(20));
    installEventFilter(this);
}

WigsingalChatMemberItem::~WigsingalChatMemberItem() = default;

void WigsingalChatMemberItem::setMember(const FriendNet::FriendGroupMember &member)
{
    m_member = member;
    ui->label_singalMemberName->setText(member.name);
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
