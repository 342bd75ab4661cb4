/*
 * Asks the service's fee calculators through the client's CaculatorOption and compares the answers
 * with fixed amounts. ask() does the common work: it sends one request, waits for the matching
 * signal and returns the signal's first argument. The small lambdas in the tests wrap it for one
 * calculator each. No test changes data, so one service process is enough for the class. The guide
 * pages are plain HTTP pages and are fetched directly.
 */
#include "home/net/CaculatorOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QSignalSpy>
#include <QTest>

// The development service's fee calculators, asked through the real
// calculator API.
class tst_CalculatorRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void choicesForTheCalculators();
    void lawyerFee();
    void lawsuitFee();
    void interest();
    void feeGuidePage();

private:
    // Reply has to be named by the caller, since it appears only as the return type; the other two
    // types are deduced. The spy is connected before sending, so the answer can't be missed. On a
    // timeout a default-constructed Reply comes back, and the caller's comparisons then fail.
    template <class Reply, class Signal, class Send> Reply ask(Signal signal, Send send)
    {
        CaculatorOption option(nullptr);
        QSignalSpy spy(&option, signal);
        send(option);
        if (!spy.wait(DevServiceProcess::timeoutMs))
            return Reply();
        return spy.first().first().template value<Reply>();
    }

    DevServiceClients m_clients;
};

void tst_CalculatorRoutes::initTestCase()
{
    QVERIFY2(m_clients.start(), qPrintable(m_clients.errorString()));
}

void tst_CalculatorRoutes::cleanupTestCase()
{
    m_clients.stop();
}

void tst_CalculatorRoutes::choicesForTheCalculators()
{
    const auto provinces = ask<QVector<CaculatorNet::Province>>(&CaculatorOption::signalGetProvince,
                                                                [](CaculatorOption &o) { o.getProvince(); });
    QVERIFY(std::any_of(provinces.begin(), provinces.end(),
                        [](const CaculatorNet::Province &p) { return p.code == QLatin1String("110000"); }));
    const auto dictionary = [this](const QString &group) {
        // group is captured by value, so the inner lambda holds its own copy.
        return ask<QVector<CaculatorNet::AllDictionary>>(
            &CaculatorOption::signalGetDictList, [group](CaculatorOption &o) { o.getDictList(group); });
    };
    QStringList types;
    for (const CaculatorNet::AllDictionary &entry : dictionary("1")) {
        QCOMPARE(entry.groupCode, QStringLiteral("1"));
        // Name and code are joined, so the checks below prove that they belong to the same entry.
        types << entry.valueCn + QLatin1Char('=') + entry.valueCode;
    }
    QVERIFY(types.contains(QStringLiteral("民事=2")));
    // indexOf() gives -1 for a missing entry and 0 for the first, so this demands that the entry
    // exists and doesn't lead the list.
    QVERIFY(types.indexOf(QStringLiteral("民事=2")) > 0);
    QVERIFY(types.contains(QStringLiteral("刑事=1")));
    QVERIFY(!dictionary("2").isEmpty());
    QStringList codes;
    for (const CaculatorNet::AllDictionary &entry : dictionary("3"))
        codes << entry.valueCode;
    for (const char *code : {"101", "104", "105", "103", "201", "204"})
        QVERIFY2(codes.contains(QLatin1String(code)), code);
    // Six codes are named above; the group must offer more than those.
    QVERIFY(codes.size() > 6);
}

void tst_CalculatorRoutes::lawyerFee()
{
    const auto fee = [this](const QStringList &args) {
        return ask<CaculatorNet::LawyerFeeResult>(
            &CaculatorOption::signalLawyerFee, [args](CaculatorOption &o) {
                o.calcLawyerFee(args.at(0), args.at(1), args.at(2), args.at(3), args.at(4));
            });
    };
    const CaculatorNet::LawyerFeeResult small = fee({"110000", "2", "", "1", "100000"});
    QCOMPARE(small.code, QStringLiteral("1"));
    QCOMPARE(small.result, QStringLiteral("4000.00"));
    // Ten times the amount does not give ten times the fee: 4000 would become 40000, but 49000 is
    // expected, so the rate is not flat.
    const CaculatorNet::LawyerFeeResult large = fee({"110000", "2", "", "1", "1000000"});
    QCOMPARE(large.result, QStringLiteral("49000.00"));
    QCOMPARE(fee({"110000", "2", "", "1", "1000000"}).result, large.result); // deterministic
    QCOMPARE(fee({"110000", "1", "13", "0", ""}).result, QStringLiteral("10000.00"));
    // An unknown province must give a code other than "1", and the result field must still hold
    // some text.
    const CaculatorNet::LawyerFeeResult unknown = fee({"999999", "2", "", "1", "100"});
    QVERIFY(unknown.code != QLatin1String("1"));
    QVERIFY(!unknown.result.isEmpty());
}

void tst_CalculatorRoutes::lawsuitFee()
{
    const auto fee = [this](const QString &type, const QString &estate, const QString &amount) {
        return ask<CaculatorNet::LawsuitFeeResult>(
            &CaculatorOption::signalLawsuitFee,
            [=](CaculatorOption &o) { o.calcLawsuitFee(type, estate, amount); });
    };
    const CaculatorNet::LawsuitFeeResult property = fee("101", "1", "100000");
    QCOMPARE(property.code, QStringLiteral("1"));
    QCOMPARE(property.acceptFee, QStringLiteral("2300.00"));
    QCOMPARE(property.maintainFee, QStringLiteral("1020.00"));
    // The amount is left empty here and a fee is still expected.
    QCOMPARE(fee("301", "0", "").acceptFee, QStringLiteral("10.00"));
    QVERIFY(fee("999", "0", "").code != QLatin1String("1"));
}

void tst_CalculatorRoutes::interest()
{
    // From 1 to 11 January counts as 10 days, so one of the two end days is left out. At 10
    // percent a year, 36500 earns 3650 a year, or 10 a day over 365 days, which makes 100.00 for
    // the period and 36600.00 with the principal. 2024 is a leap year, and dividing by 366 would
    // give 99.73.
    const auto reply =
        ask<CaculatorNet::InterestFeeResult>(&CaculatorOption::signalInterestFee, [](CaculatorOption &o) {
            o.calcInterestFee("36500", "2024-01-01", "2024-01-11", "1", "10");
        });
    QCOMPARE(reply.dateCnt, 10);
    QCOMPARE(reply.interestFee, QStringLiteral("100.00"));
    QCOMPARE(reply.principalAndinterest, QStringLiteral("36600.00"));
}

void tst_CalculatorRoutes::feeGuidePage()
{
    // get() takes a full address, so the base URL with the current port goes in front. A failed
    // request gives an empty text, which fails the check.
    QVERIFY(QString::fromUtf8(
                m_clients.service().get(m_clients.service().baseUrl() + "/vkq/lawyerFee/110000/zhiyin.html"))
                .contains(QStringLiteral("律师服务收费指引")));
    QVERIFY(
        QString::fromUtf8(m_clients.service().get(m_clients.service().baseUrl() + "/vkq/controller/website"))
            .contains("<html>"));
}

QTEST_MAIN(tst_CalculatorRoutes)
#include "tst_CalculatorRoutes.moc"
