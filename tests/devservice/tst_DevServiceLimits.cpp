#include "tests/devservice/DevServiceProcess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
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
    void loginIsAnsweredWhileSlowClientsTrickle();
    void logNeverShowsTheUnionid();

private:
    std::unique_ptr<QTcpSocket> connectToService();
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

void tst_DevServiceLimits::loginIsAnsweredWhileSlowClientsTrickle()
{
    // Eight clients each start a request and then send one header byte at a
    // time, never finishing it.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 8; ++i) {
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
    QTest::qWait(300);

    QElapsedTimer clock;
    clock.start();
    const QJsonObject reply = login();
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(reply.value("result"), QJsonValue(3));
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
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

QTEST_GUILESS_MAIN(tst_DevServiceLimits)
#include "tst_DevServiceLimits.moc"
