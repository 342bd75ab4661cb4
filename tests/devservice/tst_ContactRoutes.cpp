/*
 * Sends form posts to a locally started service and checks what comes back, so both the server's
 * rules and the client's parsing are under test. Small helpers build the requests and turn replies
 * into client types or plain words; the test functions chain them, often feeding an id from one
 * reply into the next request. One service object is shared by the helpers and started ahead of
 * each test function. The expectations lean on seeded ids such as ct3001 and cg8002, so changing
 * the seed data can break exact counts here.
 */
#include "contacts/net/UserContactNet.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

using Fields = DevServiceProcess::Fields;

} // namespace

// Drives the address book and the court search of the real
// torvale-devservice program, reading the answers with the client's readers.
class tst_ContactRoutes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds private slots through the meta-object and runs them in declaration order.
    // init, cleanupTestCase and names ending in _data are reserved and not run as tests; the
    // helpers sit in the plain private section so that they are not picked up either.
    void init();
    void cleanupTestCase();

    void listsOnlyTheUsersContactsByKeyword();
    void addStoresAndChangesOwnContactsOnly();
    void courtsByKeyword();
    void seededKindsLettersAndGroups();
    void listFilters_data();
    void listFilters();
    void detailTypesFollowTheKind();
    void editedContactsKeepTheirGroup();
    void groupsMovesAndDeletes();
    void relationsAndLinkedCases();

