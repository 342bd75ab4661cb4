/*
 * Shows a team as a foldable list of members whose ticks mirror a choice kept by the picker, not
 * here. A tick on a row or on the check-all box goes out as a signal; the picker changes its
 * choice and answers through membersChosen, which corrects the count of chosen rows and shows
 * those rows again. Rows ask m_isChosen for their state each time they are shown, so the picker
 * has to update its choice before it calls membersChosen. setTeam must come first, as it supplies
 * the members and that function.
 */
#include "contacts/WigTeamLawer.h"

#include "common/ElidedText.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "contacts/PersonKey.h"
#include "contacts/SectionPersons.h"
#include "contacts/WigPersonInfo.h"
#include "network/net/UserNet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>

WigTeamLawer::WigTeamLawer(QWidget *parent)
    : QWidget(parent), m_fold(new QLabel), m_name(new QLabel), m_checkAll(new QCheckBox(this)),
      m_members(new QFrame(this))
{
    setObjectName(QStringLiteral("WigTeamLawer"));
    resize(410, 192);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(2);
    outer->setContentsMargins(0, 4, 0, 4);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->setContentsMargins(0, 0, 10, 0);
    auto *frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame_2"));
    auto *frameLayout = new QHBoxLayout(frame2);
    // Both labels were created without a parent, since this frame did not exist yet; from here on
    // the frame owns them.
    m_fold->setParent(frame2);
    m_name->setParent(frame2);
    m_fold->setObjectName(QStringLiteral("label_addPersonMore"));
    m_fold->setCursor(Qt::PointingHandCursor);
    m_fold->setProperty("bFolder", true);
    m_name->setObjectName(QStringLiteral("label_TeamName"));
    m_name->setCursor(Qt::PointingHandCursor);
    // A team's name takes the width the head leaves beside 全选: a long one
    // ends in an ellipsis and never widens the picker's page.
    m_name->setSizePolicy(QSizePolicy::Ignored, m_name->sizePolicy().verticalPolicy());
    frameLayout->addWidget(m_fold);
    frameLayout->addWidget(m_name, 1);
    m_checkAll->setObjectName(QStringLiteral("checkBox_all"));
    m_checkAll->setCursor(Qt::PointingHandCursor);
    header->addWidget(frame2, 1);
    header->addWidget(m_checkAll);
    m_members->setObjectName(QStringLiteral("frame"));
    auto *memberLayout = new QVBoxLayout(m_members);
    memberLayout->setObjectName(QStringLiteral("verticalLayout_widget"));
    memberLayout->setSpacing(2);
    memberLayout->setContentsMargins(6, 6, 0, 0);
    outer->addLayout(header);
    outer->addWidget(m_members, 1);
    m_rows = std::make_unique<SectionPersons>(
        memberLayout,
        [this](QWidget *parent) {
            return WigPersonInfo::makeRow(parent, this, &WigTeamLawer::slotCheckState);
        },
        [this](QWidget *row, const Network::LawyerInfo &member) {
            WigPersonInfo::showRow(row, member, isMemberChecked(PersonKey::of(member)));
        },
        PersonRows::Pictures::FetchMissing);
    // Listens to clicked, which only the user's click sends. updateCheckAll sets the box from
    // code, and with stateChanged that would come back here as an order to change the whole team.
    connect(m_checkAll, &QCheckBox::clicked, this, &WigTeamLawer::on_checkBox_all_clicked);
    m_name->installEventFilter(this);
    m_fold->installEventFilter(this);
}

WigTeamLawer::~WigTeamLawer() = default;

void WigTeamLawer::setTeam(const QString &name, const QVector<Network::LawyerInfo> &members,
                           IsChosen isChosen)
{
    m_teamName = name;
    elideToOwnWidths({{m_name, m_teamName}});
    // Must be stored before the loop below, which already asks isMemberChecked for each member.
    m_isChosen = std::move(isChosen);
    m_rowsOf.clear();
    m_checkedCount = 0;
    const QString user = Global::instance()->userInfo().allUserId;
    QVector<Network::LawyerInfo> rows;
    rows.reserve(members.size());
    for (const Network::LawyerInfo &member : members) {
        if (member.allUserId == user)
            continue;
        const QString key = PersonKey::of(member);
        MemberRows &of = m_rowsOf[key];
        // Remembers the person's first row and counts the rows. The index is one into rows, not
        // members, because the user is skipped: members A, user, B, A give rows A, B, A, so A has
        // first 0 and count 2, and B has first 1 and count 1. If A is chosen, m_checkedCount ends
        // at 2.
        if (of.count++ == 0)
            of.first = rows.size();
        rows.append(member);
        if (isMemberChecked(key))
            ++m_checkedCount;
    }
    m_rows->setPersons(rows);
    updateCheckAll();
    setUnfolded(false);
}

