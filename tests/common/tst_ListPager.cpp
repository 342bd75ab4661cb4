#include "TestTimeouts.h"
#include "WheelTurn.h"
#include "common/ListPager.h"
#include "common/ScrollHold.h"

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// What the pager sent, in order.
struct PagerAsks
{
    QVector<int> pages;
    QStringList tokens;

    QString pageList() const
    {
        QStringList texts;
        for (int page : pages)
            texts << QString::number(page);
        return texts.join(QLatin1Char(' '));
    }
};

// A list in miniature: rows of 30 px in a view 200 px high (six rows fill
// it), with the rows of every page the pager asks for coming back at once.
// The view sits on a page of a stack, as lists on tabs and stacked pages do.
class PagedViewFixture
{
public:
    enum Kind
    {
        Table,
        List,
        Area
    };

    explicit PagedViewFixture(Kind kind) : m_kind(kind)
    {
        if (kind == Area) {
            auto *area = new QScrollArea;
            area->setWidgetResizable(true);
            auto *content = new QWidget;
            m_column = new QVBoxLayout(content);
            m_column->setContentsMargins(0, 0, 0, 0);
            m_column->setSpacing(0);
            m_column->addStretch();
            area->setWidget(content);
            m_view = area;
        } else {
            m_model = new QStandardItemModel(0, 1);
            QAbstractItemView *view =
                kind == Table ? static_cast<QAbstractItemView *>(new QTableView) : new QListView;
            if (auto *table = qobject_cast<QTableView *>(view))
                table->verticalHeader()->setDefaultSectionSize(30);
            else
                static_cast<QListView *>(view)->setUniformItemSizes(true);
            view->setModel(m_model);
            m_model->setParent(view);
            m_view = view;
        }
        // The view keeps the size it is given: the page has no layout.
        auto *page = new QWidget;
        m_view->setParent(page);
        m_stack->addWidget(page);
        m_stack->addWidget(new QWidget);
        m_stack->resize(320, 400);
        m_view->resize(300, 200);
        pager.setRequest(nullptr, [this](int page, const QString &token) {
            asks.pages << page;
            asks.tokens << token;
        });
        pager.follow(m_view);
    }

    // Answers the request that is out with rows rows of page page.
    void answer(int page, int totalPage, int rows)
    {
        QVERIFY(pager.accept(asks.tokens.last()));
        pager.received(page, totalPage);
        for (int i = 0; i < rows; ++i)
            addRow(QStringLiteral("%1-%2").arg(page).arg(i));
    }
    // Answers the request that is out without its page.
    void refuse() { QVERIFY(pager.accept(asks.tokens.last())); }
    void lose() { pager.failed(asks.tokens.last()); }

    void show()
    {
        m_stack->setCurrentIndex(0);
        m_stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_stack.get()));
    }
    // Another page of the stack comes to the front: the view is hidden
    // with its page, not by itself.
    void hidePage() { m_stack->setCurrentIndex(1); }
    QAbstractScrollArea *view() const { return m_view; }
    QScrollBar *scrollBar() const { return m_view->verticalScrollBar(); }

    ListPager pager;
    PagerAsks asks;

private:
    void addRow(const QString &text)
    {
        if (m_kind == Area) {
            auto *row = new QLabel(text);
            row->setFixedHeight(30);
            m_column->insertWidget(m_column->count() - 1, row);
            // At once, as a list's rows count in its content's height.
            row->show();
            return;
        }
        auto *item = new QStandardItem(text);
        item->setSizeHint(QSize(100, 30));
        m_model->appendRow(item);
    }

    Kind m_kind;
    std::unique_ptr<QStackedWidget> m_stack = std::make_unique<QStackedWidget>();
    QAbstractScrollArea *m_view = nullptr;
    QStandardItemModel *m_model = nullptr;
    QVBoxLayout *m_column = nullptr;
};

} // namespace

