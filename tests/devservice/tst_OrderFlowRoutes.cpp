/*
 * Follows contract orders through their stages and results by calling SelvardOrderOption and
 * reading its signals: who may read a case, how stages are finished, how a result is submitted,
 * revoked and submitted again. The service and the login are set up before each test function, not
 * once for the class as in a test that only reads. Changes are usually confirmed by asking again,
 * and uploaded files by downloading them. The last test starts in the marketplace, taking an order
 * through SelvardOption, and then looks at the case that this creates.
 */
#include "TestTimeouts.h"
#include "common/Global.h"
#include "marketplace/net/SelvardOption.h"
#include "marketplace/net/SelvardOrderOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QSignalSpy>
#include <QTest>

// The development service's contract-order flows and results, asked through
// the real order-flow API as 张明远 (who holds svc-case-1 … 4) and 王浩然.
class tst_OrderFlowRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void onlyTheHolderReadsTheCase_data();
    void onlyTheHolderReadsTheCase();
    void stageDetails();
    void stagesFinishInOrderAndProcessFilesFollow();
    void revokeAndSubmitAgain();
    void submittingNeedsEveryStageAndAJudgeableResult();
    void aGrabbedContractOrderHasTheSeededStages_data();
    void aGrabbedContractOrderHasTheSeededStages();

private:
    static void loginAs(const QString &allUserId);
    QString writeFile(const QString &name);

    DevServiceClients m_clients;
};

// Qt Test calls init before each test function and also before each data row, while the service is
// stopped only once at the end. startForFunction is therefore called again and again with no stop
// in between.
void tst_OrderFlowRoutes::init()
{
    QVERIFY2(m_clients.startForFunction(), qPrintable(m_clients.errorString()));
    // Undoes whatever login the previous function or row left behind, so tests can assume u1001
    // unless they log in themselves.
    loginAs(QStringLiteral("u1001"));
}

void tst_OrderFlowRoutes::cleanupTestCase()
{
    m_clients.stop();
}

// Sets allUserId alone, which is enough for the requests about stages and results. Taking an order
// in the marketplace also needs bindAllUserId, which is why the last test builds its user itself.
void tst_OrderFlowRoutes::loginAs(const QString &allUserId)
{
    UserNet::UserInfo user;
    user.allUserId = allUserId;
    Global::instance()->setUserInfo(user);
}

// Puts the file's own name into its content, so a download can be compared byte for byte: a file
// named 稿.docx holds "result 稿.docx" in UTF-8. The QFile is closed when the function returns, so
// the text is on disk before the caller uploads it.
QString tst_OrderFlowRoutes::writeFile(const QString &name)
{
    const QString path = m_clients.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("result " + name.toUtf8());
    return path;
}

void tst_OrderFlowRoutes::onlyTheHolderReadsTheCase_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("lawCaseId");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("his review") << "u1001"
                                << "svc-case-1" << true;
    QTest::newRow("his drafting") << "u1001"
                                  << "svc-case-2" << true;
    // Read together with the row for u1003 below: svc-case-9 exists and opens for its own lawyer,
    // so the refusal here is about who asks.
    QTest::newRow("another lawyer's") << "u1001"
                                      << "svc-case-9" << false;
    // The id belongs to an ordinary case, not to a contract order, and these requests refuse it.
    QTest::newRow("no such case") << "u1001"
                                  << "c1001" << false;
    QTest::newRow("its own lawyer") << "u1003"
                                    << "svc-case-9" << true;
    QTest::newRow("nobody") << ""
                            << "svc-case-1" << false;
}

