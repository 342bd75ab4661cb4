/*
 * Runs the updater and its window against a local test service, the real 7zz program and
 * throw-away installations. One archive is built up front; the cases that run an update serve it,
 * a spoilt variant or nothing, and let the signals carry the run from download to restart. The
 * program to restart is a shell script that writes its working folder to a marker file, so the
 * marker tells whether and from where it was started. Other cases check the archive's file name
 * and the window's display without any transfer.
 */
#include "FakeService.h"
#include "common/SingleInstance.h"
#include "updater/UpdateWidget.h"
#include "updater/Updater.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A missing file and an empty one both give an empty result. The cases that poll the marker rely
// on this: the shell creates the file before pwd has written to it, and both moments count as "not
// yet".
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    // The result is not checked here because opening the file fails anyway when its folder could
    // not be made.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Every file below a folder with its content, by relative path.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    // Two of these maps are equal only if the same files hold the same bytes, so an added, removed
    // or changed file shows up. Empty folders and permissions are not recorded.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), readFile(path));
    }
    return files;
}

// A temporary program folder: an installation holding the old version, a
// stand-in for the main program that notes where it was started, and the
// download folder (not created yet).
struct Installation
{
    // Deletes the whole folder when the struct goes, so an Installation is declared before the
    // updater or window that works in it and outlives it.
    QTemporaryDir root;

    // The trailing slash is passed on to the updater, which has to clean it away before it builds
    // paths.
    QString installDir() const { return root.path() + QStringLiteral("/install/"); }
    QString downloadDir() const { return root.path() + QStringLiteral("/TempData/"); }
    QString restartProgram() const { return installDir() + QStringLiteral("Torvale"); }
    QString marker() const { return root.path() + QStringLiteral("/restarted"); }
    QString instanceLock() const { return root.path() + QStringLiteral("/instance.lock"); }

    bool prepare() const
    {
        // The working folder is the evidence: the updater starts the program from the folder it
        // lies in, so pwd prints the installation folder.
        const QByteArray script = "#!/bin/sh\npwd > '" + marker().toUtf8() + "'\n";
        return root.isValid() && writeFile(installDir() + QStringLiteral("version.txt"), "old") &&
               writeFile(installDir() + QStringLiteral("keep.txt"), "keep") &&
               writeFile(restartProgram(), script) &&
               QFile::setPermissions(restartProgram(),
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Has to run before startUpdate. The private lock path keeps a main program that really runs
    // on this machine from delaying the restart.
    void setUp(Updater *updater, const QString &archiveProgram) const
    {
        updater->setArchiveProgram(archiveProgram);
        updater->setRestartProgram(restartProgram());
        updater->setInstanceLockPath(instanceLock());
        // As the update window does once the archive is downloaded.
        QObject::connect(updater, &Updater::sigDownloadFinish, updater, [updater] {
            // In the window cases the window's own slot was connected first and has already moved
            // the updater on from downloading, so this second call returns without effect.
            updater->installAndRestart(updater->archivePath(), updater->installDir());
        });
    }
};

} // namespace

class tst_Updater final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once, and init before each test function and again for each row of
    // its table. A slot ending in _data fills the table for the slot of the same name.
    void initTestCase();
    void init();
    void installsDownloadedArchiveAndRestarts();
    void restartWaitsForTheOldInstance();
    void failureLeavesInstallationUntouched_data();
    void failureLeavesInstallationUntouched();
    void archiveFileNameStaysInDownloadFolder_data();
    void archiveFileNameStaysInDownloadFolder();
    void windowShowsPercentage_data();
    void windowShowsPercentage();
    void windowWithoutEnoughArgumentsStaysIdle();
    void windowReportsFailureAndCloses();
    void windowClosesAfterRestart();

private:
    FakeService m_service;
    QString m_sevenZip;
    // The intact archive; the damaged variant is made from a copy so that later cases still get
    // good bytes.
    QByteArray m_archive;
};

