#include "TestTimeouts.h"
#include "WheelTurn.h"
#include "common/ListPager.h"
#include "common/RowWidgetView.h"
#include "common/ScrollHold.h"
#include "common/XLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// A designed row in miniature: a text, a button, a fixed height, and a
// count of the requests it has under way (work the view must not undo).
class TestRow final : public QWidget
{
    Q_OBJECT

public:
    explicit TestRow(QWidget *parent)
        : QWidget(parent), m_text(new QLabel(this)), m_button(new QPushButton(this))
    {
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(m_text, 1);
        m_button->setObjectName(QStringLiteral("button"));
        m_button->setText(QStringLiteral("删除"));
        layout->addWidget(m_button);
        setFixedHeight(40);
        setAutoFillBackground(true);
        connect(m_button, &QPushButton::clicked, this, [this] {
            ++pending;
            emit signalPressed(m_text->text());
        });
    }

    void showText(const QString &text) { m_text->setText(text); }
    QString text() const { return m_text->text(); }
    QPushButton *button() const { return m_button; }

    int pending = 0;

signals:
    void signalPressed(QString text);

private:
    QLabel *m_text;
    QPushButton *m_button;
};

// A row whose text wraps: its height follows its record and its width.
class WrapRow final : public QWidget
{
    Q_OBJECT

public:
    explicit WrapRow(QWidget *parent) : QWidget(parent), m_text(new QLabel(this))
    {
        m_text->setWordWrap(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
    }

    void showText(const QString &text) { m_text->setText(text); }
    QString text() const { return m_text->text(); }

private:
    QLabel *m_text;
};

// A row with soft edges, as the program's sheet gives them: a rounded,
// bordered card on the list's tinted ground, a round picture with a
// half-transparent mark over its corner, and anti-aliased text.
class SoftRow final : public QWidget
{
public:
    explicit SoftRow(QWidget *parent) : QWidget(parent), m_name(new QLabel)
    {
        auto *card = new QFrame(this);
        card->setObjectName(QStringLiteral("softCard"));
        auto *picture = new QLabel(card);
        picture->setObjectName(QStringLiteral("softPicture"));
        picture->setFixedSize(36, 36);
        auto *mark = new QLabel(QStringLiteral("群主"), picture);
        mark->setObjectName(QStringLiteral("softMark"));
        mark->setGeometry(12, 22, 24, 14);
        auto *inCard = new QHBoxLayout(card);
        inCard->setContentsMargins(8, 6, 8, 6);
        inCard->addWidget(picture);
        inCard->addWidget(m_name, 1);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 4, 6, 4);
        layout->addWidget(card);
        setFixedHeight(58);
    }

    void showText(const QString &text) { m_name->setText(text); }

private:
    QLabel *m_name;
};

// A row as a day's schedule has it: a card holding a title that takes as
// many lines as its width asks (counted when it is resized) and a time
// beneath it.
class TitledRow final : public QWidget
{
public:
    explicit TitledRow(QWidget *parent) : QWidget(parent), m_title(new XLabel), m_time(new QLabel)
    {
        auto *card = new QFrame(this);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(m_title);
        texts->addWidget(m_time);
        auto *inCard = new QHBoxLayout(card);
        inCard->setContentsMargins(8, 4, 8, 4);
        inCard->addLayout(texts, 1);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        m_time->setText(QStringLiteral("09:30"));
    }

    void showTitle(const QString &title)
    {
        m_title->setFullText(title);
        m_title->fitHeight();
    }
    // The time starts where the title ends, in the row's own coordinates.
    int titleBottom() const { return m_title->mapTo(this, QPoint(0, m_title->height())).y(); }
    int timeTop() const { return m_time->mapTo(this, QPoint()).y(); }

private:
    XLabel *m_title;
    QLabel *m_time;
};

// The sheet for soft rows, set on the application as the program sets its
// own (the stamp has no parent to take rules from), while it lives.
class SoftSheet final
{
public:
    SoftSheet()
    {
        qApp->setStyleSheet(
            QStringLiteral("RowWidgetView { background: #e9eef5; border: none; }"
                           "#softCard { background: #fdfdfd; border: 1px solid #8fa3bf; border-radius: 9px; }"
                           "#softPicture { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 "
                           "#3a7bd5, stop:1 #f2c94c);"
                           " border-radius: 18px; }"
                           "#softMark { background: rgba(231, 76, 60, 150); color: white; font-size: 9px;"
                           " border-radius: 5px; }"));
    }
    ~SoftSheet() { qApp->setStyleSheet(QString()); }
    Q_DISABLE_COPY(SoftSheet)
};

void setSoftRows(RowWidgetView *view)
{
    view->setRowWidgets([](QWidget *parent) { return new SoftRow(parent); },
                        [](QWidget *row, const QVariant &record) {
                            static_cast<SoftRow *>(row)->showText(record.toString());
                        });
}

// Where two pictures of a row differ: none, or how many pixels, by how much
// at most, and the first.
QString unlikeness(const QImage &drawn, const QImage &live)
{
    if (drawn.size() != live.size())
        return QStringLiteral("sizes differ");
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = live.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    int most = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            if (count++ == 0)
                first = QPoint(x, y);
            most = std::max({most, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                             qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 pixels differ, by up to %2, the first at %3,%4")
        .arg(count)
        .arg(most)
        .arg(first.x())
        .arg(first.y());
}

QVector<QVariant> records(int count, const QString &prefix = QStringLiteral("行"))
{
    QVector<QVariant> list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

} // namespace

class tst_RowWidgetView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsAreDrawnWithoutWidgets();
    void theLiveRowFollowsTheMouse();
    void aUsedRowKeepsItsWidget();
    void aClickOnARowLeavesTheKeyboardInItsField();
    void recordsChangeAndGo();
    void rowsOfVaryingHeight();
    void aNewWidthMeasuresTheRowsShownFirst();
    void theTopRowStaysThroughWidthChanges_data();
    void theTopRowStaysThroughWidthChanges();
    void aWiderListNearItsEndAsksNoPage_data();
    void aWiderListNearItsEndAsksNoPage();
    void aScrollToTheEndAfterAWidthChangeStaysThere_data();
    void aScrollToTheEndAfterAWidthChangeStaysThere();
    void aSettlingListMovesItsBarOnlyToKeepItsRows_data();
    void aSettlingListMovesItsBarOnlyToKeepItsRows();
    void aPageArrivingAtTheEndIsNotScrolledThrough_data();
    void aPageArrivingAtTheEndIsNotScrolledThrough();
    void aRowStartingAtTheTopStaysOnTop_data();
    void aRowStartingAtTheTopStaysOnTop();
    void rowsAddedAndRemovedWhileMeasuringKeepTheirWidths();
    void anIdleSliceMeasuresPartOfTheRows();
    void aRowOutOfSightGetsNoLiveWidget();
    void aDrawnRowEqualsItsLiveRow_data();
    void aDrawnRowEqualsItsLiveRow();
    void rowsDrawnInAScrolledPageStandWhereTheirWidgetsDo();
    void aRowWithAContextMenuKeepsItsWidget();
    void theLiveRowIsLaidOutAtOnce();
    void aRangeThatShrankUnderTheListIsNoScroll();

private:
    void setTestRows(RowWidgetView *view);
    TestRow *liveRowAt(int row);
    TestRow *liveRowAt(RowWidgetView *view, int row);

    std::unique_ptr<RowWidgetView> m_view;
    QStringList m_pressed;
    int m_made = 0;
};

void tst_RowWidgetView::init()
{
    m_pressed.clear();
    m_made = 0;
    // The mouse starts away from the list; tests move it over rows.
    QCursor::setPos(-1000, -1000);
    m_view = std::make_unique<RowWidgetView>();
    setTestRows(m_view.get());
    m_view->resize(300, 200);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get(), TestEnv::waitMs));
}

