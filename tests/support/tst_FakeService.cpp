/*
 * Checks the fake HTTP service over real local connections: how it parses forms and multipart
 * bodies, chooses replies, serves ranges, cuts or withholds an answer, shortens large records and
 * drops a slow client. Each test starts a service of its own, so one test's requests do not count
 * in another's. Requests go through a shared network manager, or a raw socket where the bytes must
 * trickle, and the tests then compare what the client received with what the service recorded.
 */
#include "FakeService.h"
#include "RequestDeadline.h"
#include "TestTimeouts.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

class tst_FakeService : public QObject
{
    Q_OBJECT

private slots:
    void formFieldsArriveIntactAndInOrder();
    void routesByActionAndPath();
    void recordsMultipartParts();
    void rangeGetReturnsTail();
    void truncatedReplyDropsTheConnection();
    void silentReplyNeverAnswers();
    void largeRequestsAreRecordedInPart();
    void requestStillArrivingAtItsDeadlineIsDropped();

private:
    // Returns before the request is answered; the caller hands the reply to waitBody, which waits
    // for it and disposes of it.
    QNetworkReply *post(const QString &url, const QByteArray &body, const QByteArray &contentType);
    QByteArray waitBody(QNetworkReply *reply, int timeoutMs = 5000);

    QNetworkAccessManager m_nam;
};

QNetworkReply *tst_FakeService::post(const QString &url, const QByteArray &body,
                                     const QByteArray &contentType)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return m_nam.post(request, body);
}

QByteArray tst_FakeService::waitBody(QNetworkReply *reply, int timeoutMs)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that has already finished would not signal again, and waiting for it would use up
    // the whole timeout.
    if (!reply->isFinished())
        finished.wait(timeoutMs);
    // Deletion waits for the event loop, so a caller can still read status and headers right after
    // this returns, but should do so before the next wait. After a timeout the body is whatever
    // has arrived.
    reply->deleteLater();
    return reply->readAll();
}

void tst_FakeService::formFieldsArriveIntactAndInOrder()
{
    FakeService service;
    QVERIFY(service.start());
    // Holds the form's own separators, a plus, a literal "%20" and non-ASCII text. Encoding turns
    // its percent sign into "%25", so decoding twice would show up as a space in place of "%20".
    const QString odd = QStringLiteral("a&b=c+d%20 e 律师");
    const QByteArray body = "urlId=x&actId=y&v=" + QUrl::toPercentEncoding(odd) + "&id=1&id=2&v2=a+b";
    // The content type ends in a semicolon and must still be read as a form. The unencoded plus in
    // v2 stands for a space, and id comes twice to show that repeated fields are kept.
    waitBody(post(service.url(FakeService::dispatcherPath()), body, "application/x-www-form-urlencoded;"));
    QCOMPARE(service.requestCount(), 1);
    const FakeService::Request r = service.lastRequest();
    QCOMPARE(r.method, QStringLiteral("POST"));
    QCOMPARE(r.fieldNames(), (QStringList{"urlId", "actId", "v", "id", "id", "v2"}));
    QCOMPARE(r.field("v"), odd);
    QCOMPARE(r.fields("id"), (QStringList{"1", "2"}));
    QCOMPARE(r.field("v2"), QStringLiteral("a b"));
    QCOMPARE(r.body, body);
}

