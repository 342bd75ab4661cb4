/*
 * Builds the picker's form and keeps the lists' ticks in step with the chosen column. A tab click
 * or a search edit goes through sendRequest, which asks one of the two option objects. The reply
 * comes back to a slotGet... slot, which drops it if a newer request has been made since and
 * otherwise fills the team sections or the person list. Ticks and closed cards change m_chosen
 * first, and personsChanged then tells the rows. m_chosen is the one record of who is chosen; the
 * rows merely reflect it.
 */
#include "contacts/DlgAddPerson.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/RowWidgetView.h"
#include "common/ToolButton.h"
#include "common/UiUtils.h"
#include "contacts/ChosenPersons.h"
#include "contacts/PeopleTabs.h"
#include "contacts/PersonKey.h"
#include "contacts/PersonRows.h"
#include "contacts/WigAskFriend.h"
#include "contacts/WigPersonInfo.h"
#include "contacts/WigTeamLawer.h"
#include "network/net/UserNet.h"
#include "team/net/FriendOption.h"
#include "team/net/TeamOption.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>

namespace {

// Turns a team member into the record type that the rest of the picker works with, so that team
// rows and list rows yield the same PersonKey for a person. Just these five fields are carried
// over; the others keep the defaults of LawyerInfo.
Network::LawyerInfo memberToLawyer(const FriendNet::FriendGroupMember &member)
{
    Network::LawyerInfo info;
    info.allUserId = member.allUserId;
    info.realname = member.name;
    info.headUrl = member.headUrl;
    info.officename = member.officename;
    info.memberAccount = member.memberAccount;
    return info;
}

} // namespace

DlgAddPerson::DlgAddPerson(QWidget *parent)
    : CommonDialog(QStringLiteral("添加人员"), parent), m_teamOption(new TeamOption(this)),
      m_friendOption(new FriendOption(this)), m_pager(new ListPager(this))
{
    setObjectName(QStringLiteral("DlgAddPerson"));
    // Has to run before the connections below: it creates m_tabs and m_list, which are null until
    // then.
    buildForm();
    connect(m_teamOption, &TeamOption::signalGetLocalOfficeLawyerList, this,
            &DlgAddPerson::slotGetLocalOfficeLawyerList);
    connect(m_teamOption, &TeamOption::signalGetOtherLawyerList, this, &DlgAddPerson::slotGetOtherLawyerList);
    connect(m_friendOption, &FriendOption::signalGetTeamGroupListReply, this,
            &DlgAddPerson::slotGetTeamGroupListReply);
    connect(m_tabs, &QButtonGroup::idClicked, this, &DlgAddPerson::slotButtonClicked);
    // The other offices' pages count from 0.
    m_pager->setFirstPage(0);
    m_pager->setNumbering(ListPager::Numbering::FromZero);
    // The pager calls this whenever it wants a page, so the keyword is read from m_lastKeyword at
    // that moment, not when the lambda is made. The token travels as user data and comes back with
    // the reply, where slotGetOtherLawyerList hands it to accept().
    m_pager->setRequest(m_teamOption, [this](int page, const QString &token) {
        m_teamOption->getOtherLawyerList(Global::currentUserId(), m_lastKeyword, page, QString(), token);
    });
    m_pager->follow(m_list);
}

DlgAddPerson::~DlgAddPerson() = default;

