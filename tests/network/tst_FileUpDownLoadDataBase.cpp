/*
 * Checks a per-user store of file transfers kept in an SQLite file, using Qt Test. Tests reach the
 * store through its singleton: deleting it closes the store, and the next call to instance() opens
 * it again on the same file, which is how the tests look past a shutdown. Which rows a call sees
 * depends on the user set in Global, so a user must be logged in first. The program has two roles:
 * started normally it runs the tests, and started with an environment variable set it becomes a
 * writer process that one test kills.
 */
#include "TestChildProcess.h"
#include "TestEnv.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

// Qt Test runs initTestCase once before the tests, and init and cleanup around each one. No test
// relies on rows left by another, because init removes the database file.
class tst_FileUpDownLoadDataBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloadRowIsAddedFoundAndReused();
    void uploadsAlwaysGetRowsOfTheirOwn();
    void rowsBelongToTheirUser();
    void finishedTransferIsNoLongerUnderway();
    void deletedRowIsGone();
    void textsWithQuotesSurvive();
    void progressAbove2GiBSurvivesShutdown();
    void progressListKeepsOnlyKnownEntries();
    void oldRowsArePrunedOnOpen();
    void writesLeaveTheCallerAtOnceAndReachTheFile();
    void committedRowsSurviveAKilledProcess();

private:
    static void login(const QString &allUserId);
    static void reopen();
    // Runs a statement on a connection of the test's own, beside the store's.
    void execDirect(const QString &statement);

    // Holds the database file for the whole run. The child process is given this same path, so
    // both processes work on one file.
    QTemporaryDir m_dir;
    // Filled in initTestCase and kept as a member so that it outlives every single test.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_FileUpDownLoadDataBase::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// The previous test's cleanup has already deleted the store, so no open store holds the file when
// it is removed. The first instance() call in the test then starts from an empty database.
void tst_FileUpDownLoadDataBase::init()
{
    login(QStringLiteral("lawyer-1"));
    QFile::remove(FileUpDownLoadDataBase::databasePath());
}

// Runs after a failed test as well, so a store left open by an early return does not reach the
// next test.
void tst_FileUpDownLoadDataBase::cleanup()
{
    delete FileUpDownLoadDataBase::instance();
}

// Replaces the current user while the store stays open. The store's answers follow whoever is
// logged in at the time of the call, which rowsBelongToTheirUser relies on.
void tst_FileUpDownLoadDataBase::login(const QString &allUserId)
{
    UserNet::UserInfo user;
    user.allUserId = allUserId;
    Global::instance()->setUserInfo(user);
}

// Anything the store holds only in memory must reach the file during the delete, or the new
// instance cannot read it back.
void tst_FileUpDownLoadDataBase::reopen()
{
    delete FileUpDownLoadDataBase::instance();
    FileUpDownLoadDataBase::instance();
}

void tst_FileUpDownLoadDataBase::execDirect(const QString &statement)
{
    {
        // The inner block destroys the query and the database handle before removeDatabase is
        // called. Qt requires this order: removing a connection that is still referenced warns and
        // leaves those objects unusable.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direct"));
        db.setDatabaseName(FileUpDownLoadDataBase::databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
}

void tst_FileUpDownLoadDataBase::downloadRowIsAddedFoundAndReused()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    const QString id =
        store->addRecord("file-1", "all-1", "md5-a", true, "/tmp/a.pdf", "/copy/a.pdf", "http://h/a", 0, 0);
    QVERIFY(!id.isEmpty());

    FileUpDownInfo row = store->recordById(id.toInt());
    QCOMPARE(row.id, id);
    QCOMPARE(row.fileId, QStringLiteral("file-1"));
    QCOMPARE(row.allFileId, QStringLiteral("all-1"));
    QCOMPARE(row.MD5, QStringLiteral("md5-a"));
    QVERIFY(row.bDownload);
    QCOMPARE(row.localPath, QStringLiteral("/tmp/a.pdf"));
    QCOMPARE(row.copyToPath, QStringLiteral("/copy/a.pdf"));
    QCOMPARE(row.url, QStringLiteral("http://h/a"));
    QVERIFY(store->isUnderway("all-1"));
    // An empty id must match nothing, even while a download is underway.
    QVERIFY(!store->isUnderway(QString()));
    QCOMPARE(store->md5ByAllFileId("all-1"), QStringLiteral("md5-a"));
    QCOMPARE(store->fileIdById(id), QStringLiteral("file-1"));

    // Underway is switched off first, so the check after the second addRecord proves that adding
    // the same file again switches it back on.
    QVERIFY(store->setUnderway(id.toInt(), false));
    const QString again =
        store->addRecord("file-1", "all-2", "md5-b", true, "/tmp/b.pdf", QString(), "http://h/b", 5, 9);
    // The same user and file id give the old row back with its other values overwritten, including
    // the copy path, which becomes empty.
    QCOMPARE(again, id);
    row = store->recordById(id.toInt());
    QCOMPARE(row.allFileId, QStringLiteral("all-2"));
    QCOMPARE(row.MD5, QStringLiteral("md5-b"));
    QCOMPARE(row.localPath, QStringLiteral("/tmp/b.pdf"));
    QCOMPARE(row.copyToPath, QString());
    QCOMPARE(row.processed, qint64(5));
    QCOMPARE(row.total, qint64(9));
    QVERIFY(store->isUnderway("all-2"));

    QVERIFY(store->updateAllFileIdMd5("file-1", "all-3", "md5-c"));
    QCOMPARE(store->md5ByAllFileId("all-3"), QStringLiteral("md5-c"));
    // Still one download after two addRecord calls, so the reuse left no second row behind.
    QCOMPARE(store->underwayDownloads().size(), 1);
}

// Uploads here have no file id to be matched by, so two calls with identical arguments must still
// give two ids. Neither shows up in underwayDownloads, which lists downloads only.
void tst_FileUpDownLoadDataBase::uploadsAlwaysGetRowsOfTheirOwn()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    const QString first = store->addRecord(QString(), QString(), QString(), false, "/tmp/u.doc", QString(),
                                           "urlId=x&clientFlag=windows", 0, 0);
    const QString second = store->addRecord(QString(), QString(), QString(), false, "/tmp/u.doc", QString(),
                                            "urlId=x&clientFlag=windows", 0, 0);
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());
    QVERIFY(first != second);
    QVERIFY(!store->recordById(first.toInt()).bDownload);
    QVERIFY(store->underwayDownloads().isEmpty());
}

