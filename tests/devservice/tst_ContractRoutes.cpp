/*
 * Runs the marketplace client class against a live development service and checks the contract
 * sample routes: paging and status filters, status moves, upload and deletion, sold samples and
 * the classification trees. The service is started once for the whole run, so the tests share its
 * data and a later one sees what an earlier one changed. Each test picks the acting lawyer with
 * loginAs, calls a SelvardOption method and waits with a QSignalSpy for the matching signal, whose
 * arguments carry the outcome.
 */
#include "TestTimeouts.h"
#include "common/Global.h"
#include "marketplace/net/SelvardOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

// The development service's contract samples, asked through the real
// marketplace API as the seeded lawyers.
class tst_ContractRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listsPageAndFilter_data();
    void listsPageAndFilter();
    void listingMovesOnlyAsTheLawyerMay();
    void uploadAndDeleteOwnSamplesOnly();
    void soldSamplesAndClassifications();

private:
    static void loginAs(const QString &bindAllUserId);
    // Every sample of the lawyer in that status (100: all), all pages read.
    QVector<SelvardNet::ContractItem> allSamples(SelvardOption &option, int status, int *pages = nullptr);
    int statusOf(SelvardOption &option, const QString &id);
    bool update(SelvardOption &option, const QString &id, int status);

    DevServiceClients m_clients;
};

void tst_ContractRoutes::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so none of them runs without a
    // service.
    QVERIFY2(m_clients.start(), qPrintable(m_clients.errorString()));
}

void tst_ContractRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// The user is kept in the process-wide Global instance and outlives the test, so each test sets
// its own before the first request and may switch lawyers halfway.
void tst_ContractRoutes::loginAs(const QString &bindAllUserId)
{
    UserNet::UserInfo user;
    // For b1001 this gives u-b1001, so the two ids of a user are never equal and cannot pass for
    // each other.
    user.allUserId = QStringLiteral("u-") + bindAllUserId;
    user.bindAllUserId = bindAllUserId;
    Global::instance()->setUserInfo(user);
}

// Reads page after page and joins the rows. A timeout, a refusal or an answer for another page
// gives an empty list and leaves *pages unwritten, so callers check that they got something.
QVector<SelvardNet::ContractItem> tst_ContractRoutes::allSamples(SelvardOption &option, int status,
                                                                 int *pages)
{
    QSignalSpy replies(&option, &SelvardOption::signalContractList);
    QVector<SelvardNet::ContractItem> seen;
    // Starts at 1 so that the first page is asked for; each answer then sets the real end. If the
    // first answer says 3, the loop goes on through page 3.
    int totalPage = 1;
    for (int page = 1; page <= totalPage; ++page) {
        option.contractList(status, page);
        if (!replies.wait(DevServiceProcess::timeoutMs))
            return {};
        // One spy collects the answers to all pages, so the newest is the last entry.
        const auto list = replies.last().at(2).value<SelvardNet::ContractList>();
        if (!replies.last().at(0).toBool() || list.pageNum != page)
            return {};
        totalPage = list.totalPage;
        seen += list.list;
    }
    if (pages)
        *pages = totalPage;
    return seen;
}

// Reads the status back from the service instead of relying on the answer to the update; -1 means
// that no answer came in time.
int tst_ContractRoutes::statusOf(SelvardOption &option, const QString &id)
{
    QSignalSpy info(&option, &SelvardOption::signalContractInfo);
    option.contractInfo(id);
    if (!info.wait(DevServiceProcess::timeoutMs))
        return -1;
    return info.first().at(1).value<SelvardNet::ContractDetailInfo>().status;
}

// Title and price are the same in each call, so only the id, the status and the acting lawyer can
// make the outcome differ. False stands for a refusal as well as for no answer in time.
bool tst_ContractRoutes::update(SelvardOption &option, const QString &id, int status)
{
    SelvardNet::ContractDetailInfo listing;
    listing.hetongInfoId = id;
    listing.title = QStringLiteral("标题");
    listing.sellPrice = 20;
    listing.status = status;
    QSignalSpy done(&option, &SelvardOption::signalUpdateContractInfo);
    option.updateContractInfo(listing);
    return done.wait(DevServiceProcess::timeoutMs) && done.first().at(0).toBool();
}

void tst_ContractRoutes::listsPageAndFilter_data()
{
    QTest::addColumn<int>("status");
    for (int status : {100, 0, 1, 2, 3, 4})
        QTest::newRow(qPrintable(QString::number(status))) << status;
}

void tst_ContractRoutes::listsPageAndFilter()
{
    QFETCH(int, status);
    loginAs(QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    int pages = 0;
    const QVector<SelvardNet::ContractItem> samples = allSamples(option, status, &pages);
    QVERIFY(!samples.isEmpty());
    QStringList ids;
    for (const SelvardNet::ContractItem &item : samples) {
        QVERIFY(status == 100 || item.status == status);
        QVERIFY(!item.statusStr.isEmpty());
        QVERIFY(item.previewUrl.startsWith(m_clients.service().baseUrl()));
        ids << item.hetongInfoId;
    }
    // A sample served on two pages would shrink this list and make the sizes differ.
    ids.removeDuplicates();
    QCOMPARE(ids.size(), samples.size());
    // Only the unfiltered list is required to span several pages, which shows that allSamples
    // really went past page 1.
    if (status == 100) {
        QVERIFY(samples.size() >= 25);
        QVERIFY(pages >= 3);
        // The preview page answers.
        QNetworkAccessManager manager;
        // Declared after the manager, so the reply is destroyed before it.
        QScopedPointer<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(samples.first().previewUrl))));
        QSignalSpy finished(reply.data(), &QNetworkReply::finished);
        QVERIFY(finished.wait(DevServiceProcess::timeoutMs));
        QVERIFY(reply->readAll().contains(samples.first().title.toUtf8()));
    }
}