void DlgAddPerson::buildForm()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *outerStack = new QStackedWidget(frame);
    outerStack->setObjectName(QStringLiteral("stackedWidget"));
    auto *page = new QWidget(outerStack);
    page->setObjectName(QStringLiteral("page"));
    outerStack->addWidget(page);
    auto *columns = new QHBoxLayout(page);

    // Tabs.
    auto *toolColumn = new QVBoxLayout;
    toolColumn->setObjectName(QStringLiteral("verticalLayout_ToolButton"));
    toolColumn->setContentsMargins(0, 6, 0, 0);
    m_tabs = new QButtonGroup(this);
    PeopleTabs::addTo(m_tabs, toolColumn, this);
    auto *invite = new ToolButton(QStringLiteral("邀请好友"), this, Qt::ToolButtonTextUnderIcon,
                                  QStringLiteral(":/images/team/InviteFriendsNormal.png"),
                                  QStringLiteral(":/images/team/InviteFriendsNormal.png"));
    invite->setObjectName(QStringLiteral("toolButton_invite"));
    // The button is not part of m_tabs and cannot stay pressed: a click opens the invitation
    // without leaving the current tab or sending a request.
    invite->setCheckable(false);
    connect(invite, &QToolButton::clicked, this, &DlgAddPerson::slotToolButtonInviteClicked);
    toolColumn->addWidget(invite);
    toolColumn->addStretch(1);
    columns->addLayout(toolColumn);

    // Chosen cards, drawn from records as the lists' rows are (whose ticks
    // ask it), beside the lists.
    auto *chosenArea = new RowWidgetView(page);
    chosenArea->setObjectName(QStringLiteral("scrollArea_choose"));
    // The callback wires a card's close signal to slotCloseWidget, which learns from sender()
    // which card it was. m_chosen is created before the list rows because their drawing callback
    // below asks it for the ticks.
    m_chosen = new ChosenPersons(chosenArea, [this](WigPersonInfo *card) {
        connect(card, &WigPersonInfo::signalCloseWidget, this, &DlgAddPerson::slotCloseWidget);
    });

    // Search, letters and the lists.
    auto *middle = new QVBoxLayout;
    auto *searchFrame = new QFrame(page);
    searchFrame->setObjectName(QStringLiteral("frame_sarch"));
    auto *searchLayout = new QHBoxLayout(searchFrame);
    m_search = new QLineEdit(searchFrame);
    m_search->setObjectName(QStringLiteral("lineEdit_serch"));
    auto *searchButton = new QPushButton(searchFrame);
    searchButton->setObjectName(QStringLiteral("pushButton_serch"));
    searchButton->setCursor(Qt::PointingHandCursor);
    searchLayout->addWidget(m_search, 1);
    searchLayout->addWidget(searchButton);
    middle->addWidget(searchFrame);
    auto *listRow = new QHBoxLayout;
    m_letterLayout = new QVBoxLayout;
    m_letterLayout->setObjectName(QStringLiteral("verticalLayout_letter"));
    m_letterLayout->setContentsMargins(0, 12, 0, 0);
    listRow->addLayout(m_letterLayout);
    // Two pages serve three tabs: page 0 holds the team sections, page 1 the one person list that
    // the own office and the other offices share.
    m_stack = new QStackedWidget(page);
    m_stack->setObjectName(QStringLiteral("stackedWidget_2"));
    auto *teamPage = new QWidget(m_stack);
    teamPage->setObjectName(QStringLiteral("page_4"));
    auto *teamPageLayout = new QVBoxLayout(teamPage);
    teamPageLayout->setContentsMargins(0, 0, 0, 0);
    m_teamArea = new QScrollArea(teamPage);
    m_teamArea->setObjectName(QStringLiteral("scrollArea"));
    m_teamArea->setWidgetResizable(true);
    auto *teamContent = new QWidget;
    teamContent->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_teamLayout = new QVBoxLayout(teamContent);
    m_teamLayout->setObjectName(QStringLiteral("verticalLayout_personLit"));
    // The content has its layout before it is handed over, and it was made without a parent
    // because the scroll area takes ownership of it here.
    m_teamArea->setWidget(teamContent);
    teamPageLayout->addWidget(m_teamArea);
    auto *listPage = new QWidget(m_stack);
    listPage->setObjectName(QStringLiteral("page_5"));
    auto *listPageLayout = new QVBoxLayout(listPage);
    listPageLayout->setContentsMargins(6, 0, 6, 0);
    // Without selection, focus or a sideways scroll bar: rows take the
    // list's width.
    m_list = new RowWidgetView(listPage);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_listRows = new PersonRows(
        m_list,
        [this](QWidget *parent) {
            return WigPersonInfo::makeRow(parent, this, &DlgAddPerson::slotCheckState);
        },
        [this](QWidget *row, const Network::LawyerInfo &person) {
            // The tick is looked up in m_chosen whenever a row is drawn and is not stored with the
            // record. Changing m_chosen and drawing the row again is therefore enough to correct
            // it.
            WigPersonInfo::showRow(row, person, m_chosen->contains(PersonKey::of(person)));
        },
        PersonRows::Pictures::FetchMissing);
    listPageLayout->addWidget(m_list);
    m_stack->addWidget(teamPage);
    m_stack->addWidget(listPage);
    m_stack->setCurrentIndex(0);
    listRow->addWidget(m_stack, 1);
    middle->addLayout(listRow, 1);
    columns->addLayout(middle, 1);

    // Created before the lists but added last, which puts it at the right. The equal stretch
    // factors share out the width that the tab column leaves.
    columns->addWidget(chosenArea, 1);
    outer->addWidget(outerStack, 1);

    auto *bar = new QFrame(frame);
    bar->setObjectName(QStringLiteral("frame_dlgOkCancle"));
    auto *barLayout = new QHBoxLayout(bar);
    // Inset from the bottom edge as from the right one.
    barLayout->setContentsMargins(0, 0, 10, 10);
    barLayout->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("取消"), bar);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    auto *ok = new QPushButton(QStringLiteral("确定"), bar);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    barLayout->addWidget(cancel);
    barLayout->addWidget(ok);
    outer->addWidget(bar);
    // The frame fixes the dialog at its present size when it takes the content.
    resize(655, 445);
    setContentWidget(frame);

    connect(m_search, &QLineEdit::textChanged, this, &DlgAddPerson::on_lineEdit_serch_textChanged);
    connect(searchButton, &QPushButton::clicked, this, &DlgAddPerson::on_pushButton_serch_clicked);
    connect(ok, &QPushButton::clicked, this, &DlgAddPerson::on_pushButton_ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &DlgAddPerson::on_pushButton_cancle_clicked);
}