void tst_FileUpDownLoadDataBase::rowsBelongToTheirUser()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    const QString mine = store->addRecord("file-1", "all-1", "m", true, "/tmp/a", QString(), "u", 0, 0);

    login(QStringLiteral("lawyer-2"));
    QVERIFY(!store->isUnderway("all-1"));
    QCOMPARE(store->md5ByAllFileId("all-1"), QString());
    QCOMPARE(store->fileIdById(mine), QString());
    QVERIFY(store->underwayDownloads().isEmpty());
    // The same file id of another user is a row of its own.
    const QString theirs = store->addRecord("file-1", "all-9", "n", true, "/tmp/b", QString(), "u", 0, 0);
    QVERIFY(theirs != mine);
    // Both run and change nothing on another user's row.
    QVERIFY(store->deleteRecord(mine.toInt()));
    QVERIFY(store->setUnderway(mine.toInt(), false));

    // Only the owner can show that the row came through the other user's delete and setUnderway
    // unharmed. Their true result means the call ran, not that a row was changed.
    login(QStringLiteral("lawyer-1"));
    QCOMPARE(store->recordById(mine.toInt()).allFileId, QStringLiteral("all-1"));
    QVERIFY(store->isUnderway("all-1"));
}

void tst_FileUpDownLoadDataBase::finishedTransferIsNoLongerUnderway()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    const QString id = store->addRecord("file-1", "all-1", "m", true, "/tmp/a", QString(), "u", 0, 0);
    QCOMPARE(store->underwayDownloads().size(), 1);
    QVERIFY(store->setUnderway(id.toInt(), false));
    QVERIFY(!store->isUnderway("all-1"));
    QVERIFY(store->underwayDownloads().isEmpty());
    // An empty record id touches no row.
    QVERIFY(store->setUnderway(QString().toInt(), true));
    QVERIFY(!store->isUnderway("all-1"));
}

void tst_FileUpDownLoadDataBase::deletedRowIsGone()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    const QString id = store->addRecord("file-1", "all-1", "m", true, "/tmp/a", QString(), "u", 0, 0);
    const QString other = store->addRecord("file-2", "all-2", "m", true, "/tmp/b", QString(), "u", 0, 0);
    QVERIFY(store->deleteRecord(id.toInt()));
    QCOMPARE(store->recordById(id.toInt()).id, QString());
    QCOMPARE(store->recordById(other.toInt()).id, other);
    QVERIFY(!store->isUnderway("all-1"));
}

