#include "app/QtLocalPeer.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

// The peer is exercised across two processes: this test program runs
// itself again as the second start.
namespace {

const char roleVariable[] = "TORVALE_PEER_CLIENT_APPID";

int runAsSecondStart(const QString &appId)
{
    QtLocalPeer peer(nullptr, appId);
    if (!peer.isClient())
        return 2;
    // Long enough for a loaded machine; the product's own limit is a matter of the application.
    return peer.sendMessage(QStringLiteral("raise_window_noop"), 30000) ? 0 : 1;
}

} // namespace

class tst_QtLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    void secondStartDeliversItsMessage();
    void firstStartHoldsTheChannel();
    void channelIsFreedWhenTheHolderGoes();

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

int main(int argc, char *argv[])
{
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
