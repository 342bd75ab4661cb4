/*
 * Drives the friend dialogs and the friends tab against a local FakeService and checks both what
 * they show and what they send. A test first registers canned answers by controller and action,
 * then builds the widget, operates it through buttons found by object name, and waits with the
 * QTRY macros until the answer has arrived. The requests the service recorded are then read back
 * field by field. The service, the signed-in user and the cache directory are set up once and
 * shared by the tests; routes, recorded requests, the last tip and the mouse position are reset
 * before each one.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "RequestFor.h"
#include "RestingMouse.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "im/net/ImServer.h"
#include "network/net/NetworkOption.h"
#include "team/DlgAddFriend.h"
#include "team/DlgAddGroup.h"
#include "team/DlgPrivacySetting.h"
#include "team/WigAddFriendInfo.h"
#include "team/WigGroupList.h"
#include "team/WigMsgFriendManager.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendItem.h"
#include "team/WigMyFriendList.h"
#include "team/WigNewFriendList.h"
#include "team/WigTeamAddFriend.h"
#include "tests/support/SolidPng.h"
#include "tests/support/TipProbe.h"
#include "tests/support/WheelTurn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {

// The id initTestCase() gives the signed-in user; requests are expected to carry it as allUserId,
// and addFriendTeams() puts it among the members to see it left out.
const QString kMe = QStringLiteral("u1");
const QString kFriends = QStringLiteral("friendController");
const QString kGroups = QStringLiteral("teamOrgGroupController");
const QString kUsers = QStringLiteral("allUserController");

// Serialises an object or an array for a reply body. A value of any other kind ends up as an empty
// object, because toObject() then returns its default.
QByteArray json(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// One lawyer as the service would list it. The name is derived from the id, so a test that knows
// the row can tell the expected name: p021 is called name-p021.
QJsonObject lawyer(const QString &id, const QString &letter)
{
    return {{"allUserId", id}, {"realname", "name-" + id}, {"letter", letter}, {"officename", "正衡所"}};
}

// The same person as lawyer() builds, but as the decoded struct, for tests that hand an answer
// straight to the dialog's slot.
Network::LawyerInfo lawyerInfo(const QString &id, const QString &letter)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = "name-" + id;
    info.letter = letter;
    return info;
}

// The people of the lawyer lists: p000, p001, …, in letter blocks of 20
// (A to Z).
QString personId(int i)
{
    // Three is a minimum width filled with zeros: 7 gives p007 and 150 gives p150.
    return QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The path part of a person's picture address. answerLists() puts the service's base URL before
// it, and the picture test registers and counts requests by the path alone.
QString headPath(int i)
{
    return QStringLiteral("/heads/%1.png").arg(personId(i));
}

// The data tables carry the choice as a plain int column, so it is turned back into the enum here.
DlgAddFriend::Choice choiceOf(int choice)
{
    return static_cast<DlgAddFriend::Choice>(choice);
}

// Shows the dialog and picks a choice with its button, as a user does.
bool showOn(DlgAddFriend &dialog, int choice)
{
    dialog.show();
    // False means the window did not appear in time; callers wrap the call in QVERIFY, so the test
    // stops there instead of clicking in an unseen window.
    if (!QTest::qWaitForWindowExposed(&dialog, TestEnv::waitMs))
        return false;
    // Two buttons are known here: whatever is not the own-office choice clicks the other-offices
    // button, so the team choice cannot be picked this way.
    const char *button =
        choiceOf(choice) == DlgAddFriend::OwnOfficeChoice ? "toolButton_lawOffice" : "toolButton_otherOffice";
    dialog.findChild<QAbstractButton *>(button)->click();
    return true;
}

// The person list as an item view: rows and the widgets standing in it read
// alike however the list draws its rows.
QAbstractItemView *personView(const DlgAddFriend &dialog)
{
    return dialog.findChild<QAbstractItemView *>(QStringLiteral("listWidget"));
}

// Counts the model's rows, not widgets, so it holds for rows out of sight as well.
int personRows(const DlgAddFriend &dialog)
{
    return personView(dialog)->model()->rowCount();
}

// Reads the record behind a row. If the row holds no LawyerInfo, the conversion gives a
// default-constructed one with empty fields, which then fails the comparison in the test.
Network::LawyerInfo personAt(const DlgAddFriend &dialog, int row)
{
    return dialog.personList()->record(row).value<Network::LawyerInfo>();
}

// Clicks the letter button with exactly this text. Without such a button nothing happens and
// nothing is reported, so callers check the outcome themselves.
void clickLetter(const DlgAddFriend &dialog, const QString &letter)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>("contactLetter")) {
        if (button->text() == letter)
            button->click();
    }
}

// Moves the mouse to a point of a widget as a user does: its window gets
// the move and hands it, with enter and leave, to the widget under it.
void moveMouse(QWidget *widget, const QPoint &at)
{
    // The event goes to the top-level window, so the point is first mapped into it. The window
    // must have been shown, since windowHandle() is null before a native window exists.
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    // The real cursor is moved too, so that code asking QCursor::pos() sees the same place as the
    // mouse event names.
    QCursor::setPos(window->mapToGlobal(inWindow));
    QTest::mouseMove(window->windowHandle(), inWindow);
}

// Brings a row into sight and the mouse over it; returns the card then
// standing on the row, or null.
WigAddFriendInfo *hoverRow(QAbstractItemView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling comes before visualRect(), whose result is in viewport coordinates and changes
    // with the scroll position.
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    moveMouse(view->viewport(), rect.center());
    for (WigAddFriendInfo *card : view->viewport()->findChildren<WigAddFriendInfo *>()) {
        // The card has to cover the row exactly and be visible; a card still standing on another
        // row, or hidden, does not count.
        if (card->isVisible() && card->geometry() == rect)
            return card;
    }
    return nullptr;
}

// The colour in the middle of a card's avatar; invalid without a picture.
QColor avatarCentre(WigAddFriendInfo *card)
{
    // The by-value overload returns a null pixmap when the label has none, which becomes the
    // invalid colour below; that differs from every real colour in a comparison.
    const QPixmap picture = card->findChild<QLabel *>("label_headPic")->pixmap(Qt::ReturnByValue);
    return picture.isNull() ? QColor()
                            : picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
}

// Sends a left-button release directly to the widget, with no press before it. sendEvent()
// delivers at once, so the effect can be checked on the next line.
void release(QWidget *widget)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The privacy dialog, the add-friend dialog with its team sections and
// person cards, and the friends tab.
class tst_FriendDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the tests, init() before each test function and each
    // of its data rows, and cleanupTestCase() once at the end. A function ending in _data supplies
    // the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void privacyOpensOnTheUsersChoice_data();
    void privacyOpensOnTheUsersChoice();
    void privacySendsTheChoice();
    void addFriendTeams();
    void addFriendSearchesAndDropsOlderAnswers();
    void addFriendListsBuildNoCardPerRow_data();
    void addFriendListsBuildNoCardPerRow();
    void addFriendLetters_data();
    void addFriendLetters();
    void addFriendLetterShowsItsRowOnTop();
    void addFriendCardTips();
    void addFriendPicturesComeWithTheirRows();
    void addFriendOtherOfficePages();
    void addFriendInvites_data();
    void addFriendInvites();
    void friendsTabCategories();

private:
    // How many requests for this action the service has on record. init() and some tests clear the
    // record, so the number counts from the last clearing.
    int count(const QString &controller, const QString &action) const
    {
        return m_service.requestsFor(controller, action).size();
    }
    // Answers the own office with rows lawyers (every letter's block in
    // order) and the other offices with pages of rows lawyers, pages pages
    // (pageNum from 0, then empty pages). With pictures, each lawyer but
    // every tenth from the fifth has a picture address.
    void answerLists(int rows, int pages, bool pictures = false)
    {
        // An empty base doubles as the sign for "no pictures". The lambda keeps its own copy,
        // because the handlers registered below run long after this function has returned.
        const QString pictureBase = pictures ? m_service.baseUrl() : QString();
        auto person = [pictureBase](int i) {
            // Integer division gives the block letter: 0 to 19 are A, 240 / 20 = 12 is M, and 519
            // is the last index that still gets Z.
            QJsonObject record = lawyer(personId(i), QString(QLatin1Char('A' + i / 20)));
            // Indexes 4, 14, 24 and so on get no headUrl.
            if (!pictureBase.isEmpty() && i % 10 != 4)
                record.insert("headUrl", pictureBase + headPath(i));
            return record;
        };
        m_service.onAction(kUsers, QStringLiteral("getLocalOfficeLawyerList"),
                           [rows, person](const FakeService::Request &) {
                               QJsonArray list;
                               QJsonArray letters;
                               for (int i = 0; i < rows; ++i) {
                                   list.append(person(i));
                                   // The first person of each block adds its letter, so 40 rows
                                   // give A and B and 300 rows give A to O.
                                   if (i % 20 == 0)
                                       letters.append(person(i).value("letter"));
                               }
                               return FakeService::Reply::json(
                                   json(QJsonObject{{"lawyerList", list}, {"letterList", letters}}));
                           });
        m_service.onAction(kUsers, QStringLiteral("getOtherLawyerList"),
                           [rows, pages, person](const FakeService::Request &request) {
                               // The page is taken from the request, so one handler serves every
                               // page. A missing or unreadable number counts as page 0.
                               const int page = request.field(QStringLiteral("pageNum")).toInt();
                               QJsonArray list;
                               // Persons are numbered on across pages: with 10 rows, page 1 holds
                               // p010 to p019. A page at or past the end skips the loop and
                               // answers with an empty list, still naming the same totalPage.
                               for (int i = 0; page < pages && i < rows; ++i)
                                   list.append(person(page * rows + i));
                               return FakeService::Reply::json(json(
                                   QJsonObject{{"pageNum", page}, {"totalPage", pages}, {"list", list}}));
                           });
    }
    // Changes one field of the signed-in user and stores the whole record back. Call it before
    // building the privacy dialog; the value stays until another call replaces it.
    void setAllowType(const QString &allowType)
    {
        UserNet::UserInfo user = Global::instance()->userInfo();
        user.allowType = allowType;
        Global::instance()->setUserInfo(user);
    }

    FakeService m_service;
    // Holds the disk cache for this run; QTemporaryDir removes the directory when the test object
    // is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_FriendDialogs::initTestCase()
{
    registerMetaTypes();
    // A failed check in initTestCase() makes Qt Test skip all the tests, so none of them runs
    // against a service that did not start.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    // The user stays signed in for the whole run. Only allowType is changed later, through
    // setAllowType().
    UserNet::UserInfo user;
    user.allUserId = kMe;
    user.realname = QStringLiteral("张明远");
    user.memberAccount = QStringLiteral("im_u1");
    Global::instance()->setUserInfo(user);
}

void tst_FriendDialogs::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Requests without a route of their own get an empty object, so a test registers only the
    // answers it cares about. Several tests count requests answered this way, such as myFriends.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // A tip left from an earlier test could otherwise satisfy a wait for the same text, or break
    // the check that no tip was shown.
    TipProbe::clearTip();
    // The mouse starts away from every window; tests bring it over rows.
    QCursor::setPos(-1000, -1000);
}

void tst_FriendDialogs::cleanupTestCase()
{
    // The ImServer instance is deleted while the fake service is still running; stopping the
    // service comes after.
    delete ImServer::instance();
    m_service.stop();
}

// The first three rows pair each known value with its box. An empty and an unknown value both have
// to fall back to the box that lets anyone add the user.
void tst_FriendDialogs::privacyOpensOnTheUsersChoice_data()
{
    QTest::addColumn<QString>("allowType");
    QTest::addColumn<QString>("checked");

    QTest::newRow("confirm") << "AllowType_Type_NeedConfirm"
                             << "cbo_addFriendNotarize";
    QTest::newRow("anyone") << "AllowType_Type_AllowAny"
                            << "cbo_addFriendAll";
    QTest::newRow("nobody") << "AllowType_Type_DenyAny"
                            << "cbo_addFriendNone";
    QTest::newRow("empty") << ""
                           << "cbo_addFriendAll";
    QTest::newRow("unexpected") << "AllowType_Type_Other"
                                << "cbo_addFriendAll";
}

void tst_FriendDialogs::privacyOpensOnTheUsersChoice()
{
    QFETCH(QString, allowType);
    QFETCH(QString, checked);

    setAllowType(allowType);
    // The dialog is never shown here, so the boxes must already be right when the constructor
    // returns.
    DlgPrivacySetting dialog(nullptr);
    const auto boxes = dialog.findChildren<QCheckBox *>();
    // With exactly three boxes, the loop below proves that the expected one is checked and the
    // other two are not.
    QCOMPARE(boxes.size(), 3);
    for (QCheckBox *box : boxes)
        QCOMPARE(box->isChecked(), box->objectName() == checked);
    // A click on the checked box keeps it checked.
    dialog.findChild<QCheckBox *>(checked)->click();
    // A plain QCheckBox would switch itself off on that click, leaving no choice at all; the
    // dialog has to keep one checked.
    QVERIFY(dialog.findChild<QCheckBox *>(checked)->isChecked());
}

void tst_FriendDialogs::privacySendsTheChoice()
{
    setAllowType(QStringLiteral("AllowType_Type_AllowAny"));
    bool agree = false;
    // The handler refers to the local flag and reads it at each request, so the one route refuses
    // at first and accepts once the test sets agree to true.
    m_service.onAction(kUsers, QStringLiteral("updateIMAllowType"), [&agree](const FakeService::Request &) {
        return FakeService::Reply::json(agree ? R"({"result":true})" : R"({"result":false})");
    });
    DlgPrivacySetting dialog(nullptr);
    dialog.show();
    dialog.findChild<QCheckBox *>("cbo_addFriendNone")->click();
    // The boxes exclude each other: checking one unchecks the box that was set from the user's
    // record.
    QVERIFY(!dialog.findChild<QCheckBox *>("cbo_addFriendAll")->isChecked());
    auto *ok = dialog.findChild<QPushButton *>("pushButton_ok");

    // A refusal keeps the dialog open with the choice.
    ok->click();
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("更改好友添加方式失败"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, kUsers, QStringLiteral("updateIMAllowType")));
    QCOMPARE(request.header("actionId"), QByteArray("619"));
    // mid(2, 2) skips the first two field names and pins the names and the order of the two that
    // follow. The other request checks in these tests use the same form.
    QCOMPARE(request.fieldNames().mid(2, 2), (QStringList{"allUserId", "allowType"}));
    QCOMPARE(request.field(QStringLiteral("allUserId")), kMe);
    QCOMPARE(request.field(QStringLiteral("allowType")), QStringLiteral("AllowType_Type_DenyAny"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QCheckBox *>("cbo_addFriendNone")->isChecked());

    // The same dialog and choice are sent again; this time the answer is positive, and the dialog
    // has to close by itself.
    agree = true;
    ok->click();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("更改好友添加方式成功"));
    // One request for each click on OK: the refused one and the accepted one.
    QCOMPARE(count(kUsers, "updateIMAllowType"), 2);

    // The next showing keeps the last choice; a click elsewhere closes it unsent.
    dialog.show();
    QVERIFY(dialog.findChild<QCheckBox *>("cbo_addFriendNone")->isChecked());
    // The event is delivered by hand, so the test needs no second window to take the focus.
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(&dialog, &deactivated);
    QVERIFY(!dialog.isVisible());
    // Still two, so closing by losing activation sent nothing.
    QCOMPARE(count(kUsers, "updateIMAllowType"), 2);
}

void tst_FriendDialogs::addFriendTeams()
{
    // The first member is the signed-in user. The second has a memberAccount, to show that it is
    // carried through to the section's persons.
    const QJsonArray members{
        QJsonObject{{"allUserId", kMe}, {"name", "张明远"}},
        QJsonObject{{"allUserId", "u2"}, {"name", "李思涵"}, {"memberAccount", "im_u2"}}};
    const QJsonArray teams{
        QJsonObject{{"name", "诉讼团队"}, {"teamType", "organization"}, {"memberList", members}},
        QJsonObject{{"name", "只有我"},
                    {"teamType", "organization"},
                    {"memberList", QJsonArray{QJsonObject{{"allUserId", kMe}, {"name", "张明远"}}}}}};
    m_service.onAction(kGroups, QStringLiteral("getTeamGroupList"), FakeService::Reply::json(json(teams)));
    DlgAddFriend dialog(nullptr);
    // The choice is made before the dialog is shown, unlike in showOn(), which clicks a button in
    // the visible window.
    dialog.slotButtonClicked(DlgAddFriend::TeamChoice);
    dialog.show();
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, kGroups, QStringLiteral("getTeamGroupList")));
    QCOMPARE(request.fieldNames().mid(2, 4), (QStringList{"allUserId", "teamType", "keyword", "friend"}));
    QCOMPARE(request.field(QStringLiteral("teamType")), QStringLiteral("organization"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QString());
    QCOMPARE(request.field(QStringLiteral("friend")), QStringLiteral("1"));
    QVERIFY(dialog.findChild<QLineEdit *>("lineEdit_serch")->text().isEmpty());

    // The user is left out of the teams; a team of the user alone is empty.
    QTRY_COMPARE(dialog.teamSections().size(), 2);
    WigTeamAddFriend *team = dialog.teamSections().at(0);
    QCOMPARE(team->findChild<QLabel *>("label_TeamName")->text(), QStringLiteral("诉讼团队"));
    // Two members were sent and the user's own entry is dropped, which leaves only u2.
    QCOMPARE(team->persons().size(), 1);
    QCOMPARE(team->persons().at(0).realname, QStringLiteral("李思涵"));
    QCOMPARE(team->persons().at(0).memberAccount, QStringLiteral("im_u2"));
    QCOMPARE(dialog.teamSections().at(1)->persons().size(), 0);

    // Sections start folded; a click on the name unfolds, a second folds.
    auto *arrow = team->findChild<QLabel *>("label_addPersonMore");
    QVERIFY(!team->isExpanded());
    // Going by these checks, bFolder is true while the section is unfolded and false while it is
    // folded.
    QCOMPARE(arrow->property("bFolder").toBool(), false);
    release(team->findChild<QLabel *>("label_TeamName"));
    QVERIFY(team->isExpanded());
    QCOMPARE(arrow->property("bFolder").toBool(), true);
    // The arrow takes clicks as well as the name, so the second click goes to it.
    release(arrow);
    QVERIFY(!team->isExpanded());
}

void tst_FriendDialogs::addFriendSearchesAndDropsOlderAnswers()
{
    m_service.onAction(
        kUsers, QStringLiteral("getLocalOfficeLawyerList"), [](const FakeService::Request &request) {
            const QString keyword = request.field(QStringLiteral("keyword"));
            // The person's id is the keyword with a k before it, so the row shown tells which
            // search it came from: the search for abc lists kabc, and the empty keyword lists k.
            FakeService::Reply reply = FakeService::Reply::json(json(QJsonObject{
                {"lawyerList", QJsonArray{lawyer("k" + keyword, "A")}}, {"letterList", QJsonArray{"A"}}}));
            // The first keystroke's answer comes last.
            if (keyword == QLatin1String("a"))
                reply.delayMs = 300;
            return reply;
        });
    DlgAddFriend dialog(nullptr);
    dialog.show();
    dialog.findChild<QAbstractButton *>("toolButton_lawOffice")->click();
    QCOMPARE(dialog.currentTab(), int(DlgAddFriend::OwnOfficeChoice));
    // The one request variable is filled again by the later wait for the other-offices list.
    FakeService::Request list;
    QVERIFY(waitForRequest(m_service, list, kUsers, QStringLiteral("getLocalOfficeLawyerList")));
    QCOMPARE(list.fieldNames().mid(2, 3), (QStringList{"allUserId", "keyword", "friend"}));
    QCOMPARE(list.field(QStringLiteral("keyword")), QString());
    QCOMPARE(list.field(QStringLiteral("friend")), QStringLiteral("1"));
    QTRY_COMPARE(personRows(dialog), 1);
    QCOMPARE(dialog.findChildren<QPushButton *>("contactLetter").size(), 1);

    // Three characters, three searches; only the last answer is shown.
    AnswerProbe answers(m_service);
    QTest::keyClicks(dialog.findChild<QLineEdit *>("lineEdit_serch"), QStringLiteral("abc"));
    // One request from opening the choice and one for each of the three characters.
    QTRY_COMPARE(count(kUsers, "getLocalOfficeLawyerList"), 4);
    // Waits until the delayed answer to "a" has come in too. Without this the checks below could
    // pass before the outdated answer had its chance to replace the list.
    QVERIFY(answers.waitForAll());
    QCOMPARE(personRows(dialog), 1);
    QCOMPARE(personAt(dialog, 0).allUserId, QStringLiteral("kabc"));

    // Switching the choice clears the field and the letters without a search of its own.
    m_service.clearRequests();
    dialog.findChild<QAbstractButton *>("toolButton_otherOffice")->click();
    QVERIFY(dialog.findChild<QLineEdit *>("lineEdit_serch")->text().isEmpty());
    QTRY_COMPARE(dialog.findChildren<QPushButton *>("contactLetter").size(), 0);
    QVERIFY(waitForRequest(m_service, list, kUsers, QStringLiteral("getOtherLawyerList")));
    // Gives an unwanted second search, such as one set off by clearing the field, time to reach
    // the service before the counts are compared.
    TestEnv::settle(50);
    // Clearing the field and switching the choice together must cost a single request, and none to
    // the office that was left.
    QCOMPARE(count(kUsers, "getOtherLawyerList"), 1);
    QCOMPARE(count(kUsers, "getLocalOfficeLawyerList"), 0);
}

void tst_FriendDialogs::addFriendListsBuildNoCardPerRow_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("own office") << int(DlgAddFriend::OwnOfficeChoice);
    QTest::newRow("other offices") << int(DlgAddFriend::OtherOfficeChoice);
}

void tst_FriendDialogs::addFriendListsBuildNoCardPerRow()
{
    QFETCH(int, choice);
    // The same 300 rows serve both choices: the own office lists them at once, the other offices
    // as their only page.
    answerLists(300, 1);
    DlgAddFriend dialog(nullptr);
    QVERIFY(showOn(dialog, choice));
    QTRY_COMPARE(personRows(dialog), 300);
    QAbstractItemView *view = personView(dialog);
    // Lets pending paint and layout events run, so cards created only while drawing would show up
    // in the count.
    QCoreApplication::processEvents();
    // Away from the mouse, no row has a card of its own...
    QCOMPARE(view->findChildren<WigAddFriendInfo *>().size(), 0);
    // ...and rows under it get one for their button and tips, one at a time.
    for (int row : {0, 3, 150, 299})
        QVERIFY2(hoverRow(view, row), qPrintable(QString::number(row)));
    // Cards given up with deleteLater() remain children until their deferred deletion runs. It is
    // forced here so that the count covers only the card still in use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(view->findChildren<WigAddFriendInfo *>().size(), 1);
}

void tst_FriendDialogs::addFriendLetters_data()
{
    // Columns: the letter of each row in order, the letter clicked, and the row that must then be
    // current, with -1 for none.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("current");

    const QStringList rows{"A", "A", "B", "D", "D", "D", "#", "#"};
    QTest::newRow("first of a block") << rows << "D" << 3;
    QTest::newRow("first row") << rows << "A" << 0;
    QTest::newRow("absent") << rows << "C" << -1;
    QTest::newRow("hash block") << rows << "#" << 6;
    QTest::newRow("letters before a trailing hash block") << QStringList{"B", "C", "#", "#", "#"} << "C" << 1;
    // The hash button differs from a letter: with no hash rows it goes to the first row, while an
    // absent letter such as C selects nothing. On an empty list there is no row to go to, hence
    // -1.
    QTest::newRow("hash without its rows") << QStringList{"A", "B"} << "#" << 0;
    QTest::newRow("hash on an empty list") << QStringList{} << "#" << -1;
}

void tst_FriendDialogs::addFriendLetters()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, letter);
    QFETCH(int, current);

    DlgAddFriend dialog(nullptr);
    dialog.slotButtonClicked(DlgAddFriend::OwnOfficeChoice);
    // The answer is built and handed to the slot directly, so the list can be checked at once
    // without waiting for a request.
    TeamNet::LocalOfficeLawyer reply;
    for (int i = 0; i < rows.size(); ++i)
        reply.lawyerList.append(lawyerInfo(QString::number(i), rows.at(i)));
    // The buttons come from this list and not from the rows. It always names C and the hash, so
    // the cases whose rows lack them still have a button to click.
    reply.letterList = QStringList{"A", "B", "C", "D", "#"};
    dialog.slotGetLocalOfficeLawyerList(reply);
    QCOMPARE(personRows(dialog), rows.size());
    clickLetter(dialog, letter);
    QCOMPARE(personView(dialog)->currentIndex().row(), current);
}

void tst_FriendDialogs::addFriendLetterShowsItsRowOnTop()
{
    // An office of 26 letter blocks of 20: the letter's first row comes to
    // the top of the list, drawn like any other row.
    answerLists(520, 1);
    DlgAddFriend dialog(nullptr);
    QVERIFY(showOn(dialog, DlgAddFriend::OwnOfficeChoice));
    QTRY_COMPARE(personRows(dialog), 520);
    QTRY_COMPARE(dialog.findChildren<QPushButton *>("contactLetter").size(), 26);
    RowWidgetView *view = dialog.personList();
    // M is the 13th letter, so its block starts at 12 * 20 = 240; C starts at 2 * 20 = 40. The
    // first jump goes down and the second back up, since scrolling merely until the row is visible
    // would leave it at the bottom when coming from above.
    for (const auto &jump : {qMakePair(QStringLiteral("M"), 240), qMakePair(QStringLiteral("C"), 40)}) {
        clickLetter(dialog, jump.first);
        QCOMPARE(view->currentIndex().row(), jump.second);
        // visualRect() is relative to the viewport, so a top of 0 means the row touches the upper
        // edge.
        QCOMPARE(view->visualRect(view->currentIndex()).top(), 0);
        QCOMPARE(personAt(dialog, jump.second).letter, jump.first);
    }
}

void tst_FriendDialogs::addFriendCardTips()
{
    answerLists(40, 1);
    DlgAddFriend dialog(nullptr);
    QVERIFY(showOn(dialog, DlgAddFriend::OwnOfficeChoice));
    QTRY_COMPARE(personRows(dialog), 40);
    // The avatar, the name and the office of the card under the mouse show
    // its person's name and letter, row after row.
    const QVector<QPair<int, QString>> rows{{21, QStringLiteral("name-p021\nB")},
                                            {3, QStringLiteral("name-p003\nA")}};
    for (const auto &row : rows) {
        WigAddFriendInfo *card = hoverRow(personView(dialog), row.first);
        QVERIFY(card);
        for (const char *part : {"label_headPic", "label_name", "label_addr"}) {
            // The three labels belong to the same card and must show the same text, each on its
            // own.
            auto *label = card->findChild<QLabel *>(part);
            moveMouse(label, label->rect().center());
            QTRY_VERIFY2(QToolTip::isVisible(), part);
            QCOMPARE(QToolTip::text(), row.second);
            // It stays while the mouse rests there.
            RestingMouse::rest(label, label->rect().center());
            QVERIFY2(RestingMouse::tipStays(), part);
            QCOMPARE(QToolTip::text(), row.second);
            // The card's own space between them hides it.
            moveMouse(card, QPoint(card->width() / 2, 0));
            // The point used is on the card's top edge, halfway across. Hiding the tip there also
            // makes the next label start without one, so its wait cannot be met by the old tip.
            QTRY_VERIFY2(!QToolTip::isVisible(), part);
        }
    }
}

void tst_FriendDialogs::addFriendPicturesComeWithTheirRows()
{
    answerLists(200, 1, true);
    FakeService::Reply picture;
    picture.body = solidPng(Qt::red, 16);
    picture.contentType = "image/png";
    for (int i = 0; i < 200; ++i) {
        // Pictures cached on disk by an earlier run are removed, so what the list shows has to
        // come from this service.
        QFile::remove(PersonAvatar::cachePath(personId(i)));
        m_service.onPath(headPath(i), picture);
    }
    DlgAddFriend dialog(nullptr);
    QVERIFY(showOn(dialog, DlgAddFriend::OwnOfficeChoice));
    QTRY_COMPARE(personRows(dialog), 200);
    RowWidgetView *view = dialog.personList();
    // The rows in sight fetch their pictures; those further down wait.
    QTRY_COMPARE(m_service.requestsForPath(headPath(0)).size(), 1);
    // Rows 0 and 2 are both near the top and both have an address, so one request for each is
    // expected.
    QTRY_COMPARE(m_service.requestsForPath(headPath(2)).size(), 1);
    // Waits a little longer so that requests for rows further down, if any were made, are included
    // in the sum.
    TestEnv::settle(100);
    int fetched = 0;
    for (int i = 0; i < 200; ++i)
        fetched += m_service.requestsForPath(headPath(i)).size();
    // Far fewer than the 180 persons with an address; the bound leaves room for however many rows
    // fit in the window.
    QVERIFY2(fetched < 20, qPrintable(QString::number(fetched)));
    QCOMPARE(m_service.requestsForPath(headPath(199)).size(), 0);

    // A row drawn without a card of its own shows the picture once it came;
    // a person without an address has the default one.
    WigAddFriendInfo *card = hoverRow(view, 1);
    QVERIFY(card);
    // The avatar's place inside a card, kept for finding the same spot in row 1 after the card has
    // moved on to another row.
    const QRect head = card->findChild<QLabel *>("label_headPic")->geometry();
    QTRY_COMPARE(avatarCentre(card), QColor(Qt::red));
    // Moving to row 3 takes the card off row 1, so the pixel read next comes from the row as the
    // list itself draws it.
    QVERIFY(hoverRow(view, 3));
    QTRY_COMPARE(view->viewport()->grab().toImage().pixelColor(
                     view->visualRect(view->model()->index(1, 0)).topLeft() + head.center()),
                 QColor(Qt::red));
    // Index 4 is the first person without a picture address.
    QVERIFY(hoverRow(view, 4));
    QVERIFY(avatarCentre(view->viewport()->findChildren<WigAddFriendInfo *>().at(0)) != QColor(Qt::red));

    // Rows scrolled into sight fetch theirs.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // The last row was not asked for at all before; bringing it into sight causes its first and
    // only request.
    QTRY_COMPARE(m_service.requestsForPath(headPath(199)).size(), 1);
    // A new listing fetches the pictures again, so a changed one replaces
    // the cached one.
    QTest::keyClicks(dialog.findChild<QLineEdit *>("lineEdit_serch"), QStringLiteral("p"));
    // The service ignores the keyword and lists the same persons, so the second request for the
    // first picture comes from the new listing and not from a new address.
    QTRY_COMPARE(m_service.requestsForPath(headPath(0)).size(), 2);
}

void tst_FriendDialogs::addFriendOtherOfficePages()
{
    answerLists(10, 3);
    DlgAddFriend dialog(nullptr);
    QVERIFY(showOn(dialog, DlgAddFriend::OtherOfficeChoice));
    // Only page 0 has been loaded so far; three pages of 10 make 30 persons in all.
    QTRY_COMPARE(personRows(dialog), 10);
    FakeService::Request first = m_service.requestsFor(kUsers, "getOtherLawyerList").at(0);
    QCOMPARE(first.fieldNames().mid(2, 4), (QStringList{"allUserId", "keyword", "pageNum", "friend"}));
    QCOMPARE(first.field(QStringLiteral("pageNum")), QStringLiteral("0"));
    QCOMPARE(first.field(QStringLiteral("friend")), QStringLiteral("1"));

    // The wheel scrolls the list to its end, which asks for the next page.
    QAbstractItemView *view = personView(dialog);
    // The comma expression turns the wheel and then compares the count. QTRY_VERIFY evaluates it
    // again and again, so the wheel keeps turning until the next page has arrived.
    QTRY_VERIFY((turnWheel(view->viewport(), -3), personRows(dialog) == 20));
    const FakeService::Request next = m_service.requestsFor(kUsers, "getOtherLawyerList").at(1);
    QCOMPARE(next.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    // Only the first page asks with friend set to 1; the following page leaves the field empty.
    QCOMPARE(next.field(QStringLiteral("friend")), QString());
    // Row 10 is the first person of page 1, which shows that the new page was appended after the
    // old rows.
    QCOMPARE(personAt(dialog, 10).allUserId, QStringLiteral("p010"));
    // The list grows while pages remain, then scrolling sends nothing.
    QTRY_VERIFY((turnWheel(view->viewport(), -3), personRows(dialog) == 30));
    // The page after the last the service named is asked for once; it
    // brings nothing, and then nothing more is asked.
    AnswerProbe answers(m_service);
    // Requests 1 to 3 brought pages 0 to 2. The fourth goes past the last page and gets an empty
    // list.
    QTRY_VERIFY((turnWheel(view->viewport(), -3), count(kUsers, "getOtherLawyerList") == 4));
    // The empty answer must have been handled before the wheel turns again; what follows tests the
    // state after it.
    QVERIFY(answers.waitForAll());
    for (int turn = 0; turn < 3; ++turn)
        turnWheel(view->viewport(), -3);
    // Going to the top and back makes the scroll bar reach its end anew, which would set off
    // another request if the list still expected more.
    view->verticalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    TestEnv::settle();
    QCOMPARE(count(kUsers, "getOtherLawyerList"), 4);
    QCOMPARE(personRows(dialog), 30);
    QCOMPARE(personAt(dialog, 29).allUserId, QStringLiteral("p029"));
    // Row 25 came with the third page, so rows added later get their card under the mouse as well.
    QVERIFY(hoverRow(view, 25));
    QCOMPARE(view->findChildren<WigAddFriendInfo *>().size(), 1);
}

void tst_FriendDialogs::addFriendInvites_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("own office") << int(DlgAddFriend::OwnOfficeChoice);
    QTest::newRow("other offices") << int(DlgAddFriend::OtherOfficeChoice);
}

void tst_FriendDialogs::addFriendInvites()
{
    QFETCH(int, choice);
    bool agree = false;
    // Refuses until agree is set; the handler reads the flag at each request.
    m_service.onAction(kFriends, QStringLiteral("addFriend"), [&agree](const FakeService::Request &) {
        return FakeService::Reply::json(agree ? R"({"result":true})" : R"({"result":false})");
    });
    answerLists(12, 1);
    DlgAddFriend dialog(nullptr);
    // Watches the dialog's own signal, which has to stay silent on a refusal and carry true on
    // success.
    QSignalSpy added(&dialog, &DlgAddFriend::signalAddFriend);
    QVERIFY(showOn(dialog, choice));
    QTRY_COMPARE(personRows(dialog), 12);
    // The invite button of the card the mouse is over.
    WigAddFriendInfo *card = hoverRow(personView(dialog), 7);
    QVERIFY(card);
    auto *invite = card->findChild<QPushButton *>("pushButton_inviteFriend");
    QCOMPARE(invite->text(), QStringLiteral("邀请"));
    QVERIFY(invite->isVisible());

    // Cancelling the verification text sends nothing.
    QTimer::singleShot(0, [] {
        // The click below opens a modal input dialog and returns only once that is closed. The
        // zero timer is therefore set beforehand and fires inside the dialog's own event loop. If
        // another window, or none, is modal then, the cast gives null and nothing is done.
        if (auto *input = qobject_cast<InputDialog *>(QApplication::activeModalWidget()))
            input->reject();
    });
    QTest::mouseClick(invite, Qt::LeftButton);
    // Leaves time for a request that should not be sent, so the zero below means something.
    TestEnv::settle(50);
    QCOMPARE(count(kFriends, "addFriend"), 0);

    // Prepares the reply to the next input dialog: it fills in the text and presses OK. It must be
    // called before the click that opens the dialog, for the same reason as above.
    auto answer = [](const QString &text) {
        // The text is copied into the inner lambda, because the timer fires after this function
        // has returned.
        QTimer::singleShot(0, [text] {
            if (auto *input = qobject_cast<InputDialog *>(QApplication::activeModalWidget())) {
                input->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
                input->findChild<QPushButton *>(QStringLiteral("pushButton_Ok"))->click();
            }
        });
    };
    answer(QStringLiteral("我是张明远"));
    AnswerProbe answers(m_service);
    QTest::mouseClick(invite, Qt::LeftButton);
    QTRY_COMPARE(count(kFriends, "addFriend"), 1);
    const FakeService::Request request = m_service.requestsFor(kFriends, "addFriend").at(0);
    QCOMPARE(request.actId(), QStringLiteral("addFriend"));
    QCOMPARE(request.fieldNames().mid(2, 3), (QStringList{"allUserId", "friendUserId", "describe"}));
    QCOMPARE(request.field(QStringLiteral("allUserId")), kMe);
    // The card was taken from row 7, so the invitation must name p007.
    QCOMPARE(request.field(QStringLiteral("friendUserId")), QStringLiteral("p007"));
    QCOMPARE(request.field(QStringLiteral("describe")), QStringLiteral("我是张明远"));
    // The refusal has to arrive before the next two checks; otherwise they would pass merely
    // because nothing had happened yet.
    QVERIFY(answers.waitForAll());
    QCOMPARE(added.count(), 0);
    QVERIFY(TipProbe::tipText().isEmpty());

    // Another row's card invites its own person.
    agree = true;
    // The card is fetched anew for row 2, since the pointer from row 7 is not to be used once the
    // mouse has left that row.
    card = hoverRow(personView(dialog), 2);
    QVERIFY(card);
    answer(QStringLiteral("再请"));
    QTest::mouseClick(card->findChild<QPushButton *>("pushButton_inviteFriend"), Qt::LeftButton);
    QVERIFY(added.wait(TestEnv::waitMs));
    // The signal's one checked argument says that the invitation was accepted by the service.
    QCOMPARE(added.first().first().toBool(), true);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("邀请成功，等待对方接受！"));
    const FakeService::Request again = m_service.requestsFor(kFriends, "addFriend").at(1);
    QCOMPARE(again.field(QStringLiteral("friendUserId")), QStringLiteral("p002"));
    QCOMPARE(again.field(QStringLiteral("describe")), QStringLiteral("再请"));
}

void tst_FriendDialogs::friendsTabCategories()
{
    m_service.onAction(kFriends, QStringLiteral("myNewFriends"), FakeService::Reply::json(R"({"list":[
        {"friendUserId":"ol1","name":"白文华","memberAccount":"im_ol1","status":1}],"pageNum":0,"totalPage":1})"));
    m_service.onAction(
        kGroups, QStringLiteral("getMemberDetail"),
        FakeService::Reply::json(
            R"({"userInfo":{"allUserId":"ol1","name":"baiwh","realname":"白文华","memberAccount":"im_ol1"}})"));
    // No route is set for myFriends, so it gets the empty fallback object; the test only counts
    // how often that list is asked for.
    WigMsgFriendManager tab(nullptr);
    QSignalSpy chats(&tab, &WigMsgFriendManager::signalSendMsg);
    QSignalSpy keywords(&tab, &WigMsgFriendManager::signalSarchChatKeyword);
    QSignalSpy addClicks(&tab, &WigMsgFriendManager::signalAddClicked);
    tab.resize(800, 500);
    // Shown with a fixed size from the line above and without picking a page, so the checks that
    // follow describe the page the tab opens on.
    tab.show();
    // The page stack beside the categories (the add-friend dialog has one of its own).
    auto *stack = qobject_cast<QStackedWidget *>(tab.friendList()->parentWidget());
    QVERIFY(stack);
    QCOMPARE(stack->currentWidget(), tab.friendList());
    QVERIFY(tab.findChild<QPushButton *>("pushButton_myFriend")->isChecked());
    // The leading spaces are part of the button's text and have to match exactly.
    QCOMPARE(tab.findChild<QPushButton *>("pushButton_newFriend")->text(), QStringLiteral("     新的好友"));
    QTRY_COMPARE(count(kFriends, "myFriends"), 1);

    // Teams, then chat groups: one group list, reloaded with each type.
    tab.showPage(3);
    QCOMPARE(stack->currentWidget(), tab.groupList());
    QCOMPARE(tab.groupList()->groupType(), QStringLiteral("organization"));
    QVERIFY(tab.findChild<QPushButton *>("pushButton_Organization")->isChecked());
    tab.findChild<QPushButton *>("pushButton_friendGroup")->click();
    QCOMPARE(stack->currentWidget(), tab.groupList());
    // Chat groups are asked for with an empty type, teams with "organization"; the widget is the
    // same for both.
    QCOMPARE(tab.groupList()->groupType(), QString());
    QTRY_COMPARE(count(kGroups, "getTeamGroupList"), 2);

    // The request list: its card's "发送消息" opens the chat as the friend list's does.
    tab.showPage(1);
    QCOMPARE(stack->currentWidget(), tab.newFriendList());
    QVERIFY(tab.findChild<QPushButton *>("pushButton_newFriend")->isChecked());
    QTRY_COMPARE(tab.newFriendList()->table()->rowCount(), 1);
    WigMyFriendDetail *card = tab.newFriendList()->detailCard();
    // The slot is called directly with the first row's person, in place of a click in the table.
    // The card is filled from the getMemberDetail answer, so the next line waits for it.
    tab.newFriendList()->slotShowFriendInfo(tab.newFriendList()->itemAt(0)->friendInfo());
    QTRY_COMPARE(card->memberInfo().memberAccount, QStringLiteral("im_ol1"));
    card->findChild<QPushButton *>("pushButton_friendSendMsg")->click();
    QCOMPARE(chats.count(), 1);
    // The signal carries the account, then the name "baiwh" from the detail answer and not the
    // realname, and a 1.
    QCOMPARE(chats.first(), (QVariantList{"im_ol1", "baiwh", 1}));

    // Search box and add button go up to the messages page.
    auto *search = tab.findChild<QLineEdit *>("lineEdit_sarch");
    search->setText(QStringLiteral("李"));
    search->clear();
    // Setting the text and clearing it each emit once, and the clearing passes on an empty
    // keyword.
    QCOMPARE(keywords.count(), 2);
    QCOMPARE(keywords.last().first().toString(), QString());
    tab.findChild<QPushButton *>("pushButton_addFriend")->click();
    QCOMPARE(addClicks.count(), 1);

    // The add-friend dialog opens on its team choice; its answer false changes nothing.
    // Showing the friend list again reloads it.
    tab.showPage(0);
    // The first load happened when the tab opened; returning to page 0 makes the second.
    QTRY_COMPARE(count(kFriends, "myFriends"), 2);
    // From here the counts start again at zero, so the checks below see only what the add-friend
    // dialog and its answers cause.
    m_service.clearRequests();
    tab.slotAddFriend();
    QVERIFY(tab.addFriendDialog()->isVisible());
    QCOMPARE(tab.addFriendDialog()->currentTab(), int(DlgAddFriend::TeamChoice));
    QTRY_COMPARE(count(kGroups, "getTeamGroupList"), 1);
    tab.addFriendDialog()->close();
    // False stands for an invitation that did not succeed and must not reload the friends; true,
    // further down, does so once.
    tab.slotAddPerson(false);
    TestEnv::settle(50);
    QCOMPARE(count(kFriends, "myFriends"), 0);
    tab.slotAddPerson(true);
    QTRY_COMPARE(count(kFriends, "myFriends"), 1);

    // The team button of the add menu opens the new-group dialog for a team.
    tab.slotAddOrganizationGroup();
    QVERIFY(tab.addGroupDialog()->isVisible());
    // Closed again before the tab, a local object, is destroyed at the end of the test.
    tab.addGroupDialog()->close();
}

// Supplies main() with a QApplication and runs the slots. The class is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(tst_FriendDialogs)
#include "tst_FriendDialogs.moc"
