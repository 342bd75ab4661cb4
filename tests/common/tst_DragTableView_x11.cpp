// Real drags need a window system with a drag loop, so this test runs under
// Xvfb on the xcb platform.
#include "TestTimeouts.h"
#include "common/DragTableView.h"
#include "common/MyTimer.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// Checks how a DragTableView reports clicks, reorders its rows by dragging, paints the insertion
// marker and scrolls near its edges. init() shows a view with six rows before each test and
// cleanup() deletes it. Tests that need a true drag go through DragDriver::run(), which stays
// inside the drag loop while a timer runs the caller's steps. State that exists only during the
// drag is therefore read in those steps, and what the drop leaves behind is checked after run()
// returns. Foreign drags and most scroll ticks are driven without a drag loop, by sent events and
// direct doAutoScroll() calls.
Q_DECLARE_METATYPE(QListWidgetItem *)

namespace {

// Raised by each CountedItem constructor and lowered by its destructor, so zero after clearItems()
// shows the items were deleted and not merely taken out of the list.
int g_itemsAlive = 0;

class CountedItem final : public QListWidgetItem
{
public:
    explicit CountedItem(const QString &text) : QListWidgetItem(text) { ++g_itemsAlive; }
    ~CountedItem() override { --g_itemsAlive; }
};

const int kRow = DragTableView::kRowHeight;

// Identifiers restart at 0 on each call. A second fill of 20 after init() gives 26 rows with ids 0
// to 5 followed by 0 to 19, so ids are unique only within one call.
void fill(DragTableView &view, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *item = new QListWidgetItem(QStringLiteral("item %1").arg(i));
        item->setData(Qt::WhatsThisRole, QString::number(i));
        item->setSizeHint(QSize(200, kRow));
        view.addItem(item);
    }
    // QListView may put its layout off until later. Doing it now makes row positions and the
    // scroll bar's range valid as soon as this returns, which the scrolling tests rely on.
    view.doItemsLayout();
}

// Drives a drag of the view's own row through the window system: press,
// move past the start distance, then the caller's steps inside the drag loop.
class DragDriver
{
public:
    explicit DragDriver(DragTableView &view) : m_view(view) {}

    // Sent to the window rather than the viewport widget, because a running drag follows the mouse
    // at window level and turns it into drag events for the widget below.
    void moveTo(const QPoint &viewportPos) { QTest::mouseMove(m_view.windowHandle(), toWindow(viewportPos)); }
    void dropAt(const QPoint &viewportPos)
    {
        // Moving first makes the drag's last known position the same as the release point, so
        // callers may drop without an earlier moveTo().
        moveTo(viewportPos);
        QTest::mouseRelease(m_view.windowHandle(), Qt::LeftButton, {}, toWindow(viewportPos));
        m_released = true;
    }

    // Returns whether the steps ran inside a drag loop.
    bool run(const QPoint &pressPos, const std::function<void(DragDriver &)> &steps)
    {
        bool ran = false;
        // The timeout can only be handled by an event loop. If the move below starts a drag, its
        // nested loop fires the timer and the steps run inside it. If no drag starts, the timer is
        // stopped unfired and run() returns false.
        QTimer inDrag;
        inDrag.setSingleShot(true);
        QObject::connect(&inDrag, &QTimer::timeout, [&] {
            ran = true;
            m_released = false;
            steps(*this);
            // A failed check inside the steps must not leave the drag loop running.
            if (!m_released)
                dropAt(QPoint(m_view.width() / 2, m_view.height() + 200));
        });
        QTest::mousePress(m_view.viewport(), Qt::LeftButton, {}, pressPos);
        inDrag.start(0);
        // One pixel more than the start distance, straight down: with a distance of 10 the move
        // covers 11 pixels.
        const QPoint past = pressPos + QPoint(0, QApplication::startDragDistance() + 1);
        // Built by hand so that the event reports the left button as held while no button changes.
        QMouseEvent move(QEvent::MouseMove, past, m_view.viewport()->mapToGlobal(past), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // Does not return until the drag is over, since the view runs the drag loop while handling
        // this event. The locals captured by reference above therefore outlive the steps.
        QApplication::sendEvent(m_view.viewport(), &move);
        inDrag.stop();
        return ran;
    }

private:
    // Positions within the view serve as window positions because the view is itself the top-level
    // window. Inside a parent widget they would be off by the view's offset.
    QPoint toWindow(const QPoint &viewportPos) const
    {
        return m_view.viewport()->mapTo(&m_view, viewportPos);
    }

    DragTableView &m_view;
    bool m_released = false;
};

} // namespace

