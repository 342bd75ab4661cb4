/*
 * Shows one group as an avatar and a name and turns mouse events on them into signals. The stored
 * group feeds the name, the avatar's cache path and both signals, so setGroup stores it before it
 * draws anything. A rename or a resize runs the name step again from the same copy.
 */
#include "team/WigGroupItem.h"

#include "ui_WigGroupItem.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"

#include <QEvent>

WigGroupItem::WigGroupItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigGroupItem)
{
    ui->setupUi(this);
    setFixedHeight(scaleByDpi(58));
    ui->label_GroupItemHead->setFixedSize(scaleByDpi(40), scaleByDpi(40));
    installEventFilter(this);
    ui->label_GroupItemHead->installEventFilter(this);
}

WigGroupItem::~WigGroupItem() = default;

void WigGroupItem::showName()
{
    // A list draws its rows from one widget filled before it has the row's
    // width: the name is elided to the room the row leaves it, whole as the tip.
    elideInRow(this, ui->label_groupName, m_group.name);
    ui->label_groupName->setToolTip(m_group.name);
}

void WigGroupItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showName();
}

void WigGroupItem::setGroup(const FriendNet::FriendGroup &group)
{
    m_group = group;
    showName();
    setHeadPixmap(PersonAvatar::cachePath(group.groupId));
}

void WigGroupItem::rename(const QString &name)
{
    m_group.name = name;
    showName();
}

void WigGroupItem::setHeadUrl(const QString &url)
{
    const QString path = PersonAvatar::cachePath(m_group.groupId);
    if (url.isEmpty() || path.isEmpty())
        return;
    PersonAvatar::fetch(url, path, this, [this](QString done) { setHeadPixmap(done); });
}

void WigGroupItem::setHeadPixmap(const QString &path)
{
    ui->label_GroupItemHead->setPixmap(loadAvatarPixmap(path, ui->label_GroupItemHead->size(), 8));
}

// Sees the events of the row and of its avatar label, both watched since the constructor. Hovering
// just recolours the frame. The chat request carries 2 for a group, where the person card in
// WigMyFriendDetail sends 1. No branch returns early, so a handled event still gets its normal
// treatment from the widget it was meant for.
bool WigGroupItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter)
            ui->frame->setStyleSheet(QStringLiteral("QFrame#frame{background:rgb(248,248,249);}"));
        else if (event->type() == QEvent::Leave)
            ui->frame->setStyleSheet(QStringLiteral("QFrame#frame{background:rgb(255,255,255);}"));
        else if (event->type() == QEvent::MouseButtonDblClick)
            emit signalSendMsg(m_group.groupId, m_group.name, 2);
    } else if (watched == ui->label_GroupItemHead && event->type() == QEvent::MouseButtonRelease) {
        emit signalShowGroupDetail(m_group);
    }
    return QWidget::eventFilter(watched, event);
}
