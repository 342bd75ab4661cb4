/*
 * Drives a real DlgAddPerson against a local fake service that answers with canned JSON and
 * records what it was asked. A test registers its replies by controller and action, opens a
 * dialog, works its tabs, rows and cards, then compares selectedPersons() or the recorded
 * requests. The service is shared by the tests, so init() empties it and puts the default team
 * reply back before each one. Replies come in through the event loop: a test waits for loaded rows
 * with the QTRY_ macros before it touches them, and a special reply must be registered before the
 * dialog asks for it.
 */
#include "FakeService.h"
#include "SheetProbe.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/PersonKey.h"
#include "contacts/WigAskFriend.h"
#include "contacts/WigPersonInfo.h"
#include "contacts/WigTeamLawer.h"
#include "network/net/UserNet.h"
#include "team/net/TeamOption.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// The people picker over the real request layer: the team, own-office and
// other-office sources, search, the chosen cards and what OK hands back.
class tst_DlgAddPerson final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once before the tests, init() and
    // cleanup() around each test function and again around each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void presetCardsAndTeamRows();
    void checkAllAndCards();
    void ownOfficeLettersJump();
    // Paired by the _data suffix with the function of the same name, so the two must be renamed
    // together.
    void colleaguesWithoutAnIdAreEachOne_data();
    void colleaguesWithoutAnIdAreEachOne();
    void otherOfficeKeepsOnlyTheNewestSearch();
    void shortFirstPageAsksTheNext();
    void scrollingToTheEndAsksTheNext();
    void okHandsOnCardsFromEverySource();
    void cancelAndInvite();
    void teamPageInTheProgramsLook();

private:
    // Holds what arrived since init() last cleared the service, so the counts compared in a test
    // are that test's own.
    QVector<FakeService::Request> requests(const QString &controller, const QString &action) const
    {
        return m_service.requestsFor(controller, action);
    }
    // Gives null for an unknown object name. The callers click the result unchecked, so a button
    // renamed in the dialog must be renamed here too.
    QAbstractButton *tab(DlgAddPerson &dialog, const char *name) const
    {
        return dialog.findChild<QAbstractButton *>(QLatin1String(name));
    }
    // The letter buttons share one object name, so the text tells them apart. Null means the
    // dialog made no button for that letter.
    QPushButton *letterButton(DlgAddPerson &dialog, const QString &letter) const
    {
        for (QPushButton *button : dialog.findChildren<QPushButton *>(QStringLiteral("contactLetter"))) {
            if (button->text() == letter)
                return button;
        }
        return nullptr;
    }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
};

namespace {

const QString Groups = QStringLiteral("teamOrgGroupController");
const QString Users = QStringLiteral("allUserController");

// An office lawyer's name goes under "realname", unlike a team member's in member(). Without a
// letter the field is still sent, as an empty string.
QJsonObject lawyer(const QString &id, const QString &name, const QString &letter = QString())
{
    return {{"allUserId", id}, {"realname", name}, {"letter", letter}, {"officename", "杭州明理律师事务所"}};
}

Network::LawyerInfo person(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}

// The name goes under "name" here, yet the picker must hand it back as realname:
// okHandsOnCardsFromEverySource() compares that for u1004.
QJsonObject member(const QString &id, const QString &name)
{
    return {{"allUserId", id}, {"name", name}, {"officename", "杭州明理律师事务所"}};
}

// QJsonDocument holds an array or an object, hence the two branches. Any other kind of value would
// fall into the second one and be sent as an empty object.
FakeService::Reply json(const QJsonValue &value)
{
    return FakeService::Reply::json(value.isArray()
                                        ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                        : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// The seeded team: the user and three colleagues.
QJsonArray team()
{
    // u1001 is the id that initTestCase() gives the signed-in user, so of these four members the
    // picker should show three rows.
    return {QJsonObject{{"teamId", "t1"},
                        {"name", "诉讼一组"},
                        {"teamType", "organization"},
                        {"memberList", QJsonArray{member("u1001", "张明远"), member("u1002", "李思涵"),
                                                  member("u1003", "王浩然"), member("u1004", "赵敏")}}}};
}

// A page of other-office lawyers named after the page.
QJsonObject otherPage(int page, int totalPage, int rows, const QString &prefix = QStringLiteral("外"))
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i) {
        // Ids and names carry page and row, so rows of different pages stay distinct: page 1, row
        // 2 is "o1_2" and, with the default prefix, "外102".
        const QString id = QStringLiteral("o%1_%2").arg(page).arg(i);
        list.append(lawyer(id, prefix + QString::number(page * 100 + i)));
    }
    // Pages count from 0, while totalPage is a count: with totalPage 2 the pages are 0 and 1. The
    // total assumes full pages, so 3 pages of 30 rows give 90.
    return {{"pageNum", page}, {"totalPage", totalPage}, {"totleNum", totalPage * rows}, {"list", list}};
}

// Keeps the order of the persons, so comparing the result also checks the order in which cards
// were added.
QStringList ids(const QVector<Network::LawyerInfo> &persons)
{
    QStringList out;
    for (const Network::LawyerInfo &info : persons)
        out << info.allUserId;
    return out;
}

QStringList names(const QVector<Network::LawyerInfo> &persons)
{
    QStringList out;
    for (const Network::LawyerInfo &info : persons)
        out << info.realname;
    return out;
}

} // namespace