// Sends the four reading requests for one case and expects them to agree: all allowed or all
// refused. A rule added to just one of these routes would show up here.
void tst_OrderFlowRoutes::onlyTheHolderReadsTheCase()
{
    QFETCH(QString, user);
    QFETCH(QString, lawCaseId);
    QFETCH(bool, allowed);
    loginAs(user);
    SelvardOrderOption option(nullptr);
    QSignalSpy flow(&option, &SelvardOrderOption::signalGetLawServiceFlow);
    QSignalSpy received(&option, &SelvardOrderOption::signalGetReceiveFileList);
    QSignalSpy result(&option, &SelvardOrderOption::signalGetLawCaseServiceResultInfo);
    QSignalSpy history(&option, &SelvardOrderOption::signalGetLawCaseServiceResultList);
    option.getLawServiceFlow(lawCaseId);
    option.getReceiveFileList(lawCaseId);
    option.getLawCaseServiceResultInfo(lawCaseId);
    option.getLawCaseServiceResultList(lawCaseId);
    // The four answers may arrive in any order. Waiting on the spies one after another could miss
    // a signal that came in during an earlier wait, so the condition looks at the four counts
    // together.
    QTRY_VERIFY_WITH_TIMEOUT(flow.size() == 1 && received.size() == 1 && result.size() == 1 &&
                                 history.size() == 1,
                             DevServiceProcess::timeoutMs);
    QCOMPARE(flow.first().first().toBool(), allowed);
    QCOMPARE(received.first().first().toBool(), allowed);
    QCOMPARE(result.first().first().toBool(), allowed);
    QCOMPARE(history.first().first().toBool(), allowed);
    // A refusal has to come without any stage data, not merely with a false flag.
    if (!allowed)
        QVERIFY(flow.first().at(1).value<QVector<SelvardOrderNet::OrderFlowInfo>>().isEmpty());
    loginAs(QStringLiteral("u1001"));
}