void tst_RowWidgetView::cleanup()
{
    m_view.reset();
}

void tst_RowWidgetView::setTestRows(RowWidgetView *view)
{
    view->setRowWidgets(
        [this](QWidget *parent) {
            ++m_made;
            auto *row = new TestRow(parent);
            connect(row, &TestRow::signalPressed, this, [this](const QString &text) { m_pressed << text; });
            return row;
        },
        [](QWidget *row, const QVariant &record) {
            static_cast<TestRow *>(row)->showText(record.toString());
        });
}

TestRow *tst_RowWidgetView::liveRowAt(int row)
{
    return liveRowAt(m_view.get(), row);
}

TestRow *tst_RowWidgetView::liveRowAt(RowWidgetView *view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QCursor::setPos(view->viewport()->mapToGlobal(rect.center()));
    QMouseEvent move(QEvent::MouseMove, rect.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    for (TestRow *found : view->viewport()->findChildren<TestRow *>()) {
        if (found->isVisible() && found->geometry() == rect)
            return found;
    }
    return nullptr;
}

void tst_RowWidgetView::rowsAreDrawnWithoutWidgets()
{
    m_view->appendRecords(records(10000));
    QCOMPARE(m_view->rowCount(), 10000);
    QCOMPARE(m_view->rowHeight(), 40);
    QCoreApplication::processEvents();
    // The stamp only: ten thousand rows, no widget per row.
    QCOMPARE(m_made, 1);
    QCOMPARE(m_view->viewport()->findChildren<TestRow *>().size(), 0);

    // A drawn row looks like the row widget showing its record.
    const QRect rect = m_view->visualRect(m_view->model()->index(1, 0));
    QCOMPARE(rect.size(), QSize(m_view->viewport()->width(), 40));
    TestRow standalone(nullptr);
    standalone.showText(QStringLiteral("行1"));
    standalone.setFixedWidth(rect.width());
    standalone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&standalone, TestEnv::waitMs));
    QCOMPARE(m_view->viewport()->grab(rect).toImage(), standalone.grab().toImage());
}

void tst_RowWidgetView::theLiveRowFollowsTheMouse()
{
    m_view->appendRecords(records(100));
    TestRow *live = liveRowAt(2);
    QVERIFY(live);
    QCOMPARE(live->text(), QStringLiteral("行2"));
    // The same widget moves to the next row: nothing was used on it.
    QCOMPARE(liveRowAt(3), live);
    QCOMPARE(live->text(), QStringLiteral("行3"));
    QCOMPARE(m_made, 2);

    // Rows move under a still mouse when the list scrolls.
    m_view->verticalScrollBar()->setValue(400);
    QTRY_COMPARE(live->text(), QStringLiteral("行13"));
    QCOMPARE(live->geometry(), m_view->visualRect(m_view->model()->index(13, 0)));
}

void tst_RowWidgetView::aUsedRowKeepsItsWidget()
{
    m_view->appendRecords(records(100));
    TestRow *first = liveRowAt(1);
    QTest::mouseClick(first->button(), Qt::LeftButton);
    QCOMPARE(m_pressed, QStringList{"行1"});

    // Another row gets a live widget of its own; the used one stays on row 1
    // with its work, also after the list scrolled.
    TestRow *second = liveRowAt(4);
    QVERIFY(second != first);
    QCOMPARE(first->text(), QStringLiteral("行1"));
    QCOMPARE(first->pending, 1);
    m_view->verticalScrollBar()->setValue(20);
    QTRY_COMPARE(first->geometry(), m_view->visualRect(m_view->model()->index(1, 0)));
    QCOMPARE(m_view->rowWidget(1), first);

    // Filled again (a picture arrived), it shows its record and keeps its work.
    m_view->refreshRows();
    QCOMPARE(first->pending, 1);
    QCOMPARE(first->text(), QStringLiteral("行1"));

    // Clearing the list deletes it.
    QPointer<TestRow> used(first);
    m_view->clearRecords();
    QTRY_VERIFY(!used);
}

// A list beside a field the user types in (a search above its results): a
// click on a row leaves the keyboard in the field, so End stays the field's.
// Once a part of a row has the keyboard (its button was clicked), or the
// list itself, the keys that move through a list scroll it.
void tst_RowWidgetView::aClickOnARowLeavesTheKeyboardInItsField()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *field = new QLineEdit(QStringLiteral("张"), &window);
    column->addWidget(field);
    auto *view = new RowWidgetView(&window);
    setTestRows(view);
    column->addWidget(view);
    view->appendRecords(records(100));
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, TestEnv::waitMs));
    field->setFocus();
    field->setCursorPosition(0);

    TestRow *row = liveRowAt(view, 2);
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(5, row->height() / 2));
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(window.windowHandle(), Qt::Key_End);
    QCOMPARE(field->cursorPosition(), field->text().size());
    QCOMPARE(view->verticalScrollBar()->value(), 0);

    QTest::mouseClick(row->button(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), row->button());
    QScrollBar *bar = view->verticalScrollBar();
    QTest::keyClick(window.windowHandle(), Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(window.windowHandle(), Qt::Key_PageUp);
    QCOMPARE(bar->value(), bar->maximum() - bar->pageStep());
    QTest::keyClick(window.windowHandle(), Qt::Key_Home);
    QCOMPARE(bar->value(), 0);

    // A list given a focus policy takes the keyboard on a click on a row.
    view->setFocusPolicy(Qt::ClickFocus);
    row = liveRowAt(view, 3);
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(5, row->height() / 2));
    QCOMPARE(QApplication::focusWidget(), view);
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QCOMPARE(bar->value(), bar->singleStep());
    QTest::keyClick(window.windowHandle(), Qt::Key_PageDown);
    QCOMPARE(bar->value(), bar->singleStep() + bar->pageStep());
    QTest::keyClick(window.windowHandle(), Qt::Key_Up);
    QCOMPARE(bar->value(), bar->pageStep());
}

