#include "im/WigSarchChatItem.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "common/WidgetHead.h"
#include "im/QMsgTextEdit.h"
#include "ui_WigSarchChatItem.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>

WigSarchChatItem::WigSarchChatItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigSarchChatItem), m_head(new WidgetHead(this)),
      m_text(new QMsgTextEdit(this))
{
    ui->setupUi(this);
    setFixedHeight(scaleByDpi(60));
    ui->horizontalLayout_head->addWidget(m_head);
    m_text->setObjectName(QStringLiteral("MsgListTextEdit"));
    m_text->setEnabled(false);
    ui->verticalLayout_text->addWidget(m_text, 1);
    installEventFilter(this);
    ui->label_chatName->installEventFilter(this);
}

WigSarchChatItem::~WigSarchChatItem() = default;

void WigSarchChatItem::setFriend(const FriendNet::Friend &person)
{
    m_kind = FriendKind;
    m_friend = person;
    fill(person.memberAccount, person.name, person.headUrl);
}

void WigSarchChatItem::setGroup(const FriendNet::FriendGroup &group)
{
    m_kind = GroupKind;
    m_group = group;
    fill(group.groupId, group.name, group.headUrl);
}

int WigSarchChatItem::convInfo(QString &id, QString &name) const
{
    if (m_kind == FriendKind) {
        id = m_friend.memberAccount;
        name = m_friend.name;
    } else if (m_kind == GroupKind) {
        id = m_group.groupId;
        name = m_group.name;
    }
    return m_kind;
}

void WigSarchChatItem::fill(const QString &id, const QString &name, const QString &headUrl)
{
    m_name = name;
    showName();
    if (headUrl.isEmpty()) {
        m_head->setPixmap(loadPixmapWithDefault(QString(), m_head->size(),
                                                QStringLiteral(":/images/ic_black_list.png"), 0));
        return;
    }
    // The cached picture; the list fetches one not cached yet when the row
    // is first drawn, and fills its rows again when it arrives.
    slotHeadImage(PersonAvatar::cachePath(id));
}

void WigSarchChatItem::showName()
{
    // The rows are drawn from one widget filled before it had its width: the
    // name is elided to the room its line has at the row's width, beside the
    // spacer's own width (a text that took the spacer's share would have the
    // layout shrink the label below the text, cutting its end).
    elideInRow(this, ui->label_chatName, m_name);
}

void WigSarchChatItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showName();
}

void WigSarchChatItem::slotHeadImage(QString path)
{
    m_head->setPixmap(loadAvatarPixmap(path, m_head->size(), 8));
}

bool WigSarchChatItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == ui->label_chatName) {
            QString id;
            QString name;
            convInfo(id, name);
            QToolTip::showText(QCursor::pos(), name, ui->label_chatName);
        } else if (watched == this) {
            QToolTip::hideText();
        }
    }
    return QWidget::eventFilter(watched, event);
}
