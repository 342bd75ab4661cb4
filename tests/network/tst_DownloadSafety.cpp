/*
 * Runs downloads with hostile addresses, redirects, names and targets against a fake service on
 * this machine and checks both what was requested and what ended up on disk. FileNetOption does
 * the work; Global's start and finish signals, watched by two spies, tell when it is over. The
 * spies, the service and the temporary folder are shared by the tests, and init() resets them
 * before each test or data row. TlsRedirector serves the one case that needs https.
 */
#include "FakeService.h"
#include "OutsideLink.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "common/Global.h"
#include "common/SafePath.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/JsonRules.h"
#include "network/net/NetworkOption.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An https server on loopback that answers every request with a redirect.
class TlsRedirector final : public QTcpServer
{
public:
    // location is sent as it stands in the Location header, so it must be a complete address.
    TlsRedirector(const QSslCertificate &certificate, const QSslKey &key, QByteArray location)
        : m_certificate(certificate), m_key(key), m_location(std::move(location))
    {}

    // Requests whose header arrived in full, so a client that breaks off the handshake is not
    // counted.
    int requests = 0;

protected:
    // Takes the raw descriptor itself instead of queueing a pending connection, because the plain
    // socket made by QTcpServer could not speak TLS.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // One buffer per connection, kept on the heap because it is used long after this function
        // returns. It is freed with the socket.
        auto *received = new QByteArray;
        connect(socket, &QObject::destroyed, [received] { delete received; });
        connect(socket, &QSslSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            // A request may arrive in pieces; the blank line marks the end of its header.
            if (!received->contains("\r\n\r\n"))
                return;
            ++requests;
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_location +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            // Closes after the pending bytes are written, so the answer still goes out.
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Comes last: the handshake needs the certificate and key set above.
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QByteArray m_location;
};

} // namespace

// Addresses and names in download replies come from the service: only web
// addresses are fetched, a redirect never drops from https to http, and a
// name can only ever become one plain file in its folder.
class tst_DownloadSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void otherSchemesAreRefused_data();
    void otherSchemesAreRefused();
    void httpsRedirectedToHttpStops();
    void fuzzedReplyNameWritesOnePlainFile();
    void linkAtTheTargetGivesWay_data();
    void linkAtTheTargetGivesWay();

private:
    // Lists hidden and system entries too, so partial files and broken links cannot go unnoticed.
    QStringList folderEntries() const;

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    QString m_folder;
    // Made in initTestCase() and cleared before each test. The second argument of the finish
    // signal is the success flag.
    QSignalSpy *m_started = nullptr;
    QSignalSpy *m_finished = nullptr;
};

void tst_DownloadSafety::initTestCase()
{
    QVERIFY(m_service.start());
    // The service has to be listening by now, since its address includes the port it was given.
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    m_service.serveFile("/files/a.bin", "the file");
    m_started = new QSignalSpy(Global::instance(), &Global::signalTransferFile);
    m_finished = new QSignalSpy(Global::instance(), &Global::signalTransferFinished);
}

// Runs before every data row as well. Rows of one function share a folder name, so the folder is
// emptied and made anew, and request and signal counts start from zero.
void tst_DownloadSafety::init()
{
    m_service.clearRequests();
    TipProbe::clearTip();
    m_started->clear();
    m_finished->clear();
    m_folder = m_dir.filePath(QStringLiteral("downloads-%1").arg(QTest::currentTestFunction()));
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
}

QStringList tst_DownloadSafety::folderEntries() const
{
    return QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Two rows name the path of the file the service does hold. If a missing scheme were filled in
// from a base address, the request count would show it.
void tst_DownloadSafety::otherSchemesAreRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("local file") << "file:///etc/hostname";
    QTest::newRow("ftp") << "ftp://127.0.0.1/files/a.bin";
    QTest::newRow("data") << "data:text/plain,hello";
    QTest::newRow("no scheme") << "/files/a.bin";
    QTest::newRow("empty") << "";
}

void tst_DownloadSafety::otherSchemesAreRefused()
{
    QFETCH(QString, address);
    const QString target = m_folder + QStringLiteral("/hostname");
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-1"), QStringLiteral("all-1"), address, target, QString());
    // The refusal comes before anything would start: once its tip shows,
    // nothing was started and nothing written.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("下载失败"));
    QCOMPARE(m_started->size(), 0);
    QVERIFY(folderEntries().isEmpty());
    QCOMPARE(m_service.requestCount(), 0);
    // A refused download must not stay registered as underway.
    QVERIFY(!FileUpDownLoadDataBase::instance()->isUnderway(QStringLiteral("all-1")));
}

