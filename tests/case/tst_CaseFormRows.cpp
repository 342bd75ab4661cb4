/*
 * Drives two case form rows through their widgets: key and mouse events go in, and the tests read
 * back the rows, the requests recorded by the fake service and the signals sent. One service and
 * one user serve the whole run, while routes and recorded requests are reset before each test, so
 * a test first sets up its answers and then types. Replies come in through the event loop, so
 * checks that depend on them wait or poll instead of comparing at once.
 */
#include "FakeService.h"
#include "RequestFor.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/WigAnYouEdit.h"
#include "case/WigAyManager.h"
#include "case/WigMandator.h"
#include "case/net/LawCaseOption.h"
#include "common/FindEdit.h"
#include "common/Global.h"
#include "contacts/net/UserContactOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Reads the suggestions from the model behind the list, so it works whether or not the list is on
// the screen.
QStringList rowTexts(const FindEdit *edit)
{
    QStringList texts;
    const QAbstractItemModel *model = edit->listView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// Asks isHidden() and not isVisible(), because a child of a window that was never shown is not
// visible even when nothing has hidden it. A child that is not found counts as not shown.
bool shows(const QWidget *row, const char *name)
{
    const auto *widget = row->findChild<QWidget *>(QLatin1String(name));
    return widget && !widget->isHidden();
}

// Sends a release without a press before it, which is enough for the add and delete labels of the
// cause rows. The child must exist, as the result of the lookup goes straight to Qt Test.
void releaseOn(const QWidget *row, const char *name)
{
    QTest::mouseRelease(row->findChild<QWidget *>(QLatin1String(name)), Qt::LeftButton);
}

} // namespace

// The cause-of-action editor and the client row against the fake service:
// one search per keystroke, only the newest answer shown, and the rows'
// add, delete and rebuild rules.
class tst_CaseFormRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void causeSearchKeepsOnlyTheNewestAnswer();
    void causeRowsFollowTheList();
    void causeTypeEmptiesRowsAndGoesWithLaterSearches();
    void causeRowsAddAndDelete();
    void failedSearchKeepsTheSuggestions();

    void clientSearchesOnEveryKeystroke();
    void clientKeepsTheChosenContact();
    void clientSetFromCodeSendsNothing();
    void clientFirstRowMarks();

private:
    FakeService m_service;
    // Holds the disk cache and the transfer directory; it is removed with its contents when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// If this fails, for example because the service does not start, Qt Test runs none of the test
// functions.
void tst_CaseFormRows::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The tests expect this identifier as allUserId in the requests.
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_CaseFormRows::init()
{
    m_service.clearRoutes();
    // The tests count requests from zero, so those of the previous test must not remain.
    m_service.clearRequests();
    // A request without a route of its own gets an empty array, so clientSearchesOnEveryKeystroke
    // can type without setting up an answer.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("[]"); });
}

void tst_CaseFormRows::cleanupTestCase()
{
    m_service.stop();
}

// The answer for "a" is held back for 400 ms, so a row that simply showed whatever came last would
// end with 旧. The test therefore waits for all three answers before it reads the list.
void tst_CaseFormRows::causeSearchKeepsOnlyTheNewestAnswer()
{
    m_service.onAction("lawCaseController", "getCause", [](const FakeService::Request &request) {
        if (request.field("keyword") == "a") {
            FakeService::Reply late = FakeService::Reply::json(R"([{"id":"1","name":"旧"}])");
            late.delayMs = 400;
            return late;
        }
        return FakeService::Reply::json(
            R"([{"id":"12","name":"十二"},{"id":"3","name":"三"},{"id":"100","name":"一百"}])");
    });
    WigAyManager manager(nullptr);
    manager.setCauseNatureId("cn01");
    manager.clearAy();
    // Clearing leaves the first row without a case type, so it is set again here. Otherwise the
    // searches of row 0 would carry an empty causeNatureId.
    manager.setCauseNatureId("cn01");
    WigAnYouEdit *row = manager.row(0);
    QSignalSpy replies(row->findChild<LawCaseOption *>(), &LawCaseOption::signalGetCause);
    QTest::keyClicks(row->findEdit(), "abc");

    QVERIFY(m_service.waitForRequests(3));
    const QVector<FakeService::Request> sent = m_service.requestsFor("lawCaseController", "getCause");
    QStringList keywords;
    for (const FakeService::Request &request : sent) {
        keywords << request.field("keyword");
        QCOMPARE(request.field("causeNatureId"), QString("cn01"));
        QCOMPARE(request.field("allUserId"), QString("u1001"));
        QCOMPARE(request.header("actionId"), QByteArray("105"));
    }
    // Separate connections may deliver them in any order.
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"a", "ab", "abc"}));

    // The signal comes for the outdated answer too, so three signals mean that the late one has
    // arrived and had its chance to replace the list.
    QTRY_COMPARE(replies.size(), 3);
    // Suggestions are ordered by identifier compared as text, not as numbers and not as sent: 12,
    // 3, 100 becomes 100, 12, 3, which gives 一百, 十二, 三.
    QCOMPARE(rowTexts(row->findEdit()), (QStringList{"一百", "十二", "三"}));
    QVERIFY(row->findEdit()->listView()->isVisible());
}

