/*
 * Turns a tab choice or a change of the search field into one list request and shows the answer on
 * one of two stacked pages: team sections on page 0, person rows on page 1. Both ways end in
 * search(), which stops the pager and, for a known tab, takes a new number from m_generation, so
 * that older answers are dropped. Team and own-office answers are checked against that number,
 * other-office answers by the pager. The add signals of sections and rows meet in slotAddFriend,
 * which asks for the verification text and sends the request.
 */
#include "team/DlgAddFriend.h"

#include "ui_DlgAddFriend.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/ListPager.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "contacts/PeopleTabs.h"
#include "contacts/PersonRows.h"
#include "network/net/UserNet.h"
#include "team/WigAddFriendInfo.h"
#include "team/WigTeamAddFriend.h"
#include "team/net/FriendOption.h"
#include "team/net/TeamOption.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QString kAddFriendOrganizationType = QStringLiteral("organization");
const QString FriendSearch = QStringLiteral("1");

} // namespace

DlgAddFriend::DlgAddFriend(QWidget *parent)
    : CommonDialog(tr("添加人员"), parent), ui(new Ui::DlgAddFriend), m_teamOption(new TeamOption(this)),
      m_friendOption(new FriendOption(this)), m_tools(new QButtonGroup(this)), m_pager(new ListPager(this))
{
    setupForm(*ui);
    // Built after setupForm, because it needs the form's listWidget. The own office and the other
    // offices share these rows, so each fill has to say whether it replaces them.
    m_rows = new PersonRows(
        ui->listWidget,
        [this](QWidget *parent) {
            return WigAddFriendInfo::makeRow(parent, this, &DlgAddFriend::slotAddFriend);
        },
        &WigAddFriendInfo::showRow, PersonRows::Pictures::FetchAgain);
    setObjectName(QStringLiteral("DlgAddFriend"));
    PeopleTabs::addTo(m_tools, ui->verticalLayout_ToolButton, this);
    ui->verticalLayout_ToolButton->addStretch(1);
    ui->stackedWidget->setCurrentIndex(0);

    connect(m_teamOption, &TeamOption::signalGetLocalOfficeLawyerList, this,
            &DlgAddFriend::slotGetLocalOfficeLawyerList);
    connect(m_teamOption, &TeamOption::signalGetOtherLawyerList, this, &DlgAddFriend::slotGetOtherLawyerList);
    connect(m_friendOption, &FriendOption::signalGetTeamGroupListReply, this,
            &DlgAddFriend::slotGetTeamGroupListReply);
    connect(m_friendOption, &FriendOption::signalAddFriendReply, this, &DlgAddFriend::slotAddFriendReply);
    connect(m_tools, &QButtonGroup::idClicked, this, &DlgAddFriend::slotButtonClicked);
    // The first request asks for page 0, which the service answers as page 1;
    // only that request says it is a friend search.
    m_pager->setFirstPage(0);
    // The pager supplies the page and a token. The token travels with the request and comes back
    // as replyUserData(), which slotGetOtherLawyerList gives to accept(). The keyword is read from
    // m_otherKeyword and not from the field, so that later pages belong to the same search as the
    // first.
    m_pager->setRequest(m_teamOption, [this](int page, const QString &token) {
        m_teamOption->getOtherLawyerList(Global::currentUserId(), m_otherKeyword, page,
                                         m_pager->firstOfListing() ? FriendSearch : QString(), token);
    });
    m_pager->follow(ui->listWidget);
}

DlgAddFriend::~DlgAddFriend() = default;

QVector<WigTeamAddFriend *> DlgAddFriend::teamSections() const
{
    QVector<WigTeamAddFriend *> sections;
    // The layout also holds the closing stretch, whose widget() is null, so the cast skips it: two
    // teams make three layout items and two sections.
    for (int i = 0; i < ui->verticalLayout_personLit->count(); ++i) {
        if (auto *section =
                qobject_cast<WigTeamAddFriend *>(ui->verticalLayout_personLit->itemAt(i)->widget()))
            sections.append(section);
    }
    return sections;
}

RowWidgetView *DlgAddFriend::personList() const
{
    return ui->listWidget;
}

void DlgAddFriend::slotButtonClicked(int index)
{
    m_currentTab = index;
    // Only an own-office answer brings letters, so the old index goes at once and not when the
    // next answer comes.
    setLetters({});
    // Clearing the field must not start a search of its own.
    {
        // Otherwise a field with text in it would send one request through its textChanged slot
        // and a second one through the search below.
        const QSignalBlocker blocker(ui->lineEdit_serch);
        ui->lineEdit_serch->clear();
    }
    // Any other index is still remembered, but starts no search. The test also protects the next
    // step, since button() returns null for an id the group does not hold.
    if (index < TeamChoice || index > OtherOfficeChoice)
        return;
    m_tools->button(index)->setChecked(true);
    search(QString());
}

void DlgAddFriend::on_pushButton_serch_clicked()
{
    search(ui->lineEdit_serch->text());
}

void DlgAddFriend::on_lineEdit_serch_textChanged(const QString &text)
{
    search(text);
}