// Takes the second stage of svc-case-1, the first one still open, and checks what its page shows:
// members, process files, samples, manual and records. The stage id comes from the list just
// received, so the test does not depend on a fixed one.
void tst_OrderFlowRoutes::stageDetails()
{
    SelvardOrderOption option(nullptr);
    QSignalSpy flow(&option, &SelvardOrderOption::signalGetLawServiceFlow);
    option.getLawServiceFlow(QStringLiteral("svc-case-1"));
    QVERIFY(flow.wait(DevServiceProcess::timeoutMs));
    const auto links = flow.first().at(1).value<QVector<SelvardOrderNet::OrderFlowInfo>>();
    QCOMPARE(links.size(), 3);
    // Status 1 is a finished stage, 0 an open one. The sort value counts from 1, so the entry at
    // index 1 has 2.
    QCOMPARE(links.at(0).status, 1);
    QCOMPARE(links.at(1).status, 0);
    QCOMPARE(links.at(1).sort, 2);

    QSignalSpy details(&option, &SelvardOrderOption::signalGetLawServiceFlowDetails);
    option.getLawServiceFlowDetails(links.at(1).stageLinkId);
    QVERIFY(details.wait(DevServiceProcess::timeoutMs));
    const auto detail = details.first().at(1).value<SelvardOrderNet::OrderFlowDetail>();
    QCOMPARE(detail.stageLinkBean.stageLinkId, links.at(1).stageLinkId);
    QStringList names;
    for (const Network::LawyerInfo &member : detail.memberList)
        names << member.realname;
    // Compared as lists, so the order of the members matters as well as their names.
    QCOMPARE(names, (QStringList{"张明远", "李思涵"}));
    QVERIFY(!detail.fileList.isEmpty());
    QVERIFY(!detail.templateFileList.isEmpty());
    QVERIFY(!detail.lawCaseFlowManualList.isEmpty());
    QVERIFY(!detail.lawCaseRecordList.isEmpty());

    // The samples and the process files are served, with Range.
    const Network::AllFileModel sample = detail.templateFileList.first();
    QVERIFY(!sample.allFileId.isEmpty());
    // The address must be complete and point at the running service, since it is fetched just as
    // it stands.
    QVERIFY(sample.url.startsWith(m_clients.service().baseUrl()));
    QVERIFY(!m_clients.service().get(sample.url).isEmpty());
    QSignalSpy samples(&option, &SelvardOrderOption::signalGetTemplateFileList);
    // The samples can also be asked for on their own; both ways must give the same number of
    // files.
    option.getTemplateFileList(links.at(1).stageLinkId);
    QVERIFY(samples.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(samples.first().at(1).value<QVector<Network::AllFileModel>>().size(),
             detail.templateFileList.size());

    QSignalSpy received(&option, &SelvardOrderOption::signalGetReceiveFileList);
    option.getReceiveFileList(QStringLiteral("svc-case-1"));
    QVERIFY(received.wait(DevServiceProcess::timeoutMs));
    QVERIFY(!received.first().at(1).value<QVector<Network::CaseFile>>().isEmpty());
}

// Works through stages in the order the rules demand: a later stage is refused while an earlier
// one is open, the open stage accepts and drops files, then it is finished and becomes fixed. The
// order of the steps matters, because finishing ol1002 cannot be undone within this test and would
// block the upload at the start.
void tst_OrderFlowRoutes::stagesFinishInOrderAndProcessFilesFollow()
{
    SelvardOrderOption option(nullptr);
    QSignalSpy status(&option, &SelvardOrderOption::signalUpdateLawServiceFlowStatus);
    QSignalSpy uploaded(&option, &SelvardOrderOption::signalUploadLawServiceFlowFile);
    QSignalSpy deleted(&option, &SelvardOrderOption::signalDeleteLawServiceFlowFile);
    QSignalSpy details(&option, &SelvardOrderOption::signalGetLawServiceFlowDetails);
    // Returns all arguments of the answering signal, so that a caller can check the message of a
    // refusal along with the flag. A timeout gives an empty list.
    const auto finish = [&](const char *link) {
        option.updateLawServiceFlowStatus(QLatin1String(link), 1);
        return status.wait(DevServiceProcess::timeoutMs) ? status.last() : QList<QVariant>();
    };
    // Asks the service anew on each call, so the list shows what is stored now and not what was
    // sent.
    const auto processFiles = [&](const char *link) {
        option.getLawServiceFlowDetails(QLatin1String(link));
        return details.wait(DevServiceProcess::timeoutMs)
                   ? details.last().at(1).value<SelvardOrderNet::OrderFlowDetail>().fileList
                   : QVector<Network::AllFileModel>();
    };

    // Stage ol1002 is still open at this point, which is why ol1003 is refused; the message asks
    // to finish the stages in order.
    QCOMPARE(finish("ol1003"), (QList<QVariant>{false, QStringLiteral("请按顺序完成")}));

    // Process files of an open stage come and go.
    option.uploadLawServiceFlowFile(QStringLiteral("ol1002"), {writeFile(QStringLiteral("批注.docx"))});
    QVERIFY(uploaded.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(uploaded.last().first().toBool(), true);
    QVector<Network::AllFileModel> files = processFiles("ol1002");
    // A new file goes to the end of the list and carries the name of the user who uploaded it,
    // here the logged-in lawyer.
    QCOMPARE(files.last().name, QStringLiteral("批注.docx"));
    QCOMPARE(files.last().updateUserName, QStringLiteral("张明远"));
    QCOMPARE(m_clients.service().get(files.last().url), QByteArray("result 批注.docx"));
    option.deleteLawServiceFlowFile(files.last().allFileId);
    QVERIFY(deleted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(deleted.last().first().toBool(), true);
    // The variable still holds the list from before the deletion, so the new list must be exactly
    // one shorter.
    QCOMPARE(processFiles("ol1002").size(), files.size() - 1);

    QCOMPARE(finish("ol1002").first().toBool(), true);
    QCOMPARE(finish("ol1002").first().toBool(), false); // never twice

    // A finished stage keeps its files.
    files = processFiles("ol1002");
    // The file uploaded above is gone already, so this one was there before the test; it was
    // deletable in principle only while the stage was open.
    option.deleteLawServiceFlowFile(files.first().allFileId);
    QVERIFY(deleted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(deleted.last().first().toBool(), false);
    option.uploadLawServiceFlowFile(QStringLiteral("ol1002"), {writeFile(QStringLiteral("晚.docx"))});
    QVERIFY(uploaded.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(uploaded.last().first().toBool(), false);

    // Another lawyer's stage is out of reach.
    QCOMPARE(finish("ol9001").first().toBool(), false);
}

// Moves the result of svc-case-2 through its states: waiting for the client (0), revoked (-1),
// submitted again (0). A new submission is accepted only after the current one was revoked. The
// result is read back after the changes, because later steps need its current id and files.
void tst_OrderFlowRoutes::revokeAndSubmitAgain()
{
    SelvardOrderOption option(nullptr);
    QSignalSpy info(&option, &SelvardOrderOption::signalGetLawCaseServiceResultInfo);
    QSignalSpy revoked(&option, &SelvardOrderOption::signalUpdateResultInfo);
    QSignalSpy submitted(&option, &SelvardOrderOption::signalUploadServiceResultFile);
    QSignalSpy history(&option, &SelvardOrderOption::signalGetLawCaseServiceResultList);
    const auto latest = [&] {
        option.getLawCaseServiceResultInfo(QStringLiteral("svc-case-2"));
        return info.wait(DevServiceProcess::timeoutMs)
                   ? info.last().at(1).value<SelvardOrderNet::ResultAreaInfo>()
                   : SelvardOrderNet::ResultAreaInfo();
    };

    SelvardOrderNet::ResultAreaInfo result = latest();
    QCOMPARE(result.status, 0);
    QVERIFY(!result.docList.isEmpty());
    // Remembered for the submission without files below, which must bring back the same number.
    const int submittedFiles = result.docList.size();

    // The client's verdict is not the lawyer's to give.
    option.updateServiceResultStatus(result.resultId, 1);
    // Status 1 is refused and -1 accepted for the same result, so the refusal depends on the value
    // asked for and not on the lawyer or the id.
    QVERIFY(revoked.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(revoked.last().first().toBool(), false);
    option.updateServiceResultStatus(result.resultId, -1);
    QVERIFY(revoked.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(revoked.last().first().toBool(), true);
    result = latest();
    QCOMPARE(result.status, -1);

    // Nothing picked: the stored files go again.
    option.uploadServiceResultFile(QStringLiteral("svc-case-2"), {});
    QVERIFY(submitted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(submitted.last().first().toBool(), true);
    // Reads the result again so that the second revocation further down uses the id of the
    // submission now waiting.
    result = latest();
    QCOMPARE(result.status, 0);
    QCOMPARE(result.docList.size(), submittedFiles);
    option.uploadServiceResultFile(QStringLiteral("svc-case-2"), {writeFile(QStringLiteral("又一稿.docx"))});
    QVERIFY(submitted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(submitted.last().first().toBool(), false); // waiting for the client

    // Revoked, then submitted with new files.
    option.updateServiceResultStatus(result.resultId, -1);
    QVERIFY(revoked.wait(DevServiceProcess::timeoutMs));
    option.uploadServiceResultFile(QStringLiteral("svc-case-2"), {writeFile(QStringLiteral("终稿.docx")),
                                                                  writeFile(QStringLiteral("终稿.docx"))});
    QVERIFY(submitted.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(submitted.last().first().toBool(), true);
    result = latest();
    // New files replace the earlier ones: exactly the two just uploaded, in the order they were
    // passed, not added to the previous set.
    QCOMPARE(result.docList.size(), 2);
    QCOMPARE(result.docList.first().name, QStringLiteral("终稿.docx"));
    QCOMPARE(m_clients.service().get(result.docList.first().url), QByteArray("result 终稿.docx"));

    option.getLawCaseServiceResultList(QStringLiteral("svc-case-2"));
    QVERIFY(history.wait(DevServiceProcess::timeoutMs));
    const auto results = history.last().at(1).value<QVector<SelvardOrderNet::ResultAreaInfo>>();
    // The test submitted successfully twice, on top of the submission it found, yet the history
    // has only two entries: the current result and an older one with status 2 and the client's
    // opinion. Revoked submissions do not pile up as entries of their own.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.first().resultId, result.resultId); // newest first
    QCOMPARE(results.first().statusName, QStringLiteral("待验收"));
    QCOMPARE(results.last().status, 2);
    QVERIFY(!results.last().opinion.isEmpty());
}

// Goes through the situations in which a result may or may not be handed in. A file is sent along
// each time, so a refusal cannot be due to an empty upload.
void tst_OrderFlowRoutes::submittingNeedsEveryStageAndAJudgeableResult()
{
    SelvardOrderOption option(nullptr);
    QSignalSpy submitted(&option, &SelvardOrderOption::signalUploadServiceResultFile);
    QSignalSpy info(&option, &SelvardOrderOption::signalGetLawCaseServiceResultInfo);
    // True only if the answer came in time and reported success.
    const auto submit = [&](const char *lawCaseId) {
        option.uploadServiceResultFile(QLatin1String(lawCaseId), {writeFile(QStringLiteral("稿.docx"))});
        return submitted.wait(DevServiceProcess::timeoutMs) && submitted.last().first().toBool();
    };
    QVERIFY(!submit("svc-case-1")); // a stage is still open
    QVERIFY(!submit("svc-case-4")); // accepted: the order is over
    QVERIFY(!submit("svc-case-9")); // not his

    // A rejected result is followed by a new submission.
    QVERIFY(submit("svc-case-3"));
    option.getLawCaseServiceResultInfo(QStringLiteral("svc-case-3"));
    QVERIFY(info.wait(DevServiceProcess::timeoutMs));
    const auto result = info.last().at(1).value<SelvardOrderNet::ResultAreaInfo>();
    QCOMPARE(result.status, 0);
    // The opinion belongs to the rejected result and must not carry over to the new one, which is
    // waiting for its own verdict.
    QVERIFY(result.opinion.isEmpty());
}

void tst_OrderFlowRoutes::aGrabbedContractOrderHasTheSeededStages_data()
{
    // The orders differ in kind, and each kind brings its own three stages; the names are listed
    // in the order in which the work is done.
    QTest::addColumn<QString>("orderId");
    QTest::addColumn<QStringList>("stages");
    QTest::newRow("drafting") << "s2008" << QStringList{"需求确认", "起草合同", "修改定稿"};
    QTest::newRow("review") << "s2010" << QStringList{"需求沟通", "合同审查", "出具审核意见"};
}

void tst_OrderFlowRoutes::aGrabbedContractOrderHasTheSeededStages()
{
    QFETCH(QString, orderId);
    QFETCH(QStringList, stages);
    // Both ids are needed: the order is taken under bindAllUserId, as in the marketplace tests,
    // while the stages are read under allUserId.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
    SelvardOption market(nullptr);
    // The trailing 0 picks the first signal argument, the success flag, instead of the payload
    // that answerOf returns when no index is given.
    QVERIFY(DevServiceClients::answerOf<bool>(
        market, &SelvardOption::signalRobbingOrder,
        [&] { market.robbingOrder(orderId, QString(), QString()); }, 0));

    // Every stage open, worked by the lawyer who took the order.
    SelvardOrderOption option(nullptr);
    // The id of the new case is built from the order id: taking s2008 creates svc-case-s2008. The
    // service and this test have to agree on that form.
    const auto links = DevServiceClients::answerOf<QVector<SelvardOrderNet::OrderFlowInfo>>(
        option, &SelvardOrderOption::signalGetLawServiceFlow,
        [&] { option.getLawServiceFlow(QStringLiteral("svc-case-") + orderId); });
    QStringList names;
    for (const SelvardOrderNet::OrderFlowInfo &link : links) {
        names << link.name;
        QCOMPARE(link.status, 0);
    }
    // Also makes sure that the list is not empty before its first stage is used below.
    QCOMPARE(names, stages);
    const auto detail = DevServiceClients::answerOf<SelvardOrderNet::OrderFlowDetail>(
        option, &SelvardOrderOption::signalGetLawServiceFlowDetails,
        [&] { option.getLawServiceFlowDetails(links.first().stageLinkId); });
    QCOMPARE(detail.stageLinkBean.lawCaseId, QStringLiteral("svc-case-") + orderId);
    // A fresh case starts with the lawyer who took the order as its only member and with no
    // process files, unlike the seeded svc-case-1, whose open stage has two members and files.
    QCOMPARE(detail.memberList.size(), 1);
    QCOMPARE(detail.memberList.first().realname, QStringLiteral("张明远"));
    QVERIFY(detail.fileList.isEmpty());
}

QTEST_MAIN(tst_OrderFlowRoutes)
#include "tst_OrderFlowRoutes.moc"