void tst_CaseFormRows::causeRowsFollowTheList()
{
    WigAyManager manager(nullptr);
    manager.setAyList({"甲", "乙", "丙"});
    QCOMPARE(manager.rowCount(), 3);
    QCOMPARE(manager.row(0)->text(), QString("甲"));
    QVERIFY(shows(manager.row(0), "label_addCommon"));
    QVERIFY(!shows(manager.row(0), "label_deleteCommon"));
    for (int i = 1; i < 3; ++i) {
        QVERIFY(!shows(manager.row(i), "label_addCommon"));
        QVERIFY(shows(manager.row(i), "label_deleteCommon"));
    }
    // A blank row is left out of the list that is read back: 甲, blank, 丙 gives 甲, 丙.
    manager.row(1)->setText(QString());
    QCOMPARE(manager.getAyList(), (QStringList{"甲", "丙"}));

    // An empty list still leaves one row, and it carries the add mark.
    manager.setAyList({});
    QCOMPARE(manager.rowCount(), 1);
    QVERIFY(shows(manager.row(0), "label_addCommon"));

    // Equal causes are kept as separate rows and not merged.
    manager.setAyList({"丁", "丁"});
    QCOMPARE(manager.getAyList(), (QStringList{"丁", "丁"}));
    manager.clearAy();
    QCOMPARE(manager.rowCount(), 1);
    QCOMPARE(manager.row(0)->text(), QString());
    QVERIFY(shows(manager.row(0), "label_addCommon"));

    // Text set from code must not start a search. The pause gives a stray request time to reach
    // the service before the count.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
}

void tst_CaseFormRows::causeTypeEmptiesRowsAndGoesWithLaterSearches()
{
    WigAyManager manager(nullptr);
    manager.setCauseNatureId("cn01");
    manager.setAyList({"甲", "乙"});
    // Changing the case type blanks the texts but keeps the number of rows.
    manager.setCauseNatureId("cn02");
    QCOMPARE(manager.rowCount(), 2);
    QCOMPARE(manager.row(0)->text(), QString());
    QCOMPARE(manager.row(1)->text(), QString());
    QTest::keyClicks(manager.row(1)->findEdit(), "x");
    FakeService::Request search;
    QVERIFY(waitForRequest(m_service, search, "lawCaseController", "getCause"));
    QCOMPARE(search.field("causeNatureId"), QString("cn02"));

    // The first row after clearing waits for the next case type; added rows take the stored one.
    manager.clearAy();
    QCOMPARE(manager.row(0)->causeNatureId(), QString());
    releaseOn(manager.row(0), "label_addCommon");
    QCOMPARE(manager.row(1)->causeNatureId(), QString("cn02"));
}

// Deleting the middle of three rows moves 丙 from index 2 to 1. The added row then goes to the end,
// at index 2, blank and with the delete mark.
void tst_CaseFormRows::causeRowsAddAndDelete()
{
    WigAyManager manager(nullptr);
    manager.setAyList({"甲", "乙", "丙"});
    releaseOn(manager.row(1), "label_deleteCommon");
    QCOMPARE(manager.rowCount(), 2);
    QCOMPARE(manager.getAyList(), (QStringList{"甲", "丙"}));
    releaseOn(manager.row(0), "label_addCommon");
    QCOMPARE(manager.rowCount(), 3);
    QCOMPARE(manager.row(2)->text(), QString());
    QVERIFY(shows(manager.row(2), "label_deleteCommon"));
}

// The search for "a" fills the list and the one for "ab" gets no answer, so it ends by timeout.
// The timeout must show a tip and leave the earlier suggestions in place.
void tst_CaseFormRows::failedSearchKeepsTheSuggestions()
{
    m_service.onAction("lawCaseController", "getCause", [](const FakeService::Request &request) {
        if (request.field("keyword") == "ab")
            return FakeService::Reply::noAnswer();
        return FakeService::Reply::json(R"([{"id":"7","name":"七"}])");
    });
    const int savedTimeout = NetworkOption::formPostTimeoutMs();
    NetworkOption::setFormPostTimeoutMs(200);
    TipProbe::clearTip();
    WigAnYouEdit row(nullptr);
    QSignalSpy finished(row.findChild<LawCaseOption *>(), &NetworkOption::signalTransferFinished);
    QTest::keyClick(row.findEdit(), Qt::Key_A);
    // The first answer has to be in the list before the second key goes out; otherwise the newer
    // search would make it outdated and there would be no suggestions to keep.
    QTRY_COMPARE(rowTexts(row.findEdit()), QStringList{"七"});
    QTest::keyClick(row.findEdit(), Qt::Key_B);
    QTRY_COMPARE(finished.size(), 2);
    // The timeout is shared by all requests. It is put back before the last comparisons because a
    // failing one returns from the function at once.
    NetworkOption::setFormPostTimeoutMs(savedTimeout);
    QCOMPARE(TipProbe::lastTip(), QString("网络超时"));
    QCOMPARE(rowTexts(row.findEdit()), QStringList{"七"});
}