void tst_FileUpDownLoadDataBase::textsWithQuotesSurvive()
{
    const QString local = m_dir.filePath(QStringLiteral("O'Brien \"final\"; drop table FileUpDown;--.pdf"));
    {
        // The file is created on disk so that the later checks by file id ask about a path that
        // really exists.
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString fileId = QStringLiteral("it's");
    // Pasted between quotes in a statement, this text would close the literal early and add a
    // condition that is true for every row. It must be stored and compared as plain text.
    const QString allFileId = QStringLiteral("a' or '1'='1");
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    const QString id =
        store->addRecord(fileId, allFileId, "m'5", true, local, "/c/'x'", "http://h/?a='b'", 0, 0);
    QVERIFY(!id.isEmpty());
    const FileUpDownInfo row = store->recordById(id.toInt());
    QCOMPARE(row.fileId, fileId);
    QCOMPARE(row.allFileId, allFileId);
    QCOMPARE(row.MD5, QStringLiteral("m'5"));
    QCOMPARE(row.localPath, local);
    QCOMPARE(row.copyToPath, QStringLiteral("/c/'x'"));
    QCOMPARE(row.url, QStringLiteral("http://h/?a='b'"));
    QVERIFY(store->isUnderway(allFileId));
    // This id was never stored. Pasted into a condition it would read 'x' or '1'='1' and match
    // every row, so a false answer shows that the text is not run as SQL.
    QVERIFY(!store->isUnderway(QStringLiteral("x' or '1'='1")));
    QVERIFY(store->localFileExists(fileId));
    QVERIFY(store->localPathByFileId(fileId));
    QCOMPARE(store->addRecord(fileId, allFileId, "m", true, local, QString(), "u", 0, 0), id);
}

void tst_FileUpDownLoadDataBase::progressAbove2GiBSurvivesShutdown()
{
    // Both values exceed the signed 32-bit limit of 2147483647. Cut to 32 bits, 3000000000 would
    // come back as -1294967296 and 5000000000 as 705032704.
    const qint64 done = Q_INT64_C(3000000000);
    const qint64 total = Q_INT64_C(5000000000);
    QString id = FileUpDownLoadDataBase::instance()->addRecord("file-1", "all-1", "m", true, "/tmp/a",
                                                               QString(), "u", 0, 0);
    // updateProgress must come first because it creates the entry that updateProcessed changes.
    // The second call replaces only the processed count, so 10 of 5000000000 becomes 3000000000 of
    // 5000000000.
    FileUpDownLoadDataBase::instance()->updateProgress(id.toInt(), 10, total);
    FileUpDownLoadDataBase::instance()->updateProcessed(id.toInt(), done);
    reopen();
    const FileUpDownInfo row = FileUpDownLoadDataBase::instance()->recordById(id.toInt());
    QCOMPARE(row.processed, done);
    QCOMPARE(row.total, total);
    const QVector<FileUpDownInfo> underway = FileUpDownLoadDataBase::instance()->underwayDownloads();
    QCOMPARE(underway.size(), 1);
    QCOMPARE(underway.first().processed, done);
    QCOMPARE(underway.first().total, total);
}

void tst_FileUpDownLoadDataBase::progressListKeepsOnlyKnownEntries()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    const QString a = store->addRecord("file-a", "all-a", "m", true, "/tmp/a", QString(), "u", 0, 0);
    const QString b = store->addRecord("file-b", "all-b", "m", true, "/tmp/b", QString(), "u", 0, 0);
    const QString c = store->addRecord("file-c", "all-c", "m", true, "/tmp/c", QString(), "u", 0, 0);
    store->updateProcessed(a.toInt(), 77); // no entry yet: nothing to change
    store->updateProgress(b.toInt(), 10, 100);
    store->updateProcessed(b.toInt(), 50);
    store->updateProgress(c.toInt(), 1, 2);
    // Row c has a progress entry when it is deleted. Writing the progress out at shutdown must not
    // bring the row back.
    store->deleteRecord(c.toInt());
    reopen();
    store = FileUpDownLoadDataBase::instance();
    QCOMPARE(store->recordById(a.toInt()).processed, qint64(0));
    QCOMPARE(store->recordById(b.toInt()).processed, qint64(50));
    QCOMPARE(store->recordById(b.toInt()).total, qint64(100));
    QCOMPARE(store->recordById(c.toInt()).id, QString());
}

