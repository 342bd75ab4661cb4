/*
 * Sends feedback, invitation and rating requests through UserFeedbackOption and checks the signals
 * that bring the answers, while the points page is fetched directly over HTTP. The answers arrive
 * asynchronously, so a QSignalSpy is attached before each request is sent and then waited on.
 * list() wraps this into one call that returns a page, and the tests use it to read back what
 * earlier requests have changed.
 */
#include "TestTimeouts.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserFeedbackOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QSignalSpy>
#include <QTest>

// The development service's feedback, invitation and points answers, asked
// through the real request layer as the feedback page asks them.
class tst_FeedbackRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void listsPageBySix();
    void addAgreeAndRate();
    void invitationsCheckEveryAddress();
    void pointsPageNamesTheUser();

private:
    UserFeedbackNet::FeedBackList list(bool own, int pageNum);

    DevServiceClients m_clients;
};

// Runs before every test function, while stop() comes once after the last, so startForFunction()
// is also called on clients that have been started before.
void tst_FeedbackRoutes::init()
{
    QVERIFY2(m_clients.startForFunction(), qPrintable(m_clients.errorString()));
}

void tst_FeedbackRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// The option and the spy live for one call only, so the first recorded signal is the answer to
// this request. QVERIFY cannot be used in a function that returns a value; a timeout therefore
// gives an empty page, and the caller's checks have to notice it.
UserFeedbackNet::FeedBackList tst_FeedbackRoutes::list(bool own, int pageNum)
{
    UserFeedbackOption option(nullptr);
    QSignalSpy spy(&option, own ? &UserFeedbackOption::signalMyFeedbackList
                                : &UserFeedbackOption::signalAllFeedbackList);
    if (own)
        option.myFeedbackList(QStringLiteral("u1001"), pageNum);
    else
        option.allFeedbackList(QStringLiteral("u1001"), pageNum);
    if (!spy.wait(DevServiceProcess::timeoutMs))
        return {};
    return spy.first().first().value<UserFeedbackNet::FeedBackList>();
}

void tst_FeedbackRoutes::listsPageBySix()
{
    const UserFeedbackNet::FeedBackList first = list(false, 1);
    // Page numbers start at 1. With at least two pages the first one must be full, which is what
    // the comparison with 6 relies on.
    QVERIFY(first.totalPage >= 2);
    QCOMPARE(first.list.size(), 6);
    QCOMPARE(list(false, first.totalPage).pageNum, first.totalPage);
    const UserFeedbackNet::FeedBackList own = list(true, 1);
    QVERIFY(!own.list.isEmpty());
    // The user's own page has to show both a finished opinion with a rating and a finished one
    // without. addAgreeAndRate() needs the second kind to rate.
    bool rated = false;
    bool toRate = false;
    for (const UserFeedbackNet::FeedBack &feedback : own.list) {
        QCOMPARE(feedback.allUserId, QStringLiteral("u1001"));
        rated = rated || (feedback.finish && feedback.praise != 0 && feedback.praiseBean.score > 0);
        toRate = toRate || (feedback.finish && feedback.praise == 0);
        if (!feedback.replyList.isEmpty()) {
            QCOMPARE(feedback.workPersonnelBean.memberAccount, QStringLiteral("VKQCustomerService"));
            // Date and time are separated by exactly one space, so the split gives two parts.
            QCOMPARE(feedback.replyList.first().replydate.split(' ').size(), 2);
        }
    }
    QVERIFY(rated && toRate);
}