void tst_RowWidgetView::recordsChangeAndGo()
{
    m_view->appendRecords(records(5));
    auto *own = qobject_cast<TestRow *>(m_view->rowWidget(3));
    QVERIFY(own);
    QCOMPARE(own->text(), QStringLiteral("行3"));
    m_view->setRecord(3, QStringLiteral("新名"));
    QCOMPARE(own->text(), QStringLiteral("新名"));
    QCOMPARE(m_view->record(3).toString(), QStringLiteral("新名"));

    // Removing a row before it moves it up with its record.
    m_view->removeRecord(0);
    QCOMPARE(m_view->rowCount(), 4);
    QCOMPARE(m_view->rowWidget(2), own);
    QPointer<TestRow> gone(own);
    m_view->removeRecord(2);
    QTRY_VERIFY(!gone);
    QCOMPARE(m_view->record(2).toString(), QStringLiteral("行4"));

    // Many rows at once, in any order: the others keep their order and
    // their own widgets.
    m_view->clearRecords();
    m_view->appendRecords(records(10));
    auto *kept = m_view->rowWidget(7);
    m_view->removeRecords({9, 1, 2, 5, 1, 0});
    QStringList left;
    for (int row = 0; row < m_view->rowCount(); ++row)
        left << m_view->record(row).toString();
    QCOMPARE(left, (QStringList{"行3", "行4", "行6", "行7", "行8"}));
    QCOMPARE(m_view->rowWidget(3), kept);
}

void tst_RowWidgetView::rowsOfVaryingHeight()
{
    const int gap = 6;
    RowWidgetView view;
    view.setRowHeightsVary(gap);
    view.setRowWidgets([](QWidget *parent) { return new WrapRow(parent); },
                       [](QWidget *row, const QVariant &record) {
                           static_cast<WrapRow *>(row)->showText(record.toString());
                       });
    const QString longText = QStringLiteral("一段会折行的长文字，").repeated(20);
    view.appendRecords({QStringLiteral("短"), longText, QStringLiteral("短")});
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, TestEnv::waitMs));
    const auto rowRect = [&view](int row) {
        return view.visualRect(view.model()->index(row, 0));
    };
    QVERIFY(rowRect(1).height() > rowRect(0).height() + 20);
    // Rows after the first begin with the gap.
    QCOMPARE(rowRect(2).height(), rowRect(0).height() + gap);
    QCOMPARE(rowRect(1).top(), rowRect(0).bottom() + 1);
    QCOMPARE(view.rowsHeight(), rowRect(2).bottom() + 1);

    // The live widget stands on the row but for the gap above it.
    const QRect second = rowRect(1);
    QCursor::setPos(view.viewport()->mapToGlobal(second.center()));
    QMouseEvent move(QEvent::MouseMove, second.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    const QList<WrapRow *> live = view.viewport()->findChildren<WrapRow *>();
    QCOMPARE(live.size(), 1);
    QCOMPARE(live.first()->text(), longText);
    QCOMPARE(live.first()->geometry(), second.adjusted(0, gap, 0, 0));

    // A record that changes its length moves the rows below it.
    view.setRecord(0, longText);
    QCOMPARE(rowRect(0).height() + gap, rowRect(1).height());
    QVERIFY(rowRect(0).height() > rowRect(2).height() + 20);
    QCOMPARE(rowRect(1).top(), rowRect(0).bottom() + 1);

    // Fitting its rows, the view takes their height, also when a narrower
    // width wraps the texts on more lines.
    QSignalSpy fitted(&view, &RowWidgetView::rowsHeightChanged);
    view.setFitsRows(true);
    QCOMPARE(view.height(), view.rowsHeight() + 2 * view.frameWidth());
    QCOMPARE(fitted.size(), 1);
    const int wide = view.rowsHeight();
    view.resize(150, view.height());
    QTRY_VERIFY(view.rowsHeight() > wide);
    QCOMPARE(view.height(), view.rowsHeight() + 2 * view.frameWidth());
    QCOMPARE(fitted.last().first().toInt(), view.height());
    QCOMPARE(rowRect(2).bottom() + 1, view.rowsHeight());
}

namespace {

// Rows of wrapped text in a page that scrolls as a whole, with something
// above the list.
struct WrapList
{
    WrapList()
    {
        area.setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 40, 0, 0);
        view = new RowWidgetView(content);
        view->setFrameShape(QFrame::NoFrame);
        view->setRowHeightsVary(gap);
        view->setFitsRows(true);
        view->setRowWidgets([](QWidget *parent) { return new WrapRow(parent); },
                            [](QWidget *row, const QVariant &record) {
                                static_cast<WrapRow *>(row)->showText(record.toString());
                            });
        column->addWidget(view);
        column->addStretch(1);
        area.setWidget(content);
        QVector<QVariant> texts;
        for (int i = 0; i < 300; ++i)
            texts << QStringLiteral("第%1行，").arg(i).repeated(1 + i * 7 % 9);
        view->appendRecords(texts);
    }

    // The rows the scroll area shows, in the view's rows as they are placed.
    QVector<int> shownRows() const
    {
        const QRect shown(view->viewport()->mapFrom(area.viewport(), QPoint(0, 0)), area.viewport()->size());
        QVector<int> rows;
        for (int row = 0; row < view->rowCount(); ++row) {
            if (view->visualRect(view->model()->index(row, 0)).intersects(shown))
                rows << row;
        }
        return rows;
    }
    int measuredRows() const
    {
        int measured = 0;
        for (int row = 0; row < view->rowCount(); ++row)
            measured += view->rowMeasured(row) ? 1 : 0;
        return measured;
    }
    bool shownRowsMeasured() const
    {
        const QVector<int> rows = shownRows();
        return !rows.isEmpty() &&
               std::all_of(rows.cbegin(), rows.cend(), [this](int row) { return view->rowMeasured(row); });
    }

