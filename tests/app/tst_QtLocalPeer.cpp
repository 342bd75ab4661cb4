#include "TestTimeouts.h"
#include "app/QtLocalPeer.h"
#include "common/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <cstdio>

// The peer is exercised across two processes: this test program runs
// itself again as the second start.
namespace {

const char roleVariable[] = "TORVALE_PEER_CLIENT_APPID";
const char holderVariable[] = "TORVALE_PEER_HOLDER_APPID";

int runAsSecondStart(const QString &appId)
{
    QtLocalPeer peer(nullptr, appId);
    if (!peer.isClient())
        return 2;
    // Long enough for a loaded machine; the product's own limit is a matter of the application.
    return peer.sendMessage(QStringLiteral("raise_window_noop"), 30000) ? 0 : 1;
}

// Takes the channel, says so and waits to be killed.
int runAsHolder(const QString &appId)
{
    QtLocalPeer peer(nullptr, appId);
    if (peer.isClient())
        return 2;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

class tst_QtLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    void secondStartDeliversItsMessage();
    void firstStartHoldsTheChannel();
    void channelIsFreedWhenTheHolderGoes();
    void channelIsFreedWhenTheHolderIsKilled();
    void lockFileLinkIsNotFollowed();

private:
    int startSecond(const QString &appId);
};

int tst_QtLocalPeer::startSecond(const QString &appId)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(roleVariable), appId);
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), QStringList());
    // Generous: a loaded machine may take seconds just to start the process.
    QSignalSpy finished(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    if (process.state() != QProcess::NotRunning && !finished.wait(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitCode();
}

void tst_QtLocalPeer::secondStartDeliversItsMessage()
{
    const QString appId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QtLocalPeer first(nullptr, appId);
    QVERIFY(!first.isClient());
    QSignalSpy received(&first, &QtLocalPeer::messageReceived);

    QCOMPARE(startSecond(appId), 0);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString(), QStringLiteral("raise_window_noop"));
}

void tst_QtLocalPeer::firstStartHoldsTheChannel()
{
    const QString appId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Nobody holds the channel: the "second" start becomes the holder itself.
    QCOMPARE(startSecond(appId), 2);
    QtLocalPeer holder(nullptr, appId);
    QVERIFY(!holder.isClient());
    QVERIFY(!holder.isClient()); // asking again keeps the channel
    QtLocalPeer other(nullptr, appId);
    QVERIFY(other.isClient());
}

void tst_QtLocalPeer::channelIsFreedWhenTheHolderGoes()
{
    const QString appId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QtLocalPeer holder(nullptr, appId);
        QVERIFY(!holder.isClient());
    }
    QtLocalPeer next(nullptr, appId);
    QVERIFY(!next.isClient());
}

void tst_QtLocalPeer::channelIsFreedWhenTheHolderIsKilled()
{
    // A crashed program leaves its lock file behind; the next start must not
    // take it for a running one.
    const QString appId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(holderVariable), appId);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), QStringList());
    QByteArray said;
    while (!said.contains("held") && holder.waitForReadyRead(60000))
        said += holder.readAllStandardOutput();
    QVERIFY(said.contains("held"));
    QtLocalPeer whileHeld(nullptr, appId);
    QVERIFY(whileHeld.isClient());

    holder.kill();
    QVERIFY(holder.waitForFinished(30000));
    QVERIFY(QFile::exists(SingleInstance::lockPath(appId)));
    QtLocalPeer next(nullptr, appId);
    QVERIFY(!next.isClient());
    QFile::remove(SingleInstance::lockPath(appId));
}

void tst_QtLocalPeer::lockFileLinkIsNotFollowed()
{
    // The lock lives in a folder every user can write to: a link planted at
    // its name must not make the program create or lock another file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("victim"));
    const QString path = dir.filePath(QStringLiteral("instance.lock"));
    QVERIFY(QFile::link(target, path));
    SingleInstance::InstanceLock lock(path);
    QVERIFY(!lock.tryLock());
    QVERIFY(!QFile::exists(target));
}

int main(int argc, char *argv[])
{
    const QByteArray holderAppId = qgetenv(holderVariable);
    if (!holderAppId.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runAsHolder(QString::fromUtf8(holderAppId));
    }
    const QByteArray clientAppId = qgetenv(roleVariable);
    if (!clientAppId.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runAsSecondStart(QString::fromUtf8(clientAppId));
    }
    QCoreApplication app(argc, argv);
    tst_QtLocalPeer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QtLocalPeer.moc"
