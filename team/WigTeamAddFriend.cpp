#include "team/WigTeamAddFriend.h"

#include "ui_WigTeamAddFriend.h"

#include "common/UiUtils.h"
#include "team/WigAddFriendInfo.h"

#include <QEvent>

WigTeamAddFriend::WigTeamAddFriend(QWidget *parent) : QWidget(parent), ui(new Ui::WigTeamAddFriend)
{
    ui->setupUi(this);
    ui->label_TeamName->installEventFilter(this);
    ui->label_addPersonMore->installEventFilter(this);
}

WigTeamAddFriend::~WigTeamAddFriend() = default;

void WigTeamAddFriend::setTeam(const QString &name, const QVector<Network::LawyerInfo> &persons)
{
    ui->label_TeamName->setText(name);
    clearLayout(ui->verticalLayout_widget);
    for (const Network::LawyerInfo &person : persons) {
        auto *card = new WigAddFriendInfo(this);
        connect(card, &WigAddFriendInfo::signalAddFriend, this, &WigTeamAddFriend::signalAddFriend);
        card->setLawyerInfo(person);
        ui->verticalLayout_widget->addWidget(card);
    }
    setExpanded(false);
}

void WigTeamAddFriend::setExpanded(bool expanded)
{
    ui->frame->setVisible(expanded);
    ui->label_addPersonMore->setProperty("bFolder", expanded);
    repolishWidget(ui->label_addPersonMore);
}

bool WigTeamAddFriend::isExpanded() const
{
    return !ui->frame->isHidden();
}

QVector<WigAddFriendInfo *> WigTeamAddFriend::cards() const
{
    QVector<WigAddFriendInfo *> found;
    for (int i = 0; i < ui->verticalLayout_widget->count(); ++i) {
        if (auto *card = qobject_cast<WigAddFriendInfo *>(ui->verticalLayout_widget->itemAt(i)->widget()))
            found.append(card);
    }
    return found;
}

bool WigTeamAddFriend::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->label_TeamName || watched == ui->label_addPersonMore) &&
        event->type() == QEvent::MouseButtonRelease)
        setExpanded(ui->frame->isHidden());
    return QWidget::eventFilter(watched, event);
}