void DlgAddFriend::search(const QString &keyword)
{
    // Only the other offices page: a scroll elsewhere asks for nothing,
    // and their late pages are dropped.
    m_pager->stop();
    switch (m_currentTab) {
    case TeamChoice:
        // The number goes out with the request and is compared when the answer comes. Typing "a"
        // and then "ab" sends two requests, and only the second number is current, so the answer
        // for "a" is dropped whichever arrives first.
        m_friendOption->getTeamGroupList(Global::currentUserId(), kAddFriendOrganizationType, keyword,
                                         FriendSearch, m_generation.next());
        break;
    case OwnOfficeChoice:
        m_teamOption->getLocalOfficeLawyerList(Global::currentUserId(), keyword, FriendSearch,
                                               m_generation.next());
        break;
    case OtherOfficeChoice:
        // The pager checks its own tokens, so this number goes into no request. Taking it outdates
        // a team or own-office answer still under way, which would otherwise switch the page and
        // replace the rows.
        m_generation.next();
        // Must be set before restart(), because the pager's request reads it.
        m_otherKeyword = keyword;
        m_pager->restart();
        break;
    default:
        break;
    }
}

void DlgAddFriend::on_pushButton_ok_clicked()
{
    close();
}

void DlgAddFriend::on_pushButton_cancle_clicked()
{
    close();
}

void DlgAddFriend::slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list)
{
    if (!m_generation.isCurrent(m_friendOption->replyUserData()))
        return;
    clearLayout(ui->verticalLayout_personLit);
    ui->stackedWidget->setCurrentIndex(0);
    ui->scrollArea->verticalScrollBar()->setValue(0);
    const QString me = Global::currentUserId();
    for (const FriendNet::FriendGroup &group : qAsConst(list)) {
        auto *section = new WigTeamAddFriend(this);
        connect(section, &WigTeamAddFriend::signalAddFriend, this, &DlgAddFriend::slotAddFriend);
        QVector<Network::LawyerInfo> persons;
        for (const FriendNet::FriendGroupMember &member : group.memberList) {
            // The user is left out of the own teams. A team with no other member still gets its
            // section, with an empty person list.
            if (member.allUserId == me)
                continue;
            // Only these four values are carried over from the member; the other fields of the
            // record keep their defaults.
            Network::LawyerInfo person;
            person.allUserId = member.allUserId;
            person.realname = member.name;
            person.headUrl = member.headUrl;
            person.memberAccount = member.memberAccount;
            persons.append(person);
        }
        section->setTeam(group.name, persons);
        ui->verticalLayout_personLit->addWidget(section);
    }
    // Takes up the spare height, so that a few sections stay together at the top.
    ui->verticalLayout_personLit->addStretch(1);
}

void DlgAddFriend::slotGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply)
{
    if (!m_generation.isCurrent(m_teamOption->replyUserData()))
        return;
    ui->stackedWidget->setCurrentIndex(1);
    // The whole office comes in one answer, so it always replaces the rows, including those of
    // another tab.
    m_rows->fill(reply.lawyerList, true);
    setLetters(reply.letterList);
}

void DlgAddFriend::slotGetOtherLawyerList(TeamNet::LawyerInfoReply reply)
{
    if (!m_pager->accept(m_teamOption->replyUserData()))
        return;
    ui->stackedWidget->setCurrentIndex(1);
    // Asked before received() gives the pager the new page numbers, since the question is about
    // the page that has just come. The first page of a listing replaces the rows, a later one is
    // added to them.
    const bool replace = m_pager->firstOfListing();
    m_pager->received(reply.pageNum, reply.totalPage);
    m_rows->fill(reply.list, replace);
}

// Rebuilds the letter index from nothing; an empty list just removes it.
void DlgAddFriend::setLetters(const QStringList &letters)
{
    clearLayout(ui->verticalLayout_letter);
    // A button group does not own its buttons, so this removes only the grouping. On the first
    // call the pointer is null, which delete ignores.
    delete m_letters;
    m_letters = new QButtonGroup(this);
    m_letters->setExclusive(true);
    for (const QString &letter : letters) {
        auto *button = new QPushButton(letter, this);
        button->setObjectName(QStringLiteral("contactLetter"));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        m_letters->addButton(button);
        connect(button, &QPushButton::clicked, this, &DlgAddFriend::slotLetterClicked);
        ui->verticalLayout_letter->addWidget(button);
    }
    if (!letters.isEmpty())
        ui->verticalLayout_letter->addStretch(1);
}

void DlgAddFriend::slotLetterClicked()
{
    // sender() is the clicked letter. A direct call has no such sender and does nothing.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    button->setChecked(true);
    m_rows->showLetter(button->text());
}

void DlgAddFriend::slotAddFriend(QString friendUserId)
{
    InputDialog input(tr("添加好友"), tr("请输入好友验证:"), this);
    // A cancelled dialog sends nothing.
    if (!input.exec())
        return;
    m_friendOption->addFriend(Global::currentUserId(), friendUserId, input.text());
}

void DlgAddFriend::slotAddFriendReply(bool res)
{
    // A failed request gives no tip here and no signal, so listeners hear only of requests that
    // went through.
    if (!res)
        return;
    Global::showInfoTip(tr("邀请成功，等待对方接受！"));
    emit signalAddFriend(true);
}