// The one pager of every paged list: which page it asks for after each
// outcome, which replies it takes, and when its view makes it ask.
class tst_ListPager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outcomes_data();
    void outcomes();
    void viewAsksWhileUnfilledAndAtItsEnd_data();
    void viewAsksWhileUnfilledAndAtItsEnd();
    void unfilledViewAsksAMissingPageAgainByItself_data();
    void unfilledViewAsksAMissingPageAgainByItself();
    void pushPastTheEndAsksAMissingPageAgain_data();
    void pushPastTheEndAsksAMissingPageAgain();
    void nearlyFilledViewAsksTheNextPage_data();
    void nearlyFilledViewAsksTheNextPage();
    void aViewOnAHiddenPageAsksOnceShown_data();
    void aViewOnAHiddenPageAsksOnceShown();
    void rowsOfMixedHeightsFillTheView_data();
    void rowsOfMixedHeightsFillTheView();

private:
    // How the user moves down the list.
    enum Push
    {
        WheelOverRows,
        WheelOverScrollBar,
        KeyDown,
        KeyPageDown,
        KeyEnd
    };
    static void push(PagedViewFixture &list, int how);
};

void tst_ListPager::initTestCase()
{
    // The first retry waits 2 s; in this test it comes at once.
    QCOMPARE(ListPager::retryDelayMs(), 2000);
    ListPager::setRetryDelayMs(10);
}

void tst_ListPager::outcomes_data()
{
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<bool>("fromZero");
    // restart | reset (a new listing, nothing asked) | ask | reply P/T (the request out answered) | refuse
    // (answered without a page) | fail (lost in transport) | late N (the reply to the N-th request, which
    // must be dropped) | lost N (its failure, ignored) | stop
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<int>("received");

    QTest::newRow("replies page after page")
        << 1 << false << "restart reply 1/3 ask reply 2/3 ask reply 3/3 ask"
        << "1 2 3" << false << 3;
    QTest::newRow("a refused page is asked again")
        << 1 << false << "restart reply 1/3 ask refuse ask reply 2/3 ask"
        << "1 2 2 3" << true << 2;
    QTest::newRow("a page lost in transport is asked again")
        << 1 << false << "restart reply 1/3 ask fail ask reply 2/3 ask"
        << "1 2 2 3" << true << 2;
    QTest::newRow("a lost first page is asked again") << 1 << false << "restart fail ask"
                                                      << "1 1" << true << -1;
    QTest::newRow("a late page of the earlier listing is dropped")
        << 1 << false << "restart reply 1/3 ask restart late 2 reply 1/3"
        << "1 2 1" << false << 1;
    QTest::newRow("the earlier listing's failure does not end the wait")
        << 1 << false << "restart reply 1/3 ask restart lost 2 ask"
        << "1 2 1" << true << -1;
    QTest::newRow("a stopped list takes no reply and asks nothing") << 1 << false << "restart stop late 1 ask"
                                                                    << "1" << false << -1;
    QTest::newRow("total 0 asks nothing more") << 1 << false << "restart reply 1/0 ask"
                                               << "1" << false << 1;
    QTest::newRow("the reply's page number counts") << 1 << false << "restart reply 1/9 ask reply 4/9 ask"
                                                    << "1 2 5" << true << 4;
    QTest::newRow("a reply without its page number counts as the page asked")
        << 1 << false << "restart reply 0/3 ask reply 0/3 ask"
        << "1 2 3" << true << 2;
    QTest::newRow("asked from 0, answered as page 1") << 0 << false << "restart reply 1/3 ask reply 2/3 ask"
                                                      << "0 2 3" << true << 2;
    QTest::newRow("asked from 0, answered as page 0") << 0 << false << "restart reply 0/3 ask reply 1/3 ask"
                                                      << "0 1 2" << true << 1;
    QTest::newRow("asking while waiting sends nothing") << 1 << false << "restart ask ask"
                                                        << "1" << true << -1;
    QTest::newRow("a reset listing waits for its first ask, then drops the earlier one's pages")
        << 1 << false << "restart reply 1/3 ask reset late 2 ask reply 1/2 ask"
        << "1 2 1 2" << true << 1;
    QTest::newRow("pages counted from 0") << 0 << true << "restart reply 0/2 ask reply 1/2 ask"
                                          << "0 1" << false << 1;
    // A page number that is no number reads as none; as a page asked from 0
    // it is page 0 once more.
    QTest::newRow("a page number that is no number stops the asking")
        << 0 << false << "restart reply 0/5 ask reply 0/5 ask ask"
        << "0 1" << false << 0;
    QTest::newRow("the same page again stops the asking")
        << 1 << false << "restart reply 1/5 ask reply 2/5 ask reply 2/5 ask"
        << "1 2 3" << false << 2;
    QTest::newRow("an earlier page stops the asking")
        << 1 << false << "restart reply 1/5 ask reply 2/5 ask reply 1/5 ask"
        << "1 2 3" << false << 2;
    QTest::newRow("a new listing asks again after a stop")
        << 1 << false << "restart reply 1/5 ask reply 1/5 restart reply 1/5 ask"
        << "1 2 1 2" << true << 1;
}

