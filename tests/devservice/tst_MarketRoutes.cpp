/*
 * Checks the marketplace answers of a running development service by calling SelvardOption and
 * reading the signals it emits. The service is started once for the whole class, so orders that
 * one test reads, takes or answers stay changed for the tests after it, and Qt Test runs the slots
 * in the order they are declared. A typical test first puts a user into Global, since the calls
 * carry no user id of their own, then sets up a QSignalSpy, makes the request and waits for its
 * answer. Success is the first signal argument and the payload usually the second.
 */
#include "common/Global.h"
#include "marketplace/net/SelvardOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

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
    void squarePagesAndFilters();
    void readingAnOrderMarksItRead();
    void grabbingAndAnswering();
    void onlyTheAddressedLawyerAccepts();
    void orderFilesCarryTheirIds();

private:
    static void loginAs(const QString &allUserId, const QString &bindAllUserId);

    // Shared by the test functions: it runs the service, hands out paths for files to upload and
    // fetches URLs directly. Only initTestCase starts it and only cleanupTestCase stops it.
    DevServiceClients m_clients;
};

void tst_MarketRoutes::initTestCase()
{
    // When this check fails, Qt Test skips the test functions, so a service that did not start
    // shows up as one failure with its reason instead of a timeout in each test.
    QVERIFY2(m_clients.start(), qPrintable(m_clients.errorString()));
}

void tst_MarketRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// Replaces the whole user record, so a field not set here falls back to its default and nothing of
// the previous login lingers. The ids are not interchangeable: the checks below find the holder of
// an order under the bindAllUserId value.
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
    // Tells whether the fourth signal argument must hold text. Only the rejected row expects it,
    // together with status 3.
    QTest::addColumn<bool>("hasOpinion");
    QTest::newRow("张明远 joined") << "b1001" << 1 << 1 << false;
    QTest::newRow("李思涵 not applied") << "b1002" << 0 << 0 << false;
    QTest::newRow("王浩然 rejected") << "b1003" << 3 << 0 << true;
    // An empty id is still answered successfully, with status 0 and grade 0, just like a lawyer
    // who has not applied. The success flag therefore says nothing about membership; the status
    // does.
    QTest::newRow("nobody") << "" << 0 << 0 << false;
}

void tst_MarketRoutes::joinStatusOfEachLawyer()
{
    QFETCH(QString, bindAllUserId);
    QFETCH(int, status);
    QFETCH(int, grade);
    QFETCH(bool, hasOpinion);
    // The allUserId stays empty on purpose of the check: the four rows differ only in
    // bindAllUserId, so the different answers must come from that id.
    loginAs(QString(), bindAllUserId);
    SelvardOption option(nullptr);
    // The spy has to exist before the request is sent, as it records only signals emitted after
    // its construction.
    QSignalSpy check(&option, &SelvardOption::signalCheckHetongLawyer);
    option.checkHetongLawyer();
    // Runs an event loop until a further signal arrives and returns false on timeout. This relies
    // on the answer coming asynchronously: a signal emitted before the wait began would not end
    // it.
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
    // Only the range is checked here. How the first counter moves when an order is read is covered
    // by readingAnOrderMarksItRead.
    QVERIFY(numbers.unReadNum1 >= 0);
    QVERIFY(numbers.unReadNum2 >= 0);
}

