/*
 * Asks a running development service for a lawyer's services and areas of expertise and checks
 * what the client classes report through their signals. One service is started before the first
 * test and stopped after the last, so what a test stores is still there for the tests after it.
 * Each test logs in first, sends its requests through an option object and then waits on a signal
 * spy or on the page helper. Changes are read back with a second request, so both the answer and
 * the stored state are checked.
 */
#include "TestTimeouts.h"
#include "marketplace/net/ProfessionalServicesOption.h"
#include "marketplace/net/SelvardOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QSignalSpy>
#include <QTest>

// The development service's professional services and areas of expertise,
// asked through the real clients: each lawyer sees and changes only his own.
class tst_ProfessionalRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listsOwnServicesByState();
    void serviceIsAddedSubmittedRecalledAndDeleted();
    void anotherLawyersServiceIsRefused();
    void expertiseIsStored();

private:
    static ProfessionalNet::LawyerSubjectList page(ProfessionalServicesOption &option, int status,
                                                   int pageNum, const QString &keyword = QString());

    DevServiceClients m_clients;
};

void tst_ProfessionalRoutes::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so a service that cannot start
    // gives one message instead of a timeout in each test.
    QVERIFY2(m_clients.start(), qPrintable(m_clients.errorString()));
}

void tst_ProfessionalRoutes::cleanupTestCase()
{
    m_clients.stop();
}

ProfessionalNet::LawyerSubjectList tst_ProfessionalRoutes::page(ProfessionalServicesOption &option,
                                                                int status, int pageNum,
                                                                const QString &keyword)
{
    // Turns the asynchronous request into a plain return value: answerOf gets the signal to listen
    // for and a lambda that sends the request. The lambda holds references to this call's
    // parameters, so it must not be kept after page returns.
    return DevServiceClients::answerOf<ProfessionalNet::LawyerSubjectList>(
        option, &ProfessionalServicesOption::signalGetLawyerSubjectList,
        [&] { option.getLawyerSubjectList(status, pageNum, keyword); });
}

void tst_ProfessionalRoutes::listsOwnServicesByState()
{
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    ProfessionalServicesOption option(nullptr);
    // Page 0 is asked for and page 1 comes back: the service takes 0 as the first page.
    const ProfessionalNet::LawyerSubjectList listed = page(option, 0, 0);
    QCOMPARE(listed.pageNum, 1);
    QCOMPARE(listed.totalPage, 2);
    // totleNum counts the matches of all pages. With two pages in all it has to be larger than the
    // number of rows on the first.
    QVERIFY(listed.totleNum > listed.list.size());
    for (const ProfessionalNet::LawyerSubject &subject : listed.list) {
        QCOMPARE(subject.status, 0);
        QVERIFY(!subject.servicename.isEmpty());
        QVERIFY(subject.price > 0);
    }
    QCOMPARE(page(option, 0, 2).pageNum, 2);
    // States 2 (waiting for review) and 3 (draft) must each have a service in the starting data.
    // These calls run before the add test, which relies on the same data.
    QVERIFY(!page(option, 2, 1).list.isEmpty());
    QVERIFY(!page(option, 3, 1).list.isEmpty());
    QCOMPARE(page(option, 0, 1, QStringLiteral("律师函")).list.size(), 1);

    // Both spies exist before either request goes out, since a spy records only what is emitted
    // after its creation.
    QSignalSpy types(&option, &ProfessionalServicesOption::signalServiceTypeList);
    QSignalSpy classes(&option, &ProfessionalServicesOption::signalGetAdvisoryType);
    option.serviceTypeList();
    option.getAdvisoryType();
    QVERIFY(types.wait(DevServiceProcess::timeoutMs));
    // The two answers may come in either order. A plain wait would time out if this one had
    // arrived during the wait above, while QTRY_COMPARE also accepts a signal already recorded.
    QTRY_COMPARE(classes.size(), 1);
    QVERIFY(types.first().at(1).value<QVector<Network::CommonStrPair>>().size() >= 3);
    QVERIFY(classes.first().at(1).value<QVector<Network::CommonStrPair>>().size() >= 3);
}

