/*
 * Drives the dossier actions of a running service with form posts: the office's type catalogue and
 * its filings through dossierController, the list and remark saved with one case through
 * lawCaseManager. Each check sends a change and then asks the service again, so what counts is the
 * stored state and not merely the reply. The service is started before and stopped after each test
 * function, and the tests rely on every start bringing the seeded data back: one test deletes
 * cat1, and the next still expects its filings.
 */
#include "case/net/DossierDefine.h"
#include "case/net/LawCaseEleDossierDefine.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace LawCaseEleDossierDefine;

namespace {

using Fields = DevServiceProcess::Fields;

// The routing pairs go in front, so actId sits at index 1 of the built list. strangersAreRefused()
// reads it from there to name the failing action, so keep this order.
Fields dossier(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "dossierController"}, {"actId", actId}} + fields;
}

// Same layout as dossier(), for actions that work on a whole case and not on a dossier type.
Fields manager(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "lawCaseManager"}, {"actId", actId}} + fields;
}

} // namespace

// Drives the electronic dossier controller of the real torvale-devservice
// program and reads the answers with the client's readers.
class tst_DossierRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void catalogueOfTheOffice();
    void filingsChangeAndStay();
    void exportServesAPdf();
    void strangersAreRefused();
    void caseDossierListAndRemark();
    void caseDossierFilesAreServed();

private:
    // A reply that is no JSON object becomes an empty object here, whose "result" reads as false.
    // A check for refusal alone therefore cannot tell a refusal from a broken answer.
    QJsonObject post(const Fields &fields) { return m_service.postForm(fields).object(); }
    // An empty parentId asks for the top level of the catalogue, a type's id for its children. The
    // names keep the order of the reply, so the comparisons check the order as well.
    QStringList typeNames(const QString &parentId, const QString &user = "u1001")
    {
        QVector<DossierTypeInfo> list;
        parseDossierTypeList(
            post(dossier("getDossierType",
                         {{"allUserId", user}, {"parentId", parentId}, {"allOfficeId", "of1001"}}))
                .value("data")
                .toArray(),
            list);
        QStringList names;
        for (const DossierTypeInfo &type : list)
            names << type.name;
        return names;
    }
    // Asks as u1001, who belongs to case c1001, so the result is that case's filings under one
    // type. Changes made by a test show up on the next call.
    QVector<DossierFileInfo> filings(const QString &typeId)
    {
        QVector<DossierFileInfo> list;
        parseDossierFileList(
            post(dossier("getDossierFile",
                         {{"allUserId", "u1001"}, {"dossierTypeId", typeId}, {"lawCaseId", "c1001"}}))
                .value("data")
                .toArray(),
            list);
        return list;
    }
    QStringList fileNames(const QString &typeId)
    {
        QStringList names;
        for (const DossierFileInfo &file : filings(typeId))
            names << file.fileName;
        return names;
    }

    DevServiceProcess m_service;
};

// Qt Test calls this before each test function. If the start fails, the function is skipped and
// the error text of the service is reported.
void tst_DossierRoutes::init()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

// Runs after a failed test function too, so a half-finished change does not reach the next one.
void tst_DossierRoutes::cleanup()
{
    m_service.stop();
}