void tst_DlgAddPerson::initTestCase()
{
    // Done before any dialog or signal spy exists, because custom argument types must be known to
    // Qt before spies and queued connections can carry them.
    registerMetaTypes();
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    // The tests rely on this id twice: the team request must send it as allUserId, and the team's
    // rows must leave it out.
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_DlgAddPerson::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // The default for every test. One that needs another team registers the same action again
    // before it creates its dialog.
    m_service.onAction(Groups, QStringLiteral("getTeamGroupList"), json(team()));
}

void tst_DlgAddPerson::cleanup()
{
    m_service.clearRequests();
}

void tst_DlgAddPerson::presetCardsAndTeamRows()
{
    DlgAddPerson dialog(nullptr);
    // The second argument is the id of the fixed person: that card has no close button and
    // outlasts its row's tick.
    dialog.setSelectedPersons({person("u1002", "李思涵"), person("u1003", "王浩然")},
                              QStringLiteral("u1002"));
    QCOMPARE(ids(dialog.selectedPersons()), (QStringList{"u1002", "u1003"}));
    QVERIFY(!dialog.card("u1002")->isCloseButtonVisible());
    QVERIFY(dialog.card("u1003")->isCloseButtonVisible());
    // The dialog is not shown in this test, so creating and presetting it must be enough to send
    // the team request, and to send it once.
    QVERIFY(m_service.waitForRequests(1));
    const auto asked = requests(Groups, "getTeamGroupList");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().field("teamType"), QString("organization"));
    // A null and an empty QString compare equal, so these checks accept an empty field as well as
    // QString().
    QCOMPARE(asked.first().field("keyword"), QString());
    QCOMPARE(asked.first().field("friend"), QString());
    QCOMPARE(asked.first().field("allUserId"), QString("u1001"));

    QTRY_COMPARE(dialog.teamSections().size(), 1);
    WigTeamLawer *section = dialog.teamSections().first();
    // The user is never a row of his own team.
    QCOMPARE(section->members().size(), 3);
    for (const Network::LawyerInfo &member : section->members())
        QVERIFY(member.allUserId != QString("u1001"));
    // Two of the three rows, u1002 and u1003, are ticked from the preset cards and u1004 is not,
    // hence partly checked.
    QCOMPARE(section->checkAllState(), Qt::PartiallyChecked);

    // The fixed person's card stays when the row is unchecked.
    section->setMemberChecked("u1002", false);
    QVERIFY(dialog.card("u1002"));
    // Checking a chosen person again adds no second card.
    section->setMemberChecked("u1003", false);
    QVERIFY(!dialog.card("u1003"));
    section->setMemberChecked("u1003", true);
    section->setMemberChecked("u1003", true);
    QCOMPARE(ids(dialog.selectedPersons()), (QStringList{"u1002", "u1003"}));
    // Closing a card unchecks the person's row on the shown tab.
    emit dialog.card("u1003")->signalCloseWidget();
    // Retried, because the card may go only once the event loop runs; the row's tick is looked at
    // after that.
    QTRY_VERIFY(!dialog.card("u1003"));
    QVERIFY(!section->isMemberChecked("u1003"));
    QCOMPARE(ids(dialog.selectedPersons()), QStringList{"u1002"});
}

