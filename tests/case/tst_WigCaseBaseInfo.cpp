/*
 * Opens cases through the module host and checks the workspace it shows, with a fake service
 * giving the answers. slotCaseBaseInfo sets the tab and case id at once and requests the detail,
 * which arrives later. Checks right after the call therefore concern the id and the tab, and
 * retried ones concern what the detail brings. The details are built from m_cases, which serveCase
 * fills and the service's thread reads under a mutex. init resets routes, requests and cases, so a
 * test sets up its own before opening a case.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/ThirdInfoModel.h"
#include "case/WidCaseSchedule.h"
#include "case/WidgetDocumentInformation.h"
#include "case/WigAdvissoryDoc.h"
#include "case/WigCaseBaseInfo.h"
#include "case/WigCaseDetails.h"
#include "case/WigCaseHomePage.h"
#include "case/WigCaseManager.h"
#include "case/WigCaseProgress.h"
#include "case/WigMaterial.h"
#include "common/Global.h"
#include "contacts/DlgAddPerson.h"
#include "im/WigSingalChat.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "pickers/AdvisoryUnitMemberModel.h"
#include "pickers/DlgAdvisoryUnitMember.h"
#include "team/WigTaskManager.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// The parts of a case detail that differ between tests. It must be default constructible, because
// the map of cases returns a default value for an id nobody has served.
struct CaseShape
{
    CaseShape(const QString &caseName = QString(), const QString &caseStatus = QStringLiteral("2101"),
              const QString &unitId = QString(), const QString &group = QString(), int partyCount = 1)
        : name(caseName), status(caseStatus), unit(unitId), groupId(group), parties(partyCount)
    {}
    QString name;
    // 2101 is a case in progress and 2102 a closed one; an empty status leaves the workspace
    // unable to tell.
    QString status;
    // An empty unit takes away the sixth tab and the unit's two buttons.
    QString unit;
    // An empty group hides the chat button.
    QString groupId;
    int parties;
};

// Builds the answer to a detail request. The members are the same two for every case, and the
// first is the signed-in user.
QByteArray detailJson(const QString &id, const CaseShape &shape)
{
    QJsonArray roles;
    // Ids count from 0, so the party in table row 1 has the id r1, which the deletion test relies
    // on.
    for (int i = 0; i < shape.parties; ++i)
        roles.append(QJsonObject{{"id", QStringLiteral("r%1").arg(i)},
                                 {"name", QStringLiteral("当事人%1").arg(i)},
                                 {"rolename", "被告"},
                                 {"phone", "13700000001,13700000002"}});
    const QJsonObject info{{"lawCaseId", id},
                           {"name", shape.name},
                           {"status", shape.status},
                           {"advisoryUnitId", shape.unit},
                           {"allUserId", "u1001"}};
    const QJsonArray members{QJsonObject{{"allUserId", "u1001"}, {"realname", "张明远"}},
                             QJsonObject{{"allUserId", "u1002"}, {"realname", "李思涵"}}};
    return QJsonDocument(QJsonObject{{"result", true},
                                     {"lawCaseInfo", info},
                                     {"caseRole", roles},
                                     {"lawCaseMember", members},
                                     {"groupId", shape.groupId}})
        .toJson(QJsonDocument::Compact);
}

// Prepares the answer to a modal dialog that the next click will open. The dialog's own event loop
// keeps click() from returning, so the action has to be queued beforehand and runs inside that
// loop. Call it directly before the click: if no modal dialog is active when the timer fires, the
// action is dropped silently.
void onNextModal(const std::function<void(QDialog *)> &action)
{
    QTimer::singleShot(0, qApp, [action] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            action(dialog);
    });
}

} // namespace

// The case module host and the case workspace against the fake service:
// opening cases on their tabs, stale details, what a detail shows, the
// header operations and their tips, and the details page's parties.
class tst_WigCaseBaseInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingACaseShowsItsTab();
    void laterCaseReusesTheWorkspace();
    void staleDetailNeverReachesTheNewCase();
    void detailDecidesTheControls_data();
    void detailDecidesTheControls();
    void enterpriseTabReturnsSixth();
    void newCaseOpensTheTemplatesOnce();
    void restoreAsksThenFlipsTheStatus_data();
    void restoreAsksThenFlipsTheStatus();
    void closeButtonWaitsForAKnownStatus();
    void lawyersKeepTheOwnerAndSurviveARefusal();
    void enterpriseMembersAreTickedAndSaved();
    void chatPanelSlidesInWithTheGroup();
    void partiesAreListedAndDeleted();
    void hostReturnsAndForwards();
    void refusedDetailLeavesNoOldData();

private:
    QVector<FakeService::Request> requests(const char *actId) const
    {
        return m_service.requestsFor("lawCaseController", actId);
    }
    // The fake answers on its own thread.
    void serveCase(const QString &id, const CaseShape &shape, int delayMs = 0)
    {
        const QMutexLocker locker(&m_casesMutex);
        // Replaces an earlier entry for the same id. The answer is built when a request comes in,
        // so the change applies from the next request on.
        m_cases[id] = {shape, delayMs};
    }
    // The host has no parent and belongs to the caller, so each test starts without a workspace.
    std::unique_ptr<WigCaseManager> shownHost()
    {
        auto host = std::make_unique<WigCaseManager>(nullptr, false);
        host->resize(900, 600);
        host->show();
        return host;
    }
    static QTabWidget *tabs(WigCaseBaseInfo *workspace)
    {
        return workspace->findChild<QTabWidget *>("tabWidget");
    }
    static QPushButton *button(WigCaseBaseInfo *workspace, const char *name)
    {
        return workspace->findChild<QPushButton *>(name);
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    // The detail and the delay of its answer in milliseconds, by case id. Guarded by m_casesMutex.
    QMap<QString, QPair<CaseShape, int>> m_cases;
    QMutex m_casesMutex;
};

void tst_WigCaseBaseInfo::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The same id as the first member in detailJson, so the user belongs to every served case.
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WigCaseBaseInfo::init()
{
    {
        // The lock ends with this block. serveCase below takes the same mutex, which is not
        // recursive, so holding it until then would deadlock.
        const QMutexLocker locker(&m_casesMutex);
        m_cases.clear();
    }
    // Removes routes set by the previous test, such as a detail request that is never answered,
    // before the usual ones are set again.
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction("lawCaseController", "getLawCaseInfo", [this](const FakeService::Request &request) {
        const QString id = request.field("lawCaseId");
        const QMutexLocker locker(&m_casesMutex);
        // An id that was not served gives a default shape: no name, status 2101 and one party. It
        // is not an error.
        const auto entry = m_cases.value(id);
        FakeService::Reply reply = FakeService::Reply::json(detailJson(id, entry.first));
        // A delay lets an earlier request be answered after a later one.
        reply.delayMs = entry.second;
        return reply;
    });
    // Most tests open this case; serving c1 again with another shape replaces it.
    serveCase("c1", {"甲案"});
}

void tst_WigCaseBaseInfo::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigCaseBaseInfo::openingACaseShowsItsTab()
{
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageReference, false);
    WigCaseBaseInfo *workspace = host->workspace();
    QVERIFY(workspace);
    QCOMPARE(host->pages()->currentWidget(), workspace);
    // The reference tab is the fourth, index 3. Its page is made at once, while the progress page,
    // not shown yet, does not exist.
    QCOMPARE(tabs(workspace)->currentIndex(), 3);
    QVERIFY(workspace->materialPage());
    QCOMPARE(workspace->materialPage()->lawCaseId(), QString("c1"));
    QVERIFY(!workspace->progressPage());
    QTRY_COMPARE(requests("getLawCaseInfo").size(), 1);
    QCOMPARE(requests("getLawCaseInfo").first().header("actionId"), QByteArray("154"));
    QCOMPARE(requests("getLawCaseInfo").first().field("allUserId"), QString("u1001"));
    QCOMPARE(requests("getLawCaseInfo").first().field("lawCaseId"), QString("c1"));
    // The name comes with the detail and so has to be waited for, unlike the id above.
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.name, QString("甲案"));

    // Opening on the details tab makes no page.
    auto other = shownHost();
    other->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    QVERIFY(!other->workspace()->materialPage());
    QVERIFY(!other->workspace()->progressPage());
    QVERIFY(!other->workspace()->workRecordPage());
}

void tst_WigCaseBaseInfo::laterCaseReusesTheWorkspace()
{
    serveCase("c2", {"乙案"});
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageReference, false);
    WigCaseBaseInfo *workspace = host->workspace();
    // Kept to show below that the second case is shown in the same page object and not in a new
    // one.
    WigMaterial *material = workspace->materialPage();
    host->slotCaseBaseInfo("c2", Common::CasePageWorkRecords, false);
    QCOMPARE(host->workspace(), workspace);
    QCOMPARE(host->findChildren<WigCaseBaseInfo *>().size(), 1);
    QCOMPARE(workspace->materialPage(), material);
    // The reference page is no longer the current tab but still has to follow the new case, or it
    // would show the old one when selected again.
    QCOMPARE(material->lawCaseId(), QString("c2"));
    QCOMPARE(tabs(workspace)->currentIndex(), 4);
    WigWorkRecordManager *records = workspace->workRecordPage();
    QCOMPARE(records->scope(), 1);
    QCOMPARE(records->lawCaseId(), QString("c2"));
    QCOMPARE(records->stageLinkId(), QString());
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.name, QString("乙案"));
    // The tab lists the case's records, by any author of its members.
    auto *authors = records->findChild<QComboBox *>(QStringLiteral("comboBox_workRecordPerson"));
    // The two members of the detail and the entry for everyone make three, so this is true only
    // after the detail has arrived.
    QTRY_COMPARE(authors->count(), 3);
    QCOMPARE(authors->currentIndex(), 0);
    QTRY_VERIFY(!m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordList").isEmpty());
    const auto list = m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordList").last();
    QCOMPARE(list.field("source"), QString("2"));
    QCOMPARE(list.field("lawCaseId"), QString("c2"));
    // The first entry is selected, so the request names no author.
    QCOMPARE(list.field("founder"), QString());
}

void tst_WigCaseBaseInfo::staleDetailNeverReachesTheNewCase()
{
    // The answer for c1 is held back by 400 ms, so the one for c2, requested later, arrives first.
    serveCase("c1", {"甲案"}, 400);
    serveCase("c2", {"乙案"});
    AnswerProbe answers(m_service);
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    host->slotCaseBaseInfo("c2", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.name, QString("乙案"));
    // Without waiting for the late answer, the check below would pass before c1's detail had a
    // chance to overwrite c2's.
    QVERIFY(answers.waitForAll());
    QCOMPARE(workspace->caseDetail().lawCaseInfo.name, QString("乙案"));
    QCOMPARE(workspace->lawCaseId(), QString("c2"));

    // A tab shown before the new detail arrives gets the new id and no old name.
    serveCase("c3", {"丙案"}, 300);
    host->slotCaseBaseInfo("c3", Common::CasePageProgress, false);
    QCOMPARE(workspace->progressPage()->lawCaseId(), QString("c3"));
    // The name is empty and not that of c2: the old detail is dropped when the case changes, not
    // when the new detail arrives.
    QCOMPARE(workspace->progressPage()->caseName(), QString());
    QTRY_COMPARE(workspace->progressPage()->caseName(), QString("丙案"));
}

void tst_WigCaseBaseInfo::detailDecidesTheControls_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QString>("status");
    // The two rows are opposites in unit, group and status, so each control is seen in both
    // states.
    QTest::newRow("unit case with group") << "au1"
                                          << "g1"
                                          << "2101";
    QTest::newRow("own closed case") << ""
                                     << ""
                                     << "2102";
}

void tst_WigCaseBaseInfo::detailDecidesTheControls()
{
    QFETCH(QString, unit);
    QFETCH(QString, groupId);
    QFETCH(QString, status);
    serveCase("c1", {"甲案", status, unit, groupId});
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    // The name shows that the detail has arrived. The checks below do not retry, so the controls
    // must be set along with it.
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.name, QString("甲案"));
    const bool inUnit = !unit.isEmpty();
    // The enterprise files tab is the sixth and exists only for a case that belongs to a unit.
    QCOMPARE(tabs(workspace)->count(), inUnit ? 6 : 5);
    QCOMPARE(button(workspace, "pushButton_teamTask")->isVisible(), inUnit);
    QCOMPARE(button(workspace, "pushButton_unitMember")->isVisible(), inUnit);
    QCOMPARE(button(workspace, "pushButton_gotoCaseChat")->isVisible(), !groupId.isEmpty());
    // The tooltip names what a click would do: restore a closed case or close one in progress.
    QCOMPARE(button(workspace, "pushButton_endCase")->toolTip(),
             status == "2102" ? QString("恢复") : QString("结案"));
    QVERIFY(button(workspace, "pushButton_endCase")->isEnabled());
}

void tst_WigCaseBaseInfo::enterpriseTabReturnsSixth()
{
    serveCase("c1", {"甲案"});
    serveCase("c2", {"乙案", "2101", "au1"});
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    QTRY_COMPARE(tabs(workspace)->count(), 5);
    host->slotCaseBaseInfo("c2", Common::CasePageDetails, false);
    QTRY_COMPARE(tabs(workspace)->count(), 6);
    QCOMPARE(tabs(workspace)->tabText(5), QString("企业文件"));
    // The page is made when its tab is first selected, so it can be read only after this.
    tabs(workspace)->setCurrentIndex(5);
    WigAdvissoryDoc *files = workspace->enterpriseFilesPage();
    QVERIFY(files);
    // Both pages belong to the same case and differ in the module their files come from.
    QCOMPARE(files->sharedPage()->fileModule(), QString("shareCaseDoc"));
    QCOMPARE(files->receivedPage()->fileModule(), QString("receiveCaseDoc"));
    QCOMPARE(files->sharedPage()->lawCaseId(), QString("c2"));
    QCOMPARE(files->receivedPage()->caseName(), QString("乙案"));

    // Losing the tab while it is current lands on the work records.
    host->slotCaseBaseInfo("c1", Common::CasePageEnterpriseFiles, false);
    QTRY_COMPARE(tabs(workspace)->count(), 5);
    // The tab left from c2 can still be selected until c1's detail arrives without a unit. Then
    // index 5 is gone and the selection falls to 4, where the page has to be made as if the user
    // had chosen it.
    QCOMPARE(tabs(workspace)->currentIndex(), 4);
    QVERIFY(workspace->workRecordPage());
}

void tst_WigCaseBaseInfo::newCaseOpensTheTemplatesOnce()
{
    // The board's own load finds a flow, so only the new case opens the library.
    m_service.onAction("lawCaseFlowController", "getLawCaseFlowStage",
                       FakeService::Reply::json(R"([{"stageId":"s1","lawCaseId":"c1","name":"受理"}])"));
    auto host = shownHost();
    // The last argument marks the case as new, which makes the progress page ask for the
    // templates.
    host->slotCaseBaseInfo("c1", Common::CasePageProgress, true);
    WigCaseBaseInfo *workspace = host->workspace();
    QCOMPARE(workspace->progressPage()->templateRequests(), 1);
    QTRY_COMPARE(workspace->progressPage()->caseName(), QString("甲案"));
    // Leaving the progress tab and coming back shows the page again, which must not ask for the
    // templates a second time.
    tabs(workspace)->setCurrentIndex(0);
    tabs(workspace)->setCurrentIndex(1);
    QCOMPARE(workspace->progressPage()->templateRequests(), 1);

    // The progress page's return leads home.
    emit workspace->progressPage()->signalReturn();
    QCOMPARE(host->pages()->currentWidget(), host->homePage());
}

void tst_WigCaseBaseInfo::restoreAsksThenFlipsTheStatus_data()
{
    QTest::addColumn<bool>("result");
    QTest::newRow("restored") << true;
    QTest::newRow("refused") << false;
}

void tst_WigCaseBaseInfo::restoreAsksThenFlipsTheStatus()
{
    QFETCH(bool, result);
    serveCase("c1", {"甲案", "2102"});
    m_service.onAction("lawCaseController", "closeLawCase",
                       FakeService::Reply::json(result ? R"({"result":true})" : R"({"result":false})"));
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    // The button restores only once the closed status is known, so the click has to wait for it.
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.status, QString("2102"));

    // Dismissed: nothing is sent.
    onNextModal([](QDialog *dialog) { dialog->reject(); });
    button(workspace, "pushButton_endCase")->click();
    // The absence of a request cannot be waited for, so a wrongly sent one gets 50 ms to arrive.
    TestEnv::settle(50);
    QVERIFY(requests("closeLawCase").isEmpty());

    QString question;
    // The action runs while click() is still waiting for the dialog, so question is filled by the
    // time click() returns.
    onNextModal([&question](QDialog *dialog) {
        question = dialog->findChild<QLabel *>("label_text")->text();
        dialog->accept();
    });
    button(workspace, "pushButton_endCase")->click();
    QCOMPARE(question, QString("恢复的案件将保存到在办案件中，您确定要恢复该案件吗?"));
    QTRY_COMPARE(requests("closeLawCase").size(), 1);
    // The request carries the status the case should get, 2101, and not its present 2102.
    QCOMPARE(requests("closeLawCase").first().field("status"), QString("2101"));
    QTRY_COMPARE(TipProbe::lastTip(), result ? QString("改变案件状态成功") : QString("改变案件状态失败"));
    // The status changes only when the service agrees. After a refusal it stays 2102 and the
    // button goes on offering to restore.
    QCOMPARE(workspace->caseDetail().lawCaseInfo.status, result ? QString("2101") : QString("2102"));
    QCOMPARE(button(workspace, "pushButton_endCase")->toolTip(), result ? QString("结案") : QString("恢复"));
}

void tst_WigCaseBaseInfo::closeButtonWaitsForAKnownStatus()
{
    // The explicit empty status replaces the default 2101.
    serveCase("c1", {"甲案", ""});
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    // Disabled from the start, as no detail has arrived yet.
    QVERIFY(!button(workspace, "pushButton_endCase")->isEnabled());
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.name, QString("甲案"));
    // The detail is here but has no status, so neither closing nor restoring can be chosen and the
    // button stays disabled.
    QVERIFY(!button(workspace, "pushButton_endCase")->isEnabled());
}

void tst_WigCaseBaseInfo::lawyersKeepTheOwnerAndSurviveARefusal()
{
    // Atomic because the test changes it on its own thread while the route reads it on the
    // service's thread.
    std::atomic<bool> accept{true};
    m_service.onAction("lawCaseController", "updateLawCaseMember", [&accept](const FakeService::Request &) {
        return FakeService::Reply::json(
            accept ? R"({"result":true,"list":[{"allUserId":"u1001","realname":"张明远"}]})"
                   : R"({"result":false,"list":[]})");
    });
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    QTRY_COMPARE(workspace->caseDetail().lawCaseMember.size(), 2);
    button(workspace, "pushButton_AddCaseJointPerson")->click();
    DlgAddPerson *picker = workspace->personPicker();
    QVERIFY(picker && picker->isVisible());
    // The picker opens with the present members already selected, so confirming it unchanged would
    // keep them.
    QCOMPARE(picker->selectedPersons().size(), 2);
    QVERIFY(picker->card("u1002"));

    accept = false;
    // Stands for confirming the picker with u1002 left out; the first selected person is u1001.
    emit picker->signalChossePerson({picker->selectedPersons().first()});
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作失败"));
    QCOMPARE(requests("updateLawCaseMember").first().header("actionId"), QByteArray("115"));
    QCOMPARE(requests("updateLawCaseMember").first().fields("memberIds"), QStringList({"u1001"}));
    // After a refusal the workspace keeps both members, although the picker asked for one.
    QCOMPARE(workspace->caseDetail().lawCaseMember.size(), 2);

    accept = true;
    emit picker->signalChossePerson({picker->selectedPersons().first()});
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作成功"));
    // The accepted answer lists one member, and that list replaces the two of the detail.
    QCOMPARE(workspace->caseDetail().lawCaseMember.size(), 1);
    // The details page has a detail of its own, which must be updated along with the workspace's.
    QCOMPARE(workspace->detailsPage()->caseDetail().lawCaseMember.size(), 1);
}

void tst_WigCaseBaseInfo::enterpriseMembersAreTickedAndSaved()
{
    serveCase("c1", {"甲案", "2101", "au1"});
    m_service.onAction(
        "advisoryUnitController", "getAdvisoryunitMemberList",
        FakeService::Reply::json(
            R"({"list":[{"memberId":"12","name":"周经理"},{"memberId":"15","name":"吴法务"},{"memberId":"17","name":"郑会计"}]})"));
    // Of the unit's three members only 12 belongs to the case, so the dialog should open with one
    // tick.
    m_service.onAction("lawCaseController", "getLawCaseUserList",
                       FakeService::Reply::json(R"({"list":[{"memberId":"12","name":"周经理"}]})"));
    m_service.onAction("lawCaseController", "updateLawCaseUser",
                       FakeService::Reply::json(R"({"result":true})"));
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.advisoryUnitId, QString("au1"));
    QVERIFY(button(workspace, "pushButton_unitMember")->isVisible());
    button(workspace, "pushButton_unitMember")->click();
    DlgAdvisoryUnitMember *dialog = workspace->unitMemberDialog();
    QVERIFY(dialog && dialog->isVisible());
    QTRY_COMPARE(dialog->model()->rowCount(), 3);
    // The rows come from the unit's list and the ticks from the case's list. These are two
    // separate answers, so each is waited for.
    QTRY_COMPARE(dialog->model()->checkedMembers().size(), 1);
    QCOMPARE(m_service.requestsFor("advisoryUnitController", "getAdvisoryunitMemberList")
                 .first()
                 .field("advisoryUnitId"),
             QString("au1"));
    QCOMPARE(requests("getLawCaseUserList").first().header("actionId"), QByteArray("164"));
    QCOMPARE(dialog->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Row 1 is member 15; with 12 already ticked, two are to be saved and 17 stays out.
    dialog->model()->setData(dialog->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    dialog->findChild<QPushButton *>("pushButton_Ok")->click();
    QTRY_COMPARE(requests("updateLawCaseUser").size(), 1);
    const FakeService::Request save = requests("updateLawCaseUser").first();
    QCOMPARE(save.header("actionId"), QByteArray("165"));
    QCOMPARE(save.field("lawCaseId"), QString("c1"));
    // The ids travel as the text of a JSON array in one field, and the whole selection is sent,
    // not just the added member.
    QCOMPARE(save.field("userIdList"), QString(R"(["12","15"])"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("更新企业成员成功"));
}

void tst_WigCaseBaseInfo::chatPanelSlidesInWithTheGroup()
{
    // Both a unit and a group are needed here, because the task button depends on the one and the
    // chat button on the other.
    serveCase("c1", {"甲案", "2101", "au1", "g77"});
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    QTRY_COMPARE(workspace->caseDetail().groupId, QString("g77"));
    QVERIFY(button(workspace, "pushButton_gotoCaseChat")->isVisible());
    button(workspace, "pushButton_gotoCaseChat")->click();
    WigSingalChat *chat = workspace->chatPanel();
    QVERIFY(chat);
    // A group opens with its notice and members beside the chat.
    QVERIFY(chat->findChild<QWidget *>("frame_singalBg")->isVisibleTo(chat));
    // The conversation is taken from the detail: the group's id identifies it and the case's name
    // is its title.
    QCOMPARE(chat->convInfo().conv_id, QString("g77"));
    QCOMPARE(chat->convInfo().conv_name, QString("甲案"));
    QCOMPARE(chat->convInfo().conv_type, 2u);
    QVERIFY(chat->isVisible());
    // The panel slides in, so its final place is retried; after the resize below it has to fit at
    // once.
    QTRY_COMPARE(chat->geometry(), workspace->rect());

    workspace->resize(700, 400);
    QCOMPARE(chat->geometry(), workspace->rect());

    emit chat->signalFanhui();
    // The chat stays visible while it slides out and is hidden only at the end.
    QTRY_VERIFY(!chat->isVisible());

    button(workspace, "pushButton_teamTask")->click();
    QCOMPARE(workspace->taskPanel()->lawCaseId(), QString("c1"));
    QCOMPARE(workspace->taskPanel()->advisoryUnitId(), QString("au1"));
    QTRY_COMPARE(workspace->taskPanel()->geometry(), workspace->rect());

    // The schedules panel opens on the user's own entries of the case.
    button(workspace, "pushButton_caseSchedule")->click();
    QVERIFY(workspace->schedulePanel()->isVisible());
    // Opening the panel sends exactly one search, although it gets both the members and the case
    // id.
    QTRY_COMPARE(m_service.requestsFor("userAgendaRemindController", "getAllAgendaList").size(), 1);
    const FakeService::Request search =
        m_service.requestsFor("userAgendaRemindController", "getAllAgendaList").first();
    QCOMPARE(search.field("searchType"), QString("1"));
    QCOMPARE(search.field("lawCaseId"), QString("c1"));
    QCOMPARE(search.field("founder"), QString("u1001"));
}

void tst_WigCaseBaseInfo::partiesAreListedAndDeleted()
{
    std::atomic<bool> accept{true};
    m_service.onAction(
        "lawCaseController", "deleteLawCaseRoleContact", [&accept](const FakeService::Request &) {
            return FakeService::Reply::json(accept ? R"({"result":true})" : R"({"result":false})");
        });
    serveCase("c1", {"甲案", "2101", "", "", 2});
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseDetails *details = host->workspace()->detailsPage();
    QTRY_COMPARE(details->model()->rowCount(), 2);
    QCOMPARE(details->model()->headerData(0, Qt::Horizontal).toString(), QString("姓名"));
    QCOMPARE(details->model()->headerData(1, Qt::Horizontal).toString(), QString("角色"));
    QCOMPARE(details->model()->headerData(2, Qt::Horizontal).toString(), QString("电话号码"));
    // The fourth column exists without a title.
    QCOMPARE(details->model()->headerData(3, Qt::Horizontal).toString(), QString());
    QCOMPARE(details->model()->index(0, 2).data().toString(), QString("13700000001,13700000002"));

    // Moves from the basic information to the parties, and the button for adding a party takes the
    // place of the one for editing the case.
    details->findChild<QToolButton *>("toolButton_gfxx")->click();
    QCOMPARE(details->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
    QVERIFY(details->findChild<QPushButton *>("pushButton_addThirdPerson")->isVisible());
    QVERIFY(!details->findChild<QPushButton *>("pushButton_modifyCase")->isVisible());

    // Served before the deletion, because a successful deletion loads the detail again and must
    // then find one party fewer.
    serveCase("c1", {"甲案", "2101", "", "", 1});
    details->slotDeleteThirdInfo(1);
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除各方信息成功"));
    QCOMPARE(requests("deleteLawCaseRoleContact").first().header("actionId"), QByteArray("113"));
    // The slot takes a table row and sends the party's id: row 1 is r1.
    QCOMPARE(requests("deleteLawCaseRoleContact").first().field("id"), QString("r1"));
    QTRY_COMPARE(details->model()->rowCount(), 1);
    // One request came from opening the case and one from the reload after the deletion.
    QCOMPARE(requests("getLawCaseInfo").size(), 2);

    accept = false;
    details->slotDeleteThirdInfo(0);
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除各方信息失败"));
    TestEnv::settle(50);
    // A refused deletion changes nothing, so no third detail request may follow within the 50 ms.
    QCOMPARE(requests("getLawCaseInfo").size(), 2);

    // Another case starts on the basic information.
    serveCase("c2", {"乙案"});
    host->slotCaseBaseInfo("c2", Common::CasePageDetails, false);
    QCOMPARE(details->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 0);
    QVERIFY(details->findChild<QToolButton *>("toolButton_ajjbxx")->isChecked());
    QVERIFY(details->findChild<QPushButton *>("pushButton_modifyCase")->isVisible());
}

void tst_WigCaseBaseInfo::hostReturnsAndForwards()
{
    auto host = shownHost();
    LawCaseNet::CaseDetailTwo saved;
    saved.lawCaseInfo.lawCaseId = "c1";
    saved.lawCaseInfo.name = "改过的甲案";
    // No case has been opened yet, so there is nothing to update, and the call must not create a
    // workspace.
    host->slotUpdateCaseInfo(saved);
    QVERIFY(!host->workspace());

    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    QTRY_COMPARE(host->workspace()->caseDetail().lawCaseInfo.name, QString("甲案"));
    host->slotUpdateCaseInfo(saved);
    // An open workspace takes the saved detail directly from the call, so no retry is needed.
    QCOMPARE(host->workspace()->caseDetail().lawCaseInfo.name, QString("改过的甲案"));

    QSignalSpy linked(host.get(), &WigCaseManager::signalUnitRelevanceCase);
    QSignalSpy back(host.get(), &WigCaseManager::signalFanhui);
    // Setting the unit leads from the open case back to the home page, where the link button
    // becomes visible.
    host->setAdvisoryUnitId("au1");
    QCOMPARE(host->pages()->currentWidget(), host->homePage());
    auto *link = host->homePage()->findChild<QPushButton *>("pushButton_unitRelevanceCase");
    QVERIFY(link->isVisible());
    link->click();
    host->homePage()->findChild<QPushButton *>("pushButton_fanhui")->click();
    // The host passes each click on the home page on as one signal of its own.
    QCOMPARE(linked.size(), 1);
    QCOMPARE(back.size(), 1);

    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    button(host->workspace(), "pushButton_fanhui")->click();
    // Return inside a case leads only as far as the host's home page.
    QCOMPARE(host->pages()->currentWidget(), host->homePage());
}

void tst_WigCaseBaseInfo::refusedDetailLeavesNoOldData()
{
    auto host = shownHost();
    host->slotCaseBaseInfo("c1", Common::CasePageDetails, false);
    WigCaseBaseInfo *workspace = host->workspace();
    QTRY_COMPARE(workspace->caseDetail().lawCaseInfo.name, QString("甲案"));

    // Shortened so that the unanswered request below times out within the retry period. The
    // setting is shared by the whole program, so it is raised again afterwards.
    NetworkOption::setFormPostTimeoutMs(300);
    // Takes the place of the route from init. c1 has been loaded by now, so there is old data that
    // could wrongly remain.
    m_service.onAction("lawCaseController", "getLawCaseInfo", FakeService::Reply::noAnswer());
    host->slotCaseBaseInfo("c9", Common::CasePageDetails, false);
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络超时"));
    NetworkOption::setFormPostTimeoutMs(300000);
    // The workspace already belongs to c9 although no detail came. The name, the members and the
    // parties of c1 must all be gone, or they would appear under the wrong case.
    QCOMPARE(workspace->lawCaseId(), QString("c9"));
    QCOMPARE(workspace->caseDetail().lawCaseInfo.name, QString());
    QVERIFY(workspace->caseDetail().lawCaseMember.isEmpty());
    QCOMPARE(workspace->detailsPage()->model()->rowCount(), 0);
}

QTEST_MAIN(tst_WigCaseBaseInfo)
#include "tst_WigCaseBaseInfo.moc"
