#include "TestTimeouts.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

// The development service under hostile or careless clients: huge bodies,
// absurd page numbers and clients that send their requests very slowly must
// neither take it down nor keep it from answering everybody else.
class tst_DevServiceLimits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hugeBodyIsRefusedBeforeItIsRead();
    void pageNumberAtTheIntLimitGivesAnEmptyPage();
    void everyPagedRouteTakesAnyPaging_data();
    void everyPagedRouteTakesAnyPaging();
    void everyRouteOfTheTableTakesAnyPaging();
    void loginIsAnsweredWhileSlowClientsTrickle();
    void logNeverShowsTheUnionid();
    void largeBodiesAreNotKeptOnceAnswered();

private:
    std::unique_ptr<QTcpSocket> connectToService();
    // Posts the form to a route of the table (an action or a path); the
    // reply's HTTP status (0 when none came) and body.
    QPair<int, QByteArray> postToRoute(const QString &route, const DevServiceProcess::Fields &fields);
    QJsonObject login();

    DevServiceProcess m_service;
};

void tst_DevServiceLimits::init()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_DevServiceLimits::cleanup()
{
    m_service.stop();
}

std::unique_ptr<QTcpSocket> tst_DevServiceLimits::connectToService()
{
    const QUrl base(m_service.baseUrl());
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(base.host(), quint16(base.port()));
    return socket->waitForConnected(DevServiceProcess::timeoutMs) ? std::move(socket) : nullptr;
}

QJsonObject tst_DevServiceLimits::login()
{
    return m_service
        .postForm({{"urlId", "loginController"},
                   {"actId", "login"},
                   {"account", "13800000001"},
                   {"password", "torvale123"},
                   {"version", "1.0.0.41"}})
        .object();
}

void tst_DevServiceLimits::hugeBodyIsRefusedBeforeItIsRead()
{
    // A 100 MiB form is announced, but only its first bytes ever come: the
    // answer can only arrive if the service decides on the announced length.
    auto socket = connectToService();
    QVERIFY(socket);
    socket->write("POST /vkq/mobile/enter HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: 104857600\r\n\r\n");
    socket->write(QByteArray("urlId=loginController&actId=login&account=") + QByteArray(4096, 'a'));
    QByteArray answer;
    QDeadlineTimer deadline(DevServiceProcess::timeoutMs);
    while (!answer.contains("\r\n") && !deadline.hasExpired()) {
        socket->waitForReadyRead(100);
        answer += socket->readAll();
    }
    QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
    socket.reset();
    // Still up.
    QCOMPARE(login().value("result"), QJsonValue(3));
}

void tst_DevServiceLimits::pageNumberAtTheIntLimitGivesAnEmptyPage()
{
    const QJsonObject page = m_service
                                 .postForm({{"urlId", "allOfficeController"},
                                            {"actId", "getLawFirmList"},
                                            {"keyword", ""},
                                            {"pageNum", "2147483647"}})
                                 .object();
    QCOMPARE(page.value("pageNum").toInt(), 2147483647);
    QVERIFY(page.value("list").isArray());
    QVERIFY(page.value("list").toArray().isEmpty());
    QVERIFY(page.value("total").toInt() > 0);
    QCOMPARE(login().value("result"), QJsonValue(3));
}

void tst_DevServiceLimits::everyPagedRouteTakesAnyPaging_data()
{
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QString>("userField"); // the field that names the caller
    QTest::newRow("cases") << "lawCaseController"
                           << "getLawCaseList"
                           << "allUserId";
    QTest::newRow("case files") << "lawCaseController"
                                << "getLawCaseFileList"
                                << "allUserId";
    QTest::newRow("shared web pages") << "webpageShareController"
                                      << "getWebpageShareList"
                                      << "userId";
    QTest::newRow("offices") << "allOfficeController"
                             << "getLawFirmList"
                             << "allUserId";
    QTest::newRow("friends") << "friendController"
                             << "myFriends"
                             << "allUserId";
    QTest::newRow("friend requests") << "friendController"
                                     << "myNewFriends"
                                     << "allUserId";
    QTest::newRow("tasks") << "teamCaseTaskController"
                           << "getTeamCaseTaskListNew"
                           << "allUserId";
    QTest::newRow("other lawyers") << "allUserController"
                                   << "getOtherLawyerList"
                                   << "allUserId";
    QTest::newRow("schedules") << "userAgendaRemindController"
                               << "getAllAgendaList"
                               << "allUserId";
    QTest::newRow("earlier schedules") << "userAgendaRemindController"
                                       << "getMoreSchedulePaging"
                                       << "allUserId";
}

