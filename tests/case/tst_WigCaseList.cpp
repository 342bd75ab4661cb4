/*
 * Exercises WigCaseList and its card widget WigCaseShowItem against a fake service, with some
 * tests driving a whole list and others a card on its own. Showing a list first fetches the
 * categories, then requests cases for the ticked one, and scrolling to the bottom fetches further
 * pages. The rows live in a model and are painted; a real card widget is placed over the row under
 * the mouse, and its signals are passed on by the list. Helpers build replies whose case ids
 * encode category or keyword, page and row, so a test can tell from the ids which reply is on
 * screen. The default routes and the request log are renewed before each test, while the sandbox
 * and the user stay for the whole run.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "LookFaults.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/WigCaseList.h"
#include "case/WigCaseShowItem.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <functional>
#include <memory>

namespace {

// currentUser is true, so the logged-in user counts as the creator and may delete the case but not
// quit it. No top field is given, which leaves the case unpinned.
QJsonObject caseJson(const QString &id, const QString &name = QStringLiteral("案件"))
{
    return {{"lawCaseId", id}, {"name", name}, {"status", "2101"}, {"currentUser", true}};
}

// Ids are prefix, page number, dash and row: prefix "t2" on page 1 gives t21-0, t21-1 and so on. A
// count of 0 gives an empty list, used for the empty state.
QByteArray page(int pageNum, int totalPage, int count, const QString &prefix = QStringLiteral("c"))
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(caseJson(QStringLiteral("%1%2-%3").arg(prefix).arg(pageNum).arg(i)));
    return QJsonDocument(QJsonObject{{"list", list}, {"totalPage", totalPage}, {"pageNum", pageNum}})
        .toJson(QJsonDocument::Compact);
}

QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, so nothing has to be copied back. It must be open
    // before save() can write to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs action on the next modal dialog, whatever opens it.
void onNextModal(const std::function<void(QDialog *)> &action)
{
    // Has to be called before the click that opens the dialog, because that click blocks until the
    // dialog closes. The zero timer then fires inside the dialog's own event loop, when it is
    // already the active modal widget. If no dialog opens, the timer runs at the next event
    // processing and does nothing.
    QTimer::singleShot(0, qApp, [action] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            action(dialog);
    });
    // Keeps a test from hanging when action leaves the dialog open. The result -1 is neither
    // Accepted nor Rejected.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// A case under way with three reminders and a dynamic.
LawCaseNet::LawCase remindedCase()
{
    // The reminder count, the status and the two dates are filled in; the texts stay empty for
    // each test to supply.
    LawCaseNet::LawCase lawCase;
    lawCase.lawCaseId = "c9";
    lawCase.remindNum = 3;
    lawCase.status = "2101";
    lawCase.created = "2026-12-01";
    lawCase.dynamicBean.created = "2026-12-02 10:00:00";
    return lawCase;
}

// Whether card, as wide as in the list, shows lawCase on screen.
bool showCard(WigCaseShowItem &card, const LawCaseNet::LawCase &lawCase)
{
    // Fixed before the case goes in, so the card has one width both when it receives its texts and
    // when it is drawn.
    card.setFixedWidth(700);
    card.setCaseInfo(lawCase);
    card.show();
    // Visibility checks on child widgets need a shown card. False means the window was not exposed
    // within the time limit, so callers wrap the call in QVERIFY.
    return QTest::qWaitForWindowExposed(&card, TestEnv::waitMs);
}

} // namespace

// The case list and its cards against the fake service: the category bar,
// the requests and their pages, stale replies, and what each card shows,
// asks and emits.
class tst_WigCaseList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showLoadsCategoriesThenFirstPage();
    void emptyCategoryReplySendsNothing();
    void pagingFollowsTheReplies();
    void shortFirstPageAsksForMore();
    void emptyReplyShowsTheEmptyState();
    void tickedCategoryReloads();
    void onlyTheNewestSearchIsShown();
    void refusedRequestKeepsTheCards();
    void cardShowsTheCase();
    void longNamesEndInAnEllipsis();
    void cardOperations();
    void headImages();
    void rowsLookLikeTheCard();
    void oversizedTextsAreCut();

private:
    QVector<FakeService::Request> caseRequests() const
    {
        return m_service.requestsFor("lawCaseController", "getLawCaseList");
    }
    QVector<FakeService::Request> tagRequests() const
    {
        return m_service.requestsFor("lawCaseTagController", "getLawCaseTagList");
    }
    // Takes the place of the default set in init, so it has to be called before the list is shown
    // and asks for its categories.
    void serveTags(const QByteArray &body)
    {
        m_service.onAction("lawCaseTagController", "getLawCaseTagList", FakeService::Reply::json(body));
    }
    std::unique_ptr<WigCaseList> shownList();
    static QListView *view(WigCaseList &list) { return list.findChild<QListView *>("listView"); }
    // Counts the rows of the model, including those scrolled out of view.
    static int count(WigCaseList &list) { return view(list)->model()->rowCount(); }
    // The live card the list puts over the row under the mouse.
    static WigCaseShowItem *hoverRow(WigCaseList &list, int row)
    {
        QListView *listView = view(list);
        // The centre is in viewport coordinates, so the row should be scrolled into view first.
        // The move is delivered synchronously and needs no real pointer, so the card is expected
        // to be in place as soon as sendEvent returns.
        const QPoint centre = listView->visualRect(listView->model()->index(row, 0)).center();
        QMouseEvent move(QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(listView->viewport(), &move);
        // Cards that exist but are hidden are passed over; null means that none covers the row, so
        // callers check the result before using it.
        for (auto *card : listView->viewport()->findChildren<WigCaseShowItem *>()) {
            if (card->isVisible())
                return card;
        }
        return nullptr;
    }
    static QList<QToolButton *> tagButtons(WigCaseList &list)
    {
        // Looks only inside the container of the category bar, so tool buttons elsewhere in the
        // list are not counted.
        return list.findChild<QWidget *>("scrollAreaWidgetContents_2")->findChildren<QToolButton *>();
    }
    // The model gives the case id under Qt::UserRole. Ids come in row order, so comparing the
    // whole list also checks the order.
    static QStringList shownIds(WigCaseList &list)
    {
        QStringList ids;
        QAbstractItemModel *model = view(list)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row, 0).data(Qt::UserRole).toString();
        return ids;
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    // Created once in initTestCase and kept for the whole run; init renews just the routes and the
    // log.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigCaseList::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    Global::instance()->setUserInfo(user);
}

void tst_WigCaseList::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    serveTags(R"({"list":[{"tagId":"t1","name":"全部"},{"tagId":"t2","name":"诉讼业务"}]})");
    // Three pages of 12 cases. A fresh load asks for page 0 and is answered as page 1; later pages
    // are echoed as asked. The category id becomes the prefix, so the first row under t2 is t21-0.
    m_service.onAction("lawCaseController", "getLawCaseList", [](const FakeService::Request &request) {
        const int pageNum = request.field("pageNum").toInt();
        return FakeService::Reply::json(page(pageNum == 0 ? 1 : pageNum, 3, 12, request.field("tagId")));
    });
}

void tst_WigCaseList::cleanupTestCase()
{
    m_service.stop();
}

// The manage value is set before show(), since the first request has to carry it. At a height of
// 400 the 12 default rows overflow, which gives the paging tests a scroll bar to move.
std::unique_ptr<WigCaseList> tst_WigCaseList::shownList()
{
    auto list = std::make_unique<WigCaseList>();
    list->setCaseManage("1");
    list->resize(800, 400);
    list->show();
    return list;
}

void tst_WigCaseList::showLoadsCategoriesThenFirstPage()
{
    auto list = shownList();
    QTRY_COMPARE(caseRequests().size(), 1);
    // The case request waits for the category reply, so once it has arrived the category request
    // must be in the log as well.
    const FakeService::Request tags = tagRequests().first();
    QCOMPARE(tags.header("actionId"), QByteArray("0"));
    QCOMPARE(tags.field("tagType"), QString("0"));
    QCOMPARE(tags.field("advisoryUnitId"), QString());
    const QList<QToolButton *> buttons = tagButtons(*list);
    QCOMPARE(buttons.size(), 2);
    QVERIFY(buttons.at(0)->isCheckable());
    // The first category is ticked without a click, and its id t1 goes into the first case
    // request.
    QVERIFY(buttons.at(0)->isChecked());
    QVERIFY(!buttons.at(1)->isChecked());
    QCOMPARE(buttons.at(1)->text(), QString("诉讼业务"));

    const FakeService::Request first = caseRequests().first();
    QCOMPARE(first.field("allUserId"), QString("u1001"));
    // A fresh load asks for page 0, while the following pages are counted from the pageNum in the
    // reply.
    QCOMPARE(first.field("pageNum"), QString("0"));
    QCOMPARE(first.field("pageSize"), QString("12"));
    QCOMPARE(first.field("tagId"), QString("t1"));
    QCOMPARE(first.field("caseManage"), QString("1"));
    // The status sent when no search condition has been set on the list.
    QCOMPARE(first.field("status"), QString("2101"));
    QCOMPARE(first.field("order"), QString());
    QTRY_COMPARE(count(*list), 12);

    // Inside an advisory unit the unit's own categories.
    list->hide();
    // The unit takes effect with the next show, which fetches the categories anew with tagType 1
    // in place of 0 and then the cases.
    list->setAdvisoryUnitId("au1");
    list->show();
    QTRY_COMPARE(tagRequests().size(), 2);
    QCOMPARE(tagRequests().last().field("tagType"), QString("1"));
    QCOMPARE(tagRequests().last().field("advisoryUnitId"), QString("au1"));
    QTRY_COMPARE(caseRequests().size(), 2);
    QCOMPARE(caseRequests().last().field("advisoryUnitId"), QString("au1"));
}

void tst_WigCaseList::emptyCategoryReplySendsNothing()
{
    serveTags(R"({"list":[]})");
    // Created before the list is shown, so the category answer falls within what the probe
    // watches.
    AnswerProbe answers(m_service);
    auto list = shownList();
    QTRY_COMPARE(tagRequests().size(), 1);
    // That nothing was sent cannot be polled for, so the log is read only after the traffic has
    // come to rest.
    QVERIFY(answers.waitForQuiet());
    QVERIFY(caseRequests().isEmpty());
    QVERIFY(tagButtons(*list).isEmpty());
    QCOMPARE(count(*list), 0);
}

void tst_WigCaseList::pagingFollowsTheReplies()
{
    auto list = shownList();
    QTRY_COMPARE(count(*list), 12);
    QScrollBar *bar = view(*list)->verticalScrollBar();
    // The range of the bar is worked out after the rows are laid out, so it may still be 0 when
    // the count is already right.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(caseRequests().size(), 2);
    // The first request said 0, but its reply said page 1, and the next request continues from
    // there with 2.
    QCOMPARE(caseRequests().last().field("pageNum"), QString("2"));
    QTRY_COMPARE(count(*list), 24);
    // Waits until the new rows have stretched the range. Before that the bar already stands at its
    // maximum, setting the same value would emit no change, and the third page would never be
    // asked for.
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());
    QTRY_COMPARE(caseRequests().size(), 3);
    QCOMPARE(caseRequests().last().field("pageNum"), QString("3"));
    QTRY_COMPARE(count(*list), 36);
    // Cards follow the view's width; the view never scrolls sideways.
    list->resize(600, 400);
    QListView *listView = view(*list);
    // Row 35 is the last of 3 times 12. Its width is polled because the layout follows the resize
    // with a delay; after that the first row can be compared directly.
    QTRY_COMPARE(listView->visualRect(listView->model()->index(35, 0)).width(),
                 listView->viewport()->width());
    QCOMPARE(listView->visualRect(listView->model()->index(0, 0)).width(), listView->viewport()->width());
    QVERIFY(!listView->horizontalScrollBar()->isVisible());
    // The card under the mouse follows the width too.
    bar->setValue(0);
    // Row 0 has to be in view before it can be hovered, so the bar goes back to the top first.
    WigCaseShowItem *hovered = hoverRow(*list, 0);
    QVERIFY(hovered);
    QCOMPARE(hovered->width(), listView->viewport()->width());
    // The last page asks for nothing more.
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());
    TestEnv::settle(300);
    // The third reply named page 3 of 3, so reaching the bottom again must leave the count at 3.
    QCOMPARE(caseRequests().size(), 3);
}

void tst_WigCaseList::shortFirstPageAsksForMore()
{
    m_service.onAction("lawCaseController", "getLawCaseList", [](const FakeService::Request &request) {
        // Turns the initial page 0 into 1. Page 1 has 2 cases and page 2 has 12.
        const int pageNum = std::max(1, request.field("pageNum").toInt());
        return FakeService::Reply::json(page(pageNum, 2, pageNum == 1 ? 2 : 12));
    });
    auto list = shownList();
    // Nothing scrolls here: two cases do not fill the view, so the list has to fetch page 2 by
    // itself. Without that no scroll bar would appear and page 2 would be out of reach.
    QTRY_COMPARE(caseRequests().size(), 2);
    QCOMPARE(caseRequests().last().field("pageNum"), QString("2"));
    // 2 from the short page and 12 from the next. Page 2 is the last, so no third request may
    // follow.
    QTRY_COMPARE(count(*list), 14);
    TestEnv::settle(300);
    QCOMPARE(caseRequests().size(), 2);
}

void tst_WigCaseList::emptyReplyShowsTheEmptyState()
{
    auto list = shownList();
    QTRY_COMPARE(count(*list), 12);
    QVERIFY(view(*list)->isVisible());
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page(1, 0, 0)));
    // Of the strings, the first is sent as the status and the last as the keyword; the closing
    // true makes the list load at once.
    list->setSearchCondition("2102", "", "", "", "无此案件", true);
    QTRY_VERIFY(!view(*list)->isVisible());
    QCOMPARE(count(*list), 0);
    // The view has changed in answer to the reply, so the last request in the log is already the
    // one for this search.
    QCOMPARE(caseRequests().last().field("keyword"), QString("无此案件"));
    QCOMPARE(caseRequests().last().field("status"), QString("2102"));
    // The empty state must be reversible: the next reply with cases brings the view back.
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page(1, 1, 3)));
    list->setSearchCondition("2101", "", "", "", "", true);
    QTRY_VERIFY(view(*list)->isVisible());
    QCOMPARE(count(*list), 3);
}

void tst_WigCaseList::tickedCategoryReloads()
{
    auto list = shownList();
    QTRY_COMPARE(count(*list), 12);
    QScrollBar *bar = view(*list)->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(count(*list), 24);
    // This category is already ticked, and clicking it still reloads from page 0. The reply
    // replaces the 24 rows with 12 and is not appended to them.
    tagButtons(*list).at(0)->click();
    QTRY_COMPARE(caseRequests().size(), 3);
    QCOMPARE(caseRequests().last().field("pageNum"), QString("0"));
    QCOMPARE(caseRequests().last().field("tagId"), QString("t1"));
    QTRY_COMPARE(count(*list), 12);
    tagButtons(*list).at(1)->click();
    QTRY_COMPARE(caseRequests().size(), 4);
    QCOMPARE(caseRequests().last().field("tagId"), QString("t2"));
    // value(0) gives an empty string while the list has no rows, so polling during the reload
    // simply tries again.
    QTRY_COMPARE(shownIds(*list).value(0), QString("t21-0"));
}

void tst_WigCaseList::onlyTheNewestSearchIsShown()
{
    auto list = shownList();
    QTRY_COMPARE(count(*list), 12);
    // Earlier keywords are answered later.
    m_service.onAction("lawCaseController", "getLawCaseList", [](const FakeService::Request &request) {
        const QString keyword = request.field("keyword");
        FakeService::Reply reply = FakeService::Reply::json(page(1, 1, 2, keyword));
        // Delays of 600, 300 and 0 ms make the answers arrive in the reverse order of the
        // searches: abc, then ab, then a.
        reply.delayMs = keyword == "a" ? 600 : keyword == "ab" ? 300 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    list->setSearchCondition("2101", "", "", "", "a", true);
    list->setSearchCondition("2101", "", "", "", "ab", true);
    list->setSearchCondition("2101", "", "", "", "abc", true);
    QTRY_COMPARE(count(*list), 2);
    // The newest result is already on screen. The test still waits for the two late answers,
    // because they are the ones that could wrongly replace it.
    QVERIFY(answers.waitForAll());
    // Prefix abc, page 1, rows 0 and 1; a late answer would show up as ab1-0 or a1-0.
    QCOMPARE(shownIds(*list), (QStringList{"abc1-0", "abc1-1"}));
}

void tst_WigCaseList::refusedRequestKeepsTheCards()
{
    auto list = shownList();
    QTRY_COMPARE(count(*list), 12);
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json("{}", 500));
    // Cleared so that the wait below can be met only by the tip from this failure.
    TipProbe::clearTip();
    QScrollBar *bar = view(*list)->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络错误"));
    QVERIFY(!TipProbe::busyIndicatorVisible());
    // The failed request was for a further page, so the rows of the first page must remain, and
    // the category bar with them.
    QCOMPARE(count(*list), 12);
    QCOMPARE(tagButtons(*list).size(), 2);
}

void tst_WigCaseList::longNamesEndInAnEllipsis()
{
    // 60 characters, used for five texts at once so that they compete for the width of the card.
    const QString longText = QStringLiteral("浙江省杭州市西湖区人民法院民事审判第一庭").repeated(3);
    LawCaseNet::LawCase lawCase = remindedCase();
    lawCase.name = longText;
    lawCase.proxyName = longText;
    lawCase.stageLinkName = longText;
    lawCase.dynamicBean.lawyerName = longText;
    lawCase.dynamicBean.content = longText;
    WigCaseShowItem card;
    QVERIFY(showCard(card, lawCase));
    QLabel *lawyer = card.findChild<QLabel *>("label_itemLawyer");
    QLabel *count = card.findChild<QLabel *>("label_itemCaseDynamicCount");
    // As drawn in the list, and under the mouse with its buttons shown.
    for (const bool hovered : {false, true}) {
        // The second round matters because the operation buttons take room from the texts. The
        // pause lets the layout catch up before the labels are measured.
        if (hovered) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(&card, &enter);
            TestEnv::settle();
        }
        // Labels that are hidden are skipped. The message names the label and the round, as the
        // loop alone would not tell which one failed.
        for (const QLabel *label : card.findChildren<QLabel *>()) {
            if (label->isVisible())
                QVERIFY2(
                    !LookFaults::cutsItsText(label),
                    qPrintable(label->objectName() + (hovered ? QStringLiteral(", hovered") : QString())));
        }
        // The reminder count stays whole, inside the card.
        QCOMPARE(count->text(), QString("3条"));
        // The count must not be shortened, so it gets at least its preferred width. Its right
        // edge, mapped into the card, may not pass the card's own.
        QVERIFY(count->width() >= count->sizeHint().width());
        QVERIFY(count->mapTo(&card, QPoint(count->width(), 0)).x() <= card.width());
        // U+2026 is the ellipsis. The label's text itself is shortened; the full name is not left
        // for the painting to cut.
        QVERIFY2(lawyer->text().endsWith(QChar(0x2026)), qPrintable(lawyer->text()));
    }
}

void tst_WigCaseList::cardShowsTheCase()
{
    LawCaseNet::LawCase lawCase = remindedCase();
    lawCase.name = "张三与李四民间借贷纠纷一案的很长很长很长很长很长很长很长很长很长很长很长的名称";
    lawCase.proxyName = "陈建国";
    lawCase.stageLinkName = "开庭";
    lawCase.joinCase = "1";
    lawCase.top = 1;
    lawCase.dynamicBean.content = "更新了环节";
    WigCaseShowItem card;
    QVERIFY(showCard(card, lawCase));
    const auto label = [&](const char *name) {
        return card.findChild<QLabel *>(name);
    };
    const auto button = [&](const char *name) {
        return card.findChild<QPushButton *>(name);
    };
    QCOMPARE(label("label_itemCaseMandator")->text(), QString("陈建国"));
    QCOMPARE(label("label_itemCaseDynamic")->text(), QString("开庭"));
    QCOMPARE(label("label_itemCaseDynamicCount")->text(), QString("3条"));
    QVERIFY(label("label_itemCaseDynamicCount")->isVisible());
    QVERIFY(label("label_caseJoinIcon")->isVisible());
    QVERIFY(label("label_itemCaseName")->text().endsWith(QChar(0x2026)));
    // Both buttons offer the opposite of the current state: 2101 offers to end the case and 2102
    // to resume it, top 1 offers to unpin and top 0 to pin.
    QCOMPARE(button("pushButton_itemEndCase")->toolTip(), QString("结案"));
    QCOMPARE(button("pushButton_topCase")->toolTip(), QString("取消置顶"));
    QCOMPARE(card.findChild<QFrame *>("frame_caseItem")->property("top").toBool(), true);

    // Hovering shows the operations in place of the dynamic's time.
    QVERIFY(!card.findChild<QFrame *>("frame_caseOperation")->isVisible());
    // Enter and Leave are sent directly, so the result does not depend on where the real pointer
    // is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&card, &enter);
    QVERIFY(card.findChild<QFrame *>("frame_caseOperation")->isVisible());
    QVERIFY(!label("label_caseDynamicTime")->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&card, &leave);
    QVERIFY(label("label_caseDynamicTime")->isVisible());

    lawCase.remindNum = 0;
    lawCase.joinCase = "0";
    lawCase.status = "2102";
    lawCase.top = 0;
    // The same card receives a second case, so whatever the first one switched on must be switched
    // off again: the count with its icon, the join icon and both tooltips.
    card.setCaseInfo(lawCase);
    QVERIFY(!label("label_itemCaseDynamicCount")->isVisible());
    QVERIFY(!label("label_caseDynamicCountIcon")->isVisible());
    QVERIFY(!label("label_caseJoinIcon")->isVisible());
    QCOMPARE(button("pushButton_itemEndCase")->toolTip(), QString("恢复"));
    QCOMPARE(button("pushButton_topCase")->toolTip(), QString("置顶"));
    QVERIFY(button("pushButton_itemEndCase")->isEnabled());
    // Neither 2101 nor 2102, so there is no opposite state to offer and the button is disabled.
    lawCase.status = "";
    card.setCaseInfo(lawCase);
    QVERIFY(!button("pushButton_itemEndCase")->isEnabled());

    // A click on a card of the list opens the case's details.
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page(1, 1, 1)));
    auto list = shownList();
    QTRY_COMPARE(count(*list), 1);
    QSignalSpy opened(list.get(), &WigCaseList::signalCaseBaseInfo);
    // No row has been hovered yet, so this click goes to the view itself. The point (20, 20) lies
    // within the first row.
    QTest::mouseClick(view(*list)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(opened.size(), 1);
    // Under the mouse, the row's live card takes the click.
    WigCaseShowItem *hovered = hoverRow(*list, 0);
    QVERIFY(hovered);
    QTest::mouseClick(hovered, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // One more signal and not two: a click on the live card must not be reported by the view as
    // well.
    QCOMPARE(opened.size(), 2);
    opened.removeLast();
    QCOMPARE(opened.first().at(0).toString(), QString("c1-0"));
    QCOMPARE(opened.first().at(1).value<Common::ShowCasePage>(), Common::CasePageDetails);
    QCOMPARE(opened.first().at(2).toBool(), false);
}

void tst_WigCaseList::cardOperations()
{
    LawCaseNet::LawCase lawCase;
    lawCase.lawCaseId = "c9";
    lawCase.status = "2101";
    lawCase.top = 1;
    lawCase.currentUser = true;
    WigCaseShowItem card;
    // The card is never shown in this test; click() works on a hidden button as long as it is
    // enabled.
    card.setCaseInfo(lawCase);
    QSignalSpy operations(&card, &WigCaseShowItem::signalCaseOperation);
    QSignalSpy ended(&card, &WigCaseShowItem::signalendCase);
    QSignalSpy topped(&card, &WigCaseShowItem::signalTopping);
    const auto click = [&](const char *name) {
        card.findChild<QPushButton *>(name)->click();
    };

    QString asked;
    // asked is captured by reference and filled while the click is blocked in the message box, so
    // it can be compared right after the click returns.
    onNextModal([&](QDialog *box) {
        asked = box->findChild<QLabel *>("label_text")->text();
        box->accept();
    });
    click("pushButton_deleteCase");
    QCOMPARE(asked, QString("一旦删除该案件,其相关资料都会一并被删除,您确定要删除吗?"));
    QCOMPARE(operations.size(), 1);
    // The first argument is the kind of operation: 3 for delete, 5 for quit, 0 for modify and 1
    // for adding lawyers.
    QCOMPARE(operations.first().at(0).toInt(), 3);

    TipProbe::clearTip();
    click("pushButton_quitCase");
    QCOMPARE(TipProbe::lastTip(), QString("您是本案件的创建人，不能退出此案件!"));
    // The creator gets just a tip: the count stays at 1, and no box is opened.
    QCOMPARE(operations.size(), 1);

    click("pushButton_topCase");
    // The signal carries the wanted state and not the current one: top is 1 here, so the click
    // asks for 0, and further down top 0 asks for 1.
    QCOMPARE(topped.first().at(1).toInt(), 0);

    onNextModal([](QDialog *box) { box->accept(); });
    click("pushButton_itemEndCase");
    QCOMPARE(ended.size(), 1);
    // The new status is sent along, from 2101 to 2102, and only after the box has been accepted.
    // The rejected box that follows leaves the count at 1.
    QCOMPARE(ended.first().at(1).toString(), QString("2102"));
    onNextModal([](QDialog *box) { box->reject(); });
    click("pushButton_itemEndCase");
    QCOMPARE(ended.size(), 1);

    // From here on the user is not the creator, which swaps the rules: deleting is refused with a
    // tip and quitting becomes possible.
    lawCase.currentUser = false;
    lawCase.top = 0;
    card.setCaseInfo(lawCase);
    TipProbe::clearTip();
    bool boxShown = false;
    onNextModal([&](QDialog *box) {
        boxShown = true;
        box->reject();
    });
    click("pushButton_deleteCase");
    QCOMPARE(TipProbe::lastTip(), QString("您不是创建者，无法对该案件进行删除"));
    // Lets the waiting timer run while no dialog is open. Left in the queue, it would fire inside
    // the quit box below and reject it.
    TestEnv::settle(50);
    QVERIFY(!boxShown);
    onNextModal([](QDialog *box) { box->accept(); });
    click("pushButton_quitCase");
    QCOMPARE(operations.size(), 2);
    QCOMPARE(operations.last().at(0).toInt(), 5);
    click("pushButton_topCase");
    QCOMPARE(topped.last().at(1).toInt(), 1);
    click("pushButton_itemModifyCase");
    click("pushButton_addCaseLawyer");
    // Indexes 0 and 1 are the delete and the quit from above, so these two are the third and
    // fourth signals.
    QCOMPARE(operations.at(2).at(0).toInt(), 0);
    QCOMPARE(operations.at(3).at(0).toInt(), 1);

    // The list relays the cards' operations under its own signals.
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page(1, 1, 1)));
    auto list = shownList();
    QTRY_COMPARE(count(*list), 1);
    WigCaseShowItem *shown = hoverRow(*list, 0);
    QVERIFY(shown);
    // The live card must hold the data of the row it covers, as its signals are about that case.
    QCOMPARE(shown->caseInfo().lawCaseId, QString("c1-0"));
    QSignalSpy modify(list.get(), &WigCaseList::signalModify);
    QSignalSpy topping(list.get(), &WigCaseList::signalTopping);
    QSignalSpy cluster(list.get(), &WigCaseList::signalCluster);
    shown->findChild<QPushButton *>("pushButton_itemModifyCase")->click();
    shown->findChild<QPushButton *>("pushButton_topCase")->click();
    onNextModal([](QDialog *box) { box->accept(); });
    shown->findChild<QPushButton *>("pushButton_itemEndCase")->click();
    QCOMPARE(modify.size(), 1);
    // The reply has no top field, so the case counts as unpinned and the click asks for 1.
    QCOMPARE(topping.first().at(1).toInt(), 1);
    QCOMPARE(cluster.first().at(1).toString(), QString("2102"));
}

void tst_WigCaseList::headImages()
{
    // A random name keeps the test apart from files that earlier runs may have left in the cache.
    const QString author = "t" + QUuid::createUuid().toString(QUuid::Id128);
    // The file in the cache is named after the user id and not after the picture's address.
    const QString cached = cacheDir(DIR_HEAD_IMAGE) + author + ".png";
    m_service.serveFile("/heads/" + author + ".png", pngBytes());
    LawCaseNet::LawCase lawCase;
    lawCase.lawCaseId = "c9";
    lawCase.dynamicBean.content = "更新";
    lawCase.dynamicBean.allUserId = author;
    lawCase.dynamicBean.headUrl = m_service.url("/heads/" + author + ".png");

    // Missing: fetched once and shown.
    {
        WigCaseShowItem card;
        card.setCaseInfo(lawCase);
        QTRY_VERIFY(QFile::exists(cached));
    }
    int fetches = 0;
    // The comparison adds 1 for a matching path and 0 otherwise, so requests for other paths are
    // left out.
    for (const FakeService::Request &request : m_service.requests())
        fetches += request.path == "/heads/" + author + ".png";
    QCOMPARE(fetches, 1);

    // Cached: shown without a fetch.
    m_service.clearRequests();
    {
        WigCaseShowItem card;
        card.setCaseInfo(lawCase);
        QTRY_VERIFY(!card.findChild<QLabel *>("label_caseLawyerIcon")->pixmap(Qt::ReturnByValue).isNull());
        // A fetch the card should not have started would be on its way now.
        TestEnv::settle();
    }
    // Counts requests of any kind since the log was cleared, after a pause in which a fetch would
    // have shown up.
    QCOMPARE(m_service.requestCount(), 0);
    // Removed so that the next card finds no picture and has a reason to fetch one.
    QFile::remove(cached);

    // A name that climbs out of the cache folder writes nothing.
    lawCase.dynamicBean.allUserId = "../" + author;
    {
        WigCaseShowItem card;
        card.setCaseInfo(lawCase);
        TestEnv::settle(300);
    }
    // The path the name would lead to: the parent of the cache folder.
    QVERIFY(!QFile::exists(QDir(cacheDir(DIR_HEAD_IMAGE)).filePath("../" + author + ".png")));
    QFile::remove(cached);

    // A picture the service does not have leaves the default one.
    lawCase.dynamicBean.allUserId = author;
    lawCase.dynamicBean.headUrl = m_service.url("/heads/none.png");
    {
        WigCaseShowItem card;
        card.setCaseInfo(lawCase);
        QTRY_VERIFY(m_service.requestCount() > 0);
        // A failed fetch says nothing the card would show.
        TestEnv::settle(200);
        // The answer to a failed fetch must not be stored as a picture, or later cards would take
        // it for the cached one.
        QVERIFY(!QFile::exists(cached));
        QVERIFY(!card.findChild<QLabel *>("label_caseLawyerIcon")->pixmap(Qt::ReturnByValue).isNull());
    }
}

void tst_WigCaseList::rowsLookLikeTheCard()
{
    // The same case is given twice, as a struct for the single card and as JSON for the list. A
    // field changed in one has to be changed in the other, or the pictures differ.
    LawCaseNet::LawCase lawCase;
    lawCase.lawCaseId = "c1-0";
    lawCase.name = "案件甲";
    lawCase.proxyName = "陈建国";
    lawCase.stageLinkName = "开庭";
    lawCase.remindNum = 2;
    lawCase.top = 1;
    lawCase.status = "2101";
    lawCase.created = "2026-12-01";
    QJsonObject one = caseJson("c1-0", "案件甲");
    one["proxyName"] = "陈建国";
    one["stageLinkName"] = "开庭";
    one["remindNum"] = 2;
    one["top"] = 1;
    one["created"] = "2026-12-01";
    m_service.onAction(
        "lawCaseController", "getLawCaseList",
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"list", QJsonArray{one}}, {"totalPage", 1}, {"pageNum", 1}})
                .toJson(QJsonDocument::Compact)));
    auto list = shownList();
    QTRY_COMPARE(count(*list), 1);
    QListView *listView = view(*list);
    const QRect row = listView->visualRect(listView->model()->index(0, 0));

    // Cards stand on a white ground in the program's style.
    qApp->setStyleSheet(QStringLiteral("#frame_caseItem { background-color: white; }"));
    WigCaseShowItem card;
    // As wide as the row, because the layout and the shortening of texts depend on the width.
    card.setFixedWidth(row.width());
    card.setCaseInfo(lawCase);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card, TestEnv::waitMs));
    auto *frame = card.findChild<QFrame *>("frame_caseItem");
    // The frame's place within the card. Moved by the row's top left corner it gives the same area
    // in the viewport, so both grabs cover the frame alone.
    const QRect inCard(frame->mapTo(&card, QPoint(0, 0)), frame->size());
    const QImage drawn = listView->viewport()->grab(inCard.translated(row.topLeft())).toImage();
    const QImage expected = card.grab(inCard).toImage();
    // Taken back before the comparison, since a failing QCOMPARE returns at once and would leave
    // the style in force for the tests that follow.
    qApp->setStyleSheet(QString());
    // An exact comparison of pixels, so the painted row and the widget must be drawn alike down to
    // the last detail.
    QCOMPARE(drawn, expected);
}

void tst_WigCaseList::oversizedTextsAreCut()
{
    // A name of megabytes and a long page: rows keep a card's worth of text.
    const QString huge(4 * 1024 * 1024, QChar(0x6848));
    m_service.onAction("lawCaseController", "getLawCaseList", [&huge](const FakeService::Request &) {
        QJsonArray list;
        // All 2000 cases come in one reply despite the page size of 12, and just the first has the
        // huge name of 4,194,304 characters.
        for (int i = 0; i < 2000; ++i)
            list.append(caseJson(QStringLiteral("big-%1").arg(i), i == 0 ? huge : QStringLiteral("案件")));
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"list", list}, {"totalPage", 1}, {"pageNum", 1}})
                .toJson(QJsonDocument::Compact));
    });
    auto list = shownList();
    // Parsing and filling in this reply takes longer than the usual wait, hence the limit of 60
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(count(*list), 2000, 60000);
    const QString shown = view(*list)->model()->index(0, 0).data(Qt::DisplayRole).toString();
    QVERIFY(shown.size() <= 512);
    // The shortened text must be an unchanged beginning of the name, with nothing added at the
    // cut.
    QVERIFY(huge.startsWith(shown));
    // Only the live card is a widget tree.
    QCOMPARE(view(*list)->viewport()->findChildren<WigCaseShowItem *>().size(), 1);
}

// Creates the QApplication that the widgets and the qApp calls need, then runs the private slots
// in the order of their declaration.
QTEST_MAIN(tst_WigCaseList)
#include "tst_WigCaseList.moc"