void tst_DossierRoutes::catalogueOfTheOffice()
{
    QCOMPARE(typeNames(""), (QStringList{"诉讼卷宗", "执行卷宗"}));
    QCOMPARE(typeNames("cat1"), (QStringList{"起诉材料", "证据材料", "裁判文书"}));

    // An empty dossierTypeId creates a type under parentId, and it comes last among its siblings.
    // The request comes from u1002, so the catalogue is not reserved for u1001.
    QVERIFY(post(dossier("editDossierType", {{"allUserId", "u1002"},
                                             {"dossierTypeId", ""},
                                             {"allOfficeId", "of1001"},
                                             {"parentId", "cat2"},
                                             {"name", "执行裁定"}}))
                .value("result")
                .toBool());
    QCOMPARE(typeNames("cat2"), (QStringList{"执行申请", "执行裁定"}));
    // With an id given, the same action renames: dt3 keeps its place at the end of cat1 and
    // changes from 裁判文书 to 判决书.
    QVERIFY(post(dossier("editDossierType", {{"allUserId", "u1001"},
                                             {"dossierTypeId", "dt3"},
                                             {"allOfficeId", "of1001"},
                                             {"parentId", "cat1"},
                                             {"name", "判决书"}}))
                .value("result")
                .toBool());
    QCOMPARE(typeNames("cat1").last(), QString("判决书"));
    // An empty name is refused even though the id and the parent are valid.
    QVERIFY(!post(dossier("editDossierType", {{"allUserId", "u1001"},
                                              {"dossierTypeId", "dt3"},
                                              {"allOfficeId", "of1001"},
                                              {"parentId", "cat1"},
                                              {"name", ""}}))
                 .value("result")
                 .toBool());

    // Deleting a top-level type takes its children and their filings along: cat1 has no types left
    // and dt1 no files, while the other top-level type stays.
    QVERIFY(post(dossier("deleteDossierType", {{"allUserId", "u1001"}, {"dossierTypeId", "cat1"}}))
                .value("result")
                .toBool());
    QCOMPARE(typeNames(""), QStringList{"执行卷宗"});
    QVERIFY(typeNames("cat1").isEmpty());
    QVERIFY(filings("dt1").isEmpty());
}

void tst_DossierRoutes::filingsChangeAndStay()
{
    QCOMPARE(fileNames("dt1"), (QStringList{"起诉状.docx", "委托合同.pdf"}));
    QVERIFY(filings("dt1").first().url.startsWith(m_service.baseUrl()));
    // The seeded filings can be downloaded and opened.
    QVERIFY(m_service.get(filings("dt1").last().url).startsWith("%PDF-"));

    // The file list travels as JSON text in a single form field. An unknown allFileId is skipped
    // without failing the request: two entries are sent, one is added, and dt1 grows from two
    // filings to three.
    const QJsonObject added =
        post(dossier("addDossierFile", {{"allUserId", "u1001"},
                                        {"dossierTypeId", "dt1"},
                                        {"lawCaseId", "c1001"},
                                        {"fileList", R"([{"sort":1,"allFileId":"afd5"},)"
                                                     R"({"sort":2,"allFileId":"nope"}])"}}));
    QVERIFY(added.value("result").toBool());
    QCOMPARE(added.value("msg").toString(), QString("添加成功"));
    QCOMPARE(fileNames("dt1"), (QStringList{"起诉状.docx", "委托合同.pdf", "庭审笔录.docx"}));

    // The id of the added filing is given by the service, so it has to be read back. Prepending
    // while walking the list gives the new filing, df2, df1.
    QStringList reversed;
    for (const DossierFileInfo &file : filings("dt1"))
        reversed.prepend(file.dossierFileId);
    // The position of an id in the array decides the new place of its filing.
    QVERIFY(
        post(dossier("updateDossierSort",
                     {{"allUserId", "u1001"},
                      {"dossierFileIds",
                       QJsonDocument(QJsonArray::fromStringList(reversed)).toJson(QJsonDocument::Compact)}}))
            .value("result")
            .toBool());
    QCOMPARE(fileNames("dt1"), (QStringList{"庭审笔录.docx", "委托合同.pdf", "起诉状.docx"}));

    QVERIFY(
        post(dossier("updateDossierFileBottomPage", {{"showBottomPage", "true"}, {"dossierFileId", "df1"}}))
            .value("result")
            .toBool());
    QVERIFY(post(dossier("updateDossierFileTopPage", {{"showTopPage", "false"}, {"dossierFileId", "df1"}}))
                .value("result")
                .toBool());
    // After the sort df1 is the last filing. The two flags were set to opposite values, so a
    // mix-up between top and bottom would show.
    const DossierFileInfo first = filings("dt1").last();
    QCOMPARE(first.dossierFileId, QString("df1"));
    QVERIFY(first.showBottomPage);
    QVERIFY(!first.showTopPage);

    // Removing the middle filing leaves the other two in their sorted order.
    const QJsonObject deleted =
        post(dossier("deleteDossierFile", {{"allUserId", "u1001"}, {"dossierFileId", "df2"}}));
    QVERIFY(deleted.value("result").toBool());
    QCOMPARE(fileNames("dt1"), (QStringList{"庭审笔录.docx", "起诉状.docx"}));
}