// The https server points to a file the fake service would deliver over plain http. The download
// has to end as failed without asking for it.
void tst_DownloadSafety::httpsRedirectedToHttpStops()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS support in this Qt");
    // A throw-away certificate for 127.0.0.1 that this process alone trusts.
    const QString certPath = m_dir.filePath(QStringLiteral("cert.pem"));
    const QString keyPath = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1"});
    // A missing openssl program also ends here, since the process never starts, and the test is
    // skipped instead of failed.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        QSKIP("openssl cannot make a test certificate");
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(&certFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Ec, QSsl::Pem);
    QVERIFY(!certificate.isNull() && !key.isNull());
    // Without this the client would reject the certificate and stop before it ever saw the
    // redirect. It becomes the default of the whole process, so it has to be set before the
    // download begins.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);

    TlsRedirector server(certificate, key, m_service.url("/files/a.bin").toUtf8());
    // No port is given, so the system picks a free one; serverPort() tells which.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString target = m_folder + QStringLiteral("/a.bin");
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-2"), QStringLiteral("all-2"),
                        QStringLiteral("https://127.0.0.1:%1/files/a.bin").arg(server.serverPort()), target,
                        QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_finished->size(), 1, 10000);
    QCOMPARE(m_finished->first().at(1).toBool(), false);
    // The two counts belong together: 1 here shows that the handshake worked and the redirect was
    // sent, 0 at the service shows that it was not followed.
    QCOMPARE(server.requests, 1);
    QCOMPARE(m_service.requestCount(), 0);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("下载失败"));
    // The partial file is renamed aside at once and removed on the thread pool.
    QTRY_VERIFY(folderEntries().isEmpty());
}

void tst_DownloadSafety::fuzzedReplyNameWritesOnePlainFile()
{
    // The escapes stand for a slash, a line feed and half of a surrogate pair.
    const QJsonObject reply = QJsonDocument::fromJson(R"({"name":"sub\/evil\u000a\ud800.txt"})").object();
    const QString name = JsonRules::text(reply, QStringLiteral("name"));
    // Makes sure the slash survived the JSON reading, so that joinInside() really has to deal with
    // it.
    QVERIFY(name.contains(QLatin1Char('/')));

    const QString target = SafePath::joinInside(m_folder, name);
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-3"), QStringLiteral("all-3"), m_service.url("/files/a.bin"),
                        target, QString());
    QTRY_COMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(1).toBool(), true);

    // A folder "sub" would show up as the single entry and fail isFile(). The name must begin with
    // "evil" and keep its ending; what becomes of the lone surrogate is left open.
    const QStringList entries = folderEntries();
    QCOMPARE(entries.size(), 1);
    const QFileInfo written(m_folder + QLatin1Char('/') + entries.first());
    QVERIFY(written.isFile());
    QVERIFY(!entries.first().contains(QLatin1Char('\n')));
    QVERIFY(entries.first().startsWith(QStringLiteral("evil")));
    QVERIFY(entries.first().endsWith(QStringLiteral(".txt")));
    QFile file(written.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the file"));
}

void tst_DownloadSafety::linkAtTheTargetGivesWay_data()
{
    // Supplies the "dangling" column that the test fetches.
    OutsideLink::addRows();
}

// Whatever put a link where a download goes: the download takes its place as
// a file of its own, and what the link names is neither written nor made.
void tst_DownloadSafety::linkAtTheTargetGivesWay()
{
    QFETCH(bool, dangling);
    const QString target = m_folder + QStringLiteral("/a.bin");
    // The link has to exist before the download starts. Its text differs from the served file, so
    // a write through the link would be noticed.
    const OutsideLink link(target, dangling, "the user's notes");
    QVERIFY(link.made());
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-4"), QStringLiteral("all-4"), m_service.url("/files/a.bin"),
                        target, QString());
    QTRY_COMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(1).toBool(), true);
    // isSymLink() looks at the entry itself, so it would also catch a link that leads nowhere.
    QVERIFY(!QFileInfo(target).isSymLink());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the file"));
    QVERIFY(link.untouched());
}

QTEST_MAIN(tst_DownloadSafety)
#include "tst_DownloadSafety.moc"
