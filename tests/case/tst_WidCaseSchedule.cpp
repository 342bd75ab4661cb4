/*
 * Operates the schedules panel through its widgets and checks the search requests that reach a
 * fake service. One service and one signed-in user serve the whole class, and init clears the
 * recorded requests so that each test counts from zero. The members are set before the case id,
 * because the id sends the first search and its founder comes from the person list.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "case/WidCaseSchedule.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigScheduleList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

Network::LawyerInfo lawyer(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}

} // namespace

// The schedules panel of a case against the fake service: what each search
// sends, whose entries it opens on, and the editor sliding in tied to the
// case.
class tst_WidCaseSchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opensOnTheUsersOwnEntries();
    void withoutTheUserItOpensOnAll();
    void filtersSearchAgain();
    void editorSlidesInTiedToTheCase();

private:
    QVector<FakeService::Request> searches() const
    {
        return m_service.requestsFor("userAgendaRemindController", "getAllAgendaList");
    }
    // The panel has no parent, so the returned pointer owns it and destroys it at the end of the
    // test.
    std::unique_ptr<WidCaseSchedule> shownPanel()
    {
        auto panel = std::make_unique<WidCaseSchedule>(nullptr);
        panel->resize(800, 500);
        panel->show();
        return panel;
    }

    FakeService m_service;
    QTemporaryDir m_dir;
};

void tst_WidCaseSchedule::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // The cache and the download database go into the temporary directory, which is removed
    // together with the test object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // Searches are answered with an empty object, as the tests look only at what was sent.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WidCaseSchedule::init()
{
    m_service.clearRequests();
}

void tst_WidCaseSchedule::cleanupTestCase()
{
    m_service.stop();
}

void tst_WidCaseSchedule::opensOnTheUsersOwnEntries()
{
    auto panel = shownPanel();
    // Someone else with the user's name is not the user.
    panel->setCaseMembers({lawyer("u2000", "张明远"), lawyer("u1001", "张明远"), lawyer("u1002", "李思涵")});
    auto *person = panel->findChild<QComboBox *>("comboBox_schedulePerson");
    // Three members and the leading entry for everyone make four.
    QCOMPARE(person->count(), 4);
    QCOMPARE(person->itemText(0), QString("全部"));
    QVERIFY(!person->itemIcon(1).isNull());
    // Filling the person list must not search by itself; there is no case to search in yet.
    QVERIFY(searches().isEmpty());
    panel->setLawCaseId("c1");
    QTRY_COMPARE(searches().size(), 1);
    const FakeService::Request search = searches().first();
    QCOMPARE(search.field("searchType"), QString("1"));
    QCOMPARE(search.field("lawCaseId"), QString("c1"));
    QCOMPARE(search.field("keyword"), QString());
    // Two members carry the user's name, and u2000 comes first in the list. Expecting u1001 shows
    // that the match goes by id.
    QCOMPARE(search.field("founder"), QString("u1001"));
}

void tst_WidCaseSchedule::withoutTheUserItOpensOnAll()
{
    auto panel = shownPanel();
    panel->setCaseMembers({});
    QCOMPARE(panel->findChild<QComboBox *>("comboBox_schedulePerson")->count(), 1);
    panel->setLawCaseId("c2");
    QTRY_COMPARE(searches().size(), 1);
    // An empty founder sets no limit on the author. It belongs to the entry for everyone, the only
    // one left without members.
    QCOMPARE(searches().first().field("founder"), QString());
}

void tst_WidCaseSchedule::filtersSearchAgain()
{
    auto panel = shownPanel();
    panel->setCaseMembers({lawyer("u1002", "李思涵")});
    panel->setLawCaseId("c1");
    QTRY_COMPARE(searches().size(), 1);
    QTest::keyClicks(panel->findChild<QLineEdit *>("lineEdit_sarch"), "abc");
    // Each typed letter searches at once: the opening search and three letters make four.
    QTRY_COMPARE(searches().size(), 4);
    const QVector<FakeService::Request> typed = searches();
    // Looks for the full keyword in any of the searches, so the check does not depend on the order
    // in which they arrived.
    QVERIFY(std::any_of(typed.cbegin(), typed.cend(), [](const FakeService::Request &request) {
        return request.field("keyword") == "abc";
    }));
    panel->findChild<QComboBox *>("comboBox_caseSchedule")->setCurrentIndex(2);
    // Waiting for the exact count before the next change makes sure that last() is the search this
    // change caused.
    QTRY_COMPARE(searches().size(), 5);
    // Index 2 is sent as 3, while the opening search sent 1.
    QCOMPARE(searches().last().field("searchType"), QString("3"));
    QCOMPARE(searches().last().field("keyword"), QString("abc"));
    QCOMPARE(searches().last().field("founder"), QString());
    // Index 0 is the entry for everyone, so index 1 is the first member, u1002.
    panel->findChild<QComboBox *>("comboBox_schedulePerson")->setCurrentIndex(1);
    QTRY_COMPARE(searches().size(), 6);
    QCOMPARE(searches().last().field("founder"), QString("u1002"));
    // The list can ask for a new search too, with no filter changed.
    emit panel->scheduleList()->signalUpdateSchelue();
    QTRY_COMPARE(searches().size(), 7);
}

void tst_WidCaseSchedule::editorSlidesInTiedToTheCase()
{
    auto panel = shownPanel();
    QSignalSpy back(panel.get(), &WidCaseSchedule::signalReturn);
    panel->setCaseMembers({});
    panel->setLawCaseId("c1");
    WigAddModifySchedule *editor = panel->editor();
    // The editor already exists before its first use but stays hidden.
    QVERIFY(!editor->isVisible());
    panel->findChild<QPushButton *>("pushButton_newCaseSchedul")->click();
    QVERIFY(editor->isVisible());
    // The editor is visible at once but reaches its place over time, so the geometry is retried
    // until it covers the panel.
    QTRY_COMPARE(editor->geometry(), panel->rect());

    emit editor->signalReturn();
    QTRY_VERIFY(!editor->isVisible());

    emit panel->scheduleList()->signalEditSchedule("a9");
    QVERIFY(editor->isVisible());
    QTRY_COMPARE(editor->geometry(), panel->rect());
    panel->resize(600, 400);
    // Compared without a retry: an editor that is already in place must follow the resize
    // immediately.
    QCOMPARE(editor->geometry(), panel->rect());

    panel->findChild<QPushButton *>("pushButton_fanhui")->click();
    QCOMPARE(back.size(), 1);
}

QTEST_MAIN(tst_WidCaseSchedule)
#include "tst_WidCaseSchedule.moc"
