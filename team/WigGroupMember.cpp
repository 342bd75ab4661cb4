#include "team/WigGroupMember.h"

#include "ui_WigGroupMember.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "common/WidgetHead.h"

WigGroupMember::WigGroupMember(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigGroupMember), m_head(new WidgetHead(this))
{
    ui->setupUi(this);
    ui->horizontalLayout_head->addStretch(1);
    ui->horizontalLayout_head->addWidget(m_head);
    ui->horizontalLayout_head->addStretch(1);
    ui->label_groupMemberName->setFixedWidth(scaleByDpi(50));
    ui->verticalLayout->setAlignment(ui->label_groupMemberName, Qt::AlignHCenter);
    // On the list's own ground: the grid draws its tiles from a copy into a
    // see-through picture, where the owner mark's soft edges over the avatar's
    // would blend otherwise than on the list.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

WigGroupMember::~WigGroupMember() = default;

void WigGroupMember::setMember(const FriendNet::FriendGroupMember &member)
{
    m_allUserId = member.allUserId;
    // The cached picture (or the default); the grid fetches it again when the
    // tile's row is first drawn.
    slotHeadImage(PersonAvatar::cachePath(member.allUserId));
    if (member.role == QLatin1String("Admin"))
        m_head->showOwnerMark();
    else
        m_head->hideOwnerMark();
    ui->label_groupMemberName->setText(
        elideText(member.name, ui->label_groupMemberName->font(), ui->label_groupMemberName->width()));
    setToolTip(member.name);
}

void WigGroupMember::slotHeadImage(QString path)
{
    m_head->setPixmap(loadAvatarPixmap(path, m_head->size(), 8));
}
