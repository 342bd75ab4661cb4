#include "contacts/DlgAddPerson.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/ToolButton.h"
#include "common/UiUtils.h"
#include "contacts/LetterIndex.h"
#include "contacts/PeopleTabs.h"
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
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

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
    invite->setCheckable(false);
    connect(invite, &QToolButton::clicked, this, &DlgAddPerson::slotToolButtonInviteClicked);
    toolColumn->addWidget(invite);
    toolColumn->addStretch(1);
    columns->addLayout(toolColumn);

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
    m_teamArea->setWidget(teamContent);
    teamPageLayout->addWidget(m_teamArea);
    auto *listPage = new QWidget(m_stack);
    listPage->setObjectName(QStringLiteral("page_5"));
    auto *listPageLayout = new QVBoxLayout(listPage);
    listPageLayout->setContentsMargins(6, 0, 6, 0);
    m_list = new QListWidget(listPage);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Rows take the list's width: it never scrolls sideways.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listPageLayout->addWidget(m_list);
    m_stack->addWidget(teamPage);
    m_stack->addWidget(listPage);
    m_stack->setCurrentIndex(0);
    listRow->addWidget(m_stack, 1);
    middle->addLayout(listRow, 1);
    columns->addLayout(middle, 1);

    // Chosen cards.
    auto *chosenArea = new QScrollArea(page);
    chosenArea->setObjectName(QStringLiteral("scrollArea_choose"));
    chosenArea->setWidgetResizable(true);
    m_chosenContent = new QWidget;
    m_chosenContent->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    m_chosenLayout = new QVBoxLayout(m_chosenContent);
    m_chosenLayout->setObjectName(QStringLiteral("verticalLayout_choose"));
    chosenArea->setWidget(m_chosenContent);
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
    clearLayout(m_chosenLayout);
    m_chosenIds.clear();
    m_fixedId = fixedUserId;
    for (const Network::LawyerInfo &person : persons) {
        auto *card = new WigPersonInfo(m_chosenContent);
        card->setLawyerInfo(person);
        connect(card, &WigPersonInfo::signalCloseWidget, this, &DlgAddPerson::slotCloseWidget);
        m_chosenLayout->addWidget(card);
        m_chosenIds.append(person.allUserId);
        if (!fixedUserId.isEmpty() && fixedUserId == person.allUserId)
            card->setCloseButtonVisible(false);
    }
    m_chosenLayout->addStretch(1);
    resetToTeamTab();
}

void DlgAddPerson::clearSelection()
{
    clearLayout(m_chosenLayout);
    clearLayout(m_teamLayout);
    m_list->clear();
    m_chosenIds.clear();
    m_fixedId.clear();
    m_stack->setCurrentIndex(0);
    m_tabs->button(0)->setChecked(true);
}

void DlgAddPerson::resetToTeamTab()
{
    m_currentTab = 0;
    showTab(0);
    sendRequest(QString());
}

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
    QVector<Network::LawyerInfo> persons;
    for (int i = 0; i < m_chosenLayout->count(); ++i) {
        if (auto *card = qobject_cast<WigPersonInfo *>(m_chosenLayout->itemAt(i)->widget()))
            persons.append(card->lawyerInfo());
    }
    return persons;
}

WigPersonInfo *DlgAddPerson::card(const QString &allUserId) const
{
    for (int i = 0; i < m_chosenLayout->count(); ++i) {
        auto *card = qobject_cast<WigPersonInfo *>(m_chosenLayout->itemAt(i)->widget());
        if (card && card->lawyerInfo().allUserId == allUserId)
            return card;
    }
    return nullptr;
}

WigPersonInfo *DlgAddPerson::listRow(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? qobject_cast<WigPersonInfo *>(m_list->itemWidget(item)) : nullptr;
}

QVector<WigTeamLawer *> DlgAddPerson::teamSections() const
{
    QVector<WigTeamLawer *> sections;
    for (int i = 0; i < m_teamLayout->count(); ++i) {
        if (auto *section = qobject_cast<WigTeamLawer *>(m_teamLayout->itemAt(i)->widget()))
            sections.append(section);
    }
    return sections;
}

void DlgAddPerson::slotButtonClicked(int index)
{
    m_currentTab = index;
    showTab(index);
    sendRequest(QString());
}

void DlgAddPerson::on_lineEdit_serch_textChanged(const QString &text)
{
    sendRequest(text);
}

void DlgAddPerson::on_pushButton_serch_clicked()
{
    sendRequest(m_search->text());
}

QString DlgAddPerson::nextGeneration()
{
    return QString::number(++m_generation);
}

bool DlgAddPerson::isCurrentReply(const QString &userData) const
{
    return userData == QString::number(m_generation);
}

void DlgAddPerson::sendRequest(const QString &keyword)
{
    // Only the other offices' tab pages: a scroll elsewhere asks for
    // nothing, and its late pages are dropped.
    m_pager->stop();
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
        m_lastKeyword = keyword;
        m_pager->restart();
        break;
    }
}