    static constexpr int gap = 4;
    QScrollArea area;
    RowWidgetView *view;
};

} // namespace

// A window made narrower measures the rows in sight at once and the others
// while the program is idle; the row on top of the part shown keeps its place
// meanwhile, and every row ends with its measure at the new width.
void tst_RowWidgetView::aNewWidthMeasuresTheRowsShownFirst()
{
    WrapList list;
    RowWidgetView *view = list.view;
    list.area.resize(400, 300);
    list.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.area, TestEnv::waitMs));
    QScrollBar *bar = list.area.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 3000);
    QTRY_COMPARE(list.measuredRows(), view->rowCount());
    bar->setValue(bar->maximum() / 2);

    const QModelIndex top = view->model()->index(list.shownRows().first(), 0);
    const auto topY = [&] {
        return view->viewport()->mapTo(list.area.viewport(), view->visualRect(top).topLeft()).y();
    };
    const int before = topY();
    int worst = 0;
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, this, [&] { worst = qMax(worst, qAbs(topY() - before)); });
    list.area.resize(300, 300);
    QVERIFY(view->viewport()->width() < 300);
    // In sight: measured, and the top row where it was. The rest waits.
    QVERIFY(list.shownRowsMeasured());
    QVERIFY2(list.measuredRows() < view->rowCount() / 4, qPrintable(QString::number(list.measuredRows())));
    QVERIFY(!view->rowMeasured(0));
    QVERIFY(!view->rowMeasured(view->rowCount() - 1));
    QVERIFY(qAbs(topY() - before) <= 1);
    sampler.start();
    QTRY_COMPARE(list.measuredRows(), view->rowCount());
    TestEnv::settle(50);
    sampler.stop();
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("the top row moved %1 px").arg(worst)));
    QVERIFY(qAbs(topY() - before) <= 1);

    // Every row has the height its row widget takes at the new width, and
    // the view fits them.
    const int width = view->viewport()->width();
    WrapRow probe(nullptr);
    for (int row = 0; row < view->rowCount(); ++row) {
        probe.showText(view->record(row).toString());
        QCOMPARE(view->rowHeightAt(row) - view->gapAbove(row), probe.heightForWidth(width));
    }
    QCOMPARE(view->height(), view->rowsHeight());

    // Rows scrolled into sight before the idle slices reached them are
    // measured at once, before the view returns to the event loop to draw.
    list.area.resize(250, 300);
    QVERIFY(list.measuredRows() < view->rowCount() / 4);
    for (const int value : {0, bar->maximum() / 4, bar->maximum() * 3 / 4}) {
        bar->setValue(value);
        QVERIFY2(list.shownRowsMeasured(), qPrintable(QString::number(value)));
    }
}

namespace {

// Rows as a day list has them: one-line titles, whose height no width
// changes, between entries whose texts wrap.
QVector<QVariant> dayRows(int count)
{
    QVector<QVariant> rows;
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 0)
            rows << QStringLiteral("12月%1日").arg(1 + i / 4);
        else
            rows << QStringLiteral("整理第%1项证据，").arg(i).repeated(1 + i * 5 % 7);
    }
    return rows;
}

// A list of such rows that scrolls itself, or that sits in a page scrolling
// as a whole, paged: its first page holds every row, more pages remain.
struct PagedWrapList
{
    explicit PagedWrapList(bool fits)
    {
        if (fits) {
            auto *area = new QScrollArea;
            area->setWidgetResizable(true);
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 40, 0, 0);
            view = new RowWidgetView(content);
            column->addWidget(view);
            column->addStretch(1);
            area->setWidget(content);
            window.reset(area);
            scroller = area;
        } else {
            view = new RowWidgetView;
            window.reset(view);
            scroller = view;
        }
        view->setFrameShape(QFrame::NoFrame);
        view->setRowHeightsVary(0);
        view->setFitsRows(fits);
        view->setRowWidgets([](QWidget *parent) { return new WrapRow(parent); },
                            [](QWidget *row, const QVariant &record) {
                                static_cast<WrapRow *>(row)->showText(record.toString());
                            });
        pager.setRequest(nullptr, [this](int page, const QString &token) {
            asked << page;
            tokens << token;
        });
        pager.follow(scroller);
    }

    // Shown 420 px wide with a first page of 400 rows, every row measured.
    bool showFirstPage()
    {
        window->resize(420, 360);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get(), TestEnv::waitMs))
            return false;
        pager.restart();
        if (!pager.accept(tokens.last()))
            return false;
        pager.received(1, 5);
        view->appendRecords(dayRows(400));
        return QTest::qWaitFor([this] { return bar()->maximum() > 4000 && allMeasured(); }, TestEnv::waitMs);
    }

    QScrollBar *bar() const { return scroller->verticalScrollBar(); }
    // Where a row's top stands in the scroll area's viewport.
    int topOf(const QModelIndex &row) const
    {
        return view->viewport()->mapTo(scroller->viewport(), view->visualRect(row).topLeft()).y();
    }
    // The row on top of the part the scroll area shows.
    QModelIndex topRow() const
    {
        QModelIndex top;
        for (int row = 0; row < view->rowCount() && topOf(view->model()->index(row, 0)) <= 0; ++row)
            top = view->model()->index(row, 0);
        return top;
    }
    bool allMeasured() const
    {
        for (int row = 0; row < view->rowCount(); ++row) {
            if (!view->rowMeasured(row))
                return false;
        }
        return true;
    }

    std::unique_ptr<QWidget> window;
    QAbstractScrollArea *scroller;
    RowWidgetView *view;
    ListPager pager;
    QVector<int> asked;
    QStringList tokens;
};

// The pages a list asked for, as a failure shows them.
QString pagesAsked(const QVector<int> &asked)
{
    QStringList pages;
    for (const int page : asked)
        pages << QString::number(page);
    return QStringLiteral("pages asked: ") + pages.join(QStringLiteral(", "));
}

// The rows left after a width change measured in idle slices of at most
// `ms` milliseconds, while it lives: 0 is a machine so busy that every
// slice measures a single row, and the layouts around the list follow each
// one in turn.
class SettleSlices final
{
public:
    explicit SettleSlices(int ms) : m_before(RowWidgetView::settleSliceMs())
    {
        RowWidgetView::setSettleSliceMs(ms);
    }
    ~SettleSlices() { RowWidgetView::setSettleSliceMs(m_before); }
    Q_DISABLE_COPY(SettleSlices)

private:
    int m_before;
};