class tst_DragTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clearItemsDeletesEveryItem();
    void itemIdListFollowsListOrder();
    void clickEmitsOnRelease_data();
    void clickEmitsOnRelease();
    void dragStartEmitsOnceAndRecordsRows();
    void insertionRows_data();
    void insertionRows();
    void markerIsDrawnAtInsertionPoint_data();
    void markerIsDrawnAtInsertionPoint();
    void dropReorders_data();
    void dropReorders();
    void dragLeaveEndsTheDrag();
    void foreignDragIsRefused();
    void autoScrollWaitsThenScrolls();
    void autoScrollAtTheTop();
    void dragMoveTunesTheClock_data();
    void dragMoveTunesTheClock();

private:
    DragTableView *m_view = nullptr;
};

void tst_DragTableView::initTestCase()
{
    // QSignalSpy stores arguments as QVariant, so the pointer type must be registered before a spy
    // can record signalItemClicked.
    qRegisterMetaType<QListWidgetItem *>();
}

void tst_DragTableView::init()
{
    m_view = new DragTableView;
    // Without a frame the viewport starts at the view's corner, and the pixel sums based on kRow
    // hold for both.
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->resize(240, 400);
    m_view->move(0, 0);
    fill(*m_view, 6);
    m_view->show();
    // Drags need a native window that is on screen, and DragDriver sends its events to
    // windowHandle().
    QVERIFY(QTest::qWaitForWindowExposed(m_view, TestEnv::waitMs));
}

void tst_DragTableView::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

void tst_DragTableView::clearItemsDeletesEveryItem()
{
    DragTableView view;
    for (int i = 0; i < 5; ++i)
        view.addItem(new CountedItem(QString::number(i)));
    QCOMPARE(g_itemsAlive, 5);
    view.clearItems();
    QCOMPARE(view.count(), 0);
    QCOMPARE(g_itemsAlive, 0);
}

void tst_DragTableView::itemIdListFollowsListOrder()
{
    DragTableView view;
    QCOMPARE(view.itemIdList(), QStringList());

    auto *a = new QListWidgetItem(QStringLiteral("a"));
    a->setData(Qt::WhatsThisRole, QStringLiteral("id-a"));
    auto *b = new QListWidgetItem(QStringLiteral("b")); // no identifier
    auto *c = new QListWidgetItem(QStringLiteral("c"));
    c->setData(Qt::WhatsThisRole, QStringLiteral("id-c"));
    view.addItem(a);
    view.addItem(b);
    // Putting c in front after a and b were added makes list order differ from creation order.
    // Item b has no identifier but still takes up a place, as an empty string.
    view.insertItem(0, c);
    QCOMPARE(view.itemIdList(), QStringList({"id-c", "id-a", ""}));
}

void tst_DragTableView::clickEmitsOnRelease_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<int>("row"); // row of the emitted item, -1 for none

    QTest::newRow("same place") << QPoint(50, 60) << QPoint(50, 60) << 1 << 1;
    // Distance is the sum of both axes: 3 + 2 = 5 still counts as a click, while 3 + 3 = 6 in the
    // next row does not, although its straight-line distance is only about 4.2.
    QTest::newRow("five pixels away") << QPoint(50, 60) << QPoint(53, 62) << 1 << 1;
    QTest::newRow("six pixels away") << QPoint(50, 60) << QPoint(53, 63) << 0 << -1;
    // A click below the last row is still reported, but with no item, for which row() gives -1.
    QTest::newRow("empty space") << QPoint(50, 350) << QPoint(50, 350) << 1 << -1;
}

