/*
 * Exercises the panel of one case stage link: its finish box, working-time popup, member picker,
 * delete button, manuals, detail editor and work records. The panel tests get a fresh panel from
 * init, loaded with link l1 and with u1 as the logged-in user; a test then changes the status or
 * authority, sets a route on the fake service and acts on widgets found by object name. What
 * follows is read from three places: the recorded request, the last tip, and the panel's signals
 * or stored link detail. The panel asks its owner to reload through its own signal, while the
 * editor reports through the shared CaseGlobal object. Code that answers a modal question must be
 * scheduled before the click that opens it.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/CaseGlobal.h"
#include "case/DlgAddOprateManual.h"
#include "case/DlgLinkDetailInformation.h"
#include "case/DlgManhourProgress.h"
#include "case/DlgUpdateLaw.h"
#include "case/WigCaseOperateManual.h"
#include "case/WigStageLinkInfo.h"
#include "common/CommonDialog.h"
#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/WidAddFile.h"
#include "contacts/WigHeadShow.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/WigAddModifySchedule.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/WigWorkRecord.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace LawCaseNet;

namespace {

// Controller of the routes set here and of the requests that lastOf() looks up. The work-record
// request that init waits for belongs to another controller.
const QString Flow = QStringLiteral("lawCaseFlowController");

// Fills just the id and the name; the other fields keep their defaults.
Network::LawyerInfo lawyer(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}

// A link of case c1 created by u9, assigned to the logged-in u1 and to u2.
CaseStageLinkDetail linkDetail(int status = 0, int authority = 1)
{
    // Status 0 is an open link and 1 a finished one; authority 0 allows viewing only. The creator
    // u9 is not among the members, so a request that sends the creator in place of the user is
    // noticed. The 5 hours and 30 minutes are what the time label and the popup are checked
    // against.
    CaseStageLinkDetail detail;
    detail.stageLinkBean.stageLinkId = "l1";
    detail.stageLinkBean.allUserId = "u9";
    detail.stageLinkBean.name = "阅卷";
    detail.stageLinkBean.lawCaseId = "c1";
    detail.stageLinkBean.stageName = "审查起诉";
    detail.stageLinkBean.hours = 5;
    detail.stageLinkBean.minutes = 30;
    detail.stageLinkBean.status = status;
    detail.stageLinkBean.starttime = "2026-12-01 09:00";
    detail.stageLinkBean.overtime = "2026-12-09 18:00";
    detail.memberList = {lawyer("u1", "张明远"), lawyer("u2", "李思涵")};
    detail.lawCaseName = "甲案";
    detail.authority = authority;
    return detail;
}

// Wider than the link's own members: u3 belongs to the case but not to the link, which gives the
// picker somebody to add.
LawCaseNet::Members caseMembers()
{
    LawCaseNet::Members members;
    members.memberList = {lawyer("u1", "张明远"), lawyer("u2", "李思涵"), lawyer("u3", "王浩然")};
    return members;
}

// Call this before the step that opens the dialog, since that step blocks until the dialog closes.
// The zero timer then runs inside the dialog's own event loop. If no modal widget is up by then,
// the action is simply not called. Whatever the action holds by reference must live until the
// dialog is closed.
void whenModal(const std::function<void(QWidget *)> &action)
{
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
    });
    // Ends a dialog that is still open after five seconds, so a check that fails inside the action
    // does not leave the test stuck in the modal loop. The result -1 is neither Accepted nor
    // Rejected.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// Sends a release with no press before it, which is enough for the frames, labels and line edits
// used with it. The point near the corner lies inside even a small label.
void release(QWidget *widget)
{
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// The stage-link panel, its pickers, its manuals and its editor against the
// fake service: what each action sends and what each answer changes.
class tst_WigStageLinkInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fillShowsTheLink_data();
    void fillShowsTheLink();
    void finishBoxPostsAndAnswers_data();
    void finishBoxPostsAndAnswers();
    void workingTime_data();
    void workingTime();
    void workingTimePopupClosesOutside();
    void lawyerPickerListsOthersOnly();
    void members_data();
    void members();
    void deleteAsksThenPostsTheUser_data();
    void deleteAsksThenPostsTheUser();
    void manualsAddModifyDelete();
    void editorSavesOnceAndReloadsEveryBoard_data();
    void editorSavesOnceAndReloadsEveryBoard();
    void editorShowsOnlyWithoutAuthority();
    void workRecordOpensANewSchedule();

private:
    // Finds a widget by object name and type. If either does not match, the result is null, and
    // the callers use it directly, so names in the forms and names here have to change together.
    template <typename T> T *child(QObject *parent, const char *name)
    {
        return parent->findChild<T *>(QLatin1String(name));
    }
    // The latest request of one action since the last clear. With none recorded it gives an empty
    // request, so a test fails on a field comparison instead of calling last() on an empty list.
    FakeService::Request lastOf(const QString &actId) const
    {
        const auto requests = m_service.requestsFor(Flow, actId);
        return requests.isEmpty() ? FakeService::Request() : requests.last();
    }

    FakeService m_service;
    // Serves as cache and download directory, and also holds the file that the editor test
    // attaches.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Made in init and destroyed in cleanup, so widgets fetched from it are valid within one test
    // only.
    std::unique_ptr<WigStageLinkInfo> m_panel;
};

// Runs once, before the first panel is made. The user u1 is a member of the test link but not its
// creator, and the tests rely on that difference.
void tst_WigStageLinkInfo::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_WigStageLinkInfo::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // An empty object has neither a result nor a code, so an action that a test forgot to route is
    // not reported as a success.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_panel = std::make_unique<WigStageLinkInfo>(nullptr);
    m_panel->resize(600, 480);
    m_panel->setCaseMembers(caseMembers());
    m_panel->setLinkDetail(linkDetail());
    m_panel->show();
    // The work-record list's editor asks for its places once it is made;
    // the panel's own requests are what the tests read.
    QTRY_VERIFY(!m_service.requestsFor("lawCaseRecordController", "getLawCaseRecordParameters").isEmpty());
    // Some tests compare the number of requests of any kind with 0, so those sent while the panel
    // was made must not be left over.
    m_service.clearRequests();
}

void tst_WigStageLinkInfo::cleanup()
{
    m_panel.reset();
}

void tst_WigStageLinkInfo::cleanupTestCase()
{
    m_service.stop();
}

// The second row combines a missing deadline with view-only rights, so it covers the hidden
// deadline labels and the other button text at once.
void tst_WigStageLinkInfo::fillShowsTheLink_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("authority");
    QTest::addColumn<QString>("overtime");
    QTest::newRow("open, may edit") << 0 << 1 << "2026-12-09 18:00";
    QTest::newRow("open, no deadline, only view") << 0 << 0 << "";
    QTest::newRow("finished") << 1 << 1 << "2026-12-09 18:00";
}

void tst_WigStageLinkInfo::fillShowsTheLink()
{
    QFETCH(int, status);
    QFETCH(int, authority);
    QFETCH(QString, overtime);
    CaseStageLinkDetail detail = linkDetail(status, authority);
    // Replaces the deadline of the standard link; the empty text stands for a link without one.
    detail.stageLinkBean.overtime = overtime;
    m_panel->setLinkDetail(detail);
    QCOMPARE(child<QLabel>(m_panel.get(), "label_time")->text(), QString("5小时30分"));
    // Both labels belong to the deadline and disappear with it, so no caption is left beside an
    // empty date.
    QCOMPARE(child<QLabel>(m_panel.get(), "label_7")->isVisible(), !overtime.isEmpty());
    QCOMPARE(child<QLabel>(m_panel.get(), "label_9")->isVisible(), !overtime.isEmpty());
    QCOMPARE(child<QLabel>(m_panel.get(), "label_endTime")->text(), overtime);
    // The same button opens the editor in either case; its text says whether the user may edit or
    // only look.
    QCOMPARE(child<QPushButton>(m_panel.get(), "pushButton_Save")->text(),
             authority ? QString("编辑") : QString("查看"));
    auto *title = child<QLineEdit>(m_panel.get(), "lineEdit_caseLinkTitle");
    QCOMPARE(title->text(), QString("阅卷"));
    QCOMPARE(title->property("finish").toBool(), status != 0);
    QCOMPARE(child<QCheckBox>(m_panel.get(), "checkBox_finished")->isChecked(), status != 0);
    // A finished link hides this frame and blocks new manuals.
    QCOMPARE(child<QFrame>(m_panel.get(), "frame_2")->isVisible(), status == 0);
    QCOMPARE(child<QPushButton>(m_panel.get(), "pushButton_addczzn")->isEnabled(), status == 0);
    // The box itself stays usable on a finished link, as it is the way to reopen it.
    QVERIFY(child<QCheckBox>(m_panel.get(), "checkBox_finished")->isEnabled());
    // Read from whatsThis and not from the label's text. The names are joined with a plain comma
    // here, whereas the editor joins the same names with a different mark.
    QCOMPARE(child<QLabel>(m_panel.get(), "label_caseMember")->whatsThis(), QString("张明远,李思涵"));
    // No manuals: neither the fold arrow nor the manual area.
    QVERIFY(!child<QLabel>(m_panel.get(), "label_caseManualMore")->isVisible());
    QVERIFY(!child<QFrame>(m_panel.get(), "frame_czzn")->isVisible());
}

// The code is the service's answer, where 1 means accepted. The status is the one before the
// click, so the request has to carry the opposite.
void tst_WigStageLinkInfo::finishBoxPostsAndAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("finished, accepted") << 0 << "1";
    QTest::newRow("finished, refused") << 0 << "0";
    QTest::newRow("reopened, accepted") << 1 << "1";
}

void tst_WigStageLinkInfo::finishBoxPostsAndAnswers()
{
    QFETCH(int, status);
    QFETCH(QString, code);
    m_service.onAction(Flow, "updateLawCaseFlowStageLinkStatus",
                       FakeService::Reply::json(json({{"code", code}, {"msg", "状态不可修改"}})));
    // Loads the link again with the row's status, so the box starts ticked for a finished link and
    // the click unticks it.
    m_panel->setLinkDetail(linkDetail(status));
    QSignalSpy reload(m_panel.get(), &WigStageLinkInfo::signalUpDateStageLink);
    auto *box = child<QCheckBox>(m_panel.get(), "checkBox_finished");
    box->click();
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request sent = lastOf("updateLawCaseFlowStageLinkStatus");
    // Skips the first two field names and compares the next three, order included.
    QCOMPARE(sent.fieldNames().mid(2, 3), QStringList({"allUserId", "status", "stageLinkId"}));
    // The new state is sent: a click on an open link posts 1, a click on a finished one posts 0.
    QCOMPARE(sent.field("status"), status ? QString("0") : QString("1"));
    QCOMPARE(sent.field("allUserId"), QString("u1"));
    if (code == "1") {
        QTRY_COMPARE(reload.count(), 1);
        QCOMPARE(reload.at(0).at(0).toString(), QString("l1"));
        // The second argument asks for a tip on the board. A status change wants it, while the
        // working time and the manuals send false.
        QCOMPARE(reload.at(0).at(1).toBool(), true);
        return;
    }
    // Refused: the box shows the service's state again.
    QTRY_COMPARE(TipProbe::lastTip(), QString("状态不可修改"));
    // The click had already flipped the box, so a refusal has to set it back. The stored status
    // must not change either, and no reload is asked for.
    QCOMPARE(box->isChecked(), status != 0);
    QCOMPARE(m_panel->linkDetail().stageLinkBean.status, status);
    QCOMPARE(reload.count(), 0);
}

// The last row has no code because no request is made that could be answered.
void tst_WigStageLinkInfo::workingTime_data()
{
    QTest::addColumn<int>("authority");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tip");
    QTest::newRow("saved") << 1 << "1"
                           << "设置工时成功";
    QTest::newRow("refused") << 1 << "0"
                             << "设置工时失败";
    QTest::newRow("no authority") << 0 << ""
                                  << "没有权限";
}

void tst_WigStageLinkInfo::workingTime()
{
    QFETCH(int, authority);
    QFETCH(QString, code);
    QFETCH(QString, tip);
    // The bean in the answer repeats the highest values the two boxes allow, so the label after a
    // success shows 1000 hours and 59 minutes.
    QJsonObject bean{
        {"stageLinkId", "l1"}, {"name", "阅卷"}, {"hours", 1000}, {"minutes", 59}, {"status", 0}};
    m_service.onAction(Flow, "updateStageLinkWorkingTime",
                       FakeService::Reply::json(json({{"code", code}, {"bean", bean}})));
    m_panel->setLinkDetail(linkDetail(0, authority));
    QSignalSpy reload(m_panel.get(), &WigStageLinkInfo::signalUpDateStageLink);
    DlgManhourProgress *popup = m_panel->manhourPopup();
    // The popup is placed relative to the pointer, so the pointer is first moved to a spot with
    // room above it.
    QCursor::setPos(QPoint(400, 300));
    release(child<QFrame>(m_panel.get(), "frame_caseTime"));
    // Without authority the tip comes at once, with no answer to wait for. The popup stays hidden,
    // and after a short wait there must still be no request at all.
    if (!authority) {
        QCOMPARE(TipProbe::lastTip(), tip);
        QVERIFY(!popup->isVisible());
        TestEnv::settle(50);
        QCOMPARE(m_service.requests().size(), 0);
        return;
    }
    QVERIFY(popup->isVisible());
    // The popup starts from the link's present time and not from zero.
    QCOMPARE(child<QSpinBox>(popup, "spinBox_hour")->value(), 5);
    QCOMPARE(child<QSpinBox>(popup, "spinBox_minute")->value(), 30);
    // Above the pointer, centred on it.
    QCOMPARE(popup->pos(), QCursor::pos() - QPoint(popup->width() / 2, popup->height()));
    // The boxes keep their ranges.
    child<QSpinBox>(popup, "spinBox_hour")->setValue(5000);
    // A QSpinBox moves a value outside its range to the nearest limit, so 5000 hours become 1000
    // and 75 minutes become 59. The request below has to show these limits.
    child<QSpinBox>(popup, "spinBox_minute")->setValue(75);
    child<QPushButton>(popup, "pushButton_saveTime")->click();
    // The popup closes on the press and does not wait for the answer, so a refusal is told by the
    // tip alone.
    QVERIFY(!popup->isVisible());
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    const FakeService::Request sent = lastOf("updateStageLinkWorkingTime");
    QCOMPARE(sent.field("hours"), QString("1000"));
    QCOMPARE(sent.field("minutes"), QString("59"));
    QCOMPARE(sent.field("stageLinkId"), QString("l1"));
    if (code == "1") {
        QCOMPARE(child<QLabel>(m_panel.get(), "label_time")->text(), QString("1000小时59分"));
        QCOMPARE(reload.count(), 1);
        QCOMPARE(reload.at(0).at(1).toBool(), false); // no board tip
    } else {
        // After a refusal the label keeps the old time, and nobody is asked to reload.
        QCOMPARE(child<QLabel>(m_panel.get(), "label_time")->text(), QString("5小时30分"));
        QCOMPARE(reload.count(), 0);
    }
}

void tst_WigStageLinkInfo::workingTimePopupClosesOutside()
{
    DlgManhourProgress popup(nullptr);
    QSignalSpy time(&popup, &DlgManhourProgress::signalTime);
    popup.show();
    // The popup has to be active first; otherwise activating the other window would take nothing
    // away from it and it would stay open.
    QVERIFY(QTest::qWaitForWindowActive(&popup, TestEnv::waitMs));
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!popup.isVisible());
    // Closing in this way gives no time, so leaving the popup by a click elsewhere saves nothing.
    QCOMPARE(time.count(), 0);
}

// The first list given to the picker holds the case members, the second those to be ticked. The
// user is left out of the rows, and a ticked person who is no case member gets no row, so nobody
// remains.
void tst_WigStageLinkInfo::lawyerPickerListsOthersOnly()
{
    DlgUpdateLaw picker(nullptr);
    QSignalSpy confirmed(&picker, &DlgUpdateLaw::signalCheckedMember);
    // Only the user is a member; a ticked stranger is not listed.
    picker.setData({lawyer("u1", "张明远")}, {lawyer("u1", "张明远"), lawyer("u7", "外人")});
    QCOMPARE(child<QListWidget>(&picker, "listWidget")->count(), 0);
    child<QPushButton>(&picker, "pushButton_OK")->click();
    // Confirming without a pick still sends the signal, with an empty list; the members test has a
    // row that goes on to save just that.
    QCOMPARE(confirmed.count(), 1);
    QVERIFY(confirmed.at(0).at(0).value<QVector<Network::LawyerInfo>>().isEmpty());
}

// The tick column is the whole choice in the picker, not a change to it. The expected userList is
// the exact JSON text of the field.
void tst_WigStageLinkInfo::members_data()
{
    QTest::addColumn<bool>("selfMember");
    QTest::addColumn<QStringList>("tick"); // ids ticked in the picker before "确定"
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("userList"); // "": the field is left out
    QTest::newRow("member keeps his place") << true << QStringList({"u3"}) << true << R"(["u1","u3"])";
    QTest::newRow("stranger is not added") << false << QStringList({"u2"}) << true << R"(["u2"])";
    QTest::newRow("nobody") << false << QStringList() << true << "";
    QTest::newRow("refused") << true << QStringList({"u2"}) << false << R"(["u1","u2"])";
}

// The picker never lists the user, so the panel has to add him back if he was a member. In the
// first row the link has u1 and u2 and only u3 is ticked, which sends u1 and u3. In the second row
// u1 is no member and just u2 goes out.
void tst_WigStageLinkInfo::members()
{
    QFETCH(bool, selfMember);
    QFETCH(QStringList, tick);
    QFETCH(bool, result);
    QFETCH(QString, userList);
    m_service.onAction(Flow, "updateLawCaseFlowStageLinkMemeber",
                       FakeService::Reply::json(json({{"result", result}})));
    CaseStageLinkDetail detail = linkDetail();
    if (!selfMember)
        detail.memberList = {lawyer("u2", "李思涵")};
    // Set before the picker is opened, because the ticks and the question whether the user is a
    // member come from this detail.
    m_panel->setLinkDetail(detail);
    release(child<QFrame>(m_panel.get(), "frame_caseAddPerson"));
    DlgUpdateLaw *picker = m_panel->lawyerPicker();
    QVERIFY(picker->isVisible());
    auto *list = child<QListWidget>(picker, "listWidget");
    // Every case member but the user; the link's members ticked.
    QCOMPARE(list->count(), 2);
    for (int row = 0; row < list->count(); ++row) {
        // The person sits in a widget placed on the list item, so the id and the tick are read
        // from that widget and not from the item.
        auto *chip = qobject_cast<WigHeadShow *>(list->itemWidget(list->item(row)));
        const QString id = chip->lawyerInfo().allUserId;
        // Checks the first tick before the next line overwrites it with the choice of the row.
        QCOMPARE(chip->isChecked(), id == "u2");
        chip->setChecked(tick.contains(id));
    }
    child<QPushButton>(picker, "pushButton_OK")->click();
    QVERIFY(!picker->isVisible());
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request sent = lastOf("updateLawCaseFlowStageLinkMemeber");
    QCOMPARE(sent.field("lawCaseId"), QString("c1"));
    QCOMPARE(sent.field("stageLinkId"), QString("l1"));
    // With nobody chosen the field is left out altogether instead of being sent as an empty array.
    QCOMPARE(sent.hasField("userList"), !userList.isEmpty());
    // A missing field reads as an empty string, so this also holds in the row where nobody is
    // sent.
    QCOMPARE(sent.field("userList"), userList);
    // Reads the members from the panel's stored detail, not from the picker, so it shows what the
    // panel made of the answer.
    const auto shown = [this] {
        QStringList ids;
        for (const Network::LawyerInfo &member : m_panel->linkDetail().memberList)
            ids << member.allUserId;
        return ids.join(',');
    };
    if (result) {
        // Strips the JSON marks, so the text for u1 and u3 becomes u1,u3 and the empty text stays
        // empty. The answer carries no members, so the panel must have taken over the choice it
        // sent.
        QTRY_COMPARE(shown(), QString(userList).remove('"').remove('[').remove(']'));
        QCOMPARE(TipProbe::lastTip(), QString("更新负责人成功"));
    } else {
        QTRY_COMPARE(TipProbe::lastTip(), QString("更新负责人失败"));
        // A refusal leaves the link with the members it had before the picker was opened.
        QCOMPARE(shown(), QString("u1,u2"));
    }
}

// The row without authority has confirm set to false, because no question appears that could be
// answered. Its check ends at the same point as the cancelled one: no request.
void tst_WigStageLinkInfo::deleteAsksThenPostsTheUser_data()
{
    QTest::addColumn<int>("authority");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("code");
    QTest::newRow("deleted") << 1 << true << "1";
    QTest::newRow("refused") << 1 << true << "0";
    QTest::newRow("cancelled") << 1 << false << "";
    QTest::newRow("no authority") << 0 << false << "";
}

void tst_WigStageLinkInfo::deleteAsksThenPostsTheUser()
{
    QFETCH(int, authority);
    QFETCH(bool, confirm);
    QFETCH(QString, code);
    m_service.onAction(Flow, "deleteLawCaseFlowStageLink", FakeService::Reply::json(json({{"code", code}})));
    m_panel->setLinkDetail(linkDetail(0, authority));
    QSignalSpy deleted(m_panel.get(), &WigStageLinkInfo::signalDeleteStageLink);
    QString question;
    // Scheduled before the click below, which returns only when the question has been closed. The
    // text read in here is therefore complete when it is compared afterwards.
    whenModal([&](QWidget *modal) {
        QVERIFY(qobject_cast<MessageBox *>(modal));
        question = child<QLabel>(modal, "label_text")->text();
        auto *ok = child<QPushButton>(modal, "pushButton");
        // The confirming button carries the word for deleting and not a plain OK.
        QCOMPARE(ok->text(), QString("删除"));
        if (confirm)
            ok->click();
        else
            qobject_cast<QDialog *>(modal)->reject();
    });
    child<QPushButton>(m_panel.get(), "pushButton_delete_stageLinke")->click();
    if (!authority) {
        QCOMPARE(TipProbe::lastTip(), QString("没有权限"));
        // Still empty because no modal dialog came up and the action was not run: authority is
        // checked before anything is asked.
        QVERIFY(question.isEmpty());
    } else {
        QCOMPARE(question, QString("确定要删除该进程吗？"));
    }
    if (!confirm) {
        // Gives an unwanted request time to arrive before the total is compared with 0.
        TestEnv::settle(50);
        QCOMPARE(m_service.requests().size(), 0);
        return;
    }
    QVERIFY(m_service.waitForRequests(1));
    // The user who deletes, not the link's creator.
    QCOMPARE(lastOf("deleteLawCaseFlowStageLink").field("allUserId"), QString("u1"));
    QCOMPARE(lastOf("deleteLawCaseFlowStageLink").field("stageLinkId"), QString("l1"));
    QTRY_COMPARE(TipProbe::lastTip(), code == "1" ? QString("删除成功") : QString("删除失败"));
    // The owner is told to drop the link only after the service has accepted; a refusal gives
    // nothing but the tip.
    QCOMPARE(deleted.count(), code == "1" ? 1 : 0);
}

void tst_WigStageLinkInfo::manualsAddModifyDelete()
{
    // Held by reference in the route, so setting it to true later turns the refusals into
    // successes without a new route.
    bool accept = false;
    m_service.onAction(Flow, "editLawCaseFlowManual", [&accept](const FakeService::Request &request) {
        // An empty id stands for a new manual and gets m9; a given id comes back as it is. The
        // content is echoed too, so a card shows what was really sent.
        const QString id = request.field("id").isEmpty() ? "m9" : request.field("id");
        const QJsonObject bean{{"id", id}, {"relevanceId", "l1"}, {"content", request.field("content")}};
        return FakeService::Reply::json(json({{"result", accept}, {"bean", bean}}));
    });
    m_service.onAction(Flow, "deleteLawCaseFlowManual", FakeService::Reply::json(R"({"result":true})"));
    QSignalSpy reload(m_panel.get(), &WigStageLinkInfo::signalUpDateStageLink);
    // One dialog serves adding and modifying; the title and the operationType tell the two apart.
    DlgAddOprateManual *dialog = m_panel->manualDialog();
    auto *text = child<QTextEdit>(dialog, "textEdit");

    // Adding: a refusal keeps the dialog and the text; success appends a card, unfolded.
    child<QPushButton>(m_panel.get(), "pushButton_addczzn")->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->title(), QString("新增工作指南"));
    text->setPlainText("先调卷");
    child<QPushButton>(dialog, "pushButton_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增工作指南失败"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(text->toPlainText(), QString("先调卷"));
    // Type 1 with an empty id adds a manual; the modification further down sends type 2 with the
    // id of its card.
    QCOMPARE(lastOf("editLawCaseFlowManual").field("operationType"), QString("1"));
    QCOMPARE(lastOf("editLawCaseFlowManual").field("id"), QString());
    QCOMPARE(lastOf("editLawCaseFlowManual").field("relevanceId"), QString("l1"));
    // The list of deleted files is left out when none was removed, as in the editor's request.
    QVERIFY(!lastOf("editLawCaseFlowManual").hasField("delFileIdList"));
    accept = true;
    // Pressed again without typing, so this success also depends on the text kept after the
    // refusal.
    child<QPushButton>(dialog, "pushButton_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增工作指南成功"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_panel->manualCards().size(), 1);
    QVERIFY(child<QLabel>(m_panel.get(), "label_caseManualMore")->isVisible());
    QVERIFY(child<QFrame>(m_panel.get(), "frame_czzn")->isVisible());
    // The manual area was hidden while the link had no manuals; the first card opens it without a
    // press on the arrow.
    QVERIFY(m_panel->manualsUnfolded());

    // Modifying through the card's mark refreshes that card.
    WigCaseOperateManual *card = m_panel->manualCards().first();
    release(child<QLabel>(card, "label_modifycaseczzn"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->title(), QString("修改工作指南"));
    // The dialog has to be filled from the card, or saving would replace the manual with an empty
    // text.
    QCOMPARE(text->toPlainText(), QString("先调卷"));
    text->setPlainText("再取证");
    child<QPushButton>(dialog, "pushButton_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改工作指南成功"));
    QCOMPARE(lastOf("editLawCaseFlowManual").field("operationType"), QString("2"));
    QCOMPARE(lastOf("editLawCaseFlowManual").field("id"), QString("m9"));
    // Modifying must not append a second card. The new text is read through the same card pointer,
    // so the card is refreshed in place and not replaced.
    QCOMPARE(m_panel->manualCards().size(), 1);
    QCOMPARE(child<QLabel>(card, "label_ManualTitle")->text(), QString("再取证"));

    // Folding hides the cards.
    release(child<QLabel>(m_panel.get(), "label_caseManualMore"));
    QVERIFY(!child<QFrame>(m_panel.get(), "frame_czzn")->isVisible());
    QCOMPARE(child<QLabel>(m_panel.get(), "label_caseManualMore")->property("unfold").toBool(), false);

    // Deleting asks nothing and reloads the link.
    release(child<QLabel>(card, "label_deleteManual"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除操作指南成功"));
    QCOMPARE(lastOf("deleteLawCaseFlowManual").field("id"), QString("m9"));
    // The spy has been running since the start of the test, so a count of 1 also shows that adding
    // and modifying asked for no reload.
    QCOMPARE(reload.count(), 1);
    QCOMPARE(reload.at(0).at(1).toBool(), false);
}

void tst_WigStageLinkInfo::editorSavesOnceAndReloadsEveryBoard_data()
{
    QTest::addColumn<bool>("result");
    QTest::newRow("saved") << true;
    QTest::newRow("refused") << false;
}

// Follows one edit from opening the editor to the answer, then opens the editor again to see that
// the edit has left nothing behind. The same steps run for an accepted and a refused save; only
// the part after the request differs.
void tst_WigStageLinkInfo::editorSavesOnceAndReloadsEveryBoard()
{
    QFETCH(bool, result);
    m_service.onAction(Flow, "updateLawCaseFlowStageLinkRecord",
                       FakeService::Reply::json(json({{"result", result}, {"msg", "标题重复"}})));
    CaseStageLinkDetail detail = linkDetail();
    // The reminder is never touched in the editor, yet it has to be sent along with the save.
    RemindInfo remind;
    remind.remindId = "r1";
    remind.remindtype = 206;
    remind.reminddate = "2026-12-08 09:00";
    detail.remindList = {remind};
    Network::AllFileModel file;
    file.allFileId = "f1";
    file.name = "卷宗.pdf";
    detail.fileList = {file};
    m_panel->setLinkDetail(detail);
    // The editor reports through this shared object, so the spy listens there and not on the
    // panel.
    QSignalSpy reloadAll(CaseGlobal::instance(), &CaseGlobal::SigUpdateStageLinkData);

    child<QPushButton>(m_panel.get(), "pushButton_Save")->click();
    DlgLinkDetailInformation *editor = m_panel->editor();
    // The editor is asked for only after the click and is checked for null before use. The same
    // pointer is used again for the second opening, so one editor serves both.
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(child<QLineEdit>(editor, "lineEdit")->text(), QString("阅卷"));
    // This label shows the stage the link belongs to; the link's own name is in the line edit.
    QCOMPARE(child<QLabel>(editor, "label_linkName")->text(), QString("审查起诉"));
    QCOMPARE(child<QLineEdit>(editor, "lineEdit_linkDetailInfo_assign")->text(), QString("张明远、李思涵"));

    // The assignees as the panel has them: the user first, then the picked.
    QSignalSpy picked(editor->lawyerPicker(), &DlgUpdateLaw::signalCheckedMember);
    release(child<QLineEdit>(editor, "lineEdit_linkDetailInfo_assign"));
    QVERIFY(editor->lawyerPicker()->isVisible());
    child<QPushButton>(editor->lawyerPicker(), "pushButton_OK")->click();
    // The picker lists u2 alone, already ticked, so confirming it gives just u2. The editor puts
    // the user in front, and the text stays as it was.
    QCOMPARE(picked.count(), 1);
    QCOMPARE(child<QLineEdit>(editor, "lineEdit_linkDetailInfo_assign")->text(), QString("张明远、李思涵"));

    // A new deadline from the date picker.
    release(child<QLineEdit>(editor, "lineEdit_linkDetailInfo_endTime"));
    QVERIFY(editor->dateTimePicker()->isVisible());
    // Emitted by hand in place of a choice in the calendar, so the test depends only on the format
    // of the text. The picker is then hidden by the test.
    emit editor->dateTimePicker()->signalDateTime("2026-12-20 18:00");
    editor->dateTimePicker()->hide();

    const QString local = m_dir.filePath("笔录.txt");
    // A real file with known content is needed, because the upload is recognised below by its
    // bytes.
    QFile note(local);
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("笔录");
    note.close();
    editor->attachments()->addLocalFiles({local});
    child<QLineEdit>(editor, "lineEdit")->setText("阅卷（补充）");
    auto *save = child<QPushButton>(editor, "pushButton_ok");
    // The button has to be disabled as soon as the click returns, before an answer can arrive, so
    // this is checked ahead of the wait for the request.
    save->click();
    // Pending: a second press sends nothing.
    QVERIFY(!save->isEnabled());
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request sent = lastOf("updateLawCaseFlowStageLinkRecord");
    QCOMPARE(sent.field("allUserId"), QString("u1"));
    QCOMPARE(sent.field("name"), QString("阅卷（补充）"));
    // The start was not edited and goes out as loaded; only the deadline shows the date from the
    // picker.
    QCOMPARE(sent.field("starttime"), QString("2026-12-01 09:00"));
    QCOMPARE(sent.field("overtime"), QString("2026-12-20 18:00"));
    // Sent because the picker was confirmed, although the members are the same as before. The
    // second save, without the picker, leaves the field out.
    QCOMPARE(sent.field("userList"), QString(R"(["u1","u2"])"));
    QVERIFY(!sent.hasField("delFileIdList"));
    // The reminders travel as JSON text inside one form field, so they are parsed before being
    // counted.
    const QJsonArray reminds = QJsonDocument::fromJson(sent.field("remindList").toUtf8()).array();
    QCOMPARE(reminds.size(), 1);
    QCOMPARE(reminds.at(0).toObject().value("remindtype").toInt(), 206);
    bool fileSent = false;
    // The file is a part of the same request as the fields. It is searched for by part name and
    // content, so other parts and their order do not matter.
    for (const FakeService::Part &part : sent.parts)
        fileSent = fileSent || (part.name == "uploaded_file" && part.data == QByteArray("笔录"));
    QVERIFY(fileSent);

    if (result) {
        // A success is announced once and closes the editor.
        QTRY_COMPARE(reloadAll.count(), 1);
        QVERIFY(!editor->isVisible());
    } else {
        // On a refusal the service's own message is the tip. The editor stays open with the typed
        // name, and the button works again for another try.
        QTRY_COMPARE(TipProbe::lastTip(), QString("标题重复"));
        QVERIFY(editor->isVisible());
        QVERIFY(save->isEnabled());
        QCOMPARE(child<QLineEdit>(editor, "lineEdit")->text(), QString("阅卷（补充）"));
        QCOMPARE(reloadAll.count(), 0);
    }

    // Reopened for the link: nothing pending of the last edit is sent again.
    m_service.clearRequests();
    // This link has no reminders and its original deadline. After the refused save the editor is
    // still open here, so it must take the new detail even without having been closed.
    m_panel->setLinkDetail(linkDetail());
    child<QPushButton>(m_panel.get(), "pushButton_Save")->click();
    child<QPushButton>(editor, "pushButton_ok")->click();
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request again = lastOf("updateLawCaseFlowStageLinkRecord");
    // The picker was not used this time, so no members are sent; the link has no reminders, so
    // that list is missing too. The deadline is the link's own 9 December and not the 20 December
    // picked earlier.
    QVERIFY(!again.hasField("userList"));
    QVERIFY(!again.hasField("remindList"));
    QCOMPARE(again.field("overtime"), QString("2026-12-09 18:00"));
}

// Without authority the editor still opens, but as a view: nothing in it can be typed, added or
// saved.
void tst_WigStageLinkInfo::editorShowsOnlyWithoutAuthority()
{
    m_panel->setLinkDetail(linkDetail(0, 0));
    child<QPushButton>(m_panel.get(), "pushButton_Save")->click();
    DlgLinkDetailInformation *editor = m_panel->editor();
    QVERIFY(editor->isVisible());
    QVERIFY(!child<QPushButton>(editor, "pushButton_ok")->isVisible());
    QVERIFY(!child<QPushButton>(editor, "pushButton_addFileSchedule")->isVisible());
    QVERIFY(!child<QLineEdit>(editor, "lineEdit")->isEnabled());
    QVERIFY(!child<QTextEdit>(editor, "textEdit_linkDetailInfo")->isEnabled());
    // These fields open pickers on a mouse release, so disabling the text fields is not enough;
    // the release has to be ignored as well.
    release(child<QLineEdit>(editor, "lineEdit_linkDetailInfo_assign"));
    release(child<QLineEdit>(editor, "lineEdit_linkDetailInfo_startTime"));
    QVERIFY(!editor->lawyerPicker()->isVisible());
    QVERIFY(!editor->dateTimePicker()->isVisible());
}

// Covers the two ways from the link's work records to another form: a schedule made from an
// existing record, and a new record for the link.
void tst_WigStageLinkInfo::workRecordOpensANewSchedule()
{
    CaseRecordNet::CaseRecordData record;
    record.id = "w1";
    record.startTime = "2026-12-02 10:00";
    record.content = "会见当事人";
    record.lawCaseId = "c1";
    record.lawCaseName = "甲案";
    record.recordPlace = "看守所";
    CaseStageLinkDetail detail = linkDetail();
    detail.lawCaseRecordList = {record};
    m_panel->setLinkDetail(detail);
    QCOMPARE(m_panel->workRecordList()->recordCount(), 1);
    // Triggers the action of the card directly, so no context menu has to be opened, which would
    // block the test.
    m_panel->workRecordList()->card(0)->scheduleAction()->trigger();
    CommonDialog *dialog = m_panel->scheduleDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(child<QLabel>(dialog, "label_dlgTitle")->text(), QString("新增日程"));
    WigAddModifySchedule *form = m_panel->scheduleForm();
    // The form is filled from the record but stays in add mode, so saving makes a schedule and
    // does not look for one to modify.
    QVERIFY(!form->isModify());
    QCOMPARE(child<QTextEdit>(form, "textEdit_content")->toPlainText(), QString("会见当事人"));
    QCOMPARE(form->relatedCaseId(), QString("c1"));

    // The record button of the panel opens the list's editor for a new
    // record of the link.
    child<QPushButton>(m_panel.get(), "pushButton_caseAddGzjl")->click();
    DlgAddWorkRecord *editor = m_panel->workRecordList()->editor();
    QVERIFY(editor->isVisible());
    // Add mode shows that the editor starts a new record and does not open the listed w1. The case
    // and the link id come from the link the panel shows.
    QVERIFY(editor->isAddMode());
    QCOMPARE(editor->lawCaseId(), QString("c1"));
    QCOMPARE(m_panel->workRecordList()->stageLinkId(), QString("l1"));
    editor->close();
}

// Each of these test classes has a main of its own, so they cannot be linked into one program. The
// moc file has to be included after the class it describes.
QTEST_MAIN(tst_WigStageLinkInfo)
#include "tst_WigStageLinkInfo.moc"