void tst_ListPager::outcomes()
{
    QFETCH(int, firstPage);
    QFETCH(bool, fromZero);
    QFETCH(QString, steps);
    QFETCH(QString, asked);
    QFETCH(bool, waiting);
    QFETCH(int, received);

    ListPager pager;
    PagerAsks asks;
    pager.setFirstPage(firstPage);
    pager.setNumbering(fromZero ? ListPager::Numbering::FromZero : ListPager::Numbering::FromOne);
    pager.setRequest(nullptr, [&asks](int page, const QString &token) {
        asks.pages << page;
        asks.tokens << token;
    });

    const QStringList words = steps.split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word == QLatin1String("restart")) {
            pager.restart();
        } else if (word == QLatin1String("reset")) {
            pager.reset();
        } else if (word == QLatin1String("ask")) {
            pager.askNext();
        } else if (word == QLatin1String("stop")) {
            pager.stop();
        } else if (word == QLatin1String("reply")) {
            const QStringList numbers = words.at(++i).split(QLatin1Char('/'));
            QVERIFY2(pager.accept(asks.tokens.last()), qPrintable(steps));
            QVERIFY(!pager.accept(asks.tokens.last())); // one reply ends one request
            const int before = pager.receivedPage();
            const bool taken = pager.received(numbers.at(0).toInt(), numbers.at(1).toInt());
            // The list adds the rows of a reply that moved on, and only those.
            QCOMPARE(taken, before < 0 || pager.receivedPage() > before);
        } else if (word == QLatin1String("refuse")) {
            QVERIFY(pager.accept(asks.tokens.last()));
        } else if (word == QLatin1String("fail")) {
            pager.failed(asks.tokens.last());
        } else if (word == QLatin1String("late")) {
            QVERIFY2(!pager.accept(asks.tokens.at(words.at(++i).toInt() - 1)), qPrintable(steps));
        } else if (word == QLatin1String("lost")) {
            pager.failed(asks.tokens.at(words.at(++i).toInt() - 1));
        } else {
            QFAIL(qPrintable(word));
        }
    }
    QCOMPARE(asks.pageList(), asked);
    QCOMPARE(pager.waiting(), waiting);
    QCOMPARE(pager.receivedPage(), received);
    QCOMPARE(QSet<QString>(asks.tokens.begin(), asks.tokens.end()).size(), asks.tokens.size());
}

void tst_ListPager::viewAsksWhileUnfilledAndAtItsEnd_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("table") << int(PagedViewFixture::Table);
    QTest::newRow("list") << int(PagedViewFixture::List);
    QTest::newRow("scroll area") << int(PagedViewFixture::Area);
}

