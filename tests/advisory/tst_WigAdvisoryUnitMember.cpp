/*
 * Drives the member page, its edit form and the member model with Qt Test, against a fake service
 * that answers from routes set in the tests. initTestCase starts that service once and makes it
 * the one the application talks to; init then resets routes, recorded requests and the last tip
 * before each test, so a test counts just its own traffic. A page test loads unit au1, waits until
 * the two canned members are in the model, acts through a button, slot or signal, and then checks
 * the request fields, the reload and the tip. Answers arrive through the event loop, which is why
 * those checks use the QTRY macros, while effects of the click itself are compared at once.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/DlgEditUnitMember.h"
#include "advisory/WigAdvisoryUnitMember.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/ModifyDeleteDelegate.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "pickers/AdvisoryUnitMemberModel.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The member page, its form and the member model in view and edit mode,
// against the fake service.
class tst_WigAdvisoryUnitMember : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: initTestCase runs once before the first test, init before
    // each test and cleanupTestCase once at the end. The other private slots are run as tests in
    // the order declared here.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void modelColumnsAndHover();
    void pageLoadsAndHidesAnEmptyTable();
    void addingAMember();
    void modifyingKeepsTheRoleAndTellsFailureAsInfo();
    void deletingAMember();
    void viewModeHasNoEditing();
    void refusedListKeepsTheTable();

private:
    // Counts from the last clearRequests, so tests clear before the step they want to count;
    // otherwise the list request of the first load is included.
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("advisoryUnitController", actId);
    }

    // One service is shared by the whole run, so a route set in one test would reach the next if
    // init did not clear it.
    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    // Holds the disk cache and the download data of the run; QTemporaryDir removes the directory
    // when the test object is destroyed, after cleanupTestCase has stopped the service.
    QTemporaryDir m_dir;
};

namespace {

// Two members that differ in role: m1 has the arbitrary text x and shows as 管理员, m2 has an empty
// role and shows as 成员. m2 also lacks phone, position and unit id, so loading must cope with
// absent keys.
const QByteArray kMembers =
    R"({"list":[{"memberId":"m1","name":"周建华","phone":"136","position":"总经理",)"
    R"("role":"x","advisoryUnitId":"au1"},{"memberId":"m2","name":"吴晓梅","role":""}]})";

// Searches the whole subtree by type and object name. The callers use the pointer directly, so the
// name has to match the widget's objectName exactly.
template <typename T> T *child(QWidget *widget, const char *name)
{
    return widget->findChild<T *>(QLatin1String(name));
}

// Answers the next modal box with accept or reject, noting its text.
void answerNextBox(bool accept, QString *text = nullptr)
{
    // A modal box blocks the click that opens it, so the answer has to be armed before that click;
    // the zero timer then fires inside the box's own event loop. If no MessageBox is active at
    // that moment, nothing is answered and text keeps its value.
    QTimer::singleShot(0, [accept, text] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            // The text is read before the box is closed, since closing lets the blocked caller
            // continue and the box may not outlive that.
            if (text)
                *text = box->findChild<QLabel *>("label_text")->text();
            accept ? box->accept() : box->reject();
        }
    });
}

} // namespace

void tst_WigAdvisoryUnitMember::initTestCase()
{
    registerMetaTypes();
    // A failed QVERIFY leaves initTestCase at once, and Qt Test then runs none of the tests.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The id comes back as allUserId in the edit request that addingAMember checks.
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WigAdvisoryUnitMember::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Actions without a route of their own are answered with an empty object, so such a request
    // still completes.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // A default only: a test that needs an empty or refused list registers the same action again,
    // and the later route wins.
    m_service.onAction("advisoryUnitController", "getAdvisoryunitMemberList",
                       FakeService::Reply::json(kMembers));
    TipProbe::clearTip();
}

void tst_WigAdvisoryUnitMember::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigAdvisoryUnitMember::modelColumnsAndHover()
{
    AdvisoryUnitNet::AdvisoryUnitMember admin;
    admin.memberId = "m1";
    admin.role = "x";
    AdvisoryUnitNet::AdvisoryUnitMember plain;
    plain.memberId = "m2";
    for (int mode : {AdvisoryUnitMemberModel::ViewMode, AdvisoryUnitMemberModel::EditMode}) {
        AdvisoryUnitMemberModel model(mode, nullptr);
        model.setMembers({admin, plain});
        const bool edit = mode == AdvisoryUnitMemberModel::EditMode;
        // Edit mode adds one column at the end, index 4, for the row's operations; columns 0 to 3
        // are the same in both modes.
        QCOMPARE(model.columnCount(), edit ? 5 : 4);
        if (edit)
            QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("操作"));
        // The role x is enough for 管理员, so the model does not insist on the word admin that the
        // form sends.
        QCOMPARE(model.index(0, 2).data().toString(), QString("管理员"));
        QCOMPARE(model.index(1, 2).data().toString(), QString("成员"));
        QVERIFY(!model.index(0, 0).data(Qt::CheckStateRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable));
        // Row 99 lies far beyond the two members; the answer is a blank member, so callers can
        // recognise a bad row by its empty id.
        QVERIFY(model.memberAt(99).memberId.isEmpty());
        // Hovering row 1 paints that row's cells and leaves row 0 without a background; -1 below
        // means no hovered row.
        model.setHoverRow(1);
        QCOMPARE(model.index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(243, 243, 243));
        QVERIFY(!model.index(0, 3).data(Qt::BackgroundRole).isValid());
        model.setHoverRow(-1);
        QVERIFY(!model.index(1, 3).data(Qt::BackgroundRole).isValid());
    }
}

void tst_WigAdvisoryUnitMember::pageLoadsAndHidesAnEmptyTable()
{
    WigAdvisoryUnitMember page(nullptr, true);
    // Children of a window that was not shown report isVisible() as false, so the visibility
    // checks below need the page on screen.
    page.show();
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(page.model()->rowCount(), 2);
    QCOMPARE(sent("getAdvisoryunitMemberList").first().field("advisoryUnitId"), QString("au1"));
    QVERIFY(child<QTableView>(&page, "tableView")->isVisible());
    QSignalSpy back(&page, &WigAdvisoryUnitMember::signalFanhui);
    child<QPushButton>(&page, "pushButton_fanhui")->click();
    QCOMPARE(back.size(), 1);

    m_service.onAction("advisoryUnitController", "getAdvisoryunitMemberList",
                       FakeService::Reply::json(R"({"list":[]})"));
    page.setAdvisoryUnitId("au2");
    // The table hides when the empty answer comes in, hence the wait. The add button has to stay,
    // or a unit without members could not get its first one.
    QTRY_VERIFY(!child<QTableView>(&page, "tableView")->isVisible());
    QVERIFY(child<QPushButton>(&page, "pushButton_addAdvsUnitMember")->isVisible());
}

void tst_WigAdvisoryUnitMember::addingAMember()
{
    WigAdvisoryUnitMember page(nullptr, true);
    QSignalSpy index(&page, &WigAdvisoryUnitMember::signalUpdateAdvisoryIndex);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(page.model()->rowCount(), 2);
    // The form opens without blocking, so the click returns and the test works on the open form.
    child<QPushButton>(&page, "pushButton_addAdvsUnitMember")->click();
    DlgEditUnitMember *form = page.memberForm();
    QVERIFY(form->isVisible());
    QVERIFY(child<QLineEdit>(form, "lineEdit_memberName")->text().isEmpty());
    QCOMPARE(child<QComboBox>(form, "comboBox_memberRole")->currentText(), QString("管理员"));

    // An empty name is refused; blanks are a name.
    QString boxText;
    answerNextBox(true, &boxText);
    child<QPushButton>(form, "pushButton__ok")->click();
    QCOMPARE(boxText, QString("请输入成员名称!"));
    QVERIFY(form->isVisible());
    QVERIFY(sent("editAdvisoryUnitMember").isEmpty());

    m_service.onAction("advisoryUnitController", "editAdvisoryUnitMember",
                       FakeService::Reply::json(R"({"result":true})"));
    child<QLineEdit>(form, "lineEdit_memberName")->setText("钱多多");
    // The phone is not checked for digits; this text must reach the service unchanged.
    child<QLineEdit>(form, "lineEdit_memberPhone")->setText("电话-abc");
    child<QLineEdit>(form, "lineEdit_memberJob")->setText("法务");
    // Drops the load's list request, so one edit and one reload are expected from here on.
    m_service.clearRequests();
    child<QPushButton>(form, "pushButton__ok")->click();
    // The form closes on the click itself, without waiting for the service's answer.
    QVERIFY(!form->isVisible());
    QTRY_COMPARE(sent("editAdvisoryUnitMember").size(), 1);
    const FakeService::Request request = sent("editAdvisoryUnitMember").first();
    // Skips the first two fields and compares the next seven, indexes 2 to 8, including their
    // order.
    QCOMPARE(request.fieldNames().mid(2, 7),
             QStringList({"allUserId", "name", "phone", "position", "memberId", "role", "advisoryUnitId"}));
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    QCOMPARE(request.field("phone"), QString("电话-abc"));
    // An empty memberId marks a new member; a modification sends the existing id, such as m1.
    QCOMPARE(request.field("memberId"), QString());
    QCOMPARE(request.field("role"), QString("admin"));
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    QTRY_COMPARE(sent("getAdvisoryunitMemberList").size(), 1);
    QCOMPARE(index.size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("新增成员成功"));
}

void tst_WigAdvisoryUnitMember::modifyingKeepsTheRoleAndTellsFailureAsInfo()
{
    WigAdvisoryUnitMember page(nullptr, true);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(page.model()->rowCount(), 2);
    page.slotModifyMemberInfo(0);
    DlgEditUnitMember *form = page.memberForm();
    QCOMPARE(child<QLineEdit>(form, "lineEdit_memberName")->text(), QString("周建华"));
    QCOMPARE(child<QComboBox>(form, "comboBox_memberRole")->currentIndex(), 0);
    m_service.onAction("advisoryUnitController", "editAdvisoryUnitMember",
                       FakeService::Reply::json(R"({"result":false})"));
    m_service.clearRequests();
    // Confirmed without touching the form, so what goes out is what was loaded, except that role x
    // becomes admin through the combo box choice.
    child<QPushButton>(form, "pushButton__ok")->click();
    QTRY_COMPARE(sent("editAdvisoryUnitMember").size(), 1);
    QCOMPARE(sent("editAdvisoryUnitMember").first().field("memberId"), QString("m1"));
    QCOMPARE(sent("editAdvisoryUnitMember").first().field("role"), QString("admin"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改成员失败"));
    QCOMPARE(TipProbe::tipType(), QString("info"));
    // Gives a reload time to show up; without the pause the check for no list request could pass
    // too early.
    TestEnv::settle();
    QVERIFY(sent("getAdvisoryunitMemberList").isEmpty());

    // The same form object is filled again, and m2's empty role has to move the combo box from
    // index 0 to 1.
    page.slotModifyMemberInfo(1);
    QCOMPARE(child<QComboBox>(form, "comboBox_memberRole")->currentIndex(), 1);
}

void tst_WigAdvisoryUnitMember::deletingAMember()
{
    WigAdvisoryUnitMember page(nullptr, true);
    QSignalSpy index(&page, &WigAdvisoryUnitMember::signalUpdateAdvisoryIndex);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(page.model()->rowCount(), 2);
    m_service.onAction("advisoryUnitController", "deleteAdvisoryUnitMember",
                       FakeService::Reply::json(R"({"result":true})"));
    m_service.clearRequests();
    // Emitted directly, in place of a click in the operations column. The argument is a row, so 1
    // stands for m2.
    emit page.delegate()->signalDelete(1);
    QTRY_COMPARE(sent("deleteAdvisoryUnitMember").size(), 1);
    QCOMPARE(sent("deleteAdvisoryUnitMember").first().field("memberId"), QString("m2"));
    QTRY_COMPARE(sent("getAdvisoryunitMemberList").size(), 1);
    QCOMPARE(index.size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("删除成员成功"));

    m_service.onAction("advisoryUnitController", "deleteAdvisoryUnitMember",
                       FakeService::Reply::json(R"({"result":false})"));
    m_service.clearRequests();
    page.slotDeleteMemberInfo(0);
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除成员失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    QVERIFY(sent("getAdvisoryunitMemberList").isEmpty());
    // Still the one signal from the successful deletion; a refused one must not add a second.
    QCOMPARE(index.size(), 1);
}

void tst_WigAdvisoryUnitMember::viewModeHasNoEditing()
{
    WigAdvisoryUnitMember page(nullptr, false);
    page.show();
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(page.model()->rowCount(), 2);
    QCOMPARE(page.model()->columnCount(), 4);
    // The page is shown above, so an invisible button means it was hidden by view mode and not by
    // an unshown window.
    QVERIFY(!child<QPushButton>(&page, "pushButton_addAdvsUnitMember")->isVisible());
    QVERIFY(!page.delegate());
    QVERIFY(!qobject_cast<ModifyDeleteDelegate *>(
        child<QTableView>(&page, "tableView")->itemDelegateForColumn(4)));
}

void tst_WigAdvisoryUnitMember::refusedListKeepsTheTable()
{
    WigAdvisoryUnitMember page(nullptr, true);
    page.show();
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(page.model()->rowCount(), 2);
    m_service.onAction("advisoryUnitController", "getAdvisoryunitMemberList",
                       FakeService::Reply::json("{}", 500));
    page.setAdvisoryUnitId("au1");
    // The wording of the tip is left open; its arrival tells that the 500 answer was handled,
    // after which the old two rows must still be there.
    QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
    QCOMPARE(page.model()->rowCount(), 2);
    QVERIFY(child<QTableView>(&page, "tableView")->isVisible());
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(tst_WigAdvisoryUnitMember)
#include "tst_WigAdvisoryUnitMember.moc"
