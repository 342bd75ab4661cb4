/*
 * Runs UserFeedbackOption against a fake HTTP service and checks both directions: the fields and
 * headers its calls put into their requests, and the values its signals carry for well-formed,
 * mistyped and unparsable replies. One FakeService serves the whole run, so its routes and
 * recorded requests are wiped before each test, and a test must install its reply before it makes
 * a call. Calls are asynchronous: a test first waits until the service has recorded the requests
 * or a signal has arrived, and only then compares.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/UserFeedbackOption.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_UserFeedbackOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestsCarryTheirFieldsInOrder();
    void emptyInvitationListIsLeftOut();
    void feedbackListIsReadWhole();
    void listRepliesOfOddShape_data();
    void listRepliesOfOddShape();
    void resultRepliesEmitTheirSignal_data();
    void resultRepliesEmitTheirSignal();

private:
    // Members are destroyed from the bottom up: the sandbox first, then the temporary directory,
    // and the service last.
    FakeService m_service;
    // Holds the disk cache, the directory given to FileUpDownLoadDataBase and the uploaded
    // screenshot. QTemporaryDir removes it all when the test object dies.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Qt Test calls this once, ahead of the first test. If the service does not start, QVERIFY fails
// here and the tests are not run at all.
void tst_UserFeedbackOption::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Both directory setters are static, so they can take effect before the first option object is
    // built. They point into the temporary directory to keep the run's files out of the normal
    // locations.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Runs before each test function and each data row. Rows answer the same action with different
// bodies, and some tests look at the whole request list, so leftovers from the row before would
// falsify the result.
void tst_UserFeedbackOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_UserFeedbackOption::cleanupTestCase()
{
    m_service.stop();
}

// Fires seven calls on one option without waiting in between, then looks the requests up by action
// id, so the order in which they reach the service does not matter.
void tst_UserFeedbackOption::requestsCarryTheirFieldsInOrder()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    const QString shot = m_dir.filePath(QStringLiteral("screenshot.png"));
    {
        // The end of this block destroys the QFile, which flushes and closes it, so the bytes are
        // on disk before addFeedback() gets the path.
        QFile file(shot);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    UserFeedbackOption option(nullptr);
    option.allFeedbackList(QStringLiteral("me"), 1);
    option.myFeedbackList(QStringLiteral("me"), 3);
    // The content holds non-ASCII text, spaces and an ampersand, so a wrong encoding or escaping
    // shows up in the comparison below.
    option.addFeedback(QStringLiteral("me"), QStringLiteral("1,3"), QStringLiteral("界面卡顿 & 闪退"), {shot},
                       QString(), QStringLiteral("4"));
    option.inviteSendEmail(QStringLiteral("me"), QStringList{"a@b.cn", "c@d.cn"});
    option.inviteSendPhone(QStringLiteral("me"), QVector<QString>{"13800000000"});
    option.feedbackLaud(QStringLiteral("me"), QStringLiteral("fb-1"));
    option.feedbackPraise(QStringLiteral("me"), QStringLiteral("fb-1"), 5, QStringLiteral("很好"));
    // The number must match the calls above; raise it when one is added, or the lookup may run
    // before the last request is in.
    QVERIFY(m_service.waitForRequests(7));

    // Keyed by actId: insert() replaces an equal key, so this works only while each call above has
    // an action of its own.
    QMap<QString, FakeService::Request> byAction;
    for (const FakeService::Request &request : m_service.requests())
        byAction.insert(request.actId(), request);
    // value() gives a default-constructed Request for an unknown action, so a request that was not
    // sent fails a comparison instead of crashing.
    const auto request = [&](const char *actId) {
        return byAction.value(QString::fromLatin1(actId));
    };
    const QStringList head = {"urlId", "actId", "allUserId"};

    // The caller passes only the user and the page; the page size of 6 has to come from the option
    // itself.
    for (const char *list : {"allFeedbackList", "myFeedbackList"}) {
        QCOMPARE(request(list).urlId(), QStringLiteral("userFeedbackController"));
        QCOMPARE(request(list).fieldNames(), (head + QStringList{"pageNum", "pageSize", "clientFlag"}));
        QCOMPARE(request(list).field("pageSize"), QStringLiteral("6"));
    }
    QCOMPARE(request("myFeedbackList").field("pageNum"), QStringLiteral("3"));
    // The numeric actionId header is separate from the actId form field: the two lists share a
    // urlId but carry 0 and 1.
    QCOMPARE(request("allFeedbackList").header("actionId"), QByteArray("0"));
    QCOMPARE(request("myFeedbackList").header("actionId"), QByteArray("1"));

    const FakeService::Request feedback = request("addFeedback");
    // The expected names leave out uploaded_file: the file is not counted as a field here and is
    // checked through parts, where it must come last.
    QCOMPARE(feedback.fieldNames(), (head + QStringList{"type", "content", "phone", "client", "clientFlag"}));
    QCOMPARE(feedback.field("content"), QStringLiteral("界面卡顿 & 闪退"));
    QCOMPARE(feedback.parts.last().name, QStringLiteral("uploaded_file"));
    QCOMPARE(feedback.parts.last().fileName, QStringLiteral("screenshot.png"));
    QCOMPARE(feedback.header("actionId"), QByteArray("2"));
    QVERIFY(!feedback.hasHeader("dataBaseId"));

    QCOMPARE(request("inviteSendEmail").urlId(), QStringLiteral("allUserController"));
    QCOMPARE(request("inviteSendEmail").fieldNames(), (head + QStringList{"mails", "clientFlag"}));
    QCOMPARE(request("inviteSendEmail").field("mails"), QStringLiteral(R"(["a@b.cn","c@d.cn"])"));
    QCOMPARE(request("inviteSendPhone").field("phones"), QStringLiteral(R"(["13800000000"])"));
    QCOMPARE(request("inviteSendPhone").header("actionId"), QByteArray("4"));
    QCOMPARE(request("feedbackLaud").fieldNames(), (head + QStringList{"feedbackId", "clientFlag"}));
    QCOMPARE(request("feedbackLaud").header("actionId"), QByteArray("5"));
    QCOMPARE(request("feedbackPraise").fieldNames(),
             (head + QStringList{"feedbackId", "score", "praiseContent", "clientFlag"}));
    QCOMPARE(request("feedbackPraise").field("score"), QStringLiteral("5"));
    QCOMPARE(request("feedbackPraise").header("actionId"), QByteArray("6"));
}

// With an empty list the "mails" or "phones" field must be missing altogether; sending it as an
// empty JSON array would fail the name comparison.
void tst_UserFeedbackOption::emptyInvitationListIsLeftOut()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    UserFeedbackOption option(nullptr);
    option.inviteSendEmail(QStringLiteral("me"), QStringList());
    option.inviteSendPhone(QStringLiteral("me"), {});
    QVERIFY(m_service.waitForRequests(2));
    for (const FakeService::Request &request : m_service.requests())
        QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "clientFlag"}));
}

// Feeds one reply with nested objects and lists, and mixes in entries of the wrong type to show
// that they are dropped without losing their neighbours.
void tst_UserFeedbackOption::feedbackListIsReadWhole()
{
    m_service.onAction("userFeedbackController", "allFeedbackList", FakeService::Reply::json(R"({
        "totalPage": 4, "pageNum": 2,
        "list": [
          {"content": "导出失败", "created": "2024-03-01", "finish": true, "headUrl": "http://h/a.png",
           "allUserId": "u-1", "id": "fb-1", "laud": 1, "laudNum": 12, "phone": "138", "praise": 1,
           "realname": "王五", "allOfficeName": "某某律所", "replynum": 2, "type": "1,3",
           "workHours": 3, "workMinute": 20,
           "fileList": [{"name": "a.png", "url": "http://h/a.png"}, "skip"],
           "praiseBean": {"allUserId": "u-1", "created": "c", "id": "p-1", "praiseContent": "快",
                          "score": 5, "userFeedBackId": "fb-1", "workPersonnelId": "w-1"},
           "replyList": [{"content": "已修复", "replydate": "d", "status": 2, "workHours": 1, "workMinute": 5},
                         42, {"content": "second"}],
           "workPersonnelBean": {"headUrl": "h", "memberAccount": "im-w", "name": "客服", "workPersonnelId": "w-1"}},
          "not a feedback",
          {"id": "fb-2", "laud": "1", "finish": "true", "praiseBean": "none", "replyList": {}}
        ]})"));
    UserFeedbackOption option(nullptr);
    QVector<UserFeedbackNet::FeedBackList> pages;
    connect(&option, &UserFeedbackOption::signalAllFeedbackList, this,
            [&](const UserFeedbackNet::FeedBackList &page) { pages.append(page); });
    option.allFeedbackList(QStringLiteral("me"), 2);
    QTRY_COMPARE(pages.size(), 1);

    const UserFeedbackNet::FeedBackList page = pages.first();
    QCOMPARE(page.totalPage, 4);
    QCOMPARE(page.pageNum, 2);
    // The reply lists three entries; the plain string between the two objects is skipped.
    QCOMPARE(page.list.size(), 2);
    const UserFeedbackNet::FeedBack first = page.list.first();
    QCOMPARE(first.content, QStringLiteral("导出失败"));
    QVERIFY(first.finish);
    QCOMPARE(first.id, QStringLiteral("fb-1"));
    QCOMPARE(first.laud, 1);
    QCOMPARE(first.laudNum, 12);
    QCOMPARE(first.praise, 1);
    QCOMPARE(first.realname, QStringLiteral("王五"));
    QCOMPARE(first.allOfficeName, QStringLiteral("某某律所"));
    QCOMPARE(first.replynum, 2);
    QCOMPARE(first.type, QStringLiteral("1,3"));
    QCOMPARE(first.workHours, 3);
    QCOMPARE(first.workMinute, 20);
    QCOMPARE(first.fileList.size(), 1);
    QCOMPARE(first.fileList.first().name, QStringLiteral("a.png"));
    QCOMPARE(first.praiseBean.score, 5);
    QCOMPARE(first.praiseBean.praiseContent, QStringLiteral("快"));
    QCOMPARE(first.praiseBean.workPersonnelId, QStringLiteral("w-1"));
    // The number 42 is dropped from the three replies, so last() is the one with content "second".
    QCOMPARE(first.replyList.size(), 2);
    QCOMPARE(first.replyList.first().status, 2);
    QCOMPARE(first.replyList.first().workMinute, 5);
    QCOMPARE(first.replyList.last().content, QStringLiteral("second"));
    QCOMPARE(first.workPersonnelBean.memberAccount, QStringLiteral("im-w"));
    QCOMPARE(first.workPersonnelBean.name, QStringLiteral("客服"));

    // Mistyped members keep their defaults.
    const UserFeedbackNet::FeedBack second = page.list.last();
    // The record survives its bad members: id is read although laud is the text "1" and finish the
    // text "true", neither of which is converted.
    QCOMPARE(second.id, QStringLiteral("fb-2"));
    QCOMPARE(second.laud, 0);
    QVERIFY(!second.finish);
    QCOMPARE(second.praiseBean.score, 0);
    QVERIFY(second.praiseBean.id.isEmpty());
    QVERIFY(second.replyList.isEmpty());
    QVERIFY(second.fileList.isEmpty());
}

// Each row gives a body and the list size, totalPage and pageNum expected from it. Missing or
// mistyped counts read as 0, and so does everything when the root is not an object.
void tst_UserFeedbackOption::listRepliesOfOddShape_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("totalPage");
    QTest::addColumn<int>("pageNum");
    QTest::newRow("no list") << QByteArray(R"({"totalPage":3,"pageNum":1})") << 0 << 3 << 1;
    QTest::newRow("list not an array")
        << QByteArray(R"({"list":{"id":"x"},"totalPage":3,"pageNum":1})") << 0 << 3 << 1;
    QTest::newRow("no totalPage") << QByteArray(R"({"list":[{"id":"x"}],"pageNum":1})") << 1 << 0 << 1;
    // The digits are quoted, so "3" and "1" read as 0 and are not parsed into numbers.
    QTest::newRow("counts as text") << QByteArray(R"({"list":[],"totalPage":"3","pageNum":"1"})") << 0 << 0
                                    << 0;
    QTest::newRow("array body") << QByteArray(R"([{"id":"x"}])") << 0 << 0 << 0;
    QTest::newRow("not JSON") << QByteArray("<html>") << 0 << 0 << 0;
}

// Whatever the body, the signal must still arrive once, or the wait times out. Page 1 is
// requested, yet three rows expect pageNum 0, which shows that the value is taken from the reply
// and not echoed from the request.
void tst_UserFeedbackOption::listRepliesOfOddShape()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QFETCH(int, totalPage);
    QFETCH(int, pageNum);
    m_service.onAction("userFeedbackController", "myFeedbackList", FakeService::Reply::text(body));
    UserFeedbackOption option(nullptr);
    QVector<UserFeedbackNet::FeedBackList> pages;
    connect(&option, &UserFeedbackOption::signalMyFeedbackList, this,
            [&](const UserFeedbackNet::FeedBackList &page) { pages.append(page); });
    option.myFeedbackList(QStringLiteral("me"), 1);
    QTRY_COMPARE(pages.size(), 1);
    QCOMPARE(pages.first().list.size(), count);
    QCOMPARE(pages.first().totalPage, totalPage);
    QCOMPARE(pages.first().pageNum, pageNum);
}

// The last column is the text the recorder should hold after the call, such as "add true"; it is
// empty where no result signal is expected.
void tst_UserFeedbackOption::resultRepliesEmitTheirSignal_data()
{
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("signalled");
    const auto row = [](const char *name, const char *actId, const QByteArray &body, const char *signalled) {
        QTest::newRow(name) << QString::fromLatin1(actId) << body << QString::fromLatin1(signalled);
    };
    row("feedback, true", "addFeedback", R"({"result":true})", "add true");
    row("feedback, text true", "addFeedback", R"({"result":"true"})", "add true");
    // Boolean true and the text "true" count as success, but the number 1 does not.
    row("feedback, number", "addFeedback", R"({"result":1})", "add false");
    // Mail and phone invitations report through the same signal, hence "invite" in both rows.
    row("mail invitation", "inviteSendEmail", R"({"result":"true"})", "invite true");
    row("phone invitation, missing", "inviteSendPhone", R"({})", "invite false");
    row("rating", "feedbackPraise", R"({"result":true})", "praise true");
    row("rating, not JSON", "feedbackPraise", "<html>", "praise false");
    // A laud succeeds without any of the three recorded signals, so nothing may be received.
    row("laud", "feedbackLaud", R"({"result":true})", "");
}

void tst_UserFeedbackOption::resultRepliesEmitTheirSignal()
{
    QFETCH(QString, actId);
    QFETCH(QByteArray, body);
    QFETCH(QString, signalled);

    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::text(body); });
    UserFeedbackOption option(nullptr);
    QStringList received;
    // Builds a slot that notes which signal fired and with what result. The label is captured by
    // value because it is a parameter of record() and is gone once that returns; the list outlives
    // the calls and is captured by reference.
    const auto record = [&](const char *what) {
        return [&received, what](bool result) {
            received.append(QString::fromLatin1(what) + (result ? " true" : " false"));
        };
    };
    connect(&option, &UserFeedbackOption::signalAddFeedback, this, record("add"));
    connect(&option, &UserFeedbackOption::signalInviteFriend, this, record("invite"));
    connect(&option, &UserFeedbackOption::signalFeedbackPraise, this, record("praise"));
    // Gives the test something to wait for even in the laud row. The comparison follows directly
    // after it, so a result signal has to have arrived by then.
    QSignalSpy finished(&option, &NetworkOption::signalTransferFinished);

    // The last branch takes any action not named before it, so a new row needs its own branch or
    // it will send a laud.
    if (actId == QLatin1String("addFeedback"))
        option.addFeedback(QStringLiteral("me"), QStringLiteral("2"), QStringLiteral("text"), {}, QString(),
                           QStringLiteral("4"));
    else if (actId == QLatin1String("inviteSendEmail"))
        option.inviteSendEmail(QStringLiteral("me"), {QStringLiteral("a@b.cn")});
    else if (actId == QLatin1String("inviteSendPhone"))
        option.inviteSendPhone(QStringLiteral("me"), {QStringLiteral("13800000000")});
    else if (actId == QLatin1String("feedbackPraise"))
        option.feedbackPraise(QStringLiteral("me"), QStringLiteral("fb-1"), 4, QString());
    else
        option.feedbackLaud(QStringLiteral("me"), QStringLiteral("fb-1"));

    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(received.join(QLatin1Char(';')), signalled);
}

// Generates main(). The .moc include after it is needed because a class with Q_OBJECT is defined
// in a .cpp file.
QTEST_MAIN(tst_UserFeedbackOption)
#include "tst_UserFeedbackOption.moc"