private:
    // Searches one user's contacts by keyword, with category and groupId sent blank so that
    // neither narrows the result. An empty keyword lists the whole address book.
    QVector<UserContactNet::ContactListItem> contacts(const QString &user, const QString &keyword)
    {
        QVector<UserContactNet::ContactListItem> list;
        UserContactNet::readContactListItems(m_service
                                                 .postForm({{"urlId", "userContactsController"},
                                                            {"actId", "getUserContactsList"},
                                                            {"allUserId", user},
                                                            {"keyword", keyword},
                                                            {"category", ""},
                                                            {"groupId", ""}})
                                                 .array(),
                                             list);
        return list;
    }
    // The counterpart of contacts(): the keyword stays blank and the kind and group do the
    // narrowing. A blank groupId means no group filter, while "none" asks for the contacts that
    // are in no group.
    QVector<UserContactNet::ContactListItem> filtered(const QString &category, const QString &groupId,
                                                      const QString &user = "u1001")
    {
        QVector<UserContactNet::ContactListItem> list;
        UserContactNet::readContactListItems(m_service
                                                 .postForm({{"urlId", "userContactsController"},
                                                            {"actId", "getUserContactsList"},
                                                            {"allUserId", user},
                                                            {"keyword", ""},
                                                            {"category", category},
                                                            {"groupId", groupId}})
                                                 .array(),
                                             list);
        return list;
    }
    QVector<UserContactNet::ContactGroup> groups(const QString &user = "u1001")
    {
        QVector<UserContactNet::ContactGroup> list;
        UserContactNet::readContactGroupList(
            m_service
                .postForm({{"urlId", "userContactsController"}, {"actId", "groupList"}, {"allUserId", user}})
                .array(),
            list);
        return list;
    }
    // Either argument may be blank. With an id the stored contact decides the kind; with only a
    // category the reply describes an empty contact of that kind.
    UserContactNet::ContactsDetail detail(const QString &category, const QString &contactsId)
    {
        return UserContactNet::readContactsDetail(m_service
                                                      .postForm({{"urlId", "userContactsController"},
                                                                 {"actId", "getContactsDetail"},
                                                                 {"category", category},
                                                                 {"contactsId", contactsId}})
                                                      .object());
    }
    // The routing fields go first and the caller's follow. Fields is a list of pairs, not a map,
    // so a key may occur several times, which relationsAndLinkedCases needs for contactsIds.
    QJsonDocument act(const QString &action, const Fields &fields)
    {
        Fields all{{"urlId", "userContactsController"}, {"actId", action}};
        all += fields;
        return m_service.postForm(all);
    }
    // The bare-word actions answer text that is not JSON.
    QByteArray word(const QString &action, const Fields &fields)
    {
        Fields all{{"urlId", "userContactsController"}, {"actId", action}};
        all += fields;
        QUrlQuery form;
        // Keys and values are escaped before they reach QUrlQuery because it treats its input as
        // already encoded and leaves a plain "+" alone, which a form decoder reads as a space.
        // Chinese names travel as UTF-8 escapes.
        for (const auto &field : all)
            form.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(field.first)),
                              QString::fromUtf8(QUrl::toPercentEncoding(field.second)));
        QNetworkRequest request(QUrl(m_service.baseUrl() + "/vkq/mobile/enter"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded;");
        QNetworkReply *reply = m_service.network().post(request, form.toString(QUrl::FullyEncoded).toUtf8());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // Waiting for a signal that was already emitted would use up the whole timeout, so a
        // finished reply skips the wait.
        if (!reply->isFinished())
            finished.wait(DevServiceProcess::timeoutMs);
        // deleteLater only queues the deletion for the event loop, so the reply is still valid for
        // the readAll that follows.
        reply->deleteLater();
        return reply->readAll();
    }
    // An empty id adds a contact and a filled one changes that contact. The user is fixed to u1001
    // and the grade to 3, which editedContactsKeepTheirGroup reads back.
    QString edit(const QString &id, const QString &name, const QString &category, const QString &groupId,
                 const QString &details = "[]")
    {
        const QJsonObject reply = act("editContacts", {{"allUserId", "u1001"},
                                                       {"id", id},
                                                       {"name", name},
                                                       {"category", category},
                                                       {"groupId", groupId},
                                                       {"grade", "3"},
                                                       {"sex", "女"},
                                                       {"contactsDetail", details}})
                                      .object();
        // Only a JSON boolean true counts as success. A missing field or the text "true" gives
        // "false", so the callers compare plain words just as they do with word().
        return reply.value("result") == QJsonValue(true) ? QStringLiteral("true") : QStringLiteral("false");
    }
    // Takes the first keyword hit for u1001, so the name must be distinctive enough to match a
    // single contact. No hit gives an empty string; the loop avoids calling first() on an empty
    // list.
    QString idOf(const QString &name)
    {
        for (const UserContactNet::ContactListItem &contact : contacts("u1001", name))
            return contact.id;
        return QString();
    }
    // Reads the fuller record, in which phone is a list and the unit is included, where the items
    // from contacts() hold a single phone string.
    QVector<UserContactNet::AddContacts> byLetter(const QString &user, const QString &keyword)
    {
        QVector<UserContactNet::AddContacts> list;
        UserContactNet::readAddContactsList(m_service
                                                .postForm({{"urlId", "userContactsController"},
                                                           {"actId", "getUserContactsByLetter"},
                                                           {"allUserId", user},
                                                           {"keyword", keyword}})
                                                .array(),
                                            list);
        return list;
    }
    // An empty contactsId creates a contact and a filled one updates it. phoneList is sent twice
    // on purpose: repeated fields are how this action receives several numbers.
    QJsonObject add(const QString &user, const QString &contactsId, const QString &name)
    {
        return m_service
            .postForm({{"urlId", "userContactsController"},
                       {"actId", "addContacts"},
                       {"allUserId", user},
                       {"address", "杭州市"},
                       {"note", ""},
                       {"category", ""},
                       {"name", name},
                       {"groupId", ""},
                       {"contactsId", contactsId},
                       {"unit", "某公司"},
                       {"unitContacts", "[]"},
                       {"phoneList", "13900000001"},
                       {"phoneList", "0571-1234"},
                       {"emailList", "a@example.cn"}})
            .object();
    }

    DevServiceProcess m_service;
};

// Runs before every test function and also before every data row of listFilters. If the check
// fails, Qt Test skips the body of that function, and the message says why the service did not
// start.
void tst_ContactRoutes::init()
{
    QVERIFY2(m_service.startForFunction(), qPrintable(m_service.errorString()));
}

