/*
 * Shows the member picker dialog against a local fake service and checks the request it sends, the
 * table it fills and the members it signals on OK. The service is started once and shared, so
 * init() puts back the two-member reply and drops the recorded requests before each test. Every
 * test builds its own dialog, and showing it sends the request. The reply arrives through the
 * event loop, so the tests wait for the rows before they touch the model.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "RequestFor.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "pickers/AdvisoryUnitMemberModel.h"
#include "pickers/DlgAdvisoryUnitMember.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

AdvisoryUnitNet::AdvisoryUnitMember member(const QString &id, const QString &name)
{
    AdvisoryUnitNet::AdvisoryUnitMember entry;
    entry.memberId = id;
    entry.name = name;
    return entry;
}

// Reduces the members to their ids in order, so that one comparison checks both which were chosen
// and their sequence.
QStringList ids(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members)
{
    QStringList list;
    for (const AdvisoryUnitNet::AdvisoryUnitMember &entry : members)
        list << entry.memberId;
    return list;
}

} // namespace

// The advisory-unit member picker against the fake service: the member
// request, the order of the ticked members and what a new showing forgets.
class tst_DlgAdvisoryUnitMember : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showingLoadsTheUnitsMembers();
    void tickedMembersKeepTheirOrder();
    void cancelAndReopenForgetTheTicks();
    void replyWithoutAListLeavesTheTableEmpty();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
};

void tst_DlgAdvisoryUnitMember::initTestCase()
{
    registerMetaTypes();
    // A failure here makes Qt Test skip all the test functions, so none runs without the service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Every function starts from the unit's two members, whatever answer an
// earlier one set.
void tst_DlgAdvisoryUnitMember::init()
{
    m_service.clearRequests();
    // The list has three elements, but the bare 7 is no object and must not become a row, hence
    // the two rows the tests wait for. The second member has no role, which covers the default
    // role text.
    m_service.onAction(
        "advisoryUnitController", "getAdvisoryunitMemberList",
        FakeService::Reply::json(
            R"({"list":[{"memberId":"12","name":"周经理","role":"1"},{"memberId":"15","name":"吴法务"},7]})"));
}

void tst_DlgAdvisoryUnitMember::cleanupTestCase()
{
    m_service.stop();
}

void tst_DlgAdvisoryUnitMember::showingLoadsTheUnitsMembers()
{
    DlgAdvisoryUnitMember dialog(nullptr);
    dialog.setAdvisoryUnitId("au1");
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 2);
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.header("actionId"), QByteArray("8"));
    // Compares the whole list, so an added, missing or reordered field fails.
    QCOMPARE(request.fieldNames(), QStringList({"urlId", "actId", "advisoryUnitId", "clientFlag"}));
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    AdvisoryUnitMemberModel *model = dialog.model();
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("手机号"));
    // Role "1" shows as 管理员, a missing role as 成员.
    QCOMPARE(model->index(0, 2).data().toString(), QString("管理员"));
    QCOMPARE(model->index(1, 2).data().toString(), QString("成员"));
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsUserCheckable));
}

void tst_DlgAdvisoryUnitMember::tickedMembersKeepTheirOrder()
{
    DlgAdvisoryUnitMember dialog(nullptr);
    QSignalSpy chosen(&dialog, &DlgAdvisoryUnitMember::signalCheckedMembers);
    dialog.show();
    // One passed in that is no member of the unit stays in the choice.
    dialog.setCheckedMembers({member("99", "外人"), member("12", "周经理")});
    // The choice was set before any row existed; when the reply fills the table, the row with id
    // 12 must come up ticked.
    QTRY_COMPARE(dialog.model()->rowCount(), 2);
    AdvisoryUnitMemberModel *model = dialog.model();
    QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The choice goes from 99, 12 to 99, 12, 15 with this tick, and to 99, 15 once row 0 is
    // unticked.
    model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    dialog.findChild<QPushButton *>("pushButton_Ok")->click();
    QCOMPARE(chosen.size(), 1);
    const auto members = chosen.first().first().value<QVector<AdvisoryUnitNet::AdvisoryUnitMember>>();
    QCOMPARE(ids(members), QStringList({"99", "15"}));
    QVERIFY(members.last().checked);
    QVERIFY(!dialog.isVisible());
}

void tst_DlgAdvisoryUnitMember::cancelAndReopenForgetTheTicks()
{
    DlgAdvisoryUnitMember dialog(nullptr);
    QSignalSpy chosen(&dialog, &DlgAdvisoryUnitMember::signalCheckedMembers);
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 2);
    dialog.model()->setData(dialog.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    dialog.findChild<QPushButton *>("pushButton_cancle")->click();
    QVERIFY(chosen.isEmpty());
    dialog.show();
    QTRY_COMPARE(dialog.model()->rowCount(), 2);
    QVERIFY(dialog.model()->checkedMembers().isEmpty());
    // OK with nothing ticked still signals, with an empty list. The count of 1 below also confirms
    // that cancelling sent nothing.
    dialog.findChild<QPushButton *>("pushButton_Ok")->click();
    QCOMPARE(chosen.size(), 1);
    QVERIFY(chosen.first().first().value<QVector<AdvisoryUnitNet::AdvisoryUnitMember>>().isEmpty());
}

void tst_DlgAdvisoryUnitMember::replyWithoutAListLeavesTheTableEmpty()
{
    m_service.onAction("advisoryUnitController", "getAdvisoryunitMemberList",
                       FakeService::Reply::json(R"({"result":false})"));
    m_service.clearRequests();
    AnswerProbe answers(m_service);
    DlgAdvisoryUnitMember dialog(nullptr);
    dialog.show();
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, "advisoryUnitController", "getAdvisoryunitMemberList"));
    // The table is empty before the reply too, so the row count means something only after the
    // answer has come in.
    QVERIFY(answers.waitForAll());
    QCOMPARE(dialog.model()->rowCount(), 0);
    QCOMPARE(request.field("advisoryUnitId"), QString());
}

// The dialogs are widgets and need the QApplication this macro creates. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_DlgAdvisoryUnitMember)
#include "tst_DlgAdvisoryUnitMember.moc"