void tst_ProfessionalRoutes::serviceIsAddedSubmittedRecalledAndDeleted()
{
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    ProfessionalServicesOption option(nullptr);
    // The count before the test is the yardstick, so the checks below hold whatever number of
    // drafts the service starts with.
    const int draftsBefore = page(option, 3, 1).totleNum;
    ProfessionalNet::LawyerSubject subject;
    subject.subject = QStringLiteral("新服务");
    subject.content = QStringLiteral("说明");
    subject.price = 99;
    subject.serviceType = QStringLiteral("st2");
    subject.weixinAdvisoryTypeId = QStringLiteral("at1");
    subject.status = 3;
    QSignalSpy saved(&option, &ProfessionalServicesOption::signalUpdateOrAddLawyerSubject);
    // The subject has no id yet, which makes this call an addition. The same call with an id,
    // further down, updates the stored service.
    option.updateOrAddLawyerSubject(subject);
    QVERIFY(saved.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(saved.first().first().toBool(), true);
    const auto stored = saved.first().at(2).value<ProfessionalNet::LawyerSubject>();
    QVERIFY(!stored.id.isEmpty());
    // servicename was never set on the subject sent, only the type st2 and the title 新服务. The name
    // in the answer is therefore filled in by the service.
    QCOMPARE(stored.servicename, QStringLiteral("合同审查"));
    QCOMPARE(page(option, 3, 1).totleNum, draftsBefore + 1);

    // Submitted, it waits for review; recalled, it is a draft again.
    subject.id = stored.id;
    subject.status = 2;
    // Without clearing, first() would still return the answer to the addition, and the check would
    // pass on old data.
    saved.clear();
    option.updateOrAddLawyerSubject(subject);
    QVERIFY(saved.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(saved.first().first().toBool(), true);
    // The state is asked for anew instead of being taken from the answer to the update, so this
    // shows what was stored.
    QSignalSpy info(&option, &ProfessionalServicesOption::signalGetLawyerSubjectInfo);
    option.getLawyerSubjectInfo(stored.id);
    QVERIFY(info.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(info.first().at(2).value<ProfessionalNet::LawyerSubject>().status, 2);
    QSignalSpy status(&option, &ProfessionalServicesOption::signalUpdateLawyerSubjectStatus);
    option.updateLawyerSubjectStatus(stored.id, 3);
    QVERIFY(status.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(status.first().first().toBool(), true);
    // Listing is the reviewers' part.
    status.clear();
    option.updateLawyerSubjectStatus(stored.id, 0);
    QVERIFY(status.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(status.first().first().toBool(), false);

    QSignalSpy removed(&option, &ProfessionalServicesOption::signalDeleteLawyerSubject);
    option.deleteLawyerSubject(stored.id);
    QVERIFY(removed.wait(DevServiceProcess::timeoutMs));
    // Comparing the whole list also fixes the number of arguments: the success flag and the id,
    // nothing more.
    QCOMPARE(removed.first(), (QList<QVariant>{true, stored.id}));
    QCOMPARE(page(option, 3, 1).totleNum, draftsBefore);
}

void tst_ProfessionalRoutes::anotherLawyersServiceIsRefused()
{
    DevServiceClients::loginAs(QStringLiteral("b1002"));
    ProfessionalServicesOption option(nullptr);
    QVERIFY(page(option, 0, 1).list.isEmpty());
    QSignalSpy info(&option, &ProfessionalServicesOption::signalGetLawyerSubjectInfo);
    QSignalSpy removed(&option, &ProfessionalServicesOption::signalDeleteLawyerSubject);
    // sub1 belongs to b1001, as the end of this test shows. Both requests are sent before waiting,
    // so the refusals may arrive in either order.
    option.getLawyerSubjectInfo(QStringLiteral("sub1"));
    option.deleteLawyerSubject(QStringLiteral("sub1"));
    QVERIFY(info.wait(DevServiceProcess::timeoutMs));
    QTRY_COMPARE(removed.size(), 1);
    QCOMPARE(info.first().first().toBool(), false);
    QVERIFY(!info.first().at(1).toString().isEmpty());
    QCOMPARE(removed.first().first().toBool(), false);
    // loginAs is static and is not given the option object, so the same object asks as b1001 from
    // here on. Finding sub1 still first in the list proves that the refused deletion removed
    // nothing.
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    QCOMPARE(page(option, 0, 1).list.first().id, QStringLiteral("sub1"));
}

void tst_ProfessionalRoutes::expertiseIsStored()
{
    DevServiceClients::loginAs(QStringLiteral("b1001"));
    SelvardOption option(nullptr);
    // The signal carries the success flag, then the ids the lawyer has chosen, then the areas that
    // can be chosen from.
    QSignalSpy loaded(&option, &SelvardOption::signalGetLawyerAdvisoryType);
    QSignalSpy updated(&option, &SelvardOption::signalUpdateLawyerAdvisoryType);
    option.getLawyerAdvisoryType();
    QVERIFY(loaded.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(loaded.first().first().toBool(), true);
    QVERIFY(loaded.first().at(2).value<QVector<Network::CommonStrPair>>().size() >= 9);

    option.updateLawyerAdvisoryType({QStringLiteral("1"), QStringLiteral("7")});
    QVERIFY(updated.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(updated.first().first().toBool(), true);
    loaded.clear();
    option.getLawyerAdvisoryType();
    QVERIFY(loaded.wait(DevServiceProcess::timeoutMs));
    // The lists are compared element by element, so the stored ids must also come back in the
    // order they were sent.
    QCOMPARE(loaded.first().at(1).toStringList(), (QStringList{"1", "7"}));

    // More than four is refused and changes nothing.
    updated.clear();
    option.updateLawyerAdvisoryType({"1", "2", "3", "4", "5"});
    QVERIFY(updated.wait(DevServiceProcess::timeoutMs));
    QCOMPARE(updated.first().first().toBool(), false);
    loaded.clear();
    option.getLawyerAdvisoryType();
    QVERIFY(loaded.wait(DevServiceProcess::timeoutMs));
    // The earlier choice of two is still complete, so the refused list of five was not cut down to
    // its first four either.
    QCOMPARE(loaded.first().at(1).toStringList(), (QStringList{"1", "7"}));
}

QTEST_MAIN(tst_ProfessionalRoutes)
#include "tst_ProfessionalRoutes.moc"