// Runs once after the last test. Nothing stops the service between functions, so startForFunction
// is called repeatedly on the same object.
void tst_ContactRoutes::cleanupTestCase()
{
    m_service.stop();
}

void tst_ContactRoutes::listsOnlyTheUsersContactsByKeyword()
{
    const QVector<UserContactNet::ContactListItem> all = contacts("u1001", "");
    // A lower bound leaves room for more seeded contacts, but the next check still fixes which one
    // comes first.
    QVERIFY(all.size() >= 5);
    QCOMPARE(all.first().name, QString("陈建国"));
    const QVector<UserContactNet::ContactListItem> some = contacts("u1001", "刘");
    QCOMPARE(some.size(), 1);
    QCOMPARE(some.first().id, QString("ct3002"));
    // Another lawyer has an address book of her own.
    const QVector<UserContactNet::ContactListItem> hers = contacts("u1002", "");
    QCOMPARE(hers.size(), 1);
    QCOMPARE(hers.first().id, QString("ct3011"));
    // A blank user must give nothing, not everybody's contacts.
    QVERIFY(contacts("", "").isEmpty());

    const QVector<UserContactNet::AddContacts> full = byLetter("u1001", "陈");
    QCOMPARE(full.size(), 1);
    QCOMPARE(full.first().phone, QStringList{"13811110001"});
    QCOMPARE(full.first().unit, QString("杭州建国贸易有限公司"));
}

void tst_ContactRoutes::addStoresAndChangesOwnContactsOnly()
{
    const QJsonObject created = add("u1001", "", "钱新客");
    QCOMPARE(created.value("result").toBool(), true);
    // The id assigned by the service comes back in the bean, and the rest of the test follows the
    // contact by it.
    const QString id = created.value("bean").toObject().value("id").toString();
    QVERIFY(!id.isEmpty());
    QVector<UserContactNet::AddContacts> found = byLetter("u1001", "钱新客");
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().id, id);
    // The order of the repeated fields must survive storage. The extra parentheses are needed
    // because the preprocessor would otherwise split the macro argument at the comma inside the
    // braces; the one-element list below has no such comma.
    QCOMPARE(found.first().phone, (QStringList{"13900000001", "0571-1234"}));
    QCOMPARE(found.first().email, QStringList{"a@example.cn"});

    // Getting the same id back shows an update instead of an insert. The two searches after it
    // confirm this: the new name is found once and the old one no longer matches.
    QCOMPARE(add("u1001", id, "钱改名").value("bean").toObject().value("id").toString(), id);
    QCOMPARE(contacts("u1001", "钱改名").size(), 1);
    QVERIFY(contacts("u1001", "钱新客").isEmpty());

    // Another user's contact, an unknown user and a missing name change nothing.
    QCOMPARE(add("u1002", id, "别人").value("result").toBool(), false);
    QCOMPARE(add("nobody", "", "谁").value("result").toBool(), false);
    QCOMPARE(add("u1001", "", "").value("result").toBool(), false);
    // The call by u1002 would have renamed this contact, so finding it still under its earlier
    // name shows that the refusal left the record alone.
    QCOMPARE(contacts("u1001", "钱改名").size(), 1);
}

void tst_ContactRoutes::courtsByKeyword()
{
    const QJsonArray courts = m_service
                                  .postForm({{"urlId", "lawCaseController"},
                                             {"actId", "getAllCourt"},
                                             {"allUserId", "u1001"},
                                             {"keyword", "西湖"}})
                                  .array();
    QCOMPARE(courts.size(), 1);
    QCOMPARE(courts.first().toObject().value("name").toString(), QString("杭州市西湖区人民法院"));
}

