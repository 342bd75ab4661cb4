/*
 * Checks the professional-services client from both ends, with an in-process HTTP fake in the
 * place of the server. The requests are table-driven: a row holds a call, its endpoint, its action
 * code and the exact fields, and forms() compares them with what the fake recorded. For the
 * replies, the tests set bodies on the fake, fire several calls on one client and wait until the
 * signals are in before they unpack the arguments. The fake, the temporary directory and the
 * logged-in user last for the whole run. Routes and recorded requests are reset before each
 * function or row, so the tests do not depend on their order.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/net/ProfessionalServicesOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using SendSubject = std::function<void(ProfessionalServicesOption &)>;
// The table's send column holds a callable, and QTest stores cells by meta-type, so the type has
// to be declared to Qt.
Q_DECLARE_METATYPE(SendSubject)

// The professional-services client against the fake service: the forms it
// posts and the signals its replies end in.
class tst_ProfessionalServicesOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // The _data suffix makes QTest call this first and run forms once per row.
    void forms_data();
    void forms();
    void everyActionSignalsAlsoOnBadBodies();
    void payloadsComeFromTheirPlaces();
    void listUserDataComesBack();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    // Created in initTestCase and kept as a member, so that it lasts through every test function.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_ProfessionalServicesOption::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.net.debug=true"));
    // The signals carry the client's own structs; spies and QVariant can hold such arguments only
    // if their types are registered.
    registerMetaTypes();
    QVERIFY(m_service.start());
    // Comes after start(), once the fake is known to be running, and before any client exists.
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and transfer database both go to the temporary directory, so a run neither reads nor
    // leaves files in the user's own places.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    // This is the id that must show up in the forms. The other one has a different value, so
    // mixing them up cannot go unnoticed.
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_ProfessionalServicesOption::init()
{
    m_service.clearRoutes();
    // forms() waits for one request and reads the last one; a leftover from the previous row would
    // satisfy that wait too early.
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_ProfessionalServicesOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_ProfessionalServicesOption::forms_data()
{
    QTest::addColumn<SendSubject>("send");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("fields");
    // Takes the call as a lambda with its arguments fixed, so forms() can run any row without
    // knowing which method it tests.
    const auto row = [](const char *path, SendSubject send, int code, QStringList fields) {
        QTest::newRow(path) << send << QString::fromLatin1(path) << code << fields;
    };
    row("deleteLawyerSubject", [](ProfessionalServicesOption &o) { o.deleteLawyerSubject("s1"); }, 0,
        {"bindAllUserId=b1001", "id=s1"});
    row("getLawyerSubjectInfo", [](ProfessionalServicesOption &o) { o.getLawyerSubjectInfo("s2"); }, 1,
        {"bindAllUserId=b1001", "id=s2"});
    // Status and page are both plain ints, so the row uses 3 and 2: swapped arguments would show
    // up as status=2 and pageNum=3.
    row("getLawyerSubjectList",
        [](ProfessionalServicesOption &o) { o.getLawyerSubjectList(3, 2, "合同&审查"); }, 2,
        {"bindAllUserId=b1001", "status=3", "pageNum=2", "keyword=合同&审查"});
    row("updateLawyerSubjectStatus",
        [](ProfessionalServicesOption &o) { o.updateLawyerSubjectStatus("s3", 3); }, 3,
        {"bindAllUserId=b1001", "status=3", "id=s3"});
    row("updateOrAddLawyerSubject",
        [](ProfessionalServicesOption &o) {
            // The percent and plus signs both have a meaning in url-encoded text; a plus left
            // unescaped would be read back as a space.
            ProfessionalNet::LawyerSubject subject;
            subject.id = "s4";
            subject.content = "正文 100% + more";
            subject.price = 9999;
            subject.serviceType = "st2";
            subject.status = 2;
            subject.subject = "标题";
            subject.weixinAdvisoryTypeId = "at1";
            // Members the service does not take stay home.
            subject.servicename = "not sent";
            subject.servicecount = 7;
            o.updateOrAddLawyerSubject(subject);
        },
        4,
        {"bindAllUserId=b1001", "id=s4", "content=正文 100% + more", "price=9999", "serviceType=st2",
         "status=2", "subject=标题", "weixinAdvisoryTypeId=at1"});
    // The one endpoint here with a further path segment. It is appended to the same prefix as the
    // others.
    row("service/serviceTypeList", [](ProfessionalServicesOption &o) { o.serviceTypeList(); }, 5, {});
    row("getAdvisoryType", [](ProfessionalServicesOption &o) { o.getAdvisoryType(); }, 6, {});
}

void tst_ProfessionalServicesOption::forms()
{
    QFETCH(SendSubject, send);
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QStringList, fields);
    // A fresh client for each row, so no state of an earlier call can reach this request.
    ProfessionalServicesOption option(nullptr);
    send(option);
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.path, QStringLiteral("/hetong/quorbel/") + path);
    // The action code goes out as decimal text in a header, not as a form field.
    QCOMPARE(request.header("actionId"), QByteArray::number(code));
    QCOMPARE(request.header("userData"), QByteArray());
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    // The expected list gets clientFlag=windows at its end. For getAdvisoryType, whose row has no
    // fields, that is the entire form.
    QCOMPARE(sent, fields + QStringList{"clientFlag=windows"});
}

void tst_ProfessionalServicesOption::everyActionSignalsAlsoOnBadBodies()
{
    struct Case
    {
        QByteArray body;
        bool result;
    };
    // Each body reaches all seven actions. "true" as a string passes for true, the number 1 does
    // not, and a root that is an array or no JSON at all gives false. The msg is still delivered
    // when the flag is false.
    const QVector<Case> cases{{R"({"result":true,"msg":"ok"})", true},
                              {R"({"result":"true","msg":"ok"})", true},
                              {R"({"result":1,"msg":"no"})", false},
                              {R"([{"result":true}])", false},
                              {"not json", false}};
    for (const Case &c : cases) {
        m_service.setFallback([c](const FakeService::Request &) { return FakeService::Reply::json(c.body); });
        ProfessionalServicesOption option(nullptr);
        // One entry per action, indexed by the action's code; an empty entry means its signal has
        // not come yet.
        QVector<QList<QVariant>> seen(7);
        // Builds a slot for signals with differing argument lists: whatever arrives is wrapped
        // into QVariants and stored under the given number. A QSignalSpy per signal would do the
        // same, but not fit one loop.
        const auto keep = [&seen](int slot) {
            return [&seen, slot](auto... args) {
                seen[slot] = {QVariant::fromValue(args)...};
            };
        };
        connect(&option, &ProfessionalServicesOption::signalDeleteLawyerSubject, this, keep(0));
        connect(&option, &ProfessionalServicesOption::signalGetLawyerSubjectInfo, this, keep(1));
        connect(&option, &ProfessionalServicesOption::signalGetLawyerSubjectList, this, keep(2));
        connect(&option, &ProfessionalServicesOption::signalUpdateLawyerSubjectStatus, this, keep(3));
        connect(&option, &ProfessionalServicesOption::signalUpdateOrAddLawyerSubject, this, keep(4));
        connect(&option, &ProfessionalServicesOption::signalServiceTypeList, this, keep(5));
        connect(&option, &ProfessionalServicesOption::signalGetAdvisoryType, this, keep(6));
        if (c.body == "not json")
            for (int i = 0; i < 7; ++i)
                QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Json error ::: "));
        option.deleteLawyerSubject(QStringLiteral("s"));
        option.getLawyerSubjectInfo(QStringLiteral("s"));
        option.getLawyerSubjectList(0, 1, QString());
        option.updateLawyerSubjectStatus(QStringLiteral("s"), 3);
        option.updateOrAddLawyerSubject(ProfessionalNet::LawyerSubject());
        option.serviceTypeList();
        option.getAdvisoryType();
        // Every signal has at least the result flag as an argument, so an entry is non-empty as
        // soon as its signal came. One silent action is enough to let the wait time out.
        QTRY_VERIFY(std::all_of(seen.cbegin(), seen.cend(),
                                [](const QList<QVariant> &args) { return !args.isEmpty(); }));
        // The message expected for this body: "ok" or "no" where the object has a msg, otherwise
        // empty, as for the array and the unparsable text.
        const QString msg = c.body.contains("msg") && !c.body.startsWith('[')
                                ? QString::fromLatin1(c.result ? "ok" : "no")
                                : QString();
        for (int i = 0; i < 7; ++i)
            QCOMPARE(seen.at(i).first().toBool(), c.result);
        // The second argument here is the deleted id, not the message, so it stays empty even when
        // the body has msg "ok".
        QCOMPARE(seen.at(0).at(1).toString(), QString());
        QCOMPARE(seen.at(1).at(1).toString(), msg);
        QCOMPARE(seen.at(3).at(1).toString(), msg);
        QCOMPARE(seen.at(4).at(1).toString(), msg);
        // Without data the list signals still deliver a usable, empty value.
        QVERIFY(seen.at(2).at(1).value<ProfessionalNet::LawyerSubjectList>().list.isEmpty());
        QVERIFY(seen.at(5).at(1).value<QVector<Network::CommonStrPair>>().isEmpty());
    }
}

void tst_ProfessionalServicesOption::payloadsComeFromTheirPlaces()
{
    const auto answer = [this](const char *path, const char *body) {
        m_service.onPath(QStringLiteral("/hetong/quorbel/") + QLatin1String(path),
                         FakeService::Reply::json(body));
    };
    // Good and bad entries are mixed: two objects, a number, a string, and a price given as text
    // in the second object.
    answer("getLawyerSubjectList",
           R"({"result":true,"data":{"pageNum":2,"totalPage":3,"totleNum":11,
               "list":[{"id":"s1","subject":"一","status":2,"price":300,"servicecount":4,"serviceType":"st1",
                        "goodPriase":5,"socre":4.5,"created":1.5e12,"servicename":"合同审查"},
                       7,"x",{"id":"s2","price":"9"}]}})");
    answer("deleteLawyerSubject", R"({"result":true,"data":{"id":"inner"}})");
    answer("getLawyerSubjectInfo",
           R"({"result":true,"msg":"好","data":{"id":"s1","serviceType":"st9","weixinAdvisoryTypeId":"at2",
               "maxprice":900,"praiseCount":3,"priceType":1,"statusStr":"待审核","content":"介绍"}})");
    // A refusal that nevertheless carries data, to see whether both parts get through.
    answer("updateOrAddLawyerSubject",
           R"({"result":false,"msg":"标题重复","data":{"id":"s5","serviceType":"st1"}})");
    answer("service/serviceTypeList",
           R"({"result":true,"data":[{"id":"st1","name":"合同起草"},null,{"id":"st2"}]})");

    ProfessionalServicesOption option(nullptr);
    QSignalSpy list(&option, &ProfessionalServicesOption::signalGetLawyerSubjectList);
    QSignalSpy removed(&option, &ProfessionalServicesOption::signalDeleteLawyerSubject);
    QSignalSpy info(&option, &ProfessionalServicesOption::signalGetLawyerSubjectInfo);
    QSignalSpy saved(&option, &ProfessionalServicesOption::signalUpdateOrAddLawyerSubject);
    QSignalSpy types(&option, &ProfessionalServicesOption::signalServiceTypeList);
    option.getLawyerSubjectList(0, 2, QString());
    option.deleteLawyerSubject(QStringLiteral("s1"));
    option.getLawyerSubjectInfo(QStringLiteral("s1"));
    option.updateOrAddLawyerSubject(ProfessionalNet::LawyerSubject());
    option.serviceTypeList();
    // The five replies may come back in any order. Waiting for all of them first also makes the
    // first() calls below valid.
    QTRY_VERIFY(list.size() == 1 && removed.size() == 1 && info.size() == 1 && saved.size() == 1 &&
                types.size() == 1);

    const auto page = list.first().at(1).value<ProfessionalNet::LawyerSubjectList>();
    QCOMPARE(page.pageNum, 2);
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.totleNum, 11);
    // The 7 and the "x" are skipped, so s2, the fourth entry of the reply, ends up at index 1.
    QCOMPARE(page.list.size(), 2);
    const ProfessionalNet::LawyerSubject first = page.list.at(0);
    QCOMPARE(first.id, QStringLiteral("s1"));
    QCOMPARE(first.status, 2);
    QCOMPARE(first.price, 300);
    QCOMPARE(first.servicecount, 4);
    QCOMPARE(first.goodPriase, 5);
    QCOMPARE(first.socre, 4.5);
    QCOMPARE(first.created, 1.5e12);
    QCOMPARE(first.servicename, QStringLiteral("合同审查"));
    // The type's id never comes from a reply.
    QVERIFY(first.serviceType.isEmpty());
    QCOMPARE(page.list.at(1).id, QStringLiteral("s2"));
    // Its price was the string "9", which is not converted: the member keeps 0.
    QCOMPARE(page.list.at(1).price, 0);

    // The deleted id is read at the top level only.
    QCOMPARE(removed.first(), (QList<QVariant>{true, QString()}));

    // The message sits between the flag and the subject, so the subject is argument 2 here, not 1
    // as in the list signal.
    QCOMPARE(info.first().at(1).toString(), QStringLiteral("好"));
    const auto subject = info.first().at(2).value<ProfessionalNet::LawyerSubject>();
    QVERIFY(subject.serviceType.isEmpty());
    QCOMPARE(subject.weixinAdvisoryTypeId, QStringLiteral("at2"));
    QCOMPARE(subject.maxprice, 900);
    QCOMPARE(subject.praiseCount, 3);
    QCOMPARE(subject.priceType, 1);
    QCOMPARE(subject.statusStr, QStringLiteral("待审核"));
    QCOMPARE(subject.content, QStringLiteral("介绍"));

    // result false does not suppress the payload: the message and the subject with id s5 both
    // arrive.
    QCOMPARE(saved.first().at(0).toBool(), false);
    QCOMPARE(saved.first().at(1).toString(), QStringLiteral("标题重复"));
    QCOMPARE(saved.first().at(2).value<ProfessionalNet::LawyerSubject>().id, QStringLiteral("s5"));
    QVERIFY(saved.first().at(2).value<ProfessionalNet::LawyerSubject>().serviceType.isEmpty());

    const auto typeList = types.first().at(1).value<QVector<Network::CommonStrPair>>();
    // Three entries went in. The null is dropped, but the object without a name counts, so st2 is
    // the last of two.
    QCOMPARE(typeList.size(), 2);
    QCOMPARE(typeList.first().name, QStringLiteral("合同起草"));
    QCOMPARE(typeList.last().id, QStringLiteral("st2"));
}

void tst_ProfessionalServicesOption::listUserDataComesBack()
{
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    ProfessionalServicesOption option(nullptr);
    QStringList seen;
    // The lambda runs during the signal, which is when the client's replyUserData belongs to this
    // reply.
    connect(&option, &ProfessionalServicesOption::signalGetLawyerSubjectList, this,
            [&] { seen << option.replyUserData(); });
    option.getLawyerSubjectList(0, 1, QString(), QStringLiteral("7"));
    // Comparing the whole list also shows that the signal came once: a second one would have added
    // another entry by then.
    QTRY_COMPARE(seen, QStringList{"7"});
    QCOMPARE(m_service.lastRequest().header("userData"), QByteArray("7"));
}

// moc writes the meta-object code for the class above into the .moc file, which must be included
// after the class it refers to.
QTEST_MAIN(tst_ProfessionalServicesOption)
#include "tst_ProfessionalServicesOption.moc"
