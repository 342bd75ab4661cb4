/*
 * Embeds one conversation's chat in a page and, for a group, fills a side panel with its notice
 * and members. The frame's own conversation is remembered apart from the one the chat pane shows:
 * a double click on a member changes only the pane, and the return button compares the two to
 * decide between going back to the group and telling the owner. A group's details are asked for
 * when the conversation is set, and the reply replaces the notice and the member rows.
 */
#include "im/WigSingalChat.h"

#include "common/EmptyNotice.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/RowsFirstDrawn.h"
#include "common/UiUtils.h"
#include "im/WigChatWidget.h"
#include "im/WigsingalChatMemberItem.h"
#include "team/WigGroupList.h"
#include "team/net/FriendOption.h"
#include "ui_WigSingalChat.h"

WigSingalChat::WigSingalChat(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigSingalChat), m_friendOption(new FriendOption(this))
{
    ui->setupUi(this);
    // A QWidget subclass paints a style sheet's background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    m_chat = new WigChatWidget(this, false);
    ui->horizontalLayout_chat->addWidget(m_chat);
    connect(m_friendOption, &FriendOption::signalGetTeamDetailReply, this,
            &WigSingalChat::slotGetTeamDetailReply);
    connect(m_chat, &WigChatWidget::signalFanhui, this, &WigSingalChat::slotFanhui);
    connect(m_chat, &WigChatWidget::signalChatWidgetInfo, this, &WigSingalChat::slotChatWidgetInfo);

    // The members are drawn from records in a column as high as its rows;
    // the side panel's scroll area scrolls it.
    m_members = new RowWidgetView(ui->scrollAreaWidgetContents);
    m_members->setObjectName(QStringLiteral("listView_singalMember"));
    m_members->setFrameShape(QFrame::NoFrame);
    m_members->setFitsRows(true);
    m_members->setRowWidgets(
        [this](QWidget *parent) {
            auto *row = new WigsingalChatMemberItem(parent);
            connect(row, &WigsingalChatMemberItem::signalDoubleClicked, this,
                    &WigSingalChat::slotDoubleClicked);
            return row;
        },
        [](QWidget *row, const QVariant &record) {
            static_cast<WigsingalChatMemberItem *>(row)->setMember(
                record.value<FriendNet::FriendGroupMember>());
        });
    ui->verticalLayout_memberList->addWidget(m_members);
    // Takes up the room left below, so that a short member list stays at the top of the panel.
    ui->verticalLayout_memberList->addStretch(1);
    // Pictures are fetched again at every fill, for each row as it is first drawn.
    new RowsFirstDrawn(m_members, [this](int row) {
        const auto member = m_members->record(row).value<FriendNet::FriendGroupMember>();
        PersonAvatar::fetchAgain(member.allUserId, member.headUrl, m_members,
                                 [view = m_members](QString) { view->refreshRows(); });
    });
}

WigSingalChat::~WigSingalChat() = default;

// Only a group (type 2) with an id leads to a request; its reply reaches showGroupInfo. The side
// panel's visibility is not touched here, that is the work of setFlag.
void WigSingalChat::setConvInfo(const ImServerDefine::ConvInfo &conversation)
{
    m_conversation = conversation;
    m_chat->setConvInfo(conversation);
    // A case without a group has nothing to load: its panes say so.
    const bool noGroup = conversation.conv_type == 2 && conversation.conv_id.isEmpty();
    // Called for both outcomes, so the notice of a case without a group goes away when a real
    // conversation is set next.
    if (auto *messages = m_chat->findChild<QWidget *>(QStringLiteral("ChatListView")))
        EmptyNotice::setShown(messages, noGroup, QStringLiteral("该案件还没有群聊"));
    if (noGroup) {
        // An empty detail takes the usual path, which removes the notice and members of a group
        // shown earlier.
        showGroupInfo(FriendNet::GroupDetailInfo());
        return;
    }
    if (conversation.conv_type == 2)
        m_friendOption->getTeamDetail(Global::instance()->userInfo().allUserId, conversation.conv_id);
}

void WigSingalChat::setFlag(const QString &mode)
{
    m_chat->setFlag(mode);
    // Any mode other than "singalGroup" hides the side panel.
    ui->frame_singalBg->setVisible(mode == QLatin1String("singalGroup"));
}

void WigSingalChat::addChatMsg(const ImServerDefine::MsgC2CMsg &msg)
{
    // The pane follows the new row when it showed the newest before.
    m_chat->appendMessage(msg);
}

void WigSingalChat::slotGetTeamDetailReply(FriendNet::GroupDetailInfo groupInfo)
{
    showGroupInfo(groupInfo);
}

void WigSingalChat::showGroupInfo(const FriendNet::GroupDetailInfo &groupInfo)
{
    const QString notice = groupInfo.teamInfo.introduction;
    ui->label_chatGroupgg->setText(notice.isEmpty() ? QStringLiteral("暂无群公告") : notice);
    // The property lets the style sheet tell the placeholder from a real notice, which the text
    // alone does not; it needs the repolish to take effect.
    ui->label_chatGroupgg->setProperty("empty", notice.isEmpty());
    repolishWidget(ui->label_chatGroupgg);
    EmptyNotice::setShown(ui->scrollAreaWidgetContents, groupInfo.teamInfo.memberList.isEmpty(),
                          QStringLiteral("暂无群成员"));
    m_members->clearRecords();
    QVector<QVariant> records;
    records.reserve(groupInfo.teamInfo.memberList.size());
    for (const FriendNet::FriendGroupMember &member : qAsConst(groupInfo.teamInfo.memberList))
        records.append(QVariant::fromValue(member));
    m_members->appendRecords(records);
}

void WigSingalChat::slotDoubleClicked(QString convId, QString name)
{
    setFlag(QStringLiteral("singalC2C"));
    ui->label_chatGroupgg->clear();
    // Only the pane gets the member. m_conversation must keep the group, or slotFanhui would have
    // nothing to return to.
    ImServerDefine::ConvInfo member;
    member.conv_id = convId;
    member.conv_name = name;
    member.conv_type = 1;
    m_chat->setConvInfo(member);
}

void WigSingalChat::slotFanhui()
{
    const ImServerDefine::ConvInfo shown = m_chat->convInfo();
    // With group G1 as the frame's own and member U1 in the pane, the first return differs and
    // restores G1; the second one matches and goes to the owner. The type is compared too, since a
    // user and a group could have the same id.
    if (shown.conv_id == m_conversation.conv_id && shown.conv_type == m_conversation.conv_type) {
        emit signalFanhui();
        return;
    }
    setFlag(QStringLiteral("singalGroup"));
    // Setting the whole conversation again also reloads the details, which brings back the notice
    // cleared by slotDoubleClicked.
    setConvInfo(m_conversation);
}

void WigSingalChat::slotChatWidgetInfo()
{
    // Made on first use and kept, so groupList() is null until then.
    if (!m_groupList) {
        m_groupList = new WigGroupList(this);
        m_groupList->hide();
    }
    m_groupList->showGroupDetail(m_conversation.conv_id);
}