// Lists that scroll themselves and lists in a page that scrolls, settling
// a new width on a busy machine (a row a slice) and on a quiet one.
void addPagedListsSettling()
{
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("sliceMs");
    QTest::newRow("a list that scrolls itself, a row a slice") << false << 0;
    QTest::newRow("a list that scrolls itself, quiet") << false << RowWidgetView::settleSliceMs();
    QTest::newRow("a list in a page that scrolls, a row a slice") << true << 0;
    QTest::newRow("a list in a page that scrolls, quiet") << true << RowWidgetView::settleSliceMs();
}

} // namespace

void tst_RowWidgetView::theTopRowStaysThroughWidthChanges_data()
{
    QTest::addColumn<bool>("fits");
    QTest::newRow("a list that scrolls itself") << false;
    QTest::newRow("a list in a page that scrolls") << true;
}

// A window dragged wider and back, narrower and back: the row on top of the
// part shown stays where it is, to the pixel, on every step and once the
// rows left for idle time are measured, and no page the user has not
// scrolled to is asked for.
void tst_RowWidgetView::theTopRowStaysThroughWidthChanges()
{
    QFETCH(bool, fits);
    PagedWrapList list(fits);
    QVERIFY(list.showFirstPage());
    // The row on top shows only its last pixels.
    list.bar()->setValue(list.bar()->maximum() / 2);
    QModelIndex first = list.topRow();
    QVERIFY(first.isValid());
    list.bar()->setValue(list.bar()->value() + list.topOf(first) + list.view->rowHeightAt(first.row()) - 3);
    TestEnv::settle(50);
    QCOMPARE(list.asked, QVector<int>{1});

    // Each step keeps the row that was on top before it (a row made
    // shorter may leave the part shown: the next step keeps the next row).
    QPersistentModelIndex top;
    int y = 0;
    int worst = 0;
    QString worstAt;
    const auto check = [&](const QString &when) {
        const int moved = qAbs(list.topOf(top) - y);
        if (moved > worst) {
            worst = moved;
            worstAt = when;
        }
    };
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, this, [&] { check(QStringLiteral("while idle")); });
    sampler.start();
    // Dragged a step at a time, the program drawing between steps.
    const QVector<int> widths{700, 420, 440, 470, 520, 600, 700, 600, 520, 420, 360, 330, 700, 330, 420};
    for (const int width : widths) {
        top = list.topRow();
        y = list.topOf(top);
        list.window->resize(width, list.window->height());
        QCoreApplication::processEvents();
        check(QStringLiteral("drawn at %1 px").arg(width));
    }
    QTRY_VERIFY(list.allMeasured());
    TestEnv::settle(50);
    sampler.stop();
    check(QStringLiteral("settled"));
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("the top row moved %1 px %2").arg(worst).arg(worstAt)));
    QCOMPARE(list.asked.size(), 1);
}

void tst_RowWidgetView::aWiderListNearItsEndAsksNoPage_data()
{
    addPagedListsSettling();
}

// The list scrolled close to its end, then made wider: its rows take fewer
// lines and its range shrinks below where the list stood, which brings it to
// its end without the user moving down. The rows above the one on top then
// take their measures, some taller than their estimates: the list, kept at
// its end, follows its range as it grows back, and still no further page is
// asked for.
void tst_RowWidgetView::aWiderListNearItsEndAsksNoPage()
{
    QFETCH(bool, fits);
    QFETCH(int, sliceMs);
    PagedWrapList list(fits);
    QVERIFY(list.showFirstPage());
    const int scrolledTo = list.bar()->maximum() - 40;
    list.bar()->setValue(scrolledTo);
    TestEnv::settle(50);
    QVERIFY2(list.asked == QVector<int>{1}, qPrintable(pagesAsked(list.asked)));

    const SettleSlices slices(sliceMs);
    list.window->resize(700, list.window->height());
    QTRY_VERIFY(list.allMeasured());
    TestEnv::settle(50);
    QVERIFY(list.bar()->maximum() < scrolledTo);
    QVERIFY2(list.asked == QVector<int>{1}, qPrintable(pagesAsked(list.asked)));
}

void tst_RowWidgetView::aSettlingListMovesItsBarOnlyToKeepItsRows_data()
{
    addPagedListsSettling();
}

// While the rows of a new width take their measures, the list moves its
// scroll bar to keep the row on top in place, down as rows above it turn out
// taller than their estimates. Such a move may land on the end of a range
// that has not yet followed the rows (the page around a list that fits its
// rows lays out a pass later): every one must be a move that keeps rows in
// place (ScrollHold), which a pager never takes for the user's scroll to
// the end, however the passes of the event loop fall.
void tst_RowWidgetView::aSettlingListMovesItsBarOnlyToKeepItsRows()
{
    QFETCH(bool, fits);
    QFETCH(int, sliceMs);
    PagedWrapList list(fits);
    QVERIFY(list.showFirstPage());
    QScrollBar *bar = list.bar();
    bar->setValue(bar->maximum() / 2);
    TestEnv::settle(50);
    int down = 0;
    QStringList unkept;
    int last = bar->value();
    connect(bar, &QScrollBar::valueChanged, this, [&](int value) {
        if (value > last) {
            ++down;
            if (!ScrollHold::isKeeping(bar))
                unkept << QStringLiteral("%1 to %2 of %3").arg(last).arg(value).arg(bar->maximum());
        }
        last = value;
    });

    const SettleSlices slices(sliceMs);
    list.window->resize(700, list.window->height());
    QTRY_VERIFY(list.allMeasured());
    TestEnv::settle(50);
    QVERIFY2(down > 0, "the list kept its rows without moving down");
    QVERIFY2(unkept.isEmpty(), qPrintable(QStringLiteral("%1 of %2 moves down not told as keeping the rows: ")
                                              .arg(unkept.size())
                                              .arg(down) +
                                          unkept.mid(0, 3).join(QStringLiteral(", "))));
    QVERIFY2(list.asked == QVector<int>{1}, qPrintable(pagesAsked(list.asked)));
}

