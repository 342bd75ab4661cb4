// Real drags need a window system with a drag loop, so this test runs under
// Xvfb on the xcb platform: stages and link chips are dragged with the mouse
// through the board's own lists, and the new order reaches the service.
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "case/CaseCourListWidget.h"
#include "case/CaseStageListWidget.h"
#include "case/WigCaseProgress.h"
#include "case/WigCaseSingleProgress.h"
#include "case/WigPhases.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString Flow = QStringLiteral("lawCaseFlowController");

// Every link belongs to case c1, the case init() opens the board on. The sort number follows the
// link's place in its stage: l2 has 0 and l3 has 1.
QJsonObject link(const QString &id, const QString &stageId, int sort)
{
    return {{"stageLinkId", id}, {"stageId", stageId}, {"name", "环节" + id},
            {"lawCaseId", "c1"}, {"sort", sort},       {"share", 0}};
}

// All stages share the sort "0", so the only order the fixture gives them is that of the array.
// The tests count on it: row 0 is s1, row 1 is s2 and row 2 is s3.
QJsonObject stage(const QString &id, const QJsonArray &links)
{
    return {
        {"stageId", id}, {"lawCaseId", "c1"}, {"name", "进程" + id}, {"stageLinkList", links}, {"sort", "0"}};
}

// s1 with l1, s2 with l2 and l3, s3 with l4.
QByteArray threeStages()
{
    const QJsonArray stages{stage("s1", {link("l1", "s1", 0)}),
                            stage("s2", {link("l2", "s2", 0), link("l3", "s2", 1)}),
                            stage("s3", {link("l4", "s3", 0)})};
    return QJsonDocument(stages).toJson(QJsonDocument::Compact);
}

// Drives one drag through the window system: a press on the source list,
// a move past the start distance, then, inside the drag loop, pointer moves
// and the release at a point of the target list.
class DragDriver
{
public:
    explicit DragDriver(QWidget *window) : m_window(window) {}

    // Returns whether a drag loop ran, not whether the drop changed anything, so callers check the
    // order themselves. Both positions are in viewport coordinates of their own list, and both
    // lists must lie inside m_window.
    bool drag(QAbstractItemView *from, const QPoint &pressPos, QAbstractItemView *to, const QPoint &dropPos)
    {
        bool ran = false;
        QTimer inDrag;
        inDrag.setSingleShot(true);
        // The lambda captures locals by reference. That holds because it can only run while
        // sendEvent() below is still on the stack, and the timer is stopped before the function
        // returns.
        QObject::connect(&inDrag, &QTimer::timeout, [&] {
            ran = true;
            // The pointer events go to the window's handle, so the drop point is mapped from the
            // target's viewport to window coordinates first.
            const QPoint target = to->viewport()->mapTo(m_window, dropPos);
            // Two moves: the first enters the target, the second marks the insertion point.
            QTest::mouseMove(m_window->windowHandle(), target + QPoint(0, 1));
            QTest::mouseMove(m_window->windowHandle(), target);
            QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, target);
        });
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, pressPos);
        // A zero timer fires only when an event loop runs. Started after the press and followed by
        // a synchronous sendEvent(), it waits for the drag's own nested loop and then plays the
        // moves and the release there.
        inDrag.start(0);
        const QPoint past = pressPos + QPoint(0, QApplication::startDragDistance() + 1);
        // Built by hand so that the left button counts as held during the move, while NoButton
        // says that the move itself changed no button. With a start distance of 10 the pointer
        // goes 11 px down, just past the threshold.
        QMouseEvent move(QEvent::MouseMove, past, from->viewport()->mapToGlobal(past), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // If a drag starts, this call blocks until the release ends it, so the drop has been
        // handled when it returns.
        QApplication::sendEvent(from->viewport(), &move);
        // Without a drag loop the timer is still pending here and ran is still false, which fails
        // the caller's QVERIFY.
        inDrag.stop();
        return ran;
    }

private:
    QWidget *m_window;
};

QStringList chipIds(CaseStageListWidget *list, int row)
{
    return list->entryAt(row)->stageLinkList()->stageLinkIds();
}

} // namespace

// One service runs for all the tests, but init() builds a new board for each, so a test starts
// from s1, s2, s3 whatever the previous drag moved.
class tst_WigCaseProgressDrag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stageDraggedToTheTop();
    void chipDraggedWithinItsStage();
    void chipDraggedToAnotherStage();

private:
    // Holds only what was sent since init() cleared the record, so the sizes count the posts of
    // the drag under test.
    QVector<FakeService::Request> sortRequests(const QString &actId) const
    {
        return m_service.requestsFor(Flow, actId);
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<WigCaseProgress> m_board;
};

void tst_WigCaseProgressDrag::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and the downloads are kept in the temporary directory, which goes away with the
    // test object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // The board's posts carry this user: stageDraggedToTheTop() expects u1 in allUserId.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(user);
}