// The export is asked for the top-level type cat1, not for a type that holds filings directly. The
// reply brings an address under "url", which must lie on this service and deliver data with the
// PDF signature.
void tst_DossierRoutes::exportServesAPdf()
{
    const QJsonObject exported = post(dossier(
        "exportDossier", {{"allUserId", "u1001"}, {"dossierTypeId", "cat1"}, {"lawCaseId", "c1001"}}));
    QVERIFY(exported.value("result").toBool());
    const QString url = exported.value("url").toString();
    QVERIFY(url.startsWith(m_service.baseUrl()));
    QVERIFY(m_service.get(url).startsWith("%PDF-"));
}

void tst_DossierRoutes::strangersAreRefused()
{
    // u1002 is a lawyer of the office but no member of case c1001.
    for (const Fields &fields :
         {dossier("getDossierFile",
                  {{"allUserId", "u1002"}, {"dossierTypeId", "dt1"}, {"lawCaseId", "c1001"}}),
          dossier("deleteDossierFile", {{"allUserId", "u1002"}, {"dossierFileId", "df1"}}),
          dossier("addDossierFile", {{"allUserId", "u1002"},
                                     {"dossierTypeId", "dt1"},
                                     {"lawCaseId", "c1001"},
                                     {"fileList", R"([{"sort":1,"allFileId":"afd5"}])"}}),
          dossier("exportDossier",
                  {{"allUserId", "u1002"}, {"dossierTypeId", "cat1"}, {"lawCaseId", "c1001"}}),
          dossier("getDossierType", {{"allUserId", "u9999"}, {"parentId", ""}, {"allOfficeId", "of1001"}}),
          dossier("deleteDossierType", {{"allUserId", "u9999"}, {"dossierTypeId", "cat1"}})}) {
        const QJsonObject reply = post(fields);
        // The action name tells which entry of the loop failed.
        QVERIFY2(!reply.value("result").toBool(), qPrintable(fields.at(1).second));
        // The message is checked as well because an empty or unreadable reply would also give a
        // false "result".
        QVERIFY(!reply.value("msg").toString().isEmpty());
    }
    // None of the refused requests may have changed anything, so the seeded filings are still
    // there in their order.
    QCOMPARE(fileNames("dt1"), (QStringList{"起诉状.docx", "委托合同.pdf"}));
}

