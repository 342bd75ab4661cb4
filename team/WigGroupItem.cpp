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

void WigGroupItem::setGroup(const FriendNet::FriendGroup &group)
{
    m_group = group;
    ui->label_groupName->setText(group.name);
    setHeadPixmap(PersonAvatar::cachePath(group.groupId));
}

void WigGroupItem::rename(const QString &name)
{
    m_group.name = name;
    ui->label_groupName->setText(name);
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