void tst_DragTableView::clickEmitsOnRelease()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, emitted);
    QFETCH(int, row);
    // A longer way down could start a drag, and nothing in this test would end its loop.
    QVERIFY(release.y() - press.y() < QApplication::startDragDistance());

    QSignalSpy clicked(m_view, &DragTableView::signalItemClicked);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, press);
    QMouseEvent move(QEvent::MouseMove, release, m_view->viewport()->mapToGlobal(release), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &move);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, release);

    QCOMPARE(clicked.count(), emitted);
    if (emitted)
        QCOMPARE(m_view->row(clicked.first().first().value<QListWidgetItem *>()), row);
}

void tst_DragTableView::dragStartEmitsOnceAndRecordsRows()
{
    QSignalSpy clicked(m_view, &DragTableView::signalItemClicked);
    QSignalSpy begin(m_view, &DragTableView::beginDrag);
    DragDriver driver(*m_view);
    const bool ran = driver.run(QPoint(50, 3 * kRow + 20), [&](DragDriver &d) {
        d.moveTo(QPoint(50, 5));
        QVERIFY(m_view->dragListState().isDragging);
        d.dropAt(QPoint(50, 5));
    });
    QVERIFY(ran);
    // Counted over the whole press, drag and drop: the release at the end adds no second click.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().value<QListWidgetItem *>()->text(), QStringLiteral("item 3"));
    QCOMPARE(begin.count(), 1);
    // The drop at y 5 has moved the item to row 0 by now, yet both fields still hold the row where
    // the drag began.
    QCOMPARE(m_view->dragListState().dragRow, 3);
    QCOMPARE(m_view->dragListState().selectedRow, 3);
    QCOMPARE(m_view->dragListState().isDragging, false);
    // An ended drag leaves -2, which keeps it apart from -1, the value for an insertion point
    // above row 0.
    QCOMPARE(m_view->dragListState().highlightedRow, -2);
}

void tst_DragTableView::insertionRows_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("highlightedRow");
    QTest::addColumn<int>("insertRow");

    // In each case insertRow is highlightedRow + 1, because the new place lies just below the
    // highlighted row. Pixels 18 and 19 sit on either side of the border between "above
    // everything" and "below row 0".
    QTest::newRow("first 19 pixels") << 18 << -1 << 0;
    QTest::newRow("19 pixels lands on row 0") << 19 << 0 << 1;
    QTest::newRow("upper half of row 1") << kRow + 10 << 0 << 1;
    QTest::newRow("lower half of row 1") << kRow + 30 << 1 << 2;
    QTest::newRow("lower half of the last row") << 5 * kRow + 30 << 5 << 6;
    QTest::newRow("empty space below the last row") << 6 * kRow + 40 << -1 << 0;
}

void tst_DragTableView::insertionRows()
{
    QFETCH(int, y);
    QFETCH(int, highlightedRow);
    QFETCH(int, insertRow);

    // No row can have this value, so a step that never ran shows up in the comparison.
    int seenHighlight = -100;
    int seenInsert = -100;
    DragDriver driver(*m_view);
    QVERIFY(driver.run(QPoint(50, 3 * kRow + 20), [&](DragDriver &d) {
        d.moveTo(QPoint(60, y));
        seenHighlight = m_view->dragListState().highlightedRow;
        seenInsert = m_view->insertRow();
        d.moveTo(QPoint(60, 3 * kRow + 20)); // back to its own place, so the drop changes nothing
        d.dropAt(QPoint(60, 3 * kRow + 20));
    }));
    QCOMPARE(seenHighlight, highlightedRow);
    QCOMPARE(seenInsert, insertRow);
    // A drop inside the view keeps the last insertion row, here 4, just below row 3 itself. A drag
    // that leaves the view resets it to -1.
    QCOMPARE(m_view->insertRow(), 4);
    QCOMPARE(m_view->itemIdList(), QStringList({"0", "1", "2", "3", "4", "5"}));
}