void tst_DlgAddPerson::checkAllAndCards()
{
    DlgAddPerson dialog(nullptr);
    const Network::LawyerInfo self = person("u1001", "张明远");
    dialog.setSelectedPersons({self}, self.allUserId);
    QVERIFY(!dialog.card("u1001")->isCloseButtonVisible());
    QTRY_COMPARE(dialog.teamSections().size(), 1);
    WigTeamLawer *section = dialog.teamSections().first();
    // The fixed user has a card but no row in the team, so the box for all members counts the
    // three rows alone and starts unchecked.
    QCOMPARE(section->checkAllState(), Qt::Unchecked);

    section->on_checkBox_all_clicked(true);
    // The cards follow the order of choosing: the preset user first, then the members in the
    // team's order.
    QCOMPARE(ids(dialog.selectedPersons()), (QStringList{"u1001", "u1002", "u1003", "u1004"}));
    QCOMPARE(section->checkAllState(), Qt::Checked);
    // From three ticked rows, closing one card leaves two and a partly checked box. Unticking the
    // other two empties the box, while the fixed u1001 stays selected.
    emit dialog.card("u1003")->signalCloseWidget();
    QTRY_COMPARE(section->checkAllState(), Qt::PartiallyChecked);
    section->setMemberChecked("u1002", false);
    section->setMemberChecked("u1004", false);
    QCOMPARE(section->checkAllState(), Qt::Unchecked);
    QTRY_COMPARE(ids(dialog.selectedPersons()), QStringList{"u1001"});
}

void tst_DlgAddPerson::ownOfficeLettersJump()
{
    // Twenty rows under each of A, B and C; "#" and "Z" have none.
    QJsonArray rows;
    for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        for (int i = 0; i < 20; ++i)
            rows.append(lawyer(letter + QString::number(i), letter + QString::number(i), letter));
    }
    // The letter buttons come from letterList, not from the rows, which is how "Z" gets a button
    // with nothing to jump to.
    m_service.onAction(
        Users, "getLocalOfficeLawyerList",
        json(QJsonObject{{"lawyerList", rows}, {"letterList", QJsonArray{"A", "B", "C", "Z", "#"}}}));
    DlgAddPerson dialog(nullptr);
    dialog.show();
    dialog.clearSelection();
    dialog.resetToTeamTab();
    tab(dialog, "toolButton_lawOffice")->click();
    // Tab 0 is the team page and 1 the own office.
    QCOMPARE(dialog.currentTab(), 1);
    QTRY_COMPARE(dialog.personList()->rowCount(), 60);
    const auto asked = requests(Users, "getLocalOfficeLawyerList");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().field("keyword"), QString());
    QCOMPARE(asked.first().field("friend"), QString());
    QVERIFY(letterButton(dialog, "Z"));
    QScrollBar *bar = dialog.personList()->verticalScrollBar();
    // A scroll bar clamps its value to its maximum, so a jump made before the rows are laid out
    // would stop short.
    QTRY_VERIFY(bar->maximum() >= 40);

    // The row on top of the list.
    const auto topRow = [&dialog] {
        // The point is in viewport coordinates, just inside the top left corner; row() is -1 if no
        // row lies there.
        return dialog.personList()->indexAt(QPoint(1, 1)).row();
    };
    letterButton(dialog, "B")->click();
    // The A rows take 0 to 19, so the first B row is 20.
    QCOMPARE(topRow(), 20);
    // A letter without rows moves nothing.
    letterButton(dialog, "Z")->click();
    QCOMPARE(topRow(), 20);
    // "#" without "#" rows goes to the start.
    letterButton(dialog, "#")->click();
    QCOMPARE(topRow(), 0);
    QCOMPARE(bar->value(), 0);

    // A row checked in the list becomes a card; the card's close unchecks it.
    dialog.listRow(22)->setChecked(true);
    QCOMPARE(ids(dialog.selectedPersons()), QStringList{"B2"});
    emit dialog.card("B2")->signalCloseWidget();
    QVERIFY(!dialog.listRow(22)->isChecked());
    QTRY_VERIFY(dialog.selectedPersons().isEmpty());
}

