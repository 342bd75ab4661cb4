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
}

WigGroupMember::~WigGroupMember() = default;

void WigGroupMember::setMember(const FriendNet::FriendGroupMember &member)
{
    m_allUserId = member.allUserId;
    // The picture is fetched on every showing, so a changed avatar replaces
    // the cached one; the cached file stands in until then.
    const QString path = PersonAvatar::cachePath(member.allUserId);
    if (path.isEmpty())
        slotHeadImage(QString());
    else
        PersonAvatar::fetch(member.headUrl, path, this, [this](QString done) { slotHeadImage(done); });
    if (member.role == QLatin1String("Admin"))
        m_head->showOwnerMark();
    ui->label_groupMemberName->setText(
        elideText(member.name, ui->label_groupMemberName->font(), ui->label_groupMemberName->width()));
    setToolTip(member.name);
}

void WigGroupMember::slotHeadImage(QString path)
{
    m_head->setPixmap(loadAvatarPixmap(path, m_head->size(), 8));
}
