/*
 * Drives the upload dialog from outside and checks what leaves it or shows in it. One group of
 * tests drops or passes in real temporary files and then reads the requests a local fake service
 * recorded: a folder first goes out as one batchUploadFolder request, and an accepted reply is
 * followed by one fileUpload request for each file. Another group emits the transfer signals of
 * the Global singleton by hand, so rows, progress and closing can be checked without a running
 * upload. The fake service and the last shown tip are shared between tests, so both are reset
 * before each one. Replies arrive through the event loop, which is why the network tests wait on
 * signal spies or poll.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "document/DlgUpLoadFile.h"
#include "document/WidUploadFile.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Files in this test carry this word, so their copies in the upload cache
// can be found and removed.
const QString kMark = QStringLiteral("upldlg");

// Creates the missing parent folders first, so a test can build a nested tree just by naming its
// files. A short write counts as failure, and the file is closed when the local QFile goes out of
// scope.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file of the given size that takes no disk space.
bool sparseFile(const QString &path, qint64 size)
{
    // Opening does not create parent folders, so unlike writeFile this needs a path whose folder
    // already exists.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The folder tree travels as JSON text inside an ordinary form field. Text that does not parse
// gives an empty array, so a broken request shows up as a wrong folder count in the caller.
QJsonArray fileData(const FakeService::Request &request)
{
    return QJsonDocument::fromJson(request.field("fileData").toUtf8()).array();
}

// The file name is carried by the multipart part itself and not by a form field, so the parts are
// searched. A request without such a part gives a null string, which matches none of the expected
// names.
QString uploadedName(const FakeService::Request &request)
{
    for (const FakeService::Part &part : request.parts) {
        if (part.name == QLatin1String("uploaded_file"))
            return part.fileName;
    }
    return QString();
}

} // namespace

// The upload dialog against the fake service: the size and count limits,
// the folder tree request and the uploads that follow it, the fields of
// each kind, and the transfer rows with auto close and log-out.
class tst_DlgUpLoadFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sizeLimitIsFiveHundredTwelveMiB();
    void oversizeFileIsRefusedOthersGo();
    void kindsSendTheirFields_data();
    void kindsSendTheirFields();
    void folderTreeThenItsFiles();
    void hundredFilesAreRefused();
    void refusedTreeSendsNoFile();
    void secondFolderWaitsForTheFirst();
    void linkedFoldersAreNotWalked();
    void rowsFollowUploads();
    void autoCloseWaitsForEveryRow();
    void logoutRemovesFinishedRows();

private:
    // Looks the table up by object name, so renaming it in the dialog makes this return null and
    // the tests that use it crash.
    QTableWidget *table(DlgUpLoadFile &dialog) { return dialog.findChild<QTableWidget *>("tableWidget"); }
    // Index 0 is the newest transfer, because new rows are put on top. The row's content is the
    // widget in column 0; the cast gives null if another widget type sits there.
    WidUploadFile *row(DlgUpLoadFile &dialog, int index)
    {
        return qobject_cast<WidUploadFile *>(table(dialog)->cellWidget(index, 0));
    }
    // Plays a whole drag and drop of local files. sendEvent returns only after the dialog has
    // handled the event, so the mime data may live on the stack, but the dialog must not keep a
    // pointer to it.
    static void drop(DlgUpLoadFile &dialog, const QStringList &paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // A drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    }

    FakeService m_service;
    // Holds the disk cache and the transfer database folder for the whole run, and is deleted with
    // the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Sets up once what the tests share. The service is started before the application is pointed at
// it, and the cache and database folders are redirected before a test creates a dialog. The user
// id set here is the one kindsSendTheirFields expects in the allUserId field.
void tst_DlgUpLoadFile::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

// Runs before each test function and each data row. Some tests replace the batchUploadFolder route
// with a refusal or a delay, so the accepting routes are installed again. Requests are cleared
// because tests count them from zero, and the tip because a leftover text could satisfy a polling
// check at once.
void tst_DlgUpLoadFile::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.onAction("fileController", "fileUpload",
                       FakeService::Reply::json(R"({"result":true,"knowledgeDocList":[{"id":"n1"}]})"));
    m_service.onAction("fileController", "batchUploadFolder", FakeService::Reply::json(R"({"result":true})"));
    TipProbe::clearTip();
}

void tst_DlgUpLoadFile::cleanupTestCase()
{
    const QString uploads = cacheDir(QStringLiteral("upload"));
    // entryList returns bare names, so the folder is put in front again. The join adds no
    // separator and needs cacheDir to return a path that ends in one.
    for (const QString &copy :
         QDir(uploads).entryList({QStringLiteral("upload-*") + kMark + QLatin1Char('*')}))
        QFile::remove(uploads + copy);
    m_service.stop();
}

// The limit is inclusive: 512 * 1024 * 1024 = 536870912 bytes pass, and a single byte more is
// refused.
void tst_DlgUpLoadFile::sizeLimitIsFiveHundredTwelveMiB()
{
    QTemporaryDir dir;
    const QString atLimit = dir.filePath(kMark + "-limit.bin");
    const QString over = dir.filePath(kMark + "-over.bin");
    QVERIFY(sparseFile(atLimit, 536870912));
    QVERIFY(sparseFile(over, 536870913));
    QVERIFY(DlgUpLoadFile::isWithinUploadLimit(atLimit));
    QVERIFY(!DlgUpLoadFile::isWithinUploadLimit(over));
}

// One bad file must not cancel the rest of a drop. The large file is one byte over the limit and
// comes first in the list, so the small one is reached only if the dialog carries on after showing
// the tip.
void tst_DlgUpLoadFile::oversizeFileIsRefusedOthersGo()
{
    QTemporaryDir dir;
    const QString over = dir.filePath(kMark + "-大文件.bin");
    const QString small = dir.filePath(kMark + "-small.txt");
    QVERIFY(sparseFile(over, 536870913));
    QVERIFY(writeFile(small, "small"));
    DlgUpLoadFile dialog(0, nullptr);
    dialog.setUploadTarget("c1001", "d1");
    QSignalSpy replies(&dialog, &DlgUpLoadFile::signalFileUploadReply);
    drop(dialog, {over, small});
    QTRY_COMPARE(TipProbe::lastTip(),
                 QString("允许上传的最大文件是500M，请检查文件%1-大文件.bin").arg(kMark));
    QVERIFY(replies.wait(TestEnv::waitMs));
    const QVector<FakeService::Request> sent = m_service.requestsFor("fileController", "fileUpload");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(uploadedName(sent.first()), kMark + "-small.txt");
}

// The kind is the number given to the dialog's constructor. Kinds 0, 4 and 5 share a table name
// and differ only in fileModule, while kind 2 is the one that sends an empty moduleId.
void tst_DlgUpLoadFile::kindsSendTheirFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("fileModule");
    QTest::addColumn<QString>("moduleId");
    QTest::newRow("case documents") << 0 << "law_case_doc"
                                    << "lawCaseDoc"
                                    << "c1001";
    QTest::newRow("materials") << 1 << "law_case_material_doc"
                               << ""
                               << "c1001";
    QTest::newRow("knowledge") << 2 << "knowledge_doc"
                               << ""
                               << "";
    QTest::newRow("shared") << 4 << "law_case_doc"
                            << "shareCaseDoc"
                            << "c1001";
    QTest::newRow("received") << 5 << "law_case_doc"
                              << "receiveCaseDoc"
                              << "c1001";
    QTest::newRow("other") << 3 << ""
                           << ""
                           << "c1001";
}

// Sends one file and one empty folder, so exactly two requests are expected: the upload and the
// folder tree. The same ids are passed in for each kind; for kind 2 the test therefore proves that
// "c1001" is dropped and not just missing.
void tst_DlgUpLoadFile::kindsSendTheirFields()
{
    QFETCH(int, kind);
    QFETCH(QString, tableName);
    QFETCH(QString, fileModule);
    QFETCH(QString, moduleId);
    QTemporaryDir dir;
    const QString file = dir.filePath(kMark + "-kind.txt");
    const QString folder = dir.filePath("目录");
    QVERIFY(writeFile(file, "text"));
    QVERIFY(QDir().mkpath(folder));
    DlgUpLoadFile dialog(kind, nullptr);
    // uploadFolder takes only a path, so its target has to be set beforehand, while uploadFile is
    // given the ids directly.
    dialog.setUploadTarget("c1001", "d1");
    dialog.uploadFile(file, "c1001", "d1");
    dialog.uploadFolder(folder);
    // Both requests must have arrived before the lists are read, since first() on an empty list is
    // not allowed.
    QVERIFY(m_service.waitForRequests(2));

    const FakeService::Request upload = m_service.requestsFor("fileController", "fileUpload").first();
    // Comparing lists checks the order of the fields as well as their names.
    QCOMPARE(upload.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "tableName", "moduleId", "knowledge_doc_category_id",
                          "parentNodeId", "fileModule", "clientFlag"}));
    QCOMPARE(upload.field("allUserId"), QString("u1001"));
    QCOMPARE(upload.field("moduleId"), moduleId);
    QCOMPARE(upload.field("knowledge_doc_category_id"), QString());
    QCOMPARE(upload.field("parentNodeId"), QString("d1"));
    QCOMPARE(upload.field("tableName"), tableName);
    QCOMPARE(upload.field("fileModule"), fileModule);
    const FakeService::Request batch = m_service.requestsFor("fileController", "batchUploadFolder").first();
    QCOMPARE(batch.field("moduleId"), moduleId);
    QCOMPARE(batch.field("tableName"), tableName);
    QCOMPARE(batch.field("fileModule"), fileModule);
}

// Follows one folder upload from the walk to the last file. The ids the dialog makes up for the
// folders go out in the tree request and must come back as parentNodeId in the file uploads. The
// file count is 50 + 30 + 19 = 99, the largest number that is still accepted.
void tst_DlgUpLoadFile::folderTreeThenItsFiles()
{
    // 99 files: "b" with 50 at the top level, "A" and "c" below it entered
    // at once, in name order ignoring case.
    QTemporaryDir dir;
    const QString root = dir.filePath("卷宗");
    for (int i = 0; i < 50; ++i)
        QVERIFY(writeFile(root + QStringLiteral("/%1-top%2.txt").arg(kMark).arg(i, 2, 10, QChar('0')), "t"));
    for (int i = 0; i < 30; ++i)
        QVERIFY(writeFile(root + QStringLiteral("/b/%1-b%2.txt").arg(kMark).arg(i, 2, 10, QChar('0')), "b"));
    for (int i = 0; i < 19; ++i)
        QVERIFY(
            writeFile(root + QStringLiteral("/b/A/%1-a%2.txt").arg(kMark).arg(i, 2, 10, QChar('0')), "a"));
    // The empty folder must still appear in the tree although no file goes into it. The hidden
    // file must be left out: if it counted, the total would be 100 and the whole folder would be
    // refused.
    QVERIFY(QDir().mkpath(root + "/C"));
    QVERIFY(writeFile(root + "/.hidden", "h"));

    DlgUpLoadFile dialog(0, nullptr);
    dialog.setUploadTarget("c1001", "d1");
    QSignalSpy tree(&dialog, &DlgUpLoadFile::signalUpdateTreeView);
    QSignalSpy replies(&dialog, &DlgUpLoadFile::signalFileUploadReply);
    dialog.uploadFolderTo(root, "c1001", "d1");
    QVERIFY(tree.wait(TestEnv::waitMs));
    // The spy has been recording since before the upload began, so replies that came in during the
    // wait for the tree signal are included. Ninety-nine uploads get a longer timeout than the
    // macro's default of five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(replies.size(), 99, 30000);

    const QVector<FakeService::Request> batches =
        m_service.requestsFor("fileController", "batchUploadFolder");
    QCOMPARE(batches.size(), 1);
    QCOMPARE(batches.first().fieldNames(), (QStringList{"urlId", "actId", "allUserId", "tableName",
                                                        "fileModule", "moduleId", "fileData", "clientFlag"}));
    const QJsonArray folders = fileData(batches.first());
    QCOMPARE(folders.size(), 4);
    QStringList names;
    for (const QJsonValue &value : folders) {
        const QJsonObject folder = value.toObject();
        QCOMPARE(folder.keys(), (QStringList{"id", "name", "parentNodeId"}));
        QCOMPARE(folder.value("id").toString().size(), 36);
        names << folder.value("name").toString();
    }
    // Parents come before their children, and a subfolder is finished before its next sibling: "A"
    // lies inside "b" and so precedes "C". A case-sensitive sort would have put "C" before "b".
    QCOMPARE(names, (QStringList{"卷宗", "b", "A", "C"}));
    const QString rootId = folders.at(0).toObject().value("id").toString();
    const QString bId = folders.at(1).toObject().value("id").toString();
    const QString aId = folders.at(2).toObject().value("id").toString();
    QCOMPARE(folders.at(0).toObject().value("parentNodeId").toString(), QString("d1"));
    QCOMPARE(folders.at(1).toObject().value("parentNodeId").toString(), rootId);
    QCOMPARE(folders.at(2).toObject().value("parentNodeId").toString(), bId);
    QCOMPARE(folders.at(3).toObject().value("parentNodeId").toString(), rootId);

    // Each file goes into its folder, in the order of the walk.
    const QVector<FakeService::Request> uploads = m_service.requestsFor("fileController", "fileUpload");
    QCOMPARE(uploads.size(), 99);
    QHash<QString, int> perFolder;
    for (const FakeService::Request &upload : uploads) {
        ++perFolder[upload.field("parentNodeId")];
        QCOMPARE(upload.field("moduleId"), QString("c1001"));
        const QString name = uploadedName(upload);
        // The name tells which folder a file was written to. The hyphen matters, since the test is
        // for "-top" and "-b", and what matches neither is one of the "-a" files.
        const QString expected = name.contains("-top") ? rootId : name.contains("-b") ? bId : aId;
        QCOMPARE(upload.field("parentNodeId"), expected);
    }
    // With 99 uploads, 50 in the root and 19 in "A", the remaining 30 must be in "b", as the loop
    // accepts no other folder.
    QCOMPARE(perFolder.value(rootId), 50);
    QCOMPARE(perFolder.value(aId), 19);
}

// The count covers the whole tree: 60 files at the top and 40 in the subfolder make 100, though
// neither folder reaches the limit alone. The check comes before any request, so not even the tree
// is sent.
void tst_DlgUpLoadFile::hundredFilesAreRefused()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("满");
    for (int i = 0; i < 60; ++i)
        QVERIFY(writeFile(root + QStringLiteral("/top%1.txt").arg(i), "t"));
    for (int i = 0; i < 40; ++i)
        QVERIFY(writeFile(root + QStringLiteral("/sub/in%1.txt").arg(i), "s"));
    DlgUpLoadFile dialog(0, nullptr);
    dialog.uploadFolderTo(root, "c1001", "d1");
    QTRY_COMPARE(TipProbe::lastTip(), QString("上传文件数量超过100个！"));
    // A request sent by mistake would arrive a little later, so the test gives it time before
    // expecting none.
    TestEnv::settle(200);
    QCOMPARE(m_service.requestCount(), 0);

    // Nothing is pending afterwards: the next folder goes.
    QVERIFY(QDir().mkpath(dir.filePath("空")));
    dialog.uploadFolder(dir.filePath("空"));
    QVERIFY(m_service.waitForRequests(1));
}

// The files depend on the folders existing on the service, so a refused tree must end the upload:
// a tip, no file request and no signal to refresh the tree view.
void tst_DlgUpLoadFile::refusedTreeSendsNoFile()
{
    m_service.onAction("fileController", "batchUploadFolder",
                       FakeService::Reply::json(R"({"result":false})"));
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("拒/" + kMark + "-x.txt"), "x"));
    DlgUpLoadFile dialog(0, nullptr);
    QSignalSpy tree(&dialog, &DlgUpLoadFile::signalUpdateTreeView);
    dialog.uploadFolderTo(dir.filePath("拒"), "c1001", "d1");
    QTRY_COMPARE(TipProbe::lastTip(), QString("上传失败!"));
    TestEnv::settle(200);
    QCOMPARE(m_service.requestsFor("fileController", "fileUpload").size(), 0);
    QCOMPARE(tree.size(), 0);
}

// A folder dropped while another one's tree request is still open is turned away with a tip, not
// queued: just one tree and one file reach the service.
void tst_DlgUpLoadFile::secondFolderWaitsForTheFirst()
{
    m_service.onAction("fileController", "batchUploadFolder", [](const FakeService::Request &) {
        FakeService::Reply reply = FakeService::Reply::json(R"({"result":true})");
        // The delay keeps the first request open while the second drop is handled; with an
        // immediate reply the outcome would depend on timing.
        reply.delayMs = 400;
        return reply;
    });
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("一/" + kMark + "-one.txt"), "1"));
    QVERIFY(writeFile(dir.filePath("二/" + kMark + "-two.txt"), "2"));
    DlgUpLoadFile dialog(0, nullptr);
    dialog.setUploadTarget("c1001", "d1");
    QSignalSpy replies(&dialog, &DlgUpLoadFile::signalFileUploadReply);
    drop(dialog, {dir.filePath("一")});
    drop(dialog, {dir.filePath("二")});
    QTRY_COMPARE(TipProbe::lastTip(), QString("正在上传文件夹，请稍候..."));
    QVERIFY(replies.wait(TestEnv::waitMs));
    QCOMPARE(m_service.requestsFor("fileController", "batchUploadFolder").size(), 1);
    const QVector<FakeService::Request> uploads = m_service.requestsFor("fileController", "fileUpload");
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploadedName(uploads.first()), kMark + "-one.txt");
}

// The link inside "inner" points back to the root, so a walk that followed it would not end. The
// walk is called directly, without a dialog or service. It lists what lies below the root but not
// the root itself, which is why one folder is expected, and file entries carry only their parent's
// id.
void tst_DlgUpLoadFile::linkedFoldersAreNotWalked()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("环");
    QVERIFY(writeFile(root + "/inner/" + kMark + "-in.txt", "i"));
    QVERIFY(QFile::link(root, root + "/inner/back"));
    QVector<FolderUploadEntry> folders;
    QVector<FolderUploadEntry> files;
    DlgUpLoadFile::collectFolderEntries(root, "r", folders, files);
    QCOMPARE(folders.size(), 1);
    QCOMPARE(folders.first().name, QString("inner"));
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().parentNodeId, folders.first().id);
    QCOMPARE(files.first().id, QString());
    QVERIFY(DlgUpLoadFile::newNodeId() != DlgUpLoadFile::newNodeId());
}

// Rows are driven purely by signals here. Of the three transfers the one flagged true is a
// download and gets no row, so two remain, with "9" above "7" because the later one is put on top.
void tst_DlgUpLoadFile::rowsFollowUploads()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("第一.pdf");
    const QString second = dir.filePath("第二.pdf");
    QVERIFY(writeFile(first, QByteArray(2048, 'a')));
    QVERIFY(writeFile(second, QByteArray(1024, 'b')));
    DlgUpLoadFile dialog(0, nullptr);
    // isHidden reads the widget's own flag, so it can change although the dialog is never shown;
    // isVisible would stay false throughout.
    QVERIFY(table(dialog)->isHidden());

    emit Global::instance()->signalTransferFile("7", first, false);
    emit Global::instance()->signalTransferFile("8", dir.filePath("下载.pdf"), true);
    emit Global::instance()->signalTransferFile("9", second, false);
    QCOMPARE(table(dialog)->rowCount(), 2);
    QVERIFY(!table(dialog)->isHidden());
    QCOMPARE(row(dialog, 0)->fileId(), QString("9"));
    QCOMPARE(row(dialog, 1)->findChild<QLabel *>("label_totalSize")->text(), formatByteSize(2048));

    // Half of 2048 bytes gives 50 percent and leaves the row unfinished. Reaching the total below
    // finishes it without a separate finished signal.
    emit Global::instance()->signalTrasferProgress(1024, 2048, "7");
    WidUploadFile *seventh = row(dialog, 1);
    QCOMPARE(seventh->findChild<QProgressBar *>("progressBar")->value(), 50);
    QCOMPARE(seventh->findChild<QLabel *>("label_size")->text(), formatByteSize(1024));
    QVERIFY(!seventh->isFinished());
    emit Global::instance()->signalTrasferProgress(2048, 2048, "7");
    QVERIFY(seventh->isFinished());
    QCOMPARE(seventh->findChild<QLabel *>("label_totalSize")->text(), QString("恭喜你,上传成功!"));
    // Finished within its first second: the total size stands for the speed.
    QCOMPARE(seventh->findChild<QLabel *>("label_uploadSpeed")->text(), formatByteSize(2048));

    // The failure path ends a row that never reported progress.
    emit Global::instance()->signalTransferFinished("9", false);
    WidUploadFile *ninth = row(dialog, 0);
    QVERIFY(ninth->isFinished());
    QCOMPARE(ninth->findChild<QLabel *>("label_totalSize")->text(), QString("上传失败!"));
    QCOMPARE(ninth->findChild<QLabel *>("label_uploadIcon")->property("bSucced").toBool(), false);
    QVERIFY(ninth->findChild<QProgressBar *>("progressBar")->isHidden());
}

// A reply closes the dialog only when the box is checked and no row is still running. The replies
// are made by calling the slot directly, since no request is sent. Both transfers use the same
// path, so rows are told apart by id.
void tst_DlgUpLoadFile::autoCloseWaitsForEveryRow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    QVERIFY(writeFile(path, "a"));
    DlgUpLoadFile dialog(0, nullptr);
    dialog.show();
    QVERIFY(dialog.findChild<QCheckBox *>("checkBox_autoClose")->isChecked());
    emit Global::instance()->signalTransferFile("21", path, false);
    emit Global::instance()->signalTransferFile("22", path, false);
    emit Global::instance()->signalTransferFinished("21", true);
    dialog.slotFileUploadReply(true, {});
    QVERIFY(dialog.isVisible());
    // Zero of zero bytes counts as complete, as for an empty file. Otherwise row "22" would stay
    // open and the next reply could not close the dialog.
    emit Global::instance()->signalTrasferProgress(0, 0, "22");
    dialog.slotFileUploadReply(true, {});
    QVERIFY(!dialog.isVisible());

    // The finished rows are still there, so the unchecked box is the only thing that keeps the
    // dialog open this time.
    dialog.show();
    dialog.findChild<QCheckBox *>("checkBox_autoClose")->setChecked(false);
    dialog.slotFileUploadReply(true, {});
    QVERIFY(dialog.isVisible());
}

// Log-out removes finished rows, whether they succeeded or failed, and keeps running ones. From
// the top the rows are "33", "32", "31", so the finished ones lie on both sides of the running
// one: removing row 0 moves "31" from index 2 to 1, which a careless loop would get wrong. The
// table hides only once its last row is gone.
void tst_DlgUpLoadFile::logoutRemovesFinishedRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    QVERIFY(writeFile(path, "a"));
    DlgUpLoadFile dialog(0, nullptr);
    for (const char *id : {"31", "32", "33"})
        emit Global::instance()->signalTransferFile(id, path, false);
    emit Global::instance()->signalTransferFinished("31", true);
    emit Global::instance()->signalTransferFinished("33", false);
    emit Global::instance()->signalLogout();
    QCOMPARE(table(dialog)->rowCount(), 1);
    QCOMPARE(row(dialog, 0)->fileId(), QString("32"));
    QVERIFY(!table(dialog)->isHidden());
    emit Global::instance()->signalTransferFinished("32", true);
    emit Global::instance()->signalLogout();
    QCOMPARE(table(dialog)->rowCount(), 0);
    QVERIFY(table(dialog)->isHidden());
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_DlgUpLoadFile)
#include "tst_DlgUpLoadFile.moc"