void tst_DragTableView::markerIsDrawnAtInsertionPoint_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QList<int>>("blueLines");

    // Above the first row one row draws the whole two-pixel line at its top.
    QTest::newRow("top of the list") << 5 << QList<int>({0, 1});
    // Between two rows each draws one pixel: the bottom of one and the top of the next.
    QTest::newRow("between rows 0 and 1") << kRow + 10 << QList<int>({kRow - 1, kRow});
    // Below the last row it draws the whole line at its bottom.
    QTest::newRow("below the last row") << 5 * kRow + 30 << QList<int>({6 * kRow - 2, 6 * kRow - 1});
}

void tst_DragTableView::markerIsDrawnAtInsertionPoint()
{
    QFETCH(int, y);
    QFETCH(QList<int>, blueLines);

    const QColor blue(66, 133, 244);
    QImage picture;
    DragDriver driver(*m_view);
    QVERIFY(driver.run(QPoint(50, 3 * kRow + 20), [&](DragDriver &d) {
        d.moveTo(QPoint(60, y));
        // The marker exists only during the drag, so the picture is taken inside the loop. grab()
        // renders at once, without waiting for a paint event.
        picture = m_view->viewport()->grab().toImage();
        d.moveTo(QPoint(60, 3 * kRow + 20));
        d.dropAt(QPoint(60, 3 * kRow + 20));
    }));
    const int x = m_view->viewport()->width() / 2;
    for (int line : blueLines)
        QCOMPARE(picture.pixelColor(x, line), blue);
    // A line at pixel 0 has nothing above it to compare.
    if (blueLines.first() > 0)
        QVERIFY(picture.pixelColor(x, blueLines.first() - 1) != blue);
    QVERIFY(picture.pixelColor(x, blueLines.last() + 1) != blue);

    // Nothing stays behind once the drag has ended.
    const QImage after = m_view->viewport()->grab().toImage();
    for (int line : blueLines)
        QVERIFY(after.pixelColor(x, line) != blue);
}

void tst_DragTableView::dropReorders_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("dropY");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("sortSignals");

    QTest::newRow("row 3 to the top") << 3 << 5 << QStringList({"3", "0", "1", "2", "4", "5"}) << 1;
    // The drop point lies between rows 3 and 4, which is insertion row 4. Taking row 0 out shifts
    // the later rows up by one, so the item ends at index 3.
    QTest::newRow("row 0 between rows 3 and 4")
        << 0 << 4 * kRow + 2 << QStringList({"1", "2", "3", "0", "4", "5"}) << 1;
    QTest::newRow("row 1 to the end")
        << 1 << 5 * kRow + 35 << QStringList({"0", "2", "3", "4", "5", "1"}) << 1;
    // The insertion points directly above and directly below the dragged row both leave the order
    // as it is. Neither may announce a new sort, though endDrag still comes once.
    QTest::newRow("onto its own row")
        << 2 << 2 * kRow + 2 << QStringList({"0", "1", "2", "3", "4", "5"}) << 0;
    QTest::newRow("just below itself")
        << 2 << 3 * kRow + 2 << QStringList({"0", "1", "2", "3", "4", "5"}) << 0;
}

void tst_DragTableView::dropReorders()
{
    QFETCH(int, fromRow);
    QFETCH(int, dropY);
    QFETCH(QStringList, order);
    QFETCH(int, sortSignals);

    QSignalSpy sorted(m_view, &DragTableView::signalUpdateSort);
    QSignalSpy ended(m_view, &DragTableView::endDrag);
    DragDriver driver(*m_view);
    QVERIFY(driver.run(QPoint(50, fromRow * kRow + 20), [&](DragDriver &d) { d.dropAt(QPoint(60, dropY)); }));
    QCOMPARE(m_view->itemIdList(), order);
    QCOMPARE(sorted.count(), sortSignals);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_view->dragListState().highlightedRow, -2);
}

