/*
 * Drives the request helpers of NetworkOption against a local FakeService and checks both what
 * goes over the wire and what comes back. ProbeOption re-exports the helpers and stores the
 * replies passed to handleReply(), so a test registers a route, posts, waits for that list to grow
 * and compares it with the requests the service recorded. The service must run before the program
 * is pointed at it, and init() wipes routes, requests and the last tip so that a test sees its own
 * traffic alone. isResultTrue() and toJsonArrayString() are static and are checked without a
 * request.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects the debug output, to check what the request log shows.
QStringList s_log;
// Set while requestLogMasksSecrets() has captureLog() installed, so that messages still reach the
// handler that was there before.
QtMessageHandler s_previousHandler = nullptr;

// Keeps a copy of the message and passes it on. The null check also covers a message that comes
// after the handler is installed but before the previous one has been stored.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    s_log.append(message);
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

} // namespace

// A server-API class as thin as the real ones: it records every reply that
// reaches its handler.
class ProbeOption final : public NetworkOption
{
    Q_OBJECT

public:
    // One call of handleReply(), with its arguments copied so that a test can compare them after
    // the call has ended.
    struct Handled
    {
        QByteArray body;
        // Starts at -1 because 0 has a meaning of its own: it is what a reply without an
        // "actionId" header is expected to carry.
        int actionId = -1;
        QString userData;
    };

    explicit ProbeOption(QObject *parent = nullptr) : NetworkOption(parent) {}

    using NetworkOption::post;
    using NetworkOption::postRequest;
    using NetworkOption::postRequestToUrl;

    // A request the helpers do not build, without an "actionId" header.
    void getRaw(const QString &url) { manager->get(QNetworkRequest(QUrl(url))); }
    // Null when the manager has no cache yet as well as when its cache is of another type;
    // diskCacheLiesInTheChosenFolder() uses the null to see that nothing has been set up.
    QNetworkDiskCache *diskCache() const { return qobject_cast<QNetworkDiskCache *>(manager->cache()); }

    // Kept in the order in which the replies reached the handler, which
    // repliesHandledOnceInFinishingOrder() relies on.
    QVector<Handled> handled;

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override
    {
        handled.append({body, actionId, userData});
    }
};

class tst_NetworkOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void postCarriesFieldsInOrderAndHeaders();
    void valuesArriveIntact_data();
    void valuesArriveIntact();
    void postingOneFormTwiceSendsClientFlagTwice();
    void redirectReplyStillReachesHandler();
    void requestWithoutActionIdGetsZero();
    void repliesHandledOnceInFinishingOrder();
    void failuresTellTheUserAndSkipTheHandler_data();
    void failuresTellTheUserAndSkipTheHandler();
    void requestLogMasksSecrets();
    void isResultTrue_data();
    void isResultTrue();
    void toJsonArrayString();
    void diskCacheLiesInTheChosenFolder();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    // Declared last and so destroyed first, while the temporary folder and the service still
    // exist.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_NetworkOption::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Both folders are moved into the temporary directory before the first request, so the cache
    // and the transfer store do not land in the user's own folders.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_NetworkOption::init()
{
    // Routes would otherwise carry over: several tests register the same controller and action
    // with different replies.
    m_service.clearRoutes();
    m_service.clearRequests();
    TipProbe::clearTip();
}

void tst_NetworkOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_NetworkOption::postCarriesFieldsInOrderAndHeaders()
{
    m_service.onAction("demoController", "demoAction", FakeService::Reply::json(R"({"result":true})"));
    ProbeOption probe;
    // The name "id" is given twice on purpose: a form may repeat a field, and both values must
    // arrive in order instead of the second replacing the first.
    probe.post(QStringLiteral("demoController"), QStringLiteral("demoAction"),
               {{"allUserId", "u-1"}, {"name", QStringLiteral("张三")}, {"id", "1"}, {"id", "2"}}, 42,
               QStringLiteral("第3页"));

    QTRY_COMPARE(probe.handled.size(), 1);
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.method, QStringLiteral("POST"));
    QCOMPARE(request.path, FakeService::dispatcherPath());
    // urlId and actId come from the controller and action arguments, the caller's fields follow in
    // their given order, and clientFlag is appended at the end.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "name", "id", "id", "clientFlag"}));
    QCOMPARE(request.fields("id"), (QStringList{"1", "2"}));
    QCOMPARE(request.field("name"), QStringLiteral("张三"));
    QCOMPARE(request.field("clientFlag"), QStringLiteral("windows"));
    QCOMPARE(request.header("actionId"), QByteArray("42"));
    // The header carries the text as UTF-8 bytes, and the handler below must get the same text
    // back after decoding.
    QCOMPARE(request.header("userData"), QStringLiteral("第3页").toUtf8());
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded;"));
    QCOMPARE(request.header("Content-Length").toInt(), request.body.size());

    QCOMPARE(probe.handled.first().body, QByteArray(R"({"result":true})"));
    QCOMPARE(probe.handled.first().actionId, 42);
    QCOMPARE(probe.handled.first().userData, QStringLiteral("第3页"));
}

void tst_NetworkOption::valuesArriveIntact_data()
{
    QTest::addColumn<QString>("value");
    // Sent unescaped, this value would split into a second allUserId field, which
    // valuesArriveIntact() notices by counting them.
    QTest::newRow("field injection") << "x&allUserId=someone-else";
    QTest::newRow("equals") << "a=b";
    // In form encoding a bare plus stands for a space, so unescaped this would arrive as "1 1 2".
    QTest::newRow("plus") << "1+1 2";
    QTest::newRow("lone percent") << "100%";
    // Text that already looks encoded must be encoded once more; otherwise the service would
    // decode %41 to A, %2B to + and %25 to %.
    QTest::newRow("percent sequence") << "%41%2B50%25";
    QTest::newRow("password with ampersand") << "p&ss=w+rd%";
    QTest::newRow("line break and hash") << "line1\nline2 #tag";
    QTest::newRow("chinese") << QStringLiteral("北京市 朝阳区");
}

// Sends one value along two ways: as a field list through post() with action id 1, and in a form
// built by dispatcherForm() and addField() with action id 2. Both must escape alike.
void tst_NetworkOption::valuesArriveIntact()
{
    QFETCH(QString, value);
    m_service.onAction("demoController", "demoAction", FakeService::Reply::json("{}"));
    ProbeOption probe;
    probe.post(QStringLiteral("demoController"), QStringLiteral("demoAction"),
               {{"allUserId", "me"}, {"text", value}}, 1);
    QUrlQuery form =
        NetworkOption::dispatcherForm(QStringLiteral("demoController"), QStringLiteral("demoAction"));
    NetworkOption::addField(form, QStringLiteral("text"), value);
    probe.postRequest(form, 2);

    QTRY_COMPARE(probe.handled.size(), 2);
    // The two requests may be recorded in either order, so the "actionId" header tells them apart.
    for (const FakeService::Request &request : m_service.requests()) {
        QCOMPARE(request.field("text"), value);
        // The first request carries allUserId itself, the second does not, hence 1 and 0. In the
        // field injection row an unescaped value would raise both counts by one.
        QCOMPARE(request.fields("allUserId").size(), request.header("actionId") == "1" ? 1 : 0);
        QCOMPARE(request.fieldNames().last(), QStringLiteral("clientFlag"));
    }
}

void tst_NetworkOption::postingOneFormTwiceSendsClientFlagTwice()
{
    m_service.onAction("demoController", "demoAction", FakeService::Reply::json("{}"));
    ProbeOption probe;
    QUrlQuery form =
        NetworkOption::dispatcherForm(QStringLiteral("demoController"), QStringLiteral("demoAction"));
    // postRequest() appends clientFlag to the caller's own form, not to a copy. The first call
    // sends one flag and leaves it in the form, so the second sends two; code that posts again
    // should build a new form.
    probe.postRequest(form, 1);
    probe.postRequest(form, 1);
    QTRY_COMPARE(probe.handled.size(), 2);
    QStringList counts;
    for (const FakeService::Request &request : m_service.requests())
        counts.append(QString::number(request.fields("clientFlag").size()));
    // Sorted because the two requests may be recorded in either order.
    counts.sort();
    QCOMPARE(counts, (QStringList{"1", "2"}));
}

void tst_NetworkOption::redirectReplyStillReachesHandler()
{
    m_service.onAction("demoController", "moved", FakeService::Reply::redirect("/elsewhere"));
    ProbeOption probe;
    QSignalSpy finished(&probe, &NetworkOption::signalTransferFinished);
    probe.post(QStringLiteral("demoController"), QStringLiteral("moved"), {}, 5, QStringLiteral("u"));
    QTRY_COMPARE(probe.handled.size(), 1);
    // The expected body is that of the redirect reply itself: a form post does not go on to
    // /elsewhere, for which no route exists here.
    QCOMPARE(probe.handled.first().body, QByteArray("<html><body>moved</body></html>"));
    QCOMPARE(probe.handled.first().actionId, 5);
    QCOMPARE(finished.size(), 1);
    // The id is empty because a plain form post has no row in the transfer store.
    QCOMPARE(finished.first().at(0).toString(), QString());
    QCOMPARE(finished.first().at(1).toBool(), true);
}

void tst_NetworkOption::requestWithoutActionIdGetsZero()
{
    m_service.onPath("/raw", FakeService::Reply::json(R"({"raw":1})"));
    ProbeOption probe;
    probe.getRaw(m_service.url("/raw"));
    // Without the headers the reply still reaches the handler, with 0 and an empty text standing
    // in for the missing values.
    QTRY_COMPARE(probe.handled.size(), 1);
    QCOMPARE(probe.handled.first().actionId, 0);
    QCOMPARE(probe.handled.first().userData, QString());
    QCOMPARE(probe.handled.first().body, QByteArray(R"({"raw":1})"));
}

void tst_NetworkOption::repliesHandledOnceInFinishingOrder()
{
    FakeService::Reply slow = FakeService::Reply::json(R"({"n":"slow"})");
    // The delay makes the request sent first finish last, so the handler must see action id 2
    // before 1.
    slow.delayMs = 300;
    m_service.onAction("demoController", "slow", slow);
    m_service.onAction("demoController", "fast", FakeService::Reply::json(R"({"n":"fast"})"));
    ProbeOption probe;
    probe.post(QStringLiteral("demoController"), QStringLiteral("slow"), {}, 1);
    // Without this wait the fast request might reach the service first, and the order of the
    // replies would prove nothing about finishing order.
    QVERIFY(m_service.waitForRequests(1));
    probe.post(QStringLiteral("demoController"), QStringLiteral("fast"), {}, 2);

    QTRY_COMPARE(probe.handled.size(), 2);
    // Gives a reply delivered twice the time to show up before the count is compared again.
    TestEnv::settle();
    QCOMPARE(probe.handled.size(), 2);
    QCOMPARE(probe.handled.at(0).actionId, 2);
    QCOMPARE(probe.handled.at(1).actionId, 1);
    QCOMPARE(probe.handled.at(1).body, QByteArray(R"({"n":"slow"})"));
}

void tst_NetworkOption::failuresTellTheUserAndSkipTheHandler_data()
{
    // The kind is both the action name the route is registered under and the switch for the
    // special set-up some rows need.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tip");
    QTest::newRow("time-out") << "timeout" << QStringLiteral("网络超时");
    QTest::newRow("not found") << "notFound" << QStringLiteral("访问的文件不存在");
    QTest::newRow("connection refused") << "refused" << QStringLiteral("网络错误");
    // Over the largest answer the window would read; on loopback it arrives
    // before Qt first reports its progress.
    QTest::newRow("answer too large") << "tooLarge" << QStringLiteral("网络错误");
}

void tst_NetworkOption::failuresTellTheUserAndSkipTheHandler()
{
    QFETCH(QString, kind);
    QFETCH(QString, tip);

    FakeService::Reply late = FakeService::Reply::json(R"({"late":true})");
    // Half a second is well past the 100 ms limit set below, so the request is given up first. The
    // later settle(600) still outlasts the answer: given up at about 100 ms, waited on until about
    // 700 ms.
    late.delayMs = 500;
    m_service.onAction("demoController", "timeout", late);
    m_service.onAction("demoController", "notFound", FakeService::Reply::json("{}", 404));
    // 16 MiB of x plus two quotes make 16777218 bytes. The quotes turn it into valid JSON text, so
    // the size remains as the reason to reject it.
    m_service.onAction("demoController", "tooLarge",
                       FakeService::Reply::json("\"" + QByteArray(16 * 1024 * 1024, 'x') + "\""));

    const int savedTimeout = NetworkOption::formPostTimeoutMs();
    // Only the time-out case races its guard; on a loaded machine the other
    // answers may take longer than this.
    if (kind == QLatin1String("timeout"))
        NetworkOption::setFormPostTimeoutMs(100);
    ProbeOption probe;
    // Spies on Global instead of the probe, because the failure has to reach the listeners of the
    // whole program.
    QSignalSpy globalFinished(Global::instance(), &Global::signalTransferFinished);
    // Shown by hand and checked at once, so that the later check for its absence proves that the
    // failure took it down.
    Global::showProgress(QPoint(200, 200));
    QVERIFY(TipProbe::busyIndicatorVisible());

    if (kind == QLatin1String("refused")) {
        // Listening and closing again yields a port number that nobody is expected to hold, so the
        // connection is refused at once instead of timing out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QUrlQuery form = NetworkOption::dispatcherForm(QStringLiteral("demoController"), kind);
        probe.postRequestToUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port), form, 9);
    } else {
        probe.post(QStringLiteral("demoController"), kind, {}, 9);
    }

    QTRY_COMPARE(globalFinished.size(), 1);
    // The limit is a static setting shared with the later tests, so it is put back as soon as the
    // request has ended.
    NetworkOption::setFormPostTimeoutMs(savedTimeout);
    QCOMPARE(globalFinished.first().at(0).toString(), QString());
    QCOMPARE(globalFinished.first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), tip);
    QVERIFY(!TipProbe::busyIndicatorVisible());
    if (kind == QLatin1String("timeout"))
        TestEnv::settle(600); // the service answers after the abort: still nothing reaches the handler
    QVERIFY(probe.handled.isEmpty());
    QCOMPARE(globalFinished.size(), 1);
}

void tst_NetworkOption::requestLogMasksSecrets()
{
    m_service.onAction("userController", "login", FakeService::Reply::json("{}"));
    ProbeOption probe;
    s_log.clear();
    // The handler goes in before the filter rule and before the post, so the log line of the
    // request cannot slip past it.
    s_previousHandler = qInstallMessageHandler(captureLog);
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*=true"));
    probe.post(QStringLiteral("userController"), QStringLiteral("login"),
               {{"phone", "13800000000"},
                {"password", "pw-secret"},
                {"newpassword", "new-secret"},
                {"code", "code-secret"},
                {"userSig", "sig-secret"}},
               1);
    QTRY_COMPARE(probe.handled.size(), 1);
    // Undone after the reply has been handled, so that lines written while the answer is processed
    // are searched for secrets too.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(s_previousHandler);

    const QString log = s_log.join(QLatin1Char('\n'));
    // These two checks come first because an empty log would pass the search for secrets: they
    // prove that the request was logged and that a harmless field stays readable.
    QVERIFY(log.contains(QLatin1String("post params:")));
    QVERIFY(log.contains(QLatin1String("phone=13800000000")));
    for (const char *secret : {"pw-secret", "new-secret", "code-secret", "sig-secret"})
        QVERIFY2(!log.contains(QLatin1String(secret)), secret);
    // The service still receives the real values.
    QCOMPARE(m_service.lastRequest().field("password"), QStringLiteral("pw-secret"));
}

void tst_NetworkOption::isResultTrue_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("result");
    // Two forms count as success: the boolean true and the exact lower-case text "true". Numbers,
    // other spellings, null and a missing member give false.
    QTest::newRow("boolean true") << QByteArray(R"({"result":true})") << true;
    QTest::newRow("text true") << QByteArray(R"({"result":"true"})") << true;
    QTest::newRow("number 1") << QByteArray(R"({"result":1})") << false;
    QTest::newRow("text 1") << QByteArray(R"({"result":"1"})") << false;
    QTest::newRow("text TRUE") << QByteArray(R"({"result":"TRUE"})") << false;
    QTest::newRow("boolean false") << QByteArray(R"({"result":false})") << false;
    QTest::newRow("null") << QByteArray(R"({"result":null})") << false;
    QTest::newRow("missing") << QByteArray(R"({"msg":"ok"})") << false;
}

void tst_NetworkOption::isResultTrue()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, result);
    QCOMPARE(NetworkOption::isResultTrue(QJsonDocument::fromJson(reply).object()), result);
}

void tst_NetworkOption::toJsonArrayString()
{
    QCOMPARE(NetworkOption::toJsonArrayString(QVector<QString>{"a", "b"}), QStringLiteral(R"(["a","b"])"));
    QCOMPARE(NetworkOption::toJsonArrayString(QVector<QString>()), QStringLiteral("[]"));
    QCOMPARE(NetworkOption::toJsonArrayString(QStringList()), QStringLiteral("[]"));
    QCOMPARE(
        NetworkOption::toJsonArrayString(QStringList{QStringLiteral("say \"hi\""), QStringLiteral("李四")}),
        QStringLiteral("[\"say \\\"hi\\\"\",\"李四\"]"));
    // A braced list with one text must still be taken as a list of one element.
    QCOMPARE(NetworkOption::toJsonArrayString({QStringLiteral("x")}), QStringLiteral(R"(["x"])"));
}

void tst_NetworkOption::diskCacheLiesInTheChosenFolder()
{
    // A request object that sends nothing (most of a page's) makes no
    // folders; its first request sets the cache up.
    QDir(m_dir.filePath(QStringLiteral("cache"))).removeRecursively();
    ProbeOption probe;
    QVERIFY(!probe.diskCache());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("cache"))));

    m_service.onAction("demoController", "demoAction", FakeService::Reply::json("{}"));
    probe.post(QStringLiteral("demoController"), QStringLiteral("demoAction"), {{"allUserId", "me"}}, 1);
    // Checked without a wait: the cache must be in place when post() returns, not when the reply
    // comes.
    QVERIFY(probe.diskCache());
    // QNetworkDiskCache reports its directory with a closing slash, hence the added character.
    QCOMPARE(probe.diskCache()->cacheDirectory(), m_dir.filePath(QStringLiteral("cache")) + QLatin1Char('/'));
    // 209715200 bytes are 200 * 1024 * 1024.
    QCOMPARE(probe.diskCache()->maximumCacheSize(), qint64(209715200));
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("cache"))));
    // Lets the request end before the probe is destroyed.
    QTRY_COMPARE(probe.handled.size(), 1);
}

QTEST_MAIN(tst_NetworkOption)
#include "tst_NetworkOption.moc"