void tst_Updater::initTestCase()
{
    m_sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    // A skip here skips the whole class, including the cases that need no archive program.
    if (m_sevenZip.isEmpty())
        QSKIP("the 7zz archive program is not installed");
    QVERIFY(m_service.start());

    QTemporaryDir work;
    QVERIFY(writeFile(work.filePath(QStringLiteral("payload/version.txt")), "new"));
    QVERIFY(writeFile(work.filePath(QStringLiteral("payload/lib/data.txt")), QByteArray(4000, 'd')));
    QProcess zip;
    // Packing from inside the payload folder stores the names as version.txt and lib/data.txt,
    // without a leading payload/, so they land directly in the installation folder.
    zip.setWorkingDirectory(work.filePath(QStringLiteral("payload")));
    zip.start(m_sevenZip, {QStringLiteral("a"), work.filePath(QStringLiteral("pkg.7z")),
                           QStringLiteral("version.txt"), QStringLiteral("lib")});
    QVERIFY(zip.waitForFinished(30000));
    QCOMPARE(zip.exitCode(), 0);
    m_archive = readFile(work.filePath(QStringLiteral("pkg.7z")));
    // The damaged row changes bytes 40 and 41, so the archive must reach beyond them.
    QVERIFY(m_archive.size() > 64);
}

