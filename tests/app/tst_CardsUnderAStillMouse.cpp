/*
 * Runs a Qt test on seven pages that show cards, each fed by a fake service, and checks that after
 * the cards move beneath a resting mouse, hover and click belong to the card now there.
 * cardLists() describes how to build and answer each page, and the data function pairs each of
 * them with the wheel, scroll bar, appended page and resize motions. The test body sets up the
 * replies, makes the page, places the mouse, moves the cards and then checks hover and click.
 * Replies must be in place before the page is made, because making it sends the first request. A
 * semaphore shared with the reply handler holds back page 2 until the test or cleanup() releases
 * it.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "ListRoute.h"
#include "TestEnv.h"
#include "WheelTurn.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigProfessionalServices.h"
#include "marketplace/WigSelvardSquare.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigVideoAdvisoryList.h"
#include "usercenter/WigFeedBack.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QApplication>
#include <QCursor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// What moves the cards under the mouse while it stays where it is.
enum class Motion
{
    Wheel,
    ScrollBar,
    PageAppended,
    Resize
};

// One list of cards that grows inside a page that scrolls as a whole.
struct CardList
{
    // Becomes the start of the test row's name, so it should differ between lists.
    QString name;
    // The page request: a dispatcher action, or a path.
    QString urlId;
    // An entry fills either urlId and actId or path, and leaves the other empty.
    QString actId;
    QString path;
    // The reply carrying page pageNum of totalPage, one card per id.
    std::function<QByteArray(const QStringList &ids, int pageNum, int totalPage)> page;
    // Makes the page with the list, shown, its first page asked for.
    std::function<std::unique_ptr<QWidget>()> make;
    // Which of the page's lists.
    QString viewName;
};

// Nests the list and its paging numbers under "data". The total stays 999 however many cards the
// list holds; what varies is pageNum and totalPage.
QByteArray dataPage(const QJsonArray &list, int pageNum, int totalPage)
{
    const QJsonObject data{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}, {"totleNum", 999}};
    return QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Texts of different lengths, so that cards whose texts wrap differ in height.
QString text(const QString &id, int n)
{
    // The length cycles with n: n = 0 gives the phrase once, n = 3 four times, and n = 4 once
    // again.
    return QStringLiteral("内容%1，").arg(id).repeated(1 + n % 4);
}

// Takes the page over and hands it back as a plain QWidget, so callers that need the real type
// cast back. Placing it at the screen's corner leaves room beyond its bottom right, where
// putMouse() sends the mouse first.
template <class W>
std::unique_ptr<QWidget> shown(std::unique_ptr<W> page, const QSize &size = QSize(800, 500))
{
    page->resize(size);
    page->move(0, 0);
    page->show();
    return page;
}

// Called once to build the table and again in each test row, which finds its entry by index. The
// order must therefore be the same on every call.
QVector<CardList> cardLists()
{
    QVector<CardList> lists;
    // One reply shape serves two pages. The lambda captures nothing and is copied into each entry,
    // so it stays valid after this function returns.
    const auto selvardCards = [](const QStringList &ids, int pageNum, int totalPage) {
        QJsonArray list;
        for (int i = 0; i < ids.size(); ++i)
            list.append(QJsonObject{{"id", ids.at(i)},
                                    {"title", ids.at(i)},
                                    {"subject", ids.at(i)},
                                    {"content", text(ids.at(i), i)},
                                    {"servicename", QStringLiteral("合同审查")},
                                    {"price", 300},
                                    {"status", 0}});
        return dataPage(list, pageNum, totalPage);
    };
    {
        CardList list;
        list.name = QStringLiteral("professional services");
        list.path = QStringLiteral("/hetong/quorbel/getLawyerSubjectList");
        list.page = selvardCards;
        list.make = [] {
            return shown(std::make_unique<WigProfessionalServices>(nullptr));
        };
        lists << list;
    }
    {
        CardList list;
        list.name = QStringLiteral("lawyer articles");
        list.path = QStringLiteral("/hetong/quorbel/lawyerArticleList");
        list.page = selvardCards;
        list.make = [] {
            return shown(std::make_unique<WigLawyerArticle>(nullptr));
        };
        lists << list;
    }
    {
        CardList list;
        list.name = QStringLiteral("order square");
        list.path = QStringLiteral("/hetong/quorbel/service/serviceInfoList");
        list.page = [](const QStringList &ids, int pageNum, int totalPage) {
            QJsonArray list;
            for (int i = 0; i < ids.size(); ++i)
                list.append(QJsonObject{{"id", ids.at(i)},
                                        {"orderNum", ids.at(i)},
                                        {"serviceType", 2},
                                        {"percentage", 100 + i},
                                        {"content", text(ids.at(i), i)},
                                        {"read", 0}});
            // Built here instead of with dataPage(), because this reply carries doingNum and
            // finishNum beside the paging numbers and has no total.
            const QJsonObject data{{"list", list},
                                   {"pageNum", pageNum},
                                   {"totalPage", totalPage},
                                   {"doingNum", 1},
                                   {"finishNum", 1}};
            return QJsonDocument(QJsonObject{{"result", true}, {"data", data}})
                .toJson(QJsonDocument::Compact);
        };
        list.make = [] {
            return shown(std::make_unique<WigSelvardSquare>(nullptr, true));
        };
        lists << list;
    }
    {
        CardList list;
        list.name = QStringLiteral("video consultations");
        list.path = QStringLiteral("/sfj/quorbel/im/videoAdvisoryRecord");
        list.page = [](const QStringList &ids, int pageNum, int totalPage) {
            QJsonArray list;
            for (int i = 0; i < ids.size(); ++i)
                list.append(QJsonObject{{"id", ids.at(i)},
                                        {"personName", QStringLiteral("客户") + ids.at(i)},
                                        {"unitName", QStringLiteral("杭州市西湖区")},
                                        {"advisoryContent", text(ids.at(i), i)},
                                        {"payMoney", 30}});
            return dataPage(list, pageNum, totalPage);
        };
        list.make = [] {
            auto page = shown(std::make_unique<WigVideoAdvisoryList>(nullptr));
            // This page is told to load after it is shown. The cast is sound because the object
            // was created as this very type one line above.
            static_cast<WigVideoAdvisoryList *>(page.get())->reloadList(0, 0);
            return page;
        };
        lists << list;
    }
    {
        CardList list;
        list.name = QStringLiteral("consultation library");
        list.path = QStringLiteral("/sfj/quorbel/searchAdvisory");
        list.page = [](const QStringList &ids, int pageNum, int totalPage) {
            QJsonArray list;
            for (int i = 0; i < ids.size(); ++i)
                list.append(QJsonObject{{"id", ids.at(i)},
                                        {"personName", QStringLiteral("王女士")},
                                        {"cooperationUnitStr", QStringLiteral("杭州市")},
                                        {"advisoryContent", text(ids.at(i), i)},
                                        {"createdStr", "2026-12-14 09:30"},
                                        {"replayCount", 3},
                                        {"publishMoney", 20}});
            // A flat reply: the paging numbers sit at the top level, the cards are under
            // "personAdvisoryList", and "res" is a string.
            return QJsonDocument(QJsonObject{{"pageNum", pageNum},
                                             {"totalPage", totalPage},
                                             {"totleNum", 999},
                                             {"res", "1"},
                                             {"personAdvisoryList", list}})
                .toJson(QJsonDocument::Compact);
        };
        list.make = [] {
            auto page = shown(std::make_unique<WigConsultingLibrary>(nullptr, 0));
            static_cast<WigConsultingLibrary *>(page.get())->reload();
            return page;
        };
        lists << list;
    }
    {
        CardList list;
        list.name = QStringLiteral("work records");
        list.urlId = QStringLiteral("lawCaseRecordController");
        list.actId = QStringLiteral("getLawCaseRecordList");
        // The cards carry the user id that initTestCase() signs in with and that servePages()
        // lists as the one team member.
        list.page = [](const QStringList &ids, int pageNum, int totalPage) {
            QJsonArray list;
            for (int i = 0; i < ids.size(); ++i)
                list.append(QJsonObject{{"id", ids.at(i)},
                                        {"allUserId", "u1001"},
                                        {"lawyerName", QStringLiteral("张明远")},
                                        {"content", text(ids.at(i), i)},
                                        {"startTime", "2026-12-14 09:30"},
                                        {"hours", 1},
                                        {"minutes", 30},
                                        {"replyCount", 0}});
            return QJsonDocument(QJsonObject{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}})
                .toJson(QJsonDocument::Compact);
        };
        list.make = [] {
            return shown(std::make_unique<WigWorkRecordManager>(0, nullptr), QSize(781, 555));
        };
        lists << list;
    }
    {
        CardList list;
        list.name = QStringLiteral("feedback");
        list.urlId = QStringLiteral("userFeedbackController");
        list.actId = QStringLiteral("allFeedbackList");
        // The only entry with a view name: the test then looks the view up by object name instead
        // of taking the first RowWidgetView it finds in the page.
        list.viewName = QStringLiteral("listView_allFeed");
        list.page = [](const QStringList &ids, int pageNum, int totalPage) {
            QJsonArray list;
            for (int i = 0; i < ids.size(); ++i)
                list.append(QJsonObject{{"id", ids.at(i)}, {"content", text(ids.at(i), i)}});
            return QJsonDocument(
                       QJsonObject{
                           {"result", true}, {"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}})
                .toJson(QJsonDocument::Compact);
        };
        list.make = [] {
            auto page = shown(std::make_unique<WigFeedBack>(nullptr), QSize(600, 560));
            // Tabs count from 0, so this opens the third one. make() has to return with the list
            // showing, since the mouse can only rest on visible cards.
            page->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(2);
            return page;
        };
        lists << list;
    }
    return lists;
}

// The scroll area the view grows in.
QScrollArea *outerArea(QWidget *view)
{
    // Climbs until a widget turns out to be the viewport of its parent scroll area, so the nearest
    // such area wins. Starting at the view's parent keeps the view's own viewport out of the
    // search. Without an enclosing area the result is null, which the test checks for.
    for (QWidget *widget = view->parentWidget(); widget; widget = widget->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(widget->parentWidget());
        if (area && area->viewport() == widget)
            return area;
    }
    return nullptr;
}

// The row widget a widget belongs to: the view's viewport's child it sits in.
QWidget *rowWidgetOf(RowWidgetView *view, QWidget *widget)
{
    // Climbs from, say, a label inside a card to the card itself. The viewport itself, or a widget
    // outside it, climbs past the top-level window and yields null.
    while (widget && widget->parentWidget() != view->viewport())
        widget = widget->parentWidget();
    return widget;
}

// Notes which widgets of a view the mouse buttons reach, and keeps the
// buttons from them: what a card does with a click is its own test's.
class ClickCatcher final : public QObject
{
public:
    // A filter on the application sees an event before the widget it is meant for does.
    explicit ClickCatcher(RowWidgetView *view) : m_view(view) { qApp->installEventFilter(this); }
    ~ClickCatcher() override { qApp->removeEventFilter(this); }

    // Guarded pointers: a card deleted after it was noted reads as null and fails the comparison,
    // rather than leaving a dangling address.
    QList<QPointer<QWidget>> reached;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // Lets through what is not for this view. That includes the event's first stop, the
        // QWindow, which is no QWidget; Qt must go on from there to choose the widget under the
        // mouse.
        if (!widget || !m_view || (widget != m_view->viewport() && !m_view->viewport()->isAncestorOf(widget)))
            return false;
        reached << rowWidgetOf(m_view, widget);
        // Returning true ends the delivery, so the card's own handlers do not run and cannot, for
        // example, open another page in mid-test.
        return true;
    }

private:
    QPointer<RowWidgetView> m_view;
};

// Notes where the window system last moved the mouse.
class MoveWatcher final : public QObject
{
public:
    MoveWatcher() { qApp->installEventFilter(this); }
    ~MoveWatcher() override { qApp->removeEventFilter(this); }

    // Starts at a point no target uses, so a wait on it cannot succeed before a real move has
    // arrived.
    QPoint lastAt{-1, -1};

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only spontaneous events come from the window system; moves sent from inside the
        // application are not counted.
        if (event->type() == QEvent::MouseMove && event->spontaneous())
            lastAt = static_cast<QMouseEvent *>(event)->globalPos();
        // The event must travel on, because hover depends on the widgets receiving it.
        return false;
    }
};

} // namespace

// Every list of cards that grows inside a page scrolling as a whole, with a
// mouse that stays where it is while something moves the cards under it: the
// card under the mouse shows the hover look and takes the click, no other.
class tst_CardsUnderAStillMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void cardUnderTheMouseTakesTheClick_data();
    void cardUnderTheMouseTakesTheClick();

private:
    void servePages(const CardList &list, int firstRows, int laterRows);
    QVector<FakeService::Request> pageRequests(const CardList &list) const;
    // Puts the mouse at global, as the window system reports it.
    void putMouse(QWidget *window, const QPoint &global);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Holds the answer to page 2 until the test lets it go.
    std::shared_ptr<QSemaphore> m_gate;
};

void tst_CardsUnderAStillMouse::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and the file database both live in the temporary directory, which QTemporaryDir
    // removes when destroyed, so data from one run does not reach the next.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_CardsUnderAStillMouse::cleanup()
{
    // Runs after each row, failed ones too. A handler still blocked on page 2 needs one permit to
    // finish, and 100 covers many waiting at once.
    if (m_gate)
        m_gate->release(100);
    // Drops only this object's share. The handler holds its own, so the semaphore outlives any
    // call still using it.
    m_gate.reset();
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_CardsUnderAStillMouse::cleanupTestCase()
{
    m_service.stop();
}

void tst_CardsUnderAStillMouse::servePages(const CardList &list, int firstRows, int laterRows)
{
    // Requests without a route of their own get a bare success, so the other things a page asks
    // for are answered as well.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    m_service.onAction("teamOrgGroupController", "getTeamGroupList", FakeService::Reply::json("[]"));
    m_service.onAction("teamOrgGroupController", "getTeamMembers",
                       FakeService::Reply::json(R"({"list":[{"allUserId":"u1001","realname":"张明远"}]})"));
    // A fresh semaphore for each row, with no permits. Reusing the old one would let page 2
    // through on what cleanup() released.
    m_gate = std::make_shared<QSemaphore>(0);
    // Everything is captured by value, since the handler is called long after this function has
    // returned.
    FakeService::Handler handler = [list, firstRows, laterRows,
                                    gate = m_gate](const FakeService::Request &request) {
        int page = 1;
        // The page number may come under either name. A missing field, text that is no number, or
        // a value below 1 all mean page 1.
        for (const char *field : {"pageNum", "page"}) {
            if (!request.field(QLatin1String(field)).isEmpty())
                page = qMax(1, request.field(QLatin1String(field)).toInt());
        }
        // Only the appended rows open the gate during the test. In the others a second page asked
        // for while scrolling stays held until cleanup(), so the card count does not change under
        // the checks.
        if (page > 1)
            gate->acquire();
        QStringList ids;
        // The page number is part of the id, so ids do not repeat across pages: a short first page
        // has p1-0 and p1-1, and the next one p2-0 to p2-9.
        for (int i = 0; i < (page == 1 ? firstRows : laterRows); ++i)
            ids << QStringLiteral("p%1-%2").arg(page).arg(i);
        return FakeService::Reply::json(list.page(ids, page, 2));
    };
    ListRoute::answerPages(m_service, list, handler);
}

QVector<FakeService::Request> tst_CardsUnderAStillMouse::pageRequests(const CardList &list) const
{
    return ListRoute::pageRequests(m_service, list);
}

void tst_CardsUnderAStillMouse::putMouse(QWidget *window, const QPoint &global)
{
    // Has to exist before the cursor moves, or the event could pass unseen.
    MoveWatcher moves;
    // From outside the window first: the window system reports a move only
    // when the mouse goes somewhere else.
    const QPoint away = window->frameGeometry().bottomRight() + QPoint(40, 40);
    QCursor::setPos(away);
    QTRY_COMPARE(QCursor::pos(), away);
    QCursor::setPos(global);
    // Waits for the move event itself, not just for the cursor's position, since the widgets learn
    // of the mouse only through the event.
    QTRY_COMPARE(moves.lastAt, global);
}

void tst_CardsUnderAStillMouse::cardUnderTheMouseTakesTheClick_data()
{
    // The columns hold plain ints, the list being an index into cardLists(), so no custom type
    // needs registering with Qt.
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("motion");
    // Wheel notches, or scroll bar steps.
    QTest::addColumn<int>("steps");
    const QVector<CardList> lists = cardLists();
    for (int i = 0; i < lists.size(); ++i) {
        // Keeps the bytes alive for as long as the pointer taken from them is used.
        const QByteArray utf8 = lists.at(i).name.toUtf8();
        const char *name = utf8.constData();
        // Three wheel rows and one for each other motion make six per list, 42 for the seven
        // lists.
        for (int notches = 1; notches <= 3; ++notches)
            QTest::addRow("%s, wheel %d", name, notches) << i << int(Motion::Wheel) << notches;
        QTest::addRow("%s, scroll bar", name) << i << int(Motion::ScrollBar) << 1;
        QTest::addRow("%s, page appended", name) << i << int(Motion::PageAppended) << 0;
        QTest::addRow("%s, resize", name) << i << int(Motion::Resize) << 0;
    }
}

void tst_CardsUnderAStillMouse::cardUnderTheMouseTakesTheClick()
{
    QFETCH(int, list);
    QFETCH(int, motion);
    QFETCH(int, steps);
    const CardList cards = cardLists().at(list);
    const bool appended = Motion(motion) == Motion::PageAppended;
    // A page appended comes under a mouse resting below a short first page.
    const int firstRows = appended ? 2 : 12;
    // Must come before make(), which already triggers the request for page 1.
    servePages(cards, firstRows, 10);
    // Set up before the page exists, so it is in place when the first request goes out.
    AnswerProbe answers(m_service);
    std::unique_ptr<QWidget> page = cards.make();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    RowWidgetView *view = cards.viewName.isEmpty() ? page->findChild<RowWidgetView *>()
                                                   : page->findChild<RowWidgetView *>(cards.viewName);
    QVERIFY(view);
    QTRY_COMPARE(view->rowCount(), firstRows);
    // The short first page leaves the view unfilled: page 2 is asked for
    // at once, and held.
    if (appended)
        QTRY_COMPARE(pageRequests(cards).size(), 2);
    else
        QVERIFY(answers.waitForAll());
    QScrollArea *area = outerArea(view);
    QVERIFY(area);
    QScrollBar *bar = area->verticalScrollBar();
    // The cards must overflow the area by more than 300 pixels, so that there is distance to
    // scroll.
    if (!appended)
        QTRY_VERIFY(bar->maximum() > 300);

    // The mouse rests in the middle of the scroll area, or below the short
    // first page.
    QPoint at = area->viewport()->rect().center();
    if (appended) {
        // Takes the bottom edge of the last card in the area's coordinates and goes 60 pixels
        // further down. If the cards end at 200, the mouse rests at 260, where page 2 will put a
        // card; the area must then be taller than 270.
        const int below = view->mapTo(area->viewport(), QPoint(0, view->rowsHeight())).y() + 60;
        QVERIFY2(below < area->viewport()->height() - 10, "the first page leaves no room below it");
        at.setY(below);
    }
    const QPoint global = area->viewport()->mapToGlobal(at);
    putMouse(page.get(), global);
    // A failed check inside putMouse() returns only from that function, so the test has to stop
    // here by itself.
    if (QTest::currentTestFailed())
        return;

    switch (Motion(motion)) {
    case Motion::Wheel:
        // The negative count turns the wheel so that the page scrolls down, which the check on the
        // bar's value confirms.
        turnWheel(area->viewport(), -steps);
        break;
    case Motion::ScrollBar:
        // Moves the page through the bar's own action, so no mouse or wheel event accompanies the
        // scrolling.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Motion::PageAppended:
        // One permit frees exactly one held reply; the view then grows from 2 cards to 12.
        m_gate->release();
        QTRY_COMPARE(view->rowCount(), firstRows + 10);
        break;
    case Motion::Resize:
        // A narrower page wraps the texts differently, so card heights change and the cards shift
        // even if the bar stays at 0. An 800 by 500 page becomes 640 by 540.
        page->resize(page->width() - 160, page->height() + 40);
        break;
    }
    TestEnv::settle();
    // If the cursor had moved, the hover found below would say nothing about a still mouse.
    QCOMPARE(QCursor::pos(), global);
    if (!appended)
        QVERIFY(bar->value() > 0 || Motion(motion) == Motion::Resize);

    // The rows stay drawn: the view holds the live card, no card per row.
    QVERIFY2(view->rowWidgetCount() <= 1, qPrintable(QString::number(view->rowWidgetCount())));

    const QPoint inView = view->viewport()->mapFromGlobal(global);
    // The point has to lie inside the card's rectangle as well as belong to a row.
    const QModelIndex under = view->indexAt(inView);
    QVERIFY2(under.isValid() && view->widgetRect(under).contains(inView), "no card under the mouse");
    // childAt() returns the innermost widget, perhaps a label, so the climb to the card follows.
    // Null means there is no live widget here, only a painted row.
    QWidget *card = view->viewport()->childAt(inView);
    card = card ? rowWidgetOf(view, card) : nullptr;
    QVERIFY2(card, "the card under the mouse is only drawn");
    // The live card must cover its row exactly; one left at its place from before the motion fails
    // here.
    QCOMPARE(card->geometry(), view->widgetRect(under));
    // It shows the hover look; no other card does.
    QTRY_VERIFY(card->underMouse());
    // Direct children only, because the widgets inside the hovered card may rightly be under the
    // mouse too.
    for (QWidget *other : view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != card)
            QVERIFY(!other->underMouse());
    }

    // The click, where the mouse is, as the window system delivers it.
    ClickCatcher clicks(view);
    QWidget *window = page->window();
    // Clicks on the window instead of the card, so Qt's own search for the widget at that point
    // decides who receives it. Clicking the card directly would prove nothing.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(global));
    // One entry for the press and one for the release. Both must name the same card, so a card
    // swapped between them is caught.
    QCOMPARE(clicks.reached.size(), 2);
    for (const QPointer<QWidget> &reached : qAsConst(clicks.reached))
        QCOMPARE(reached.data(), card);
}

// Creates the QApplication that widgets need and runs the test slots. The moc file is included
// afterwards because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(tst_CardsUnderAStillMouse)
#include "tst_CardsUnderAStillMouse.moc"