void tst_FeedbackRoutes::addAgreeAndRate()
{
    UserFeedbackOption option(nullptr);
    // The spies collect the signals of the whole function. After each wait() the newest answer is
    // therefore read with last(), and first() fits only the first request.
    QSignalSpy added(&option, &UserFeedbackOption::signalAddFeedback);
    QSignalSpy praised(&option, &UserFeedbackOption::signalFeedbackPraise);
    const QString path = m_clients.filePath(QStringLiteral("截图.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    option.addFeedback(QStringLiteral("u1001"), QStringLiteral("3"), QStringLiteral("希望支持夜间模式"),
                       {path}, QString(), QStringLiteral("4"));
    QVERIFY(added.wait(DevServiceProcess::timeoutMs));
    QVERIFY(added.first().first().toBool());
    // The second argument is empty this time, and the service answers false.
    option.addFeedback(QStringLiteral("u1001"), QString(), QStringLiteral("x"), {}, QString(),
                       QStringLiteral("4"));
    QVERIFY(added.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!added.last().first().toBool());
    // The newest opinion stands first. Finding the earlier text there also shows that the refused
    // request has left no entry.
    const UserFeedbackNet::FeedBack newest = list(true, 1).list.first();
    QCOMPARE(newest.content, QStringLiteral("希望支持夜间模式"));
    QCOMPARE(newest.fileList.size(), 1);
    // The attachment is downloaded again and compared byte for byte with the file written above.
    QCOMPARE(m_clients.service().get(newest.fileList.first().url), QByteArray("png"));

    // Agreeing counts once per user.
    UserFeedbackNet::FeedBack other;
    // Looks for an opinion by somebody else that u1001 has not agreed with yet; the last match on
    // the page is kept as the state before the requests.
    for (const UserFeedbackNet::FeedBack &feedback : list(false, 1).list) {
        if (feedback.allUserId != QLatin1String("u1001") && feedback.laud == 0)
            other = feedback;
    }
    QVERIFY(!other.id.isEmpty());
    // The laud has no signal of its own; every answer ends the transfer.
    QSignalSpy answered(&option, &NetworkOption::signalTransferFinished);
    // Both requests go out without waiting in between. The spy was created after the earlier
    // transfers, so a count of 2 means that both of these have ended.
    option.feedbackLaud(QStringLiteral("u1001"), other.id);
    option.feedbackLaud(QStringLiteral("u1001"), other.id);
    QTRY_COMPARE(answered.size(), 2);
    for (const UserFeedbackNet::FeedBack &feedback : list(false, 1).list) {
        if (feedback.id == other.id) {
            QCOMPARE(feedback.laud, 1);
            // Two requests raise the number by one only.
            QCOMPARE(feedback.laudNum, other.laudNum + 1);
        }
    }

    // Only a processed, unrated opinion of one's own takes a rating, once.
    QString toRate;
    for (const UserFeedbackNet::FeedBack &feedback : list(true, 1).list) {
        if (feedback.finish && feedback.praise == 0)
            toRate = feedback.id;
    }
    // The opinion just added is not processed yet, so its rating is refused. toRate then accepts
    // 2, and the later 4 is refused because a rating exists.
    option.feedbackPraise(QStringLiteral("u1001"), newest.id, 5, QString());
    QVERIFY(praised.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!praised.last().first().toBool());
    option.feedbackPraise(QStringLiteral("u1001"), toRate, 2, QStringLiteral("及时"));
    QVERIFY(praised.wait(DevServiceProcess::timeoutMs));
    QVERIFY(praised.last().first().toBool());
    option.feedbackPraise(QStringLiteral("u1001"), toRate, 4, QString());
    QVERIFY(praised.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!praised.last().first().toBool());
}

void tst_FeedbackRoutes::invitationsCheckEveryAddress()
{
    UserFeedbackOption option(nullptr);
    QSignalSpy invited(&option, &UserFeedbackOption::signalInviteFriend);
    // One bad address makes the whole request fail: the second row contains a valid one and still
    // expects false.
    const QVector<QPair<QStringList, bool>> rows{{{"a@b.cn", "c@d.com"}, true}, {{"a@b.cn", "bad"}, false}};
    for (const auto &row : rows) {
        option.inviteSendEmail(QStringLiteral("u1001"), row.first);
        QVERIFY(invited.wait(DevServiceProcess::timeoutMs));
        QCOMPARE(invited.last().first().toBool(), row.second);
    }
    option.inviteSendPhone(QStringLiteral("u1001"), {QStringLiteral("13912345678")});
    QVERIFY(invited.wait(DevServiceProcess::timeoutMs));
    QVERIFY(invited.last().first().toBool());
    // The signal reports only success; the log line shows which number the service has handled.
    QVERIFY(!m_clients.service()
                 .waitForLogLine(QRegularExpression("invitation sent to (13912345678)"))
                 .isEmpty());
}

void tst_FeedbackRoutes::pointsPageNamesTheUser()
{
    const QString page = QString::fromUtf8(
        m_clients.service().get(m_clients.service().baseUrl() + "/vkq/spread/spread/index?userId=u1001"));
    // The address carries only the user id, and the page shows the name that belongs to it. The
    // link to the rules passes the id on.
    QVERIFY(page.contains(QStringLiteral("张明远的积分")));
    QVERIFY(page.contains(QStringLiteral("/vkq/spread/spread/rule?userId=u1001")));
    // A name from the address is shown as text, not markup.
    QVERIFY(!QString::fromUtf8(m_clients.service().get(m_clients.service().baseUrl() +
                                                       "/vkq/spread/spread/index?userId=%3Cb%3E"))
                 .contains(QStringLiteral("<b>")));
}

QTEST_MAIN(tst_FeedbackRoutes)
#include "tst_FeedbackRoutes.moc"