void tst_FileUpDownLoadDataBase::writesLeaveTheCallerAtOnceAndReachTheFile()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    // The upload is added after this row, so it is the newest one when it is deleted. The id check
    // at the end depends on that order.
    const QString kept = store->addRecord("file-1", "all-1", "m", true, "/tmp/a", QString(), "u", 0, 0);
    const QString gone =
        store->addRecord(QString(), QString(), QString(), false, "/tmp/u", QString(), "f", 0, 0);
    // Answered from memory before the writer has committed anything.
    QVERIFY(store->deleteRecord(gone.toInt()));
    QVERIFY(store->setUnderway(kept.toInt(), false));
    QVERIFY(store->updateAllFileIdMd5("file-1", "all-2", "m2"));
    QCOMPARE(store->md5ByAllFileId("all-2"), QStringLiteral("m2"));
    QVERIFY(!store->isUnderway("all-2"));

    // Waits for the writer, because the connection below reads the file itself and would not see
    // changes still held in memory.
    store->waitForWrites();
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direct"));
        db.setDatabaseName(FileUpDownLoadDataBase::databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("select id, allFileId, MD5, bUnderway from FileUpDown")));
        while (query.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
    // One row is left, with the new ids and underway stored as 0. With a kept id of 1 the line
    // reads "1 all-2 m2 0".
    QCOMPARE(rows, QStringList{kept + " all-2 m2 0"});

    // Ids are never handed out twice, also after the newest row is gone.
    reopen();
    const QString next = FileUpDownLoadDataBase::instance()->addRecord("file-3", "all-3", "m", true, "/tmp/c",
                                                                       QString(), "u", 0, 0);
    // If kept is 1 and gone is 2, taking the highest remaining id plus one would give 2 again. The
    // check demands at least 3, so an old id still held somewhere cannot point to a new transfer.
    QVERIFY(next.toInt() > gone.toInt());
}

// The test program started again as the writing process: it records rows,
// says so once they are committed, then waits to be killed.
void tst_FileUpDownLoadDataBase::committedRowsSurviveAKilledProcess()
{
    TestChildProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes main in the child take the writer branch instead of running the tests. It has to be
    // set before start().
    environment.insert(QStringLiteral("TORVALE_STORE_WRITER"), m_dir.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForStarted());
    QByteArray said;
    // Output may arrive in pieces, so each retry appends what has come in and searches the whole
    // text.
    QTRY_VERIFY((said += child.readAllStandardOutput()).contains("committed"));
    // A killed process runs no destructors, so only what was committed before this point can be in
    // the file. The store is opened here only after the child has ended.
    child.kill();
    QVERIFY(child.waitForFinished());

    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    QStringList files;
    for (const FileUpDownInfo &row : store->underwayDownloads())
        files << row.fileId;
    // The child added three files and deleted the middle one, so the delete has to survive the
    // kill as well.
    QCOMPARE(files, (QStringList{"file-0", "file-2"}));
    QCOMPARE(store->md5ByAllFileId("all-2"), QStringLiteral("md5-2"));
}

void tst_FileUpDownLoadDataBase::oldRowsArePrunedOnOpen()
{
    FileUpDownLoadDataBase::instance(); // creates the table
    delete FileUpDownLoadDataBase::instance();
    // Rows are inserted directly because addRecord takes no creation time. Both flags are 1 so
    // that underwayDownloads lists whichever rows remain.
    const QString insert =
        QStringLiteral("insert into FileUpDown(fileId, allUserId, bDownload, bUnderway, createdTime) "
                       "values('%1', 'lawyer-1', 1, 1, datetime('now', 'localtime', '%2'))");
    execDirect(insert.arg("four-days", "-4 day"));
    execDirect(insert.arg("two-days", "-2 day"));
    execDirect(insert.arg("today", "+0 day"));

    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    QStringList kept;
    for (const FileUpDownInfo &row : store->underwayDownloads())
        kept.append(row.fileId);
    // The row from four days ago is gone and the one from two days ago stays, so the age limit
    // lies between them.
    QCOMPARE(kept, (QStringList{"two-days", "today"}));
}

namespace {

// The writing process of committedRowsSurviveAKilledProcess.
int writeAndWaitToBeKilled(int argc, char **argv, const QString &directory)
{
    QApplication app(argc, argv);
    TestEnv::Sandbox sandbox;
    FileUpDownLoadDataBase::setDirectory(directory);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("lawyer-1");
    Global::instance()->setUserInfo(user);
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    QStringList ids;
    for (int i = 0; i < 3; ++i)
        ids << store->addRecord(QStringLiteral("file-%1").arg(i), QStringLiteral("all-%1").arg(i),
                                QStringLiteral("md5-%1").arg(i), true, QStringLiteral("/tmp/%1").arg(i),
                                QString(), QStringLiteral("u"), 0, 0);
    store->deleteRecord(ids.at(1).toInt());
    // Must come before the message, since the parent kills this process as soon as it reads it.
    store->waitForWrites();
    std::fputs("committed\n", stdout);
    // Output to a pipe is buffered, so without the flush the word would stay in this process and
    // the parent would wait until its check times out.
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

} // namespace

// The role is chosen before a QApplication exists, because each branch creates its own and a
// process may have only one. An unset or empty variable runs the tests.
int main(int argc, char **argv)
{
    const QString writerDirectory = qEnvironmentVariable("TORVALE_STORE_WRITER");
    if (!writerDirectory.isEmpty())
        return writeAndWaitToBeKilled(argc, argv, writerDirectory);
    QApplication app(argc, argv);
    tst_FileUpDownLoadDataBase test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_FileUpDownLoadDataBase.moc"
