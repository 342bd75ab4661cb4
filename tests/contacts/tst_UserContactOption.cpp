/*
 * Runs the address-book client against a local fake service and checks both directions of its
 * traffic. The form tests send a request through a helper that returns what the service received,
 * then compare field names, values and headers. The reply tests set a canned body, call the client
 * and read the signal it emits, including for bodies that are malformed or of the wrong type. The
 * service is shared by the whole class, so its routes, recorded requests and fallback are reset
 * before each test.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "contacts/net/UserContactOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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
    void editingForms();
    void bareTextReplies_data();
    void bareTextReplies();
    void resultReplies();
    void groupAndDetailReplies();
    void caseListReplies_data();
    void caseListReplies();

private:
    FakeService::Request sendAndWait(const std::function<void()> &send);

    FakeService m_service;
    QTemporaryDir m_dir;
    // Built in initTestCase, after the service is in use, and not together with the test object.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_UserContactOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and database files go into the temporary directory, which is removed together with the
    // test object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Qt Test runs this before each test function and again before each data row. That also undoes the
// fallbacks some tests install, so none of them reaches the next test.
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

// Earlier requests are cleared first, so the last one recorded is the one that the passed call has
// just posted. If nothing arrives, a default-built request is returned, and it is left to the
// caller's comparisons to notice.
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
    // The keyword holds spaces, an ampersand and Chinese text, and has to reach the service
    // unchanged whatever encoding the form needs.
    const FakeService::Request list =
        sendAndWait([&] { option.getUserContactsList("u1", "", "", "陈 & 李", "g1"); });
    QCOMPARE(list.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "keyword", "category", "groupId", "clientFlag"}));
    QCOMPARE(list.field("urlId"), QString("userContactsController"));
    QCOMPARE(list.field("actId"), QString("getUserContactsList"));
    QCOMPARE(list.field("keyword"), QString("陈 & 李"));
    // The actionId header is separate from the actId field: the field names the action, while the
    // number travels outside the form. The search by letter below has its own number, 501.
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
    // The comparison covers order and repetition as well as names. A list is posted as one field
    // per entry, so two phones give phoneList twice and one e-mail gives emailList once.
    QCOMPARE(add.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "address", "note", "category",
                                            "name", "groupId", "contactsId", "unit", "unitContacts",
                                            "phoneList", "phoneList", "emailList", "clientFlag"}));
    QCOMPARE(add.field("actId"), QString("addContacts"));
    QCOMPARE(add.field("contactsId"), QString("ct9"));
    QCOMPARE(add.fields("phoneList"), (QStringList{"139", "0571"}));
    // Unlike the phones, the unit's people go into a single field as JSON text. QJsonObject keeps
    // its keys sorted, so the e-mail comes first here although the entry above starts with the
    // name.
    QCOMPARE(add.field("unitContacts"), QString(R"([{"email":"z@b.cn","name":"赵六","phone":"138"}])"));
    QCOMPARE(add.header("actionId"), QByteArray("506"));

    // A contact without phones, e-mails or unit people sends the single fields only.
    const FakeService::Request bare = sendAndWait([&] { option.addContacts("u1", AddContacts()); });
    // The JSON field stays in the form as an empty array, while a field repeated once per entry
    // disappears when there are no entries.
    QCOMPARE(bare.field("unitContacts"), QString("[]"));
    QVERIFY(!bare.hasField("phoneList"));
    QVERIFY(!bare.hasField("emailList"));
}

void tst_UserContactOption::listReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");
    // The 3 is no object and is skipped without ending the list; c2 counts although it has only an
    // id.
    QTest::newRow("array") << QByteArray(R"([{"id":"c1","name":"甲","phone":["1","2"]},3,{"id":"c2"}])")
                           << QStringList{"c1", "c2"};
    // The array has to be the top level of the reply. One wrapped in an object is not looked for
    // and gives an empty list.
    QTest::newRow("object") << QByteArray(R"({"list":[{"id":"c1"}]})") << QStringList();
    QTest::newRow("not json") << QByteArray("oops") << QStringList();
}

// One body answers both actions, so the two searches are held to the same rules for what they
// accept. The signal is expected even for a body that is not JSON, then with an empty list; a
// screen waiting for it is not left hanging.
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
    // The two replies may come in either order, so both are awaited before either is read.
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
    // Only the row with entries gets here. It shows that the search by letter delivers contacts
    // with their phones, not just ids.
    if (!full.isEmpty())
        QCOMPARE(full.first().phone, (QStringList{"1", "2"}));
}

void tst_UserContactOption::addReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("id");
    QTest::newRow("stored") << QByteArray(R"({"result":true,"bean":{"id":"ct7"}})") << true << "ct7";
    // Only a JSON boolean sets the flag. The bean is read independently of it, so the id ct7
    // arrives even though the result is false.
    QTest::newRow("text true is no flag")
        << QByteArray(R"({"result":"true","bean":{"id":"ct7"}})") << false << "ct7";
    // Without a bean the signal carries an empty one, recognisable by its empty id.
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
    QVERIFY(added.wait(TestEnv::waitMs));
    QCOMPARE(added.first().at(0).toBool(), result);
    QCOMPARE(added.first().at(1).value<AddContactsReplyBean>().id, id);
}

void tst_UserContactOption::searchRepliesCarryTheirUserData()
{
    m_service.onAction("userContactsController", "getUserContactsList", FakeService::Reply::json("[]"));
    UserContactOption option(nullptr);
    // The start value differs from both the expected text and an empty string, so a slot that
    // never ran cannot look like a success.
    QString seen = "unset";
    // The value has to be read inside the slot. The check after the wait shows that it is empty
    // again once the signal has been handled, so a later or queued reader would find nothing.
    connect(&option, &UserContactOption::signalGetUserContactsList, this,
            [&] { seen = option.replyUserData(); });
    option.getUserContactsList("u1", "", "", "a", "7");
    QTRY_COMPARE(seen, QString("7"));
    QVERIFY(option.replyUserData().isEmpty());

    // The detail of a contact carries its own, as the edit dialog's kind
    // changes can overtake each other.
    m_service.onAction("userContactsController", "getContactsDetail", FakeService::Reply::json("{}"));
    connect(&option, &UserContactOption::signalGetContactsDetail, this,
            [&] { seen = option.replyUserData(); });
    option.getContactsDetail("L", "c1", "9");
    QTRY_COMPARE(seen, QString("9"));
    // The user data stays on the client: the 9 passed above has no field of its own in the posted
    // form.
    QCOMPARE(m_service.lastRequest().fieldNames(),
             (QStringList{"urlId", "actId", "category", "contactsId", "clientFlag"}));
}

void tst_UserContactOption::editingForms()
{
    UserContactOption option(nullptr);
    const FakeService::Request edit = sendAndWait([&] {
        // Each detail entry is given as type, name and type name, and the JSON checked below lists
        // the keys in sorted order, name first. The grade is passed as a number and posted as the
        // text 3.
        option.editContacts("u1", "c1", "王五", "I", "g1", 3, "男",
                            {{"1", "139", "手机"}, {"2", "a@b.cn", "邮箱"}});
    });
    QCOMPARE(edit.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "id", "name", "category",
                                             "groupId", "grade", "sex", "contactsDetail", "clientFlag"}));
    QCOMPARE(edit.field("grade"), QString("3"));
    QCOMPARE(
        edit.field("contactsDetail"),
        QString(
            R"([{"name":"139","type":"1","typeName":"手机"},{"name":"a@b.cn","type":"2","typeName":"邮箱"}])"));
    QCOMPARE(edit.header("actionId"), QByteArray("504"));

    const FakeService::Request detail = sendAndWait([&] { option.getContactsDetail("U", "c1"); });
    QCOMPARE(detail.fieldNames(), (QStringList{"urlId", "actId", "category", "contactsId", "clientFlag"}));
    QCOMPARE(detail.header("actionId"), QByteArray("503"));

    // Deleting has two forms. With an empty list the single id goes out as contactsId, and
    // contactsIds is not sent at all; with a list, the ids go out as contactsIds.
    const FakeService::Request one = sendAndWait([&] { option.deleteContacts("u1", "c1", {}); });
    QCOMPARE(one.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "contactsId", "clientFlag"}));
    const FakeService::Request many = sendAndWait([&] { option.deleteContacts("u1", "", {"c1", "c2"}); });
    // Here contactsIds is one field holding a JSON array. The relation request below uses the same
    // field name but repeats it for each id, so the two encodings must not be merged.
    QCOMPARE(many.field("contactsIds"), QString(R"(["c1","c2"])"));
    QCOMPARE(many.header("actionId"), QByteArray("509"));

    const FakeService::Request relation = sendAndWait([&] {
        option.addContactsRelation("u1", {"c1", "c2"}, "同事");
    });
    QCOMPARE(relation.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "relation", "contactsIds",
                                                 "contactsIds", "clientFlag"}));
    QCOMPARE(relation.fields("contactsIds"), (QStringList{"c1", "c2"}));

    // The cases of a contact are asked from a different controller, and the field is contactId
    // here, not contactsId as in the other forms.
    const FakeService::Request cases = sendAndWait([&] { option.getContactLawCaseList("c1", "k"); });
    QCOMPARE(cases.urlId(), QString("lawCaseController"));
    QCOMPARE(cases.fieldNames(), (QStringList{"urlId", "actId", "contactId", "keyword", "clientFlag"}));

    const FakeService::Request moved = sendAndWait([&] { option.updateContactGroupId("u1", "c1", "g2"); });
    QCOMPARE(moved.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "contactsId", "groupId", "clientFlag"}));
    QCOMPARE(moved.header("actionId"), QByteArray("514"));

    const FakeService::Request renamed = sendAndWait([&] { option.updateGroup("u1", "g1", "客户"); });
    QCOMPARE(renamed.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "groupId", "name", "clientFlag"}));
}

void tst_UserContactOption::bareTextReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    // The reply is the bare word and is compared as a whole: a trailing line break or a JSON
    // object with a true result both count as false.
    QTest::newRow("bare word") << QByteArray("true") << true;
    QTest::newRow("json object") << QByteArray(R"({"result":true})") << false;
    QTest::newRow("word and line break") << QByteArray("true\n") << false;
    QTest::newRow("false") << QByteArray("false") << false;
}

void tst_UserContactOption::bareTextReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    // The body is captured by copy because the service keeps this handler after the function has
    // returned, until init replaces it.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::text(body); });
    UserContactOption option(nullptr);
    QList<bool> seen;
    // One recorder serves three signals whose replies may come in any order. That does no harm, as
    // the same value is expected from all three.
    const auto record = [&seen](bool value) {
        seen << value;
    };
    connect(&option, &UserContactOption::signalDeleteContacts, this, record);
    connect(&option, &UserContactOption::signalUpdateGroup, this, record);
    connect(&option, &UserContactOption::signalDeleteContactGroup, this, record);
    option.deleteContacts("u1", "c1", {});
    option.updateGroup("u1", "g1", "n");
    option.deleteContactGroup("u1", "g1");
    QTRY_COMPARE(seen.size(), 3);
    QCOMPARE(seen, QList<bool>() << result << result << result);
}

void tst_UserContactOption::resultReplies()
{
    // Editing and relating accept the text "true"; moving to a group only the flag.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":"true"})"); });
    UserContactOption option(nullptr);
    QSignalSpy edited(&option, &UserContactOption::signalEditContacts);
    QSignalSpy related(&option, &UserContactOption::signalAddContactsRelationReply);
    QSignalSpy moved(&option, &UserContactOption::signalUpdateContactGroupId);
    option.editContacts("u1", "c1", "n", "I", "", 0, "", {});
    option.addContactsRelation("u1", {"c1"}, "r");
    option.updateContactGroupId("u1", "c1", "g1");
    QTRY_VERIFY(edited.size() == 1 && related.size() == 1 && moved.size() == 1);
    QCOMPARE(edited.first().first().toBool(), true);
    QCOMPARE(related.first().first().toBool(), true);
    // The same body that the other two calls accept is refused here, because the text "true" is
    // not a JSON boolean.
    QCOMPARE(moved.first().first().toBool(), false);

    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    option.updateContactGroupId("u1", "c1", "g1");
    // The spy still holds the refused reply from before, so the new one is the second entry.
    QTRY_COMPARE(moved.size(), 2);
    QCOMPARE(moved.last().first().toBool(), true);
}

void tst_UserContactOption::groupAndDetailReplies()
{
    // This reply mixes good and wrong types. The string "x" is dropped from the groups, while the
    // group with nothing but a num is kept, which leaves two. Texts are not converted from
    // numbers: the num 3 becomes empty, and the phone list ["1",2] becomes "1" and an empty text,
    // so the wrong entry keeps its place.
    m_service.onAction(
        "userContactsController", "groupList",
        FakeService::Reply::json(
            R"([{"groupId":"none","name":"未分组","num":3,"members":[{"id":"c1","phone":["1",2]}]},{"num":"2"},"x"])"));
    // The grade is read as a number, unlike the group's num. The stray 4 is dropped from the
    // detail list, and a type list that is not an array becomes an empty one instead of spoiling
    // the whole reply.
    m_service.onAction(
        "userContactsController", "getContactsDetail",
        FakeService::Reply::json(
            R"({"bean":{"id":"c1","grade":2,"sex":"女"},"detailList":[{"type":"1","name":"139","typeName":"手机"},4],"typeList1":[{"type":"1","typeName":"手机"}],"typeList2":"x"})"));
    // A new group comes back as the group object itself, with no result flag or bean around it.
    m_service.onAction("userContactsController", "addGroup",
                       FakeService::Reply::json(R"({"groupId":"g9","name":"客户","num":"0"})"));
    UserContactOption option(nullptr);
    QSignalSpy groups(&option, &UserContactOption::signalGroupList);
    QSignalSpy detail(&option, &UserContactOption::signalGetContactsDetail);
    QSignalSpy added(&option, &UserContactOption::signalAddGroup);
    option.groupList("u1");
    option.getContactsDetail("I", "c1");
    option.addGroup("u1", "客户");
    QTRY_VERIFY(groups.size() == 1 && detail.size() == 1 && added.size() == 1);

    const auto list = groups.first().first().value<QVector<ContactGroup>>();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).num, QString());
    QCOMPARE(list.at(0).members.size(), 1);
    QCOMPARE(list.at(0).members.first().phone, (QStringList{"1", ""}));
    QCOMPARE(list.at(1).num, QString("2"));

    const auto contact = detail.first().first().value<ContactsDetail>();
    QCOMPARE(contact.bean.grade, 2);
    QCOMPARE(contact.bean.sex, QString("女"));
    QCOMPARE(contact.detailList.size(), 1);
    QCOMPARE(contact.detailList.first().typeName, QString("手机"));
    QCOMPARE(contact.typeList1.size(), 1);
    QVERIFY(contact.typeList2.isEmpty());
    QCOMPARE(added.first().first().value<ContactGroup>().groupId, QString("g9"));
}

void tst_UserContactOption::caseListReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");
    // Here the array is expected under the key list, the reverse of the contact searches, which
    // take only a bare array. Entries that are no objects are skipped in the same way.
    QTest::newRow("list") << QByteArray(R"({"list":[{"lawCaseId":"k1","name":"甲案"},1,{"lawCaseId":"k2"}]})")
                          << QStringList{"k1", "k2"};
    QTest::newRow("no list") << QByteArray("{}") << QStringList();
    // A single case in place of the array is not taken as a list of one.
    QTest::newRow("list no array") << QByteArray(R"({"list":{"lawCaseId":"k1"}})") << QStringList();
    QTest::newRow("not json") << QByteArray("oops") << QStringList();
}

void tst_UserContactOption::caseListReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    m_service.onAction("lawCaseController", "getContactLawCaseList", FakeService::Reply::json(body));
    UserContactOption option(nullptr);
    QSignalSpy cases(&option, &UserContactOption::signalGetContactLawCaseList);
    option.getContactLawCaseList("c1", "");
    // The signal has to come for each of the bodies, the unreadable one included; its argument is
    // then an empty list.
    QVERIFY(cases.wait(TestEnv::waitMs));
    QStringList seen;
    for (const ContactsCase &item : cases.first().first().value<QVector<ContactsCase>>())
        seen << item.lawCaseId;
    QCOMPARE(seen, ids);
}

QTEST_MAIN(tst_UserContactOption)
#include "tst_UserContactOption.moc"
