/*
 * Shows one team as a clickable header over person rows that SectionPersons manages. setTeam
 * passes the records on and folds the section; a click on either header label reaches eventFilter,
 * which toggles it through setExpanded. The frame's hidden flag is the only fold state kept here,
 * so isExpanded and the toggle both read it back.
 */
#include "team/WigTeamAddFriend.h"

#include "ui_WigTeamAddFriend.h"

#include "common/UiUtils.h"
#include "contacts/SectionPersons.h"
#include "team/WigAddFriendInfo.h"

#include <QEvent>

WigTeamAddFriend::WigTeamAddFriend(QWidget *parent) : QWidget(parent), ui(new Ui::WigTeamAddFriend)
{
    ui->setupUi(this);
    m_persons = std::make_unique<SectionPersons>(
        ui->verticalLayout_widget,
        [this](QWidget *parent) {
            return WigAddFriendInfo::makeRow(parent, this, &WigTeamAddFriend::signalAddFriend);
        },
        &WigAddFriendInfo::showRow, PersonRows::Pictures::FetchAgain);
    ui->label_TeamName->installEventFilter(this);
    ui->label_addPersonMore->installEventFilter(this);
}

// Defaulted here because the unique_ptr members need the complete Ui and SectionPersons types,
// which the header only forward declares.
WigTeamAddFriend::~WigTeamAddFriend() = default;

void WigTeamAddFriend::setTeam(const QString &name, const QVector<Network::LawyerInfo> &persons)
{
    ui->label_TeamName->setText(name);
    m_persons->setPersons(persons);
    setExpanded(false);
}

void WigTeamAddFriend::setExpanded(bool expanded)
{
    if (expanded)
        m_persons->unfolded();
    ui->frame->setVisible(expanded);
    ui->label_addPersonMore->setProperty("bFolder", expanded);
    // A style sheet rule that depends on bFolder shows its new look only after a repolish.
    repolishWidget(ui->label_addPersonMore);
}

bool WigTeamAddFriend::isExpanded() const
{
    // isHidden() reads the frame's own flag, so an unfolded section counts as expanded even while
    // a parent is not shown.
    return !ui->frame->isHidden();
}

QVector<Network::LawyerInfo> WigTeamAddFriend::persons() const
{
    return m_persons->persons();
}

bool WigTeamAddFriend::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->label_TeamName || watched == ui->label_addPersonMore) &&
        event->type() == QEvent::MouseButtonRelease)
        setExpanded(ui->frame->isHidden());
    return QWidget::eventFilter(watched, event);
}
