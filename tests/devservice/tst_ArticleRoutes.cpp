/*
 * Tests the article and tag requests by calling the client's LawyerArticleOption and waiting for
 * the signals that carry the answers. loginAs() picks the user for the requests that follow, so it
 * comes before them in each test. page() turns the asynchronous list request into a plain call,
 * while the other requests are watched with a QSignalSpy created before sending. The service is
 * started once for the class, so articles and tags changed in one function stay changed for the
 * next.
 */
#include "TestTimeouts.h"
#include "marketplace/net/LawyerArticleOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QSignalSpy>
#include <QTest>

// The development service's articles, types and tags, asked through the real
// article API: each lawyer sees and changes only his own.
class tst_ArticleRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listsOwnArticlesByState();
    void draftIsEditedAndSubmitted();
    void anotherLawyersArticleAndTagAreRefused();
    void tagsAreAddedAndDeleted();

private:
    // The tests use status 0 for published, 2 for waiting and 3 for draft articles.
    static LawyerArticleNet::LawyerArticleList page(LawyerArticleOption &option, int status, int pageNum,
                                                    const QString &keyword = QString());

    DevServiceClients m_clients;
};

void tst_ArticleRoutes::initTestCase()
{
    QVERIFY2(m_clients.start(), qPrintable(m_clients.errorString()));
}

void tst_ArticleRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// The signal and the request are handed over together, and the list the signal carries comes back
// as the return value.
LawyerArticleNet::LawyerArticleList tst_ArticleRoutes::page(LawyerArticleOption &option, int status,
                                                            int pageNum, const QString &keyword)
{
    return DevServiceClients::answerOf<LawyerArticleNet::LawyerArticleList>(
        option, &LawyerArticleOption::signalLawyerArticleList,
        [&] { option.lawyerArticleList(status, pageNum, keyword); });
}

void tst_ArticleRoutes::listsOwnArticlesByState()
{
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    LawyerArticleOption option(nullptr);
    // Page 0 is answered as page 1, as the next check shows.
    const LawyerArticleNet::LawyerArticleList published = page(option, 0, 0);
    QCOMPARE(published.pageNum, 1);
    QVERIFY(published.totalPage >= 2);
    // totleNum counts the articles of all pages and list holds one page, so with two pages or more
    // the total must be larger.
    QVERIFY(published.totleNum > published.list.size());
    // One article with both a cover path and a cover file id is enough, while the status is
    // checked for each article on the page.
    bool hasCover = false;
    for (const LawyerArticleNet::LawyerArticle &article : published.list) {
        QCOMPARE(article.status, 0);
        hasCover = hasCover || (!article.imagesPath.isEmpty() && !article.imagesFileId.isEmpty());
    }
    QVERIFY(hasCover);
    QCOMPARE(page(option, 0, 2).pageNum, 2);
    QVERIFY(!page(option, 2, 1).list.isEmpty());
    QVERIFY(!page(option, 3, 1).list.isEmpty());
    const LawyerArticleNet::LawyerArticleList found = page(option, 0, 1, QStringLiteral("抚养权"));
    QCOMPARE(found.list.size(), 1);

    QSignalSpy types(&option, &LawyerArticleOption::signalGetAdvisoryType);
    option.getAdvisoryType();
    QVERIFY(types.wait(DevServiceProcess::timeoutMs));
    QVERIFY(types.first().at(1).value<QVector<Network::CommonStrPair>>().size() >= 3);
}