void tst_Updater::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_Updater::installsDownloadedArchiveAndRestarts()
{
    Installation inst;
    QVERIFY(inst.prepare());
    m_service.serveFile(QStringLiteral("/files/pkg.7z"), m_archive);

    Updater updater;
    inst.setUp(&updater, m_sevenZip);
    QSignalSpy progress(&updater, &Updater::sigProgress);
    QSignalSpy restarted(&updater, &Updater::sigRestarted);
    QSignalSpy failed(&updater, &Updater::sigFailed);
    updater.startUpdate(inst.downloadDir(), inst.installDir(),
                        m_service.url(QStringLiteral("/files/pkg.7z")));

    // The spy runs the event loop the whole update depends on. A failed run emits no restart
    // signal and would end here as a timeout.
    QVERIFY(restarted.wait(20000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_service.lastRequest().method, QStringLiteral("GET"));
    QVERIFY(!progress.isEmpty());
    // The last report has to carry the full size as both received and total, here the size of the
    // archive.
    QCOMPARE(progress.last().at(0).toLongLong(), qlonglong(m_archive.size()));
    QCOMPARE(progress.last().at(1).toLongLong(), qlonglong(m_archive.size()));

    QCOMPARE(updater.archivePath(), QDir::cleanPath(inst.downloadDir()) + QStringLiteral("/pkg.7z"));
    QCOMPARE(readFile(inst.installDir() + QStringLiteral("version.txt")), QByteArray("new"));
    QCOMPARE(readFile(inst.installDir() + QStringLiteral("lib/data.txt")), QByteArray(4000, 'd'));
    // This file is not in the archive: extraction replaces what it brings and leaves the rest of
    // the folder alone.
    QCOMPARE(readFile(inst.installDir() + QStringLiteral("keep.txt")), QByteArray("keep"));
    QVERIFY2(QDir(inst.downloadDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             "the archive and no temporary file remain");

    // The main program was started again, from its own folder.
    QTRY_VERIFY_WITH_TIMEOUT(!readFile(inst.marker()).isEmpty(), 10000);
    QCOMPARE(QString::fromUtf8(readFile(inst.marker())).trimmed(), QDir::cleanPath(inst.installDir()));
}

void tst_Updater::restartWaitsForTheOldInstance()
{
    Installation inst;
    QVERIFY(inst.prepare());
    m_service.serveFile(QStringLiteral("/files/pkg.7z"), m_archive);
    // The old main program is still quitting: it holds its single-instance lock.
    SingleInstance::InstanceLock oldInstance(inst.instanceLock());
    QVERIFY(oldInstance.tryLock());

    // The wait is static and so shared by all updaters in the process; the old value is kept to be
    // put back at the end. A full minute ensures that the released lock, not an expired wait, lets
    // the restart through.
    const int wait = Updater::instanceWaitMs;
    Updater::instanceWaitMs = 60000;
    Updater updater;
    inst.setUp(&updater, m_sevenZip);
    QSignalSpy downloaded(&updater, &Updater::sigDownloadFinish);
    QSignalSpy restarted(&updater, &Updater::sigRestarted);
    updater.startUpdate(inst.downloadDir(), inst.installDir(),
                        m_service.url(QStringLiteral("/files/pkg.7z")));
    QVERIFY(downloaded.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(inst.installDir() + QStringLiteral("version.txt")) == "new", 20000);
    // Three polls of 200 ms make 600 ms, enough for a restart that ignored the lock to show
    // itself.
    QTest::qWait(3 * Updater::InstancePollMs);
    QCOMPARE(restarted.count(), 0);
    QVERIFY(!QFile::exists(inst.marker()));

    oldInstance.unlock();
    // The next poll comes within about 200 ms of the release, so five seconds are ample and still
    // far below the one-minute wait.
    QVERIFY(restarted.wait(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!readFile(inst.marker()).isEmpty(), 10000);

    // One that never lets go only delays the restart; the new program then
    // raises the old one.
    Installation stuck;
    QVERIFY(stuck.prepare());
    SingleInstance::InstanceLock neverReleased(stuck.instanceLock());
    QVERIFY(neverReleased.tryLock());
    // Set before the run starts, since the updater reads it once extraction is done. The lock
    // stays held throughout, so only the end of these 600 ms can bring the restart.
    Updater::instanceWaitMs = 600;
    Updater late;
    stuck.setUp(&late, m_sevenZip);
    QSignalSpy lateRestarted(&late, &Updater::sigRestarted);
    late.startUpdate(stuck.downloadDir(), stuck.installDir(), m_service.url(QStringLiteral("/files/pkg.7z")));
    QVERIFY(lateRestarted.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!readFile(stuck.marker()).isEmpty(), 10000);
    Updater::instanceWaitMs = wait;
}

void tst_Updater::failureLeavesInstallationUntouched_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("served"); // empty: nothing is served at the path
    QTest::addColumn<int>("truncateAfter");
    QTest::addColumn<bool>("archiveProgramMissing");
    QTest::addColumn<QString>("address"); // replaces the service address when set

    // The rows end the run at different stages: at the address before any request, during the
    // transfer, in the archive test, or when the archive program is started.
    QTest::newRow("not found") << "/files/missing.7z" << QByteArray() << -1 << false << QString();
    QTest::newRow("cut-off download") << "/files/pkg.7z" << m_archive << 100 << false << QString();
    QTest::newRow("not an archive") << "/files/pkg.7z" << QByteArray("<html>maintenance</html>") << -1
                                    << false << QString();
    QByteArray damaged = m_archive;
    // An exclusive-or with a non-zero value changes the byte whatever it was. The size stays the
    // same, so the download succeeds and the damage is left for the archive test to find.
    damaged[40] = char(damaged.at(40) ^ 0x5a);
    damaged[41] = char(damaged.at(41) ^ 0x5a);
    QTest::newRow("damaged archive") << "/files/pkg.7z" << damaged << -1 << false << QString();
    QTest::newRow("archive program missing") << "/files/pkg.7z" << m_archive << -1 << true << QString();
    // A good archive is served all the same, so that the absence of any request shows the address
    // itself was refused.
    QTest::newRow("local file address")
        << "/files/pkg.7z" << m_archive << -1 << false << QStringLiteral("file:///etc/hostname");
    // Plain http only from the development service on this machine.
    QTest::newRow("plain http elsewhere")
        << "/files/pkg.7z" << m_archive << -1 << false << QStringLiteral("http://example.com/x.7z");
    // The first address is the service's own and is accepted; the redirect target is what has to
    // be refused. The address column therefore stays empty, as a request does reach the service.
    QTest::newRow("redirect to plain http elsewhere")
        << "/files/away.7z" << QByteArray("redirect:http://192.0.2.1/x.7z") << -1 << false << QString();
}

void tst_Updater::failureLeavesInstallationUntouched()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, served);
    QFETCH(int, truncateAfter);
    QFETCH(bool, archiveProgramMissing);
    QFETCH(QString, address);

    Installation inst;
    QVERIFY(inst.prepare());
    // Taken after prepare() and before the run, as the state the installation must still have
    // after the failure.
    const auto before = snapshot(inst.installDir());
    // The prefix marks a redirect instead of a body; it is 9 characters long, so mid(9) leaves the
    // target address.
    if (served.startsWith("redirect:")) {
        m_service.onPath(path, FakeService::Reply::redirect(served.mid(9)));
    } else if (!served.isEmpty()) {
        FakeService::Reply reply(FakeService::Reply::text(served));
        reply.contentType = "application/octet-stream";
        reply.truncateAfter = truncateAfter;
        m_service.onPath(path, reply);
    }

    Updater updater;
    inst.setUp(&updater,
               archiveProgramMissing ? inst.root.filePath(QStringLiteral("no-such-7z")) : m_sevenZip);
    QSignalSpy restarted(&updater, &Updater::sigRestarted);
    QSignalSpy failed(&updater, &Updater::sigFailed);
    updater.startUpdate(inst.downloadDir(), inst.installDir(),
                        address.isEmpty() ? m_service.url(path) : address);

    QVERIFY(failed.wait(20000));
    // A failure is reported once, even if several steps notice it: fail() returns early when the
    // updater is already idle.
    QCOMPARE(failed.count(), 1);
    if (!address.isEmpty())
        QCOMPARE(m_service.requestCount(), 0);
    QVERIFY(!failed.first().at(0).toString().isEmpty());
    QCOMPARE(restarted.count(), 0);
    // The state is reset before the signal goes out, so a new run could start from here.
    QVERIFY(!updater.isBusy());
    QCOMPARE(snapshot(inst.installDir()), before);
    // Also holds where the folder was not created at all, as with a refused address, which ends
    // the run before mkpath.
    QVERIFY2(QDir(inst.downloadDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             "no archive or temporary file is left behind");
    // Gives a wrongly started script a moment to write its marker before its absence is checked.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(inst.marker()));
}

void tst_Updater::archiveFileNameStaysInDownloadFolder_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "https://h/files/pkg.zip"
                           << "pkg.zip";
    QTest::newRow("query dropped") << "https://h/files/pkg.zip?v=2&x=../a"
                                   << "pkg.zip";
    // The address is decoded before the last slash is looked for, so ../../evil.7z loses its
    // folders and leaves evil.7z.
    QTest::newRow("encoded slashes") << "https://h/files/..%2F..%2Fevil.7z"
                                     << "evil.7z";
    // A backslash does not separate folders in a URL, so archiveFileName cuts after the last one
    // itself.
    QTest::newRow("encoded backslashes") << "https://h/files/..%5C..%5Cevil.7z"
                                         << "evil.7z";
    // Decodes to "..", which consists of permitted characters only; the leading dot is what earns
    // it the prefix.
    QTest::newRow("dot-dot") << "https://h/files/%2E%2E"
                             << "update_..";
    QTest::newRow("hidden") << "https://h/files/.profile"
                            << "update_.profile";
    QTest::newRow("option-like") << "https://h/files/-oevil"
                                 << "update_-oevil";
    // %0A is a single newline character, so newline, $ and ( become the three underscores before
    // the x, and the closing bracket the one after it.
    QTest::newRow("odd characters") << "https://h/files/pkg%20v2%0A$(x).7z"
                                    << "pkg_v2___x_.7z";
    // Nothing follows the last slash, so the fallback name is used.
    QTest::newRow("no name") << "https://h/files/"
                             << "update.7z";
}

