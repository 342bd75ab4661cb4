/*
 * Posts requests for saved web pages and legal databases to the development service and runs the
 * answers through the client's static readers, so the field names and encodings of both sides are
 * checked against each other. web and legal put the controller and action in front of the fields a
 * test gives. A service is started before each test and stopped after it, and the expected counts
 * are those of its starting data plus the changes made within the test. Whoever changes that data
 * has to adjust the numbers here. Files are uploaded as a multipart body and fetched back by
 * address.
 */
#include "document/net/LegalDatabaseOption.h"
#include "document/net/WebPageOption.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

// Fields is a list of name and value pairs, so joining keeps the order, and a name may occur more
// than once. The upload test depends on that.
Fields web(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "webpageShareController"}, {"actId", actId}} + fields;
}

Fields legal(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "legalDatabaseController"}, {"actId", actId}} + fields;
}

Fields pageRequest(const QString &user, const QString &catalogId, int pageNum,
                   const QString &title = QString())
{
    // The page size is fixed at 20, which the expected page counts rest on. An empty title asks
    // for all pages of the catalogue.
    return web("getWebpageShareList", {{"userId", user},
                                       {"title", title},
                                       {"pageSize", "20"},
                                       {"pageNum", QString::number(pageNum)},
                                       {"catalogId", catalogId}});
}

} // namespace

// Drives the collection catalogues, saved web pages and legal databases of
// the real torvale-devservice program and reads the answers with the
// client's readers.
class tst_RepositoryRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cataloguesBelongToTheirUser();
    void webPagesPageWithBase64Addresses();
    void moveCopyAndDelete();
    void legalDatabasesTypesAndEntries();
    void entryUploadKeepsFilesAndUnitLinks();

private:
    WebPageNet::WebpageShareList page(const Fields &fields)
    {
        return WebPageOption::readWebpageShareList(m_service.postForm(fields).object());
    }
    QVector<WebPageNet::WebpageShareCatalog> catalogues(const QString &user)
    {
        QVector<WebPageNet::WebpageShareCatalog> list;
        // The reader fills a list passed to it instead of returning one, as do the other array
        // readers used here.
        WebPageOption::readWebpageShareCatalogArray(
            m_service.postForm(web("getWebpageShareCatalogList", {{"userId", user}}))
                .object()
                .value("list")
                .toArray(),
            list);
        return list;
    }
    // True only if the answer is an object whose result is the JSON value true. A missing result
    // or one of another type reads as false.
    bool ok(const Fields &fields) { return m_service.postForm(fields).object().value("result").toBool(); }

    DevServiceProcess m_service;
};

void tst_RepositoryRoutes::init()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_RepositoryRoutes::cleanup()
{
    m_service.stop();
}

void tst_RepositoryRoutes::cataloguesBelongToTheirUser()
{
    QCOMPARE(catalogues("u1001").size(), 3);
    QCOMPARE(catalogues("u1002").size(), 1);

    const QJsonObject added =
        m_service.postForm(web("addWebpageShareCatalog", {{"userId", "u1001"}, {"name", "我的收藏3"}}))
            .object();
    QCOMPARE(added.value("result").toBool(), true);
    const auto catalog = WebPageOption::readWebpageShareCatalog(added.value("catalog").toObject());
    QCOMPARE(catalog.name, QString("我的收藏3"));
    // The new catalogue is placed first in the user's list, not at its end.
    QCOMPARE(catalogues("u1001").first().id, catalog.id);
    // An unknown user gets no catalogue.
    QVERIFY(!ok(web("addWebpageShareCatalog", {{"userId", "nobody"}, {"name", "x"}})));

    // The ampersand in the new name shows that the value survives form encoding and is not cut at
    // that sign.
    const QJsonObject renamed =
        m_service.postForm(web("updateWebpageShareCatalog", {{"id", catalog.id}, {"name", "判例&文书"}}))
            .object();
    QCOMPARE(renamed.value("catalog").toObject().value("name").toString(), QString("判例&文书"));
    // A name of blanks only counts as no name.
    QVERIFY(!ok(web("updateWebpageShareCatalog", {{"id", catalog.id}, {"name", " "}})));

    // Another user's catalogue gives no pages.
    const QJsonObject stranger = m_service.postForm(pageRequest("u1002", "wc1", 0)).object();
    QCOMPARE(stranger.value("result").toBool(), false);
    QVERIFY(stranger.value("list").toArray().isEmpty());

    QVERIFY(ok(web("delWebpageShareCatalog", {{"id", "wc3"}})));
    // Three at the start, one added and one deleted make three again.
    QCOMPARE(catalogues("u1001").size(), 3);
    QVERIFY(page(pageRequest("u1001", "wc3", 0)).list.isEmpty());
}