void tst_DossierRoutes::caseDossierListAndRemark()
{
    // Every call sends a new request, so the checks see what the service has stored at that
    // moment. The default user is a member of the case.
    const auto saved = [this](const QString &user = "u1001") {
        return DossierDefine::parseGetDossierReply(
            post(manager("getDossierList", {{"allUserId", user}, {"lawCaseId", "c1001"}})));
    };
    DossierDefine::GetDossierReply reply = saved();
    QCOMPARE(reply.list.size(), 2);
    QCOMPARE(reply.list.at(0).name, QString("委托合同.pdf"));
    QCOMPARE(reply.list.at(0).allFileId, QString("afd4"));
    QCOMPARE(reply.list.at(0).lawCaseDocId, QString("d4"));
    QVERIFY(!reply.content.isEmpty());

    // Saving replaces the list as a whole and keeps the order sent: afd5 comes first, afd4 second,
    // and the size stays 2 where appending would give 4. The names are taken from the entries, so
    // 委托合同.pdf may become 合同.
    QVERIFY(post(manager("saveDossier",
                         {{"allUserId", "u1001"},
                          {"lawCaseId", "c1001"},
                          {"dossierList", R"([{"allFileId":"afd5","lawCaseDocId":"d5","name":"笔录"},)"
                                          R"({"allFileId":"afd4","lawCaseDocId":"d4","name":"合同"}])"}}))
                .value("result")
                .toBool());
    reply = saved();
    QCOMPARE(reply.list.size(), 2);
    QCOMPARE(reply.list.at(0).name, QString("笔录"));
    QCOMPARE(reply.list.at(1).lawCaseDocId, QString("d4"));

    // An entry that is no document of the case changes nothing.
    QVERIFY(!post(manager("saveDossier", {{"allUserId", "u1001"},
                                          {"lawCaseId", "c1001"},
                                          {"dossierList", R"([{"allFileId":"nope","lawCaseDocId":"d4"}])"}}))
                 .value("result")
                 .toBool());
    // The refused save has left both entries of the earlier one.
    QCOMPARE(saved().list.size(), 2);

    QVERIFY(post(manager("saveDossierContent",
                         {{"allUserId", "u1001"}, {"lawCaseId", "c1001"}, {"content", "新备注"}}))
                .value("result")
                .toBool());
    QCOMPARE(saved().content, QString("新备注"));

    // Strangers to the case neither read nor change it.
    QVERIFY(saved("u1002").list.isEmpty());
    // The same form without a "dossierList" is accepted from u1001 below, so the refusal here
    // depends on the user alone.
    QVERIFY(!post(manager("saveDossier", {{"allUserId", "u1002"}, {"lawCaseId", "c1001"}}))
                 .value("result")
                 .toBool());
    QVERIFY(!post(manager("saveDossierContent",
                          {{"allUserId", "u1002"}, {"lawCaseId", "c1001"}, {"content", "x"}}))
                 .value("result")
                 .toBool());

    // No "dossierList" empties the list.
    QVERIFY(post(manager("saveDossier", {{"allUserId", "u1001"}, {"lawCaseId", "c1001"}}))
                .value("result")
                .toBool());
    QVERIFY(saved().list.isEmpty());
    // The remark is kept apart from the list, so emptying the list does not touch it.
    QCOMPARE(saved().content, QString("新备注"));
}

void tst_DossierRoutes::caseDossierFilesAreServed()
{
    // These two fields are enough for all three actions below. Sent to saveDossier they carry no
    // "dossierList", which empties the list.
    const Fields c1001{{"allUserId", "u1001"}, {"lawCaseId", "c1001"}};
    // For this action and makePDF, "result" holds the address of the file on success and the
    // boolean false on failure. toString() turns a boolean into an empty string, so a failure is
    // caught by the next check.
    const QString catalogue = post(manager("mergePdfCatalog", c1001)).value("result").toString();
    QVERIFY(catalogue.startsWith(m_service.baseUrl()));
    QVERIFY(catalogue.endsWith(".xls"));
    // The catalogue is read as UTF-8 text despite its .xls ending, so a file name can be searched
    // for directly.
    QVERIFY(QString::fromUtf8(m_service.get(catalogue)).contains("委托合同.pdf"));
    const QString pdf = post(manager("makePDF", c1001)).value("result").toString();
    QVERIFY(pdf.startsWith(m_service.baseUrl()));
    QVERIFY(m_service.get(pdf).startsWith("%PDF-"));

    QVERIFY(post(manager("saveDossier", c1001)).value("result").toBool());
    // With an empty list there is nothing to put into a PDF. Comparing with QJsonValue(false) is
    // stricter than toBool(), which also gives false for an address or a missing value.
    QCOMPARE(post(manager("makePDF", c1001)).value("result"), QJsonValue(false));
    QCOMPARE(post(manager("makePDF", {{"allUserId", "u1002"}, {"lawCaseId", "c1001"}})).value("result"),
             QJsonValue(false));
}

// The class with Q_OBJECT is declared in this source file, so the generated .moc has to be
// included after it.
QTEST_MAIN(tst_DossierRoutes)
#include "tst_DossierRoutes.moc"
