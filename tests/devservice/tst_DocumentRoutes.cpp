/*
 * Starts the service anew for each test, posts form or multipart requests to it, and compares the
 * parsed answers with fixed expected names, ids and flags. The small helpers build the request
 * fields; nodes() and upload() send them and turn the JSON answer into file rows or an object. A
 * typical test changes something through one action and then lists the folder or fetches the url
 * again, so the stored state is checked as well as the answer. The expected lists are exact and
 * depend on the service's starting data, so a change to that data, or state kept between tests,
 * would break them.
 */
#include "network/net/NetworkDefine.h"
#include "network/net/SharedReaders.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

namespace {

using Fields = DevServiceProcess::Fields;

// Fields is an ordered list of name and value pairs, so + puts the routing pair in front and keeps
// the caller's pairs in their order. A name may occur more than once.
Fields knowledge(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "knowledgeDocController"}, {"actId", actId}} + fields;
}

Fields files(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "fileController"}, {"actId", actId}} + fields;
}

// Fixed to case c1001, with an empty keyword and order. The tests pass "0" as parentNodeId for the
// top level of the case and a folder's id for what lies inside it.
Fields caseDocs(const QString &user, const QString &parentNodeId)
{
    return Fields{{"urlId", "lawCaseController"},
                  {"actId", "getLawCaseDocList"},
                  {"allUserId", user},
                  {"lawCaseId", "c1001"},
                  {"parentNodeId", parentNodeId},
                  {"keyword", ""},
                  {"order", ""},
                  {"fileModule", "lawCaseDoc"}};
}

// Keeps the order of the answer, so a comparison with a QStringList checks the sorting of a folder
// as well as its contents.
QStringList names(const QVector<Network::CaseFile> &nodes)
{
    QStringList list;
    for (const Network::CaseFile &node : nodes)
        list << node.name;
    return list;
}

} // namespace

// Drives the file uploads, folder trees and knowledge documents of the real
// torvale-devservice program and reads the answers with the client's readers.
class tst_DocumentRoutes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test slot below. The tests count on a
    // fresh start: folderTreeJoinsTheCaseTree adds a folder at the top of c1001, yet
    // strangersAddNothing, which runs after it, expects just the three original entries there.
    void init();
    void cleanup();

    void knowledgeFoldersAndTree();
    void uploadIsKeptAndServed();
    void folderTreeJoinsTheCaseTree();
    void strangersAddNothing();
    void fileOperationsChangeTheTree();
    void operationsNeedAKnownTable();
    void caseFolderTreeHoldsFoldersOnly();
    void editedDocumentsGoBackWithTheirRow();
    void newOfficeDocumentsAreBlankDocuments();

private:
    // An answer that is not a JSON array gives an empty list here. Callers therefore compare the
    // names or the size before they rely on first(), or index a listing whose content is already
    // known.
    QVector<Network::CaseFile> nodes(const Fields &fields)
    {
        QVector<Network::CaseFile> list;
        parseCaseFileList(m_service.postForm(fields).array(), list);
        return list;
    }
    // A multipart post as the request layer sends an upload.
    QJsonObject upload(const Fields &fields, const QString &fileName, const QByteArray &content)
    {
        // The multipart body must stay alive until the request is done, because the network
        // manager reads from it while sending. It goes on the heap for that reason and is handed
        // to the reply below.
        auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // The form fields go in first and the file part last. clientFlag is added here so that no
        // test has to repeat it.
        for (const auto &field : fields + Fields{{"clientFlag", "windows"}}) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition",
                              QStringLiteral("form-data;name=\"%1\"").arg(field.first).toUtf8());
            part.setBody(field.second.toUtf8());
            multipart->append(part);
        }
        QHttpPart file;
        // The header is written raw as UTF-8 bytes, which lets Chinese file names reach the
        // service unchanged.
        file.setRawHeader(
            "Content-Disposition",
            QStringLiteral("form-data; name=\"uploaded_file\"; filename=\"%1\"").arg(fileName).toUtf8());
        file.setBody(content);
        multipart->append(file);
        QNetworkReply *reply = m_service.network().post(
            QNetworkRequest(QUrl(m_service.baseUrl() + QStringLiteral("/vkq/mobile/enter"))), multipart);
        // From here the reply owns the body, so deleting the reply frees both.
        multipart->setParent(reply);
        // No event loop runs between post() and this line, so the spy is in place before the
        // finished signal can be delivered.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // wait() returns as soon as the signal arrives or when the timeout runs out. The check
        // before it avoids sitting out the whole timeout for a reply that is already finished.
        if (!reply->isFinished())
            finished.wait(DevServiceProcess::timeoutMs);
        // Deletion is only scheduled for a later pass of the event loop, so the reply can still be
        // read in the next statement. An answer that is not a JSON object becomes an empty object,
        // in which "result" reads as false.
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    // The one service object used by all tests; init() starts it and cleanup() stops it.
    DevServiceProcess m_service;
};

