#include "TestTimeouts.h"
#include "common/FileWork.h"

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
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QSemaphore started;
        QtConcurrent::run([&started, &left, folder] {
            started.release();
            for (int i = 0; i < 3000 && !entries(folder).isEmpty(); ++i)
                QThread::msleep(10);
            left = entries(folder).size();
        });
        started.acquire();
        if (!FileWork::discard(path))
            return 2;
    }
    return left == 0 ? 0 : 1;
}

} // namespace

class tst_FileWork final : public QObject
{
    Q_OBJECT

private slots:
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
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QSemaphore release;
    QSemaphore started;
    QtConcurrent::run([&release, &started] {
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
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QCOMPARE(entries(dir.path()), QStringList{"b.bin"});
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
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

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(QuitChildVariable))
        return quitWithRemovalQueued(argc, argv, qEnvironmentVariable(QuitChildVariable));
    QCoreApplication app(argc, argv);
    tst_FileWork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileWork.moc"