void tst_MarketRoutes::squarePagesAndFilters()
{
    loginAs(QStringLiteral("u1001"), QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    QSignalSpy pages(&option, &SelvardOption::signalServiceInfoList);
    QList<SelvardNet::ServiceInfo> seen;
    // Starts at 1 so that the first page is asked for before the real count is known, then follows
    // the answers. With a total of 3 the loop asks for pages 1, 2 and 3; a total of 0 would end it
    // after page 1 and fail the check below.
    int totalPage = 1;
    for (int page = 1; page <= totalPage; ++page) {
        option.serviceInfoList(0, page);
        QVERIFY(pages.wait(DevServiceProcess::timeoutMs));
        // The spy keeps the earlier answers too, so the current page is the last entry; first()
        // would return page 1 again on each pass.
        const auto list = pages.last().at(1).value<SelvardNet::ServiceInfoList>();
        QCOMPARE(list.pageNum, page);
        totalPage = list.totalPage;
        for (const SelvardNet::ServiceInfo &info : list.list)
            seen << info;
    }
    QVERIFY(totalPage > 1);
    QVERIFY(seen.size() >= 25);
    // Gathered over all pages, because a single page need not hold each type. The set drops
    // duplicates, and the exact comparison below fails for a missing type as well as for an
    // additional one such as 5.
    QSet<int> kinds;
    for (const SelvardNet::ServiceInfo &info : seen) {
        kinds << info.serviceType;
        // Another lawyer's orders stay out of the square.
        QVERIFY(info.allUserId.isEmpty() || info.allUserId == QLatin1String("b1001"));
        QVERIFY(info.personHeadImage.startsWith(QLatin1String("http")));
    }
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    QCOMPARE(kinds, (QSet<int>{1, 2, 3, 4, 6, 8}));

    // With 1 instead of 0 as the first argument, the same request must return finished orders
    // only.
    option.serviceInfoList(1, 1);
    QVERIFY(pages.wait(DevServiceProcess::timeoutMs));
    for (const SelvardNet::ServiceInfo &info : pages.last().at(1).value<SelvardNet::ServiceInfoList>().list)
        QVERIFY(info.finish);

    QSignalSpy own(&option, &SelvardOption::signalOrderList);
    // The third argument narrows the lawyer's own list to one package: three orders, all carrying
    // that package id.
    option.orderList(0, 1, QStringLiteral("pk1"));
    QVERIFY(own.wait(DevServiceProcess::timeoutMs));
    const auto package = own.first().at(1).value<SelvardNet::ServiceInfoList>();
    QCOMPARE(package.list.size(), 3);
    for (const SelvardNet::ServiceInfo &info : package.list)
        QCOMPARE(info.packageOrderId, QStringLiteral("pk1"));
}

// Compares the unread counter before and after opening one order. The difference is checked rather
// than fixed totals, so other unread orders in the seed may change freely, but s2004 has to be
// unread when this test begins.
void tst_MarketRoutes::readingAnOrderMarksItRead()
{
    loginAs(QStringLiteral("u1001"), QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    QSignalSpy counts(&option, &SelvardOption::signalUnReadNum);
    QSignalSpy detail(&option, &SelvardOption::signalOrderInfo);
    option.unReadNum();
    QVERIFY(counts.wait(DevServiceProcess::timeoutMs));
    const int before = counts.last().at(1).value<SelvardNet::unReadNumInfo>().unReadNum1;
    // Without an unread order to start with, the expected drop by one could not happen.
    QVERIFY(before > 0);
    option.orderInfo(QStringLiteral("s2004")); // an unread open phone order
    QVERIFY(detail.wait(DevServiceProcess::timeoutMs));
    const auto info = detail.first().at(1).value<SelvardNet::orderInfo>();
    QVERIFY(info.compete);
    QVERIFY(info.grabbingButton);
    QCOMPARE(info.serviceInfoBean.phone, QStringLiteral("138********")); // not his yet
    // The counter is asked for again because opening the order does not update the number already
    // received; the new answer is then the last one in the spy.
    option.unReadNum();
    QVERIFY(counts.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(counts.last().at(1).value<SelvardNet::unReadNumInfo>().unReadNum1, before - 1);
}

// Follows two orders through changes that persist in the service: s2006 is taken, s2001 gets a
// reply. Each change is confirmed by loading the order again instead of relying on the reply to
// the request alone.
void tst_MarketRoutes::grabbingAndAnswering()
{
    loginAs(QStringLiteral("u1001"), QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    QSignalSpy grabbed(&option, &SelvardOption::signalRobbingOrder);
    QSignalSpy detail(&option, &SelvardOption::signalOrderInfo);
    option.robbingOrder(QStringLiteral("s2006"), QString(), QString());
    QVERIFY(grabbed.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(grabbed.last().first().toBool(), true);
    option.orderInfo(QStringLiteral("s2006"));
    QVERIFY(detail.wait(DevServiceProcess::timeoutMs));
    // Taking the order shows in two places: the holder is now the lawyer's bindAllUserId, and the
    // phone number, masked with asterisks for an order not yet his, comes in full.
    const auto held = detail.last().at(1).value<SelvardNet::orderInfo>().serviceInfoBean;
    QCOMPARE(held.allUserId, QStringLiteral("b1001"));
    QVERIFY(!held.phone.contains(QLatin1Char('*')));
    // Taken orders cannot be grabbed again.
    option.robbingOrder(QStringLiteral("s2006"), QString(), QString());
    // The second attempt comes from the same login, so a taken order is refused even to the lawyer
    // who holds it.
    QVERIFY(grabbed.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(grabbed.last().first().toBool(), false);

    QSignalSpy answered(&option, &SelvardOption::signalAddServiceReply);
    option.addServiceReply(QStringLiteral("可以申请仲裁"), QStringLiteral("s2001"), QStringLiteral("p3002"),
                           {});
    QVERIFY(answered.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(answered.first().at(0).toBool(), true);
    QCOMPARE(answered.first().at(1).value<SelvardNet::ReplyInfo>().replycontent,
             QStringLiteral("可以申请仲裁"));
    // Reading the order back proves that the reply was stored, and that a new reply goes to the
    // end of the list.
    option.orderInfo(QStringLiteral("s2001"));
    QVERIFY(detail.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(detail.last().at(1).value<SelvardNet::orderInfo>().replys.last().replycontent,
             QStringLiteral("可以申请仲裁"));

    QSignalSpy explained(&option, &SelvardOption::signalExplain);
    option.explain(6);
    QVERIFY(explained.wait(DevServiceProcess::timeoutMs));
    QVERIFY(explained.first().at(1).toString().contains(QStringLiteral("合同审核")));
}

// Both attempts send identical arguments through the same option object, so only the login in
// between can explain the different outcomes. The refusal comes first: once the order was
// accepted, a later refusal would no longer show that the wrong lawyer was the reason. It also
// shows that a refused attempt leaves the order open for the right one.
void tst_MarketRoutes::onlyTheAddressedLawyerAccepts()
{
    SelvardOption option(nullptr);
    QSignalSpy accepted(&option, &SelvardOption::signalUpdateAcceptService);
    loginAs(QStringLiteral("u1003"), QStringLiteral("b1003"));
    option.updateAcceptService(QStringLiteral("s2014"), QString(), true, 100);
    QVERIFY(accepted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(accepted.last().first().toBool(), false);
    loginAs(QStringLiteral("u1001"), QStringLiteral("b1001"));
    option.updateAcceptService(QStringLiteral("s2014"), QString(), true, 100);
    QVERIFY(accepted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(accepted.last().first().toBool(), true);
}

// Order files come with their ids, so the client downloads them from the
// service instead of taking their paths for local files.
void tst_MarketRoutes::orderFilesCarryTheirIds()
{
    loginAs(QStringLiteral("u1001"), QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    // answerOf makes the call and returns one argument of the answering signal. With no index
    // given, this is the payload that the other tests read with at(1).
    const auto info = DevServiceClients::answerOf<SelvardNet::orderInfo>(
        option, &SelvardOption::signalOrderInfo, [&] { option.orderInfo(QStringLiteral("s2001")); });
    QVector<Network::AllFileModel> files = info.serviceInfoBean.fileList;
    // Files hang on the order itself and on its supplements; the two expected below are the sum of
    // both places.
    for (const SelvardNet::ServiceSupply &supply : info.serviceSupplys)
        files += supply.files;
    QCOMPARE(files.size(), 2);

    const QString answerFile = m_clients.filePath(QStringLiteral("意见.txt"));
    QFile written(answerFile);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write("opinion") > 0);
    // Closing writes the buffered text to disk before the upload reads the file by its path.
    written.close();
    const auto answer = DevServiceClients::answerOf<SelvardNet::ReplyInfo>(
        option, &SelvardOption::signalAddServiceReply, [&] {
            option.addServiceReply(QStringLiteral("见附件"), QStringLiteral("s2001"), QStringLiteral("p3002"),
                                   {answerFile});
        });
    QCOMPARE(answer.files.size(), 1);
    files += answer.files;
    // Now holds three files, the two of the order followed by the one just uploaded. Each needs
    // both ids and a URL that really delivers content.
    for (const Network::AllFileModel &file : files) {
        QVERIFY2(!file.allFileId.isEmpty() && !file.id.isEmpty(), qPrintable(file.name));
        QVERIFY2(!m_clients.service().get(file.url).isEmpty(), qPrintable(file.url));
    }
    // The order's files were put in first, so files.first() is one of them; the uploaded file must
    // have received an id of its own.
    QVERIFY(answer.files.first().allFileId != files.first().allFileId);
}

// The Q_OBJECT class is defined in a source file, so the code moc generates for it has to be
// included below, after the class definition.
QTEST_MAIN(tst_MarketRoutes)
#include "tst_MarketRoutes.moc"