void tst_ContactRoutes::seededKindsLettersAndGroups()
{
    const QVector<UserContactNet::ContactListItem> all = contacts("u1001", "");
    QStringList letters;
    for (const UserContactNet::ContactListItem &contact : all)
        letters << contact.letter;
    // The "#" entry is listed last, but a plain sort would put it first, since "#" (0x23) comes
    // before "A" (0x41). It is therefore cut off before the order is compared: A, C, # is checked
    // as A, C.
    QStringList sorted = letters.mid(0, letters.size() - 1);
    sorted.sort();
    QCOMPARE(letters.mid(0, letters.size() - 1), sorted);
    QCOMPARE(letters.last(), QString("#"));
    QCOMPARE(letters.count("#"), 1);

    const QVector<UserContactNet::ContactGroup> list = groups();
    QStringList ids;
    for (const UserContactNet::ContactGroup &group : list)
        ids << group.groupId;
    // "none" is listed like a group with an id of its own, although updateGroup refuses to rename
    // it.
    QVERIFY(ids.contains("none"));
    QVERIFY(ids.size() >= 3);
    // "num" travels as text.
    QCOMPARE(list.first().num, QString::number(list.first().members.size()));
    QVERIFY(groups("u1002").size() == 1);
    QVERIFY(groups("nobody").isEmpty());
}

// Each row pairs a name that must be listed with one that must not. A filter that returns nothing
// fails on the first, and one that ignores its arguments fails on the second.
void tst_ContactRoutes::listFilters_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("notMember");
    QTest::newRow("units take both kinds") << "U"
                                           << ""
                                           << "浙江志强建设集团"
                                           << "刘晓梅";
    QTest::newRow("persons") << "I"
                             << ""
                             << "刘晓梅"
                             << "钱塘会计师事务所";
    QTest::newRow("group") << ""
                           << "cg8001"
                           << "杭州建国贸易有限公司"
                           << "钱塘会计师事务所";
    // The excluded name is the one the first row has to find with U alone, so groupId must narrow
    // the result further.
    QTest::newRow("units of a group") << "U"
                                      << "cg8002"
                                      << "钱塘会计师事务所"
                                      << "浙江志强建设集团";
    QTest::newRow("no group") << ""
                              << "none"
                              << "12348法律服务热线"
                              << "浙江志强建设集团";
}

void tst_ContactRoutes::listFilters()
{
    QFETCH(QString, category);
    QFETCH(QString, groupId);
    QFETCH(QString, member);
    QFETCH(QString, notMember);
    QStringList names;
    for (const UserContactNet::ContactListItem &contact : filtered(category, groupId))
        names << contact.name;
    // On failure the message prints the names that did come back, which tells an empty answer from
    // a wrong filter.
    QVERIFY2(names.contains(member), qPrintable(names.join(',')));
    QVERIFY(!names.contains(notMember));
}

void tst_ContactRoutes::detailTypesFollowTheKind()
{
    // The category is left blank, so the L checked next comes from the stored contact and not from
    // the request.
    const UserContactNet::ContactsDetail unit = detail("", "ct3008");
    QCOMPARE(unit.bean.category, QString("L"));
    QCOMPARE(unit.bean.grade, 4);
    QCOMPARE(unit.detailList.size(), 3);
    QVERIFY(!unit.typeList1.isEmpty());
    QVERIFY(!unit.typeList2.isEmpty());
    // Without an id there is no contact to show, yet the type lists still arrive, chosen by the
    // requested category. The last comparison shows that typeList2 differs between the two kinds.
    const UserContactNet::ContactsDetail person = detail("I", "");
    QVERIFY(person.bean.id.isEmpty());
    QVERIFY(person.detailList.isEmpty());
    QVERIFY(!person.typeList1.isEmpty());
    QVERIFY(person.typeList2.first().typeName != unit.typeList2.first().typeName);
    // A contact stored by the case form shows its phones as details.
    QCOMPARE(detail("I", "ct3001").detailList.first().name, QString("13811110001"));
}