void tst_WigCaseProgressDrag::init()
{
    m_service.clearRoutes();
    // Requests without a route of their own get an empty object, so they end with an answer and
    // not with a timeout.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction(Flow, "getLawCaseFlowStage", FakeService::Reply::json(threeStages()));
    // The answer repeats the id it was asked for, which lets init() tell from currentLinkDetail()
    // whose details have arrived.
    m_service.onAction(Flow, "getLawCaseFlowStageLinkDetails", [](const FakeService::Request &request) {
        const QJsonObject bean{{"stageLinkId", request.field("stageLinkId")}, {"name", "x"}};
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"stageLinkBean", bean}}).toJson(QJsonDocument::Compact));
    });
    m_service.onAction(Flow, "updateStageSort", FakeService::Reply::json(R"({"result":true})"));
    m_service.onAction(Flow, "updateStageLinkSort", FakeService::Reply::json(R"({"code":"1"})"));
    m_board = std::make_unique<WigCaseProgress>(nullptr);
    m_board->setLawCaseId("c1", false);
    m_board->resize(900, 700);
    m_board->move(0, 0);
    m_board->show();
    // The driver posts events to the window handle, so the window has to be on screen before a
    // test begins.
    QVERIFY(QTest::qWaitForWindowExposed(m_board.get(), TestEnv::waitMs));
    QTRY_COMPARE(m_board->stageListWidget()->count(), 3);
    // The details of l1 are the last thing awaited from loading. Clearing the record earlier could
    // let a loading request slip into the test.
    QTRY_COMPARE(m_board->currentLinkDetail().stageLinkBean.stageLinkId, QString("l1"));
    m_service.clearRequests();
}

void tst_WigCaseProgressDrag::cleanup()
{
    m_board.reset();
}

void tst_WigCaseProgressDrag::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigCaseProgressDrag::stageDraggedToTheTop()
{
    CaseStageListWidget *list = m_board->stageListWidget();
    // Row 2 is s3. Its rectangle is taken before the drag, while the row is still in its old
    // place.
    const QRect third = list->visualItemRect(list->item(2));
    DragDriver driver(m_board.get());
    // Grabbed by its header, dropped above the first stage.
    QVERIFY(driver.drag(list, QPoint(60, third.top() + 10), list, QPoint(60, 5)));
    // No wait is needed, since the list has changed by the time drag() returns. The request
    // travels over the network, hence the QTRY below.
    QCOMPARE(list->stageIds(), QStringList({"s3", "s1", "s2"}));
    QTRY_COMPARE(sortRequests("updateStageSort").size(), 1);
    QCOMPARE(sortRequests("updateStageSort").at(0).fields("stageIds"), QStringList({"s3", "s1", "s2"}));
    QCOMPARE(sortRequests("updateStageSort").at(0).field("allUserId"), QString("u1"));
    QCOMPARE(list->dragListState().isDragging, false);
}

void tst_WigCaseProgressDrag::chipDraggedWithinItsStage()
{
    CaseStageListWidget *stages = m_board->stageListWidget();
    CaseCourListWidget *links = stages->entryAt(1)->stageLinkList();
    const QRect second = links->visualItemRect(links->item(1));
    DragDriver driver(m_board.get());
    // Row 1 of s2 is l3. Dropped 5 px from the top of the same list, it lands before l2 and turns
    // l2, l3 into l3, l2.
    QVERIFY(driver.drag(links, second.center(), links, QPoint(60, 5)));
    QCOMPARE(chipIds(stages, 1), QStringList({"l3", "l2"}));
    QTRY_COMPARE(sortRequests("updateStageLinkSort").size(), 1);
    const FakeService::Request sent = sortRequests("updateStageLinkSort").at(0);
    QCOMPARE(sent.fields("stageLinkIds"), QStringList({"l3", "l2"}));
    QCOMPARE(sent.field("toStageId"), QString("s2"));
    // The post names the moved link beside the full order; here that is l3, the one dragged and
    // not the one displaced.
    QCOMPARE(sent.field("stageLinkId"), QString("l3"));
}

void tst_WigCaseProgressDrag::chipDraggedToAnotherStage()
{
    CaseStageListWidget *stages = m_board->stageListWidget();
    CaseCourListWidget *from = stages->entryAt(2)->stageLinkList();
    CaseCourListWidget *to = stages->entryAt(1)->stageLinkList();
    const QRect first = to->visualItemRect(to->item(0));
    DragDriver driver(m_board.get());
    // Dropped in the lower half of l2: it lands between l2 and l3.
    QVERIFY(driver.drag(from, from->visualItemRect(from->item(0)).center(), to,
                        QPoint(60, first.top() + first.height() / 2 + 19)));
    QCOMPARE(chipIds(stages, 1), QStringList({"l2", "l4", "l3"}));
    // The stage that lost its only link stays on the board as row 2 with an empty list.
    QCOMPARE(chipIds(stages, 2), QStringList());
    // The chip's own data must follow it: l4 was loaded with stage s3 and now has to name s2.
    QCOMPARE(to->chipAt(1)->stageLink().stageId, QString("s2"));
    QTRY_COMPARE(sortRequests("updateStageLinkSort").size(), 2);
    // The left stage posts what remains, the target the new order with the moved link.
    FakeService::Request left, arrived;
    // The two posts may arrive in either order, so they are told apart by toStageId, which the
    // stage that lost the link leaves empty. The conditional picks the variable that is assigned.
    for (const FakeService::Request &request : sortRequests("updateStageLinkSort"))
        (request.field("toStageId").isEmpty() ? left : arrived) = request;
    QCOMPARE(left.fields("stageLinkIds"), QStringList());
    QCOMPARE(arrived.field("toStageId"), QString("s2"));
    QCOMPARE(arrived.field("stageLinkId"), QString("l4"));
    QCOMPARE(arrived.fields("stageLinkIds"), QStringList({"l2", "l4", "l3"}));
}

QTEST_MAIN(tst_WigCaseProgressDrag)
#include "tst_WigCaseProgressDrag_x11.moc"