void DlgAddPerson::setSelectedPersons(const QVector<Network::LawyerInfo> &persons, const QString &fixedUserId)
{
    // The choice is replaced before anything is drawn or requested, because both the list rows and
    // the team sections built from the coming reply take their ticks from it.
    m_chosen->reset(persons, fixedUserId);
    // Rows already shown follow the new choice.
    m_list->refreshRows();
    resetToTeamTab();
}

// Empties the choice, the sections and the list but sends no request. setSelectedPersons or
// resetToTeamTab loads the teams again and puts m_currentTab back to 0.
void DlgAddPerson::clearSelection()
{
    m_chosen->reset({}, QString());
    clearLayout(m_teamLayout);
    // Goes together with clearing the layout: personsChanged calls into the pointers kept here, so
    // none may outlast its section.
    m_sections.clear();
    m_listRows->fill({}, true);
    m_stack->setCurrentIndex(0);
    // Checking a button from code does not emit idClicked, so this does not end up in
    // slotButtonClicked and starts no request.
    m_tabs->button(0)->setChecked(true);
}

void DlgAddPerson::resetToTeamTab()
{
    m_currentTab = 0;
    showTab(0);
    sendRequest(QString());
}

// Shows the page of a tab without loading it. The letters go at once, as they belong to the own
// office's last reply and would otherwise stand beside another tab's rows until new data came.
// Index 0 picks the team page, any other index the shared list page.
void DlgAddPerson::showTab(int index)
{
    clearLayout(m_letterLayout);
    if (index == 0)
        m_stack->setCurrentIndex(0);
    else
        m_stack->setCurrentIndex(1);
    m_tabs->button(index)->setChecked(true);
}

QVector<Network::LawyerInfo> DlgAddPerson::selectedPersons() const
{
    return m_chosen->persons();
}

WigPersonInfo *DlgAddPerson::card(const QString &key) const
{
    const int row = m_chosen->rowOf(key);
    return row < 0 ? nullptr : qobject_cast<WigPersonInfo *>(m_chosen->view()->rowWidget(row));
}

WigPersonInfo *DlgAddPerson::listRow(int row) const
{
    return row < 0 || row >= m_list->rowCount() ? nullptr
                                                : qobject_cast<WigPersonInfo *>(m_list->rowWidget(row));
}

QVector<WigTeamLawer *> DlgAddPerson::teamSections() const
{
    return m_sections;
}