void tst_DocumentRoutes::init()
{
    // If the start fails, Qt Test records the failure with the service's own error text and skips
    // the test slot, so no test runs against a dead service.
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_DocumentRoutes::cleanup()
{
    m_service.stop();
}

void tst_DocumentRoutes::knowledgeFoldersAndTree()
{
    // The top of the knowledge tree is asked for with an empty parentNodeId, unlike the case
    // lists, which use "0".
    const Fields top{{"allUserId", "u1001"}, {"keyword", ""}, {"order", ""}, {"parentNodeId", ""}};
    // The folder comes first and the document second. Code further down relies on this when it
    // takes the PDF with at(1).
    QCOMPARE(names(nodes(knowledge("getKnowledgeDocCategory", top))),
             (QStringList{"合同范本", "常用法规汇编.pdf"}));
    const QVector<Network::CaseFile> folder = nodes(
        knowledge("getKnowledgeDocCategory",
                  {{"allUserId", "u1001"}, {"keyword", "劳动"}, {"order", ""}, {"parentNodeId", "k1"}}));
    QCOMPARE(names(folder), QStringList{"劳动合同"});
    // isFile is a text flag, "Y" for a document and "N" for a folder. QCOMPARE needs both sides to
    // have the same type, hence the QString.
    QCOMPARE(folder.first().isFile, QString("N"));

    // The folder tree holds folders only; the documents are listed by folder.
    const QVector<Network::CaseFile> tree =
        nodes(knowledge("getAllLawCaseDocList", {{"allUserId", "u1001"}}));
    // The PDF that stands beside this folder in the listing above must be missing here.
    QCOMPARE(names(tree), QStringList{"合同范本"});
    QCOMPARE(names(tree.first().childrenDocList), QStringList{"劳动合同"});
    QVERIFY(tree.first().childrenDocList.first().childrenDocList.isEmpty());
    const Network::CaseFile pdf = nodes(knowledge("getKnowledgeDocCategory", top)).at(1);
    QCOMPARE(pdf.format, QString(".pdf"));
    // The url is absolute and starts with the address of the running service, so it can be passed
    // to get() as it stands.
    QVERIFY(pdf.url.startsWith(m_service.baseUrl()));
    QVERIFY(!m_service.get(pdf.url).isEmpty());

    // Another user has a repository of their own.
    QCOMPARE(names(nodes(knowledge("getAllLawCaseDocList", {{"allUserId", "u1002"}}))),
             QStringList{"劳动争议文书"});
}

void tst_DocumentRoutes::uploadIsKeptAndServed()
{
    // The zero byte in the middle is deliberate: code that treats the content as a C string would
    // cut it off there.
    static const char raw[] = "第一行\n二进制\0内容";
    // sizeof counts the inner zero byte and the closing one, and the - 1 drops only the latter. In
    // UTF-8 that gives 9 + 1 + 9 + 1 + 6 = 26 bytes, where strlen would stop at 19.
    const QByteArray content(raw, sizeof(raw) - 1);
    // For a knowledge document moduleId stays empty and the target is given by the table and the
    // folder k3. The upload into a case further down fills moduleId with the case id instead.
    const QJsonObject reply = upload({{"urlId", "fileController"},
                                      {"actId", "fileUpload"},
                                      {"allUserId", "u1001"},
                                      {"moduleId", ""},
                                      {"knowledge_doc_category_id", ""},
                                      {"parentNodeId", "k3"},
                                      {"tableName", "knowledge_doc"},
                                      {"fileModule", ""}},
                                     "补充协议.docx", content);
    QVERIFY(reply.value("result").toBool());
    QVector<Network::CaseFile> created;
    parseCaseFileList(reply.value("knowledgeDocList").toArray(), created);
    // The answer is a list even for a single upload. Checking its size first makes the calls to
    // first() below valid.
    QCOMPARE(created.size(), 1);
    QCOMPARE(created.first().name, QString("补充协议.docx"));
    QCOMPARE(created.first().format, QString(".docx"));
    QCOMPARE(created.first().isFile, QString("Y"));
    QCOMPARE(created.first().size, content.size());
    // Fetching the document again compares it byte for byte, including what follows the zero byte.
    QCOMPARE(m_service.get(created.first().url), content);

    const QVector<Network::CaseFile> folder =
        nodes(knowledge("getKnowledgeDocCategory",
                        {{"allUserId", "u1001"}, {"keyword", ""}, {"order", ""}, {"parentNodeId", "k3"}}));
    QCOMPARE(names(folder), (QStringList{"劳动合同范本.pdf", "补充协议.docx"}));

    // Into a case folder, for a member of the case.
    const QJsonObject intoCase = upload({{"urlId", "fileController"},
                                         {"actId", "fileUpload"},
                                         {"allUserId", "u1003"},
                                         {"moduleId", "c1001"},
                                         {"knowledge_doc_category_id", ""},
                                         {"parentNodeId", "d1"},
                                         {"tableName", "law_case_doc"},
                                         {"fileModule", "lawCaseDoc"}},
                                        "答辩状.pdf", "pdf");
    QVERIFY(intoCase.value("result").toBool());
    // u1003 uploaded the file and u1001 lists the folder, so this also shows that members of a
    // case see one shared tree. The new file stands after the existing ones.
    QCOMPARE(names(nodes(caseDocs("u1001", "d1"))),
             (QStringList{"起诉状.docx", "证据目录.pdf", "答辩状.pdf"}));
}

void tst_DocumentRoutes::folderTreeJoinsTheCaseTree()
{
    // The folders travel as JSON text inside one ordinary form field. The rows are flat and linked
    // by parentNodeId: f-root hangs on "0", the top of the case, while f-sub and f-two hang on
    // f-root.
    const QString fileData = QStringLiteral(R"([{"id":"f-root","parentNodeId":"0","name":"新卷宗"},)"
                                            R"({"id":"f-sub","parentNodeId":"f-root","name":"证据"},)"
                                            R"({"id":"f-two","parentNodeId":"f-root","name":"笔录"}])");
    const QJsonObject reply = m_service
                                  .postForm(files("batchUploadFolder", {{"allUserId", "u1001"},
                                                                        {"tableName", "law_case_doc"},
                                                                        {"fileModule", "lawCaseDoc"},
                                                                        {"moduleId", "c1001"},
                                                                        {"fileData", fileData}}))
                                  .object();
    QVERIFY(reply.value("result").toBool());
    QVERIFY(names(nodes(caseDocs("u1001", "0"))).contains("新卷宗"));
    // Asking for f-root works only because the service keeps the ids sent by the client; new ids
    // would leave this list empty.
    const QVector<Network::CaseFile> inside = nodes(caseDocs("u1001", "f-root"));
    QCOMPARE(names(inside), (QStringList{"证据", "笔录"}));
    QCOMPARE(inside.first().isFile, QString("N"));
    // The uploaded rows carry no case id, so this value must come from the moduleId of the
    // request.
    QCOMPARE(inside.first().lawCaseId, QString("c1001"));

    // Text that cannot be parsed must be answered with a false result. The other fields are the
    // same as in the accepted request, so only fileData can be the cause.
    QVERIFY(!m_service
                 .postForm(files("batchUploadFolder", {{"allUserId", "u1001"},
                                                       {"tableName", "law_case_doc"},
                                                       {"fileModule", "lawCaseDoc"},
                                                       {"moduleId", "c1001"},
                                                       {"fileData", "not json"}}))
                 .object()
                 .value("result")
                 .toBool());
}

void tst_DocumentRoutes::strangersAddNothing()
{
    const QJsonObject refused = upload({{"urlId", "fileController"},
                                        {"actId", "fileUpload"},
                                        {"allUserId", "u-stranger"},
                                        {"moduleId", "c1001"},
                                        {"knowledge_doc_category_id", ""},
                                        {"parentNodeId", "0"},
                                        {"tableName", "law_case_doc"},
                                        {"fileModule", "lawCaseDoc"}},
                                       "x.txt", "x");
    QVERIFY(!refused.value("result").toBool());
    const QJsonObject folder =
        m_service
            .postForm(
                files("batchUploadFolder", {{"allUserId", "u-stranger"},
                                            {"tableName", "law_case_material_doc"},
                                            {"fileModule", ""},
                                            {"moduleId", "c1001"},
                                            {"fileData", R"([{"id":"s","parentNodeId":"0","name":"s"}])"}}))
            .object();
    QVERIFY(!folder.value("result").toBool());
    // A missing result also reads as false, so the refusal alone proves little. The full list of
    // the top level shows that x.txt was not stored.
    QCOMPARE(names(nodes(caseDocs("u1001", "0"))),
             (QStringList{"起诉材料", "委托合同.pdf", "庭审笔录.docx"}));
}

// Creating, renaming, copying, moving, deleting and remarks over the stored
// case tree, and the MD5 a working-copy download asks for first.
void tst_DocumentRoutes::fileOperationsChangeTheTree()
{
    // The steps of this test build on each other: made.id is the target folder for the documents
    // created, copied and moved below, and word.id is later renamed and then deleted.
    const QJsonObject folder = m_service
                                   .postForm(files("addFolder", {{"allUserId", "u1001"},
                                                                 {"tableName", "law_case_doc"},
                                                                 {"name", "新建文件夹"},
                                                                 {"lawCaseId", "c1001"},
                                                                 {"parentNodeId", "0"},
                                                                 {"fileModule", "lawCaseDoc"}}))
                                   .object();
    QVERIFY(folder.value("result").toBool());
    const Network::CaseFile made = parseCaseFile(folder.value("bean").toObject());
    QCOMPARE(made.isFile, QString("N"));
    const Network::CaseFile word =
        parseCaseFile(m_service
                          .postForm(files("templateUpload", {{"tableName", "law_case_doc"},
                                                             {"allUserId", "u1001"},
                                                             {"moduleId", "c1001"},
                                                             {"parentNodeId", made.id},
                                                             {"fileFormat", ".doc"},
                                                             {"fileName", "新建Word文档"},
                                                             {"fileModule", "lawCaseDoc"}}))
                          .object()
                          .value("bean")
                          .toObject());
    // The stored name is fileName and fileFormat joined: "新建Word文档" + ".doc".
    QCOMPARE(word.name, QString("新建Word文档.doc"));
    QCOMPARE(word.parentNodeId, made.id);
    QVERIFY(word.url.startsWith(m_service.baseUrl()));
    // A second one of the same name gets a name of its own.
    QCOMPARE(parseCaseFile(m_service
                               .postForm(files("templateUpload", {{"tableName", "law_case_doc"},
                                                                  {"allUserId", "u1001"},
                                                                  {"moduleId", "c1001"},
                                                                  {"parentNodeId", made.id},
                                                                  {"fileFormat", ".doc"},
                                                                  {"fileName", "新建Word文档"},
                                                                  {"fileModule", "lawCaseDoc"}}))
                               .object()
                               .value("bean")
                               .toObject())
                 .name,
             QString("新建Word文档(1).doc"));

    // The order of these pairs matters, because the variants below change them by position: index
    // 1 is tableName and index 2 is name.
    const Fields rename{{"allUserId", "u1001"},      {"tableName", "law_case_doc"}, {"name", "起诉状.doc"},
                        {"lawCaseId", "c1001"},      {"parentNodeId", made.id},     {"id", word.id},
                        {"fileModule", "lawCaseDoc"}};
    QCOMPARE(m_service.postForm(files("modifyFileOrFolder", rename))
                 .object()
                 .value("bean")
                 .toObject()
                 .value("name"),
             QJsonValue("起诉状.doc"));
    Fields clash = rename;
    // This name belongs to the second document in the same folder, so renaming the first one to it
    // has to be refused.
    clash[2].second = "新建Word文档(1).doc";
    const QJsonObject refused = m_service.postForm(files("modifyFileOrFolder", clash)).object();
    QVERIFY(!refused.value("result").toBool());
    QCOMPARE(refused.value("msg").toString(), QString("名称已存在"));
    // Only the three document tables can be reached by name.
    for (const char *table : {"user", "law_case", ""}) {
        // Each pass starts from a fresh copy of the valid request, so only the two values set
        // below differ.
        Fields foreign = rename;
        foreign[1].second = table;
        // A name not used in the folder, so that a name clash cannot be the reason for the
        // refusal.
        foreign[2].second = "别处.doc";
        QVERIFY(!m_service.postForm(files("modifyFileOrFolder", foreign)).object().value("result").toBool());
    }

    // Copy the contract into the new folder, move the trial notes there.
    const QJsonObject copied = m_service
                                   .postForm(files("copeFile", {{"allUserId", "u1001"},
                                                                {"id", "d4"},
                                                                {"fromTableName", "law_case_doc"},
                                                                {"toTableName", "law_case_doc"},
                                                                {"moduleId", "c1001"},
                                                                {"knowledge_doc_category_id", ""},
                                                                {"parentNodeId", made.id},
                                                                {"fileModule", "lawCaseDoc"}}))
                                   .object();
    QVERIFY(copied.value("result").toBool());
    // The copy must be a row with an id of its own; the same id would mean that the original was
    // handed back.
    QVERIFY(copied.value("knowledgeDocList").toArray().at(0).toObject().value("id").toString() != "d4");
    QVERIFY(m_service
                .postForm(files("cutFile", {{"allUserId", "u1001"},
                                            {"id", "d5"},
                                            {"fromTableName", "law_case_doc"},
                                            {"toTableName", "law_case_doc"},
                                            {"moduleId", "c1001"},
                                            {"knowledge_doc_category_id", ""},
                                            {"parentNodeId", made.id},
                                            {"fileModule", "lawCaseDoc"}}))
                .object()
                .value("result")
                .toBool());
    // Renaming leaves the first document in its place, and the copied contract and the moved notes
    // follow in the order in which they arrived.
    QCOMPARE(names(nodes(caseDocs("u1001", made.id))),
             (QStringList{"起诉状.doc", "新建Word文档(1).doc", "委托合同.pdf", "庭审笔录.docx"}));
    // The moved document must also be gone from its old folder, which is what sets cutFile apart
    // from copeFile.
    QVERIFY(!names(nodes(caseDocs("u1001", "0"))).contains("庭审笔录.docx"));

    // The id field is sent twice to delete several rows in one request. "nothing" matches no row,
    // and the answer lists only the ids that were really deleted, here just word.id.
    const QJsonObject deleted = m_service
                                    .postForm(files("deleteFile", {{"allUserId", "u1001"},
                                                                   {"tableName", "law_case_doc"},
                                                                   {"lawCaseId", "c1001"},
                                                                   {"id", word.id},
                                                                   {"id", "nothing"}}))
                                    .object();
    QCOMPARE(deleted.value("ids").toArray(), QJsonArray{word.id});
    QVERIFY(!names(nodes(caseDocs("u1001", made.id))).contains("起诉状.doc"));

    QVERIFY(m_service
                .postForm(files("updateFileRemark",
                                {{"tableName", "law_case_doc"}, {"id", "d2"}, {"description", "要点"}}))
                .object()
                .value("result")
                .toBool());
    // The remark is read back through another controller, so the test sees the stored value and
    // not an echo of the request.
    QCOMPARE(m_service
                 .postForm({{"urlId", "lawCaseController"},
                            {"actId", "getLawCaseDocInfo"},
                            {"allUserId", "u1001"},
                            {"lawCaseId", "c1001"},
                            {"id", "d2"}})
                 .object()
                 .value("description")
                 .toString(),
             QString("要点"));

    const QJsonObject md5 = m_service
                                .postForm({{"urlId", "mobileFileController"},
                                           {"actId", "getFileMd5"},
                                           {"allUserId", "u1001"},
                                           {"allFileId", "afd2"}})
                                .object();
    QCOMPARE(md5.value("allFileId").toString(), QString("afd2"));
    // The request names the file by its allFileId afd2, while the download path uses the row id
    // d2. Equal hashes show that both lead to the same bytes. toHex() gives lower-case digits, so
    // the service must do the same.
    QCOMPARE(md5.value("result").toString(),
             QString::fromLatin1(
                 QCryptographicHash::hash(m_service.get(m_service.baseUrl() + "/devservice/files/d2"),
                                          QCryptographicHash::Md5)
                     .toHex()));
}

void tst_DocumentRoutes::operationsNeedAKnownTable()
{
    const QJsonObject folder = m_service
                                   .postForm(files("addFolder", {{"allUserId", "u1001"},
                                                                 {"tableName", "users"},
                                                                 {"name", "x"},
                                                                 {"lawCaseId", "c1001"},
                                                                 {"parentNodeId", "0"},
                                                                 {"fileModule", ""}}))
                                   .object();
    QVERIFY(!folder.value("result").toBool());
    // d4 is an existing document, the contract checked at the end of this test, so the refusal
    // cannot come from an unknown id.
    QVERIFY(!m_service
                 .postForm(files(
                     "deleteFile",
                     {{"allUserId", "u1001"}, {"tableName", "users"}, {"lawCaseId", "c1001"}, {"id", "d4"}}))
                 .object()
                 .value("result")
                 .toBool());
    // A stranger to the case deletes nothing either.
    QVERIFY(!m_service
                 .postForm(files("deleteFile", {{"allUserId", "u1002"},
                                                {"tableName", "law_case_doc"},
                                                {"lawCaseId", "c1001"},
                                                {"id", "d4"}}))
                 .object()
                 .value("result")
                 .toBool());
    // The contract is still listed after both refused deletions.
    QVERIFY(names(nodes(caseDocs("u1001", "0"))).contains("委托合同.pdf"));
}

void tst_DocumentRoutes::caseFolderTreeHoldsFoldersOnly()
{
    for (const char *actId : {"getAllLawCaseDocList", "getAlllawCaseMaterialDocList"}) {
        const QVector<Network::CaseFile> tree = nodes(Fields{{"urlId", "lawCaseController"},
                                                             {"actId", actId},
                                                             {"allUserId", "u1001"},
                                                             {"lawCaseId", "c1002"},
                                                             {"fileModule", "lawCaseDoc"},
                                                             {"fileType", "1"}});
        // An empty tree would pass the check below without testing anything. The action name is
        // the failure message, since the loop runs two of them.
        QVERIFY2(!tree.isEmpty(), actId);
        // The lambda calls itself, so it needs a named std::function with a stated type; auto
        // cannot be used inside its own initializer. Capturing by reference is enough because it
        // is called only while the variable exists.
        std::function<void(const QVector<Network::CaseFile> &)> onlyFolders =
            [&](const QVector<Network::CaseFile> &list) {
                for (const Network::CaseFile &node : list) {
                    // A failed QCOMPARE returns from the lambda only. The failure is recorded, but
                    // the callers and the test go on. This macro also requires the lambda to
                    // return void.
                    QCOMPARE(node.isFile, QString("N"));
                    onlyFolders(node.childrenDocList);
                }
            };
        onlyFolders(tree);
    }
    // Every seeded document tells when it last changed.
    const QVector<Network::CaseFile> listed =
        nodes(caseDocs("u1001", "0")) + nodes(Fields{{"urlId", "lawCaseController"},
                                                     {"actId", "getLawCaseDocList"},
                                                     {"allUserId", "u1001"},
                                                     {"lawCaseId", "c1002"},
                                                     {"parentNodeId", "0"},
                                                     {"keyword", ""},
                                                     {"order", ""},
                                                     {"fileModule", "lawCaseDoc"}});
    // Joins the top levels of cases c1001 and c1002. Without this check an empty answer would let
    // the loop below pass.
    QVERIFY(!listed.isEmpty());
    for (const Network::CaseFile &node : listed)
        QVERIFY2(!node.updated.isEmpty(), qPrintable(node.name));
}

void tst_DocumentRoutes::editedDocumentsGoBackWithTheirRow()
{
    const Fields top{{"allUserId", "u1001"}, {"keyword", ""}, {"order", ""}, {"parentNodeId", ""}};
    const Network::CaseFile pdf = nodes(knowledge("getKnowledgeDocCategory", top)).at(1);
    // An edited document is sent with its allFileId and its row id but no table name, so the same
    // call serves knowledge and case documents.
    const auto send = [&](const QString &userId, const Network::CaseFile &file, const QByteArray &content) {
        return upload({{"urlId", "fileController"},
                       {"actId", "fileUploadUpdate"},
                       {"allUserId", userId},
                       {"allFileId", file.allFileId},
                       {"id", file.id}},
                      file.name, content);
    };
    QVERIFY(!send("u1002", pdf, "intruder").value("result").toBool());
    const QJsonObject saved = send("u1001", pdf, "edited knowledge");
    QVERIFY(saved.value("result").toBool());
    const Network::CaseFile row = parseCaseFile(saved.value("bean").toObject());
    QCOMPARE(row.id, pdf.id);
    QCOMPARE(row.name, pdf.name);
    QCOMPARE(row.updateUserName, QString("张明远"));
    QVERIFY(!row.updated.isEmpty());
    // "edited knowledge" has 6 + 1 + 9 = 16 bytes, so the size in the row must follow the new
    // content.
    QCOMPARE(row.size, 16);
    // The url was read before the edit and must now deliver the new bytes, so a client can keep
    // the address it already has.
    QCOMPARE(m_service.get(pdf.url), QByteArray("edited knowledge"));
    // The listing must show the same change time as the answer to the upload, which proves that
    // the time was stored with the row.
    QCOMPARE(nodes(knowledge("getKnowledgeDocCategory", top)).at(1).updated, row.updated);

    // A case document the same way.
    const Network::CaseFile contract = nodes(caseDocs("u1001", "0")).at(1);
    const QJsonObject caseSaved = send("u1001", contract, "signed");
    QVERIFY(caseSaved.value("result").toBool());
    QCOMPARE(parseCaseFile(caseSaved.value("bean").toObject()).updateUserName, QString("张明远"));
    QCOMPARE(m_service.get(contract.url), QByteArray("signed"));
}

void tst_DocumentRoutes::newOfficeDocumentsAreBlankDocuments()
{
    // Each call creates one more document at the top of the case and returns its row, so the two
    // calls with ".xls" below make two separate documents.
    const auto make = [this](const QString &format) {
        return parseCaseFile(m_service
                                 .postForm(files("templateUpload", {{"tableName", "law_case_doc"},
                                                                    {"allUserId", "u1001"},
                                                                    {"moduleId", "c1001"},
                                                                    {"parentNodeId", "0"},
                                                                    {"fileFormat", format},
                                                                    {"fileName", "新建文档"},
                                                                    {"fileModule", "lawCaseDoc"}}))
                                 .object()
                                 .value("bean")
                                 .toObject());
    };
    // An Office Open XML package: a zip holding the main part of its kind.
    const QByteArray word = m_service.get(make(".doc").url);
    // These four bytes mark the first entry of a zip file.
    QVERIFY(word.startsWith("PK\x03\x04"));
    // A zip stores the names of its entries uncompressed, so the parts can be found by a plain
    // search without unpacking anything.
    QVERIFY(word.contains("word/document.xml"));
    QVERIFY(word.contains("[Content_Types].xml"));
    const QByteArray sheet = m_service.get(make(".xls").url);
    QVERIFY(sheet.startsWith("PK\x03\x04"));
    QVERIFY(sheet.contains("xl/workbook.xml"));
    QVERIFY(sheet.contains("xl/worksheets/sheet1.xml"));
    // The size in the row of a second new sheet is compared with the bytes downloaded for the
    // first. This holds only if the size is the real length and blank sheets are equally long.
    QCOMPARE(make(".xls").size, sheet.size());
}

// Supplies main() with an application object, which the network requests and signal waits need.
// The class is declared in a .cpp file, so its generated moc code has to be included at the end,
// after the class is known.
QTEST_MAIN(tst_DocumentRoutes)
#include "tst_DocumentRoutes.moc"