void tst_DlgAddPerson::colleaguesWithoutAnIdAreEachOne_data()
{
    QTest::addColumn<QJsonValue>("allUserId"); // undefined: the field is missing
    QTest::newRow("no allUserId") << QJsonValue(QJsonValue::Undefined);
    // A number must read as no id at all: the test body expects the same empty allUserId for this
    // row as for the missing field.
    QTest::newRow("a number as allUserId") << QJsonValue(1203);
}

// Replies that give two colleagues no id, on the own office's tab and in a
// team: the picker has no fixed person, and each colleague is one, with a
// card and a tick of its own; its tick or its card's × takes it out alone.
void tst_DlgAddPerson::colleaguesWithoutAnIdAreEachOne()
{
    QFETCH(QJsonValue, allUserId);
    // Takes a copy of the person and removes the field first, since lawyer() and member() would
    // otherwise leave an empty string there, which is not the same as a missing field.
    const auto nameless = [&allUserId](QJsonObject person) {
        person.remove(QStringLiteral("allUserId"));
        if (!allUserId.isUndefined())
            person.insert(QStringLiteral("allUserId"), allUserId);
        return person;
    };
    m_service.onAction(
        Users, "getLocalOfficeLawyerList",
        json(QJsonObject{{"lawyerList", QJsonArray{nameless(lawyer(QString(), "钱多多", "Q")),
                                                   nameless(lawyer(QString(), "孙小小", "S"))}},
                         {"letterList", QJsonArray{"Q", "S"}}}));
    // Takes the place of the team reply that init() registered for this action.
    m_service.onAction(
        Groups, "getTeamGroupList",
        json(QJsonArray{QJsonObject{{"teamId", "t1"},
                                    {"name", "诉讼一组"},
                                    {"memberList", QJsonArray{nameless(member(QString(), "周一")),
                                                              nameless(member(QString(), "吴二"))}}}}));
    DlgAddPerson dialog(nullptr);
    dialog.show();
    dialog.clearSelection();
    dialog.resetToTeamTab();
    QTRY_COMPARE(dialog.teamSections().size(), 1);
    WigTeamLawer *section = dialog.teamSections().first();
    const QVector<Network::LawyerInfo> members = section->members();
    QCOMPARE(ids(members), (QStringList{QString(), QString()}));
    // Both ids are empty and cannot tell the two apart, so cards and rows are addressed by the key
    // PersonKey makes from the whole record. For persons with an id the other tests pass the id
    // itself.
    const QString zhou = PersonKey::of(members.at(0));
    const QString wu = PersonKey::of(members.at(1));
    section->setMemberChecked(zhou, true);
    QCOMPARE(names(dialog.selectedPersons()), QStringList{"周一"});
    QVERIFY(!section->isMemberChecked(wu));
    QCOMPARE(section->checkAllState(), Qt::PartiallyChecked);
    section->setMemberChecked(wu, true);
    QCOMPARE(names(dialog.selectedPersons()), (QStringList{"周一", "吴二"}));
    section->setMemberChecked(zhou, false);
    QVERIFY(section->isMemberChecked(wu));
    QCOMPARE(names(dialog.selectedPersons()), QStringList{"吴二"});
    emit dialog.card(wu)->signalCloseWidget();
    QCOMPARE(section->checkAllState(), Qt::Unchecked);
    QTRY_VERIFY(dialog.selectedPersons().isEmpty());

    tab(dialog, "toolButton_lawOffice")->click();
    QTRY_COMPARE(dialog.personList()->rowCount(), 2);
    // Makes the key anew from the row's record on each call, so it finds a card only if row and
    // card agree on the key. Null means that row's person has no card.
    const auto cardOf = [&dialog](int row) {
        return dialog.card(PersonKey::of(dialog.personList()->record(row).value<Network::LawyerInfo>()));
    };
    QCOMPARE(dialog.listRow(0)->lawyerInfo().allUserId, QString());
    dialog.listRow(0)->setChecked(true);
    QCOMPARE(names(dialog.selectedPersons()), QStringList{"钱多多"});
    QVERIFY(cardOf(0)->isCloseButtonVisible());
    QVERIFY(!cardOf(1));
    QVERIFY(!dialog.listRow(1)->isChecked());
    dialog.listRow(1)->setChecked(true);
    QCOMPARE(names(dialog.selectedPersons()), (QStringList{"钱多多", "孙小小"}));
    QCOMPARE(cardOf(1)->lawyerInfo().realname, QStringLiteral("孙小小"));

    // The first one's tick takes its card alone.
    dialog.listRow(0)->setChecked(false);
    QVERIFY(!dialog.listRow(0)->isChecked());
    QVERIFY(dialog.listRow(1)->isChecked());
    QCOMPARE(names(dialog.selectedPersons()), QStringList{"孙小小"});
    // The second one's card takes its tick alone.
    dialog.listRow(0)->setChecked(true);
    emit cardOf(1)->signalCloseWidget();
    QVERIFY(!dialog.listRow(1)->isChecked());
    QVERIFY(dialog.listRow(0)->isChecked());
    QTRY_COMPARE(names(dialog.selectedPersons()), QStringList{"钱多多"});
    emit cardOf(0)->signalCloseWidget();
    QVERIFY(!dialog.listRow(0)->isChecked());
    QTRY_VERIFY(dialog.selectedPersons().isEmpty());
}

