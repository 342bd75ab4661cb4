#include "FakeService.h"
#include "TestEnv.h"
#include "common/Global.h"
#include "contacts/net/UserContactOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/SharedMetaTypes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace UserContactNet;

// The address-book client against the fake service: the forms it posts and
// how its replies turn into signals.
class tst_UserContactOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void searchForms();
    void addContactsForm();
    void listReplies_data();
    void listReplies();
    void addReplies_data();
    void addReplies();
    void searchRepliesCarryTheirUserData();

private:
    FakeService::Request sendAndWait(const std::function<void()> &send);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_UserContactOption::initTestCase()
{
    registerSharedMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_UserContactOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_UserContactOption::cleanupTestCase()
{
    m_service.stop();
}

FakeService::Request tst_UserContactOption::sendAndWait(const std::function<void()> &send)
{
    m_service.clearRequests();
    send();
    if (!m_service.waitForRequests(1))
        return FakeService::Request();
    return m_service.lastRequest();
}

void tst_UserContactOption::searchForms()
{
    UserContactOption option(nullptr);
    const FakeService::Request list =
        sendAndWait([&] { option.getUserContactsList("u1", "", "", "陈 & 李", "g1"); });
    QCOMPARE(list.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "keyword", "category", "groupId", "clientFlag"}));
    QCOMPARE(list.field("urlId"), QString("userContactsController"));
    QCOMPARE(list.field("actId"), QString("getUserContactsList"));
    QCOMPARE(list.field("keyword"), QString("陈 & 李"));
    QCOMPARE(list.header("actionId"), QByteArray("500"));

    const FakeService::Request letter = sendAndWait([&] { option.getUserContactsByLetter("u1", "c"); });
    QCOMPARE(letter.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "keyword", "clientFlag"}));
    QCOMPARE(letter.field("actId"), QString("getUserContactsByLetter"));
    QCOMPARE(letter.header("actionId"), QByteArray("501"));
}

void tst_UserContactOption::addContactsForm()
{
    UserContactOption option(nullptr);
    AddContacts contact;
    contact.id = "ct9";
    contact.name = "王五";
    contact.address = "杭州";
    contact.unit = "某公司";
    contact.phone = QStringList{"139", "0571"};
    contact.email = QStringList{"a@b.cn"};
    contact.unitContacts = {{"赵六", "138", "z@b.cn"}};
    const FakeService::Request add = sendAndWait([&] { option.addContacts("u1", contact); });
    QCOMPARE(add.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "address", "note", "category",
                                            "name", "groupId", "contactsId", "unit", "unitContacts",
                                            "phoneList", "phoneList", "emailList", "clientFlag"}));
    QCOMPARE(add.field("actId"), QString("addContacts"));
    QCOMPARE(add.field("contactsId"), QString("ct9"));
    QCOMPARE(add.fields("phoneList"), (QStringList{"139", "0571"}));
    QCOMPARE(add.field("unitContacts"), QString(R"([{"email":"z@b.cn","name":"赵六","phone":"138"}])"));
    QCOMPARE(add.header("actionId"), QByteArray("506"));

    // A contact without phones, e-mails or unit people sends the single fields only.
    const FakeService::Request bare = sendAndWait([&] { option.addContacts("u1", AddContacts()); });
    QCOMPARE(bare.field("unitContacts"), QString("[]"));
    QVERIFY(!bare.hasField("phoneList"));
    QVERIFY(!bare.hasField("emailList"));
}

void tst_UserContactOption::listReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("array") << QByteArray(R"([{"id":"c1","name":"甲","phone":["1","2"]},3,{"id":"c2"}])")
                           << QStringList{"c1", "c2"};
    QTest::newRow("object") << QByteArray(R"({"list":[{"id":"c1"}]})") << QStringList();
    QTest::newRow("not json") << QByteArray("oops") << QStringList();
}

void tst_UserContactOption::listReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    m_service.onAction("userContactsController", "getUserContactsList", FakeService::Reply::json(body));
    m_service.onAction("userContactsController", "getUserContactsByLetter", FakeService::Reply::json(body));
    UserContactOption option(nullptr);
    QSignalSpy list(&option, &UserContactOption::signalGetUserContactsList);
    QSignalSpy letter(&option, &UserContactOption::signalGetUserContactsByLetter);
    option.getUserContactsList("u1", "", "", "");
    option.getUserContactsByLetter("u1", "");
    QTRY_VERIFY(list.size() == 1 && letter.size() == 1);

    QStringList listIds;
    for (const ContactListItem &item : list.first().first().value<QVector<ContactListItem>>())
        listIds << item.id;
    QCOMPARE(listIds, ids);
    const auto full = letter.first().first().value<QVector<AddContacts>>();
    QStringList letterIds;
    for (const AddContacts &item : full)
        letterIds << item.id;
    QCOMPARE(letterIds, ids);
    if (!full.isEmpty())
        QCOMPARE(full.first().phone, (QStringList{"1", "2"}));
}

void tst_UserContactOption::addReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("id");
    QTest::newRow("stored") << QByteArray(R"({"result":true,"bean":{"id":"ct7"}})") << true << "ct7";
    QTest::newRow("text true is no flag")
        << QByteArray(R"({"result":"true","bean":{"id":"ct7"}})") << false << "ct7";
    QTest::newRow("refused") << QByteArray(R"({"result":false})") << false << "";
    QTest::newRow("array") << QByteArray("[]") << false << "";
}

void tst_UserContactOption::addReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(QString, id);
    m_service.onAction("userContactsController", "addContacts", FakeService::Reply::json(body));
    UserContactOption option(nullptr);
    QSignalSpy added(&option, &UserContactOption::signalAddContacts);
    option.addContacts("u1", AddContacts());
    QVERIFY(added.wait());
    QCOMPARE(added.first().at(0).toBool(), result);
    QCOMPARE(added.first().at(1).value<AddContactsReplyBean>().id, id);
}

void tst_UserContactOption::searchRepliesCarryTheirUserData()
{
    m_service.onAction("userContactsController", "getUserContactsList", FakeService::Reply::json("[]"));
    UserContactOption option(nullptr);
    QString seen = "unset";
    connect(&option, &UserContactOption::signalGetUserContactsList, this,
            [&] { seen = option.replyUserData(); });
    option.getUserContactsList("u1", "", "", "a", "7");
    QTRY_COMPARE(seen, QString("7"));
    QVERIFY(option.replyUserData().isEmpty());
}

QTEST_MAIN(tst_UserContactOption)
#include "tst_UserContactOption.moc"
