/*
 * Exercises consultation search, detail and replies, certificate checks, phone linking and push
 * settings through ServiceOption against a running development service. Requests answer through
 * signals, which the tests catch with spies attached beforehand. The certificate and linking tests
 * first place a user in the process-wide Global object, since a request such as getLawyerLicense
 * takes no user argument; the others pass the lawyer's id directly. Several tests change something
 * on the service and then read it back with a fresh request, so the order of steps within a
 * function matters.
 */
#include "common/Global.h"
#include "network/net/NetworkOption.h"
#include "service/net/ServiceOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <set>

// The development service's consultation site and certificate controllers,
// asked through the real request layer as the consultation pages ask them.
class tst_ServiceRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    // Qt Test pairs this with certificateChecks by the _data suffix and runs the check once for
    // each row.
    void certificateChecks_data();
    void certificateChecks();
    void linkingThePhoneLetsTheCheckPass();
    void certificateData();
    void searchFilters_data();
    void searchFilters();
    void searchPagesFromOne();
    void postedReplyShowsInTheNextDetail();
    void pushSettingsReadBack();

private:
    static void signIn(const QString &allUserId, const QString &bindAllUserId, const QString &license);
    ServiceDefine::SearchAdvisorys search(const QString &lawyer, const QString &isLocal, bool isFinish,
                                          int isReplay, const QString &isWin, int page = 1);
    ServiceDefine::AdvisoryDetails detail(const QString &id);

    DevServiceClients m_clients;
};

void tst_ServiceRoutes::init()
{
    // This runs before each data row too, not just once for each function, so the five certificate
    // rows pass through here five times.
    QVERIFY2(m_clients.startForFunction(), qPrintable(m_clients.errorString()));
}

void tst_ServiceRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// Sets the current user in this process without sending a login request. The whole user record is
// replaced, so nothing of the previously signed-in user is left behind.
void tst_ServiceRoutes::signIn(const QString &allUserId, const QString &bindAllUserId, const QString &license)
{
    UserNet::UserInfo user;
    user.allUserId = allUserId;
    user.bindAllUserId = bindAllUserId;
    user.lawyerLicense = license;
    user.password = QStringLiteral("torvale123");
    Global::instance()->setUserInfo(user);
}

ServiceDefine::SearchAdvisorys tst_ServiceRoutes::search(const QString &lawyer, const QString &isLocal,
                                                         bool isFinish, int isReplay, const QString &isWin,
                                                         int page)
{
    ServiceOption option(nullptr);
    QSignalSpy spy(&option, &ServiceOption::signalSearchAdvisory);
    // The page goes before isWin in the request but stands last in this helper, where it can
    // default to 1.
    option.searchAdvisory(lawyer, isLocal, isFinish, isReplay, page, isWin);
    if (!spy.wait(DevServiceProcess::timeoutMs))
        return {};
    return spy.first().first().value<ServiceDefine::SearchAdvisorys>();
}

// Reads one consultation, always as lawyer b1001, so replyAble in the result tells whether that
// lawyer may reply.
ServiceDefine::AdvisoryDetails tst_ServiceRoutes::detail(const QString &id)
{
    ServiceOption option(nullptr);
    QSignalSpy spy(&option, &ServiceOption::signalAdvisoryInfoDetail);
    option.advisoryInfoDetail(QStringLiteral("b1001"), id);
    if (!spy.wait(DevServiceProcess::timeoutMs))
        return {};
    return spy.first().first().value<ServiceDefine::AdvisoryDetails>();
}

void tst_ServiceRoutes::certificateChecks_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("license");
    QTest::addColumn<QString>("result");

    // In these rows 1 means the check passes, 2 that the number does not fit the user, and 5 that
    // a phone has to be linked first.
    QTest::newRow("张明远, his number") << "u1001"
                                        << "13301200810001001"
                                        << "1";
    QTest::newRow("张明远, another number") << "u1001"
                                            << "13301200810009999"
                                            << "2";
    QTest::newRow("李思涵 has none") << "u1002"
                                     << ""
                                     << "2";
    // The number itself is right: linkingThePhoneLetsTheCheckPass sends the same one and gets 1
    // once the phone is linked.
    QTest::newRow("王浩然 links his phone first") << "u1003"
                                                  << "13301201910003003"
                                                  << "5";
    // An unknown user gets the same code as a wrong number, not a separate one.
    QTest::newRow("nobody") << "u9999"
                            << "1"
                            << "2";
}

