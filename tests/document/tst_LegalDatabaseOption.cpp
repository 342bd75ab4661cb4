/*
 * Drives LegalDatabaseOption against a FakeService and checks both directions: which fields leave
 * in a request, and which values come back through the option's signals. The service, cache
 * directory, sandbox and signed-in user are set up once and shared, while routes and recorded
 * requests are cleared before each test. A test therefore registers its answers first, then sends,
 * then waits for a signal or a request count before it reads anything, because the requests run
 * through the event loop.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "document/net/LegalDatabaseOption.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Answers are registered under this controller name together with an action name.
const QString kController = QStringLiteral("legalDatabaseController");

// Names the parts without a file name, in sent order and with repeats kept, so a field sent three
// times appears three times. Uploads are left out because the tests compare them separately,
// together with their files.
QStringList textParts(const FakeService::Request &request)
{
    QStringList names;
    for (const FakeService::Part &part : request.parts) {
        if (part.fileName.isEmpty())
            names << part.name;
    }
    return names;
}

} // namespace

// The legal-database requests against the fake service: field order and the
// fields that must be sent even when empty, the multipart form of an entry
// with its repeated type ids and its files, and lists emitted whatever the
// result.
class tst_LegalDatabaseOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void formsKeepTheirOrderAndEmptyFields();
    void entryFormRepeatsTypesAndMapsFilesByPath();
    void entryFormWithoutMediaSendsOnlyAttachments();
    void listsComeAlsoWhenRefused();
    void entryThatIsNoObjectIsEmpty();

private:
    QString writeFile(const QString &name, const QByteArray &content);

    // One service is used by all tests, so what it recorded for one test would be visible to the
    // next if init() did not clear it.
    FakeService m_service;
    QTemporaryDir m_dir;
    // Held by pointer because it is created in initTestCase(), after the service has been put in
    // use, and not together with the test object.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_LegalDatabaseOption::initTestCase()
{
    // Has to come before the signal spies: they keep arguments such as QVector<LegalDatabaseInfo>
    // as QVariant, which needs the types to be registered.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache lies inside the temporary directory, so it is removed with m_dir and no run leaves
    // answers behind for the next one.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u7");
    // The tests pass no user id to the requests; the allUserId field is filled from this user,
    // which formsKeepTheirOrderAndEmptyFields() checks with u7.
    Global::instance()->setUserInfo(user);
}

void tst_LegalDatabaseOption::init()
{
    // Several tests take requests().first() as their own request, which holds only when the
    // records of the test before are gone.
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_LegalDatabaseOption::cleanupTestCase()
{
    m_service.stop();
}

QString tst_LegalDatabaseOption::writeFile(const QString &name, const QByteArray &content)
{
    // The returned path is absolute or relative just as m_dir is, and the QFile closes at the end
    // of the function, so the content is written out before the caller uploads it.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// Sends five different requests without waiting in between and compares their field names in
// order. No answers are registered, since only the requests matter here.
void tst_LegalDatabaseOption::formsKeepTheirOrderAndEmptyFields()
{
    LegalDatabaseOption option(nullptr);
    option.getLegalDatabaseContentList("d1", "", "");
    option.updateLegalDatabaseType("d1", "", "合同", "", "t1");
    option.deleteLegalDatabaseType("t2");
    option.updateLegalDatabaseUnit({"d1", "d2"}, "au1");
    option.updateLegalDatabase("", "新库", "简介");
    QTRY_COMPARE(m_service.requests().size(), 5);
    QVector<FakeService::Request> requests = m_service.requests();
    // Requests sent together may arrive in another order, so they are sorted by action id. The ids
    // are compared as numbers, because as text 13 would come before 2. Afterwards index 0 is
    // updateLegalDatabase with id 2 and index 4 is updateLegalDatabaseUnit with id 13.
    std::sort(requests.begin(), requests.end(),
              [](const FakeService::Request &a, const FakeService::Request &b) {
                  return a.header("actionId").toInt() < b.header("actionId").toInt();
              });
    // Each form compared below begins with these two names and ends with clientFlag.
    const QStringList head{"urlId", "actId"};
    QCOMPARE(requests.at(0).fieldNames(),
             (head + QStringList{"legalDatabaseId", "name", "introduce", "allUserId", "clientFlag"}));
    QCOMPARE(requests.at(0).header("actionId"), QByteArray("2"));
    // The call passed two empty texts, yet all five of its values have a field; leaving out the
    // empty ones would change this list.
    QCOMPARE(requests.at(1).fieldNames(),
             (head + QStringList{"legalDatabaseId", "allUserId", "legalDatabaseTypeId", "name", "introduce",
                                 "parentTypeId", "clientFlag"}));
    QCOMPARE(requests.at(1).field("parentTypeId"), QStringLiteral("t1"));
    QCOMPARE(requests.at(2).fieldNames(),
             (head + QStringList{"allUserId", "legalDatabaseTypeId", "clientFlag"}));
    QCOMPARE(requests.at(3).actId(), QStringLiteral("getLegalDatabaseContentList"));
    QCOMPARE(requests.at(3).fieldNames(), (head + QStringList{"legalDatabaseId", "legalDatabaseTypeId",
                                                              "keywrod", "allUserId", "clientFlag"}));
    // The name list above shows that the field was sent; this shows that it was sent without a
    // value.
    QVERIFY(requests.at(3).field("keywrod").isEmpty());
    QCOMPARE(requests.at(3).field("allUserId"), QStringLiteral("u7"));
    QCOMPARE(requests.at(4).header("actionId"), QByteArray("13"));
    // Several database ids travel as one field holding a JSON array, unlike the type ids of an
    // entry, which repeat their field.
    QCOMPARE(requests.at(4).field("legalDatabaseIds"), QStringLiteral(R"(["d1","d2"])"));
    QCOMPARE(requests.at(4).fieldNames(),
             (head + QStringList{"legalDatabaseIds", "advisoryUnitId", "allUserId", "clientFlag"}));
}

// Saves an entry with three types, an image, a video and two attachments, one of which is the
// video, and examines the resulting multipart form.
void tst_LegalDatabaseOption::entryFormRepeatsTypesAndMapsFilesByPath()
{
    m_service.onAction(kController, "updateLegalDatabaseContent",
                       FakeService::Reply::json(R"({"result":true})"));
    // The prefixes give a path order of a, b, c, while the call names the image first, then the
    // video, then the attachment. The file check at the end can so tell path order from argument
    // order.
    const QString image = writeFile("b-image.png", "png");
    const QString video = writeFile("c-video.mp4", "mp4");
    const QString attachment = writeFile("a-file.pdf", "pdf");
    LegalDatabaseOption option(nullptr);
    QSignalSpy saved(&option, &LegalDatabaseOption::sigUpdateLegalDatabaseContent);
    // The video is also listed as an attachment: it goes once, as an attachment.
    option.updateLegalDatabaseContent("", "d1", "标题", "摘要", "正文", "2", image, video, {"t1", "t2", "t3"},
                                      {attachment, video}, {});
    QVERIFY(saved.wait(TestEnv::waitMs));
    QCOMPARE(saved.first().first().toBool(), true);
    // init() emptied the records and this test sends one request, so the first is the right one.
    const FakeService::Request request = m_service.requests().first();
    QCOMPARE(request.header("actionId"), QByteArray("11"));
    // The type field stands three times in a row at its place in the form, once for each of t1, t2
    // and t3.
    QCOMPARE(textParts(request),
             (QStringList{"urlId", "actId", "legalDatabaseContentId", "allUserId", "legalDatabaseId", "title",
                          "synopsis", "content", "type", "legalDatabaseTypeId", "legalDatabaseTypeId",
                          "legalDatabaseTypeId", "delFileIdList", "clientFlag"}));
    QCOMPARE(request.fields("legalDatabaseTypeId"), (QStringList{"t1", "t2", "t3"}));
    // With nothing to delete the field still goes out, as an empty JSON array.
    QCOMPARE(request.field("delFileIdList"), QStringLiteral("[]"));
    QCOMPARE(request.field("type"), QStringLiteral("2"));
    QStringList files;
    for (const FakeService::Part &part : request.parts) {
        if (!part.fileName.isEmpty())
            files << part.name + QLatin1Char('=') + part.fileName;
    }
    // Three files and not four, in path order: the image is sent as uploaded_file, and the video
    // takes the field name of the attachments.
    QCOMPARE(files, (QStringList{"database_file=a-file.pdf", "uploaded_file=b-image.png",
                                 "database_file=c-video.mp4"}));
}

// The counterpart with no types and no media, and with a refused save: the signal must still come,
// carrying false.
void tst_LegalDatabaseOption::entryFormWithoutMediaSendsOnlyAttachments()
{
    m_service.onAction(kController, "updateLegalDatabaseContent",
                       FakeService::Reply::json(R"({"result":false})"));
    const QString attachment = writeFile("only.docx", "doc");
    LegalDatabaseOption option(nullptr);
    QSignalSpy saved(&option, &LegalDatabaseOption::sigUpdateLegalDatabaseContent);
    option.updateLegalDatabaseContent("e1", "d1", "t", "", "", "1", "", "", {}, {attachment}, {"f1", "f2"});
    QVERIFY(saved.wait(TestEnv::waitMs));
    QCOMPARE(saved.first().first().toBool(), false);
    const FakeService::Request request = m_service.requests().first();
    QCOMPARE(request.field("delFileIdList"), QStringLiteral(R"(["f1","f2"])"));
    // A field repeated once per type is absent when there are no types, unlike delFileIdList,
    // which is sent even when its list is empty.
    QVERIFY(!request.hasField("legalDatabaseTypeId"));
    QStringList files;
    for (const FakeService::Part &part : request.parts) {
        if (!part.fileName.isEmpty())
            files << part.name;
    }
    // The empty image and video paths add no part, so the attachment is the only file.
    QCOMPARE(files, QStringList{"database_file"});
}

// Each of the three lists gets an answer that is unusual in its own way: one has no result, one
// gives the result as text, one is refused. All three signals must come, with the usable elements
// in them.
void tst_LegalDatabaseOption::listsComeAlsoWhenRefused()
{
    // Without a result the flag is read as false, yet the object is kept. The number 3 is no
    // object and is dropped, which leaves one database.
    m_service.onAction(
        kController, "getLegalDatabaseList",
        FakeService::Reply::json(R"({"data":[{"legalDatabaseId":"d1","name":"劳动","choice":"true"},3]})"));
    // The text "true" counts as success here, and the stray "x" among the children is skipped.
    m_service.onAction(
        kController, "getLegalDatabaseTypeList",
        FakeService::Reply::json(R"({"result":"true","data":[{"legalDatabaseTypeId":"t1","typeList":[)"
                                 R"({"legalDatabaseTypeId":"t2","parentTypeId":"t1"},"x"]}]})"));
    m_service.onAction(kController, "getLegalDatabaseContentList",
                       FakeService::Reply::json(R"({"result":false,"data":[{"title":"甲","type":2,)"
                                                R"("typeIds":["t1",5,"t2"]}]})"));
    LegalDatabaseOption option(nullptr);
    QSignalSpy databases(&option, &LegalDatabaseOption::sigGetLegalDatabaseList);
    QSignalSpy types(&option, &LegalDatabaseOption::sigGetLegalDatabaseTypeList);
    QSignalSpy articles(&option, &LegalDatabaseOption::sigGetLegalDatabaseContentList);
    option.getLegalDatabaseList();
    option.getLegalDatabaseTypeList("d1");
    option.getLegalDatabaseContentList("d1", "t1", "甲");
    // The answers may come in any order, so the test waits for the sum of the three spies and not
    // for one after the other.
    QTRY_COMPARE(databases.size() + types.size() + articles.size(), 3);

    QCOMPARE(databases.first().at(0).toBool(), false);
    const auto list = databases.first().at(1).value<QVector<LegalDatabaseNet::LegalDatabaseInfo>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().name, QStringLiteral("劳动"));
    QCOMPARE(list.first().choice, false); // a string is no flag

    QCOMPARE(types.first().at(0).toBool(), true);
    const auto typeList = types.first().at(1).value<QVector<LegalDatabaseNet::LegalDatabaseTypeInfo>>();
    QCOMPARE(typeList.size(), 1);
    QCOMPARE(typeList.first().typeList.size(), 1);
    QCOMPARE(typeList.first().typeList.first().parentTypeId, QStringLiteral("t1"));

    QCOMPARE(articles.first().at(0).toBool(), false);
    const auto entries = articles.first().at(1).value<QVector<LegalDatabaseNet::LegalDatabaseArticle>>();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().type, 2);
    // The number 5 becomes an empty text and is not removed, so the ids after it keep their
    // positions.
    QCOMPARE(entries.first().typeIds, (QStringList{"t1", "", "t2"}));
}

// The details are wrapped in an array where an object is expected. The title inside must not be
// picked up, while the result is still reported as true.
void tst_LegalDatabaseOption::entryThatIsNoObjectIsEmpty()
{
    m_service.onAction(kController, "getLegalDatabaseContentInfo",
                       FakeService::Reply::json(R"({"result":true,"data":[{"title":"甲"}]})"));
    LegalDatabaseOption option(nullptr);
    QSignalSpy info(&option, &LegalDatabaseOption::sigGetLegalDatabaseContentInfo);
    option.getLegalDatabaseContentInfo("e1");
    QVERIFY(info.wait(TestEnv::waitMs));
    QCOMPARE(info.first().at(0).toBool(), true);
    QVERIFY(info.first().at(1).value<LegalDatabaseNet::LegalDatabaseContentInfo>().title.isEmpty());
    QCOMPARE(m_service.requests().first().fieldNames(),
             (QStringList{"urlId", "actId", "legalDatabaseContentId", "allUserId", "clientFlag"}));
}

// The test class is declared in this source file, so its moc output has to be included below or
// its meta-object would be undefined at link time.
QTEST_MAIN(tst_LegalDatabaseOption)
#include "tst_LegalDatabaseOption.moc"
