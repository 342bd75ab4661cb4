/*
 * Checks that an image fetched on its own thread lands in its file, that a failed fetch leaves the
 * existing file as it was, and that fetches do not outlive the application object. The fetch tests
 * go through fetch(), which starts an ImageThread against a local FakeService and waits for its
 * signal and then for its self-deletion. The exit test needs a process of its own, so it starts
 * this same executable again with an environment variable set, and main() then runs
 * exitWhileFetching() in place of the tests.
 */
#include "FakeService.h"
#include "TestTimeouts.h"
#include "network/net/ImageThread.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class tst_ImageThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fetchedPictureLandsInItsFile();
    void failedFetchKeepsTheCachedPicture_data();
    void failedFetchKeepsTheCachedPicture();
    void exitStopsFetchesStillRunning();

private:
    // Runs one fetch; gives the path signalled and whether it came on the
    // GUI thread.
    void fetch(const QString &url, const QString &path, QString *signalled, bool *onGuiThread);
    static QByteArray contents(const QString &path);

    FakeService m_service;
    QTemporaryDir m_dir;
};

void tst_ImageThread::initTestCase()
{
    QVERIFY(m_service.start());
    // The length is given explicitly: one byte for \x89 and 17 for the text after it.
    m_service.serveFile("/head.png", QByteArray("\x89PNG fresh picture", 18));
    m_service.onPath("/missing.png", FakeService::Reply::text("<html>not found</html>", 404));
    // The redirect leads to a picture that exists, so a fetch that followed it would overwrite the
    // cached file and fail its row.
    m_service.onPath("/moved.png", FakeService::Reply::redirect("/head.png"));
}

void tst_ImageThread::fetch(const QString &url, const QString &path, QString *signalled, bool *onGuiThread)
{
    auto *thread = new ImageThread(url, path);
    // QPointer turns null when the object is destroyed, so the wait below can see the
    // self-deletion without touching a dead object.
    QPointer<ImageThread> alive(thread);
    // With this as the context object, the lambda runs in the thread the test object belongs to,
    // whichever thread emits the signal.
    connect(thread, &ImageThread::signalIamgeFinish, this, [&](const QString &finished) {
        *signalled = finished;
        *onGuiThread = QThread::currentThread() == qApp->thread();
    });
    thread->start();
    // The wait runs the event loop, which a signal queued from another thread needs to be
    // delivered. An empty path would look like no signal at all.
    QTRY_VERIFY(!signalled->isEmpty());
    // The object deletes itself once its thread has finished.
    QTRY_VERIFY(alive.isNull());
}

QByteArray tst_ImageThread::contents(const QString &path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void tst_ImageThread::fetchedPictureLandsInItsFile()
{
    const QString path = m_dir.filePath(QStringLiteral("fresh.png"));
    QString signalled;
    bool onGuiThread = false;
    fetch(m_service.url("/head.png"), path, &signalled, &onGuiThread);
    QCOMPARE(signalled, path);
    QVERIFY(onGuiThread);
    QCOMPARE(contents(path), QByteArray("\x89PNG fresh picture", 18));
}

void tst_ImageThread::failedFetchKeepsTheCachedPicture_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("not found") << "/missing.png";
    QTest::newRow("redirect") << "/moved.png";
    QTest::newRow("no server") << "http://127.0.0.1:1/head.png";
    // Only web addresses are fetched: a reply cannot copy a local file into the cache.
    QTest::newRow("local file") << "file:///etc/hostname";
    QTest::newRow("ftp") << "ftp://127.0.0.1/head.png";
}

void tst_ImageThread::failedFetchKeepsTheCachedPicture()
{
    QFETCH(QString, address);
    const QString path = m_dir.filePath(QStringLiteral("cached.png"));
    {
        // The inner block closes the file, so its bytes are written out before the fetch starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old picture");
    }
    // A row with a scheme is used as it stands; a bare path such as /missing.png is put on the
    // fake service's address.
    const QString url = address.contains(QLatin1String("://")) ? address : m_service.url(address);
    QString signalled;
    bool onGuiThread = false;
    fetch(url, path, &signalled, &onGuiThread);
    QCOMPARE(signalled, path);
    QVERIFY(onGuiThread);
    QCOMPARE(contents(path), QByteArray("old picture"));
}

namespace {

const char *const kExitUrl = "TST_IMAGE_THREAD_EXIT_URL";

// The program's own end while fetches are starting or waiting for an answer:
// once the application object is gone, none may still run.
int exitWhileFetching(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString url = qEnvironmentVariable(kExitUrl);
    QTemporaryDir dir;
    for (int i = 0; i < 8; ++i) {
        auto *fetch = new ImageThread(url, dir.filePath(QStringLiteral("%1.png").arg(i)));
        fetch->start();
    }
    // The wait lets the eight threads get under way. Returning then destroys dir first and app
    // last, while the service still owes its answers.
    QTest::qWait(100);
    return 0;
}

} // namespace

void tst_ImageThread::exitStopsFetchesStillRunning()
{
    m_service.onPath("/silent.png", FakeService::Reply::noAnswer());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kExitUrl), m_service.url("/silent.png"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // A child that hangs at its end fails here after 20 seconds; one that crashes shows in the
    // exit status below.
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    // Must be asked before the test application is built: a child that ran the tests would start a
    // child of its own in turn, and a process may hold just one application object.
    if (qEnvironmentVariableIsSet(kExitUrl))
        return exitWhileFetching(argc, argv);
    QTEST_MAIN_IMPL(tst_ImageThread)
}
#include "tst_ImageThread.moc"