void tst_RepositoryRoutes::webPagesPageWithBase64Addresses()
{
    // Reads the answer without the client's reader. The address is encoded on the way, and only
    // readWebpageShareList turns it back into one starting with https, as checked below.
    const QJsonObject raw = m_service.postForm(pageRequest("u1001", "wc1", 0)).object();
    const QString encoded = raw.value("list").toArray().first().toObject().value("url").toString();
    QVERIFY(!encoded.startsWith("http"));
    const WebPageNet::WebpageShareList first = page(pageRequest("u1001", "wc2", 0));
    QCOMPARE(first.pageNum, 1);
    // 25 pages at 20 to a page give two pages, with 20 entries on the first and 5 on the second.
    QCOMPARE(first.totalPage, 2);
    QCOMPARE(first.total, 25);
    QCOMPARE(first.list.size(), 20);
    QVERIFY(first.list.first().url.startsWith("https://"));
    const WebPageNet::WebpageShareList second = page(pageRequest("u1001", "wc2", 2));
    QCOMPARE(second.pageNum, 2);
    QCOMPARE(second.list.size(), 5);

    const WebPageNet::WebpageShareList found = page(pageRequest("u1001", "wc2", 0, "租赁"));
    // total counts the matches of the whole search, so it can be more than the 20 entries one page
    // holds.
    QCOMPARE(found.total, 23);

    // Only the title is sent. The stored address must stay as it was and still come back in the
    // encoded form the reader expects.
    const QJsonObject renamed =
        m_service.postForm(web("updateWebpageShare", {{"id", "wp1"}, {"title", "民法典全文"}})).object();
    const auto share = WebPageOption::readWebpageShare(renamed.value("webpageShare").toObject());
    QCOMPARE(share.title, QString("民法典全文"));
    QVERIFY(share.url.startsWith("https://flk.npc.gov.cn/"));
}

void tst_RepositoryRoutes::moveCopyAndDelete()
{
    // A move takes the entry out of its old catalogue: wc1 goes from 4 to 3 and wc3 from 2 to 3.
    QVERIFY(ok(web("moveWebpageShare", {{"id", "wp1"}, {"catalogId", "wc3"}})));
    QCOMPARE(page(pageRequest("u1001", "wc1", 0)).total, 3);
    QCOMPARE(page(pageRequest("u1001", "wc3", 0)).total, 3);
    // A copy leaves the source alone: wc1 stays at 3 while wc3 grows to 4.
    QVERIFY(ok(web("copyWebpageShare", {{"id", "wp2"}, {"catalogId", "wc3"}})));
    QCOMPARE(page(pageRequest("u1001", "wc1", 0)).total, 3);
    QCOMPARE(page(pageRequest("u1001", "wc3", 0)).total, 4);
    // Not into another user's catalogue, nor a catalogue that does not exist.
    QVERIFY(!ok(web("moveWebpageShare", {{"id", "wp2"}, {"catalogId", "wc4"}})));
    QVERIFY(!ok(web("copyWebpageShare", {{"id", "wp2"}, {"catalogId", "none"}})));
    QVERIFY(ok(web("delWebpageShare", {{"id", "wp2"}})));
    // The second deletion finds nothing, although the copy is still around. The copy therefore has
    // an id of its own and does not answer to wp2.
    QVERIFY(!ok(web("delWebpageShare", {{"id", "wp2"}})));
    QCOMPARE(page(pageRequest("u1001", "wc1", 0)).total, 2);
}