void tst_CaseFormRows::clientSearchesOnEveryKeystroke()
{
    WigMandator row(nullptr);
    QTest::keyClicks(row.findEdit(), "zh");
    QVERIFY(m_service.waitForRequests(2));
    QStringList keywords;
    for (const FakeService::Request &request :
         m_service.requestsFor("userContactsController", "getUserContactsList")) {
        keywords << request.field("keyword");
        QCOMPARE(request.field("category"), QString());
        QCOMPARE(request.field("groupId"), QString());
        QCOMPARE(request.field("allUserId"), QString("u1001"));
        QCOMPARE(request.header("actionId"), QByteArray("500"));
    }
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"z", "zh"}));
    // A new row hands back the typed name without a contact.
    QCOMPARE(row.getMandator().contactsId, QString());
    QCOMPARE(row.getMandator().name, QString("zh"));
}

// Choosing a suggestion stores the contact's identifier beside the text. Editing the text
// afterwards changes only the name, so the row then gives ct2 with 刘晓.
void tst_CaseFormRows::clientKeepsTheChosenContact()
{
    m_service.onAction(
        "userContactsController", "getUserContactsList",
        FakeService::Reply::json(R"([{"id":"ct2","name":"刘晓梅"},{"id":"ct1","name":"陈建国"}])"));
    QWidget window;
    auto *row = new WigMandator(&window);
    window.resize(400, 60);
    window.show();
    // The click further down is aimed at a position in the list, so the window has to be on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&window, TestEnv::waitMs));
    QTest::keyClick(row->findEdit(), Qt::Key_L);
    QListView *list = row->findEdit()->listView();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(rowTexts(row->findEdit()), (QStringList{"陈建国", "刘晓梅"}));
    // Index 1 is 刘晓梅, the first contact in the reply, because the list puts ct1 before ct2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(row->findEdit()->text(), QString("刘晓梅"));
    QCOMPARE(row->getMandator().contactsId, QString("ct2"));

    QTest::keyClick(row->findEdit(), Qt::Key_Backspace);
    QCOMPARE(row->getMandator().contactsId, QString("ct2"));
    QCOMPARE(row->getMandator().name, QString("刘晓"));
}

void tst_CaseFormRows::clientSetFromCodeSendsNothing()
{
    WigMandator row(nullptr);
    UserContactNet::ContactListItem contact;
    contact.id = "ct5";
    contact.name = "周文博";
    row.setMandator(contact);
    QCOMPARE(row.getMandator().contactsId, QString("ct5"));
    QCOMPARE(row.getMandator().name, QString("周文博"));
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
    QVERIFY(!row.findEdit()->listView()->isVisible());
}

// The first row has the star and the add label, the others have the delete frame. setFirst() must
// work in both directions, as a row can gain or lose the first place.
void tst_CaseFormRows::clientFirstRowMarks()
{
    WigMandator row(nullptr);
    QCOMPARE(row.findChild<QLabel *>("label_XX")->text(), QString());
    QVERIFY(shows(&row, "frame_delete"));
    QVERIFY(!shows(&row, "label_add"));
    row.setFirst(true);
    QCOMPARE(row.findChild<QLabel *>("label_XX")->text(), QString("*"));
    QVERIFY(!shows(&row, "frame_delete"));
    QVERIFY(shows(&row, "label_add"));
    row.setFirst(false);
    QCOMPARE(row.findChild<QLabel *>("label_XX")->text(), QString());
    QVERIFY(shows(&row, "frame_delete"));

    QSignalSpy add(&row, &WigMandator::signalAdd);
    QSignalSpy remove(&row, &WigMandator::signalDelete);
    QSignalSpy open(&row, &WigMandator::signalOpenContact);
    // These labels react to the press alone, unlike those of the cause rows. The add label is
    // hidden by now, but Qt Test sends the event straight to the widget, so it still signals.
    QTest::mousePress(row.findChild<QWidget *>("label_add"), Qt::LeftButton);
    QTest::mousePress(row.findChild<QWidget *>("label_delete"), Qt::LeftButton);
    QTest::mouseClick(row.findChild<QWidget *>("pushButton_addMandator"), Qt::LeftButton);
    QCOMPARE(add.size(), 1);
    QCOMPARE(remove.size(), 1);
    QCOMPARE(open.size(), 1);
}

QTEST_MAIN(tst_CaseFormRows)
#include "tst_CaseFormRows.moc"
