#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/net/SelvardOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The development service's marketplace site, asked through the real
// marketplace API as each seeded lawyer.
class tst_MarketRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void joinStatusOfEachLawyer_data();
    void joinStatusOfEachLawyer();
    void unreadCounts();

private:
    static void loginAs(const QString &allUserId, const QString &bindAllUserId);

    DevServiceProcess m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_MarketRoutes::initTestCase()
{
    registerMetaTypes();
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    const QString base = m_service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_MarketRoutes::cleanupTestCase()
{
    m_service.stop();
}

void tst_MarketRoutes::loginAs(const QString &allUserId, const QString &bindAllUserId)
{
    UserNet::UserInfo user;
    user.allUserId = allUserId;
    user.bindAllUserId = bindAllUserId;
    Global::instance()->setUserInfo(user);
}

void tst_MarketRoutes::joinStatusOfEachLawyer_data()
{
    QTest::addColumn<QString>("bindAllUserId");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("grade");
    QTest::addColumn<bool>("hasOpinion");
    QTest::newRow("张明远 joined") << "b1001" << 1 << 1 << false;
    QTest::newRow("李思涵 not applied") << "b1002" << 0 << 0 << false;
    QTest::newRow("王浩然 rejected") << "b1003" << 3 << 0 << true;
    QTest::newRow("nobody") << "" << 0 << 0 << false;
}

void tst_MarketRoutes::joinStatusOfEachLawyer()
{
    QFETCH(QString, bindAllUserId);
    QFETCH(int, status);
    QFETCH(int, grade);
    QFETCH(bool, hasOpinion);
    loginAs(QString(), bindAllUserId);
    SelvardOption option(nullptr);
    QSignalSpy check(&option, &SelvardOption::signalCheckHetongLawyer);
    option.checkHetongLawyer();
    QVERIFY(check.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(check.first().at(0).toBool(), true);
    QCOMPARE(check.first().at(1).toInt(), status);
    QCOMPARE(check.first().at(2).toInt(), grade);
    QCOMPARE(!check.first().at(3).toString().isEmpty(), hasOpinion);
}

void tst_MarketRoutes::unreadCounts()
{
    loginAs(QStringLiteral("u1001"), QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    QSignalSpy counts(&option, &SelvardOption::signalUnReadNum);
    option.unReadNum();
    QVERIFY(counts.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(counts.first().at(0).toBool(), true);
    const auto numbers = counts.first().at(1).value<SelvardNet::unReadNumInfo>();
    QVERIFY(numbers.unReadNum1 >= 0);
    QVERIFY(numbers.unReadNum2 >= 0);
}

QTEST_MAIN(tst_MarketRoutes)
#include "tst_MarketRoutes.moc"
