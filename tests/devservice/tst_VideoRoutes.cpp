/*
 * Sends requests through PaidVideoOption and waits for the signals that carry the answers, then
 * compares them with seeded consultations and one lawyer's profile. The helpers list(), detail()
 * and profile() turn this asynchronous exchange into plain return values, while tests that need
 * several signals or a refusal message hold their own option and spy. Requests name the lawyer as
 * b1001, whereas the records that come back name him as u1001.
 */
#include "common/Global.h"
#include "network/net/NetworkOption.h"
#include "service/net/PaidVideoOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QSignalSpy>
#include <QTest>

// The development service's paid video consultations, asked through the real
// request layer as the video pages ask them.
class tst_VideoRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void lists_data();
    void lists();
    void squarePagesFromOne();
    void detailWithTwoFiles();
    void grabIsGrantedOnce();
    void profileAndOnlineStateAreStored();
    void badPriceIsRefused();

private:
    PaidVideoDefine::videoAdvisoryRecordInfo list(bool own, int finish, int page = 1);
    PaidVideoDefine::videoAdvisoryDetailInfo detail(const QString &id);
    PaidVideoDefine::VideoLawyerInfo profile();

    DevServiceClients m_clients;
};

// Called by Qt Test before each test function and again before each data row, unlike
// initTestCase(). The tests count on seeded values, and some of them leave changes behind.
void tst_VideoRoutes::init()
{
    QVERIFY2(m_clients.startForFunction(), qPrintable(m_clients.errorString()));
}

void tst_VideoRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// Both spies are set up before the request so that the answer cannot slip by, and own decides
// which one is waited for. On a timeout a default-constructed value is returned, since QVERIFY
// cannot be used in a function that returns a value; the caller's comparisons have to notice it.
PaidVideoDefine::videoAdvisoryRecordInfo tst_VideoRoutes::list(bool own, int finish, int page)
{
    PaidVideoOption option(nullptr);
    QSignalSpy square(&option, &PaidVideoOption::signalVideoAdvisoryRecord);
    QSignalSpy mine(&option, &PaidVideoOption::signalLawyerVideoRecord);
    if (own)
        option.lawyerVideoRecord(QStringLiteral("b1001"), finish, page);
    else
        option.videoAdvisoryRecord(QStringLiteral("b1001"), finish, page);
    QSignalSpy &spy = own ? mine : square;
    if (!spy.wait(DevServiceProcess::timeoutMs))
        return {};
    // The first call to first() picks the emission, the second its first argument.
    return spy.first().first().value<PaidVideoDefine::videoAdvisoryRecordInfo>();
}

PaidVideoDefine::videoAdvisoryDetailInfo tst_VideoRoutes::detail(const QString &id)
{
    PaidVideoOption option(nullptr);
    QSignalSpy spy(&option, &PaidVideoOption::signalVideoAdvisoryInfo);
    option.videoAdvisoryInfo(QStringLiteral("b1001"), id);
    if (!spy.wait(DevServiceProcess::timeoutMs))
        return {};
    return spy.first().first().value<PaidVideoDefine::videoAdvisoryDetailInfo>();
}

PaidVideoDefine::VideoLawyerInfo tst_VideoRoutes::profile()
{
    PaidVideoOption option(nullptr);
    QSignalSpy spy(&option, &PaidVideoOption::signalVideoLawyerInfo);
    option.videoLawyerInfo(QStringLiteral("b1001"));
    if (!spy.wait(DevServiceProcess::timeoutMs))
        return {};
    return spy.first().first().value<PaidVideoDefine::VideoLawyerInfo>();
}

// finish is 0 for all, 1 for finished and 2 for in progress, so the rows must add up: 3 + 10 = 13
// on the square and 2 + 1 = 3 for the lawyer's own.
void tst_VideoRoutes::lists_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("finish");
    QTest::addColumn<int>("total");
    QTest::newRow("square, all") << false << 0 << 13;
    QTest::newRow("square, finished") << false << 1 << 3;
    QTest::newRow("square, in progress") << false << 2 << 10;
    QTest::newRow("张明远's, all") << true << 0 << 3;
    QTest::newRow("张明远's, finished") << true << 1 << 2;
    QTest::newRow("张明远's, in progress") << true << 2 << 1;
}

void tst_VideoRoutes::lists()
{
    QFETCH(bool, own);
    QFETCH(int, finish);
    QFETCH(int, total);
    const auto page = list(own, finish);
    QCOMPARE(page.totleNum, total);
    QCOMPARE(page.pageNum, 1);
    for (const auto &record : page.list) {
        // With finish 0 the list mixes both kinds, so there is no single value to compare the
        // records with.
        if (finish != 0)
            QCOMPARE(record.finish, finish == 1);
        if (own)
            QCOMPARE(record.allUserId, QStringLiteral("u1001"));
    }
}