void tst_DevServiceLimits::everyPagedRouteTakesAnyPaging()
{
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QFETCH(QString, userField);
    // 0, -1, 2^31 - 1, 2^31 and 2^63 (one past the 64-bit limit), as page
    // number and as page size, against the seeded lists of the first lawyer.
    const QStringList values{"0", "-1", "2147483647", "2147483648", "9223372036854775808"};
    for (const QString &value : values) {
        for (const char *pagingField : {"pageNum", "pageSize"}) {
            const QJsonDocument reply = m_service.postForm({{"urlId", urlId},
                                                            {"actId", actId},
                                                            {userField, "u1001"},
                                                            {"catalogId", "wc1"},
                                                            {"keyword", ""},
                                                            {pagingField, value}});
            const QString where = QStringLiteral("%1=%2").arg(QLatin1String(pagingField), value);
            QVERIFY2(reply.isObject(), qPrintable(where));
            const QJsonValue list = reply.object().value("list");
            QVERIFY2(list.isArray() || list.isUndefined(), qPrintable(where));
            if (value != QLatin1String("0") && value != QLatin1String("-1") &&
                QLatin1String(pagingField) == QLatin1String("pageNum"))
                QVERIFY2(list.toArray().isEmpty(), qPrintable(where));
        }
    }
    QCOMPARE(login().value("result"), QJsonValue(3));
}

QPair<int, QByteArray> tst_DevServiceLimits::postToRoute(const QString &route,
                                                         const DevServiceProcess::Fields &fields)
{
    DevServiceProcess::Fields form = fields;
    QString path = route;
    if (!route.startsWith(QLatin1Char('/'))) {
        form.prepend({QStringLiteral("actId"), route.section(QLatin1Char('/'), 1)});
        form.prepend({QStringLiteral("urlId"), route.section(QLatin1Char('/'), 0, 0)});
        path = QStringLiteral("/vkq/mobile/enter");
    }
    QUrlQuery query;
    for (const auto &field : qAsConst(form))
        query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(field.first)),
                           QString::fromUtf8(QUrl::toPercentEncoding(field.second)));
    QNetworkRequest request(QUrl(m_service.baseUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded;");
    QNetworkReply *reply = m_service.network().post(request, query.toString(QUrl::FullyEncoded).toUtf8());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(DevServiceProcess::timeoutMs);
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

namespace {

// Every array in a reply, by where it lies ("data.list", "list[0].files").
void collectArrays(const QJsonValue &value, const QString &at, QHash<QString, QJsonArray> &arrays)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        arrays.insert(at, array);
        for (int i = 0; i < array.size(); ++i)
            collectArrays(array.at(i), QStringLiteral("%1[%2]").arg(at).arg(i), arrays);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            collectArrays(it.value(), at + QLatin1Char('.') + it.key(), arrays);
    }
}

} // namespace