bool WigTeamLawer::isMemberChecked(const QString &key) const
{
    return m_isChosen && m_isChosen(key);
}

// Changes no count itself: the request goes out through slotCheckState, just as a click on the row
// would, and the count follows when the picker calls membersChosen. The result says that the
// person has a row here, even if the state was already right or the picker refuses the change.
bool WigTeamLawer::setMemberChecked(const QString &key, bool checked)
{
    const auto found = m_rowsOf.constFind(key);
    if (found == m_rowsOf.constEnd())
        return false;
    if (isMemberChecked(key) != checked)
        slotCheckState(checked, m_rows->persons().at(found->first));
    return true;
}

void WigTeamLawer::membersChosen(const QStringList &keys, bool chosen)
{
    QStringList ours;
    for (const QString &key : keys) {
        const auto found = m_rowsOf.constFind(key);
        if (found == m_rowsOf.constEnd())
            continue;
        // Counts rows, not persons, so that the total compares with the number of rows. With rows
        // A, B, A and none chosen, choosing A gives 2 of 3 and a partial box, and choosing B then
        // gives 3 and a full one. Each key must stand for a real change, since reporting the same
        // choice twice would add it twice.
        m_checkedCount += chosen ? found->count : -found->count;
        ours.append(key);
    }
    if (ours.isEmpty())
        return;
    updateCheckAll();
    m_rows->showAgain(ours);
}

void WigTeamLawer::setUnfolded(bool unfolded)
{
    if (unfolded)
        m_rows->unfolded();
    m_members->setVisible(unfolded);
    // The property is true while the team is unfolded. Qt does not restyle a widget when a dynamic
    // property changes, hence the repolish after it.
    m_fold->setProperty("bFolder", unfolded);
    repolishWidget(m_fold);
}

bool WigTeamLawer::isUnfolded() const
{
    // isVisible would also be false while a parent is hidden, so an unfolded team on a page not
    // yet shown would pass for folded.
    return !m_members->isHidden();
}

Qt::CheckState WigTeamLawer::checkAllState() const
{
    return m_checkAll->checkState();
}

QVector<Network::LawyerInfo> WigTeamLawer::members() const
{
    return m_rows->persons();
}

void WigTeamLawer::on_checkBox_all_clicked(bool checked)
{
    // The members whose state changes go to the picker together, which
    // answers through membersChosen; the fixed person's stays chosen.
    QVector<Network::LawyerInfo> changing;
    for (const Network::LawyerInfo &member : m_rows->persons()) {
        if (isMemberChecked(PersonKey::of(member)) != checked)
            changing.append(member);
    }
    if (!changing.isEmpty())
        emit signalCheckStates(checked, changing);
    // The click has already changed the box by itself. Setting it from the count again shows what
    // the picker really did: if two of three chosen members are dropped and one stays, the box
    // ends up partial, not empty.
    updateCheckAll();
}

void WigTeamLawer::slotCheckState(bool bCheck, Network::LawyerInfo info)
{
    emit signalCheckState(bCheck, info);
    // A live row the picker left as it was (the fixed person unchecked)
    // shows the person's state again.
    m_rows->showAgain({PersonKey::of(info)});
}

void WigTeamLawer::updateCheckAll()
{
    Qt::CheckState state = Qt::PartiallyChecked;
    // Tested first so that a team without rows shows an empty box; 0 chosen of 0 rows would
    // otherwise pass as all chosen.
    if (m_checkedCount <= 0)
        state = Qt::Unchecked;
    else if (m_checkedCount >= m_rows->persons().size())
        state = Qt::Checked;
    if (m_checkAll->checkState() != state)
        m_checkAll->setCheckState(state);
}

bool WigTeamLawer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_name || watched == m_fold))
        setUnfolded(m_members->isHidden());
    else if (event->type() == QEvent::Resize && watched == m_name)
        elideToOwnWidths({{m_name, m_teamName}});
    return QWidget::eventFilter(watched, event);
}