void tst_ListPager::viewAsksWhileUnfilledAndAtItsEnd()
{
    QFETCH(int, kind);
    PagedViewFixture list(static_cast<PagedViewFixture::Kind>(kind));
    list.show();
    list.pager.restart();

    // Three rows leave the view unfilled: page 2 follows by itself.
    list.answer(1, 4, 3);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2"));
    // Ten rows fill it: page 3 waits for the end of the scroll range.
    list.answer(2, 4, 10);
    QTRY_VERIFY(list.scrollBar()->maximum() > 0);
    TestEnv::settle(50);
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    list.scrollBar()->setValue(list.scrollBar()->maximum() / 2);
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    // A move that keeps what the view shows in place (rows taking new
    // heights) is no scroll of the user's, wherever it takes the bar.
    ScrollHold::keepAt(list.scrollBar(), list.scrollBar()->maximum());
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    list.scrollBar()->setValue(list.scrollBar()->maximum() / 2);
    list.scrollBar()->setValue(list.scrollBar()->maximum());
    QCOMPARE(list.asks.pageList(), QString("1 2 3"));

    // Lost in transport: the wait ends, and the next scroll asks page 3 again.
    list.pager.failed(list.asks.tokens.last());
    list.scrollBar()->setValue(0);
    list.scrollBar()->setValue(list.scrollBar()->maximum());
    QCOMPARE(list.asks.pageList(), QString("1 2 3 3"));
    list.answer(3, 4, 10);
    QTRY_VERIFY(list.scrollBar()->value() < list.scrollBar()->maximum());
    list.scrollBar()->setValue(list.scrollBar()->maximum());
    QCOMPARE(list.asks.pageList(), QString("1 2 3 3 4"));
    list.answer(4, 4, 1);
    list.scrollBar()->setValue(0);
    list.scrollBar()->setValue(list.scrollBar()->maximum());
    QCOMPARE(list.asks.pageList(), QString("1 2 3 3 4"));
}

void tst_ListPager::unfilledViewAsksAMissingPageAgainByItself_data()
{
    viewAsksWhileUnfilledAndAtItsEnd_data();
}

void tst_ListPager::unfilledViewAsksAMissingPageAgainByItself()
{
    QFETCH(int, kind);
    PagedViewFixture list(static_cast<PagedViewFixture::Kind>(kind));
    list.show();
    list.pager.restart();
    list.answer(1, 4, 2);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2"));
    const int firstWait = ListPager::retryDelayMs();

    // Hidden while its retries remain, the list asks nothing: the retry that
    // falls due finds it hidden.
    list.hidePage();
    list.lose();
    QCOMPARE(list.pager.scheduledRetryMs(), firstWait);
    QTRY_COMPARE(list.pager.scheduledRetryMs(), 0);
    TestEnv::settle();
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    // Shown anew, it asks for page 2 again by itself, and as long as the page
    // is lost, again, each time after twice the wait before.
    list.show();
    QTRY_COMPARE(list.asks.pageList(), QString("1 2 2"));
    list.lose();
    QCOMPARE(list.pager.scheduledRetryMs(), 2 * firstWait);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2 2 2"));
    list.lose();
    QCOMPARE(list.pager.scheduledRetryMs(), 4 * firstWait);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2 2 2 2"));
    // Three retries, then the list leaves the page to the user: no loop.
    list.refuse();
    TestEnv::settle();
    QCOMPARE(list.pager.scheduledRetryMs(), 0);
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2"));
    // A wheel turn over the rows asks, though nothing can scroll.
    turnWheel(list.view()->viewport(), -1);
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2 2"));
    list.refuse();
    // Hidden, the list asks nothing; shown anew, it asks a refused page again.
    list.hidePage();
    TestEnv::settle();
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2 2"));
    list.show();
    QTRY_COMPARE(list.asks.pageList(), QString("1 2 2 2 2 2 2"));
    // Once the page arrives, the view goes on filling itself.
    list.answer(2, 4, 1);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2 2 2 2 2 2 3"));

    // A view no longer followed asks for nothing; followed again, it does.
    list.pager.follow(nullptr);
    list.answer(3, 4, 1);
    list.view()->resize(300, 260);
    TestEnv::settle(50);
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2 2 2 3"));
    list.pager.follow(list.view());
    list.view()->resize(300, 280);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2 2 2 2 2 2 3 4"));
}