void tst_VideoRoutes::squarePagesFromOne()
{
    // Page 0 is answered as page 1. The 13 consultations at 10 a page give two pages, of 10 and 3.
    const auto first = list(false, 0, 0);
    QCOMPARE(first.pageNum, 1);
    QCOMPARE(first.totalPage, 2);
    QCOMPARE(first.list.size(), 10);
    const auto second = list(false, 0, 2);
    QCOMPARE(second.list.size(), 3);
    QVERIFY(first.list.first().created >= second.list.last().created);
}

void tst_VideoRoutes::detailWithTwoFiles()
{
    const auto shown = detail(QStringLiteral("va6001"));
    QCOMPARE(shown.personName, QStringLiteral("刘海燕"));
    // An empty allUserId means that no lawyer has taken the consultation; grabIsGrantedOnce() sees
    // the same field filled after a grab.
    QVERIFY(shown.allUserId.isEmpty());
    QCOMPARE(shown.fileList.size(), 2);
    // File links have to be complete addresses on the running service, not bare paths.
    QVERIFY(shown.fileList.first().url.startsWith(m_clients.service().baseUrl()));
    const auto finished = detail(QStringLiteral("va6010"));
    QVERIFY(finished.finish);
    QCOMPARE(finished.videoTimeStr, QStringLiteral("12分30秒"));
}

// The second request goes out after the first has been answered, which settles who wins. One spy
// collects both answers, so at(0) belongs to b1001 and at(1) to b1002, whose refusal must carry a
// message.
void tst_VideoRoutes::grabIsGrantedOnce()
{
    PaidVideoOption option(nullptr);
    QSignalSpy spy(&option, &PaidVideoOption::signalRobbingOrder);
    option.robbingOrder(QStringLiteral("b1001"), QStringLiteral("va6002"));
    QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
    option.robbingOrder(QStringLiteral("b1002"), QStringLiteral("va6002"));
    QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!spy.at(1).at(1).toString().isEmpty());
    QCOMPARE(detail(QStringLiteral("va6002")).allUserId, QStringLiteral("u1001"));
    // One consultation in progress was his by the seed, as lists_data() has it, and the grabbed
    // one makes two.
    QCOMPARE(list(true, 2).totleNum, 2);
}

void tst_VideoRoutes::profileAndOnlineStateAreStored()
{
    const auto seeded = profile();
    QCOMPARE(seeded.advisoryTypeList.size(), 9);
    QCOMPARE(seeded.lawyerName, QStringLiteral("张明远"));
    QCOMPARE(seeded.lawyerOnlineStatus, 1);

    PaidVideoOption option(nullptr);
    QSignalSpy ended(&option, &NetworkOption::signalTransferFinished);
    QSignalSpy saved(&option, &PaidVideoOption::signalUpdateVideoLawyerInfo);
    option.updateLawyerOnlineStatus(QStringLiteral("b1001"), 0);
    // Waits for the general end-of-transfer signal of NetworkOption before the profile is sent, so
    // the two changes cannot overtake each other.
    QVERIFY(ended.wait(DevServiceProcess::timeoutMs));
    option.updateVideoLawyerInfo(QStringLiteral("b1001"), 26.0912, 118.0, QStringLiteral("福州市鼓楼区"),
                                 QStringLiteral("新简介"), {"vt2"}, QStringLiteral("8"));
    QVERIFY(saved.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(saved.first().first().toBool(), true);
    const auto stored = profile();
    // Still 0 after the later profile update, so saving the profile must not reset the online
    // state.
    QCOMPARE(stored.lawyerOnlineStatus, 0);
    QCOMPARE(stored.address, QStringLiteral("福州市鼓楼区"));
    QCOMPARE(stored.description, QStringLiteral("新简介"));
    QCOMPARE(stored.advisoryTypeIds, QStringList{"vt2"});
    QCOMPARE(stored.videoMinutePrice, 8);
    // QCOMPARE compares doubles with a small tolerance, so the coordinates need not survive the
    // round trip bit for bit.
    QCOMPARE(stored.latitude, 26.0912);
    QCOMPARE(stored.longitude, 118.0);
}

// The price travels as text, which lets a non-number be sent at all. The refusal arrives through
// the same signal as a success, with false first and the message second.
void tst_VideoRoutes::badPriceIsRefused()
{
    PaidVideoOption option(nullptr);
    QSignalSpy saved(&option, &PaidVideoOption::signalUpdateVideoLawyerInfo);
    option.updateVideoLawyerInfo(QStringLiteral("b1001"), 1, 1, QString(), QString(), {},
                                 QStringLiteral("五元"));
    QVERIFY(saved.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(saved.first().at(0).toBool(), false);
    QCOMPARE(saved.first().at(1).toString(), QStringLiteral("每分钟价格须为整数"));
}

QTEST_MAIN(tst_VideoRoutes)
#include "tst_VideoRoutes.moc"
