#include "common/ListPager.h"

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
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
            m_view.reset(area);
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
            m_view.reset(view);
        }
        m_view->resize(300, 200);
        pager.setRequest(nullptr, [this](int page, const QString &token) {
            asks.pages << page;
            asks.tokens << token;
        });
        pager.follow(m_view.get());
    }

    // Answers the request that is out with rows rows of page page.
    void answer(int page, int totalPage, int rows)
    {
        QVERIFY(pager.accept(asks.tokens.last()));
        pager.received(page, totalPage);
        for (int i = 0; i < rows; ++i)
            addRow(QStringLiteral("%1-%2").arg(page).arg(i));
    }

    void show()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    QAbstractScrollArea *view() const { return m_view.get(); }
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
            return;
        }
        auto *item = new QStandardItem(text);
        item->setSizeHint(QSize(100, 30));
        m_model->appendRow(item);
    }

    Kind m_kind;
    std::unique_ptr<QAbstractScrollArea> m_view;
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
    void outcomes_data();
    void outcomes();
    void viewAsksWhileUnfilledAndAtItsEnd_data();
    void viewAsksWhileUnfilledAndAtItsEnd();
    void unfilledViewLeavesALostPageToTheUser();
};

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
            pager.received(numbers.at(0).toInt(), numbers.at(1).toInt());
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
    QTest::qWait(50);
    QCOMPARE(list.asks.pageList(), QString("1 2"));
    list.scrollBar()->setValue(list.scrollBar()->maximum() / 2);
    QCOMPARE(list.asks.pageList(), QString("1 2"));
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

void tst_ListPager::unfilledViewLeavesALostPageToTheUser()
{
    PagedViewFixture list(PagedViewFixture::Table);
    list.show();
    list.pager.restart();
    list.answer(1, 3, 2);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2"));
    // Refused, then lost: neither a new layout nor a resize asks again.
    QVERIFY(list.pager.accept(list.asks.tokens.last()));
    list.view()->resize(300, 220);
    QTest::qWait(50);
    list.pager.askNext();
    QCOMPARE(list.asks.pageList(), QString("1 2 2"));
    list.pager.failed(list.asks.tokens.last());
    list.view()->resize(300, 240);
    QTest::qWait(50);
    QCOMPARE(list.asks.pageList(), QString("1 2 2"));
    // Once a page arrives the view fills itself again.
    list.pager.askNext();
    list.answer(2, 3, 1);
    QTRY_COMPARE(list.asks.pageList(), QString("1 2 2 2 3"));
}

QTEST_MAIN(tst_ListPager)
#include "tst_ListPager.moc"