void tst_DragTableView::dragLeaveEndsTheDrag()
{
    QSignalSpy ended(m_view, &DragTableView::endDrag);
    QSignalSpy sorted(m_view, &DragTableView::signalUpdateSort);
    bool draggingInside = false;
    DragDriver driver(*m_view);
    QVERIFY(driver.run(QPoint(50, kRow + 20), [&](DragDriver &d) {
        d.moveTo(QPoint(60, 10));
        // Recorded to show that the drag was really running over the view; otherwise the false
        // checked afterwards would prove nothing.
        draggingInside = m_view->dragListState().isDragging;
        d.dropAt(QPoint(60, m_view->height() + 200)); // outside the window
    }));
    QVERIFY(draggingInside);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_view->dragListState().isDragging, false);
    QCOMPARE(m_view->dragListState().highlightedRow, -2);
    QCOMPARE(m_view->insertRow(), -1);
    QCOMPARE(sorted.count(), 0);
    QCOMPARE(m_view->itemIdList(), QStringList({"0", "1", "2", "3", "4", "5"}));
}

void tst_DragTableView::foreignDragIsRefused()
{
    QSignalSpy begin(m_view, &DragTableView::beginDrag);
    QMimeData data;
    // The data carries the view's own format, so the refusal cannot rest on the MIME type alone.
    // No drag of this view is running when the events arrive.
    data.setData(QLatin1String(DragTableView::kMimeType), QByteArray("x"));
    data.setText(QStringLiteral("from elsewhere"));

    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDragMoveEvent move(QPoint(50, 90), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &move);
    QVERIFY(!move.isAccepted());
    QDropEvent drop(QPointF(50, 90), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(!drop.isAccepted());

    QCOMPARE(begin.count(), 0);
    QCOMPARE(m_view->dragListState().isDragging, false);
    QCOMPARE(m_view->dragListState().highlightedRow, -1);
    QCOMPARE(m_view->insertRow(), -1);
    QCOMPARE(m_view->itemIdList(), QStringList({"0", "1", "2", "3", "4", "5"}));
}

void tst_DragTableView::autoScrollWaitsThenScrolls()
{
    fill(*m_view, 20); // 26 rows: room to scroll
    QScrollBar *bar = m_view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QSignalSpy asked(m_view, &DragTableView::exceptedValue);

    const int height = m_view->viewport()->height();
    // doAutoScroll() takes no position and goes by the real cursor, so the cursor itself is moved.
    // This point is the outermost one that still counts as the bottom zone.
    QCursor::setPos(m_view->viewport()->mapToGlobal(QPoint(60, height - DragTableView::kScrollMargin)));
    for (int i = 0; i < DragTableView::kTickDelay; ++i)
        m_view->doAutoScroll();
    QCOMPARE(asked.count(), 0);
    QCOMPARE(m_view->tickCount(), DragTableView::kTickDelay);

    m_view->doAutoScroll();
    m_view->doAutoScroll();
    QCOMPARE(asked.count(), 2);
    // Once the wait is used up, each tick asks for one pixel more than the current value: 0 to 1,
    // then 1 to 2.
    QCOMPARE(asked.at(0).first().toInt(), 1);
    QCOMPARE(asked.at(1).first().toInt(), 2);
    QCOMPARE(bar->value(), 2);

    // Leaving the edge zone starts the wait afresh.
    QCursor::setPos(m_view->viewport()->mapToGlobal(QPoint(60, height / 2)));
    m_view->doAutoScroll();
    QCOMPARE(m_view->tickCount(), 0);

    // At the bottom with no room left the clock does nothing but reset.
    bar->setValue(bar->maximum());
    QCursor::setPos(m_view->viewport()->mapToGlobal(QPoint(60, height - 1)));
    asked.clear();
    m_view->doAutoScroll();
    QCOMPARE(asked.count(), 0);
    // A tick that counted towards the wait would have left 1 here.
    QCOMPARE(m_view->tickCount(), 0);
}

void tst_DragTableView::autoScrollAtTheTop()
{
    fill(*m_view, 20);
    QScrollBar *bar = m_view->verticalScrollBar();
    QSignalSpy asked(m_view, &DragTableView::exceptedValue);

    // At the top with nothing above, the clock only resets.
    QCursor::setPos(m_view->viewport()->mapToGlobal(QPoint(60, 5)));
    for (int i = 0; i < DragTableView::kTickDelay + 3; ++i)
        m_view->doAutoScroll();
    QCOMPARE(asked.count(), 0);

    bar->setValue(100);
    // The ticks at the top left the count at zero, so the full wait has to pass again before the
    // view scrolls from 100 to 99.
    for (int i = 0; i < DragTableView::kTickDelay; ++i)
        m_view->doAutoScroll();
    QCOMPARE(asked.count(), 0);
    m_view->doAutoScroll();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toInt(), 99);
    QCOMPARE(bar->value(), 99);
    // 99 + 5 pixels from the top of the content: below the first 19 pixels.
    QCOMPARE(m_view->insertRow(), m_view->dragListState().highlightedRow + 1);

    // Close to the top of the content the insertion point is the top of the list.
    bar->setValue(10);
    // The wait is already over, so this one tick scrolls from 10 to 9. The cursor is then 9 + 5 =
    // 14 pixels into the content, within the first 19.
    m_view->doAutoScroll();
    QCOMPARE(m_view->dragListState().highlightedRow, -1);
    QCOMPARE(m_view->insertRow(), 0);
}