void tst_RepositoryRoutes::legalDatabasesTypesAndEntries()
{
    QVector<LegalDatabaseNet::LegalDatabaseInfo> databases;
    const QJsonObject list =
        m_service.postForm(legal("getLegalDatabaseList", {{"allUserId", "u1001"}})).object();
    QCOMPARE(list.value("result").toBool(), true);
    LegalDatabaseOption::readLegalDatabaseInfoArray(list.value("data").toArray(), databases);
    QCOMPARE(databases.size(), 2);

    QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> types;
    LegalDatabaseOption::readLegalDatabaseTypeInfoArray(
        m_service
            .postForm(legal("getLegalDatabaseTypeList", {{"legalDatabaseId", "ld1"}, {"allUserId", "u1001"}}))
            .object()
            .value("data")
            .toArray(),
        types);
    // Only the top types are in the outer list; the types below them are in each one's typeList.
    QCOMPARE(types.size(), 2);
    QCOMPARE(types.first().typeList.size(), 2);
    // Another user's database answers false.
    QVERIFY(!ok(legal("getLegalDatabaseTypeList", {{"legalDatabaseId", "ld1"}, {"allUserId", "u1002"}})));
    QVERIFY(!ok(legal("deleteLegalDatabase", {{"legalDatabaseId", "ld1"}, {"allUserId", "u1002"}})));

    // Counts the entries of ld1 for a type and a keyword, where an empty string leaves that filter
    // out. The field name keywrod is spelled the way the service reads it: the keyword search
    // below would not narrow the list under another name.
    const auto entries = [this](const QString &typeId, const QString &keyword) {
        QVector<LegalDatabaseNet::LegalDatabaseArticle> found;
        LegalDatabaseOption::readLegalDatabaseArticleArray(
            m_service
                .postForm(legal("getLegalDatabaseContentList", {{"legalDatabaseId", "ld1"},
                                                                {"legalDatabaseTypeId", typeId},
                                                                {"keywrod", keyword},
                                                                {"allUserId", "u1001"}}))
                .object()
                .value("data")
                .toArray(),
            found);
        return found.size();
    };
    QCOMPARE(entries("", ""), 3);
    QCOMPARE(entries("lt1", ""), 2); // its children's entries too
    QCOMPARE(entries("", "补偿"), 1);

    // An empty type id means a new type, here placed under lt4.
    QVERIFY(ok(legal("updateLegalDatabaseType", {{"legalDatabaseId", "ld1"},
                                                 {"allUserId", "u1001"},
                                                 {"legalDatabaseTypeId", ""},
                                                 {"name", "调解仲裁"},
                                                 {"introduce", ""},
                                                 {"parentTypeId", "lt4"}})));
    // Types have two levels only. lt2 already lies below another type, so it cannot be a parent
    // itself.
    QVERIFY(!ok(legal("updateLegalDatabaseType", {{"legalDatabaseId", "ld1"},
                                                  {"allUserId", "u1001"},
                                                  {"legalDatabaseTypeId", ""},
                                                  {"name", "三级"},
                                                  {"introduce", ""},
                                                  {"parentTypeId", "lt2"}})));
    QVERIFY(ok(legal("deleteLegalDatabaseType", {{"allUserId", "u1001"}, {"legalDatabaseTypeId", "lt1"}})));
    // The deleted type gives no entries any more, but the entries themselves stay. The full list
    // still has 2 after one of its 3 is deleted below, so lc2 is the only one gone.
    QCOMPARE(entries("lt1", ""), 0);
    QVERIFY(
        ok(legal("deleteLegalDatabaseContent", {{"legalDatabaseContentId", "lc2"}, {"allUserId", "u1001"}})));
    QCOMPARE(entries("", ""), 2);
    // As with types, an empty id asks for a new database instead of changing one.
    QVERIFY(ok(
        legal("updateLegalDatabase",
              {{"legalDatabaseId", ""}, {"name", "新库"}, {"introduce", "简介"}, {"allUserId", "u1001"}})));
}