void tst_DlgAddPerson::otherOfficeKeepsOnlyTheNewestSearch()
{
    // The reply to the older keyword comes last.
    m_service.onAction(Users, "getOtherLawyerList", [](const FakeService::Request &request) {
        const QString keyword = request.field("keyword");
        // Five rows for "王" against two for the other keywords, so a late older reply that took
        // over the list would show in the row count.
        FakeService::Reply reply = json(otherPage(0, 1, keyword == QString("王") ? 5 : 2, keyword));
        if (keyword == QString("王"))
            reply.delayMs = 400;
        return reply;
    });
    DlgAddPerson dialog(nullptr);
    dialog.show();
    tab(dialog, "toolButton_otherOffice")->click();
    auto *option = dialog.findChild<TeamOption *>();
    // The spy is made after the click but misses nothing, as the first reply can arrive only when
    // wait() runs the event loop.
    QSignalSpy replies(option, &TeamOption::signalGetOtherLawyerList);
    QVERIFY(replies.wait(TestEnv::waitMs));
    auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_serch"));
    // Both texts are set without returning to the event loop, so the request for "王" is still
    // unanswered when the one for "王五" follows.
    search->setText(QStringLiteral("王"));
    search->setText(QStringLiteral("王五"));
    // Three replies: the tab's first load, "王" and "王五". Waiting for all of them puts the checks
    // below after the delayed one, when it could have done its harm.
    QTRY_COMPARE(replies.size(), 3);
    QCOMPARE(dialog.personList()->rowCount(), 2);
    // The first load, with its empty keyword, also gave two rows, so the count alone would not
    // prove whose rows these are.
    QVERIFY(dialog.listRow(0)->lawyerInfo().realname.startsWith(QString("王五")));
    QStringList keywords;
    for (const FakeService::Request &request : requests(Users, "getOtherLawyerList")) {
        keywords << request.field("keyword");
        QCOMPARE(request.field("pageNum"), QString("0"));
    }
    // Sorted because the order in which the service receives the requests is not fixed.
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"", "王", "王五"}));
}