void tst_RowWidgetView::aScrollToTheEndAfterAWidthChangeStaysThere_data()
{
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("how");
    QTest::newRow("scrolled to the bottom") << false << "bottom";
    QTest::newRow("the bar dragged down") << false << "drag";
    QTest::newRow("the End key") << false << "end";
    QTest::newRow("the wheel turned down") << false << "wheel";
    QTest::newRow("the page's bar set to its end") << true << "bottom";
    QTest::newRow("the page's bar dragged down") << true << "drag";
    QTest::newRow("the page's End key") << true << "end";
    QTest::newRow("the page's wheel turned down") << true << "wheel";
}

// Right after the window grew wider, while the rows out of sight still wait
// to be measured, the user goes to the end of the list: the list ends
// there, not back at the row that was on top before.
void tst_RowWidgetView::aScrollToTheEndAfterAWidthChangeStaysThere()
{
    QFETCH(bool, fits);
    QFETCH(QString, how);
    PagedWrapList list(fits);
    QVERIFY(list.showFirstPage());
    QScrollBar *bar = list.bar();
    bar->setValue(bar->maximum() / 2);
    list.window->resize(700, list.window->height());
    QVERIFY(!list.allMeasured());

    if (how == QLatin1String("bottom")) {
        if (fits)
            bar->setValue(bar->maximum());
        else
            list.view->scrollToBottom();
    } else if (how == QLatin1String("end")) {
        // A list that takes the keyboard has it once the user clicked on a
        // row; the key comes through the window, as the user's does.
        list.view->setFocusPolicy(Qt::ClickFocus);
        QVERIFY(QTest::qWaitForWindowActive(list.window.get(), TestEnv::waitMs));
        const QPoint onARow = list.view->viewport()->mapFrom(list.scroller->viewport(),
                                                             list.scroller->viewport()->rect().center());
        QTest::mouseClick(list.view->viewport(), Qt::LeftButton, Qt::NoModifier, onARow);
        QCOMPARE(QApplication::focusWidget(), list.view);
        QTest::keyClick(list.window->windowHandle(), Qt::Key_End);
    } else if (how == QLatin1String("wheel")) {
        for (int turns = 0; bar->value() < bar->maximum() && turns < 1000; ++turns)
            QVERIFY(turnWheel(list.scroller->viewport(), -3));
    } else {
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        bar->setSliderDown(false);
    }
    QCOMPARE(bar->value(), bar->maximum());
    QTRY_VERIFY(list.allMeasured());
    TestEnv::settle(50);
    QVERIFY2(bar->value() == bar->maximum(),
             qPrintable(QStringLiteral("%1 of %2").arg(bar->value()).arg(bar->maximum())));
}

void tst_RowWidgetView::aPageArrivingAtTheEndIsNotScrolledThrough_data()
{
    addPagedListsSettling();
}

// Right after the window grew wider, while rows out of sight still wait to
// be measured, the user goes to the end and the page asked there arrives at
// once: the list stays where the user left it, its new rows below the part
// shown. A list kept at its end through the page would show the page's last
// rows and ask for the next page by itself, and so on to the last page.
void tst_RowWidgetView::aPageArrivingAtTheEndIsNotScrolledThrough()
{
    QFETCH(bool, fits);
    QFETCH(int, sliceMs);
    PagedWrapList list(fits);
    QVERIFY(list.showFirstPage());
    // Each page asked is answered at the next pass of the event loop. The
    // row on top when the page arrives, and where it stands.
    QPersistentModelIndex top;
    int topY = 0;
    list.pager.setRequest(nullptr, [&list, &top, &topY](int page, const QString &token) {
        list.asked << page;
        QTimer::singleShot(0, list.view, [&list, &top, &topY, page, token] {
            if (!list.pager.accept(token) || !list.pager.received(page, 5))
                return;
            if (!top.isValid()) {
                top = list.topRow();
                topY = list.topOf(top);
            }
            list.view->appendRecords(dayRows(40));
        });
    });
    QScrollBar *bar = list.bar();
    bar->setValue(bar->maximum() / 2);

    const SettleSlices slices(sliceMs);
    list.window->resize(700, list.window->height());
    QVERIFY(!list.allMeasured());
    if (fits)
        bar->setValue(bar->maximum());
    else
        list.view->scrollToBottom();
    QVERIFY2(list.asked == (QVector<int>{1, 2}), qPrintable(pagesAsked(list.asked)));
    QTRY_VERIFY(list.view->rowCount() >= 440);
    QTRY_VERIFY(list.allMeasured());
    TestEnv::settle(50);
    QVERIFY2(list.asked == (QVector<int>{1, 2}), qPrintable(pagesAsked(list.asked)));
    QVERIFY2(qAbs(list.topOf(top) - topY) <= 1,
             qPrintable(QStringLiteral("row %1 on top moved from %2 to %3 px; the row on top is %4 of %5")
                            .arg(top.row())
                            .arg(topY)
                            .arg(list.topOf(top))
                            .arg(list.topRow().row())
                            .arg(list.view->rowCount())));
}

void tst_RowWidgetView::aRowStartingAtTheTopStaysOnTop_data()
{
    theTopRowStaysThroughWidthChanges_data();
}

// A row whose top is the top of the part shown is the row on top: a wider
// window keeps it there, whatever the row above it does.
void tst_RowWidgetView::aRowStartingAtTheTopStaysOnTop()
{
    QFETCH(bool, fits);
    PagedWrapList list(fits);
    QVERIFY(list.showFirstPage());
    // An entry below an entry whose text wraps into fewer lines when wider.
    const QPersistentModelIndex row = list.view->model()->index(202, 0);
    list.bar()->setValue(list.bar()->value() + list.topOf(row));
    QCOMPARE(list.topOf(row), 0);

    list.window->resize(700, list.window->height());
    QTRY_VERIFY(list.allMeasured());
    TestEnv::settle(50);
    QCOMPARE(list.topOf(row), 0);
}