void tst_RepositoryRoutes::entryUploadKeepsFilesAndUnitLinks()
{
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // legalDatabaseTypeId is sent twice, once for each type the entry is to be filed under. lt5
    // goes with the target ld2, while lt1 is a type of ld1 and must be left out.
    const Fields fields = legal("updateLegalDatabaseContent", {{"legalDatabaseContentId", ""},
                                                               {"allUserId", "u1001"},
                                                               {"legalDatabaseId", "ld2"},
                                                               {"title", "章程范本"},
                                                               {"synopsis", "摘要"},
                                                               {"content", "正文"},
                                                               {"type", "1"},
                                                               {"legalDatabaseTypeId", "lt5"},
                                                               {"legalDatabaseTypeId", "lt1"},
                                                               {"delFileIdList", "[]"},
                                                               {"clientFlag", "windows"}});
    // In a multipart body each field is a part of its own, named in its header, so the repeated
    // name simply gives two parts.
    for (const auto &field : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data;name=\"%1\"").arg(field.first).toUtf8());
        part.setBody(field.second.toUtf8());
        multipart->append(part);
    }
    QHttpPart file;
    // The file name in this header is what makes the part an upload, and it comes back later as
    // the name of the stored file.
    file.setRawHeader("Content-Disposition", "form-data; name=\"database_file\"; filename=\"章程.docx\"");
    file.setBody("docx-bytes");
    multipart->append(file);
    QNetworkReply *reply = m_service.network().post(
        QNetworkRequest(QUrl(m_service.baseUrl() + QStringLiteral("/vkq/mobile/enter"))), multipart);
    // The body must live as long as the request is being sent. As a child of the reply it is
    // deleted together with it.
    multipart->setParent(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(reply->isFinished() || finished.wait(DevServiceProcess::timeoutMs));
    // The body is read and checked before the reply is given up for deletion.
    QCOMPARE(QJsonDocument::fromJson(reply->readAll()).object().value("result").toBool(), true);
    reply->deleteLater();

    // The new entry's id is found through a search for its title, and the details are then asked
    // for with that id.
    QVector<LegalDatabaseNet::LegalDatabaseArticle> found;
    LegalDatabaseOption::readLegalDatabaseArticleArray(
        m_service
            .postForm(legal("getLegalDatabaseContentList", {{"legalDatabaseId", "ld2"},
                                                            {"legalDatabaseTypeId", ""},
                                                            {"keywrod", "章程"},
                                                            {"allUserId", "u1001"}}))
            .object()
            .value("data")
            .toArray(),
        found);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().typeIds, QStringList{"lt5"}); // a type of another database is not filed
    const auto info = LegalDatabaseOption::readLegalDatabaseContentInfo(
        m_service
            .postForm(legal(
                "getLegalDatabaseContentInfo",
                {{"legalDatabaseContentId", found.first().legalDatabaseContentId}, {"allUserId", "u1001"}}))
            .object()
            .value("data")
            .toObject());
    QCOMPARE(info.fileList.size(), 1);
    QCOMPARE(info.fileList.first().name, QString("章程.docx"));
    // Fetching the file by its address shows that the bytes were stored unchanged, not just the
    // name.
    QCOMPARE(m_service.get(info.fileList.first().url), QByteArray("docx-bytes"));
    // Addresses keep the upload's ending, which names the client's local copy.
    QVERIFY(info.fileList.first().url.endsWith(".docx"));

    // The seeded cover and attachment are served.
    const auto seeded = LegalDatabaseOption::readLegalDatabaseContentInfo(
        m_service
            .postForm(legal("getLegalDatabaseContentInfo",
                            {{"legalDatabaseContentId", "lc1"}, {"allUserId", "u1001"}}))
            .object()
            .value("data")
            .toObject());
    // A PNG file starts with the byte 0x89 followed by the letters PNG. The escape ends before the
    // P, which is not a hexadecimal digit.
    QVERIFY(m_service.get(seeded.imgFileUrl).startsWith("\x89PNG"));
    QCOMPARE(seeded.fileList.size(), 1);
    // The seeded attachment begins with its own file name in UTF-8, so the check also shows that
    // the address leads to the right file.
    QVERIFY(m_service.get(seeded.fileList.first().url).startsWith(seeded.fileList.first().name.toUtf8()));

    // Unit links: the list sent is the whole set.
    const auto choices = [this] {
        QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> list;
        LegalDatabaseOption::readUnitLegalDatabaseInfoArray(
            m_service
                .postForm(
                    legal("getUnitLegalDatabaseList", {{"advisoryUnitId", "au3001"}, {"allUserId", "u1001"}}))
                .object()
                .value("data")
                .toArray(),
            list);
        QStringList chosen;
        for (const auto &entry : list) {
            if (entry.choice)
                chosen << entry.legalDatabaseId;
        }
        return chosen;
    };
    QCOMPARE(choices(), QStringList{"ld2"});
    // The ids are sent as the text of a JSON array. ld2 is not in it and so loses its link, where
    // adding to the set would have left both.
    QVERIFY(ok(
        legal("updateLegalDatabaseUnit",
              {{"legalDatabaseIds", R"(["ld1"])"}, {"advisoryUnitId", "au3001"}, {"allUserId", "u1001"}})));
    QCOMPARE(choices(), QStringList{"ld1"});
    QVERIFY(!ok(
        legal("updateLegalDatabaseUnit",
              {{"legalDatabaseIds", R"(["ld3"])"}, {"advisoryUnitId", "au3001"}, {"allUserId", "u1001"}})));
    // The refused list has not cleared the links first: ld1 from the last accepted call is still
    // chosen.
    QCOMPARE(choices(), QStringList{"ld1"});
}

QTEST_MAIN(tst_RepositoryRoutes)
#include "tst_RepositoryRoutes.moc"