void tst_DlgAddPerson::shortFirstPageAsksTheNext()
{
    // Answers with whichever page was asked for, two rows each. Two rows do not fill the list, so
    // no scrolling can ask for page 1; the dialog must do so itself, and stop at 2 + 2 = 4 rows.
    m_service.onAction(Users, "getOtherLawyerList", [](const FakeService::Request &request) {
        return json(otherPage(request.field("pageNum").toInt(), 2, 2));
    });
    DlgAddPerson dialog(nullptr);
    dialog.show();
    tab(dialog, "toolButton_otherOffice")->click();
    QTRY_COMPARE(dialog.personList()->rowCount(), 4);
    const auto asked = requests(Users, "getOtherLawyerList");
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).field("pageNum"), QString("1"));
}

void tst_DlgAddPerson::scrollingToTheEndAsksTheNext()
{
    // Thirty rows overfill the list, so here the next page must wait for the scroll bar to reach
    // its end.
    m_service.onAction(Users, "getOtherLawyerList", [](const FakeService::Request &request) {
        return json(otherPage(request.field("pageNum").toInt(), 3, 30));
    });
    DlgAddPerson dialog(nullptr);
    dialog.show();
    tab(dialog, "toolButton_otherOffice")->click();
    QTRY_COMPARE(dialog.personList()->rowCount(), 30);
    QScrollBar *bar = dialog.personList()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // The scroll range settles only once the rows' widgets have their sizes:
    // on a busy machine the end first reached may no longer be the end when
    // the list hears of it. Scroll on to the end, as a user would.
    QTRY_VERIFY([&] {
        // QTRY_VERIFY evaluates its expression again on each try, so every try scrolls to the
        // current end until the second page is in.
        bar->setValue(bar->maximum());
        return dialog.personList()->rowCount() == 60;
    }());
    const auto asked = requests(Users, "getOtherLawyerList");
    // Page 2 exists too, but one arrival at the end may fetch one page only, so no third request
    // is expected.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).field("pageNum"), QString("1"));
}

void tst_DlgAddPerson::okHandsOnCardsFromEverySource()
{
    m_service.onAction(Users, "getLocalOfficeLawyerList",
                       json(QJsonObject{{"lawyerList", QJsonArray{lawyer("u1005", "陈静", "C"),
                                                                  lawyer("u1006", "孙伟", "S")}},
                                        {"letterList", QJsonArray{"C", "S"}}}));
    m_service.onAction(Users, "getOtherLawyerList", json(otherPage(0, 1, 3)));
    DlgAddPerson dialog(nullptr);
    QSignalSpy chosen(&dialog, &DlgAddPerson::signalChossePerson);
    dialog.setSelectedPersons({}, QString());
    dialog.show();
    QTRY_COMPARE(dialog.teamSections().size(), 1);
    // One person is chosen on each tab, and the three tabs must add to a single selection.
    dialog.teamSections().first()->setMemberChecked("u1004", true);

    tab(dialog, "toolButton_lawOffice")->click();
    QTRY_COMPARE(dialog.personList()->rowCount(), 2);
    dialog.listRow(1)->setChecked(true);

    tab(dialog, "toolButton_otherOffice")->click();
    // The own office had two rows and this reply has three, so the count shows that the new tab's
    // rows have replaced the old ones.
    QTRY_COMPARE(dialog.personList()->rowCount(), 3);
    dialog.listRow(2)->setChecked(true);
    // A person chosen on another tab is shown checked when the tab comes back.
    tab(dialog, "toolButton_lawOffice")->click();
    // Both conditions are tried together, since until the reload is done row 1 may still belong to
    // the other office.
    QTRY_VERIFY(dialog.personList()->rowCount() == 2 && dialog.listRow(1)->isChecked());
    QVERIFY(!dialog.listRow(0)->isChecked());

    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
    QCOMPARE(chosen.size(), 1);
    // The signal's single recorded call, then its first argument; value() would give an empty
    // vector if the type did not match.
    const auto persons = chosen.first().first().value<QVector<Network::LawyerInfo>>();
    // In the order of choosing across the tabs: team, own office, other office.
    QCOMPARE(ids(persons), (QStringList{"u1004", "u1006", "o0_2"}));
    QCOMPARE(persons.at(0).realname, QString("赵敏"));
    QVERIFY(!dialog.isVisible());

    // The next opening starts empty.
    dialog.clearSelection();
    dialog.resetToTeamTab();
    QVERIFY(dialog.selectedPersons().isEmpty());
    QCOMPARE(dialog.currentTab(), 0);
}