void tst_ContactRoutes::editedContactsKeepTheirGroup()
{
    // The second entry has a type but a blank name. It lets the later count show the dropping of
    // empty values: two entries go in and one is read back.
    const QString details =
        R"([{"type":"phone","name":"13712345678","typeName":"手机"},{"type":"email","name":"","typeName":"个人邮箱"}])";
    QCOMPARE(edit("", "Andy 安", "I", "", details), QString("true"));
    const QString id = idOf("Andy 安");
    QVERIFY(!id.isEmpty());
    QCOMPARE(contacts("u1001", "Andy").first().letter, QString("A"));
    // The list item's phone is taken from the detail of type phone; no separate phone field is
    // sent.
    QCOMPARE(contacts("u1001", "Andy").first().phone, QString("13712345678"));
    // Added without a group it is in none; empty values are not kept.
    bool inNone = false;
    for (const UserContactNet::ContactListItem &contact : filtered("", "none"))
        inNone |= contact.id == id;
    QVERIFY(inNone);
    QCOMPARE(detail("", id).detailList.size(), 1);

    QCOMPARE(edit("", "安德", "U", "cg8002"), QString("true"));
    const QString unitId = idOf("安德");
    // A Chinese name is filed under its pinyin initial: 安 reads "an", so it shares the letter A
    // with the Latin name above.
    QCOMPARE(contacts("u1001", "安德").first().letter, QString("A"));
    // A blank groupId means different things by case. On an add it leaves the contact in none; on
    // an edit it keeps the current group, so the contact must still be found in cg8002 although
    // its name and kind changed.
    QCOMPARE(edit(unitId, "安德公司", "L", ""), QString("true"));
    const UserContactNet::ContactsDetail changed = detail("", unitId);
    QCOMPARE(changed.bean.name, QString("安德公司"));
    QCOMPARE(changed.bean.category, QString("L"));
    QCOMPARE(changed.bean.grade, 3);
    bool kept = false;
    for (const UserContactNet::ContactListItem &contact : filtered("", "cg8002"))
        kept |= contact.id == unitId;
    QVERIFY(kept);

    // Refused: another user's contact, an unknown group, no name, an unknown kind.
    QCOMPARE(edit("ct9999", "谁", "I", ""), QString("false"));
    QCOMPARE(edit("", "谁", "I", "cg0"), QString("false"));
    // A single space counts as a missing name.
    QCOMPARE(edit("", " ", "I", ""), QString("false"));
    QCOMPARE(edit("", "谁", "X", ""), QString("false"));
}