void tst_Updater::archiveFileNameStaysInDownloadFolder()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(Updater::archiveFileName(QUrl(url)), name);
}

void tst_Updater::windowShowsPercentage_data()
{
    QTest::addColumn<qlonglong>("received");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("quarter") << 50LL << 200LL << 25 << "25%";
    // 19900 / 200 is 99.5 and is cut to 99, so the bar does not show 100% before the last byte.
    QTest::newRow("truncated") << 199LL << 200LL << 99 << "99%";
    // Times 100 these counts exceed 32 bits, so the calculation has to be done in 64.
    QTest::newRow("large") << 3000000000LL << 6000000000LL << 50 << "50%";
    // With a total of zero or less OnProgress returns before dividing, and the page keeps the 0 it
    // started with.
    QTest::newRow("unknown size") << 500LL << -1LL << 0 << "0%";
    QTest::newRow("empty body") << 0LL << 0LL << 0 << "0%";
}

void tst_Updater::windowShowsPercentage()
{
    QFETCH(qlonglong, received);
    QFETCH(qlonglong, total);
    QFETCH(int, value);
    QFETCH(QString, text);

    UpdateWidget widget;
    // The slot is private, so it is called by name. The argument types have to match the declared
    // ones, or the call finds no slot and returns false.
    QVERIFY(QMetaObject::invokeMethod(&widget, "OnProgress", Q_ARG(qlonglong, received),
                                      Q_ARG(qlonglong, total)));
    QCOMPARE(widget.findChild<QProgressBar *>(QStringLiteral("progressBar_3"))->value(), value);
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("label_percentage_3"))->text(), text);
}

