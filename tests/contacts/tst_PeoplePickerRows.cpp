/*
 * Counts the widgets of two dialogs, and the row changes in a list model, to show that neither
 * grows with the number of people. A fake service answers with generated lawyers, and the same
 * dialog is opened once with 20 and once with 300 of them; the widget totals must be equal. The
 * second test works on the picker alone and spies on the model behind its chosen column while a
 * team's check-all box is clicked twice. Both tests share one service, so each clears its routes
 * before setting its own.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/WigTeamLawer.h"
#include "network/net/UserNet.h"
#include "team/DlgAddFriend.h"
#include "team/WigTeamAddFriend.h"
#include "team/net/FriendOption.h"
#include "team/net/TeamOption.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// The people picker and the add-friend dialog at any office size: every
// source they show (a team unfolded and all its members chosen, the own
// office, a page of other offices) costs the widgets of what is in sight,
// whether it holds twenty lawyers or hundreds; a team's check-all and its
// undoing move the chosen column once, however large the team.
class tst_PeoplePickerRows final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void widgetsStayWithTheLawyersShown_data();
    void widgetsStayWithTheLawyersShown();
    void checkAllMovesTheCardsInOnePass();

private:
    // The dialog's widgets once it shows a source of `lawyers` people.
    int widgetsFor(const QString &dialogKind, const QString &source, int lawyers);

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
};

namespace {

const QString Groups = QStringLiteral("teamOrgGroupController");
const QString Users = QStringLiteral("allUserController");

// The letters rise with the index and are spread over the alphabet by integer division. With 300
// people, index 11 gives 286 / 300 = 0, an A, and index 12 gives 312 / 300 = 1, a B; the last,
// 299, gives 25, a Z. As the index stays below the count, the result never passes Z, and a count
// of zero skips the loop and its division.
QJsonArray lawyers(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        const QString letter(QChar('A' + i * 26 / count));
        list.append(QJsonObject{{"allUserId", QStringLiteral("p%1").arg(i)},
                                {"realname", QStringLiteral("%1律师%2").arg(letter).arg(i)},
                                {"letter", letter},
                                {"officename", "杭州明理律师事务所"}});
    }
    return list;
}

// A value that is not an array is written as an object, so a plain string or number would come out
// as {}.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// What is left for the event loop (deferred deletes included) is done.
void settle()
{
    // Handling one event can post another, hence several rounds. Deferred deletes are sent
    // explicitly because processEvents called outside a running event loop leaves them waiting,
    // and the widgets concerned would still be counted.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

void tst_PeoplePickerRows::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

// Serves all three sources from the same people, opens the one asked for in a fresh dialog and
// counts after painting. A reply that does not come in time gives -1 without recording a failure.
// The checks inside the lambdas do record one, but they return from the lambda only, so this
// method goes on and still returns a count; callers have to look at both.
int tst_PeoplePickerRows::widgetsFor(const QString &dialogKind, const QString &source, int count)
{
    m_service.clearRoutes();
    const QJsonArray people = lawyers(count);
    QJsonArray members;
    for (const QJsonValue &person : people) {
        const QJsonObject lawyer = person.toObject();
        members.append(QJsonObject{{"allUserId", lawyer.value("allUserId")},
                                   {"name", lawyer.value("realname")},
                                   {"officename", lawyer.value("officename")}});
    }
    m_service.onAction(Groups, QStringLiteral("getTeamGroupList"),
                       FakeService::Reply::json(compact(QJsonArray{
                           QJsonObject{{"teamId", "t1"}, {"name", "诉讼一组"}, {"memberList", members}}})));
    m_service.onAction(Users, QStringLiteral("getLocalOfficeLawyerList"),
                       FakeService::Reply::json(compact(
                           QJsonObject{{"lawyerList", people}, {"letterList", QJsonArray{"A", "B", "C"}}})));
    // All the people come in a single page, so with 300 the dialog gets 300 entries at once.
    m_service.onAction(Users, QStringLiteral("getOtherLawyerList"),
                       FakeService::Reply::json(compact(QJsonObject{
                           {"pageNum", 0}, {"totalPage", 1}, {"totleNum", count}, {"list", people}})));

    // Owns whichever dialog is built below. The lambdas hold plain pointers to it and may run only
    // while it lives.
    std::unique_ptr<QWidget> dialog;
    std::function<void()> openTeams;
    std::function<void()> unfoldTeam;
    if (dialogKind == QLatin1String("picker")) {
        auto *picker = new DlgAddPerson(nullptr);
        dialog.reset(picker);
        openTeams = [picker] {
            picker->setSelectedPersons({}, QString());
        };
        unfoldTeam = [picker, count] {
            WigTeamLawer *team = picker->teamSections().value(0);
            QVERIFY(team);
            team->setUnfolded(true);
            // The slot is called directly, as a click on the box would do. The check after it
            // makes sure that the large case really has 300 chosen people and not just an unfolded
            // team.
            team->on_checkBox_all_clicked(true);
            QCOMPARE(picker->selectedPersons().size(), count);
        };
    } else {
        auto *friends = new DlgAddFriend(nullptr);
        dialog.reset(friends);
        openTeams = [friends] {
            friends->slotButtonClicked(DlgAddFriend::TeamChoice);
        };
        unfoldTeam = [friends] {
            WigTeamAddFriend *team = friends->teamSections().value(0);
            QVERIFY(team);
            team->setExpanded(true);
        };
    }
    dialog->show();
    if (source == QLatin1String("team")) {
        // The spy has to exist before the request goes out, or a quick reply could be missed.
        QSignalSpy replied(dialog->findChild<FriendOption *>(), &FriendOption::signalGetTeamGroupListReply);
        openTeams();
        if (!replied.wait(TestEnv::waitMs))
            return -1;
        unfoldTeam();
    } else {
        const bool own = source == QLatin1String("own");
        auto *option = dialog->findChild<TeamOption *>();
        // The two signals carry different argument types, so their member pointers could not share
        // one conditional expression; the SIGNAL strings can. The text must match the declared
        // signatures, as it is looked up only at run time.
        QSignalSpy replied(option, own ? SIGNAL(signalGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer))
                                       : SIGNAL(signalGetOtherLawyerList(TeamNet::LawyerInfoReply)));
        dialog->findChild<QAbstractButton *>(own ? "toolButton_lawOffice" : "toolButton_otherOffice")
            ->click();
        if (!replied.wait(TestEnv::waitMs))
            return -1;
    }
    // The first round finishes what the reply set off, and the one after the grab finishes what
    // painting set off, so a settled dialog is counted.
    settle();
    // Drawn as on screen.
    dialog->grab();
    settle();
    // The search goes through all levels and includes hidden widgets, so rows that were built but
    // are out of sight would show up in the total.
    return dialog->findChildren<QWidget *>().size();
}

void tst_PeoplePickerRows::widgetsStayWithTheLawyersShown_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("source");
    for (const char *dialog : {"picker", "friend"}) {
        for (const char *source : {"team", "own", "other"})
            QTest::addRow("%s, %s", dialog, source) << QString(dialog) << QString(source);
    }
}

void tst_PeoplePickerRows::widgetsStayWithTheLawyersShown()
{
    QFETCH(QString, dialog);
    QFETCH(QString, source);
    // Each call is followed by a look at the test's state, because a check that failed inside a
    // lambda does not stop this function.
    const int few = widgetsFor(dialog, source, 20);
    QVERIFY(!QTest::currentTestFailed());
    const int many = widgetsFor(dialog, source, 300);
    QVERIFY(!QTest::currentTestFailed());
    // Without this, two timeouts would compare as -1 and -1 and pass.
    QVERIFY(few > 0 && many > 0);
    QCOMPARE(many, few);
}

void tst_PeoplePickerRows::checkAllMovesTheCardsInOnePass()
{
    const int count = 300;
    const QJsonArray people = lawyers(count);
    QJsonArray members;
    for (const QJsonValue &person : people) {
        const QJsonObject lawyer = person.toObject();
        members.append(
            QJsonObject{{"allUserId", lawyer.value("allUserId")}, {"name", lawyer.value("realname")}});
    }
    m_service.clearRoutes();
    m_service.onAction(Groups, QStringLiteral("getTeamGroupList"),
                       FakeService::Reply::json(compact(QJsonArray{
                           QJsonObject{{"teamId", "t1"}, {"name", "诉讼一组"}, {"memberList", members}}})));
    DlgAddPerson picker(nullptr);
    picker.show();
    // A member is the fixed person, whose card comes first and stays.
    Network::LawyerInfo fixed;
    fixed.allUserId = QStringLiteral("p7");
    fixed.realname = QStringLiteral("B律师7");
    picker.setSelectedPersons({fixed}, fixed.allUserId);
    // The team section appears only once the service has answered, so its number is polled.
    QTRY_COMPARE(picker.teamSections().size(), 1);
    WigTeamLawer *team = picker.teamSections().first();
    team->setUnfolded(true);
    settle();
    // The expected order is p7 first, then p0 to p6 and p8 to p299: 300 ids, with p7 not repeated
    // at its place in the team.
    QStringList all{fixed.allUserId};
    for (int i = 0; i < count; ++i) {
        if (i != 7)
            all.append(QStringLiteral("p%1").arg(i));
    }
    const auto chosenIds = [&picker] {
        QStringList ids;
        for (const Network::LawyerInfo &person : picker.selectedPersons())
            ids.append(person.allUserId);
        return ids;
    };
    QAbstractItemModel *column =
        picker.findChild<RowWidgetView *>(QStringLiteral("scrollArea_choose"))->model();
    // The spies start after the fixed person's card is in place, so they count only what the two
    // clicks cause.
    QSignalSpy placed(column, &QAbstractItemModel::rowsInserted);
    QSignalSpy taken(column, &QAbstractItemModel::rowsRemoved);
    auto *checkAll = team->findChild<QCheckBox *>(QStringLiteral("checkBox_all"));

    checkAll->click();
    QCOMPARE(chosenIds(), all);
    QCOMPARE(team->checkAllState(), Qt::Checked);
    // The 299 added cards must arrive as one insertion; adding them singly would give 299 signals.
    QCOMPARE(placed.size(), 1);

    // The second click takes out everyone but p7. As that card leads the column, the other 299
    // form one unbroken run that a single removal can cover. One member of 300 stays checked,
    // which leaves the box partially checked.
    checkAll->click();
    QCOMPARE(chosenIds(), QStringList{fixed.allUserId});
    QVERIFY(team->isMemberChecked(fixed.allUserId));
    QCOMPARE(team->checkAllState(), Qt::PartiallyChecked);
    QCOMPARE(taken.size(), 1);
}

QTEST_MAIN(tst_PeoplePickerRows)
#include "tst_PeoplePickerRows.moc"
