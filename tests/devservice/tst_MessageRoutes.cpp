/*
 * Checks the answers behind notification cards, the dashboard and the daily article by calling
 * MessageOption and comparing its signals with expected values. Where the right value depends on
 * the seed, it comes from a second source: form posts sent straight to the service, or the seeded
 * chat file. The same file feeds two tests, one checking that the cards' records can be opened,
 * the other that the cards name them correctly. User ids are passed in the requests, so no login
 * is set up. One service serves the whole class.
 */
#include "home/net/MessageOption.h"
#include "network/net/NetworkOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// The development service's message controller, asked through the real
// request as the chat's notification cards ask it.
class tst_MessageRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleStatus_data();
    void moduleStatus();
    void seededCardsNameWhatTheyOpen();
    void dashboardCountersMatchTheCaseLists();
    void dynamicsLeadToTheirRecords();
    void dailyArticleAndItsSwitch();

private:
    DevServiceClients m_clients;
};

void tst_MessageRoutes::initTestCase()
{
    QVERIFY2(m_clients.start(), qPrintable(m_clients.errorString()));
}

void tst_MessageRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// Separates two kinds of refusal. An unknown user makes the request itself fail, while a record
// that is missing or belongs to others is a successful answer with status 0. Status 1 means the
// user may open it. The fixed rows are followed by rows generated from the chat seed.
void tst_MessageRoutes::moduleStatus_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("moduleId");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("status");

    QTest::newRow("own case") << "u1001"
                              << "lawCase"
                              << "c1001" << true << 1;
    QTest::newRow("case as a member") << "u1001"
                                      << "lawCase"
                                      << "c1004" << true << 1;
    QTest::newRow("someone else's case") << "u1002"
                                         << "lawCase"
                                         << "c1001" << true << 0;
    QTest::newRow("deleted case") << "u1001"
                                  << "lawCase"
                                  << "c9999" << true << 0;
    QTest::newRow("own schedule entry") << "u1001"
                                        << "agenda"
                                        << "ag1001" << true << 1;
    // Pairs with the row above and the one below: the same entry opens for its owner and its
    // receiver but not for a third user.
    QTest::newRow("schedule entry as receiver") << "u1002"
                                                << "agenda"
                                                << "ag1001" << true << 1;
    QTest::newRow("someone else's schedule entry") << "u1003"
                                                   << "agenda"
                                                   << "ag1001" << true << 0;
    QTest::newRow("unknown user") << "nobody"
                                  << "lawCase"
                                  << "c1001" << false << 0;

    // Every notification card of the seeded chat world opens for 张明远: its
    // case, schedule entry or task is one the service knows.
    QFile world(QStringLiteral(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"));
    QVERIFY(world.open(QIODevice::ReadOnly));
    // Searches the raw file text. A card is JSON stored inside a JSON string, so its quotes are
    // preceded by a backslash, and the pattern matches that backslash too. An escaped moduleId of
    // ag1001 gives the captures "ag" and "1001"; the single space after the colon is part of the
    // pattern.
    static const QRegularExpression card(QStringLiteral("\\\\\"moduleId\\\\\": \\\\\"([a-z]+)(\\d+)\\\\\""));
    // Maps the letters at the start of an id to the module name the request expects.
    const QHash<QString, QString> modules{{QStringLiteral("c"), QStringLiteral("lawCase")},
                                          {QStringLiteral("ag"), QStringLiteral("agenda")},
                                          {QStringLiteral("tk"), QStringLiteral("task")}};
    QRegularExpressionMatchIterator cards = card.globalMatch(QString::fromUtf8(world.readAll()));
    int seeded = 0;
    while (cards.hasNext()) {
        const QRegularExpressionMatch match = cards.next();
        const QString id = match.captured(1) + match.captured(2);
        // An id with unknown letters fails here by name, instead of becoming a row with an empty
        // module.
        QVERIFY2(modules.contains(match.captured(1)), qPrintable(id));
        QTest::addRow("seeded card %s", qPrintable(id))
            << "u1001" << modules.value(match.captured(1)) << id << true << 1;
        ++seeded;
    }
    // Guards the search itself: if the layout of the seed changed and the pattern matched nothing,
    // the loop would just add no rows and go unnoticed.
    QVERIFY(seeded >= 4);
}

void tst_MessageRoutes::moduleStatus()
{
    QFETCH(QString, userId);
    QFETCH(QString, module);
    QFETCH(QString, moduleId);
    QFETCH(bool, result);
    QFETCH(int, status);
    MessageOption option(nullptr);
    QSignalSpy spy(&option, &MessageOption::signalGetModuleStatus);
    // The id comes before the module in this call, the reverse of the column order. Both are
    // strings, so the compiler would accept them swapped.
    option.getModuleStatus(userId, moduleId, module);
    QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(spy.first().at(0).toBool(), result);
    // A failed request is checked for its flag only; the status column of such a row is not
    // compared.
    if (!result)
        return;
    const auto info = spy.first().at(1).value<MessageNet::ModuleStatusInfo>();
    QCOMPARE(info.module, module);
    QCOMPARE(info.moduleId, moduleId);
    QCOMPARE(info.status, status);
    // The message must be empty exactly when the record can be opened. For c9999 the status is 0,
    // so some explanation has to be there.
    QCOMPARE(info.msg.isEmpty(), status == 1);
}

// Reads the cards out of the seed, asks the service for the record behind each one and compares
// names. A renamed case, task or schedule entry in the seed thus fails until the card text is
// changed with it.
void tst_MessageRoutes::seededCardsNameWhatTheyOpen()
{
    // What each notification card of the seeded chat world opens, named as
    // the page it opens names it.
    const auto openedName = [this](const QJsonObject &card) {
        // The record is looked up as the user named in the card, so that user must have access to
        // it. A missing field anywhere in a reply turns into an empty object or string, and a
        // failed lookup therefore ends as an empty name.
        const QString id = card.value("moduleId").toString();
        const QString userId = card.value("userId").toString();
        DevServiceProcess &service = m_clients.service();
        if (id.startsWith("c"))
            return service
                .postForm({{"urlId", "lawCaseController"},
                           {"actId", "getLawCaseInfo"},
                           {"allUserId", userId},
                           {"lawCaseId", id}})
                .object()
                .value("lawCaseInfo")
                .toObject()
                .value("name")
                .toString();
        if (id.startsWith("tk"))
            return service
                .postForm({{"urlId", "teamCaseTaskController"},
                           {"actId", "getTeamCaseTask"},
                           {"allUserId", userId},
                           {"id", id}})
                .object()
                .value("bean")
                .toObject()
                .value("name")
                .toString();
        // Ids starting with neither "c" nor "tk" are looked for among the user's schedule entries.
        // The list is scanned for the id, and no match gives an empty name.
        const QJsonArray agendas = service
                                       .postForm({{"urlId", "userAgendaRemindController"},
                                                  {"actId", "getAllAgendaList"},
                                                  {"allUserId", userId},
                                                  {"pageSize", "0"}})
                                       .object()
                                       .value("list")
                                       .toArray();
        for (const QJsonValue &agenda : agendas) {
            if (agenda.toObject().value("id").toString() == id)
                return agenda.toObject().value("title").toString();
        }
        return QString();
    };

    QFile file(QStringLiteral(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Cards are JSON texts in the messages' custom elements.
    QVector<QJsonObject> cards;
    // A std::function, because the lambda has to call itself by name, which a variable declared
    // with auto would not allow in its own initializer.
    const std::function<void(const QJsonValue &)> collect = [&](const QJsonValue &value) {
        if (value.isArray()) {
            for (const QJsonValue &inner : value.toArray())
                collect(inner);
            return;
        }
        // For text, numbers and null this gives an empty object, which has no children, so the
        // recursion ends there.
        const QJsonObject object = value.toObject();
        if (object.contains("custom_elem_data"))
            cards << QJsonDocument::fromJson(object.value("custom_elem_data").toString().toUtf8()).object();
        // The search goes on below an object that held a card as well, so the depth at which
        // messages are nested does not matter.
        for (const QJsonValue &inner : object)
            collect(inner);
    };
    // Expects an object at the top of the file. Anything else would give no cards and fail the
    // count at the end.
    collect(QJsonDocument::fromJson(file.readAll()).object());
    // Captures the text between the Chinese quotation marks that directly follow the word for case
    // or task. Other quoted text in a message is left alone.
    static const QRegularExpression quotedRecord(QStringLiteral("(?:案件|任务)“([^”]*)”"));
    int checked = 0;
    for (const QJsonObject &card : qAsConst(cards)) {
        const QString id = card.value("moduleId").toString();
        // Marketplace cards open an order page of their own.
        if (card.value("msgType").toString() != QLatin1String("1"))
            continue;
        const QString name = card.value("moduleIdName").toString();
        // Must come before the comparison: openedName returns an empty string for a record it
        // cannot find, and an empty name on the card would match that.
        QVERIFY2(!name.isEmpty(), qPrintable(id));
        QCOMPARE(openedName(card), name);
        // A case or task the text names in quotes is the one it opens; a
        // reminder ends with the entry it reminds of.
        const QString content = card.value("content").toString();
        // A card may quote no record at all, in which case the loop checks nothing; if it quotes
        // several, each must equal the name of the opened record.
        QRegularExpressionMatchIterator quoted = quotedRecord.globalMatch(content);
        while (quoted.hasNext())
            QCOMPARE(quoted.next().captured(1), name);
        if (id.startsWith("ag"))
            QVERIFY2(content.endsWith(name), qPrintable(content));
        ++checked;
    }
    // Counts only the cards that got past the type filter, so the test cannot pass by skipping
    // them all.
    QVERIFY(checked >= 4);
}

void tst_MessageRoutes::dashboardCountersMatchTheCaseLists()
{
    MessageOption option(nullptr);
    QSignalSpy spy(&option, &MessageOption::signalGetIndexCount);
    option.getIndexCount(QStringLiteral("u1001"));
    QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
    const auto reply = spy.first().first().value<MessageNet::CountReply>();
    QVERIFY(!reply.language.isEmpty());
    // Keeps the comparison with the list further down from succeeding as zero against zero.
    QVERIFY(reply.doingCaseCnt > 0);
    // Each counter is the length of the case list its tile opens.
    const auto listed = [this](const QString &status, const QString &parameter) {
        return m_clients.service()
            .postForm({{"urlId", "lawCaseController"},
                       {"actId", "getLawCaseList"},
                       {"allUserId", "u1001"},
                       {"status", status},
                       {"parameter", parameter},
                       {"pageNum", "1"},
                       {"pageSize", "100"}})
            .object()
            .value("list")
            .toArray()
            .size();
    };
    // The running cases are selected by status, the two monthly lists by a parameter word, with
    // the other field left empty in each request.
    QCOMPARE(listed("2101", ""), reply.doingCaseCnt);
    QCOMPARE(listed("", "newCase"), reply.monthNewCaseCnt);
    QCOMPARE(listed("", "monthDoneCase"), reply.monthDoneCaseCnt);
    // Every module word is among the dynamics, newest first.
    QStringList ids;
    for (const MessageNet::DynamicInfo &dynamic : reply.dynamicList)
        ids << dynamic.dynamicId;
    QCOMPARE(ids.size(), 6);
    // Compares neighbours from the second entry on; two entries created at the same time are
    // allowed.
    for (int i = 1; i < reply.dynamicList.size(); ++i)
        QVERIFY(reply.dynamicList.at(i - 1).created >= reply.dynamicList.at(i).created);
    QVERIFY(reply.dynamicList.first().content.contains(reply.dynamicList.first().realname));
}

// Resolves each dynamic to the record it points at. The rows hold the dynamic's id, then the
// expected module, record id and status. The last two show the difference between a dynamic whose
// record cannot be opened, which still names module and id, and an unknown dynamic, which returns
// both empty.
void tst_MessageRoutes::dynamicsLeadToTheirRecords()
{
    const QVector<QStringList> rows{{"dy6001", "lawCase", "c1002", "1"},
                                    {"dy6002", "agenda", "ag1002", "1"},
                                    {"dy6003", "task", "tk5001", "1"},
                                    {"dy6004", "workRecord", "wr9002", "1"},
                                    {"dy6005", "lawUnit", "au3001", "1"},
                                    {"dy6006", "lawCase", "c0999", "0"},
                                    {"nothing", "", "", "0"}};
    MessageOption option(nullptr);
    QSignalSpy spy(&option, &MessageOption::signalGetDynamicModule);
    for (const QStringList &row : rows) {
        option.getDynamicModule(QStringLiteral("u1001"), row.at(0));
        QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
        // Taking the answer out leaves the spy empty, so first() on the next pass is that row's
        // answer and not the one for dy6001 again.
        const auto result = spy.takeFirst().first().value<MessageNet::DynamicResult>();
        QCOMPARE(result.module, row.at(1));
        QCOMPARE(result.moduleId, row.at(2));
        // The rows are string lists, so the numeric status is turned into text for the comparison.
        QCOMPARE(QString::number(result.status), row.at(3));
        QCOMPARE(result.msg.isEmpty(), row.at(3) == QLatin1String("1"));
    }
}

// Covers the article list for the day and the setting that shows or hides it. The setting is
// changed through MessageOption but read back through a login, which proves that it was stored for
// the user.
void tst_MessageRoutes::dailyArticleAndItsSwitch()
{
    MessageOption option(nullptr);
    QSignalSpy articles(&option, &MessageOption::signalGetLawArticlesInfo);
    QSignalSpy switched(&option, &MessageOption::signalUpdateLawArticlesShow);
    option.getLawArticlesInfo(QStringLiteral("u1002"));
    QVERIFY(articles.wait(DevServiceProcess::timeoutMs));
    const auto reply = articles.first().first().value<MessageNet::LawArticlesInfoList>();
    QVERIFY(reply.result);
    QCOMPARE(reply.list.size(), 5);
    // With five articles, the number has to be a position from 0 to 4.
    QVERIFY(reply.number >= 0 && reply.number < 5);
    QCOMPARE(reply.day, QDate::currentDate().day());
    // The month is written without a leading zero, so July reads 7月. The date is taken from the
    // clock of the test, which has to agree with the service on the current day.
    QCOMPARE(reply.month, QStringLiteral("%1月").arg(QDate::currentDate().month()));
    QVERIFY(reply.list.first().content.contains(QStringLiteral("微软雅黑")));
    QVERIFY(reply.list.first().content.contains(QStringLiteral("px")));

    // Falls back to -1 when the login fails or the field is missing or not a number. With 0 as the
    // fallback, a failed login would look like the setting being off.
    const auto lawArticles = [this] {
        return m_clients.service()
            .postForm({{"urlId", "loginController"},
                       {"actId", "login"},
                       {"account", "13800000002"},
                       {"password", "torvale123"}})
            .object()
            .value("bean")
            .toObject()
            .value("lawArticles")
            .toInt(-1);
    };
    // Whatever the setting was before, at least one of the two steps has to change it. The test
    // leaves it at 0.
    for (int value : {1, 0}) {
        option.updateLawArticlesShow(QStringLiteral("u1002"), value);
        QVERIFY(switched.wait(DevServiceProcess::timeoutMs));
        QVERIFY(switched.takeFirst().first().toBool());
        QCOMPARE(lawArticles(), value);
    }
    option.updateLawArticlesShow(QStringLiteral("nobody"), 1);
    // An unknown user still gets an answer, one that reports failure, so the wait is expected to
    // succeed here.
    QVERIFY(switched.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!switched.takeFirst().first().toBool());
}

QTEST_MAIN(tst_MessageRoutes)
#include "tst_MessageRoutes.moc"
