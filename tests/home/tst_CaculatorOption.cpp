/*
 * Drives CaculatorOption against a local service and checks both directions: the form fields each
 * call sends, and the result each signal carries. A test of replies sets its routes first, then
 * builds an option, attaches spies and makes the calls; the answers come back asynchronously, so
 * it waits for the spies before it reads them. All tests share one service, and init() empties its
 * routes and recorded requests so that counts start from zero.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "home/net/CaculatorOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The calculators' requests as the service receives them, and their replies.
class tst_CaculatorOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestFields();
    void lawyerFeeFigures_data();
    void lawyerFeeFigures();
    void textsOnlyFromStrings();
    void listsAndNoJson();

private:
    FakeService m_service;
    // Holds the disk cache and the directory given to FileUpDownLoadDataBase, and is removed with
    // the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_CaculatorOption::initTestCase()
{
    // QSignalSpy can record an argument only when its type is registered, so this comes before any
    // spy is made.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Qt Test runs this before each test function and each data row. The fallback answers calls that
// have no route with an empty object.
void tst_CaculatorOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_CaculatorOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_CaculatorOption::requestFields()
{
    CaculatorOption option(nullptr);
    option.calcLawyerFee("110000", "2", "", "1", "500000");
    option.calcLawsuitFee("101", "0", "12");
    option.calcInterestFee("1000", "2024-01-01", "2024-03-01", "3", "5.");
    option.getDictList("2");
    option.getProvince();
    // Requests are looked up by controller and action below, so their order of arrival does not
    // matter.
    QVERIFY(m_service.waitForRequests(5));
    // Each row holds the controller, the action, the expected actionId and then the form fields in
    // sending order. The ids count the calls made on one option from 0, so reordering the calls
    // above changes them.
    const QVector<QStringList> expected{
        {"lawyerFeeController", "calcLawyerFee", "0", "provinceCode=110000", "caseTypeCode=2",
         "caseStageCode=", "isEstate=1", "targetAmount=500000"},
        {"lawsuitFeeController", "calcLawsuitFee", "1", "caseTypeCode=101", "isEstate=0", "targetAmount=12"},
        {"interestFeeController", "calcInterestFee", "2", "principal=1000", "startDate=2024-01-01",
         "endDate=2024-03-01", "rateType=3", "rate=5."},
        {"allDictionaryController", "getDictList", "3", "groupCode=2"},
        {"provinceController", "getProvince", "4"}};
    for (const QStringList &row : expected) {
        const auto requests = m_service.requestsFor(row.at(0), row.at(1));
        QCOMPARE(requests.size(), 1);
        const FakeService::Request &request = requests.first();
        QCOMPARE(request.header("actionId"), row.at(2).toLatin1());
        QStringList fields;
        for (const auto &field : request.form)
            fields << field.first + QLatin1Char('=') + field.second;
        // The whole list is compared, so an extra, missing or moved field fails: urlId and actId
        // lead, clientFlag closes.
        const QStringList expectedFields = QStringList{"urlId=" + row.at(0), "actId=" + row.at(1)} +
                                           row.mid(3) + QStringList{"clientFlag=windows"};
        QCOMPARE(fields, expectedFields);
    }
}

void tst_CaculatorOption::lawyerFeeFigures_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("shown");

    // A JSON number is written with two decimals, a string passes unchanged, and null or a boolean
    // gives an empty text.
    QTest::newRow("number") << QByteArray("1500") << "1500.00";
    QTest::newRow("fraction rounds") << QByteArray("2333.333") << "2333.33";
    QTest::newRow("text as sent") << QByteArray(R"("3000")") << "3000";
    QTest::newRow("null") << QByteArray("null") << "";
    QTest::newRow("boolean") << QByteArray("true") << "";
}

void tst_CaculatorOption::lawyerFeeFigures()
{
    QFETCH(QByteArray, result);
    QFETCH(QString, shown);
    // The row's bytes are spliced in as raw JSON, which is why the text row carries its own
    // quotes.
    m_service.onAction(
        "lawyerFeeController", "calcLawyerFee",
        FakeService::Reply::json(R"({"code":"1","result":)" + result + R"(,"resultEnd":4500})"));
    CaculatorOption option(nullptr);
    QSignalSpy spy(&option, &CaculatorOption::signalLawyerFee);
    option.calcLawyerFee("110000", "2", "", "1", "1");
    QVERIFY(spy.wait(TestEnv::waitMs));
    const auto reply = spy.first().first().value<CaculatorNet::LawyerFeeResult>();
    QCOMPARE(reply.code, QStringLiteral("1"));
    QCOMPARE(reply.result, shown);
    QCOMPARE(reply.resultEnd, QStringLiteral("4500.00"));
    // The reply has no resultStart, so the field stays empty rather than turning into 0.00.
    QCOMPARE(reply.resultStart, QString());
}

// Unlike the lawyer fee's result, the fee texts here take no numbers: acceptFee 50 reads as empty,
// while executeFee "50.00" is kept.
void tst_CaculatorOption::textsOnlyFromStrings()
{
    m_service.onAction(
        "lawsuitFeeController", "calcLawsuitFee",
        FakeService::Reply::json(R"({"code":"1","acceptFee":50,"executeFee":"50.00","maintainFee":"30"})"));
    m_service.onAction(
        "interestFeeController", "calcInterestFee",
        FakeService::Reply::json(R"({"dateCnt":12.5,"interestFee":"1.20","principalAndinterest":7})"));
    m_service.onAction("lawyerFeeController", "calcLawyerFee",
                       FakeService::Reply::json(R"({"code":1,"result":"x"})"));
    CaculatorOption option(nullptr);
    QSignalSpy lawsuit(&option, &CaculatorOption::signalLawsuitFee);
    QSignalSpy interest(&option, &CaculatorOption::signalInterestFee);
    QSignalSpy lawyer(&option, &CaculatorOption::signalLawyerFee);
    option.calcLawsuitFee("101", "1", "1");
    option.calcInterestFee("1", "", "", "1", "1");
    option.calcLawyerFee("", "", "", "", "");
    // The replies may arrive in any order, so the wait covers all three signals.
    QTRY_VERIFY(lawsuit.count() == 1 && interest.count() == 1 && lawyer.count() == 1);
    const auto fees = lawsuit.first().first().value<CaculatorNet::LawsuitFeeResult>();
    QCOMPARE(fees.acceptFee, QString());
    QCOMPARE(fees.executeFee, QStringLiteral("50.00"));
    QCOMPARE(fees.maintainFee, QStringLiteral("30"));
    const auto rate = interest.first().first().value<CaculatorNet::InterestFeeResult>();
    // 12.5 is not a whole number, so the day count falls back to 0 instead of being cut to 12.
    QCOMPARE(rate.dateCnt, 0);
    QCOMPARE(rate.interestFee, QStringLiteral("1.20"));
    QCOMPARE(rate.principalAndinterest, QString());
    // The code must be a string too: the number 1 reads as empty.
    QCOMPARE(lawyer.first().first().value<CaculatorNet::LawyerFeeResult>().code, QString());
}

// A reply of the wrong shape still raises its signal, with an empty list or default values, so the
// receiver hears back either way.
void tst_CaculatorOption::listsAndNoJson()
{
    m_service.onAction(
        "allDictionaryController", "getDictList",
        FakeService::Reply::json(R"({"list":[{"valueCode":"2","valueCn":"民事","groupCode":"1"},3,
                           {"valueCode":"11","valueCn":"侦查阶段","groupCode":"2"}]})"));
    m_service.onAction("provinceController", "getProvince", FakeService::Reply::json(R"({"result":true})"));
    m_service.onAction("interestFeeController", "calcInterestFee",
                       FakeService::Reply::text("<html>error</html>"));
    CaculatorOption option(nullptr);
    QSignalSpy dictionaries(&option, &CaculatorOption::signalGetDictList);
    QSignalSpy provinces(&option, &CaculatorOption::signalGetProvince);
    QSignalSpy interest(&option, &CaculatorOption::signalInterestFee);
    option.getDictList("1");
    option.getProvince();
    option.calcInterestFee("1", "", "", "1", "1");
    QTRY_VERIFY(dictionaries.count() == 1 && provinces.count() == 1 && interest.count() == 1);
    const auto entries = dictionaries.first().first().value<QVector<CaculatorNet::AllDictionary>>();
    // The bare 3 between the two objects is skipped, not turned into an empty entry.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().valueCn, QStringLiteral("民事"));
    QCOMPARE(entries.last().groupCode, QStringLiteral("2"));
    QVERIFY(provinces.first().first().value<QVector<CaculatorNet::Province>>().isEmpty());
    const auto rate = interest.first().first().value<CaculatorNet::InterestFeeResult>();
    QCOMPARE(rate.dateCnt, 0);
    QVERIFY(rate.interestFee.isEmpty() && rate.principalAndinterest.isEmpty());
}

QTEST_MAIN(tst_CaculatorOption)
#include "tst_CaculatorOption.moc"
