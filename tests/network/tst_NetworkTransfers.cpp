/*
 * Follows uploads and downloads to the places where a transfer shows: the signals of Global, the
 * rows of the FileUpDownLoadDataBase store and the files on disk. Three spies made once in
 * initTestCase() collect starts, progress and ends, whichever object runs the transfer; init()
 * empties them along with routes, requests, tip, store and upload copies, so that a test counts
 * its own transfers alone. The first argument of the start and finish signals is the id of the
 * store row, and tests use it to match signals, request headers and stop requests to one transfer.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The transfer operations as a server-API class reaches them.
class TransferProbe final : public NetworkOption
{
    Q_OBJECT

public:
    explicit TransferProbe(QObject *parent = nullptr) : NetworkOption(parent) {}

    using NetworkOption::downloadFile;
    using NetworkOption::postMultipartMap;
    using NetworkOption::uploadFiles;

    // Bodies in the order of arrival. The tests of this class use the count to tell that a post
    // has been answered.
    QVector<QByteArray> handledBodies;

protected:
    void handleReply(const QByteArray &body, const int &, const QString &) override
    {
        handledBodies.append(body);
    }
};

class tst_NetworkTransfers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void recordedUploadSendsPartsAndReportsProgress();
    void unrecordedUploadLeavesNoTrace();
    void multipartNamesCannotBreakTheirHeaders();
    void unreadableAttachmentStopsTheUpload();

    void freshDownloadCreatesOneRowAndTheFile();
    void interruptedDownloadResumesFromThePartialFile();
    void resumeFromAnotherContentStartsOver();
    void downloadFromTheStartReplacesTheOldCopy_data();
    void downloadFromTheStartReplacesTheOldCopy();
    void redirectKeepsOneRowAndSkipsItsBody();
    void endlessRedirectsAreCut();
    void stopCancelsTheDownload();
    void secondDownloadOfARunningFileIsRefused();
    void abandonedDownloadStaysResumableAndBlocksNothing();
    void stopCancelsTheUpload();
    void serverFileNameStaysInItsFolder();
    void unwritableTargetLeavesNoRow();
    void fileWithMatchingMd5IsNotDownloaded();
    void changedFileIsDownloadedWithItsMd5();
    void unreadableMd5AnswerDropsTheDownload();
    void md5AnswerWithoutWaitingDownloadStartsNothing();

private:
    // Writes the content to the name inside m_dir, replacing a file already there, and gives its
    // path. The path also comes back when the file could not be opened.
    QString makeFile(const QString &name, const QByteArray &content);
    static QByteArray contents(const QString &path);
    static QByteArray md5(const QByteArray &data);
    // Gives -1 when the database cannot be opened or queried, so that a failure is not mistaken
    // for an empty table.
    static int storeRowCount();
    // Copies in the upload cache of files made by this test (other tests
    // may upload into the same folder at the same time).
    static QStringList uploadCopies();
    static void removeUploadCopies();

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Body of /files/a.bin and the reference for what a finished download must contain.
    QByteArray m_content;
    // The three spies live from initTestCase() to cleanupTestCase(); init() clears them instead of
    // making new ones.
    QSignalSpy *m_started = nullptr;
    QSignalSpy *m_progress = nullptr;
    QSignalSpy *m_finished = nullptr;
};

void tst_NetworkTransfers::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("lawyer-1");
    Global::instance()->setUserInfo(user);

    // The fixed seed gives the same bytes on each run. With random content a lost, shifted or
    // repeated block shows in the comparison, which a uniform filling would hide.
    QRandomGenerator random(4711);
    m_content.resize(300000);
    for (char &byte : m_content)
        byte = char(random.bounded(256));

    m_started = new QSignalSpy(Global::instance(), &Global::signalTransferFile);
    m_progress = new QSignalSpy(Global::instance(), &Global::signalTrasferProgress);
    m_finished = new QSignalSpy(Global::instance(), &Global::signalTransferFinished);
}

void tst_NetworkTransfers::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Registered again here because clearRoutes() has just removed it.
    m_service.serveFile("/files/a.bin", m_content);
    TipProbe::clearTip();
    // The store is destroyed before its file is removed, so that no open connection holds on to
    // the old database. The next call of instance() creates a new store.
    delete FileUpDownLoadDataBase::instance();
    QFile::remove(FileUpDownLoadDataBase::databasePath());
    removeUploadCopies();
    m_started->clear();
    m_progress->clear();
    m_finished->clear();
}

void tst_NetworkTransfers::cleanupTestCase()
{
    removeUploadCopies();
    delete m_started;
    delete m_progress;
    delete m_finished;
    m_service.stop();
}

QString tst_NetworkTransfers::makeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// A file that cannot be opened gives the same empty array as an empty file, so tests that expect
// no file ask QFile::exists() instead.
QByteArray tst_NetworkTransfers::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lower-case hex digits, the form in which the MD5 answers of the service are written in these
// tests.
QByteArray tst_NetworkTransfers::md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

int tst_NetworkTransfers::storeRowCount()
{
    // The table exists, and every change so far is in the file, from here on.
    FileUpDownLoadDataBase::instance()->waitForWrites();
    int count = -1;
    {
        // Opens a second connection under its own name, so the count comes from the database file
        // and not from anything the store holds in memory.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(FileUpDownLoadDataBase::databasePath());
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("select count(*) from FileUpDown")) && query.next())
                count = query.value(0).toInt();
        }
    }
    // Comes after the inner block because the database and query objects must be gone first: Qt
    // warns about a connection still in use when it is removed under them.
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

QStringList tst_NetworkTransfers::uploadCopies()
{
    // Matches because the files these tests upload through FileNetOption have names that begin
    // with "transfers-". A new upload test must keep to that prefix, or its copies would go unseen
    // and stay behind.
    return QDir(cacheDir(QStringLiteral("upload")))
        .entryList({QStringLiteral("upload-*-transfers-*")}, QDir::Files, QDir::Name);
}

void tst_NetworkTransfers::removeUploadCopies()
{
    // The folder and the name are joined without a separator, so this relies on cacheDir() ending
    // in one.
    for (const QString &copy : uploadCopies())
        QFile::remove(cacheDir(QStringLiteral("upload")) + copy);
}

void tst_NetworkTransfers::recordedUploadSendsPartsAndReportsProgress()
{
    // The answer lists two documents although three files are sent, so the size checked below
    // shows that the list comes from the answer and not from the request.
    m_service.onAction(
        "fileController", "fileUpload",
        FakeService::Reply::json(R"({"result":true,"knowledgeDocList":[{"id":"d-1"},{"id":"d-2"}]})"));
    const QString first = makeFile(QStringLiteral("transfers-起诉状.docx"), QByteArray(200000, 'a'));
    const QString second = makeFile(QStringLiteral("transfers-b.pdf"), "bbb");
    const QString third = makeFile(QStringLiteral("transfers-c.txt"), "ccc");

    FileNetOption option(nullptr);
    QVector<Network::CaseFile> uploaded;
    bool result = false;
    int replies = 0;
    connect(&option, &FileNetOption::signalFileUploadReply, this,
            [&](bool ok, const QVector<Network::CaseFile> &files) {
                ++replies;
                result = ok;
                uploaded = files;
            });
    option.fileUpload(QStringLiteral("lawyer-1"), QStringLiteral("case-7"), QString(),
                      QStringLiteral("node-3"), QStringLiteral("law_case_doc"),
                      QStringList{first, second, third}, QStringLiteral("lawCaseDoc"));

    // Counting replies instead of testing a flag also catches a second signal, provided it has
    // come by then.
    QTRY_COMPARE(replies, 1);
    QVERIFY(result);
    QCOMPARE(uploaded.size(), 2);
    QCOMPARE(uploaded.at(1).id, QStringLiteral("d-2"));

    const FakeService::Request request = m_service.lastRequest();
    QStringList names;
    for (const FakeService::Part &part : request.parts)
        names.append(part.name);
    // The form fields come first with clientFlag at their end, then one uploaded_file part per
    // file in the given order. Indexes 0 to 8 below are therefore fields and 9 to 11 files.
    QCOMPARE(names, (QStringList{"urlId", "actId", "allUserId", "tableName", "moduleId",
                                 "knowledge_doc_category_id", "parentNodeId", "fileModule", "clientFlag",
                                 "uploaded_file", "uploaded_file", "uploaded_file"}));
    QCOMPARE(request.parts.at(1).data, QByteArray("fileUpload"));
    QCOMPARE(request.parts.at(4).data, QByteArray("case-7"));
    QCOMPARE(request.parts.at(8).data, QByteArray("windows"));
    QCOMPARE(request.parts.at(0).contentType, QStringLiteral("text/plain;charset=utf-8"));
    QCOMPARE(request.parts.at(9).contentType, QStringLiteral("text/plain"));
    QCOMPARE(request.parts.at(9).fileName, QStringLiteral("transfers-起诉状.docx"));
    QCOMPARE(request.parts.at(9).data, QByteArray(200000, 'a'));
    QCOMPARE(request.parts.at(11).fileName, QStringLiteral("transfers-c.txt"));
    QCOMPARE(request.header("actionId"), QByteArray("8"));
    // The path on the local disk must not go out as a header.
    QVERIFY(!request.hasHeader("FilePath"));

    // One transfer, keyed by its store row, from start to end.
    QCOMPARE(m_started->size(), 1);
    const QString id = m_started->first().at(0).toString();
    QVERIFY(!id.isEmpty());
    // Three files make one transfer, and it is announced under the path of the first.
    QCOMPARE(m_started->first().at(1).toString(), first);
    // The third argument is false for an upload and true for a download.
    QCOMPARE(m_started->first().at(2).toBool(), false);
    // The request carries the same id as the row, which ties the signals of this request to its
    // record.
    QCOMPARE(request.header("dataBaseId"), id.toUtf8());
    QVERIFY(!m_progress->isEmpty());
    QCOMPARE(m_progress->last().at(2).toString(), id);
    QCOMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(0).toString(), id);
    QCOMPARE(m_finished->first().at(1).toBool(), true);

    const FileUpDownInfo row = FileUpDownLoadDataBase::instance()->recordById(id.toInt());
    QVERIFY(!row.bDownload);
    QCOMPARE(row.localPath, first);
    // The recorded url also holds the form's fields, and holds them with clientFlag already
    // appended.
    QVERIFY(row.url.contains(QLatin1String("clientFlag=windows")));

    // Nothing ever reads a copy of an upload: none is made, so a large file
    // never holds up the window while it would be copied.
    QVERIFY(uploadCopies().isEmpty());
}

void tst_NetworkTransfers::unrecordedUploadLeavesNoTrace()
{
    // The result is the text "true" here, not the boolean, and must count as success as well.
    m_service.onAction("fileController", "fileUploadUpdate",
                       FakeService::Reply::json(R"({"result":"true","bean":{"id":"d-1"},"md5":"abc"})"));
    m_service.onAction("fileController", "fileUpload", FakeService::Reply::json(R"({"result":true})"));
    const QString path = makeFile(QStringLiteral("transfers-edited.docx"), "new content");

    FileNetOption option(nullptr);
    int updates = 0;
    int uploads = 0;
    connect(&option, &FileNetOption::signalFileUploadUpdateReply, this,
            [&](bool ok, const Network::CaseFile &file, const QString &md5) {
                ++updates;
                // Inside a lambda a failed QVERIFY leaves the lambda alone, not the test function;
                // the failure is recorded all the same.
                QVERIFY(ok);
                QCOMPARE(file.id, QStringLiteral("d-1"));
                QCOMPARE(md5, QStringLiteral("abc"));
            });
    // Counts the answer to the call without files: an empty list still sends the request and gets
    // its reply.
    connect(&option, &FileNetOption::signalFileUploadReply, this, [&] { ++uploads; });
    option.fileUploadUpdate(QStringLiteral("lawyer-1"), QStringLiteral("doc-1"), QStringLiteral("all-1"),
                            {path});
    // Recording asked for, but no file: nothing to record either.
    option.fileUpload(QStringLiteral("lawyer-1"), QString(), QString(), QString(),
                      QStringLiteral("law_case_doc"), QVector<QString>(), QStringLiteral("lawCaseDoc"));
    QTRY_COMPARE(updates, 1);
    QTRY_COMPARE(uploads, 1);

    // value(0) gives an empty request if none was recorded, so the comparison of names fails
    // instead of an index running out of range.
    const FakeService::Request update = m_service.requestsFor("fileController", "fileUploadUpdate").value(0);
    QStringList names;
    for (const FakeService::Part &part : update.parts)
        names.append(part.name);
    QCOMPARE(names,
             (QStringList{"urlId", "actId", "allUserId", "allFileId", "id", "clientFlag", "uploaded_file"}));
    // Neither request may name a store row: the update does not record, and the other upload has
    // no file to record.
    for (const FakeService::Request &request : m_service.requests())
        QVERIFY(!request.hasHeader("dataBaseId"));
    QVERIFY(m_started->isEmpty());
    QVERIFY(uploadCopies().isEmpty());
    QCOMPARE(storeRowCount(), 0);
}

// Names of fields and files end up inside quoted header values of a part. A quote in them would
// end the value and a line break the header, so both must be sent percent-encoded.
void tst_NetworkTransfers::multipartNamesCannotBreakTheirHeaders()
{
    m_service.onAction("demoController", "attach", FakeService::Reply::json("{}"));
    // Written out raw, the line break in this name would start a header line called X-Evil.
    const QString odd = makeFile(QStringLiteral("say \"hi\"\r\nX-Evil: 1.txt"), "odd");
    const QString plain = makeFile(QStringLiteral("a.db"), "db");
    TransferProbe probe;
    QUrlQuery form =
        NetworkOption::dispatcherForm(QStringLiteral("demoController"), QStringLiteral("attach"));
    NetworkOption::addField(form, QStringLiteral("note\"\r\nx"), QStringLiteral("v"));
    probe.postMultipartMap(form, 3,
                           {{odd, QStringLiteral("video_file")}, {plain, QStringLiteral("database_file")}});
    QTRY_COMPARE(probe.handledBodies.size(), 1);

    const FakeService::Request request = m_service.lastRequest();
    // Six parts: urlId, actId, the odd field and clientFlag at indexes 0 to 3, then the two files
    // at 4 and 5.
    QCOMPARE(request.parts.size(), 6);
    QCOMPARE(request.parts.at(2).name, QStringLiteral("note%22%0D%0Ax"));
    QCOMPARE(request.parts.at(2).data, QByteArray("v"));
    // Parts of files follow the fields in ascending order of their paths.
    QCOMPARE(request.parts.at(4).name, QStringLiteral("database_file"));
    // a.db sorts before the name beginning with "say", so it comes first although it was given
    // second.
    QCOMPARE(request.parts.at(4).fileName, QStringLiteral("a.db"));
    QCOMPARE(request.parts.at(5).name, QStringLiteral("video_file"));
    // The quotes become %22 and the line break %0D%0A, while the blanks, the colon and the rest of
    // the text stay readable.
    QCOMPARE(request.parts.at(5).fileName, QStringLiteral("say %22hi%22%0D%0AX-Evil: 1.txt"));
    QCOMPARE(request.parts.at(5).data, QByteArray("odd"));
    QVERIFY(!request.hasHeader("X-Evil"));
    // A multipart post made this way is not announced as a transfer.
    QVERIFY(m_started->isEmpty());
}

void tst_NetworkTransfers::unreadableAttachmentStopsTheUpload()
{
    TransferProbe probe;
    QUrlQuery form =
        NetworkOption::dispatcherForm(QStringLiteral("demoController"), QStringLiteral("attach"));
    probe.uploadFiles(form, 3, {m_dir.filePath(QStringLiteral("missing.pdf"))}, true);
    // Compared without a wait: the tip and the finish signal must be there when uploadFiles()
    // returns.
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("上传失败!"));
    QCOMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(1).toBool(), false);
    // Gives a request sent in spite of the failure time to arrive, so that the count of zero means
    // something.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
    QCOMPARE(storeRowCount(), 0);
}

void tst_NetworkTransfers::freshDownloadCreatesOneRowAndTheFile()
{
    const QString target = m_dir.filePath(QStringLiteral("fresh.bin"));
    FileNetOption option(nullptr);
    QSignalSpy done(&option, &NetworkOption::signalDownloadFinished);
    QSignalSpy fileProgress(&option, &NetworkOption::signalDownloadProgress);
    // The empty last argument leads straight to the download. With a text there, as in
    // fileWithMatchingMd5IsNotDownloaded(), the service is asked for the MD5 first.
    option.downloadFile(QStringLiteral("file-1"), QStringLiteral("all-1"), m_service.url("/files/a.bin"),
                        target, QString());
    QTRY_COMPARE(m_finished->size(), 1);

    QCOMPARE(m_started->size(), 1);
    const QString id = m_started->first().at(0).toString();
    QCOMPARE(m_started->first().at(1).toString(), target);
    QCOMPARE(m_started->first().at(2).toBool(), true);
    QCOMPARE(m_finished->first().at(0).toString(), id);
    QCOMPARE(m_finished->first().at(1).toBool(), true);
    // The downloading object reports the end as well, with the target path first and the row id
    // third, whereas the signal of Global begins with the row id.
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().at(0).toString(), target);
    QCOMPARE(done.first().at(2).toString(), id);
    QCOMPARE(contents(target), m_content);

    // The last progress must report the full 300000 of 300000 bytes, or a progress bar would stop
    // short of its end.
    QCOMPARE(m_progress->last().at(0).toLongLong(), qint64(m_content.size()));
    QCOMPARE(m_progress->last().at(1).toLongLong(), qint64(m_content.size()));
    QCOMPARE(m_progress->last().at(2).toString(), id);
    // The progress signal of the object names the target path in the place where the signal of
    // Global names the row id.
    QCOMPARE(fileProgress.last().at(2).toString(), target);

    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.method, QStringLiteral("GET"));
    QCOMPARE(request.header("getFlag"), QByteArray("1"));
    QCOMPARE(request.header("dataBaseId"), id.toUtf8());
    QVERIFY(!request.hasHeader("fileName"));
    // A download from the start sends no Range header; a resumed one sends it even when it begins
    // at byte 0.
    QVERIFY(!request.hasHeader("Range"));

    QCOMPARE(storeRowCount(), 1);
    const FileUpDownInfo row = FileUpDownLoadDataBase::instance()->recordById(id.toInt());
    QCOMPARE(row.fileId, QStringLiteral("file-1"));
    QCOMPARE(row.localPath, target);
    // The store tracks running downloads by the all-file id, and the end of the download must
    // release it, or the next download of that file would be refused.
    QVERIFY(!FileUpDownLoadDataBase::instance()->isUnderway(QStringLiteral("all-1")));
}

// Plays a broken download through a restart of the program: the service cuts the body, the store
// is closed and opened again, and another object goes on with nothing but the values of the row.
void tst_NetworkTransfers::interruptedDownloadResumesFromThePartialFile()
{
    const int cut = 100000;
    FakeService::Reply truncated = FakeService::Reply::text(m_content);
    truncated.contentType = "application/octet-stream";
    // The service stops after 100000 of the 300000 bytes, so the download fails with a third of
    // the file received.
    truncated.truncateAfter = cut;
    m_service.onPath("/files/big.bin", truncated);
    const QString target = m_dir.filePath(QStringLiteral("big.bin"));
    {
        FileNetOption option(nullptr);
        option.downloadFile(QStringLiteral("file-9"), QStringLiteral("all-9"),
                            m_service.url("/files/big.bin"), target, QString());
        QTRY_COMPARE(m_finished->size(), 1);
    }
    QCOMPARE(m_finished->first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("网络错误"));
    // The bytes received so far stay on disk after a network error, because the resumption appends
    // to them. After a stop by the user the file is removed instead.
    QCOMPARE(contents(target), m_content.left(cut));

    // The transfer window's resumption at the next start.
    m_service.clearRoutes();
    // The same address now serves the whole file, as a service that has recovered would.
    m_service.serveFile("/files/big.bin", m_content);
    delete FileUpDownLoadDataBase::instance(); // shutdown writes the progress
    const QVector<FileUpDownInfo> rows = FileUpDownLoadDataBase::instance()->underwayDownloads();
    // The failed download must still count as underway after the restart, since this list is where
    // a resumption finds its rows.
    QCOMPARE(rows.size(), 1);
    const FileUpDownInfo row = rows.first();
    // Read through a new store object, so the progress must have been written to the database and
    // not just held in memory.
    QCOMPARE(row.processed, qint64(cut));
    m_finished->clear();
    m_progress->clear();
    FileNetOption window(nullptr);
    QVERIFY(window.resumeDownload(row.allFileId, row.MD5, row.url, row.localPath, row.copyToPath, row.id,
                                  row.processed));
    QTRY_COMPARE(m_finished->size(), 1);

    // The resumption goes on under the id of the existing row instead of opening a second one.
    QCOMPARE(m_finished->first().at(0).toString(), row.id);
    QCOMPARE(m_finished->first().at(1).toBool(), true);
    // Asks for the bytes from the first one missing: offsets 0 to 99999 are on disk, so the range
    // starts at 100000.
    QCOMPARE(m_service.lastRequest().range, QByteArray("bytes=100000-"));
    QCOMPARE(md5(contents(target)), md5(m_content));
    // Progress counts the whole file, 300000 of 300000, and not the 200000 bytes fetched by this
    // request.
    QCOMPARE(m_progress->last().at(0).toLongLong(), qint64(m_content.size()));
    QCOMPARE(m_progress->last().at(1).toLongLong(), qint64(m_content.size()));
    QVERIFY(FileUpDownLoadDataBase::instance()->underwayDownloads().isEmpty());
}

void tst_NetworkTransfers::resumeFromAnotherContentStartsOver()
{
    const QString target = makeFile(QStringLiteral("stale.bin"), "bytes of an older version");
    // The row claims 25 bytes received, which is the length of the text in the file, under the MD5
    // "old-md5". The resume below names another MD5, so these bytes belong to a different content
    // and must not be continued.
    const QString id = FileUpDownLoadDataBase::instance()->addRecord(
        "file-2", "all-2", "old-md5", true, target, QString(), m_service.url("/files/a.bin"), 25, 0);
    FileNetOption window(nullptr);
    QVERIFY(window.resumeDownload(QStringLiteral("all-2"), QStringLiteral("new-md5"),
                                  m_service.url("/files/a.bin"), target, QString(), id, 25));
    QTRY_COMPARE(m_finished->size(), 1);
    // Starts at 0 and not at 25: appending to the stale bytes would join two versions into one
    // broken file.
    QCOMPARE(m_service.lastRequest().range, QByteArray("bytes=0-"));
    QCOMPARE(contents(target), m_content);
}

void tst_NetworkTransfers::downloadFromTheStartReplacesTheOldCopy_data()
{
    QTest::addColumn<bool>("resume");
    QTest::newRow("a new download over an earlier copy") << false;
    QTest::newRow("a resume of a file whose content changed") << true;
}

// The old file is put aside and removed off the GUI thread, never truncated in
// place: the target ends up with the new bytes alone, and nothing of the old
// file stays in the folder.
void tst_NetworkTransfers::downloadFromTheStartReplacesTheOldCopy()
{
    QFETCH(bool, resume);
    // A folder of its own, because the final check lists its whole content and m_dir holds the
    // files of other tests.
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("copy.bin"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // One MiB is longer than the 300000 new bytes, so a tail left over from the old file would
    // show in the comparison.
    old.write(QByteArray(1024 * 1024, 'x'));
    old.close();
    const QString url = m_service.url("/files/a.bin");
    FileNetOption option(nullptr);
    if (resume) {
        // Stands for an earlier, unfinished download: 4096 bytes received under an MD5 that
        // differs from the one the resume asks for.
        const QString id = FileUpDownLoadDataBase::instance()->addRecord("file-3", "all-3", "old-md5", true,
                                                                         target, QString(), url, 4096, 0);
        QVERIFY(option.resumeDownload(QStringLiteral("all-3"), QStringLiteral("new-md5"), url, target,
                                      QString(), id, 4096));
    } else {
        option.downloadFile(QStringLiteral("file-3"), QStringLiteral("all-3"), url, target, QString());
    }
    QTRY_COMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(1).toBool(), true);
    // Both rows begin at byte 0, but the resume says so in a Range header while the new download
    // sends none.
    QCOMPARE(m_service.lastRequest().range, resume ? QByteArray("bytes=0-") : QByteArray());
    QCOMPARE(contents(target), m_content);
    // Retried because the old file is removed on another thread and may outlast the finish signal
    // for a moment. Hidden files are listed too, so a copy put aside under a hidden name would be
    // found.
    QTRY_COMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copy.bin"});
}

void tst_NetworkTransfers::redirectKeepsOneRowAndSkipsItsBody()
{
    m_service.onPath("/moved.bin", FakeService::Reply::redirect("/files/a.bin"));
    const QString target = m_dir.filePath(QStringLiteral("moved.bin"));
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-3"), QStringLiteral("all-3"), m_service.url("/moved.bin"),
                        target, QString());
    QTRY_COMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(1).toBool(), true);
    // The redirected request belongs to the same transfer: one start signal, one id and one row
    // for two requests.
    QCOMPARE(m_started->size(), 1);
    QCOMPARE(m_finished->first().at(0).toString(), m_started->first().at(0).toString());
    QCOMPARE(m_service.requestCount(), 2);
    // The redirect has a body of its own, and none of it may end up in the file.
    QCOMPARE(contents(target), m_content);
    QCOMPARE(storeRowCount(), 1);
}

void tst_NetworkTransfers::endlessRedirectsAreCut()
{
    m_service.onPath("/loop.bin", FakeService::Reply::redirect("/loop.bin"));
    const QString target = m_dir.filePath(QStringLiteral("loop.bin"));
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-4"), QStringLiteral("all-4"), m_service.url("/loop.bin"), target,
                        QString());
    QTRY_COMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(1).toBool(), false);
    QCOMPARE(m_service.requestCount(), 6); // the request and five redirects
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("下载失败"));
    // A download that is given up this way leaves neither file nor row, unlike one broken by a
    // network error, which stays resumable.
    QVERIFY(!QFile::exists(target));
    QCOMPARE(storeRowCount(), 0);
}

void tst_NetworkTransfers::stopCancelsTheDownload()
{
    // A reply that does not come keeps the download running for as long as the test needs it.
    m_service.onPath("/stalled.bin", FakeService::Reply::noAnswer());
    const QString target = m_dir.filePath(QStringLiteral("stalled.bin"));
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-5"), QStringLiteral("all-5"), m_service.url("/stalled.bin"),
                        target, QString());
    QVERIFY(m_service.waitForRequests(1));
    const QString id = m_started->first().at(0).toString();
    // The target is created before the first byte arrives. Checking it here makes the later check
    // of its absence prove a removal.
    QVERIFY(QFile::exists(target));

    emit Global::instance()->signalStopTranferFile(QStringLiteral("999999")); // held by nobody
    // The stop signal goes out through Global to whoever listens, so a running transfer must
    // compare the id and ignore one that is not its own.
    QVERIFY(m_finished->isEmpty());
    emit Global::instance()->signalStopTranferFile(id);

    // No wait is needed: the transfer ends while the stop signal is being emitted.
    QCOMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(0).toString(), id);
    QCOMPARE(m_finished->first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("取消下载"));
    QVERIFY(!QFile::exists(target));
    // A row that does not exist comes back as a record with an empty id, which shows that the stop
    // removed it.
    QCOMPARE(FileUpDownLoadDataBase::instance()->recordById(id.toInt()).id, QString());
}

// Two objects ask for the same file. The refusal has to come from state they share, since neither
// knows of the other.
void tst_NetworkTransfers::secondDownloadOfARunningFileIsRefused()
{
    m_service.onPath("/stalled.bin", FakeService::Reply::noAnswer());
    TransferProbe first;
    TransferProbe second;
    QVERIFY(first.downloadFile(QStringLiteral("file-6"), QStringLiteral("all-6"), QString(),
                               m_service.url("/stalled.bin"), 0, m_dir.filePath(QStringLiteral("six.bin")),
                               QString()));
    // File id, address and target differ from the first download; the all-file id "all-6" is what
    // they have in common and what gets the second one refused.
    QVERIFY(!second.downloadFile(QStringLiteral("file-6b"), QStringLiteral("all-6"), QString(),
                                 m_service.url("/files/a.bin"), 0,
                                 m_dir.filePath(QStringLiteral("six-b.bin")), QString()));
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("文件正在下载,请稍后..."));
    // The refused download must not be announced, or a listener would wait for an end that does
    // not come.
    QCOMPARE(m_started->size(), 1);

    // Once the first is stopped, the file may be downloaded again.
    emit Global::instance()->signalStopTranferFile(m_started->first().at(0).toString());
    QVERIFY(second.downloadFile(QStringLiteral("file-6b"), QStringLiteral("all-6"), QString(),
                                m_service.url("/files/a.bin"), 0, m_dir.filePath(QStringLiteral("six-b.bin")),
                                QString()));
    // Two ends in this order: the stopped first download, then the second one, which must succeed.
    QTRY_COMPARE(m_finished->size(), 2);
    QCOMPARE(m_finished->last().at(1).toBool(), true);
}

void tst_NetworkTransfers::abandonedDownloadStaysResumableAndBlocksNothing()
{
    m_service.onPath("/stalled.bin", FakeService::Reply::noAnswer());
    const QString target = m_dir.filePath(QStringLiteral("abandoned.bin"));
    {
        FileNetOption page(nullptr);
        page.downloadFile(QStringLiteral("file-14"), QStringLiteral("all-14"), m_service.url("/stalled.bin"),
                          target, QString());
        QVERIFY(m_service.waitForRequests(1));
    } // the page closes while its download runs
    // Destroying the object is not a stop by the user: no end is reported, and the row stays in
    // the list of downloads that can be resumed.
    QVERIFY(m_finished->isEmpty());
    QCOMPARE(FileUpDownLoadDataBase::instance()->underwayDownloads().size(), 1);

    FileNetOption again(nullptr);
    // The row of the abandoned download still counts as underway, yet this request must not be
    // refused: nothing is running it any more.
    again.downloadFile(QStringLiteral("file-14"), QStringLiteral("all-14"), m_service.url("/files/a.bin"),
                       target, QString());
    QTRY_COMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(1).toBool(), true);
    QCOMPARE(contents(target), m_content);
    // The new download replaces the abandoned row instead of adding a second one for the same
    // file.
    QCOMPARE(storeRowCount(), 1);
    QVERIFY(FileUpDownLoadDataBase::instance()->underwayDownloads().isEmpty());
}

void tst_NetworkTransfers::stopCancelsTheUpload()
{
    // Set on the dispatcher path itself, so that the upload stays unanswered whatever its
    // controller and action are.
    m_service.onPath(FakeService::dispatcherPath(), FakeService::Reply::noAnswer());
    const QString path = makeFile(QStringLiteral("transfers-stopped.pdf"), "pdf");
    FileNetOption option(nullptr);
    int replies = 0;
    connect(&option, &FileNetOption::signalFileUploadReply, this, [&] { ++replies; });
    option.fileUpload(QStringLiteral("lawyer-1"), QString(), QString(), QString(),
                      QStringLiteral("law_case_doc"), {path}, QStringLiteral("lawCaseDoc"));
    // The stop comes after the request has reached the service, so it has to cancel a request
    // already sent.
    QVERIFY(m_service.waitForRequests(1));
    const QString id = m_started->first().at(0).toString();
    emit Global::instance()->signalStopTranferFile(id);
    QCOMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(0).toString(), id);
    QCOMPARE(m_finished->first().at(1).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("取消上传"));
    // As with a stopped download, the row is gone; the reader gets a record with an empty id.
    QCOMPARE(FileUpDownLoadDataBase::instance()->recordById(id.toInt()).id, QString());
    // A cancelled upload must not look like an answer from the service, so the reply signal stays
    // silent.
    QCOMPARE(replies, 0);
}

void tst_NetworkTransfers::serverFileNameStaysInItsFolder()
{
    const QString folder = m_dir.filePath(QStringLiteral("case/docs"));
    QVERIFY(QDir().mkpath(folder));
    FileNetOption option(nullptr);
    QSignalSpy done(&option, &NetworkOption::signalDownloadFinished);
    // Taken as it stands, the path climbs from case/docs two folders up and names escaped.bin
    // directly in m_dir. What is expected instead is the last component, placed in the folder in
    // front of the climbing part.
    option.downloadFile(QStringLiteral("file-7"), QStringLiteral("all-7"), m_service.url("/files/a.bin"),
                        folder + QStringLiteral("/../../escaped.bin"), QString());
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.first().at(0).toString(), folder + QStringLiteral("/escaped.bin"));
    QCOMPARE(contents(folder + QStringLiteral("/escaped.bin")), m_content);
    // The place the path would have led to must stay empty.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("escaped.bin"))));
}

void tst_NetworkTransfers::unwritableTargetLeavesNoRow()
{
    TransferProbe probe;
    // The parent folders do not exist and are not expected to be created, so the target cannot be
    // opened.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/x.bin"));
    QVERIFY(!probe.downloadFile(QStringLiteral("file-8"), QStringLiteral("all-8"), QString(),
                                m_service.url("/files/a.bin"), 0, nowhere, QString()));
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("下载失败"));
    QCOMPARE(storeRowCount(), 0);
    // The call fails before the start signal, so listeners hear nothing of a transfer that did not
    // begin.
    QVERIFY(m_started->isEmpty());
    // Nothing blocks a later download of the same file.
    QVERIFY(probe.downloadFile(QStringLiteral("file-8"), QStringLiteral("all-8"), QString(),
                               m_service.url("/files/a.bin"), 0, m_dir.filePath(QStringLiteral("eight.bin")),
                               QString()));
    QTRY_COMPARE(m_finished->size(), 1);
}

void tst_NetworkTransfers::fileWithMatchingMd5IsNotDownloaded()
{
    const QString target = makeFile(QStringLiteral("same.bin"), m_content);
    // The raw text ends at the opening quote of the result; the hex digits and the closing quote
    // and brace are added to it. The answer thus names the MD5 of exactly the bytes in the target.
    m_service.onAction(
        "mobileFileController", "getFileMd5",
        FakeService::Reply::json(R"({"allFileId":"all-10","result":")" + md5(m_content) + "\"}"));
    FileNetOption option(nullptr);
    QSignalSpy done(&option, &NetworkOption::signalDownloadFinished);
    option.downloadFile(QStringLiteral("file-10"), QStringLiteral("all-10"), m_service.url("/files/a.bin"),
                        target, QStringLiteral("0,doc-10"));
    // Waits on the signal of the object, because the answer to the MD5 question raises the finish
    // signal of Global too and would end the wait too early.
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.first().at(0).toString(), target);
    // The text given with the request comes back unchanged, so the caller can tell what the file
    // was wanted for.
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("0,doc-10"));
    // No id, because a file that is already up to date gets no store row.
    QCOMPARE(done.first().at(2).toString(), QString());
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 1); // only the MD5 question
    QCOMPARE(m_service.lastRequest().field("allUserId"), QStringLiteral("lawyer-1"));
    QVERIFY(m_started->isEmpty());
    QCOMPARE(storeRowCount(), 0);
}

void tst_NetworkTransfers::changedFileIsDownloadedWithItsMd5()
{
    // The existing file differs from the content the answer describes, so its MD5 does not match
    // and the download must run.
    const QString target = makeFile(QStringLiteral("changed.bin"), "older content");
    const QString copyTo = m_dir.filePath(QStringLiteral("copies/changed.bin"));
    m_service.onAction(
        "mobileFileController", "getFileMd5",
        FakeService::Reply::json(R"({"allFileId":"all-11","result":")" + md5(m_content) + "\"}"));
    FileNetOption option(nullptr);
    QSignalSpy done(&option, &NetworkOption::signalDownloadFinished);
    // The number before the comma is 1 here, and the text after it is a path, which is checked
    // below as the copyToPath of the row.
    option.downloadFile(QStringLiteral("file-11"), QStringLiteral("all-11"), m_service.url("/files/a.bin"),
                        target, QStringLiteral("1,") + copyTo);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(contents(target), m_content);
    // The start signal names the copy's path while the bytes are written to the target, so a
    // listener that shows this path shows where the user wanted the file.
    QCOMPARE(m_started->first().at(1).toString(), copyTo);
    const FileUpDownInfo row =
        FileUpDownLoadDataBase::instance()->recordById(done.first().at(2).toString().toInt());
    // The MD5 from the answer is kept in the row, where a later resume can compare it with the one
    // it is given, as resumeFromAnotherContentStartsOver() does.
    QCOMPARE(row.MD5, QString::fromLatin1(md5(m_content)));
    QCOMPARE(row.copyToPath, copyTo);
}

void tst_NetworkTransfers::unreadableMd5AnswerDropsTheDownload()
{
    // The answer arrives without a network error but is no JSON, so this tests the reading of the
    // answer and not the failure path of the request.
    m_service.onAction("mobileFileController", "getFileMd5", FakeService::Reply::text("<html>error</html>"));
    FileNetOption option(nullptr);
    option.downloadFile(QStringLiteral("file-12"), QStringLiteral("all-12"), m_service.url("/files/a.bin"),
                        m_dir.filePath(QStringLiteral("twelve.bin")), QStringLiteral("0,doc-12"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("下载失败"));
    // Leaves time for a download started in spite of the bad answer to reach the service before
    // the requests are counted.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 1);
    QVERIFY(m_started->isEmpty());
    QCOMPARE(storeRowCount(), 0);
}

void tst_NetworkTransfers::md5AnswerWithoutWaitingDownloadStartsNothing()
{
    // The target does not exist when the question is asked, so the MD5 "feed" cannot match and the
    // waiting download has to start.
    m_service.onAction("mobileFileController", "getFileMd5",
                       FakeService::Reply::json(R"({"allFileId":"all-13","result":"feed"})"));
    FileNetOption option(nullptr);
    const QString target = m_dir.filePath(QStringLiteral("thirteen.bin"));
    // Asked twice before any answer: the second request replaces the first,
    // and the second answer finds nothing waiting.
    option.downloadFile(QStringLiteral("file-13"), QStringLiteral("all-13"), m_service.url("/files/a.bin"),
                        target, QStringLiteral("0,a"));
    option.downloadFile(QStringLiteral("file-13"), QStringLiteral("all-13"), m_service.url("/files/a.bin"),
                        target, QStringLiteral("0,b"));
    QTRY_COMPARE(m_finished->size(), 3); // two answers to the question, one download
    TestEnv::settle(50);
    // One start for two requests: the first answer takes the waiting download, and the second must
    // not start it again.
    QCOMPARE(m_started->size(), 1);
    QCOMPARE(m_service.requestsFor("mobileFileController", "getFileMd5").size(), 2);
    // A second row would mean that both answers had led to a download.
    QCOMPARE(storeRowCount(), 1);
    QCOMPARE(contents(target), m_content);
}

QTEST_MAIN(tst_NetworkTransfers)
#include "tst_NetworkTransfers.moc"