void DlgAddPerson::slotButtonClicked(int index)
{
    // Set before sendRequest, which chooses the request by it. The empty keyword asks for the
    // tab's unfiltered list, whatever text m_search still holds.
    m_currentTab = index;
    showTab(index);
    sendRequest(QString());
}

void DlgAddPerson::on_lineEdit_serch_textChanged(const QString &text)
{
    // Sends a request for each change of the text, without a delay. Typing two characters may send
    // generations 5 and 6; if the reply to 5 arrives last, it no longer matches and cannot
    // overwrite the result of 6.
    sendRequest(text);
}

void DlgAddPerson::on_pushButton_serch_clicked()
{
    sendRequest(m_search->text());
}

// Counts up first and returns the new number, so m_generation is at any time the number of the
// newest request. The first request carries "1".
QString DlgAddPerson::nextGeneration()
{
    return QString::number(++m_generation);
}

// Compares as text because the generation travels as the request's user data. With m_generation at
// 7, a reply carrying "6" is refused and one carrying "7" is taken.
bool DlgAddPerson::isCurrentReply(const QString &userData) const
{
    return userData == QString::number(m_generation);
}

void DlgAddPerson::sendRequest(const QString &keyword)
{
    // Only the other offices' tab pages: a scroll elsewhere asks for
    // nothing, and its late pages are dropped.
    m_pager->stop();
    // Advanced for the paged tab as well, although its requests carry the pager's token instead.
    // Otherwise a late reply for the teams or the own office would still count as current after
    // the switch and fill the page over the other offices' rows.
    const QString generation = nextGeneration();
    switch (m_currentTab) {
    case 0:
        m_friendOption->getTeamGroupList(Global::currentUserId(), QStringLiteral("organization"), keyword,
                                         QString(), generation);
        break;
    case 1:
        m_teamOption->getLocalOfficeLawyerList(Global::currentUserId(), keyword, QString(), generation);
        break;
    default:
        // Must be stored before restart(), since the pager's request callback reads it. The later
        // pages, fetched while scrolling, use the same keyword.
        m_lastKeyword = keyword;
        m_pager->restart();
        break;
    }
}

// Relies on sender() to find the letter, so it does nothing when called other than from a button's
// signal. The button's text itself is the letter passed on to the rows.
void DlgAddPerson::slotLetterClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    button->setChecked(true);
    m_listRows->showLetter(button->text());
}

void DlgAddPerson::slotCheckState(bool bCheck, Network::LawyerInfo info)
{
    slotCheckStates(bCheck, {info});
}

// Applies a tick or untick to m_chosen and works on with what really changed. If three persons are
// ticked and one is already chosen, add() returns two; those two go to personsChanged, while the
// third lands in unchanged and has its row drawn again.
void DlgAddPerson::slotCheckStates(bool bCheck, QVector<Network::LawyerInfo> persons)
{
    QStringList changed;
    if (bCheck) {
        for (const Network::LawyerInfo &person : m_chosen->add(persons))
            changed.append(PersonKey::of(person));
    } else {
        QStringList keys;
        keys.reserve(persons.size());
        for (const Network::LawyerInfo &person : qAsConst(persons))
            keys.append(PersonKey::of(person));
        changed = m_chosen->remove(keys);
    }
    personsChanged(changed, bCheck);
    // The usual case ends here. Differing counts only start the comparison by key below, which
    // finds the persons whose state stayed as it was.
    if (changed.size() == persons.size())
        return;
    // A row that asked in vain (the fixed person unchecked, a chosen person
    // checked) shows the person's state again.
    const QSet<QString> done(changed.cbegin(), changed.cend());
    QStringList unchanged;
    for (const Network::LawyerInfo &person : qAsConst(persons)) {
        if (!done.contains(PersonKey::of(person)))
            unchanged.append(PersonKey::of(person));
    }
    m_listRows->showAgain(unchanged);
}

// Expects m_chosen to be changed already: the sections are told the new state, but the list rows
// look it up again. It updates both whichever tab is in front, because the same person may stand
// in several teams and in the person list.
void DlgAddPerson::personsChanged(const QStringList &keys, bool chosen)
{
    if (keys.isEmpty())
        return;
    for (WigTeamLawer *section : qAsConst(m_sections))
        section->membersChosen(keys, chosen);
    m_listRows->showAgain(keys);
}

