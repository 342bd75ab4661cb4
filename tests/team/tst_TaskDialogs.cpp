/*
 * Exercises the DlgAddEditTask form and the WigReplyTask detail dialog by clicking their widgets,
 * with a local FakeService answering the requests. Each case registers canned replies by
 * controller and action, shows a dialog and triggers a button or slot. It then compares visible
 * widgets, the last tip recorded by TipProbe, emitted signals and the fields of the recorded
 * requests. The cases share one service, which init() empties before each of them, so request
 * counts start from zero. Replies arrive through the event loop, so a check that depends on one
 * has to wait before it reads the result.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "contacts/DlgAddPerson.h"
#include "network/net/UserNet.h"
#include "pickers/AdvisoryUnitMemberModel.h"
#include "pickers/DlgAdvisoryUnitMember.h"
#include "team/DlgAddEditTask.h"
#include "team/WigReplyTask.h"
#include "team/net/TeamOption.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

// The task form in its four modes and the task detail dialog, over the real
// request layer.
class tst_TaskDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void publishNeedsCollaboratorAndTitle_data();
    void publishNeedsCollaboratorAndTitle();
    void ownTaskIsModifiedEndedAndDeleted();
    void anotherUsersTaskIsViewedAndRefused();
    void endedTaskAndPublishAfterViewing();
    void transportFailureEnablesOk();
    void detailShowsTheTask();
    void detailEndsTheTask_data();
    void detailEndsTheTask();

private:
    // Recorded requests for one action of the task controller. Callers take first() from the
    // result, which needs a non-empty list, so they first wait for a tip, a signal or a count that
    // proves the request arrived.
    QVector<FakeService::Request> sent(const QString &action) const
    {
        return m_service.requestsFor("teamCaseTaskController", action);
    }
    // Counts requests to the task controller whatever their action. Lists loaded by the pickers
    // use other controllers and so do not disturb the number.
    int taskRequests() const
    {
        int count = 0;
        for (const FakeService::Request &request : m_service.requests())
            count += request.urlId() == QString("teamCaseTaskController");
        return count;
    }

    FakeService m_service;
    // Directory for files a case has to create on disk; the modify case uploads one from here.
    TestEnv::Sandbox m_sandbox;
};

namespace {

// An in-memory task for showTask(). The own flag switches the form between modifying and viewing,
// and status 1 gives an ended task where 0 gives an open one. The ids matter: the modify case
// expects tk5001, c1002, au1, m1 and the two user ids back in its request.
TeamNet::TeamCaseTaskBean task(bool own, int status = 0)
{
    TeamNet::TeamCaseTaskBean bean;
    bean.id = "tk5001";
    bean.name = "整理证据目录";
    bean.description = "按时间顺序整理";
    // The collaborators appear twice: this joined text is what the form's field is expected to
    // show, while the ids sent on saving come from the list below. Keep both in the same order.
    bean.cooperator = "李思涵,王浩然";
    Network::LawyerInfo first;
    first.allUserId = "u1002";
    first.realname = "李思涵";
    Network::LawyerInfo second;
    second.allUserId = "u1003";
    second.realname = "王浩然";
    bean.cooperatorList = {first, second};
    bean.isSelf = own;
    bean.status = status;
    bean.lawCaseId = "c1002";
    bean.caseName = "刘晓梅与郑某买卖合同纠纷";
    bean.advisoryUnitId = "au1";
    bean.completedate = "2026-12-20 18:00";
    // Type 2, unit au1 and member m1 are deliberately not the blank values, so that the publish
    // case can tell whether anything of a viewed task leaks into a new one.
    bean.taskType = 2;
    AdvisoryUnitNet::AdvisoryUnitMember member;
    member.memberId = "m1";
    member.name = "周经理";
    bean.members = {member};
    Network::AllFileModel file;
    file.allFileId = "f1";
    file.name = "证据.pdf";
    Network::AllFileModel other;
    other.allFileId = "f2";
    other.name = "合同.docx";
    bean.fileList = {file, other};
    return bean;
}

FakeService::Reply json(const QJsonObject &object)
{
    return FakeService::Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The service's answer for one task. The title, content and case name contain the id, so after
// loading tk1 and then tk2 the labels show which reply they came from. The files argument sets the
// number of attachments: 2 gives f0 and f1, and 0 gives an empty list.
QJsonObject beanJson(const QString &id, int taskType, int files)
{
    QJsonArray fileList;
    for (int i = 0; i < files; ++i)
        fileList.append(
            QJsonObject{{"allFileId", QString("f%1").arg(i)}, {"name", QString("附件%1.pdf").arg(i)}});
    return {{"id", id},
            {"name", "标题" + id},
            {"description", "内容" + id},
            {"srcUserName", "李思涵"},
            {"allUserId", "u1002"},
            {"created", "2026-12-02 10:00:00"},
            {"completedate", "2026-12-22 18:00:00"},
            {"cooperator", "张明远"},
            {"caseName", "案件" + id},
            {"status", "0"},
            {"isSelf", "0"},
            {"taskType", taskType},
            {"fileList", fileList}};
}

// The dialog's own widget of that name; the pickers it owns are windows of
// their own with widgets of the same names.
template <typename T> T *own(QWidget *dialog, const char *name)
{
    // window() returns the nearest enclosing top-level widget, so a match inside a picker yields
    // the picker and is passed over. A plain findChild() could return that one instead.
    for (T *widget : dialog->findChildren<T *>(QLatin1String(name))) {
        if (widget->window() == dialog)
            return widget;
    }
    // Callers use the result without checking it, so the name has to exist in the dialog's form.
    return nullptr;
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return own<QPushButton>(dialog, name);
}

QLineEdit *edit(QWidget *dialog, const char *name)
{
    return own<QLineEdit>(dialog, name);
}

// Has to be called before the click that opens the box. The modal box blocks that click in a
// nested event loop, and the zero timer fires inside that loop, stores the question and presses
// the button. The string must outlive the timer. If another kind of window is active, the text
// stays empty and the caller's comparison fails.
void confirmNextBox(QString *text)
{
    QTimer::singleShot(0, [text] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            *text = box->findChild<QLabel *>(QStringLiteral("label_text"))->text();
            box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        }
    });
    // A fallback against hanging: a modal dialog still open after five seconds is closed with -1,
    // which is neither Accepted nor Rejected, so the blocked click can return.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->done(-1);
    });
}

} // namespace

// Runs once before the cases. The service has to be running before the request layer is pointed at
// it, and if the start fails Qt Test runs none of the cases. The signed-in user is u1001, distinct
// from the collaborators u1002 and u1003, and the detail case expects that id in its request.
void tst_TaskDialogs::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

// Runs before each case and each data row. Clearing the tip matters as much as clearing the
// requests: a tip left by an earlier row would satisfy a wait at once, before the new reply
// arrived.
void tst_TaskDialogs::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // The pickers the form opens.
    m_service.onAction("teamOrgGroupController", "getTeamGroupList", FakeService::Reply::json("[]"));
    // Two members, of which the task has only m1, so the modify case can tell a ticked row from
    // one that is merely listed.
    m_service.onAction("advisoryUnitController", "getAdvisoryunitMemberList",
                       FakeService::Reply::json(R"({"list":[{"memberId":"m1","name":"周经理"},)"
                                                R"({"memberId":"m2","name":"吴会计"}]})"));
    TipProbe::clearTip();
}

// Each row leaves out exactly one required value, so the expected tip names the check that stopped
// the publish.
void tst_TaskDialogs::publishNeedsCollaboratorAndTitle_data()
{
    QTest::addColumn<bool>("collaborator");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");
    QTest::newRow("no collaborator") << false << QString("标题") << QString("协作人不能为空");
    QTest::newRow("no title") << true << QString() << QString("标题不能为空");
}

// A publish with a missing value is stopped in the form: the tip is set by the time the click
// returns, the dialog stays open and nothing is sent.
void tst_TaskDialogs::publishNeedsCollaboratorAndTitle()
{
    QFETCH(bool, collaborator);
    QFETCH(QString, title);
    QFETCH(QString, tip);
    DlgAddEditTask dialog(false, nullptr);
    dialog.setPublishMode(true);
    dialog.setTaskContext(0, "c1002", "");
    dialog.show();
    QCOMPARE(button(&dialog, "pushButton_deleteTeamTask")->text(), QString("取消"));
    QVERIFY(!button(&dialog, "pushButton_endTeamTask")->isVisible());
    // The assignment page's form offers the case, not company members.
    QVERIFY(own<QWidget>(&dialog, "frame_taskCase")->isVisible());
    QVERIFY(!own<QWidget>(&dialog, "frame_UnitMember")->isVisible());
    if (collaborator) {
        Network::LawyerInfo person;
        person.allUserId = "u1002";
        person.realname = "李思涵";
        // Hands the person to the form's slot directly, without opening the people picker.
        dialog.slotChossePerson({person});
    }
    edit(&dialog, "lineEdit_title")->setText(title);
    button(&dialog, "pushButton_ok")->click();
    QCOMPARE(TipProbe::lastTip(), tip);
    QVERIFY(dialog.isVisible());
    // Gives a wrongly sent request time to arrive; without the pause a count of zero would prove
    // nothing. The count covers every controller, so it also shows that the pickers load nothing
    // here.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
}

// Takes one dialog through modify, end and delete of the user's own task. Modifying and deleting
// close it, while ending leaves it open for the delete that follows.
void tst_TaskDialogs::ownTaskIsModifiedEndedAndDeleted()
{
    QFile added(m_sandbox.root() + "/补充.txt");
    QVERIFY(added.open(QIODevice::WriteOnly));
    added.write("补充");
    // Closing flushes the bytes to disk before the dialog uploads the file.
    added.close();
    m_service.onAction("teamCaseTaskController", "updateTeamCaseTask", json({{"result", true}}));
    m_service.onAction("teamCaseTaskController", "endTask", json({{"result", true}}));
    m_service.onAction("teamCaseTaskController", "deleteTask", json({{"result", true}}));
    DlgAddEditTask dialog(true, nullptr);
    QSignalSpy updated(&dialog, &DlgAddEditTask::signalUpdateTaskList);
    QSignalSpy deleted(&dialog, &DlgAddEditTask::signalDeleteTask);
    dialog.setPublishMode(false);
    dialog.showTask(task(true));
    dialog.show();
    QCOMPARE(own<QLabel>(&dialog, "label_dlgTitle")->text(), QString("修改任务"));
    QCOMPARE(button(&dialog, "pushButton_ok")->text(), QString("修改"));
    QCOMPARE(button(&dialog, "pushButton_deleteTeamTask")->text(), QString("删除"));
    QVERIFY(button(&dialog, "pushButton_deleteTeamTask")->isVisible());
    QCOMPARE(button(&dialog, "pushButton_endTeamTask")->text(), QString("结束任务"));
    QVERIFY(own<QFrame>(&dialog, "frame_centerWidget")->isEnabled());
    QCOMPARE(edit(&dialog, "lineEdit_collaborator")->text(), QString("李思涵,王浩然"));
    QCOMPARE(edit(&dialog, "lineEdit_unitMember")->text(), QString("周经理"));
    QCOMPARE(dialog.fileList()->chipCount(), 2);

    // Opening the member dialog ticks the task's members; the people picker
    // shows the collaborators, each removable.
    button(&dialog, "pushButton_addunitMember")->click();
    QVERIFY(dialog.memberDialog()->isVisible());
    // The rows come from the service's reply, so the count is waited for; the ticks are read only
    // once both rows are there.
    QTRY_COMPARE(dialog.memberDialog()->model()->rowCount(), 2);
    QCOMPARE(dialog.memberDialog()->model()->checkedMembers().size(), 1);
    QCOMPARE(dialog.memberDialog()->model()->checkedMembers().first().memberId, QString("m1"));
    QCOMPARE(m_service.requestsFor("advisoryUnitController", "getAdvisoryunitMemberList")
                 .first()
                 .field("advisoryUnitId"),
             QString("au1"));
    dialog.memberDialog()->hide();
    button(&dialog, "pushButton_addTogether")->click();
    QVERIFY(dialog.personPicker()->isVisible());
    QCOMPARE(dialog.personPicker()->selectedPersons().size(), 2);
    dialog.personPicker()->hide();

    // Remove the first server file and add a local one.
    dialog.fileList()->chipAt(0, 0)->findChild<QPushButton *>("pushButton_closeFile")->click();
    // The form now holds one removed server file, one kept and one new. The request should name f1
    // in delFileIdList, leave f2 out of it and carry the new file's bytes as its last part.
    dialog.fileList()->addLocalFiles({added.fileName()});
    button(&dialog, "pushButton_ok")->click();
    // The tip is the only thing waited for. The signal and the closing are checked straight after
    // it, so the dialog has to do both in the same handling of the reply.
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改任务成功"));
    QCOMPARE(updated.size(), 1);
    QVERIFY(!dialog.isVisible());
    const FakeService::Request modify = sent("updateTeamCaseTask").first();
    QCOMPARE(modify.field("id"), QString("tk5001"));
    QCOMPARE(modify.field("lawCaseId"), QString("c1002"));
    QCOMPARE(modify.field("unitId"), QString("au1"));
    QCOMPARE(modify.field("taskType"), QString("2"));
    QCOMPARE(modify.field("completedate"), QString("2026-12-20 18:00"));
    QCOMPARE(modify.field("name"), QString("整理证据目录"));
    QCOMPARE(modify.field("description"), QString("按时间顺序整理"));
    // A JSON array of user ids in the order of the task's collaborator list, not the names shown
    // in the field.
    QCOMPARE(modify.field("userList"), QString(R"(["u1002","u1003"])"));
    QCOMPARE(modify.field("delFileIdList"), QString(R"(["f1"])"));
    QCOMPARE(modify.field("members"), QString(R"(["m1"])"));
    QCOMPARE(modify.parts.last().data, QByteArray("补充"));

    // Ending keeps the dialog open and shows the state.
    dialog.setPublishMode(false);
    // The successful modify closed the dialog, so the task is loaded again before it is ended.
    dialog.showTask(task(true));
    dialog.show();
    button(&dialog, "pushButton_endTeamTask")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("结束任务成功"));
    QVERIFY(dialog.isVisible());
    QVERIFY(!button(&dialog, "pushButton_endTeamTask")->isVisible());
    QVERIFY(own<QLabel>(&dialog, "label_task_edit_status")->isVisible());
    QCOMPARE(sent("endTask").first().field("taskId"), QString("tk5001"));

    QString asked;
    confirmNextBox(&asked);
    button(&dialog, "pushButton_deleteTeamTask")->click();
    QCOMPARE(asked, QString("一旦删除该任务,其相关资料都会一并被删除,您确定要删除吗?"));
    // Checked without waiting: the dialog is already closed when the click returns, whereas
    // signalDeleteTask is waited for.
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().first().toString(), QString("tk5001"));
    // The spy is not cleared between the steps, so the number is cumulative: 1 after the modify
    // and 2 more over the end and the delete.
    QCOMPARE(updated.size(), 3);
    QCOMPARE(TipProbe::lastTip(), QString("删除任务成功"));
}

// With isSelf false the same form is read-only, and the end button turns into a refuse button. The
// action is spelled refuesTask in the request, so the route and the check must use that spelling.
void tst_TaskDialogs::anotherUsersTaskIsViewedAndRefused()
{
    m_service.onAction("teamCaseTaskController", "refuesTask", json({{"result", true}}));
    DlgAddEditTask dialog(true, nullptr);
    QSignalSpy updated(&dialog, &DlgAddEditTask::signalUpdateTaskList);
    dialog.setPublishMode(false);
    dialog.showTask(task(false));
    dialog.show();
    QCOMPARE(own<QLabel>(&dialog, "label_dlgTitle")->text(), QString("查看任务"));
    QVERIFY(!own<QFrame>(&dialog, "frame_centerWidget")->isEnabled());
    QVERIFY(!button(&dialog, "pushButton_deleteTeamTask")->isVisible());
    QCOMPARE(button(&dialog, "pushButton_endTeamTask")->text(), QString("拒绝任务"));
    QCOMPARE(button(&dialog, "pushButton_ok")->text(), QString("确定"));
    // OK only closes.
    button(&dialog, "pushButton_ok")->click();
    QVERIFY(!dialog.isVisible());
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);

    dialog.setPublishMode(false);
    dialog.showTask(task(false));
    dialog.show();
    button(&dialog, "pushButton_endTeamTask")->click();
    // Refusing closes the dialog, unlike ending one's own task, so its disappearance is what shows
    // that the reply was handled.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(TipProbe::lastTip(), QString("拒绝任务成功"));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(sent("refuesTask").first().field("taskId"), QString("tk5001"));
}

// Reuses one dialog to view an ended task and then publish, since values left from the viewed task
// could otherwise end up in the new one.
void tst_TaskDialogs::endedTaskAndPublishAfterViewing()
{
    m_service.onAction("teamCaseTaskController", "addTeamWork", json({{"result", true}}));
    DlgAddEditTask dialog(true, nullptr);
    dialog.setPublishMode(false);
    dialog.showTask(task(false, 1));
    dialog.show();
    QVERIFY(!button(&dialog, "pushButton_endTeamTask")->isVisible());
    QVERIFY(own<QLabel>(&dialog, "label_task_edit_status")->isVisible());
    // Ending an ended task sends nothing.
    dialog.on_pushButton_endTeamTask_clicked();

    // A publish without a context starts empty and sends no unit or type of
    // the task shown before.
    dialog.setPublishMode(true);
    QCOMPARE(own<QLabel>(&dialog, "label_dlgTitle")->text(), QString("发布任务"));
    QVERIFY(button(&dialog, "pushButton_deleteTeamTask")->isVisible());
    QCOMPARE(button(&dialog, "pushButton_deleteTeamTask")->text(), QString("取消"));
    QVERIFY(!own<QLabel>(&dialog, "label_task_edit_status")->isVisible());
    QVERIFY(own<QFrame>(&dialog, "frame_centerWidget")->isEnabled());
    QCOMPARE(edit(&dialog, "lineEdit_unitMember")->text(), QString());
    QCOMPARE(dialog.fileList()->chipCount(), 0);
    QVERIFY(dialog.personPicker()->selectedPersons().isEmpty());
    // In publish mode this button cancels. It asks no question, so no confirmNextBox() is needed
    // before the click.
    button(&dialog, "pushButton_deleteTeamTask")->click();
    QVERIFY(!dialog.isVisible());
    TestEnv::settle(50);
    // One zero covers three steps: the end slot called on an ended task, the switch to publishing
    // and the cancel.
    QCOMPARE(m_service.requestCount(), 0);

    dialog.setPublishMode(true);
    dialog.show();
    Network::LawyerInfo person;
    person.allUserId = "u1002";
    person.realname = "李思涵";
    dialog.slotChossePerson({person});
    edit(&dialog, "lineEdit_title")->setText("新任务");
    own<QTextEdit>(&dialog, "textEdit_TaskContent")->setPlainText("第一行\n第二行");
    // The time and the case are also passed straight to the slots. Case c1001 differs from the
    // viewed task's c1002, so the check below shows which one was sent.
    dialog.slotDateTime("2026-12-30 09:30");
    dialog.slotCaseInfo("c1001", "张三诉李四");
    button(&dialog, "pushButton_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增任务成功"));
    const FakeService::Request publish = sent("addTeamWork").first();
    // The viewed task had unit au1, type 2 and member m1. With no setTaskContext() call the
    // publish must send an empty unit, type 0 and an empty member array.
    QCOMPARE(publish.field("advisoryUnitId"), QString());
    QCOMPARE(publish.field("taskType"), QString("0"));
    QCOMPARE(publish.field("members"), QString("[]"));
    QCOMPARE(publish.field("lawCaseId"), QString("c1001"));
    QCOMPARE(publish.field("completedate"), QString("2026-12-30 09:30"));
    QCOMPARE(publish.field("description"), QString("第一行\n第二行"));
    QCOMPARE(taskRequests(), 1);
}

// The service answers with status 500 and plain text instead of a JSON result. The form has to
// stay open with OK usable again, and must not announce an update.
void tst_TaskDialogs::transportFailureEnablesOk()
{
    m_service.onAction("teamCaseTaskController", "addTeamWork", FakeService::Reply::text("down", 500));
    DlgAddEditTask dialog(true, nullptr);
    QSignalSpy updated(&dialog, &DlgAddEditTask::signalUpdateTaskList);
    dialog.setPublishMode(true);
    dialog.show();
    Network::LawyerInfo person;
    person.allUserId = "u1002";
    person.realname = "李思涵";
    dialog.slotChossePerson({person});
    edit(&dialog, "lineEdit_title")->setText("新任务");
    QPushButton *ok = button(&dialog, "pushButton_ok");
    ok->click();
    // The button is disabled within the click itself, before any reply. click() does nothing on a
    // disabled button, so the second press below calls the slot directly to reach the form's own
    // guard.
    QVERIFY(!ok->isEnabled());
    // A second press while waiting sends nothing more.
    dialog.on_pushButton_ok_clicked();
    QTRY_VERIFY(ok->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(updated.size(), 0);
    // Counted after the button is enabled again, when the first request has been answered.
    QCOMPARE(sent("addTeamWork").size(), 1);
}

// Loads two tasks one after the other into the same dialog, so the second must bring back the rows
// the first one hid.
void tst_TaskDialogs::detailShowsTheTask()
{
    m_service.onAction("teamCaseTaskController", "getTeamCaseTask", [](const FakeService::Request &request) {
        const QString id = request.field("id");
        // The reply depends on the requested id: tk1 gets type 1 without files, any other id type
        // 2 with two files.
        return json({{"bean", beanJson(id, id == QString("tk1") ? 1 : 2, id == QString("tk1") ? 0 : 2)}});
    });
    WigReplyTask detail(nullptr);
    // The spy watches the dialog's own TeamOption. When wait() returns, the slots directly
    // connected to that signal have run too, so the labels can be read at once.
    QSignalSpy fetched(detail.findChild<TeamOption *>(), &TeamOption::signalGetTeamCaseTask);
    detail.loadTask("tk1");
    detail.show();
    QVERIFY(fetched.wait(TestEnv::waitMs));
    QCOMPARE(sent("getTeamCaseTask").first().field("allUserId"), QString("u1001"));
    QCOMPARE(own<QLabel>(&detail, "label_name")->text(), QString("李思涵"));
    QCOMPARE(own<QLabel>(&detail, "label_title")->text(), QString("标题tk1"));
    QCOMPARE(own<QLabel>(&detail, "label_teamInfoContent")->text(), QString("内容tk1"));
    QCOMPARE(own<QLabel>(&detail, "label_dateTastReply")->text(), QString("2026-12-02 10:00:00"));
    QCOMPARE(own<QLabel>(&detail, "label_dueTime")->text(), QString("2026-12-22 18:00:00"));
    QCOMPARE(own<QLabel>(&detail, "label_xzr")->text(), QString("张明远"));
    QVERIFY(!own<QLabel>(&detail, "label_teamTaskbtfj")->isVisible());
    QCOMPARE(detail.findChildren<WigFile *>().size(), 0);
    // Type 1 has no case row.
    QVERIFY(!own<QLabel>(&detail, "label_caseName")->isVisible());
    QVERIFY(!own<QLabel>(&detail, "label_teamTaskglaj")->isVisible());
    // Without an address and a cached file the default head shows, fetched from nowhere.
    QVERIFY(!own<QLabel>(&detail, "label_headIcon")->pixmap(Qt::ReturnByValue).isNull());
    // The task request is the only one, which shows that the missing head picture caused no
    // download.
    QCOMPARE(m_service.requestCount(), 1);

    detail.loadTask("tk2");
    QVERIFY(fetched.wait(TestEnv::waitMs));
    QVERIFY(own<QLabel>(&detail, "label_teamTaskbtfj")->isVisible());
    // tk1 left no file widgets, so exactly the two attachments of tk2 should appear.
    QTRY_COMPARE(detail.findChildren<WigFile *>().size(), 2);
    QCOMPARE(own<QLabel>(&detail, "label_caseName")->text(), QString("案件tk2"));
    QVERIFY(own<QLabel>(&detail, "label_caseName")->isVisible());
    QVERIFY(button(&detail, "pushButton")->isVisible());
    QVERIFY(!own<QLabel>(&detail, "label_task_end_status")->isVisible());
}

// Both rows get a well-formed reply; the refusal is a false result in the body, not a transport
// error.
void tst_TaskDialogs::detailEndsTheTask_data()
{
    QTest::addColumn<bool>("result");
    QTest::newRow("ended") << true;
    QTest::newRow("refused") << false;
}

// Ends a task from the detail dialog and checks that the end button disappears only if the service
// agrees.
void tst_TaskDialogs::detailEndsTheTask()
{
    QFETCH(bool, result);
    m_service.onAction("teamCaseTaskController", "getTeamCaseTask", json({{"bean", beanJson("tk3", 0, 0)}}));
    m_service.onAction("teamCaseTaskController", "endTask", json({{"result", result}}));
    WigReplyTask detail(nullptr);
    QSignalSpy updated(&detail, &WigReplyTask::signalUpdateTaskList);
    QSignalSpy fetched(detail.findChild<TeamOption *>(), &TeamOption::signalGetTeamCaseTask);
    detail.loadTask("tk3");
    detail.show();
    QVERIFY(fetched.wait(TestEnv::waitMs));
    button(&detail, "pushButton")->click();
    // The click only starts the request, so its arrival is waited for before the fields are read.
    // The effect on the dialog comes later with the reply and is waited for separately in each
    // branch.
    QTRY_COMPARE(sent("endTask").size(), 1);
    QCOMPARE(sent("endTask").first().field("taskId"), QString("tk3"));
    if (result) {
        QTRY_COMPARE(updated.size(), 1);
        QVERIFY(!button(&detail, "pushButton")->isVisible());
        QVERIFY(own<QLabel>(&detail, "label_task_end_status")->isVisible());
    } else {
        QTRY_COMPARE(TipProbe::lastTip(), QString("结束任务失败"));
        QCOMPARE(updated.size(), 0);
        // After a refusal the task still counts as open: no update is announced and the button
        // stays, so ending can be tried again.
        QVERIFY(button(&detail, "pushButton")->isVisible());
    }
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(tst_TaskDialogs)
#include "tst_TaskDialogs.moc"