void tst_DevServiceLimits::everyRouteOfTheTableTakesAnyPaging()
{
    // The service lists what it answers, so that a route added later is
    // probed as well.
    QProcess lister;
    lister.start(DevServiceProcess::program(), {QStringLiteral("--routes")});
    QVERIFY(lister.waitForFinished(DevServiceProcess::timeoutMs));
    const QStringList routes =
        QString::fromUtf8(lister.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(routes.size() > 100, qPrintable(routes.join(QLatin1Char(' '))));
    QVERIFY(routes.contains(QStringLiteral("lawCaseRecordController/getLawCaseRecordList")));

    // Callers: the seeded first lawyer of the application and of the
    // marketplace site (their lists have rows), and nobody the service knows.
    QList<DevServiceProcess::Fields> callers;
    for (const char *caller : {"u1001", "b1001", "nobody"})
        callers << DevServiceProcess::Fields{{"allUserId", caller},
                                             {"userId", caller},
                                             {"bindAllUserId", caller},
                                             {"lawyerId", caller},
                                             {"keyword", ""}};
    const QStringList values{"0", "-1", "2147483647", "2147483648", "9223372036854775808"};
    const QStringList huge{"2147483647", "2147483648", "9223372036854775808"};
    for (const QString &route : routes) {
        if (route.endsWith(QLatin1String(".7z")))
            continue; // fetching the update archive changes what the version check answers
        for (const DevServiceProcess::Fields &who : qAsConst(callers)) {
            QHash<QString, QJsonArray> firstPage;
            for (const char *pagingField : {"pageNum", "page"}) {
                const auto reply = postToRoute(route, who + DevServiceProcess::Fields{{pagingField, "1"}});
                collectArrays(QJsonDocument::fromJson(reply.second).object(), QString(), firstPage);
            }
            for (const QString &value : values) {
                for (const char *pagingField : {"pageNum", "pageSize", "page"}) {
                    const QString where =
                        QStringLiteral("%1 %2=%3 %4")
                            .arg(route, QLatin1String(pagingField), value, who.first().second);
                    const auto reply =
                        postToRoute(route, who + DevServiceProcess::Fields{{pagingField, value}});
                    QVERIFY2(reply.first >= 200 && reply.first < 600, qPrintable(where));
                    if (QLatin1String(pagingField) == QLatin1String("pageSize") || !huge.contains(value))
                        continue;
                    // A page far beyond the end holds nothing, or (a list
                    // that is not paged) what the first page holds: never
                    // rows of another page.
                    QHash<QString, QJsonArray> arrays;
                    collectArrays(QJsonDocument::fromJson(reply.second).object(), QString(), arrays);
                    for (auto it = arrays.begin(); it != arrays.end(); ++it)
                        QVERIFY2(it.value().isEmpty() || it.value() == firstPage.value(it.key()),
                                 qPrintable(where + QStringLiteral(": ") + it.key()));
                }
            }
        }
    }
    QCOMPARE(login().value("result"), QJsonValue(3));
}

void tst_DevServiceLimits::loginIsAnsweredWhileSlowClientsTrickle()
{
    // A hundred clients each start a request and then send one header byte
    // at a time, never finishing it.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 100; ++i) {
        auto socket = connectToService();
        QVERIFY(socket);
        socket->write("POST /vkq/mobile/enter HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        socket->flush();
        slow.push_back(std::move(socket));
    }
    QTimer trickle;
    connect(&trickle, &QTimer::timeout, this, [&slow] {
        for (auto &socket : slow) {
            socket->write("a");
            socket->flush();
        }
    });
    trickle.start(100);
    // Let every slow client reach the service first.
    TestEnv::settle(300);

    QElapsedTimer clock;
    clock.start();
    const QJsonObject reply = login();
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(reply.value("result"), QJsonValue(3));
    // Kept waiting for a worker, the login would wait for the slow clients'
    // deadline of a minute; a busy machine takes seconds, never that long.
    QVERIFY2(elapsed < 20000, qPrintable(QString::number(elapsed)));
}

void tst_DevServiceLimits::logNeverShowsTheUnionid()
{
    m_service.postForm(
        {{"urlId", "loginController"}, {"actId", "weixinLogin"}, {"unionid", "wx-union-SECRET-1"}});
    m_service.postForm({{"urlId", "registerController"},
                        {"actId", "register"},
                        {"phone", "13712345678"},
                        {"code", "000000"},
                        {"unionid", "wx-union-SECRET-2"}});
    QVERIFY(!m_service.waitForLogLine(QRegularExpression(QStringLiteral("(registerController/register.*)")))
                 .isEmpty());
    QVERIFY(!m_service.log().contains("wx-union-SECRET"));
}

// Resident memory of a process in KiB, -1 when unknown.
qint64 residentKib(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void tst_DevServiceLimits::largeBodiesAreNotKeptOnceAnswered()
{
    // Eight forms of 63 MiB at once, each almost all one field.
    const QByteArray form = "urlId=loginController&actId=login&account=13800000001&note=" +
                            QByteArray(63 * 1024 * 1024 - 64, 'n');
    QNetworkRequest request(QUrl(m_service.baseUrl() + QStringLiteral("/vkq/mobile/enter")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded;");
    std::vector<QNetworkReply *> replies;
    for (int i = 0; i < 8; ++i)
        replies.push_back(m_service.network().post(request, form));
    // Half a gigabyte through loopback: on a machine running many tests at
    // once that takes minutes. The answers come side by side, so each gets
    // the whole ceiling from the moment the previous one is in.
    constexpr int answerCeilingMs = 180000;
    for (QNetworkReply *reply : replies) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait(answerCeilingMs));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }
    const qint64 kib = residentKib(m_service.processId());
    QVERIFY(kib > 0);
    QVERIFY2(kib < 300 * 1024, qPrintable(QStringLiteral("%1 KiB resident").arg(kib)));
    QCOMPARE(login().value("result"), QJsonValue(3));
}

QTEST_GUILESS_MAIN(tst_DevServiceLimits)
#include "tst_DevServiceLimits.moc"