void tst_Updater::windowWithoutEnoughArgumentsStaysIdle()
{
    Installation inst;
    QVERIFY(inst.prepare());
    UpdateWidget widget;
    widget.show();
    // One argument short of the three needed: the archive address is missing.
    QVERIFY(!widget.startFromArguments({inst.downloadDir(), inst.installDir()}));
    QTest::qWait(50);

    QVERIFY(widget.isVisible());
    QVERIFY(!widget.updater()->isBusy());
    QCOMPARE(m_service.requestCount(), 0);
    QVERIFY(!QFileInfo::exists(inst.downloadDir()));
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("label_update_3"))->text(),
             QStringLiteral("正在升级"));
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("label_percentage_3"))->text(), QStringLiteral("0%"));
}

void tst_Updater::windowReportsFailureAndCloses()
{
    Installation inst;
    QVERIFY(inst.prepare());
    UpdateWidget widget;
    inst.setUp(widget.updater(), m_sevenZip);
    widget.show();
    // No route is set for this path, so the download fails; the fourth argument is there to be
    // ignored.
    QVERIFY(widget.startFromArguments({inst.downloadDir(), inst.installDir(),
                                       m_service.url(QStringLiteral("/files/missing.7z")), "extra"}));

    QMessageBox *box = nullptr;
    // The failure arrives from the event loop, so the search for the box is repeated on each poll
    // until it is on screen.
    QTRY_VERIFY_WITH_TIMEOUT((box = widget.findChild<QMessageBox *>()) && box->isVisible(), 10000);
    QVERIFY(!box->text().isEmpty());
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("label_update_3"))->text(),
             QStringLiteral("升级失败"));
    // isVisibleTo asks whether the button itself has been shown, regardless of whether the window
    // is on screen.
    QVERIFY(widget.findChild<QPushButton *>(QStringLiteral("close"))->isVisibleTo(&widget));
    // Nothing on the page still reads as a finished download, and the box
    // speaks the program's language.
    QCOMPARE(widget.findChild<QProgressBar *>(QStringLiteral("progressBar_3"))->value(), 0);
    QVERIFY(!widget.findChild<QLabel *>(QStringLiteral("label_percentage_3"))->isVisibleTo(&widget));
    QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    // Without a compositor the window's corners would show black.
    QVERIFY(!widget.testAttribute(Qt::WA_TranslucentBackground));

    // The click finishes the box, and that signal closes the window.
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!widget.isVisible());
    QVERIFY(!QFile::exists(inst.marker()));
}

void tst_Updater::windowClosesAfterRestart()
{
    Installation inst;
    QVERIFY(inst.prepare());
    m_service.serveFile(QStringLiteral("/files/pkg.7z"), m_archive);
    UpdateWidget widget;
    inst.setUp(widget.updater(), m_sevenZip);
    widget.show();
    widget.startUpdate(inst.downloadDir(), inst.installDir(), m_service.url(QStringLiteral("/files/pkg.7z")));

    // After a failure the window would stay open behind its message box, so closing by itself
    // means the restart was reported.
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isVisible(), 20000);
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("label_percentage_3"))->text(),
             QStringLiteral("100%"));
    // The script runs detached and may write its marker only after the window has gone.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(inst.marker()), 10000);
}

// Creates the application object that the widgets need. The class is declared in a .cpp file, so
// its moc output has to be included below it.
QTEST_MAIN(tst_Updater)
#include "tst_Updater.moc"
