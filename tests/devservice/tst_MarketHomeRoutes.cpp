/*
 * Drives the marketplace API object against a running development service and checks the rules the
 * service keeps for each lawyer. A request is a call on SelvardOption whose answer comes later as
 * a signal, so the tests set up a QSignalSpy first, make the call, wait, and read the arguments.
 * Who is asking is shared state: loginAs writes it into Global, and it holds for the calls that
 * follow until the next loginAs. The service lives for the whole run, so changes made by one test
 * remain for the next.
 */
#include "common/Global.h"
#include "marketplace/net/SelvardOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QSignalSpy>
#include <QTest>

// The development service's join status, home-page lists and appraisals,
// asked through the real marketplace API as the seeded lawyers.
class tst_MarketHomeRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void joinStatusMovesOnlyAsTheLawyerMay();
    void homePageListsAddAndDelete();
    void appraisalsFilterPageAndAnswerOnce();

private:
    // Sends no request; it only replaces the user held by Global. The tests call it while a
    // SelvardOption already exists and expect that object's next call to count as the new user's.
    static void loginAs(const QString &bindAllUserId);
    // False stands both for a refusal and for no answer within the timeout.
    static bool setStatus(SelvardOption &option, int status);
    static int joinStatus(SelvardOption &option);
    static QVector<SelvardNet::AppraiseInfo> appraisals(SelvardOption &option, int noReply);

    DevServiceClients m_clients;
};

void tst_MarketHomeRoutes::initTestCase()
{
    QVERIFY2(m_clients.start(), qPrintable(m_clients.errorString()));
}

void tst_MarketHomeRoutes::cleanupTestCase()
{
    m_clients.stop();
}

void tst_MarketHomeRoutes::loginAs(const QString &bindAllUserId)
{
    UserNet::UserInfo user;
    // Only the marketplace id matters to these tests; the other is made up from it, so b1001 gives
    // u-b1001.
    user.allUserId = QStringLiteral("u-") + bindAllUserId;
    user.bindAllUserId = bindAllUserId;
    Global::instance()->setUserInfo(user);
}

bool tst_MarketHomeRoutes::setStatus(SelvardOption &option, int status)
{
    // The spy has to exist before the call, or an early signal would be lost.
    QSignalSpy done(&option, &SelvardOption::signalUpdateLawyerStatus);
    option.updateLawyerStatus(status);
    return done.wait(DevServiceProcess::timeoutMs) && done.first().at(0).toBool();
}

int tst_MarketHomeRoutes::joinStatus(SelvardOption &option)
{
    QSignalSpy check(&option, &SelvardOption::signalCheckHetongLawyer);
    option.checkHetongLawyer();
    // The status is the signal's second argument. The -1 for a timeout equals none of the statuses
    // the tests expect.
    return check.wait(DevServiceProcess::timeoutMs) ? check.first().at(1).toInt() : -1;
}

// Collects the pages of one filter into a single list. The tests use 0 for all appraisals, 1 for
// those without a reply and 2 for those with one.
QVector<SelvardNet::AppraiseInfo> tst_MarketHomeRoutes::appraisals(SelvardOption &option, int noReply)
{
    QSignalSpy pages(&option, &SelvardOption::signalLawyerAppraise);
    QVector<SelvardNet::AppraiseInfo> seen;
    // Starts at 1 so that the first page is asked for; each answer then sets the real count. With
    // 3 pages in total the loop asks for 1, 2 and 3.
    int totalPage = 1;
    for (int page = 1; page <= totalPage; ++page) {
        option.lawyerAppraise(noReply, page);
        // Drops what was gathered so far, so a list cut short is not taken for a full one.
        if (!pages.wait(DevServiceProcess::timeoutMs))
            return {};
        const auto list = pages.last().at(1).value<SelvardNet::AppraiseList>();
        totalPage = list.totalPage;
        seen += list.list;
    }
    return seen;
}

void tst_MarketHomeRoutes::joinStatusMovesOnlyAsTheLawyerMay()
{
    SelvardOption option(nullptr);
    loginAs(QStringLiteral("b1002")); // not applied
    // A lawyer may not set himself to joined (1), and there is no application yet to withdraw (4).
    QVERIFY(!setStatus(option, 1));
    QVERIFY(!setStatus(option, 4));
    QVERIFY(setStatus(option, 2));
    QCOMPARE(joinStatus(option), 2);
    // An application that is already submitted cannot be submitted again, but it can be withdrawn
    // and then sent anew.
    QVERIFY(!setStatus(option, 2));
    QVERIFY(setStatus(option, 4));
    QCOMPARE(joinStatus(option), 4);
    QVERIFY(setStatus(option, 2));

    loginAs(QStringLiteral("b1003")); // rejected
    QVERIFY(!setStatus(option, 3));
    QVERIFY(setStatus(option, 4));
    QVERIFY(setStatus(option, 2));

    loginAs(QStringLiteral("b1001")); // joined
    QVERIFY(!setStatus(option, 4));
    QVERIFY(!setStatus(option, 2));
    // Shows that the two refused requests left the status as it was.
    QCOMPARE(joinStatus(option), 1);
}