void tst_ListPager::push(PagedViewFixture &list, int how)
{
    QAbstractScrollArea *view = list.view();
    switch (how) {
    case WheelOverRows:
        turnWheel(view->viewport(), -1);
        break;
    case WheelOverScrollBar:
        turnWheel(view->verticalScrollBar(), -1);
        break;
    case KeyDown:
        QTest::keyClick(view, Qt::Key_Down);
        break;
    case KeyPageDown:
        QTest::keyClick(view, Qt::Key_PageDown);
        break;
    case KeyEnd:
        QTest::keyClick(view, Qt::Key_End);
        break;
    default:
        QFAIL("no such push");
    }
}

void tst_ListPager::nearlyFilledViewAsksTheNextPage_data()
{
    QTest::addColumn<int>("kind");
    // How much taller than the view the first page's rows are.
    QTest::addColumn<int>("overflow");
    QTest::addColumn<QString>("asked");
    QTest::newRow("table, 4 px over") << int(PagedViewFixture::Table) << 4 << "1 2";
    QTest::newRow("list, 4 px over") << int(PagedViewFixture::List) << 4 << "1 2";
    QTest::newRow("list, a row over") << int(PagedViewFixture::List) << 30 << "1";
    // The lists of cards grow inside a scroll area.
    QTest::newRow("scroll area, 4 px over") << int(PagedViewFixture::Area) << 4 << "1 2";
    QTest::newRow("scroll area, a row over") << int(PagedViewFixture::Area) << 30 << "1";
}

// A scroll bar whose handle fills its trough shows nothing to scroll to:
// the user has no reason to turn the wheel, so the next page comes by itself.
void tst_ListPager::nearlyFilledViewAsksTheNextPage()
{
    QFETCH(int, kind);
    QFETCH(int, overflow);
    QFETCH(QString, asked);
    PagedViewFixture list(static_cast<PagedViewFixture::Kind>(kind));
    list.show();
    const int rows = 7;
    const int chrome = list.view()->height() - list.view()->viewport()->height();
    list.view()->resize(list.view()->width(), rows * 30 - overflow + chrome);
    QTRY_COMPARE(list.view()->viewport()->height(), rows * 30 - overflow);
    list.pager.restart();

    list.answer(1, 4, rows);
    if (asked != QLatin1String("1")) {
        QTRY_COMPARE(list.asks.pageList(), asked);
    } else {
        TestEnv::settle(50);
        QCOMPARE(list.asks.pageList(), asked);
    }
}

void tst_ListPager::pushPastTheEndAsksAMissingPageAgain_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("how");
    QTest::newRow("table, wheel") << int(PagedViewFixture::Table) << int(WheelOverRows);
    QTest::newRow("table, wheel over the scroll bar")
        << int(PagedViewFixture::Table) << int(WheelOverScrollBar);
    QTest::newRow("table, Down") << int(PagedViewFixture::Table) << int(KeyDown);
    QTest::newRow("list, End") << int(PagedViewFixture::List) << int(KeyEnd);
    QTest::newRow("list, wheel") << int(PagedViewFixture::List) << int(WheelOverRows);
    QTest::newRow("scroll area, wheel") << int(PagedViewFixture::Area) << int(WheelOverRows);
    QTest::newRow("scroll area, PageDown") << int(PagedViewFixture::Area) << int(KeyPageDown);
}