// Rows come and go (an earlier day's page above, an entry deleted) while
// the rows of a new width are still being measured: each row keeps the
// width its height was measured at, and every row ends with its height at
// the new width.
void tst_RowWidgetView::rowsAddedAndRemovedWhileMeasuringKeepTheirWidths()
{
    WrapList list;
    RowWidgetView *view = list.view;
    list.area.resize(400, 300);
    list.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.area, TestEnv::waitMs));
    QTRY_COMPARE(list.measuredRows(), view->rowCount());
    QScrollBar *bar = list.area.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    list.area.resize(280, 300);
    // The rows in sight are measured at the new width, the others not yet.
    QVERIFY(list.measuredRows() < view->rowCount() / 4);
    view->insertRecords(0, {QStringLiteral("前一天，").repeated(3), QStringLiteral("前一天，").repeated(8),
                            QStringLiteral("短"), QStringLiteral("前一天，").repeated(5),
                            QStringLiteral("前一天，").repeated(11)});
    view->removeRecord(40);
    view->removeRecord(view->rowCount() - 3);
    QTRY_COMPARE(list.measuredRows(), view->rowCount());

    const int width = view->viewport()->width();
    WrapRow probe(nullptr);
    for (int row = 0; row < view->rowCount(); ++row) {
        probe.showText(view->record(row).toString());
        QVERIFY2(view->rowHeightAt(row) - view->gapAbove(row) == probe.heightForWidth(width),
                 qPrintable(QString::number(row)));
    }
}

namespace {

// Notes, for each pass of the event loop, how many rows were filled since
// the last: a pass that measures every row after a new width holds the
// program that long.
struct FillsPerPass
{
    FillsPerPass()
    {
        marker.setInterval(0);
        QObject::connect(&marker, &QTimer::timeout, [this] {
            most = qMax(most, fills - atLastPass);
            atLastPass = fills;
        });
    }

    int fills = 0;
    int atLastPass = 0;
    int most = 0;
    QTimer marker;
};

} // namespace

// After a width change the rows out of sight are measured in short slices
// while the program is idle, never all in one.
void tst_RowWidgetView::anIdleSliceMeasuresPartOfTheRows()
{
    FillsPerPass passes;
    RowWidgetView view;
    view.setRowHeightsVary(0);
    view.setRowWidgets([](QWidget *parent) { return new WrapRow(parent); },
                       [&passes](QWidget *row, const QVariant &record) {
                           ++passes.fills;
                           static_cast<WrapRow *>(row)->showText(record.toString());
                           // A designed row takes a while to fill (pictures,
                           // several texts): a slice has room for few of them.
                           QElapsedTimer filling;
                           filling.start();
                           while (filling.nsecsElapsed() < 200000) {
                           }
                       });
    const int rows = 800;
    view.appendRecords(dayRows(rows));
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, TestEnv::waitMs));
    QTRY_VERIFY(view.rowMeasured(rows - 1));
    TestEnv::settle(50);

    passes.atLastPass = passes.fills;
    passes.marker.start();
    view.resize(300, 300);
    QTRY_VERIFY(view.rowMeasured(rows - 1) && view.rowMeasured(0));
    TestEnv::settle(50);
    passes.marker.stop();
    QVERIFY2(passes.most < rows / 4,
             qPrintable(QStringLiteral("%1 rows filled in one pass").arg(passes.most)));
}

// The mouse rests over a part of a list that the scroll area it sits in
// does not show (under the page's title above): rows moving there get no
// live widget, which only a row in sight has.
void tst_RowWidgetView::aRowOutOfSightGetsNoLiveWidget()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("工作记录"), &page);
    title->setFixedHeight(60);
    column->addWidget(title);
    WrapList list;
    column->addWidget(&list.area);
    page.resize(400, 360);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, TestEnv::waitMs));
    QScrollBar *bar = list.area.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 3000);
    bar->setValue(bar->maximum() / 2);
    RowWidgetView *view = list.view;

    const QPoint overTitle = title->mapToGlobal(title->rect().center());
    // Under the title lie rows of the list, scrolled out of sight.
    QVERIFY(view->indexAt(view->viewport()->mapFromGlobal(overTitle)).isValid());
    QCursor::setPos(overTitle);
    QTest::mouseMove(page.windowHandle(), page.mapFromGlobal(overTitle));
    for (const int step : {1, 40, 200}) {
        bar->setValue(bar->value() + step);
        TestEnv::settle(20);
        const QList<QWidget *> rows =
            view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *row : rows)
            QVERIFY2(!row->isVisible(),
                     qPrintable(QStringLiteral("a live row after a step of %1").arg(step)));
    }
}

// A drawn row shows what its own widget shows, pixel for pixel, where soft
// edges blend over what lies beneath (the rounded card's corners, the mark
// over the picture, the text), and where its parts ask for more room than
// the row has (the live row squeezes them).
void tst_RowWidgetView::aDrawnRowEqualsItsLiveRow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("wider");
    QTest::newRow("a short name") << QStringLiteral("李明律师 ") << false;
    QTest::newRow("a name wider than the row")
        << QStringLiteral("北京市朝阳区人民法院民事审判第三庭李明律师事务所合伙人 ") << true;
}

void tst_RowWidgetView::aDrawnRowEqualsItsLiveRow()
{
    QFETCH(QString, name);
    QFETCH(bool, wider);
    const SoftSheet sheet;
    RowWidgetView view;
    setSoftRows(&view);
    view.appendRecords(records(4, name));
    view.resize(320, 250);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, TestEnv::waitMs));
    QCOMPARE(view.rowHeight(), 58);
    const QModelIndex index = view.model()->index(1, 0);
    const QRect rect = view.visualRect(index);
    const QImage drawn = view.viewport()->grab(rect).toImage();

    const QWidget *live = view.rowWidget(1);
    QVERIFY(view.hasWidget(index));
    QCOMPARE(live->minimumSizeHint().width() > rect.width(), wider);
    QCoreApplication::sendPostedEvents();
    const QString unlike = unlikeness(drawn, view.viewport()->grab(rect).toImage());
    QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
}