void tst_ArticleRoutes::draftIsEditedAndSubmitted()
{
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    LawyerArticleOption option(nullptr);
    // Needs a seeded draft, because first() must not be called on an empty list. The draft is
    // deleted at the end of this function and the service keeps running, so a later function can't
    // count on it.
    const LawyerArticleNet::LawyerArticle draft = page(option, 3, 1).list.first();
    const int waitingBefore = page(option, 2, 1).totleNum;

    // The copy keeps the id, so the service changes this article instead of adding one.
    LawyerArticleNet::LawyerArticle changed = draft;
    changed.status = 2;
    changed.title = QStringLiteral("改过的标题");
    const QString cover = m_clients.filePath(QStringLiteral("articleSurface.png"));
    QFile file(cover);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG cover");
    // Closing writes out QFile's buffer; the upload reads the file by its path and could otherwise
    // find it empty.
    file.close();
    QSignalSpy edited(&option, &LawyerArticleOption::signalEditLawyerArticle);
    option.editLawyerArticle(changed, {cover});
    QVERIFY(edited.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(edited.first().first().toBool(), true);
    const auto stored = edited.first().at(1).value<LawyerArticleNet::LawyerArticle>();
    QCOMPARE(stored.id, draft.id);
    QCOMPARE(stored.status, 2);
    QCOMPARE(stored.title, QStringLiteral("改过的标题"));
    QVERIFY(!stored.imagesPath.isEmpty());
    // The submitted draft has moved to the waiting list, which grows by exactly one.
    QCOMPARE(page(option, 2, 1).totleNum, waitingBefore + 1);

    // Publishing is the reviewers' part.
    edited.clear();
    changed.status = 0;
    option.editLawyerArticle(changed, {});
    QVERIFY(edited.wait(DevServiceProcess::timeoutMs));
    // The spy was cleared before this request, so first() is its answer and not the earlier
    // success.
    QCOMPARE(edited.first().first().toBool(), false);

    // Recall and delete.
    QSignalSpy status(&option, &LawyerArticleOption::signalUpdateLawyerArticleStatus);
    // Takes the article back from waiting (2) to draft (3).
    option.updateLawyerArticleStatus(draft.id, 3);
    QVERIFY(status.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(status.first().first().toBool(), true);
    QSignalSpy removed(&option, &LawyerArticleOption::signalDeleteLawyerArticle);
    option.deleteLawyerArticle(draft.id);
    QVERIFY(removed.wait(DevServiceProcess::timeoutMs));
    // Compares the whole argument list, so the signal must carry success and the id of the deleted
    // article, in that order.
    QCOMPARE(removed.first(), (QList<QVariant>{true, draft.id}));
}

void tst_ArticleRoutes::anotherLawyersArticleAndTagAreRefused()
{
    DevServiceClients::loginAs(QStringLiteral("b1002"));
    LawyerArticleOption other(nullptr);
    // The id can be read only while logged in as its owner, hence the two logins.
    const QString hisDraft = page(other, 3, 1).list.first().id;
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    LawyerArticleOption option(nullptr);
    // Three requests are under way at once and their answers may come in any order. Waiting on a
    // single spy would not cover the others, so the check below polls until each has one answer.
    QSignalSpy info(&option, &LawyerArticleOption::signalGetLawyerArticleInfo);
    QSignalSpy removed(&option, &LawyerArticleOption::signalDeleteLawyerArticle);
    QSignalSpy tag(&option, &LawyerArticleOption::signalDelServiceTag);
    option.getLawyerArticleInfo(hisDraft);
    option.deleteLawyerArticle(hisDraft);
    option.delServiceTag(QStringLiteral("ut4"));
    QTRY_VERIFY_WITH_TIMEOUT(info.size() == 1 && removed.size() == 1 && tag.size() == 1,
                             DevServiceProcess::timeoutMs);
    QCOMPARE(info.first().first().toBool(), false);
    QCOMPARE(removed.first().first().toBool(), false);
    QCOMPARE(tag.first().first().toBool(), false);
}

void tst_ArticleRoutes::tagsAreAddedAndDeleted()
{
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    LawyerArticleOption option(nullptr);
    QSignalSpy tags(&option, &LawyerArticleOption::signalGetServiceTag);
    option.getServiceTag(QStringLiteral("at1"));
    QVERIFY(tags.wait(DevServiceProcess::timeoutMs));
    // The third argument holds the lawyer's own tags; the second is a separate list that must not
    // be empty. The own count is kept to compare with at the end.
    const int own = tags.first().at(2).value<QVector<Network::CommonStrPair>>().size();
    QVERIFY(!tags.first().at(1).value<QVector<Network::CommonStrPair>>().isEmpty());

    QSignalSpy added(&option, &LawyerArticleOption::signalAddServiceTag);
    option.addServiceTag(QStringLiteral("新标签"), QStringLiteral("at1"));
    QVERIFY(added.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(added.first().first().toBool(), true);
    // The service assigns the tag's id, so the delete below takes it from this answer.
    const auto tag = added.first().at(1).value<Network::CommonStrPair>();
    QCOMPARE(tag.name, QStringLiteral("新标签"));

    QSignalSpy deleted(&option, &LawyerArticleOption::signalDelServiceTag);
    option.delServiceTag(tag.id);
    QVERIFY(deleted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(deleted.first().first().toBool(), true);
    tags.clear();
    option.getServiceTag(QStringLiteral("at1"));
    QVERIFY(tags.wait(DevServiceProcess::timeoutMs));
    // The spy was cleared before asking again, so this is the new list, back to its size before
    // the tag was added.
    QCOMPARE(tags.first().at(2).value<QVector<Network::CommonStrPair>>().size(), own);
}

QTEST_MAIN(tst_ArticleRoutes)
#include "tst_ArticleRoutes.moc"