void DlgAddPerson::slotLetterClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    button->setChecked(true);
    const QString letter = button->text();
    const int row = LetterIndex::firstRow(
        m_list->count(), [this](int r) { return m_list->item(r)->data(Qt::WhatsThisRole).toString(); },
        letter);
    // "#" always moves (to the start when no row has it); an absent letter does not.
    if (row >= 0 || letter == LetterIndex::OtherLetter)
        m_list->verticalScrollBar()->setValue(row);
}

void DlgAddPerson::slotCheckState(bool bCheck, Network::LawyerInfo info)
{
    if (bCheck) {
        if (!m_chosenIds.contains(info.allUserId)) {
            m_chosenIds.append(info.allUserId);
            addCard(info);
        }
        return;
    }
    if (info.allUserId == m_fixedId)
        return;
    removeCards(info.allUserId);
}

void DlgAddPerson::addCard(const Network::LawyerInfo &info)
{
    auto *card = new WigPersonInfo(m_chosenContent);
    card->setLawyerInfo(info);
    connect(card, &WigPersonInfo::signalCloseWidget, this, &DlgAddPerson::slotCloseWidget);
    if (m_chosenLayout->count() == 0) {
        m_chosenLayout->addWidget(card);
        m_chosenLayout->addStretch(1);
    } else {
        m_chosenLayout->insertWidget(m_chosenLayout->count() - 1, card);
    }
}

void DlgAddPerson::removeCards(const QString &allUserId)
{
    if (allUserId == m_fixedId)
        return;
    for (int i = m_chosenLayout->count() - 1; i >= 0; --i) {
        auto *card = qobject_cast<WigPersonInfo *>(m_chosenLayout->itemAt(i)->widget());
        if (!card || card->lawyerInfo().allUserId != allUserId)
            continue;
        delete m_chosenLayout->takeAt(i);
        card->setParent(nullptr);
        card->deleteLater();
    }
    m_chosenIds.removeAll(allUserId);
}

void DlgAddPerson::slotCloseWidget()
{
    auto *closed = qobject_cast<WigPersonInfo *>(sender());
    if (!closed)
        return;
    const Network::LawyerInfo person = closed->lawyerInfo();
    if (m_currentTab == 0) {
        for (WigTeamLawer *section : teamSections())
            section->setMemberChecked(person.allUserId, false);
    } else {
        for (int i = 0; i < m_list->count(); ++i) {
            WigPersonInfo *row = listRow(i);
            if (row && row->lawyerInfo().allUserId == person.allUserId)
                row->setChecked(false);
        }
    }
    removeCards(person.allUserId);
}

void DlgAddPerson::slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list)
{
    if (!isCurrentReply(m_friendOption->replyUserData()))
        return;
    clearLayout(m_teamLayout);
    m_teamArea->verticalScrollBar()->setValue(0);
    const QVector<Network::LawyerInfo> chosen = selectedPersons();
    for (const FriendNet::FriendGroup &group : qAsConst(list)) {
        auto *section = new WigTeamLawer(this);
        connect(section, &WigTeamLawer::signalCheckState, this, &DlgAddPerson::slotCheckState);
        QVector<Network::LawyerInfo> members;
        for (const FriendNet::FriendGroupMember &member : group.memberList)
            members.append(memberToLawyer(member));
        section->setTeam(group.name, members, chosen);
        m_teamLayout->addWidget(section);
    }
    m_teamLayout->addStretch(1);
}

void DlgAddPerson::slotGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply)
{
    if (!isCurrentReply(m_teamOption->replyUserData()))
        return;
    m_stack->setCurrentIndex(1);
    fillList(reply.lawyerList, true);
    setLetters(reply.letterList);
}

void DlgAddPerson::slotGetOtherLawyerList(TeamNet::LawyerInfoReply reply)
{
    if (!m_pager->accept(m_teamOption->replyUserData()))
        return;
    const bool replace = m_pager->firstOfListing();
    m_pager->received(reply.pageNum, reply.totalPage);
    fillList(reply.list, replace);
}

void DlgAddPerson::fillList(const QVector<Network::LawyerInfo> &persons, bool replace)
{
    if (replace) {
        for (int i = m_list->count() - 1; i >= 0; --i) {
            if (QWidget *row = m_list->itemWidget(m_list->item(i)))
                row->deleteLater();
            delete m_list->takeItem(i);
        }
    }
    for (const Network::LawyerInfo &person : persons) {
        auto *row = new WigPersonInfo(m_list);
        row->setDeleteMode(false);
        row->setLawyerInfo(person);
        if (m_chosenIds.contains(person.allUserId))
            row->setChecked(true);
        connect(row, &WigPersonInfo::signalCheckState, this, &DlgAddPerson::slotCheckState);
        auto *item = new QListWidgetItem(m_list);
        // Only the height: the row's form width would outgrow the list.
        item->setSizeHint(QSize(0, row->height()));
        item->setData(Qt::WhatsThisRole, person.letter);
        m_list->setItemWidget(item, row);
    }
}

void DlgAddPerson::setLetters(const QStringList &letters)
{
    clearLayout(m_letterLayout);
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
    emit signalChossePerson(selectedPersons());
    close();
}

void DlgAddPerson::on_pushButton_cancle_clicked()
{
    close();
}

void DlgAddPerson::slotToolButtonInviteClicked()
{
    if (!m_askFriend)
        m_askFriend = new WigAskFriend(this);
    m_askFriend->show();
}