void tst_ListPager::pushPastTheEndAsksAMissingPageAgain()
{
    QFETCH(int, kind);
    QFETCH(int, how);
    PagedViewFixture list(static_cast<PagedViewFixture::Kind>(kind));
    list.show();
    list.pager.restart();
    list.answer(1, 3, 10);
    QScrollBar *bar = list.scrollBar();
    QTRY_VERIFY(bar->maximum() > 0);

    // Down to the end of the rows: page 2 is asked for there.
    QTRY_VERIFY([&] {
        push(list, how);
        return list.asks.pages.size() > 1;
    }());
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    QCOMPARE(bar->value(), bar->maximum());
    // Lost at the end of a full view: it waits for the user. Moving up asks
    // nothing; scrolling back down to the end asks again.
    list.lose();
    TestEnv::settle(100);
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    turnWheel(list.view()->viewport(), 1);
    QVERIFY(bar->value() < bar->maximum());
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    QTRY_VERIFY([&] {
        turnWheel(list.view()->viewport(), -1);
        return bar->value() == bar->maximum();
    }());
    QCOMPARE(list.asks.pageList(), QString("1 2 2"));
    // Refused there: one more push down asks again, though the scroll
    // value cannot change.
    list.refuse();
    push(list, how);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2"));
    list.lose();
    push(list, how);
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2"));
    // Pushing while the page is on its way asks nothing more.
    push(list, how);
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2"));
    list.answer(2, 3, 10);
    QTRY_VERIFY(bar->value() < bar->maximum());
    QTRY_VERIFY([&] {
        push(list, how);
        return list.asks.pages.size() > 5;
    }());
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2 3"));
    // After the last page, pushing at the end asks nothing.
    list.answer(3, 3, 10);
    QTRY_VERIFY([&] {
        push(list, how);
        return bar->value() == bar->maximum();
    }());
    push(list, how);
    QCOMPARE(list.asks.pageList(), QString("1 2 2 2 2 3"));
}

void tst_ListPager::aViewOnAHiddenPageAsksOnceShown_data()
{
    viewAsksWhileUnfilledAndAtItsEnd_data();
}

// A list on a tab or stacked page the user has not opened leaves its later
// pages until it is shown, though its window is.
void tst_ListPager::aViewOnAHiddenPageAsksOnceShown()
{
    QFETCH(int, kind);
    PagedViewFixture list(static_cast<PagedViewFixture::Kind>(kind));
    list.show();
    list.hidePage();
    QVERIFY(list.view()->window()->isVisible());
    QVERIFY(!list.view()->isVisible());
    list.pager.restart();
    list.answer(1, 4, 3);
    TestEnv::settle(50);
    QCOMPARE(list.asks.pageList(), QString("1"));
    list.show();
    QTRY_COMPARE(list.asks.pageList(), QString("1 2"));
}

void tst_ListPager::rowsOfMixedHeightsFillTheView_data()
{
    QTest::addColumn<int>("entryHeight");
    QTest::addColumn<QString>("asked");
    // A short title and six entries in a view 200 px high.
    QTest::newRow("entries that fill the view") << 40 << "1";
    QTest::newRow("entries that leave it unfilled") << 25 << "1 2";
}

// A list whose first row is shorter than the others (a day's title above
// its entries): the view counts as filled by the rows' own heights.
void tst_ListPager::rowsOfMixedHeightsFillTheView()
{
    QFETCH(int, entryHeight);
    QFETCH(QString, asked);
    QListView view;
    auto *model = new QStandardItemModel(0, 1, &view);
    view.setModel(model);
    view.resize(300, 200 + 2 * view.frameWidth());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.viewport()->height(), 200);
    ListPager pager;
    PagerAsks asks;
    pager.setRequest(nullptr, [&asks](int page, const QString &token) {
        asks.pages << page;
        asks.tokens << token;
    });
    pager.follow(&view);
    pager.restart();

    QVERIFY(pager.accept(asks.tokens.last()));
    pager.received(1, 4);
    auto *title = new QStandardItem(QStringLiteral("12月1日"));
    title->setSizeHint(QSize(100, 10));
    model->appendRow(title);
    for (int i = 0; i < 6; ++i) {
        auto *entry = new QStandardItem(QString::number(i));
        entry->setSizeHint(QSize(100, entryHeight));
        model->appendRow(entry);
    }
    if (asked != QLatin1String("1")) {
        QTRY_COMPARE(asks.pageList(), asked);
    } else {
        TestEnv::settle(50);
        QCOMPARE(asks.pageList(), asked);
    }
}

QTEST_MAIN(tst_ListPager)
#include "tst_ListPager.moc"
