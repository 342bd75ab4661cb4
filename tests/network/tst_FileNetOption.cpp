/*
 * Checks both directions of the file API against a fake service: the names, order and values of
 * the fields sent, and the signal that follows each reply. Version checks and MD5 queries have
 * tests of their own. The ten file actions share two helpers: sendFileAction() makes the call for
 * an action name, and recordSignals() turns each answer into one line of text for the tables to
 * compare. Routes and requests are cleared before each test or row, while the service, sandbox and
 * upload folder last for the whole run.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/MobileFileOption.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The _data() functions hold the reply bodies and expected results; QtTest runs the function of
// the same name once for each row.
class tst_FileNetOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void versionRequestsCarryVersionAndClientType();
    void versionReplyIsReadAsSent_data();
    void versionReplyIsReadAsSent();
    void eachVersionAnswerGivesOneSignal();
    void md5RequestAndReplies_data();
    void md5RequestAndReplies();
    void fileRequestsCarryTheirFieldsInOrder();
    void fileRepliesEmitTheirSignal_data();
    void fileRepliesEmitTheirSignal();

private:
    // Sends the request of one file action; the upload actions send a file.
    void sendFileAction(FileNetOption &option, const QString &actId);
    // One line per signal of the file API, for comparing whole answers.
    void recordSignals(FileNetOption &option, QStringList &signalled);

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_FileNetOption::initTestCase()
{
    QVERIFY(m_service.start());
    // Needs the service to be listening already, so that its address is known before a request is
    // made.
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The same id that the tests pass as allUserId.
    user.allUserId = QStringLiteral("lawyer-1");
    Global::instance()->setUserInfo(user);
}

void tst_FileNetOption::init()
{
    // Without this an answer set up by one row could still serve the next.
    m_service.clearRoutes();
    m_service.clearRequests();
    TipProbe::clearTip();
}

// Uploads leave copies in the upload cache. The pattern ends with the attachment's file name, so
// other entries there are left alone. cacheDir() returns a path that ends with a separator, which
// the joining below relies on.
void tst_FileNetOption::cleanupTestCase()
{
    const QString uploads = cacheDir(QStringLiteral("upload"));
    for (const QString &copy : QDir(uploads).entryList({QStringLiteral("upload-*-fileapi-attachment.txt")}))
        QFile::remove(uploads + copy);
    m_service.stop();
}

void tst_FileNetOption::versionRequestsCarryVersionAndClientType()
{
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::json("{}"));
    FileNetOption option(nullptr);
    int answers = 0;
    // Both version calls share one action and one signal; the clientType field is what tells them
    // apart on the wire.
    connect(&option, &FileNetOption::signalVersion, this, [&] { ++answers; });
    option.checkSoftwareVersion(QStringLiteral("1.0.0.41"));
    option.checkModuleVersion(QStringLiteral("1.0.0"));
    QTRY_COMPARE(answers, 2);

    QStringList clientTypes;
    for (const FakeService::Request &request : m_service.requests()) {
        // The comparison covers order as well as names, so a field that moves fails like one that
        // is missing.
        QCOMPARE(request.fieldNames(),
                 (QStringList{"urlId", "actId", "version", "clientType", "clientFlag"}));
        QCOMPARE(request.header("actionId"), QByteArray("11"));
        clientTypes.append(request.field("version") + QLatin1Char(' ') + request.field("clientType"));
    }
    clientTypes.sort();
    QCOMPARE(clientTypes, (QStringList{"1.0.0 windows_update", "1.0.0.41 windows_new"}));
}

// An update is offered for the exact text "1" and nothing else: "01", " 1" and the number 1 are
// not converted or trimmed. Fields that are missing or of the wrong type come out as empty text.
void tst_FileNetOption::versionReplyIsReadAsSent_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("updateUrl");
    QTest::addColumn<bool>("updateOffered");

    const QByteArray bean = R"("bean":{"version":"1.0.0.42","updateUrl":"http://h/u.zip"})";
    const auto row = [](const char *name, const QByteArray &body, const char *result, const char *version,
                        const char *updateUrl, bool updateOffered) {
        QTest::newRow(name) << body << QString::fromUtf8(result) << QString::fromUtf8(version)
                            << QString::fromUtf8(updateUrl) << updateOffered;
    };
    row("newer release", R"({"result":"1",)" + bean + "}", "1", "1.0.0.42", "http://h/u.zip", true);
    row("current", R"({"result":"0",)" + bean + "}", "0", "1.0.0.42", "http://h/u.zip", false);
    row("leading zero", R"({"result":"01"})", "01", "", "", false);
    row("leading space", R"({"result":" 1"})", " 1", "", "", false);
    row("empty", R"({"result":""})", "", "", "", false);
    // The result is lost because it is a number, yet the bean beside it is still read.
    row("number", R"({"result":1,)" + bean + "}", "", "1.0.0.42", "http://h/u.zip", false);
    // The reverse case: the bean is unusable, but the result still counts as an offer.
    row("bean not an object", R"({"result":"1","bean":"1.0.0.42"})", "1", "", "", true);
    // An unreadable body also gives a signal, with every field empty, so the caller is not left
    // waiting.
    row("not JSON", "<html>502 Bad Gateway</html>", "", "", "", false);
}

void tst_FileNetOption::versionReplyIsReadAsSent()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, result);
    QFETCH(QString, version);
    QFETCH(QString, updateUrl);
    QFETCH(bool, updateOffered);

    // Sent as text instead of JSON, since one of the rows holds an HTML page.
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::text(body));
    FileNetOption option(nullptr);
    QVector<FileNetDefine::VersionInfo> answers;
    connect(&option, &FileNetOption::signalVersion, this,
            [&](const FileNetDefine::VersionInfo &info) { answers.append(info); });
    option.checkSoftwareVersion(QStringLiteral("1.0.0.41"));
    QTRY_COMPARE(answers.size(), 1);

    const FileNetDefine::VersionInfo info = answers.first();
    QCOMPARE(info.result, result);
    QCOMPARE(info.version, version);
    QCOMPARE(info.updateUrl, updateUrl);
    // Ties the row's last column to the comparison that decides about an update, apart from how
    // the text was read.
    QCOMPARE(info.result == QLatin1String("1"), updateOffered);
    // None of the rows sends these fields, so anything in them would be a stray value.
    QVERIFY(info.clientType.isEmpty() && info.content.isEmpty() && info.details.isEmpty() &&
            info.title.isEmpty() && info.url.isEmpty());
}

void tst_FileNetOption::eachVersionAnswerGivesOneSignal()
{
    m_service.onAction("softwareVersionController", "checkSoftwareVersion",
                       FakeService::Reply::json(R"({"result":"0","bean":{"clientType":"windows_new",)"
                                                R"("content":"c","details":"d","title":"t","url":"u"}})"));
    FileNetOption option(nullptr);
    QVector<FileNetDefine::VersionInfo> answers;
    connect(&option, &FileNetOption::signalVersion, this,
            [&](const FileNetDefine::VersionInfo &info) { answers.append(info); });
    option.checkSoftwareVersion(QStringLiteral("1.0.0.41"));
    // The same request again while the first is still unanswered: the two must not be merged into
    // one answer.
    option.checkSoftwareVersion(QStringLiteral("1.0.0.41"));
    QTRY_COMPARE(answers.size(), 2);
    // Time for a surplus signal to arrive before the count is checked again.
    TestEnv::settle(50);
    QCOMPARE(answers.size(), 2);
    QCOMPARE(answers.first().clientType, QStringLiteral("windows_new"));
    QCOMPARE(answers.first().content, QStringLiteral("c"));
    QCOMPARE(answers.first().details, QStringLiteral("d"));
    QCOMPARE(answers.first().title, QStringLiteral("t"));
    QCOMPARE(answers.first().url, QStringLiteral("u"));
}

// What makes a reply unreadable is a missing allFileId. An MD5 sent as a number merely becomes
// empty, while a valid MD5 without an allFileId still counts as unreadable.
void tst_FileNetOption::md5RequestAndReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("allFileId");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<bool>("unreadable");
    const auto row = [](const char *name, const QByteArray &body, const char *allFileId, const char *md5,
                        bool unreadable) {
        QTest::newRow(name) << body << QString::fromUtf8(allFileId) << QString::fromUtf8(md5) << unreadable;
    };
    row("answer", R"({"allFileId":"f-1","result":"0cc175b9c0f1b6a831c399e269772661"})", "f-1",
        "0cc175b9c0f1b6a831c399e269772661", false);
    row("md5 as a number", R"({"allFileId":"f-1","result":5})", "f-1", "", false);
    row("no allFileId", R"({"result":"abc"})", "", "abc", true);
    row("not JSON", "Internal error", "", "", true);
}

void tst_FileNetOption::md5RequestAndReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, allFileId);
    QFETCH(QString, md5);
    QFETCH(bool, unreadable);

    m_service.onAction("mobileFileController", "getFileMd5", FakeService::Reply::text(body));
    MobileFileOption option(nullptr);
    // The info signal comes with every reply, readable or not; the second signal is an addition
    // for unreadable ones.
    QSignalSpy info(&option, &MobileFileOption::signalFileMD5Info);
    QSignalSpy failed(&option, &MobileFileOption::signalFileMD5Unreadable);
    option.getFileMd5(QStringLiteral("lawyer-1"), QStringLiteral("f-1"));
    QTRY_COMPARE(info.size(), 1);

    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "allFileId", "clientFlag"}));
    QCOMPARE(request.field("allUserId"), QStringLiteral("lawyer-1"));
    QCOMPARE(request.field("allFileId"), QStringLiteral("f-1"));
    QCOMPARE(request.header("actionId"), QByteArray("0"));

    QCOMPARE(info.first().at(0).toString(), allFileId);
    QCOMPARE(info.first().at(1).toString(), md5);
    // Checked without a further wait, so both signals have to come from handling the same reply.
    QCOMPARE(failed.size(), unreadable ? 1 : 0);
    // Carries the id that was asked for. The reply cannot supply it, as allFileId is empty in
    // these rows.
    if (unreadable)
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("f-1"));
}

// Picks the call by action name and gives it fixed arguments, which
// fileRequestsCarryTheirFieldsInOrder() looks for in the requests. An unknown name sends nothing,
// and the calling test then fails in its wait. A new action needs a branch here and an entry in
// that test's list.
void tst_FileNetOption::sendFileAction(FileNetOption &option, const QString &actId)
{
    const QString file = m_dir.filePath(QStringLiteral("fileapi-attachment.txt"));
    QFile attachment(file);
    if (attachment.open(QIODevice::WriteOnly))
        attachment.write("content");
    // Closing flushes the text, so an upload started below reads the complete file.
    attachment.close();
    const QString me = QStringLiteral("lawyer-1");
    if (actId == QLatin1String("templateUpload"))
        option.templateUpload("law_case_doc", me, "case-1", "node-1", "docx", QStringLiteral("新文档"),
                              "lawCaseDoc");
    else if (actId == QLatin1String("copeFile"))
        option.copeFile("law_case_doc", "knowledge_doc", me, "case-1", "cat-1", "node-1",
                        QStringList{"f-1", "f-2"}, "lawCaseDoc");
    else if (actId == QLatin1String("cutFile"))
        option.cutFile("law_case_doc", "knowledge_doc", me, "case-1", "cat-1", "node-1", QStringList(),
                       "lawCaseDoc");
    else if (actId == QLatin1String("addFolder"))
        option.addFolder("law_case_doc", QStringLiteral("证据"), me, "case-1", "node-1", "lawCaseDoc");
    else if (actId == QLatin1String("batchUploadFolder"))
        option.batchUploadFolder(
            me, "law_case_doc", "lawCaseDoc", "case-1",
            {{"local-1", "node-1", QStringLiteral("一审")}, {"local-2", "local-1", "b\"c"}});
    else if (actId == QLatin1String("modifyFileOrFolder"))
        option.modifyFileOrFolder("law_case_doc", "new name", me, "case-1", "node-1", "f-1", "lawCaseDoc");
    else if (actId == QLatin1String("deleteFile"))
        option.deleteFile("law_case_doc", me, "case-1", QVector<QString>{"f-1", "f-2"});
    else if (actId == QLatin1String("fileUpload"))
        option.fileUpload(me, "case-1", "", "node-1", "law_case_doc", {file}, "lawCaseDoc");
    else if (actId == QLatin1String("fileUploadUpdate"))
        option.fileUploadUpdate(me, "f-1", "all-1", {file});
    else if (actId == QLatin1String("updateFileRemark"))
        option.updateFileRemark("law_case_doc", "f-1", QStringLiteral("备注 & more"));
}

// Connects every reply signal, not just the expected one, so a wrong signal shows up as an extra
// or different line. The lines are added to the caller's list, which has to live as long as option
// can still emit.
void tst_FileNetOption::recordSignals(FileNetOption &option, QStringList &signalled)
{
    // This helper and the next are local to the function but used by lambdas that run after it
    // returns. That is why the connections capture them by copy; by reference they would dangle.
    const auto yes = [](bool flag) {
        return flag ? QStringLiteral("true") : QStringLiteral("false");
    };
    // Joins the ids with a plus sign: two files give "d-1+d-2", and no files leave the brackets
    // empty.
    const auto ids = [](const QVector<Network::CaseFile> &files) {
        QStringList list;
        for (const Network::CaseFile &file : files)
            list.append(file.id);
        return list.join(QLatin1Char('+'));
    };
    connect(&option, &FileNetOption::signalAddFileReply, this,
            [&, yes](const Network::CaseFile &file, bool result) {
                signalled.append(QStringLiteral("add %1 %2").arg(file.id, yes(result)));
            });
    connect(&option, &FileNetOption::signalPasteReply, this,
            [&, yes, ids](bool result, const QVector<Network::CaseFile> &files, int type) {
                // The first arg() fills %1 and %2 together, which leaves %3 for the number: 0 for
                // a copy, 1 for a move.
                signalled.append(QStringLiteral("paste %1 [%2] %3").arg(yes(result), ids(files)).arg(type));
            });
    connect(&option, &FileNetOption::signalBatchUploadFolderReply, this,
            [&, yes](bool result) { signalled.append(QStringLiteral("batch %1").arg(yes(result))); });
    connect(&option, &FileNetOption::signalModifyFileOrFolderReply, this,
            [&, yes](const Network::CaseFile &file, bool result, const QString &msg) {
                // Filled in one pass, so a "%1" inside the service's message would stay as it is.
                // With an empty message the line ends in a space, which the table rows include.
                signalled.append(QStringLiteral("modify %1 %2 %3").arg(file.id, yes(result), msg));
            });
    connect(&option, &FileNetOption::signalDeleteFileReply, this,
            [&, yes](const QStringList &deleted, bool result) {
                signalled.append(
                    QStringLiteral("delete [%1] %2").arg(deleted.join(QLatin1Char('+')), yes(result)));
            });
    connect(&option, &FileNetOption::signalFileUploadReply, this,
            [&, yes, ids](bool result, const QVector<Network::CaseFile> &files) {
                signalled.append(QStringLiteral("upload %1 [%2]").arg(yes(result), ids(files)));
            });
    connect(&option, &FileNetOption::signalFileUploadUpdateReply, this,
            [&, yes](bool result, const Network::CaseFile &file, const QString &md5) {
                signalled.append(QStringLiteral("update %1 %2 %3").arg(yes(result), file.id, md5));
            });
    connect(&option, &FileNetOption::signalUpdateFileRemarkReply, this,
            [&, yes](bool result) { signalled.append(QStringLiteral("remark %1").arg(yes(result))); });
}

void tst_FileNetOption::fileRequestsCarryTheirFieldsInOrder()
{
    // Every action gets the same empty answer, since only the requests matter here.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    FileNetOption option(nullptr);
    // The order is part of the test: the position in this list plus one is the expected actionId,
    // from 1 for templateUpload to 10 for updateFileRemark.
    const QStringList actions = {"templateUpload",    "copeFile",           "cutFile",    "addFolder",
                                 "batchUploadFolder", "modifyFileOrFolder", "deleteFile", "fileUpload",
                                 "fileUploadUpdate",  "updateFileRemark"};
    for (const QString &actId : actions)
        sendFileAction(option, actId);
    QVERIFY(m_service.waitForRequests(actions.size()));

    // The requests can arrive in any order, so they are looked up by action. A second request for
    // an action would replace the first, and the size comparison shows that ten different actions
    // came in.
    QMap<QString, FakeService::Request> byAction;
    for (const FakeService::Request &request : m_service.requests()) {
        QCOMPARE(request.urlId(), QStringLiteral("fileController"));
        byAction.insert(request.actId(), request);
    }
    QCOMPARE(byAction.size(), actions.size());
    // For an action that never arrived value() gives an empty request, so the comparison fails on
    // an empty list.
    const auto names = [&](const char *actId) {
        return byAction.value(actId).fieldNames();
    };
    const auto number = [&](const char *actId) {
        return byAction.value(actId).header("actionId").toInt();
    };
    const QStringList head = {"urlId", "actId"};

    QCOMPARE(names("templateUpload"),
             (head + QStringList{"tableName", "allUserId", "moduleId", "parentNodeId", "fileFormat",
                                 "fileName", "fileModule", "clientFlag"}));
    QCOMPARE(byAction.value("templateUpload").field("fileName"), QStringLiteral("新文档"));
    // The tail that copy and move have in common. The id fields stand before it, one for each
    // file: the copy passes two ids and sends two, the move passes an empty list and sends none.
    const QStringList paste = {"fromTableName", "toTableName", "moduleId",  "knowledge_doc_category_id",
                               "parentNodeId",  "fileModule",  "clientFlag"};
    QCOMPARE(names("copeFile"), (head + QStringList{"allUserId", "id", "id"} + paste));
    QCOMPARE(byAction.value("copeFile").fields("id"), (QStringList{"f-1", "f-2"}));
    QCOMPARE(names("cutFile"), (head + QStringList{"allUserId"} + paste));
    QCOMPARE(names("addFolder"), (head + QStringList{"allUserId", "tableName", "name", "lawCaseId",
                                                     "parentNodeId", "fileModule", "clientFlag"}));
    QCOMPARE(names("batchUploadFolder"), (head + QStringList{"allUserId", "tableName", "fileModule",
                                                             "moduleId", "fileData", "clientFlag"}));
    // The folder list travels as one compact JSON text with its keys in alphabetical order. The
    // quote in the second name has to be escaped, the Chinese name stays readable, and the second
    // folder names the first one's local id as its parent.
    QCOMPARE(byAction.value("batchUploadFolder").field("fileData"),
             QStringLiteral("[{\"id\":\"local-1\",\"name\":\"一审\",\"parentNodeId\":\"node-1\"},"
                            "{\"id\":\"local-2\",\"name\":\"b\\\"c\",\"parentNodeId\":\"local-1\"}]"));
    QCOMPARE(names("modifyFileOrFolder"),
             (head + QStringList{"allUserId", "tableName", "name", "lawCaseId", "parentNodeId", "id",
                                 "fileModule", "clientFlag"}));
    QCOMPARE(names("deleteFile"),
             (head + QStringList{"allUserId", "tableName", "lawCaseId", "id", "id", "clientFlag"}));
    QCOMPARE(byAction.value("deleteFile").fields("id"), (QStringList{"f-1", "f-2"}));
    // The attached file is not among the names; the list holds the form values alone.
    QCOMPARE(names("fileUpload"),
             (head + QStringList{"allUserId", "tableName", "moduleId", "knowledge_doc_category_id",
                                 "parentNodeId", "fileModule", "clientFlag"}));
    QCOMPARE(names("fileUploadUpdate"), (head + QStringList{"allUserId", "allFileId", "id", "clientFlag"}));
    QCOMPARE(names("updateFileRemark"), (head + QStringList{"tableName", "id", "description", "clientFlag"}));
    // The ampersand and the Chinese characters have to survive the form encoding unchanged.
    QCOMPARE(byAction.value("updateFileRemark").field("description"), QStringLiteral("备注 & more"));

    for (int i = 0; i < actions.size(); ++i)
        QCOMPARE(number(actions.at(i).toUtf8().constData()), i + 1);

    // The upload is recorded for the transfer window, the re-upload is not.
    QVERIFY(byAction.value("fileUpload").hasHeader("dataBaseId"));
    QVERIFY(!byAction.value("fileUploadUpdate").hasHeader("dataBaseId"));

    // An empty folder list sends no "fileData".
    m_service.clearRequests();
    option.batchUploadFolder("lawyer-1", "law_case_doc", "lawCaseDoc", "case-1", {});
    // The requests were cleared just before, so this waits for the new one and lastRequest()
    // cannot be an older one.
    QVERIFY(m_service.waitForRequests(1));
    QVERIFY(!m_service.lastRequest().hasField("fileData"));
}

// The last column is the line recordSignals() writes. Empty values leave two spaces in a row or
// one at the end, so the spaces in these texts matter.
void tst_FileNetOption::fileRepliesEmitTheirSignal_data()
{
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("signalled");

    const QByteArray bean = R"("bean":{"id":"n-1"})";
    // The 7 in the middle is not an object and is skipped without losing the entries around it.
    const QByteArray docs = R"("knowledgeDocList":[{"id":"d-1"},7,{"id":"d-2"}])";
    const auto row = [](const char *name, const char *actId, const QByteArray &body,
                        const QString &signalled) {
        QTest::newRow(name) << QString::fromLatin1(actId) << body << signalled;
    };
    row("add folder", "addFolder", R"({"result":true,)" + bean + "}", "add n-1 true");
    // Adding a folder takes the JSON value true and not the text "true"; copying, batch folders
    // and remarks accept the text as well. The file is still passed on with the false result.
    row("add folder, text true", "addFolder", R"({"result":"true",)" + bean + "}", "add n-1 false");
    // The body has no file in it, so the id is empty and the signal reports a failure.
    row("template, not JSON", "templateUpload", "<html>", "add  false");
    row("copy", "copeFile", R"({"result":"true",)" + docs + "}", "paste true [d-1+d-2] 0");
    row("move", "cutFile", R"({"result":true})", "paste true [] 1");
    // An object in place of the list counts as no files, and the success flag is kept.
    row("move, list not an array", "cutFile", R"({"result":true,"knowledgeDocList":{"id":"x"}})",
        "paste true [] 1");
    row("batch folders, text true", "batchUploadFolder", R"({"result":"true"})", "batch true");
    // The number 1 is not taken for true.
    row("batch folders, number", "batchUploadFolder", R"({"result":1})", "batch false");
    row("rename", "modifyFileOrFolder", R"({"result":true,)" + bean + "}", "modify n-1 true ");
    // A refused rename passes on the service's message but not the file, although the reply
    // contains one; compare the id in the row above.
    row("rename refused", "modifyFileOrFolder", R"({"result":false,"msg":"名称重复",)" + bean + "}",
        QStringLiteral("modify  false 名称重复"));
    row("rename, not JSON", "modifyFileOrFolder", "oops", "modify  false ");
    // Unlike the 7 in a file list, the number here is kept as an empty id, which shows as two plus
    // signs in a row.
    row("delete", "deleteFile", R"({"result":true,"ids":["f-1",2,"f-2"]})", "delete [f-1++f-2] true");
    row("delete without ids", "deleteFile", R"({"result":true})", "delete [] true");
    row("upload", "fileUpload", R"({"result":true,)" + docs + "}", "upload true [d-1+d-2]");
    row("upload, not JSON", "fileUpload", "", "upload false []");
    row("re-upload", "fileUploadUpdate", R"({"result":true,"md5":"abc",)" + bean + "}",
        "update true n-1 abc");
    // An MD5 of the wrong type becomes empty and does not turn the success into a failure.
    row("re-upload, md5 a number", "fileUploadUpdate", R"({"result":true,"md5":5})", "update true  ");
    row("remark", "updateFileRemark", R"({"result":"true"})", "remark true");
    row("remark, missing result", "updateFileRemark", R"({})", "remark false");
}

void tst_FileNetOption::fileRepliesEmitTheirSignal()
{
    QFETCH(QString, actId);
    QFETCH(QByteArray, body);
    QFETCH(QString, signalled);

    // The body is captured by copy because the service keeps this function beyond the end of the
    // test row.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::text(body); });
    FileNetOption option(nullptr);
    QStringList received;
    // Connected before the request goes out, so no signal can be missed.
    recordSignals(option, received);
    sendFileAction(option, actId);
    QTRY_COMPARE(received.size(), 1);
    // Waits a little longer, so that a second signal would lengthen the list and fail the
    // comparison below.
    TestEnv::settle(20);
    QCOMPARE(received, QStringList{signalled});
}

QTEST_MAIN(tst_FileNetOption)
#include "tst_FileNetOption.moc"