void tst_MarketHomeRoutes::homePageListsAddAndDelete()
{
    loginAs(QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    QSignalSpy units(&option, &SelvardOption::signalGetLawyerAdvisoryUnits);
    QSignalSpy cases(&option, &SelvardOption::signalGetLawyerCases);
    QSignalSpy added(&option, &SelvardOption::signalAddLawyerCase);
    QSignalSpy deleted(&option, &SelvardOption::signalDelLawyerCase);
    option.getLawyerAdvisoryUnits();
    QVERIFY(units.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!units.first().at(1).value<QVector<SelvardNet::ContractAdvisUnit>>().isEmpty());

    option.addLawyerCase(QStringLiteral("并购纠纷案"), QStringLiteral("2024"));
    QVERIFY(added.wait(DevServiceProcess::timeoutMs));
    QVERIFY(added.first().at(0).toBool());
    option.getLawyerCases();
    QVERIFY(cases.wait(DevServiceProcess::timeoutMs));
    const auto list = cases.last().at(1).value<QVector<SelvardNet::ContractCases>>();
    // The count includes the case just added, so at least five have to be there beforehand.
    QVERIFY(list.size() >= 6);
    // The service puts the year in front of the name and adds the new case at the end; the
    // deletions below rely on that position for the id.
    QCOMPARE(list.last().title, QStringLiteral("2024-并购纠纷案"));

    // Only the lawyer's own entries go.
    loginAs(QStringLiteral("b1002"));
    option.delLawyerCase(list.last().id);
    QVERIFY(deleted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(deleted.last().at(0).toBool(), false);
    loginAs(QStringLiteral("b1001"));
    // Deleting the same id as its owner also shows that the refused attempt left the entry in
    // place.
    option.delLawyerCase(list.last().id);
    QVERIFY(deleted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(deleted.last().at(0).toBool(), true);
}

void tst_MarketHomeRoutes::appraisalsFilterPageAndAnswerOnce()
{
    loginAs(QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    const auto all = appraisals(option, 0);
    const auto open = appraisals(option, 1);
    const auto answered = appraisals(option, 2);
    QVERIFY(all.size() >= 25);
    QVERIFY(!open.isEmpty());
    QVERIFY(!answered.isEmpty());
    // Each appraisal has to fall under exactly one of the two filters, so their sizes add up to
    // the whole.
    QCOMPARE(open.size() + answered.size(), all.size());
    for (const SelvardNet::AppraiseInfo &appraisal : open)
        QVERIFY(appraisal.lawyerReply.isEmpty());

    const SelvardNet::AppraiseInfo first = open.first();
    QSignalSpy detail(&option, &SelvardOption::signalPraiseDetailInfo);
    // Asked by service id, not appraisal id; the answer brings both records, and each has to match
    // the entry from the list.
    option.praiseDetailInfo(first.serviceId);
    QVERIFY(detail.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(detail.first().at(1).value<SelvardNet::AppraiseInfo>().id, first.id);
    QCOMPARE(detail.first().at(2).value<SelvardNet::ServiceDetail>().id, first.serviceId);

    QSignalSpy reply(&option, &SelvardOption::signalLawyerReplyPraise);
    option.lawyerReplyPraise(first.id, QStringLiteral("谢谢您的评价"));
    QVERIFY(reply.wait(DevServiceProcess::timeoutMs));
    QVERIFY(reply.last().at(0).toBool());
    // A second reply to the same appraisal has to be refused. The wait needs a new signal, so
    // last() is this answer and not the earlier one.
    option.lawyerReplyPraise(first.id, QStringLiteral("再答一次"));
    QVERIFY(reply.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(reply.last().at(0).toBool(), false);
    // Asks the service again, since the list in open is a copy from before the reply.
    QCOMPARE(appraisals(option, 1).size(), open.size() - 1);

    // Not another lawyer's.
    loginAs(QStringLiteral("b1002"));
    // Takes the second entry because the first has its reply by now and would be refused whoever
    // asked.
    option.lawyerReplyPraise(open.at(1).id, QStringLiteral("冒名回复"));
    QVERIFY(reply.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(reply.last().at(0).toBool(), false);
}

QTEST_MAIN(tst_MarketHomeRoutes)
#include "tst_MarketHomeRoutes.moc"