void DlgAddPerson::slotCloseWidget()
{
    auto *closed = qobject_cast<WigPersonInfo *>(sender());
    if (!closed)
        return;
    // Every row of the person, on every tab, loses its tick with the card.
    personsChanged(m_chosen->remove({PersonKey::of(closed->lawyerInfo())}), false);
}

void DlgAddPerson::slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list)
{
    if (!isCurrentReply(m_friendOption->replyUserData()))
        return;
    clearLayout(m_teamLayout);
    m_sections.clear();
    m_teamArea->verticalScrollBar()->setValue(0);
    QWidget *content = m_teamArea->widget();
    // Gives the new sections their first ticks from the present choice. Later changes reach them
    // through membersChosen.
    const WigTeamLawer::IsChosen isChosen = [this](const QString &key) {
        return m_chosen->contains(key);
    };
    for (const FriendNet::FriendGroup &group : qAsConst(list)) {
        auto *section = new WigTeamLawer(content);
        connect(section, &WigTeamLawer::signalCheckState, this, &DlgAddPerson::slotCheckState);
        connect(section, &WigTeamLawer::signalCheckStates, this, &DlgAddPerson::slotCheckStates);
        QVector<Network::LawyerInfo> members;
        members.reserve(group.memberList.size());
        for (const FriendNet::FriendGroupMember &member : group.memberList)
            members.append(memberToLawyer(member));
        section->setTeam(group.name, members, isChosen);
        m_teamLayout->addWidget(section);
        m_sections.append(section);
    }
    // Takes up the spare height, so that a few sections stay at the top instead of spreading over
    // the page.
    m_teamLayout->addStretch(1);
}

void DlgAddPerson::slotGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply)
{
    if (!isCurrentReply(m_teamOption->replyUserData()))
        return;
    m_stack->setCurrentIndex(1);
    m_listRows->fill(reply.lawyerList, true);
    setLetters(reply.letterList);
}

// Takes one page of the other offices. Staleness is judged by the pager's token here, not by
// m_generation.
void DlgAddPerson::slotGetOtherLawyerList(TeamNet::LawyerInfoReply reply)
{
    if (!m_pager->accept(m_teamOption->replyUserData()))
        return;
    // Asked before received() tells the pager about this page, since the answer concerns the
    // listing as it stood on arrival. The first page of a listing replaces the rows, and the
    // following ones add to them.
    const bool replace = m_pager->firstOfListing();
    m_pager->received(reply.pageNum, reply.totalPage);
    m_listRows->fill(reply.list, replace);
}

void DlgAddPerson::setLetters(const QStringList &letters)
{
    clearLayout(m_letterLayout);
    // A QButtonGroup does not own its buttons, so those are left to clearLayout above. On the
    // first call the pointer is null and the delete has no effect.
    delete m_letterGroup;
    m_letterGroup = new QButtonGroup(this);
    m_letterGroup->setExclusive(true);
    for (const QString &letter : letters) {
        auto *button = new QPushButton(letter, this);
        button->setObjectName(QStringLiteral("contactLetter"));
        button->setCheckable(true);
        m_letterGroup->addButton(button);
        connect(button, &QPushButton::clicked, this, &DlgAddPerson::slotLetterClicked);
        m_letterLayout->addWidget(button);
    }
    m_letterLayout->addStretch(1);
}

void DlgAddPerson::on_pushButton_ok_clicked()
{
    // Sent before closing, and also with an empty vector when nobody is chosen, so a receiver must
    // be ready for an empty choice.
    emit signalChossePerson(selectedPersons());
    close();
}

void DlgAddPerson::on_pushButton_cancle_clicked()
{
    close();
}

void DlgAddPerson::slotToolButtonInviteClicked()
{
    // Made on the first click and shown again on later ones. As a child of the dialog it is
    // destroyed with it.
    if (!m_askFriend)
        m_askFriend = new WigAskFriend(this);
    m_askFriend->show();
}
