#include "contacts/net/UserContactNet.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

} // namespace

// Drives the address book and the court search of the real
// torvale-devservice program, reading the answers with the client's readers.
class tst_ContactRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listsOnlyTheUsersContactsByKeyword();
    void addStoresAndChangesOwnContactsOnly();
    void courtsByKeyword();

private:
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

void tst_ContactRoutes::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_ContactRoutes::cleanupTestCase()
{
    m_service.stop();
}

void tst_ContactRoutes::listsOnlyTheUsersContactsByKeyword()
{
    const QVector<UserContactNet::ContactListItem> all = contacts("u1001", "");
    QVERIFY(all.size() >= 5);
    QCOMPARE(all.first().name, QString("陈建国"));
    const QVector<UserContactNet::ContactListItem> some = contacts("u1001", "刘");
    QCOMPARE(some.size(), 1);
    QCOMPARE(some.first().id, QString("ct3002"));
    QVERIFY(contacts("u1002", "").isEmpty());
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
    const QString id = created.value("bean").toObject().value("id").toString();
    QVERIFY(!id.isEmpty());
    QVector<UserContactNet::AddContacts> found = byLetter("u1001", "钱新客");
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().id, id);
    QCOMPARE(found.first().phone, (QStringList{"13900000001", "0571-1234"}));
    QCOMPARE(found.first().email, QStringList{"a@example.cn"});

    QCOMPARE(add("u1001", id, "钱改名").value("bean").toObject().value("id").toString(), id);
    QCOMPARE(contacts("u1001", "钱改名").size(), 1);
    QVERIFY(contacts("u1001", "钱新客").isEmpty());

    // Another user's contact, an unknown user and a missing name change nothing.
    QCOMPARE(add("u1002", id, "别人").value("result").toBool(), false);
    QCOMPARE(add("nobody", "", "谁").value("result").toBool(), false);
    QCOMPARE(add("u1001", "", "").value("result").toBool(), false);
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

QTEST_GUILESS_MAIN(tst_ContactRoutes)
#include "tst_ContactRoutes.moc"