void tst_ContactRoutes::groupsMovesAndDeletes()
{
    const UserContactNet::ContactGroup created = UserContactNet::readContactGroup(
        act("addGroup", {{"allUserId", "u1001"}, {"name", "法院"}}).object());
    QVERIFY(!created.groupId.isEmpty());
    QCOMPARE(created.num, QString("0"));
    // Group names are unique for a user: repeating the same request yields a group with an empty
    // id.
    QVERIFY(act("addGroup", {{"allUserId", "u1001"}, {"name", "法院"}})
                .object()
                .value("groupId")
                .toString()
                .isEmpty());

    QCOMPARE(word("updateGroup", {{"allUserId", "u1001"}, {"groupId", created.groupId}, {"name", "法院们"}}),
             QByteArray("true"));
    QCOMPARE(word("updateGroup", {{"allUserId", "u1002"}, {"groupId", created.groupId}, {"name", "x"}}),
             QByteArray("false"));
    QCOMPARE(word("updateGroup", {{"allUserId", "u1001"}, {"groupId", "none"}, {"name", "x"}}),
             QByteArray("false"));

    // This contact starts in cg8002, as the "units of a group" row expects, so the call below is a
    // move out of an existing group.
    const QString id = idOf("钱塘会计师事务所");
    QCOMPARE(act("updateContactGroupId",
                 {{"allUserId", "u1001"}, {"contactsId", id}, {"groupId", created.groupId}})
                 .object()
                 .value("result"),
             QJsonValue(true));
    QCOMPARE(act("updateContactGroupId", {{"allUserId", "u1002"}, {"contactsId", id}, {"groupId", "none"}})
                 .object()
                 .value("result"),
             QJsonValue(false));
    // Counted after the refused call by u1002, which tried to send the contact to none. One member
    // left means only the owner's move took effect.
    QCOMPARE(filtered("", created.groupId).size(), 1);

    // Deleting the group leaves its contacts in none.
    QCOMPARE(word("deleteContactGroup", {{"allUserId", "u1001"}, {"groupId", created.groupId}}),
             QByteArray("true"));
    // The group is already gone, so repeating the delete is refused.
    QCOMPARE(word("deleteContactGroup", {{"allUserId", "u1001"}, {"groupId", created.groupId}}),
             QByteArray("false"));
    bool inNone = false;
    for (const UserContactNet::ContactListItem &contact : filtered("", "none"))
        inNone |= contact.id == id;
    QVERIFY(inNone);

    // Deleting contacts takes all or nothing.
    QCOMPARE(edit("", "删甲", "I", ""), QString("true"));
    QCOMPARE(edit("", "删乙", "I", ""), QString("true"));
    const QString first = idOf("删甲");
    const QString second = idOf("删乙");
    QCOMPARE(word("deleteContacts", {{"allUserId", "u1002"}, {"contactsId", first}}), QByteArray("false"));
    // ct0 matches no contact, so the whole request is refused. The next call proves that nothing
    // was removed: it names the first contact again and could not succeed if that one had already
    // been deleted.
    QCOMPARE(word("deleteContacts", {{"allUserId", "u1001"},
                                     {"contactsId", first},
                                     {"contactsIds", QString(R"(["%1","ct0"])").arg(first)}}),
             QByteArray("false"));
    QCOMPARE(word("deleteContacts", {{"allUserId", "u1001"},
                                     {"contactsId", first},
                                     {"contactsIds", QString(R"(["%1","%2"])").arg(first, second)}}),
             QByteArray("true"));
    QVERIFY(contacts("u1001", "删").isEmpty());
}

void tst_ContactRoutes::relationsAndLinkedCases()
{
    // Sends one contactsIds field per contact, unlike deleteContacts, which takes a JSON array in
    // a single field.
    const auto relate = [&](const QString &user, const QStringList &ids, const QString &relation) {
        Fields fields{{"allUserId", user}, {"relation", relation}};
        for (const QString &id : ids)
            fields.append({"contactsIds", id});
        return act("addContactsRelation", fields).object().value("result") == QJsonValue(true);
    };
    QVERIFY(relate("u1001", {"ct3001", "ct3007"}, "法定代表人"));
    // The refusals cover a single contact, a blank relation and a user who does not own the
    // contacts. A relation needs at least two contacts.
    QVERIFY(!relate("u1001", {"ct3001"}, "自己"));
    QVERIFY(!relate("u1001", {"ct3001", "ct3002"}, ""));
    QVERIFY(!relate("u1002", {"ct3001", "ct3002"}, "朋友"));

    // These rows sit under "list" in an object, not in a bare array as with the contact lists, and
    // the field is contactId, not contactsId.
    const auto cases = [&](const QString &keyword) {
        QVector<UserContactNet::ContactsCase> list;
        UserContactNet::readContactsCaseList(m_service
                                                 .postForm({{"urlId", "lawCaseController"},
                                                            {"actId", "getContactLawCaseList"},
                                                            {"contactId", "ct3001"},
                                                            {"keyword", keyword}})
                                                 .object()
                                                 .value("list")
                                                 .toArray(),
                                             list);
        return list;
    };
    // An exact count, so linking another seeded case to ct3001 means changing it here too.
    QCOMPARE(cases("").size(), 6);
    QCOMPARE(cases("盗窃").size(), 1);
    QCOMPARE(cases("盗窃").first().lawCaseId, QString("c1001"));
}

// Creates a QCoreApplication, which supplies the event loop for the network replies without
// needing a display. The moc include after it is required because the Q_OBJECT class is defined in
// a source file.
QTEST_GUILESS_MAIN(tst_ContactRoutes)
#include "tst_ContactRoutes.moc"