void tst_FakeService::routesByActionAndPath()
{
    FakeService service;
    QVERIFY(service.start());
    service.onAction("c", "a1", FakeService::Reply::json(R"({"result":1})"));
    service.onAction("c", "a2", FakeService::Reply::text("plain", 500));
    // The 302 checked below is the redirect itself, so nothing needs to listen at its target.
    service.onPath("/other/path", FakeService::Reply::redirect("http://127.0.0.1:1/x"));
    const QString dispatcher = service.url(FakeService::dispatcherPath());

    QNetworkReply *one = post(dispatcher, "urlId=c&actId=a1", "application/x-www-form-urlencoded");
    QCOMPARE(waitBody(one), QByteArray(R"({"result":1})"));
    QNetworkReply *two = post(dispatcher, "urlId=c&actId=a2", "application/x-www-form-urlencoded");
    QCOMPARE(waitBody(two), QByteArray("plain"));
    QCOMPARE(two->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    QNetworkReply *three = m_nam.get(QNetworkRequest(QUrl(service.url("/other/path"))));
    waitBody(three);
    QCOMPARE(three->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
    QCOMPARE(three->rawHeader("Location"), QByteArray("http://127.0.0.1:1/x"));
    // An action without a registered reply gets 404.
    QNetworkReply *four = post(dispatcher, "urlId=c&actId=none", "application/x-www-form-urlencoded");
    waitBody(four);
    QCOMPARE(four->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    // Four requests have arrived by now; the filter must pick out the one for a2.
    QCOMPARE(service.requestsFor("c", "a2").size(), 1);
}

void tst_FakeService::recordsMultipartParts()
{
    FakeService service;
    QVERIFY(service.start());
    const QByteArray boundary = "XyZ123";
    QByteArray body;
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"urlId\"\r\n\r\nupload\r\n";
    body += "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"uploaded_file\"; filename=\"a.pdf\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n";
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The line break before the next boundary belongs to the boundary, not to the data.
    body += QByteArray("\x00\x01pdf", 5) + "\r\n";
    body += "--" + boundary + "--\r\n";
    waitBody(post(service.url("/upload"), body, "multipart/form-data; boundary=" + boundary));
    const FakeService::Request r = service.lastRequest();
    QCOMPARE(r.parts.size(), 2);
    QCOMPARE(r.parts[0].name, QStringLiteral("urlId"));
    QCOMPARE(r.parts[0].data, QByteArray("upload"));
    QCOMPARE(r.parts[1].name, QStringLiteral("uploaded_file"));
    QCOMPARE(r.parts[1].fileName, QStringLiteral("a.pdf"));
    QCOMPARE(r.parts[1].data, QByteArray("\x00\x01pdf", 5));
}

void tst_FakeService::rangeGetReturnsTail()
{
    FakeService service;
    QVERIFY(service.start());
    QByteArray content;
    // The letters repeat every 26 bytes, so a tail that starts one byte off does not match: byte
    // 600 is "c", as 600 % 26 = 2.
    for (int i = 0; i < 1000; ++i)
        content += char('a' + i % 26);
    service.serveFile("/files/doc.bin", content);

    QNetworkRequest request{QUrl(service.url("/files/doc.bin"))};
    request.setRawHeader("Range", "bytes=600-");
    QNetworkReply *reply = m_nam.get(request);
    QCOMPARE(waitBody(reply), content.mid(600));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
    // The last position counts as part of the range: bytes 600 to 999 are the 400 bytes of the
    // tail.
    QCOMPARE(reply->rawHeader("Content-Range"), QByteArray("bytes 600-999/1000"));
    QCOMPARE(service.lastRequest().range, QByteArray("bytes=600-"));

    QNetworkReply *whole = m_nam.get(QNetworkRequest(QUrl(service.url("/files/doc.bin"))));
    QCOMPARE(waitBody(whole), content);
    QCOMPARE(whole->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

void tst_FakeService::truncatedReplyDropsTheConnection()
{
    FakeService service;
    QVERIFY(service.start());
    FakeService::Reply reply = FakeService::Reply::text(QByteArray(5000, 'x'));
    reply.truncateAfter = 1000;
    service.onPath("/cut", reply);
    QNetworkReply *r = m_nam.get(QNetworkRequest(QUrl(service.url("/cut"))));
    QSignalSpy finished(r, &QNetworkReply::finished);
    QVERIFY(finished.wait(TestEnv::waitMs));
    // A body cut after 1000 of its 5000 bytes must reach the client as an error, not pass for a
    // short but complete answer.
    QVERIFY(r->error() != QNetworkReply::NoError);
    r->deleteLater();
}

void tst_FakeService::silentReplyNeverAnswers()
{
    FakeService service;
    QVERIFY(service.start());
    service.onPath("/quiet", FakeService::Reply::noAnswer());
    QNetworkReply *r = m_nam.get(QNetworkRequest(QUrl(service.url("/quiet"))));
    QSignalSpy finished(r, &QNetworkReply::finished);
    // The request arrives (on a loaded machine that may take a while), and
    // no answer follows it.
    QVERIFY(service.waitForRequests(1, 30000));
    QVERIFY(!finished.wait(500));
    // Still one request: the client has not sent it again while it waited.
    QCOMPARE(service.requestCount(), 1);
    // Aborting finishes the reply, so it has to come after the check that nothing finished.
    r->abort();
    r->deleteLater();
    service.stop(); // must not hang on the waiting handler
}

void tst_FakeService::largeRequestsAreRecordedInPart()
{
    FakeService service;
    QVERIFY(service.start());
    // The handlers write these sizes through references. They are compared after both replies have
    // come back, when the handlers are done.
    qint64 seenValue = 0;
    qint64 seenPart = 0;
    service.onAction("c", "big", [&seenValue](const FakeService::Request &r) {
        seenValue = r.field("blob").size();
        return FakeService::Reply::json("{}");
    });
    service.onPath("/upload", [&seenPart](const FakeService::Request &r) {
        // value(1) gives an empty part when the second is missing, so the test fails on a size of
        // 0 instead of reading out of range.
        seenPart = r.parts.value(1).data.size();
        return FakeService::Reply::json("{}");
    });
    const int big = 5 * 1024 * 1024;
    // The small field after the 5 MiB value shows that the record is not simply cut off at a
    // length, which would lose it.
    const QByteArray form = "urlId=c&actId=big&blob=" + QByteArray(big, 'b') + "&after=1";
    waitBody(post(service.url(FakeService::dispatcherPath()), form, "application/x-www-form-urlencoded"));

    const QByteArray boundary = "XyZ123";
    QByteArray body;
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"urlId\"\r\n\r\nupload\r\n";
    body += "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"uploaded_file\"; filename=\"a.bin\"\r\n\r\n";
    body += QByteArray(big, 'f') + "\r\n--" + boundary + "--\r\n";
    waitBody(post(service.url("/upload"), body, "multipart/form-data; boundary=" + boundary));

    // The handlers had everything.
    QCOMPARE(seenValue, qint64(big));
    QCOMPARE(seenPart, qint64(big));
    // The record keeps the fields and parts with the start of each value,
    // and the whole sizes.
    const QVector<FakeService::Request> records = service.requests();
    QCOMPARE(records.size(), 2);
    // Refers into the local list above, which keeps the record alive for the checks.
    const FakeService::Request &formRecord = records.first();
    QCOMPARE(formRecord.fieldNames(), (QStringList{"urlId", "actId", "blob", "after"}));
    QCOMPARE(formRecord.actId(), QStringLiteral("big"));
    // How much is kept is left open: the value must be shorter than what was sent and begin the
    // same way.
    QVERIFY(formRecord.field("blob").size() < big);
    QVERIFY(formRecord.field("blob").startsWith(QStringLiteral("bbbb")));
    QVERIFY(formRecord.body.size() < big);
    QVERIFY(formRecord.body.startsWith("urlId=c&actId=big&blob=bbbb"));
    const FakeService::Request &upload = records.last();
    QCOMPARE(upload.field("urlId"), QStringLiteral("upload"));
    QCOMPARE(upload.parts.size(), 2);
    QCOMPARE(upload.parts[1].fileName, QStringLiteral("a.bin"));
    QVERIFY(upload.parts[1].data.size() < big);
    QVERIFY(upload.parts[1].data.startsWith("ffff"));
}

void tst_FakeService::requestStillArrivingAtItsDeadlineIsDropped()
{
    // Shortens the deadline so that the test need not wait long for it.
    setRequestDeadline(600);
    FakeService service;
    QVERIFY(service.start());
    // A client that sends a header byte every 50 ms never lets a read
    // time out, yet its time is up after 600 ms.
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, service.port());
    QVERIFY(slow.waitForConnected(5000));
    // The header is left without its closing blank line, so the request stays incomplete however
    // many bytes follow.
    slow.write("POST /x HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    QTimer trickle;
    // The timer fires while the event loop runs, which the QTRY_VERIFY below sees to.
    connect(&trickle, &QTimer::timeout, &slow, [&slow] { slow.write("a"); });
    trickle.start(50);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY(slow.state() == QAbstractSocket::UnconnectedState);
    // The lower bound shows that the deadline ended the connection and not an earlier refusal. It
    // lies under 600 ms because the clock starts after the connection was made, when part of the
    // time may be gone.
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    // A request that did not arrive whole is not recorded.
    QCOMPARE(service.requestCount(), 0);
    // Leaves a long deadline behind, so the 600 ms do not carry over to later requests in this
    // process.
    setRequestDeadline(60000);
}

// Runs with a core application: the network classes need its event loop, but no display is
// required.
QTEST_GUILESS_MAIN(tst_FakeService)
#include "tst_FakeService.moc"
