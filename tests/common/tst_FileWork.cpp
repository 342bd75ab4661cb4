#include "TestTimeouts.h"
#include "common/FileWork.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <sched.h>

#include <algorithm>

namespace {

// The run of this program that quits while a removal waits behind a busy
// pool; it names the file to discard.
constexpr char QuitChildVariable[] = "TORVALE_FILEWORK_QUIT_CHILD";

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("contents") == 8;
}

// Discards the file and quits while the pool's one thread is busy: the
// thread waits until the discarded file is gone, which only the program's
// end can bring about before the queued removal runs. Exits 0 when it went.
int quitWithRemovalQueued(int argc, char **argv, const QString &path)
{
    const QString folder = QFileInfo(path).path();
    int left = -1;
    {
        QCoreApplication app(argc, argv);
        FileWork::pool()->setMaxThreadCount(1);
        QSemaphore started;
        QtConcurrent::run(FileWork::pool(), [&started, &left, folder] {
            started.release();
            for (int i = 0; i < 3000 && !entries(folder).isEmpty(); ++i)
                QThread::msleep(10);
            left = entries(folder).size();
        });
        started.acquire();
        if (!FileWork::discard(path))
            return 2;
    }
    FileWork::pool()->waitForDone();
    return left == 0 ? 0 : 1;
}

} // namespace

class tst_FileWork final : public QObject
{
    Q_OBJECT

private slots:
    void fileThreadsLeaveTheWindowACore();
    void discardFreesThePathAtOnceAndRemovesTheFile();
    void finishingRemovesWhatThePoolHasNotReached();
    void quitWithARemovalQueuedRemovesTheFile();
};

void tst_FileWork::discardFreesThePathAtOnceAndRemovesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    QVERIFY(writeFile(path));
    QVERIFY(FileWork::discard(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(writeFile(path));
    QTRY_COMPARE(entries(dir.path()), QStringList{"a.bin"});
    QVERIFY(!FileWork::discard(dir.filePath(QStringLiteral("missing.bin"))));
}

void tst_FileWork::finishingRemovesWhatThePoolHasNotReached()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.bin"));
    QVERIFY(writeFile(path));
    const int threads = FileWork::pool()->maxThreadCount();
    FileWork::pool()->setMaxThreadCount(1);
    QSemaphore release;
    QSemaphore started;
    QtConcurrent::run(FileWork::pool(), [&release, &started] {
        started.release();
        release.acquire();
    });
    started.acquire();
    QVERIFY(FileWork::discard(path));
    QCOMPARE(entries(dir.path()).size(), 1);
    FileWork::finishDiscards();
    QVERIFY(entries(dir.path()).isEmpty());
    // The queued removal finds nothing left to do, and a new file under the
    // old name is not touched by it.
    QVERIFY(writeFile(path));
    release.release();
    QVERIFY(FileWork::pool()->waitForDone(30000));
    QCOMPARE(entries(dir.path()), QStringList{"b.bin"});
    FileWork::pool()->setMaxThreadCount(threads);
}

void tst_FileWork::quitWithARemovalQueuedRemovesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.bin"));
    QVERIFY(writeFile(path));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(QuitChildVariable), path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(entries(dir.path()).isEmpty());
}

// A large file's checksum or copy keeps a core busy for seconds: on a
// machine with two cores, two of them at once took the window's core.
void tst_FileWork::fileThreadsLeaveTheWindowACore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    QCOMPARE(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const int threads = std::max(1, CPU_COUNT(&allowed) - 1);
    QSemaphore release;
    QAtomicInt started = 0;
    const int queued = threads + 2;
    QList<QFuture<void>> work;
    for (int i = 0; i < queued; ++i) {
        work.append(FileWork::run([&release, &started] {
            ++started;
            release.acquire();
        }));
    }
    // The pool starts its threads as the work is queued.
    QTRY_COMPARE(int(started), threads);
    QCOMPARE(FileWork::pool()->activeThreadCount(), threads);
    release.release(queued);
    QVERIFY(FileWork::pool()->waitForDone(30000));
    QCOMPARE(int(started), queued);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(QuitChildVariable))
        return quitWithRemovalQueued(argc, argv, qEnvironmentVariable(QuitChildVariable));
    QCoreApplication app(argc, argv);
    tst_FileWork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileWork.moc"
