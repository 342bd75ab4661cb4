/*
 * Runs the real progress board widgets against a local fake service and checks both what the
 * widgets hold and what they post. One service lives for the whole run, while each test gets newly
 * registered routes, an emptied request log and a new board. Most tests first bring the board to a
 * known state, with three stages loaded and link l3 shown, and empty the log again, so that later
 * lookups see just the requests of the step under test. Replies arrive through the event loop, so
 * their effects are polled with the QTRY macros. Modal dialogs block their caller, so the answer
 * to one has to be scheduled before the click that opens it.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/CaseCourListWidget.h"
#include "case/CaseGlobal.h"
#include "case/CaseStageListWidget.h"
#include "case/WigCaseProgress.h"
#include "case/WigCaseSingleProgress.h"
#include "case/WigPhases.h"
#include "case/WigStageLinkInfo.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Paired with an action name both when a route is registered and when its requests are looked up;
// the two must agree for a lookup to find what the route answered.
const QString Flow = QStringLiteral("lawCaseFlowController");

// The link carries its stageId itself, besides being nested in a stage, and the two must match.
// Its name is derived from the id, so l2 is called "环节l2".
QJsonObject link(const QString &id, const QString &stageId, int sort)
{
    return {{"stageLinkId", id}, {"stageId", stageId}, {"name", "环节" + id},
            {"lawCaseId", "c1"}, {"sort", sort},       {"share", 0}};
}

// Every stage gets the same sort "0", so the replies give no order other than their place in the
// array; the tests expect s1, s2, s3 because they are listed that way. The derived name matters
// too: a refused rename must bring back "进程s2".
QJsonObject stage(const QString &id, const QJsonArray &links)
{
    return {
        {"stageId", id}, {"lawCaseId", "c1"}, {"name", "进程" + id}, {"stageLinkList", links}, {"sort", "0"}};
}

// s1 without links, s2 with l3 (sort 1) listed before l2 (sort 0), s3 with l4.
QByteArray threeStages()
{
    // Listing l3 before l2 keeps two rules apart: the chips are ordered by sort, giving l2, l3,
    // but the link selected after loading is the first of the reply, l3. With both in the same
    // order a mix-up of the two would go unnoticed.
    const QJsonArray stages{stage("s1", {}), stage("s2", {link("l3", "s2", 1), link("l2", "s2", 0)}),
                            stage("s3", {link("l4", "s3", 0)})};
    return QJsonDocument(stages).toJson(QJsonDocument::Compact);
}

// Returns the ids in the order the entry's list holds them, so comparing the result checks
// positions as well as membership.
QStringList chipIds(WigCaseSingleProgress *entry)
{
    return entry->stageLinkList()->stageLinkIds();
}

// Acts on the next modal dialog once it runs; a dialog left open by a failed
// check is closed so the test cannot hang in exec().
void whenModal(const std::function<void(QWidget *)> &action)
{
    // A zero timer fires as soon as an event loop runs, which is the dialog's own loop inside
    // exec(), so this must be called before the dialog is opened. The action is copied because
    // this function returns long before it is used; whatever the action captures by reference must
    // live until the dialog has closed.
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
    });
    // This timer runs even when the action did its work, and does nothing if no modal dialog is
    // open by then. The result -1 is neither Accepted nor Rejected.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// Types text into the next InputDialog and confirms it, or cancels it when text is null.
void answerInput(const QString &text, QString *title = nullptr)
{
    // A failed check in here leaves just the lambda, not the test, so the dialog stays open until
    // the five second timer closes it. The title is written while the dialog runs, so callers may
    // read it once the opening click has returned.
    whenModal([text, title](QWidget *modal) {
        QVERIFY(qobject_cast<InputDialog *>(modal));
        if (title)
            *title = modal->findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text();
        // Null and empty differ here: QString() cancels, while "" would be inserted and confirmed.
        if (text.isNull()) {
            modal->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
            return;
        }
        // Typed as one input: the test keyboard knows only ASCII keys.
        modal->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->insert(text);
        modal->findChild<QPushButton *>(QStringLiteral("pushButton_Ok"))->click();
    });
}

// The text is compared with its mnemonic ampersand included, so callers pass "&编辑案件进程" and not the
// bare words. Returns null when no action matches.
QAction *menuAction(QWidget *entry, const QString &text)
{
    for (QAction *action : entry->findChild<QMenu *>()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// The progress board against the fake service: loading on show, the first
// link's selection, adding and deleting stages, and moving stages and links
// by drops, each with the requests it posts.
class tst_WigCaseProgress : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name. init() and cleanup() run around each data row, not just
    // each function, so every row starts with its own board.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void showLoadsAndSelectsTheFirstLink();
    void emptyFlowOpensTheLibrary();
    void addedStageAppendsOnlyOnSuccess_data();
    void addedStageAppendsOnlyOnSuccess();
    void stageDropPostsTheNewOrder_data();
    void stageDropPostsTheNewOrder();
    void chipMovedToAnotherStageTwice();
    void deletingTheShownLinkSelectsTheNext();
    void refusedShareKeepsTheOldValue();
    void addStageThroughTheDialog_data();
    void addStageThroughTheDialog();
    void renameStageThroughTheMenu_data();
    void renameStageThroughTheMenu();
    void deleteStageThroughTheBox_data();
    void deleteStageThroughTheBox();
    void addLinkThroughTheDialog();

private:
    // Shows the board and returns once l3 is the shown link and the request log is empty.
    void showBoard();
    // The fields of the index-th request with this action, as "name=value" strings.
    QStringList fieldsOf(const QString &actId, int index) const;

    // Shared by all tests; init() resets its routes and its log.
    FakeService m_service;
    // Receives the network cache and the download directory, and is deleted from disk with the
    // test object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Built in init() and destroyed in cleanup(), so no widget state passes from one test to the
    // next.
    std::unique_ptr<WigCaseProgress> m_board;
};

void tst_WigCaseProgress::initTestCase()
{
    registerMetaTypes();
    // A failure here makes Qt Test skip all the test functions, which could not work without the
    // service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // This id is what the expected field lists contain as "allUserId=u1".
    user.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(user);
}

void tst_WigCaseProgress::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Answers requests that have no route of their own, such as getLawCaseMember, with an empty
    // object, so the board's side loads get a reply without each test having to describe them.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // This default can still be replaced by a test until it shows the board, since the stages are
    // fetched on show.
    m_service.onAction(Flow, "getLawCaseFlowStage", FakeService::Reply::json(threeStages()));
    // The reply echoes the id it was asked for. That makes the id in currentLinkDetail() proof of
    // which link was requested and loaded, and it works for links a test adds later, such as l9.
    m_service.onAction(Flow, "getLawCaseFlowStageLinkDetails", [](const FakeService::Request &request) {
        const QJsonObject bean{{"stageLinkId", request.field("stageLinkId")}, {"name", "x"}};
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"stageLinkBean", bean}}).toJson(QJsonDocument::Compact));
    });
    // Created after the routes are in place, so whatever the board sends finds an answer.
    m_board = std::make_unique<WigCaseProgress>(nullptr);
    m_board->resize(900, 700);
    m_board->setLawCaseId("c1", false);
}

void tst_WigCaseProgress::cleanup()
{
    m_board.reset();
}

void tst_WigCaseProgress::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigCaseProgress::showBoard()
{
    m_board->show();
    // The order of the two waits follows the load: the stages arrive first, and just then can the
    // details of the first link be requested.
    QTRY_COMPARE(m_board->stageListWidget()->count(), 3);
    QTRY_COMPARE(m_board->currentLinkDetail().stageLinkBean.stageLinkId, QString("l3"));
    // Emptied only after the details have arrived. Tests can then take index 0 as their own first
    // request, and the cancelled cases can demand that the whole log is empty.
    m_service.clearRequests();
}

QStringList tst_WigCaseProgress::fieldsOf(const QString &actId, int index) const
{
    const auto requests = m_service.requestsFor(Flow, actId);
    // A request that was never sent yields an empty list, so the caller sees a failed comparison
    // instead of an index out of range.
    if (index >= requests.size())
        return {};
    QStringList fields;
    for (const QString &name : requests.at(index).fieldNames()) {
        // These accompany the call itself and are left out, so expected lists name just its
        // parameters.
        if (name == "urlId" || name == "actId" || name == "clientFlag")
            continue;
        for (const QString &value : requests.at(index).fields(name))
            fields << name + "=" + value;
    }
    // The inner loop adds all values of a name each time that name comes up. Should a name with
    // values a and b be listed twice, four strings would result, and this brings them back to two.
    // The order stays that of the request, so comparisons are sensitive to it.
    fields.removeDuplicates();
    return fields;
}

void tst_WigCaseProgress::showLoadsAndSelectsTheFirstLink()
{
    m_board->show();
    // Both go out at once, beside the panels' own loads, in any order.
    const auto sentActs = [this] {
        // Collected anew on each call, because QTRY_VERIFY evaluates its expression repeatedly
        // until both actions have been logged.
        QStringList acts;
        for (const FakeService::Request &request : m_service.requests())
            acts << request.actId();
        return acts;
    };
    QTRY_VERIFY(sentActs().contains("getLawCaseFlowStage") && sentActs().contains("getLawCaseMember"));
    QTRY_COMPARE(m_board->stageListWidget()->count(), 3);
    CaseStageListWidget *list = m_board->stageListWidget();
    QCOMPARE(list->stageIds(), QStringList({"s1", "s2", "s3"}));
    // Chips follow "sort"; the first link of the reply is the one selected.
    QCOMPARE(chipIds(list->entryAt(1)), QStringList({"l2", "l3"}));
    QTRY_COMPARE(m_board->currentLinkDetail().stageLinkBean.stageLinkId, QString("l3"));
    QCOMPARE(fieldsOf("getLawCaseFlowStageLinkDetails", 0), QStringList({"allUserId=u1", "stageLinkId=l3"}));
    // Reads the highlight of one chip in s2. Rows follow the sorted order, so row 1 is l3, the
    // selected link, and row 0 is l2.
    const auto checked = [&](int row) {
        return list->entryAt(1)
            ->stageLinkList()
            ->chipAt(row)
            ->findChild<QFrame *>("frame_stageLink")
            ->property("checked");
    };
    QCOMPARE(checked(1).toBool(), true);
    QCOMPARE(checked(0).toBool(), false);
    // The selection also marks the stage holding the link: s2 is checked and s1 is not.
    QVERIFY(list->entryAt(1)->findChild<QLineEdit *>("lineEdit_progressName")->property("bChecked").toBool());
    QVERIFY(
        !list->entryAt(0)->findChild<QLineEdit *>("lineEdit_progressName")->property("bChecked").toBool());
    QVERIFY(!m_board->linkPanel()->isHidden());

    // Every show loads again.
    m_board->hide();
    // Cleared between hide and show, so the two requests waited for below have to come from the
    // second show.
    m_service.clearRequests();
    m_board->show();
    QVERIFY(m_service.waitForRequests(2));
}

void tst_WigCaseProgress::emptyFlowOpensTheLibrary()
{
    // Replaces the route set in init(); it must happen before show(), which sends the request.
    m_service.onAction(Flow, "getLawCaseFlowStage", FakeService::Reply::json("[]"));
    // Compared relative to this value, so the test does not depend on how many template requests
    // the board made before being shown.
    const int before = m_board->templateRequests();
    m_board->show();
    QTRY_COMPARE(m_board->templateRequests(), before + 1);
    QCOMPARE(m_board->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
}

void tst_WigCaseProgress::addedStageAppendsOnlyOnSuccess_data()
{
    // A code of "1" means success and takes the count from the three loaded stages to four; "0"
    // must leave it at three.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("tip");
    QTest::newRow("accepted") << "1" << 4 << "新增案件流程成功";
    QTest::newRow("refused") << "0" << 3 << "新增案件流程失败";
}

void tst_WigCaseProgress::addedStageAppendsOnlyOnSuccess()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    QFETCH(QString, tip);
    showBoard();
    // The reply is built by hand and given straight to the slot, so no request is involved and the
    // results can be compared at once without polling.
    LawCaseNet::RenameAndAddStageReply reply;
    reply.code = code;
    reply.bean.stageId = "s9";
    reply.bean.name = "新进程";
    m_board->slotAddLawCaseFlowStage(reply);
    QCOMPARE(m_board->stageListWidget()->count(), count);
    // The widget list and the board's own stage data must grow together, or both stay as they
    // were.
    QCOMPARE(m_board->stageList().size(), count);
    QCOMPARE(TipProbe::lastTip(), tip);
}

void tst_WigCaseProgress::stageDropPostsTheNewOrder_data()
{
    QTest::addColumn<int>("dragRow");
    QTest::addColumn<int>("dropRow");
    QTest::addColumn<QStringList>("order"); // empty: nothing posted
    // dropRow is a gap between rows, counted while the dragged stage is still in the list, so it
    // runs from 0 to 3. For row 1 the gaps 1 and 2 both lie next to the stage itself and change
    // nothing. Dragging row 0 to gap 3 removes s1, which shifts the gap to index 2, and gives s2,
    // s3, s1.
    QTest::newRow("own place") << 1 << 1 << QStringList();
    QTest::newRow("just below") << 1 << 2 << QStringList();
    QTest::newRow("to the top") << 2 << 0 << QStringList({"s3", "s1", "s2"});
    QTest::newRow("to the end") << 0 << 3 << QStringList({"s2", "s3", "s1"});
}

void tst_WigCaseProgress::stageDropPostsTheNewOrder()
{
    QFETCH(int, dragRow);
    QFETCH(int, dropRow);
    QFETCH(QStringList, order);
    showBoard();
    CaseStageListWidget *list = m_board->stageListWidget();
    // The payload below is empty and the source is the list itself, so the row marked here is the
    // one thing that says which stage moves. It has to be set before the drop.
    list->markDragStart(dragRow);
    list->applyDrop(QByteArray(), list, dropRow);
    if (order.isEmpty()) {
        // Proving that nothing was posted takes some waiting: a request sent by mistake needs time
        // to reach the service, and a count taken at once would be zero regardless.
        TestEnv::settle(50);
        QCOMPARE(m_service.requestsFor(Flow, "updateStageSort").size(), 0);
        QCOMPARE(list->stageIds(), QStringList({"s1", "s2", "s3"}));
        return;
    }
    QTRY_COMPARE(m_service.requestsFor(Flow, "updateStageSort").size(), 1);
    // The order is posted as one repeated field, stageIds, whose values are compared in sequence.
    QCOMPARE(m_service.requestsFor(Flow, "updateStageSort").at(0).fields("stageIds"), order);
    QCOMPARE(list->stageIds(), order);
    // The entries moved with their rows and know their new place.
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->entryAt(row)->row(), row);
}

void tst_WigCaseProgress::chipMovedToAnotherStageTwice()
{
    showBoard();
    CaseStageListWidget *list = m_board->stageListWidget();
    CaseCourListWidget *from = list->entryAt(1)->stageLinkList();
    CaseCourListWidget *empty = list->entryAt(0)->stageLinkList();
    CaseCourListWidget *third = list->entryAt(2)->stageLinkList();
    // Measured before the move, as the reference for the height of the list that receives the
    // chip.
    const int chipHeight = from->chipAt(0)->height();
    // Finds the request by its target instead of by its index. The request for the stage a chip
    // left has no target value, so an empty argument selects that one.
    const auto sortTo = [this](const QString &toStageId) {
        for (const FakeService::Request &request : m_service.requestsFor(Flow, "updateStageLinkSort")) {
            if (request.field("toStageId") == toStageId)
                return request;
        }
        return FakeService::Request();
    };

    // l2 goes to the top of the stage that had no links.
    from->markDragStart(0);
    // The payload is made from the chip before the drop runs; afterwards row 0 of the source list
    // is l3. The source list is passed along because the move has to take the chip out of it as
    // well.
    empty->applyDrop(CaseCourListWidget::linkPayload(from->chipAt(0)->stageLink()), from, 0);
    QCOMPARE(chipIds(list->entryAt(0)), QStringList({"l2"}));
    QCOMPARE(chipIds(list->entryAt(1)), QStringList({"l3"}));
    // As tall as its chip and its frame: nothing scrolls, nothing is cut.
    QCOMPARE(empty->height(), chipHeight + 2 * empty->frameWidth());
    QCOMPARE(empty->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The link's own stageId must change from s2 to s1 with the move, since the next drag builds
    // its payload from this link.
    QCOMPARE(empty->chipAt(0)->stageLink().stageId, QString("s1"));
    // A move between stages posts twice, once with the remaining order of the stage left and once
    // with the new order of the target. Just the target's request names the moved link in
    // stageLinkId.
    QTRY_COMPARE(m_service.requestsFor(Flow, "updateStageLinkSort").size(), 2);
    // Posted together, they may arrive in either order: the target names itself.
    const FakeService::Request left = sortTo(QString());
    const FakeService::Request arrived = sortTo("s1");
    QCOMPARE(left.fields("stageLinkIds"), QStringList({"l3"}));
    QCOMPARE(left.field("stageLinkId"), QString());
    QCOMPARE(arrived.fields("stageLinkIds"), QStringList({"l2"}));
    QCOMPARE(arrived.field("stageLinkId"), QString("l2"));

    // Moved on before a reload, it leaves the stage it is in now.
    m_service.clearRequests();
    empty->markDragStart(0);
    // Gap 1 lies below l4, the single chip of s3, so the result is l4, l2.
    third->applyDrop(CaseCourListWidget::linkPayload(empty->chipAt(0)->stageLink()), empty, 1);
    QCOMPARE(chipIds(list->entryAt(0)), QStringList());
    QCOMPARE(chipIds(list->entryAt(1)), QStringList({"l3"}));
    QCOMPARE(chipIds(list->entryAt(2)), QStringList({"l4", "l2"}));
    QTRY_COMPARE(m_service.requestsFor(Flow, "updateStageLinkSort").size(), 2);
    // s1 is empty again, so its request carries no stageLinkIds values.
    QCOMPARE(sortTo(QString()).fields("stageLinkIds"), QStringList());
    QCOMPARE(sortTo("s3").fields("stageLinkIds"), QStringList({"l4", "l2"}));
}

void tst_WigCaseProgress::deletingTheShownLinkSelectsTheNext()
{
    showBoard();
    auto *panel = m_board->linkPanel();
    // Emits the panel's signal directly, so what is tested is the board's reaction to a finished
    // deletion; no delete request has to be answered first.
    auto remove = [&](const QString &id, const QString &stageId) {
        LawCaseNet::StageLink gone;
        gone.stageLinkId = id;
        gone.stageId = stageId;
        emit panel->signalDeleteStageLink(gone);
    };
    // Moves the selection from l3 to l2, so that the first removal has a following link within the
    // same stage.
    LawCaseNet::StageLink shown;
    shown.stageLinkId = "l2";
    m_board->slotClickedStageLink(shown);
    QTRY_COMPARE(m_board->currentLinkDetail().stageLinkBean.stageLinkId, QString("l2"));
    // l2 is followed by l3 in its stage.
    remove("l2", "s2");
    QTRY_COMPARE(m_board->currentLinkDetail().stageLinkBean.stageLinkId, QString("l3"));
    // l3 was the last of its stage: the next stage's first link follows.
    remove("l3", "s2");
    QTRY_COMPARE(m_board->currentLinkDetail().stageLinkBean.stageLinkId, QString("l4"));
    // The last link of the flow: the panel goes.
    remove("l4", "s3");
    QTRY_VERIFY(m_board->linkPanel()->isHidden());
}

void tst_WigCaseProgress::refusedShareKeepsTheOldValue()
{
    // This action reports failure through result and msg, unlike the stage calls with their code;
    // msg is the text expected as the tip.
    m_service.onAction(Flow, "updateShareLawCaseFlowStageLink",
                       FakeService::Reply::json(R"({"result":false,"msg":"没有权限"})"));
    // The chip is tested alone, outside the board, which is never shown in this test.
    WigPhases chip(true, nullptr);
    LawCaseNet::StageLink shared;
    shared.stageLinkId = "l9";
    shared.share = 1;
    chip.setStageLink(shared);
    auto *button = chip.findChild<QPushButton *>("pushButton_shareStageLink");
    // The link starts shared, so a click asks for share 0. After the refusal the value must be 1
    // again, and the second pass shows it: had the chip kept the refused 0, the next click would
    // ask for 1 instead.
    for (int click = 0; click < 2; ++click) {
        m_service.clearRequests();
        QMetaObject::invokeMethod(button, "click");
        const auto shareRequests = [this] {
            QVector<FakeService::Request> found;
            for (const FakeService::Request &request : m_service.requests())
                if (request.actId() == "updateShareLawCaseFlowStageLink")
                    found << request;
            return found;
        };
        QTRY_COMPARE(shareRequests().size(), 1);
        QCOMPARE(shareRequests().first().field("share"), QString("0"));
        QTRY_COMPARE(TipProbe::lastTip(), QString("没有权限"));
        QTRY_COMPARE(chip.stageLink().share, 1);
    }
    QCOMPARE(button->property("shared").toBool(), true);
}

void tst_WigCaseProgress::addStageThroughTheDialog_data()
{
    QTest::addColumn<QString>("typed"); // null: cancelled
    QTest::addColumn<int>("count");
    QTest::newRow("confirmed") << "执行" << 4;
    QTest::newRow("cancelled") << QString() << 3;
}

void tst_WigCaseProgress::addStageThroughTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(int, count);
    // The reply takes the name from the request, so finding "执行" in the new entry shows that the
    // typed text went through the request and back.
    m_service.onAction(Flow, "addLawCaseFlowStage", [](const FakeService::Request &request) {
        const QJsonObject bean{{"stageId", "s9"},
                               {"lawCaseId", "c1"},
                               {"name", request.field("name")},
                               {"stageLinkList", QJsonArray()},
                               {"sort", "3"}};
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"code", "1"}, {"bean", bean}}).toJson(QJsonDocument::Compact));
    });
    showBoard();
    QString title;
    // Scheduled before the click, which returns only after the dialog has closed; that is why the
    // title can be checked directly afterwards.
    answerInput(typed, &title);
    m_board->findChild<QPushButton *>("pushButton_addCaseCourse")->click();
    QCOMPARE(title, QString("新增案件进程"));
    if (typed.isNull()) {
        TestEnv::settle(50);
        QCOMPARE(m_service.requests().size(), 0);
    } else {
        QTRY_COMPARE(m_board->stageListWidget()->count(), count);
        // sort is posted with an empty value, yet it has to be present.
        QCOMPARE(fieldsOf("addLawCaseFlowStage", 0),
                 QStringList({"allUserId=u1", "name=执行", "lawCaseId=c1", "sort="}));
        QCOMPARE(m_board->stageListWidget()->entryAt(3)->stage().name, QString("执行"));
        QCOMPARE(TipProbe::lastTip(), QString("新增案件流程成功"));
    }
    QCOMPARE(m_board->stageListWidget()->count(), count);
}

void tst_WigCaseProgress::renameStageThroughTheMenu_data()
{
    QTest::addColumn<QString>("code");
    // When refused, the field must fall back to the name the stage was loaded with, and not keep
    // the typed one.
    QTest::addColumn<QString>("name"); // what the field and the stage hold afterwards
    QTest::addColumn<QString>("tip");
    QTest::newRow("accepted") << "1"
                              << "再审"
                              << "修改案件进程成功";
    QTest::newRow("refused") << "0"
                             << "进程s2"
                             << "修改案件进程失败";
}

void tst_WigCaseProgress::renameStageThroughTheMenu()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, tip);
    // The reply holds a code and no name, so on success the new name has to come from what was
    // typed.
    m_service.onAction(Flow, "updateLawCaseFlowStage",
                       FakeService::Reply::json(QJsonDocument(QJsonObject{{"code", code}}).toJson()));
    showBoard();
    WigCaseSingleProgress *entry = m_board->stageListWidget()->entryAt(1);
    auto *field = entry->findChild<QLineEdit *>("lineEdit_progressName");
    QAction *edit = menuAction(entry, "&编辑案件进程");
    QVERIFY(edit);
    edit->trigger();
    // The field is editable only while renaming: the menu action enables it, and it must be
    // disabled again whether the rename was accepted or refused.
    QVERIFY(field->isEnabled());
    field->insert("再审"); // replaces the selected name
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    // A QLineEdit can report the end of editing on Return and again when it loses focus, so the
    // exact count makes sure the rename is posted once.
    QCOMPARE(m_service.requestsFor(Flow, "updateLawCaseFlowStage").size(), 1);
    QCOMPARE(fieldsOf("updateLawCaseFlowStage", 0),
             QStringList({"allUserId=u1", "name=再审", "lawCaseId=c1", "stageId=s2"}));
    QVERIFY(!field->isEnabled());
    QCOMPARE(field->text(), name);
    QCOMPARE(entry->stage().name, name);
}

void tst_WigCaseProgress::deleteStageThroughTheBox_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void tst_WigCaseProgress::deleteStageThroughTheBox()
{
    QFETCH(bool, confirm);
    m_service.onAction(Flow, "deleteLawCaseFlowStage", FakeService::Reply::json(R"({"code":"1"})"));
    showBoard();
    CaseStageListWidget *list = m_board->stageListWidget();
    QString question;
    // Capturing by reference works because trigger() below returns only after the box has closed,
    // while these locals still exist.
    whenModal([&](QWidget *modal) {
        QVERIFY(qobject_cast<MessageBox *>(modal));
        question = modal->findChild<QLabel *>("label_text")->text();
        // The object name says nothing about the button's role, so its label is checked before it
        // is clicked.
        auto *ok = modal->findChild<QPushButton *>("pushButton");
        QCOMPARE(ok->text(), QString("删除"));
        if (confirm)
            ok->click();
        else
            qobject_cast<QDialog *>(modal)->reject();
    });
    menuAction(list->entryAt(1), "&删除案件进程")->trigger();
    QCOMPARE(question, MSG_CONFIRM_DELETE.arg("进程"));
    if (!confirm) {
        TestEnv::settle(50);
        QCOMPARE(m_service.requests().size(), 0);
        QCOMPARE(list->stageIds(), QStringList({"s1", "s2", "s3"}));
        return;
    }
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(fieldsOf("deleteLawCaseFlowStage", 0), QStringList({"allUserId=u1", "stageId=s2"}));
    QCOMPARE(list->stageIds(), QStringList({"s1", "s3"}));
    // s3 was at row 2; its entry must learn that it now sits at row 1, because drags and later
    // changes work by row.
    QCOMPARE(list->entryAt(1)->row(), 1);
    QCOMPARE(m_board->stageList().size(), 2);
}

void tst_WigCaseProgress::addLinkThroughTheDialog()
{
    m_service.onAction(Flow, "addLawCaseFlowStageLinkRecord", [](const FakeService::Request &request) {
        const QJsonObject bean{{"stageLinkId", "l9"},
                               {"stageId", request.field("stageId")},
                               {"name", request.field("name")},
                               {"lawCaseId", "c1"},
                               {"sort", 0}};
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"code", "1"}, {"bean", bean}}).toJson(QJsonDocument::Compact));
    });
    showBoard();
    WigCaseSingleProgress *entry = m_board->stageListWidget()->entryAt(0);
    // s1 has no links, so this is the height without chips; it must be taken before the first one
    // is added.
    const int headerOnly = entry->height();
    QString title;
    answerInput("阅卷", &title);
    entry->findChild<QPushButton *>("pushButton_addStageLink")->click();
    QCOMPARE(title, QString("新增进程环节"));
    QTRY_COMPARE(chipIds(entry), QStringList({"l9"}));
    // Index 0 exists by now, since the chip for l9 can appear only after the request was answered.
    const FakeService::Request sent = m_service.requestsFor(Flow, "addLawCaseFlowStageLinkRecord").at(0);
    QVERIFY(!sent.parts.isEmpty()); // sent as a multipart form
    QCOMPARE(sent.field("name"), QString("阅卷"));
    QCOMPARE(sent.field("stageId"), QString("s1"));
    QCOMPARE(sent.field("lawCaseId"), QString("c1"));
    // The optional lists must be absent from the form altogether, not merely empty.
    QVERIFY(!sent.hasField("userList"));
    QVERIFY(!sent.hasField("remindList"));
    QVERIFY(entry->height() > headerOnly);
    // The new link is the one shown.
    QTRY_COMPARE(m_board->currentLinkDetail().stageLinkBean.stageLinkId, QString("l9"));
    QCOMPARE(TipProbe::lastTip(), QString("新增案件环节成功"));
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_WigCaseProgress)
#include "tst_WigCaseProgress.moc"