void tst_DragTableView::dragMoveTunesTheClock_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<int>("distance"); // from the edge the cursor is near

    // The distance is 1 and not 0 because y equal to the height would already lie outside the
    // viewport.
    QTest::newRow("bottom edge") << true << 1;
    QTest::newRow("bottom zone border") << true << DragTableView::kScrollMargin;
    QTest::newRow("top edge") << false << 0;
    QTest::newRow("top zone border") << false << DragTableView::kScrollMargin;
}

void tst_DragTableView::dragMoveTunesTheClock()
{
    QFETCH(bool, bottom);
    QFETCH(int, distance);

    fill(*m_view, 20);
    // Scrolls down so that there is room above; at value 0 the top zone would only reset the
    // count.
    if (!bottom)
        m_view->verticalScrollBar()->setValue(200);
    const int height = m_view->viewport()->height();
    const int y = bottom ? height - distance : distance;
    // Both branches come to (distance + 5) / 3 in whole numbers: distance 1 gives 2 and distance 0
    // gives 1. The closer the cursor is to the edge, the shorter the interval and the faster the
    // scrolling.
    const int expected = bottom ? (height - y + 5) / 3 : (y + 5) / 3;
    auto *timer = m_view->findChild<MyTimer *>();
    QVERIFY(timer);
    QSignalSpy interval(m_view, &DragTableView::Interval);

    DragDriver driver(*m_view);
    QVERIFY(driver.run(QPoint(50, 3 * kRow + 20), [&](DragDriver &d) {
        // Before the cursor has rested in the zone, moving there leaves the clock as it is.
        d.moveTo(QPoint(60, y));
        QCOMPARE(interval.count(), 0);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), MyTimer::kStartInterval);

        // Direct calls use up the wait without real time passing, and they need the cursor in the
        // zone.
        QCursor::setPos(m_view->viewport()->mapToGlobal(QPoint(60, y)));
        for (int i = 0; i < DragTableView::kTickDelay; ++i)
            m_view->doAutoScroll();
        d.moveTo(QPoint(61, y)); // a move to the same point would not be delivered
        // The window system may deliver more than one move, so only the last interval is compared.
        QVERIFY(interval.count() >= 1);
        QCOMPARE(interval.last().first().toInt(), expected);
        QCOMPARE(timer->interval(), expected);
        d.dropAt(QPoint(60, m_view->height() + 200));
    }));
    // Leaving the view ends the drag and must stop the clock too, or the list would go on
    // scrolling.
    QVERIFY(!timer->isActive());
}

QTEST_MAIN(tst_DragTableView)
#include "tst_DragTableView_x11.moc"
