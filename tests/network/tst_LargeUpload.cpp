#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "common/Global.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The largest file an upload may carry, and one just above it.
constexpr qint64 kLimitBytes = 536870912;
constexpr qint64 kLargeUploadBytes = 500LL * 1024 * 1024;
constexpr int kUploadTimeoutMs = 180000;

// A sparse file: large on paper, nothing on the disk.
QString sparseFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size) ? path : QString();
}

void useBase(const QString &base)
{
    ServerSetting::useBases(base, base, base, base);
}

} // namespace

// Large uploads end with an answer: the development service takes a file of
// the largest size the program sends, the program sends no larger one, and a
// service that refuses an upload's size is not waited on.
class tst_LargeUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void largeUploadReachesTheDevelopmentService();
    void fileOverTheLimitIsNeverSent();
    void refusalBeforeTheBodyEndsTheUpload();
    void sizeRefusalNamesTheLimit();

private:
    void upload(FileNetOption &option, const QString &path);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_LargeUpload::initTestCase()
{
    QVERIFY(m_service.start());
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("lawyer-1");
    Global::instance()->setUserInfo(user);
}

void tst_LargeUpload::init()
{
    TestEnv::useFakeService(m_service);
    m_service.clearRequests();
    TipProbe::clearTip();
}

void tst_LargeUpload::upload(FileNetOption &option, const QString &path)
{
    option.fileUpload(QStringLiteral("lawyer-1"), QString(), QStringLiteral("k1"), QStringLiteral("0"),
                      QStringLiteral("knowledge_doc"), {path}, QString());
}

void tst_LargeUpload::largeUploadReachesTheDevelopmentService()
{
    DevServiceProcess service;
    QVERIFY2(service.start(), qPrintable(service.errorString()));
    useBase(service.baseUrl());
    const QString path = sparseFile(m_dir, QStringLiteral("案卷扫描.pdf"), kLargeUploadBytes);
    QVERIFY(!path.isEmpty());
    FileNetOption option(nullptr);
    QSignalSpy replied(&option, &FileNetOption::signalFileUploadReply);
    QSignalSpy ended(&option, &NetworkOption::signalTransferFinished);

    upload(option, path);
    QVERIFY(ended.wait(kUploadTimeoutMs));
    QCOMPARE(ended.first().at(1).toBool(), true);
    QCOMPARE(replied.size(), 1);
    QCOMPARE(replied.first().at(0).toBool(), true);
    const auto files = replied.first().at(1).value<QVector<Network::CaseFile>>();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().name, QStringLiteral("案卷扫描.pdf"));
}

void tst_LargeUpload::fileOverTheLimitIsNeverSent()
{
    const QString atLimit = sparseFile(m_dir, QStringLiteral("at-limit.bin"), kLimitBytes);
    const QString over = sparseFile(m_dir, QStringLiteral("over-limit.bin"), kLimitBytes + 1);
    QVERIFY(!over.isEmpty());
    m_service.onAction(QStringLiteral("fileController"), QStringLiteral("fileUpload"),
                       FakeService::Reply::json(R"({"result":true,"knowledgeDocList":[]})"));
    FileNetOption option(nullptr);
    QSignalSpy ended(&option, &NetworkOption::signalTransferFinished);

    upload(option, over);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("允许上传的最大文件是500M，请检查文件over-limit.bin"));
    // A file of exactly the limit goes; only then is it certain the larger one never went.
    upload(option, atLimit);
    QVERIFY(ended.wait(kUploadTimeoutMs));
    QCOMPARE(ended.last().at(1).toBool(), true);
    QCOMPARE(m_service.requestsFor(QStringLiteral("fileController"), QStringLiteral("fileUpload")).size(), 1);
}

void tst_LargeUpload::refusalBeforeTheBodyEndsTheUpload()
{
    // A service that looks at the announced length and refuses before it
    // reads the body, then closes the connection.
    QTcpServer refusing;
    QVERIFY(refusing.listen(QHostAddress::LocalHost));
    connect(&refusing, &QTcpServer::newConnection, this, [&refusing] {
        QTcpSocket *socket = refusing.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    useBase(QStringLiteral("http://127.0.0.1:%1").arg(refusing.serverPort()));
    const QString path = sparseFile(m_dir, QStringLiteral("庭审录像.mp4"), 200LL * 1024 * 1024);
    FileNetOption option(nullptr);
    QSignalSpy ended(&option, &NetworkOption::signalTransferFinished);

    upload(option, path);
    // The connection breaks under the sending client, which cannot read the
    // answer any more: the upload fails with a tip instead of waiting.
    QVERIFY(ended.wait(TestEnv::waitMs));
    QCOMPARE(ended.first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("网络错误"));
}

void tst_LargeUpload::sizeRefusalNamesTheLimit()
{
    m_service.onAction(QStringLiteral("fileController"), QStringLiteral("fileUpload"),
                       FakeService::Reply::json("{}", 413));
    const QString path = sparseFile(m_dir, QStringLiteral("证据目录.pdf"), 4096);
    FileNetOption option(nullptr);
    QSignalSpy ended(&option, &NetworkOption::signalTransferFinished);

    upload(option, path);
    QVERIFY(ended.wait(TestEnv::waitMs));
    QCOMPARE(ended.first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("允许上传的最大文件是500M，请检查文件证据目录.pdf"));
}

QTEST_MAIN(tst_LargeUpload)
#include "tst_LargeUpload.moc"