// Walks two samples through the status moves; the order matters, as each step starts from the
// status the previous one left.
void tst_ContractRoutes::listingMovesOnlyAsTheLawyerMay()
{
    loginAs(QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    // value(0) gives a default item when the list is empty, so the next check fails cleanly
    // instead of reading out of range.
    const QString id = allSamples(option, 0).value(0).hetongInfoId;
    QVERIFY(!id.isEmpty());
    // From a draft: listing or review outcomes are the service's.
    QVERIFY(!update(option, id, 3));
    QVERIFY(!update(option, id, 2));
    QVERIFY(!update(option, id, 4));
    QVERIFY(update(option, id, 0));
    QVERIFY(update(option, id, 1));
    QCOMPARE(statusOf(option, id), 1);
    // A sample already in status 1 cannot be put there again; it can go back to 0.
    QVERIFY(!update(option, id, 1));
    QVERIFY(update(option, id, 0)); // withdrawn
    QCOMPARE(statusOf(option, id), 0);

    // From status 3 neither 0 nor 1 is accepted directly: the way is 3 to 4, then 4 to 1.
    const QString listed = allSamples(option, 3).value(0).hetongInfoId;
    QVERIFY(!update(option, listed, 0));
    QVERIFY(!update(option, listed, 1));
    QVERIFY(update(option, listed, 4));
    QCOMPARE(statusOf(option, listed), 4);
    QVERIFY(update(option, listed, 1));

    // Another lawyer's sample is not this lawyer's to change.
    loginAs(QStringLiteral("b1002"));
    // The same move, 0 to 0, was accepted for the owner above, so the refusal comes from the
    // change of lawyer.
    QVERIFY(!update(option, id, 0));
}

void tst_ContractRoutes::uploadAndDeleteOwnSamplesOnly()
{
    QStringList paths;
    for (const char *name : {"上传一.docx", "上传二.doc"}) {
        QFile file(m_clients.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes at the end of each round, so the bytes are on disk before the upload
        // reads them.
        file.write("word");
        paths << file.fileName();
    }
    loginAs(QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    // Counted at run time, since the tests share one service; the later checks are relative to it.
    const int before = allSamples(option, 100).size();
    QSignalSpy uploaded(&option, &SelvardOption::signalContractUpload);
    option.contractUpload(paths);
    QVERIFY(uploaded.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(uploaded.first().at(0).toBool(), true);
    const QVector<SelvardNet::ContractItem> after = allSamples(option, 100);
    QCOMPARE(after.size(), before + 2);
    QStringList titles;
    QString newId;
    for (const SelvardNet::ContractItem &item : after) {
        if (item.title.startsWith(QStringLiteral("上传"))) {
            titles << item.title;
            QCOMPARE(item.status, 0);
            newId = item.hetongInfoId;
        }
    }
    // Sorting makes the comparison independent of the order in which the service lists the two
    // uploads.
    titles.sort();
    QCOMPARE(titles, (QStringList{"上传一.docx", "上传二.doc"}));

    QSignalSpy deleted(&option, &SelvardOption::signalDeleteContract);
    // The other lawyer tries first: the sample must survive that attempt for the owner's deletion
    // to succeed.
    loginAs(QStringLiteral("b1002"));
    option.deleteContract(newId);
    QVERIFY(deleted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(deleted.last().at(0).toBool(), false);
    loginAs(QStringLiteral("b1001"));
    option.deleteContract(newId);
    QVERIFY(deleted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(deleted.last().at(0).toBool(), true);
    // Two uploaded and one deleted leaves one more than before.
    QCOMPARE(allSamples(option, 100).size(), before + 1);
}

void tst_ContractRoutes::soldSamplesAndClassifications()
{
    loginAs(QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    QSignalSpy sold(&option, &SelvardOption::signalHetongSellRecordList);
    option.hetongSellRecordList(1);
    QVERIFY(sold.wait(DevServiceProcess::timeoutMs));
    const auto page = sold.first().at(2).value<SelvardNet::ContractList>();
    QVERIFY(page.totalPage >= 2);
    QVERIFY(!page.list.isEmpty());
    bool withHead = false;
    for (const SelvardNet::ContractItem &item : page.list) {
        QVERIFY(!item.personName.isEmpty());
        QVERIFY(item.price > 0);
        // One row with a picture from the service is enough; rows without one are accepted.
        withHead = withHead || item.headimgurl.startsWith(m_clients.service().baseUrl());
    }
    QVERIFY(withHead);

    QSignalSpy hetong(&option, &SelvardOption::signalGetHetongClassify);
    QSignalSpy industry(&option, &SelvardOption::signalGetIndustryClassify);
    option.getHetongClassify();
    option.getIndustryClassify();
    // Both requests are under way together and may be answered in either order, so the sum of the
    // two counts is awaited.
    QTRY_COMPARE(hetong.size() + industry.size(), 2);
    for (const QSignalSpy *spy : {&hetong, &industry}) {
        const auto tree = spy->first().at(1).value<QVector<SelvardNet::ContractClassify>>();
        QVERIFY(tree.size() >= 2);
        QVERIFY(!tree.first().childrenClassify.isEmpty());
    }
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ContractRoutes)
#include "tst_ContractRoutes.moc"
