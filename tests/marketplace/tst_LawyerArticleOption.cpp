/*
 * Runs the article client against an in-process HTTP fake and checks both directions of the
 * traffic. initTestCase starts the fake, points the network layer at it and sets the user whose id
 * the forms carry; init then wipes routes and recorded requests before each test function and each
 * data row. Request tests call one client method, wait until the fake has recorded it and compare
 * path, headers and fields. Reply tests install a canned body first, then call the client and read
 * the arguments of the signal it emits. Each test builds its own client, while the fake and the
 * user are shared.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/net/LawyerArticleOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using SendArticle = std::function<void(LawyerArticleOption &)>;
// Makes the callable known to Qt's meta-type system, through which addColumn and QFETCH store and
// fetch the table's cells.
Q_DECLARE_METATYPE(SendArticle)

// The article client against the fake service: the forms it posts and the
// signals its replies end in.
class tst_LawyerArticleOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // QTest pairs the two by name: forms runs once for each row that forms_data adds.
    void forms_data();
    void forms();
    void editIsMultipartWithOnePartPerFile();
    void resultFlagAndBadBodies();
    void payloadsComeFromTheirPlaces();
    void listUserDataComesBack();

private:
    FakeService m_service;
    // Holds the disk cache, the transfer database and the cover picture of the edit test; the
    // directory goes away with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_LawyerArticleOption::initTestCase()
{
    // resultFlagAndBadBodies expects a debug message, and QTest fails a test whose announced
    // message never comes, so debug output has to be on.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.net.debug=true"));
    registerMetaTypes();
    // A failed QVERIFY leaves initTestCase at once and QTest then skips the test functions, so
    // nothing runs without a listening service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The two ids differ on purpose of the comparison: the forms must carry b1001, and u1001 in
    // its place would fail every row that names a user.
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_LawyerArticleOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Any path without a route of its own gets an empty object, so a request test still receives a
    // well-formed reply.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_LawyerArticleOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_LawyerArticleOption::forms_data()
{
    QTest::addColumn<SendArticle>("send");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("fields");
    // The path doubles as the row's name, so a failure names the endpoint. The fields are listed
    // in the order they must be posted.
    const auto row = [](const char *path, SendArticle send, int code, QStringList fields) {
        QTest::newRow(path) << send << QString::fromLatin1(path) << code << fields;
    };
    // The keyword contains an ampersand, the separator of url-encoded forms. It has to come back
    // as one field, which shows that the client escapes it.
    row("lawyerArticleList", [](LawyerArticleOption &o) { o.lawyerArticleList(2, 3, "婚&姻"); }, 0,
        {"bindAllUserId=b1001", "status=2", "page=3", "keyword=婚&姻"});
    // The form's order is not the argument order: the call takes the id first, the form has status
    // before it.
    row("updateLawyerArticleStatus", [](LawyerArticleOption &o) { o.updateLawyerArticleStatus("a1", 3); }, 1,
        {"bindAllUserId=b1001", "status=3", "id=a1"});
    row("getLawyerArticleInfo", [](LawyerArticleOption &o) { o.getLawyerArticleInfo("a1"); }, 2,
        {"bindAllUserId=b1001", "id=a1"});
    // Code 3 is absent from this table because editLawyerArticle posts multipart;
    // editIsMultipartWithOnePartPerFile checks it.
    row("deleteLawyerArticle", [](LawyerArticleOption &o) { o.deleteLawyerArticle("a2"); }, 4,
        {"bindAllUserId=b1001", "id=a2"});
    row("addServiceTag", [](LawyerArticleOption &o) { o.addServiceTag("彩礼", "at1"); }, 5,
        {"bindAllUserId=b1001", "name=彩礼", "weixinAdvisoryTypeId=at1"});
    row("getServiceTag", [](LawyerArticleOption &o) { o.getServiceTag("at1"); }, 6,
        {"bindAllUserId=b1001", "weixinAdvisoryTypeId=at1"});
    row("delServiceTag", [](LawyerArticleOption &o) { o.delServiceTag("t9"); }, 7,
        {"bindAllUserId=b1001", "id=t9"});
    // No fields of its own, not even the user's id; only the clientFlag that forms() adds to the
    // expectation remains.
    row("getAdvisoryType", [](LawyerArticleOption &o) { o.getAdvisoryType(); }, 8, {});
}

void tst_LawyerArticleOption::forms()
{
    QFETCH(SendArticle, send);
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QStringList, fields);
    LawyerArticleOption option(nullptr);
    send(option);
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.path, QStringLiteral("/hetong/quorbel/") + path);
    QCOMPARE(request.header("actionId"), QByteArray::number(code));
    // None of the rows passes user data, so the header must be empty. listUserDataComesBack covers
    // the filled case.
    QCOMPARE(request.header("userData"), QByteArray());
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    // The lists are compared whole, so a missing, extra or reordered field fails. clientFlag
    // closes each form and is added here instead of in every row.
    QCOMPARE(sent, fields + QStringList{"clientFlag=windows"});
}

void tst_LawyerArticleOption::editIsMultipartWithOnePartPerFile()
{
    const QString cover = m_dir.filePath(QStringLiteral("articleSurface.png"));
    QFile file(cover);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    // Closing flushes the three bytes to disk; before that the client could read an empty file.
    file.close();

    LawyerArticleNet::LawyerArticle article;
    article.id = QStringLiteral("a7");
    article.status = 2;
    article.weixinAdvisoryTypeId = QStringLiteral("at1");
    article.tag = QStringLiteral("离婚,抚养权");
    article.content = QStringLiteral("正文 100% & more");
    article.title = QStringLiteral("标题");
    // A member the form must leave out: the exact list of field names below has no
    // advisoryTypeName.
    article.advisoryTypeName = QStringLiteral("not sent");
    LawyerArticleOption option(nullptr);
    option.editLawyerArticle(article, {cover});
    QVERIFY(m_service.waitForRequests(1));
    FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.path, QStringLiteral("/hetong/quorbel/editLawyerArticle"));
    QCOMPARE(request.header("actionId"), QByteArray("3"));
    // The id follows the title although it was set first, and uploaded_file is not among these
    // names; the file is checked through the parts.
    QCOMPARE(request.fieldNames(), (QStringList{"bindAllUserId", "status", "weixinAdvisoryTypeId", "tag",
                                                "content", "title", "id", "clientFlag"}));
    QCOMPARE(request.field("content"), article.content);
    QCOMPARE(request.field("tag"), article.tag);
    // The file comes after the text parts, and its file name is the bare name, without the
    // directory that cover contains.
    QCOMPARE(request.parts.last().name, QStringLiteral("uploaded_file"));
    QCOMPARE(request.parts.last().fileName, QStringLiteral("articleSurface.png"));
    QCOMPARE(request.parts.last().data, QByteArray("png"));

    // No file: text parts only.
    m_service.clearRequests();
    option.editLawyerArticle(LawyerArticleNet::LawyerArticle(), {});
    QVERIFY(m_service.waitForRequests(1));
    request = m_service.lastRequest();
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
    for (const FakeService::Part &part : request.parts)
        QVERIFY(part.fileName.isEmpty());
    // QString compares null and empty as equal, so this holds for an empty id part as well as for
    // none. The status is different: a default article must send the text 0.
    QCOMPARE(request.field("id"), QString());
    QCOMPARE(request.field("status"), QStringLiteral("0"));
}

void tst_LawyerArticleOption::resultFlagAndBadBodies()
{
    struct Case
    {
        QByteArray body;
        bool result;
    };
    // The flag counts as true for the JSON boolean and for the string "true", but not for the
    // number 1. An object wrapped in an array and text that does not parse both give false.
    const QVector<Case> cases{{R"({"result":true})", true},
                              {R"({"result":"true"})", true},
                              {R"({"result":1})", false},
                              {R"([{"result":true}])", false},
                              {"not json", false}};
    for (const Case &c : cases) {
        // The case is captured by copy because the fake keeps the handler and calls it later, when
        // the requests arrive.
        m_service.setFallback([c](const FakeService::Request &) { return FakeService::Reply::json(c.body); });
        if (c.body == "not json")
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Json error ::: "));
        LawyerArticleOption option(nullptr);
        QSignalSpy status(&option, &LawyerArticleOption::signalUpdateLawyerArticleStatus);
        QSignalSpy list(&option, &LawyerArticleOption::signalLawyerArticleList);
        option.updateLawyerArticleStatus(QStringLiteral("a"), 3);
        option.lawyerArticleList(0, 1, QString());
        // Both signals must come even for a body that cannot be parsed; a caller waiting for an
        // answer would otherwise hang. The wait also guards the first() calls below, which need a
        // non-empty spy.
        QTRY_VERIFY(status.size() == 1 && list.size() == 1);
        QCOMPARE(status.first().first().toBool(), c.result);
        QCOMPARE(list.first().first().toBool(), c.result);
        QVERIFY(list.first().at(1).value<LawyerArticleNet::LawyerArticleList>().list.isEmpty());
    }
}

void tst_LawyerArticleOption::payloadsComeFromTheirPlaces()
{
    // Binds a canned body to one endpoint, so the seven requests below can be in flight together
    // and each still gets its own answer.
    const auto answer = [this](const char *path, const char *body) {
        m_service.onPath(QStringLiteral("/hetong/quorbel/") + QLatin1String(path),
                         FakeService::Reply::json(body));
    };
    // The list mixes two objects with a number and a string, and the second object has its
    // browsecount as a string.
    answer("lawyerArticleList",
           R"({"result":true,"data":{"pageNum":2,"totalPage":3,"totleNum":11,
               "list":[{"id":"a1","title":"一","status":2,"updated":1.5e12},7,"x",{"id":"a2","browsecount":"9"}]}})");
    answer("deleteLawyerArticle", R"({"result":true,"data":{"id":"inner"}})");
    answer(
        "getServiceTag",
        R"({"result":true,"systemList":[{"id":"s1","name":"离婚"},3],"userDefinedList":[{"id":"u1","name":"彩礼"}]})");
    answer("addServiceTag", R"({"result":true,"data":{"id":"u2"}})");
    answer("getAdvisoryType", R"({"result":true,"data":[{"id":"at1","name":"婚姻家庭"},null]})");
    answer("delServiceTag", R"({"result":false,"msg":"无权删除"})");
    answer("getLawyerArticleInfo",
           R"({"result":true,"data":{"id":"a1","tag":"a,b","uploaded_file":[{"name":"f"}],"imagesPath":5}})");

    LawyerArticleOption option(nullptr);
    QSignalSpy list(&option, &LawyerArticleOption::signalLawyerArticleList);
    QSignalSpy removed(&option, &LawyerArticleOption::signalDeleteLawyerArticle);
    QSignalSpy tags(&option, &LawyerArticleOption::signalGetServiceTag);
    QSignalSpy added(&option, &LawyerArticleOption::signalAddServiceTag);
    QSignalSpy types(&option, &LawyerArticleOption::signalGetAdvisoryType);
    QSignalSpy deletedTag(&option, &LawyerArticleOption::signalDelServiceTag);
    QSignalSpy info(&option, &LawyerArticleOption::signalGetLawyerArticleInfo);
    option.lawyerArticleList(0, 2, QString());
    option.deleteLawyerArticle(QStringLiteral("a1"));
    option.getServiceTag(QStringLiteral("at1"));
    option.addServiceTag(QStringLiteral("彩礼"), QStringLiteral("at1"));
    option.getAdvisoryType();
    option.delServiceTag(QStringLiteral("u1"));
    option.getLawyerArticleInfo(QStringLiteral("a1"));
    // Replies to separate requests may finish in any order, so the test waits for all seven
    // signals before it looks at any of them.
    QTRY_VERIFY(list.size() == 1 && removed.size() == 1 && tags.size() == 1 && added.size() == 1 &&
                types.size() == 1 && deletedTag.size() == 1 && info.size() == 1);

    const auto page = list.first().at(1).value<LawyerArticleNet::LawyerArticleList>();
    QCOMPARE(page.pageNum, 2);
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.totleNum, 11);
    // Four entries went in and two remain: 7 and "x" are no objects and are dropped, while the
    // objects keep their order.
    QCOMPARE(page.list.size(), 2);
    QCOMPARE(page.list.at(0).id, QStringLiteral("a1"));
    QCOMPARE(page.list.at(0).status, 2);
    QCOMPARE(page.list.at(0).updated, 1.5e12);
    QCOMPARE(page.list.at(1).id, QStringLiteral("a2"));
    // The reply had the string "9"; a number field does not convert strings and stays at 0.
    QCOMPARE(page.list.at(1).browsecount, 0);

    // The deleted id is read at the top level only.
    QCOMPARE(removed.first(), (QList<QVariant>{true, QString()}));

    const auto system = tags.first().at(1).value<QVector<Network::CommonStrPair>>();
    const auto own = tags.first().at(2).value<QVector<Network::CommonStrPair>>();
    // The 3 in systemList is dropped. The two lists arrive as separate arguments, system tags
    // first and user-defined ones second.
    QCOMPARE(system.size(), 1);
    QCOMPARE(system.first().name, QStringLiteral("离婚"));
    QCOMPARE(own.first().id, QStringLiteral("u1"));

    const auto tag = added.first().at(1).value<Network::CommonStrPair>();
    QCOMPARE(tag.id, QStringLiteral("u2"));
    // The request named the tag, but the signal carries only what the reply held, and that was an
    // id alone.
    QVERIFY(tag.name.isEmpty());

    const auto typeList = types.first().at(1).value<QVector<Network::CommonStrPair>>();
    QCOMPARE(typeList.size(), 1);
    QCOMPARE(typeList.first().name, QStringLiteral("婚姻家庭"));

    // On a refusal the service's msg travels as the second argument.
    QCOMPARE(deletedTag.first(), (QList<QVariant>{false, QStringLiteral("无权删除")}));

    const auto article = info.first().at(1).value<LawyerArticleNet::LawyerArticle>();
    QCOMPARE(article.tag, QStringLiteral("a,b"));
    QCOMPARE(article.uploaded_file.size(), 1);
    // imagesPath was the number 5, which leaves the member empty without spoiling the rest of the
    // article.
    QVERIFY(article.imagesPath.isEmpty());
}

void tst_LawyerArticleOption::listUserDataComesBack()
{
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    LawyerArticleOption option(nullptr);
    QStringList seen;
    // replyUserData is read inside the slot, while the client is handling the reply it belongs to.
    connect(&option, &LawyerArticleOption::signalLawyerArticleList, this,
            [&] { seen << option.replyUserData(); });
    option.lawyerArticleList(0, 1, QString(), QStringLiteral("7"));
    QTRY_COMPARE(seen, QStringList{"7"});
    // The value also goes out as a request header, the same one that forms() expects empty when no
    // user data is given.
    QCOMPARE(m_service.lastRequest().header("userData"), QByteArray("7"));
}

// The class with Q_OBJECT lives in this .cpp file, so moc's output has to be included below its
// definition.
QTEST_MAIN(tst_LawyerArticleOption)
#include "tst_LawyerArticleOption.moc"