void tst_DlgAddPerson::cancelAndInvite()
{
    DlgAddPerson dialog(nullptr);
    QSignalSpy chosen(&dialog, &DlgAddPerson::signalChossePerson);
    dialog.setSelectedPersons({person("u1002", "李思涵")}, QString());
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    QVERIFY(!dialog.isVisible());
    // Cancel must close the dialog without handing on the preset person.
    QCOMPARE(chosen.size(), 0);

    // Shown again because a child widget counts as visible only while its parent is.
    dialog.show();
    dialog.findChild<QAbstractButton *>(QStringLiteral("toolButton_invite"))->click();
    auto *invite = dialog.findChild<WigAskFriend *>();
    QVERIFY(invite);
    QVERIFY(invite->isVisible());
    invite->hide();
}

// The team page is white in its thin edge, whenever its widgets were first
// styled: styling everything again changes nothing. A team shows its fold
// mark folded and unfolded, each its own, and its box for all members empty,
// partly chosen and full, each its own.
void tst_DlgAddPerson::teamPageInTheProgramsLook()
{
    // Declared before the dialog and so destroyed after it, which keeps it alive for as long as
    // the dialog's widgets are.
    const ProgramSheet sheet;
    DlgAddPerson dialog(nullptr);
    dialog.setSelectedPersons({}, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The team must have arrived before pixels are compared, or its late rows would count as a
    // change of style.
    QTRY_COMPARE(dialog.teamSections().size(), 1);
    const Restyled restyled = restyledDifference(&dialog);
    QVERIFY2(restyled.changed == 0, qPrintable(QStringLiteral("%1 pixels change, the first at %2,%3")
                                                   .arg(restyled.changed)
                                                   .arg(restyled.first.x())
                                                   .arg(restyled.first.y())));

    WigTeamLawer *section = dialog.teamSections().first();

    auto *fold = section->findChild<QLabel *>(QStringLiteral("label_addPersonMore"));
    // Taken before setUnfolded(), as the same label is grabbed for both states.
    const QImage folded = fold->grab().toImage();
    section->setUnfolded(true);
    const QImage unfolded = fold->grab().toImage();
    // A mark, not an empty gap: more than one colour.
    const auto marked = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return true;
            }
        }
        return false;
    };
    QVERIFY(marked(folded));
    QVERIFY(marked(unfolded));
    QVERIFY(folded != unfolded);

    auto *box = section->findChild<QCheckBox *>(QStringLiteral("checkBox_all"));
    QCOMPARE(section->checkAllState(), Qt::Unchecked);
    const QImage empty = box->grab().toImage();
    // One of three members gives the partly checked box; the click on all then ticks the other two
    // and fills it.
    section->setMemberChecked(QStringLiteral("u1002"), true);
    QCOMPARE(section->checkAllState(), Qt::PartiallyChecked);
    const QImage part = box->grab().toImage();
    section->on_checkBox_all_clicked(true);
    QCOMPARE(section->checkAllState(), Qt::Checked);
    const QImage full = box->grab().toImage();
    // All three pairs are compared, since two differences alone would still let the remaining pair
    // look the same.
    QVERIFY(part != empty);
    QVERIFY(part != full);
    QVERIFY(empty != full);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_DlgAddPerson)
#include "tst_DlgAddPerson.moc"