void tst_ServiceRoutes::certificateChecks()
{
    QFETCH(QString, userId);
    QFETCH(QString, license);
    QFETCH(QString, result);
    // Must come before the request, which is not given the user id as an argument and so depends
    // on the signed-in user.
    signIn(userId, QString(), license);
    ServiceOption option(nullptr);
    QSignalSpy spy(&option, &ServiceOption::signalCheckLawyerLicense);
    option.checkLawyerLicense({}, {}, license);
    QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(spy.first().at(0).toString(), result);
    QVERIFY(!spy.first().at(1).toString().isEmpty()); // every code comes with its message
}

void tst_ServiceRoutes::linkingThePhoneLetsTheCheckPass()
{
    signIn(QStringLiteral("u1003"), QStringLiteral("b1003"), QStringLiteral("13301201910003003"));
    ServiceOption option(nullptr);
    // The spies live through the whole test and keep their earlier emissions. wait() returns on
    // the next new one, so repeated requests are read with last() and not with first().
    QSignalSpy sent(&option, &ServiceOption::signalSendCodeByRelationAccount);
    QSignalSpy linked(&option, &ServiceOption::signalBindingAccountByCode);
    QSignalSpy checked(&option, &ServiceOption::signalCheckLawyerLicense);
    QSignalSpy page(&option, &ServiceOption::signalSearchAdvisory);

    // Before linking his consultations stay closed to him.
    option.searchAdvisory(QStringLiteral("b1003"), QString(), false, 0, 1, QString());
    QVERIFY(page.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(page.last().first().value<ServiceDefine::SearchAdvisorys>().totleNum, 0);

    option.sendCodeByRelationAccount(1, QStringLiteral("13900000003"));
    QVERIFY(sent.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(sent.first().at(0).toString(), QStringLiteral("3"));
    // The reply does not carry the code, so it is read from the service's log; the group in the
    // pattern picks out the six digits.
    const QString code = m_clients.service().waitForLogLine(
        QRegularExpression(QStringLiteral("verification code for 13900000003: (\\d{6})")));
    QVERIFY(!code.isEmpty());

    // Picks a code that is sure to be wrong. If the log shows 482913, 000000 is sent; in the one
    // case where the real code is 000000, 111111 is sent.
    option.bindingAccountByCode(1, QStringLiteral("13900000003"),
                                code == QLatin1String("000000") ? QStringLiteral("111111")
                                                                : QStringLiteral("000000"));
    QVERIFY(linked.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!linked.last().at(0).toBool());
    // The right code still works after a wrong attempt, so a failed try does not use it up.
    option.bindingAccountByCode(1, QStringLiteral("13900000003"), code);
    QVERIFY(linked.wait(DevServiceProcess::timeoutMs));
    QVERIFY(linked.last().at(0).toBool());

    option.checkLawyerLicense({}, {}, QStringLiteral("13301201910003003"));
    QVERIFY(checked.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(checked.last().at(0).toString(), QStringLiteral("1"));
    option.searchAdvisory(QStringLiteral("b1003"), QString(), false, 0, 1, QString());
    QVERIFY(page.wait(DevServiceProcess::timeoutMs));
    QVERIFY(page.last().first().value<ServiceDefine::SearchAdvisorys>().totleNum > 0);
}

void tst_ServiceRoutes::certificateData()
{
    signIn(QStringLiteral("u1001"), QStringLiteral("b1001"), QStringLiteral("13301200810001001"));
    ServiceOption option(nullptr);
    QSignalSpy spy(&option, &ServiceOption::signalGetLawyerLicense);
    option.getLawyerLicense();
    QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
    QVERIFY(spy.first().at(0).toBool());
    const auto info = spy.first().at(1).value<ServiceDefine::LawyerLicenseInfo>();
    QCOMPARE(info.lawyerLicense, QStringLiteral("13301200810001001"));
    QCOMPARE(info.lawyerInfo.realname, QStringLiteral("张明远"));
    QCOMPARE(info.fileList.size(), 2);
    // Every PNG file starts with these four bytes. The hex escape ends by itself at P, which is
    // not a hex digit.
    QVERIFY(m_clients.service().get(info.fileList.first().url).startsWith("\x89PNG"));

    // Switching the user is enough to get another answer from the same option object, because the
    // request goes by whoever is signed in when it is sent.
    signIn(QStringLiteral("u1002"), QStringLiteral("b1002"), QString());
    option.getLawyerLicense();
    QVERIFY(spy.wait(DevServiceProcess::timeoutMs));
    // A lawyer without a certificate gets a reply with empty data, so there is a signal to wait
    // for here as well.
    const auto none = spy.last().at(1).value<ServiceDefine::LawyerLicenseInfo>();
    QCOMPARE(none.lawyerLicense, QString());
    QVERIFY(none.fileList.isEmpty());
}

void tst_ServiceRoutes::searchFilters_data()
{
    QTest::addColumn<QString>("lawyer");
    QTest::addColumn<QString>("isLocal");
    QTest::addColumn<bool>("isFinish");
    QTest::addColumn<int>("isReplay");
    QTest::addColumn<QString>("isWin");

    // This row asks with u1001 and the rest with b1001; signIn uses the two as one lawyer's pair
    // of ids, and a search accepts either. With isReplay 0 the whole library is searched, with 1
    // the consultations this lawyer has answered.
    QTest::newRow("library, local, open") << "u1001"
                                          << "local" << false << 0 << "";
    QTest::newRow("library, country, ended") << "b1001"
                                             << "" << true << 0 << "";
    QTest::newRow("answers, open") << "b1001"
                                   << "" << false << 1 << "";
    QTest::newRow("answers, ended") << "b1001"
                                    << "" << true << 1 << "";
    QTest::newRow("answers, won") << "b1001"
                                  << "" << true << 1 << "1";
}

void tst_ServiceRoutes::searchFilters()
{
    QFETCH(QString, lawyer);
    QFETCH(QString, isLocal);
    QFETCH(bool, isFinish);
    QFETCH(int, isReplay);
    QFETCH(QString, isWin);
    const ServiceDefine::SearchAdvisorys found = search(lawyer, isLocal, isFinish, isReplay, isWin);
    // A row that finds nothing fails here and does not slip through a loop that has nothing to
    // check.
    QVERIFY(found.totleNum > 0);
    QCOMPARE(found.pageNum, 1);
    for (const ServiceDefine::PersonAdvisory &advisory : found.personAdvisoryList) {
        QCOMPARE(advisory.isfinish, isFinish);
        // A local search by u1001 has to stay within 杭州市. Searches over the country leave the unit
        // unchecked, since it may be any.
        if (isLocal == QLatin1String("local"))
            QCOMPARE(advisory.cooperationUnitStr, QStringLiteral("杭州市"));
        if (isWin == QLatin1String("1"))
            QVERIFY(advisory.isWin);
        QVERIFY(!advisory.personName.isEmpty());
        QVERIFY(!advisory.createdStr.isEmpty());
    }
    if (isWin == QLatin1String("1"))
        QCOMPARE(found.totleNum, 1);
    if (isReplay == 1) {
        // Only consultations he answered; the library holds more.
        QVERIFY(found.totleNum < search(lawyer, QString(), isFinish, 0, QString()).totleNum);
    }
}

void tst_ServiceRoutes::searchPagesFromOne()
{
    // Page 0 is asked for on purpose: it is answered as page 1, and the reply carries the
    // corrected number.
    const ServiceDefine::SearchAdvisorys first =
        search(QStringLiteral("u1001"), QString(), false, 0, QString(), 0);
    QCOMPARE(first.pageNum, 1);
    // Makes sure that there is a second page, which the overlap check below needs.
    QVERIFY(first.totalPage >= 2);
    const ServiceDefine::SearchAdvisorys second =
        search(QStringLiteral("u1001"), QString(), false, 0, QString(), 2);
    QCOMPARE(second.pageNum, 2);
    std::set<QString> ids;
    for (const auto &advisory : first.personAdvisoryList + second.personAdvisoryList)
        ids.insert(advisory.id);
    // The set merges equal ids, so an entry that appeared on both pages would make it smaller than
    // the sum: pages of 10 and 4 give 14, but 13 with one repeat. The cast is there because
    // QCOMPARE wants both sides to have the same type.
    QCOMPARE(int(ids.size()), first.personAdvisoryList.size() + second.personAdvisoryList.size());
    QCOMPARE(search(QStringLiteral("nobody"), QString(), false, 0, QString()).totleNum, 0);
    // b1002 goes with 李思涵, who has no certificate, and finds nothing, just like an id that does
    // not exist.
    QCOMPARE(search(QStringLiteral("b1002"), QString(), false, 0, QString()).totleNum, 0);
}

void tst_ServiceRoutes::postedReplyShowsInTheNextDetail()
{
    // Open consultations that this lawyer has already answered, so a group of his replies exists
    // and another reply is still accepted.
    const ServiceDefine::SearchAdvisorys open =
        search(QStringLiteral("b1001"), QString(), false, 1, QString());
    QVERIFY(!open.personAdvisoryList.isEmpty());
    const ServiceDefine::PersonAdvisory advisory = open.personAdvisoryList.first();
    // Taken before posting, as the base for the reply count compared below.
    const ServiceDefine::AdvisoryDetails before = detail(advisory.id);
    QVERIFY(before.replyAble);
    QCOMPARE(before.advisoryBean.personInfoId, advisory.personInfoId);

    const QString path = m_clients.filePath(QStringLiteral("补充意见.docx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("docx bytes");
    // Closed before the request so that the bytes are flushed to disk when the upload reads the
    // file.
    file.close();
    ServiceOption option(nullptr);
    QSignalSpy replied(&option, &ServiceOption::signalAddPersonAdvisoryReply);
    option.addPersonAdvisoryReply(QStringLiteral("b1001"), advisory.id, advisory.personInfoId, false, 0,
                                  QStringLiteral("请把借款聊天记录发给我"), {path});
    QVERIFY(replied.wait(DevServiceProcess::timeoutMs));
    QVERIFY(replied.first().at(0).toBool());
    const auto reply = replied.first().at(1).value<ServiceDefine::Reply>();
    // The reply was posted under b1001 but is recorded under the paired id u1001, and the groups
    // in the detail below are matched by that one.
    QCOMPARE(reply.allUserId, QStringLiteral("u1001"));
    QVERIFY(reply.isLawyerToOpenid);
    QCOMPARE(reply.personAdvisoryReplyFileBeans.size(), 1);
    QCOMPARE(m_clients.service().get(reply.personAdvisoryReplyFileBeans.first().filepathUrl),
             QByteArray("docx bytes"));

    const ServiceDefine::AdvisoryDetails after = detail(advisory.id);
    // Exactly one more: the attached file belongs to the reply and does not count as a reply of
    // its own.
    QCOMPARE(after.replyCount, before.replyCount + 1);
    // Replies are grouped by author, with the newest at the end of a group, so the posted text
    // must be the last one in his group.
    for (const ServiceDefine::ReplyBean &group : after.replyBeans) {
        if (group.allUserId == QLatin1String("u1001")) {
            QCOMPARE(group.lawyerName, QStringLiteral("张明远"));
            QCOMPARE(group.replys.last().replyContent, QStringLiteral("请把借款聊天记录发给我"));
        }
    }

    // An ended consultation takes no reply.
    const ServiceDefine::SearchAdvisorys ended =
        search(QStringLiteral("b1001"), QString(), true, 1, QString());
    QVERIFY(!ended.personAdvisoryList.isEmpty());
    QVERIFY(!detail(ended.personAdvisoryList.first().id).replyAble);
    // Sent although replyAble is already false, to show that the service itself refuses and does
    // not leave it to the page to hide the reply box.
    option.addPersonAdvisoryReply(QStringLiteral("b1001"), ended.personAdvisoryList.first().id, QString(),
                                  false, 0, QStringLiteral("x"), {});
    QVERIFY(replied.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!replied.last().at(0).toBool());
}

void tst_ServiceRoutes::pushSettingsReadBack()
{
    ServiceOption option(nullptr);
    QSignalSpy set(&option, &ServiceOption::signalGetLawyerPushSet);
    QSignalSpy times(&option, &ServiceOption::signalGetLawyerPushTime);
    QSignalSpy types(&option, &ServiceOption::signalGetAdvisoryType);
    QSignalSpy accept(&option, &ServiceOption::signalUpdateLawyerPushAcceptKind);
    QSignalSpy kinds(&option, &ServiceOption::signalUpdateLawyerPushAdvisoryType);

    option.getAdvisoryType();
    QVERIFY(types.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(types.first().first().value<QVector<ServiceDefine::AdvisoryType>>().size(), 9);
    option.getLawyerPushTime(QStringLiteral("b1001"));
    QVERIFY(times.wait(DevServiceProcess::timeoutMs));
    // Two periods exist before the change. After it the list must hold one, which shows that an
    // update replaces the periods and does not add to them.
    QCOMPARE(times.first().first().value<QVector<ServiceDefine::LawyerPushTime>>().size(), 2);

    // The two lists run in parallel: the start and the end at the same index form one period, here
    // 09:00 to 11:30.
    option.updateLawyerPushAcceptKind(QStringLiteral("b1001"), 1, 1, {"09:00:00"}, {"11:30:00"});
    QVERIFY(accept.wait(DevServiceProcess::timeoutMs));
    QVERIFY(accept.first().first().toBool());
    // A start time that is not written as hours, minutes and seconds is refused. The periods read
    // back at the end show that the refused update left the saved ones untouched.
    option.updateLawyerPushAcceptKind(QStringLiteral("b1001"), 1, 1, {"9 点"}, {"11:30:00"});
    QVERIFY(accept.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!accept.last().first().toBool());
    // The chosen types travel as one comma-separated string and must come back in the same form.
    option.updateLawyerPushAdvisoryType(QStringLiteral("b1001"), 1, QStringLiteral("2,7"));
    QVERIFY(kinds.wait(DevServiceProcess::timeoutMs));
    QVERIFY(kinds.first().first().toBool());

    option.getLawyerPushSet(QStringLiteral("b1001"));
    QVERIFY(set.wait(DevServiceProcess::timeoutMs));
    const auto saved = set.first().first().value<ServiceDefine::LawyerPushSet>();
    // These four values come from two separate updates, so this also checks that the second did
    // not reset what the first had saved.
    QCOMPARE(saved.accpet_kind, 1);
    QCOMPARE(saved.remind_time, 1);
    QCOMPARE(saved.accept_advisorytype_kind, 1);
    QCOMPARE(saved.accpet_advisorytype, QStringLiteral("2,7"));
    option.getLawyerPushTime(QStringLiteral("b1001"));
    QVERIFY(times.wait(DevServiceProcess::timeoutMs));
    // last() is needed because the first emission still holds the two periods from before the
    // change.
    const auto periods = times.last().first().value<QVector<ServiceDefine::LawyerPushTime>>();
    QCOMPARE(periods.size(), 1);
    QCOMPARE(periods.first().startTime, QStringLiteral("09:00:00"));
    QCOMPARE(periods.first().endTime, QStringLiteral("11:30:00"));
}

// Supplies main(), which runs the private slots in the order of their declaration; the moc include
// below is needed for the Q_OBJECT class defined above.
QTEST_MAIN(tst_ServiceRoutes)
#include "tst_ServiceRoutes.moc"