// Rows drawn in a list that a page scrolls, the list scrolled too, stand
// where their own widgets stand: in the window as a whole and in the list's
// own picture.
void tst_RowWidgetView::rowsDrawnInAScrolledPageStandWhereTheirWidgetsDo()
{
    const SoftSheet sheet;
    QScrollArea page;
    page.setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 30, 10, 0);
    // A list that scrolls with the page, and one that scrolls within it.
    auto *fitting = new RowWidgetView(content);
    fitting->setFitsRows(true);
    setSoftRows(fitting);
    fitting->appendRecords(records(12, QStringLiteral("整页 ")));
    column->addWidget(fitting);
    auto *scrolling = new RowWidgetView(content);
    scrolling->setFixedHeight(200);
    setSoftRows(scrolling);
    scrolling->appendRecords(records(40, QStringLiteral("自卷 ")));
    column->addWidget(scrolling);
    page.setWidget(content);
    page.resize(360, 420);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, TestEnv::waitMs));
    page.verticalScrollBar()->setValue(12 * 58 - 150);
    scrolling->verticalScrollBar()->setValue(7 * 58 + 21);
    QCoreApplication::sendPostedEvents();

    struct Drawn
    {
        RowWidgetView *view;
        int row;
        QRect inList;
        QRect inWindow;
        QImage inListPicture;
        QImage inWindowPicture;
    };
    QVector<Drawn> rows;
    const QRect shownInWindow = page.viewport()->geometry();
    for (RowWidgetView *view : {fitting, scrolling}) {
        for (int row = 0; row < view->rowCount(); ++row) {
            const QRect rect = view->visualRect(view->model()->index(row, 0)) & view->viewport()->rect();
            const QRect inWindow =
                QRect(view->viewport()->mapTo(&page, rect.topLeft()), rect.size()) & shownInWindow;
            if (!inWindow.isEmpty())
                rows.append({view, row, rect, inWindow, view->viewport()->grab(rect).toImage(),
                             page.grab(inWindow).toImage()});
        }
    }
    // Rows of both lists are in sight, the scrolled ones cut at the top.
    QVERIFY(std::count_if(rows.cbegin(), rows.cend(), [&](const Drawn &r) { return r.view == fitting; }) >=
            2);
    QVERIFY(std::count_if(rows.cbegin(), rows.cend(), [&](const Drawn &r) { return r.view == scrolling; }) >=
            3);
    for (const Drawn &row : qAsConst(rows))
        row.view->rowWidget(row.row);
    QCoreApplication::sendPostedEvents();
    for (const Drawn &row : qAsConst(rows)) {
        const QString where = QStringLiteral("row %1 of the %2 list: ")
                                  .arg(row.row)
                                  .arg(row.view == fitting ? "fitting" : "scrolled");
        QString unlike = unlikeness(row.inWindowPicture, page.grab(row.inWindow).toImage());
        QVERIFY2(unlike.isEmpty(), qPrintable(where + QStringLiteral("in the window, ") + unlike));
        unlike = unlikeness(row.inListPicture, row.view->viewport()->grab(row.inList).toImage());
        QVERIFY2(unlike.isEmpty(), qPrintable(where + QStringLiteral("in the list, ") + unlike));
    }
}

// A context menu opened on the live row is a use of it: the row keeps its
// widget while the mouse goes to the menu over other rows, so the menu's
// row is not handed to another record meanwhile.
void tst_RowWidgetView::aRowWithAContextMenuKeepsItsWidget()
{
    m_view->appendRecords(records(100));
    TestRow *first = liveRowAt(1);
    QVERIFY(first);
    const QPoint at(5, first->height() / 2);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, first->mapToGlobal(at));
    QApplication::sendEvent(first, &menu);

    TestRow *second = liveRowAt(4);
    QVERIFY(second);
    QVERIFY(second != first);
    QCOMPARE(first->text(), QStringLiteral("行1"));
    QCOMPARE(m_view->rowWidget(1), first);
}

// The live row of a list whose rows fit their height to their width shows
// its title wrapped at the row's width and the time right beneath it as soon
// as it stands on its row, as the drawn row does: not over or below the
// title until the event loop comes round. Its first row is made at no width
// of its own; a narrower list gives the row a new width.
void tst_RowWidgetView::theLiveRowIsLaidOutAtOnce()
{
    RowWidgetView view;
    view.setRowHeightsVary(0);
    view.setRowWidgets([](QWidget *parent) { return new TitledRow(parent); },
                       [](QWidget *row, const QVariant &record) {
                           static_cast<TitledRow *>(row)->showTitle(record.toString());
                       });
    const QString wrapped = QStringLiteral("出庭应诉，准备证据材料与代理意见，").repeated(4);
    view.appendRecords({wrapped, QStringLiteral("会见"), wrapped});
    view.resize(320, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, TestEnv::waitMs));

    const auto hover = [&view](int row) -> TitledRow * {
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        QCursor::setPos(view.viewport()->mapToGlobal(rect.center()));
        QMouseEvent move(QEvent::MouseMove, rect.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        for (TitledRow *found : view.viewport()->findChildren<TitledRow *>()) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    };
    for (const int width : {320, 220}) {
        view.resize(width, 700);
        QTRY_VERIFY(view.rowMeasured(0) && view.rowMeasured(2));
        for (const int row : {0, 1, 2}) {
            const TitledRow *live = hover(row);
            QVERIFY2(live, qPrintable(QStringLiteral("%1 px wide, row %2 at %3 in %4")
                                          .arg(width)
                                          .arg(row)
                                          .arg(view.visualRect(view.model()->index(row, 0)).top())
                                          .arg(view.viewport()->height())));
            QVERIFY2(
                live->timeTop() == live->titleBottom() + 2,
                qPrintable(QStringLiteral("%1 px wide, row %2: the title ends at %3, the time starts at %4")
                               .arg(width)
                               .arg(row)
                               .arg(live->titleBottom())
                               .arg(live->timeTop())));
        }
    }
}

// The list scrolled to its end, made wider twice in one pass: the second
// width comes while rows of the first still wait to be measured, and its
// range shrinks below where the list stands, which moves the bar up to the
// new end. That is the range's doing: the row on top stays the list's
// anchor, and the rows measured afterwards, taller than their estimates,
// never take the list to its end as a scroll of the user's, which would ask
// for the next page.
void tst_RowWidgetView::aRangeThatShrankUnderTheListIsNoScroll()
{
    PagedWrapList list(false);
    QVERIFY(list.showFirstPage());
    QScrollBar *bar = list.bar();
    bar->setValue(bar->maximum() - 40);
    QCoreApplication::sendPostedEvents();
    QVERIFY2(list.asked == QVector<int>{1}, qPrintable(pagesAsked(list.asked)));

    list.window->resize(560, list.window->height());
    QVERIFY(!list.allMeasured());
    const int before = bar->value();
    QSignalSpy clamped(bar, &QScrollBar::valueChanged);
    list.window->resize(700, list.window->height());
    QVERIFY2(bar->maximum() < before && !clamped.isEmpty(),
             qPrintable(
                 QStringLiteral("at %1 of %2, before %3").arg(bar->value()).arg(bar->maximum()).arg(before)));
    QTRY_VERIFY(list.allMeasured());
    TestEnv::settle(50);
    QVERIFY2(list.asked == QVector<int>{1}, qPrintable(pagesAsked(list.asked)));
}

QTEST_MAIN(tst_RowWidgetView)
#include "tst_RowWidgetView.moc"
