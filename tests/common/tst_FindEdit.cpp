/*
 * Puts a FindEdit in a shown window beside a push button and checks its suggestion list from
 * outside: row order, placement, mouse, focus and keys. init() builds a fresh window before each
 * test or data row and cleanup() deletes it, so no text or list carries over. The tests fill the
 * list with setFindData(), reach it through listView() and send events to the edit, the list or
 * the button, while signal spies count what comes out.
 */
#include "TestTimeouts.h"
#include "common/FindEdit.h"

#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Reads column 0 of the model, not the painted items, so the order is the same whether or not the
// list is showing.
QStringList rowTexts(const QListView *list)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, 0).data().toString();
    return texts;
}

// The keys sort as a, b, c, so row 1 is 乙 with payload 2; the tests below pick rows by these
// positions.
FindEdit::FindData threeRows()
{
    FindEdit::FindData data;
    data.insert("a", qMakePair(QString("甲"), QVariant(1)));
    data.insert("b", qMakePair(QString("乙"), QVariant(2)));
    data.insert("c", qMakePair(QString("丙"), QVariant(3)));
    return data;
}

} // namespace

// The suggestion edit on the offscreen platform: how rows are ordered and
// placed, what a click hands over, when the list goes and what keys do.
class tst_FindEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsFollowKeyOrderWithPayloadUnderRole5();
    void emptyListSitsUnderTheEdit();
    void secondFillReplacesRowsAndFollowsTheEdit();
    void clickSetsTextAndHandsOverThePayload();
    void pressElsewhereHidesButNotOnTheEdit();
    void focusOutIsSwallowedWhileTheListShows();
    void arrowKeysStopAtTheEnds_data();
    void arrowKeysStopAtTheEnds();
    void returnCopiesTheRowAndEscapeKeepsTheList();

private:
    // Parent of the edit and the button. The two plain pointers below are valid only from init()
    // until cleanup() resets this one.
    std::unique_ptr<QWidget> m_window;
    FindEdit *m_edit = nullptr;
    QPushButton *m_other = nullptr;
};

void tst_FindEdit::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_edit = new FindEdit(m_window.get());
    m_other = new QPushButton(QStringLiteral("other"), m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_other);
    m_window->resize(320, 200);
    m_window->show();
    // A failure here makes Qt Test skip the test function, so positions are not mapped for a
    // window that never came up.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestEnv::waitMs));
}

void tst_FindEdit::cleanup()
{
    m_window.reset();
}

void tst_FindEdit::rowsFollowKeyOrderWithPayloadUnderRole5()
{
    FindEdit::FindData data;
    // The keys are strings and compare character by character: "1", "10", "2", not 1, 2, 10. They
    // go in unsorted so that insertion order cannot pass for key order.
    data.insert("10", qMakePair(QString("十"), QVariant(10)));
    data.insert("2", qMakePair(QString("二"), QVariant(2)));
    data.insert("1", qMakePair(QString("一"), QVariant(1)));
    m_edit->setFindData(data);
    QCOMPARE(rowTexts(m_edit->listView()), (QStringList{"一", "十", "二"}));
    const QModelIndex second = m_edit->listView()->model()->index(1, 0);
    // Qt::WhatsThisRole has the value 5, the role in the test's name. Row 1 comes from key "10",
    // so its payload is 10.
    QCOMPARE(second.data(Qt::WhatsThisRole), QVariant(10));
    QCOMPARE(m_edit->listView()->objectName(), QString("FindEditListView"));
    QCOMPARE(m_edit->height(), 30);
}

void tst_FindEdit::emptyListSitsUnderTheEdit()
{
    QListView *list = m_edit->listView();
    QVERIFY(!list->isVisible());
    // A fill without rows still opens the list; it does not keep it hidden.
    m_edit->setFindData({});
    QVERIFY(list->isVisible());
    QVERIFY(list->isWindow());
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(list->size(), QSize(m_edit->width(), 200));
    // The list is a window, so its pos() is in screen coordinates and the edit's lower left corner
    // has to be mapped to match.
    QCOMPARE(list->pos(), m_edit->mapToGlobal(QPoint(0, m_edit->height())));
}

void tst_FindEdit::secondFillReplacesRowsAndFollowsTheEdit()
{
    m_edit->setFindData(threeRows());
    m_window->move(m_window->pos() + QPoint(40, 30));
    m_window->resize(400, 200);
    // The layout may apply the new width later. Without this wait the second fill could measure
    // the old width; the edit should get 400 less the left and right margins.
    QTRY_COMPARE(m_edit->width(), 400 - m_window->layout()->contentsMargins().left() -
                                      m_window->layout()->contentsMargins().right());
    FindEdit::FindData other;
    // An invalid payload does not keep a row out of the list.
    other.insert("z", qMakePair(QString("新"), QVariant()));
    m_edit->setFindData(other);
    QCOMPARE(rowTexts(m_edit->listView()), QStringList{"新"});
    QCOMPARE(m_edit->listView()->width(), m_edit->width());
    QCOMPARE(m_edit->listView()->pos(), m_edit->mapToGlobal(QPoint(0, m_edit->height())));
}

void tst_FindEdit::clickSetsTextAndHandsOverThePayload()
{
    QSignalSpy changed(m_edit, &QLineEdit::textChanged);
    QSignalSpy edited(m_edit, &QLineEdit::textEdited);
    QSignalSpy selected(m_edit, &FindEdit::signalSelectData);
    m_edit->setFindData(threeRows());
    QListView *list = m_edit->listView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(m_edit->text(), QString("乙"));
    // A pick changes the text in one step and counts as a change by the program: textEdited, which
    // QLineEdit sends for the user's own edits, stays silent.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(edited.size(), 0);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first(), QVariant(2));
    QVERIFY(!list->isVisible());
}

void tst_FindEdit::pressElsewhereHidesButNotOnTheEdit()
{
    m_edit->setFindData(threeRows());
    // Press and release on the edit itself leave the list open; the click on the button below
    // closes it.
    QTest::mousePress(m_edit, Qt::LeftButton);
    QTest::mouseRelease(m_edit, Qt::LeftButton);
    QVERIFY(m_edit->listView()->isVisible());
    QTest::mouseClick(m_other, Qt::LeftButton);
    QVERIFY(!m_edit->listView()->isVisible());
    // Only the next fill brings it back.
    m_edit->clear();
    QVERIFY(!m_edit->listView()->isVisible());
    m_edit->setFindData(threeRows());
    QVERIFY(m_edit->listView()->isVisible());
}

void tst_FindEdit::focusOutIsSwallowedWhileTheListShows()
{
    QSignalSpy finished(m_edit, &QLineEdit::editingFinished);
    // The edit reports the end of an edit only after one.
    QTest::keyClick(m_edit, Qt::Key_A);
    m_edit->setFindData(threeRows());
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // sendEvent() delivers at once and does not take the event over, so the same stack object can
    // be sent again below.
    QApplication::sendEvent(m_edit, &out);
    // With the list open the edit must not report the end of editing. Once the list is hidden, the
    // same event does so.
    QCOMPARE(finished.size(), 0);
    m_edit->listView()->hide();
    QApplication::sendEvent(m_edit, &out);
    QCOMPARE(finished.size(), 1);
}

void tst_FindEdit::arrowKeysStopAtTheEnds_data()
{
    QTest::addColumn<int>("start"); // -1: no current row
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("up on the first") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("down on the last") << 2 << int(Qt::Key_Down) << 2;
    // With no current row, Up enters at the last row (2) and Down at the first (0); from a real
    // row the ends do not wrap.
    QTest::newRow("up without a row") << -1 << int(Qt::Key_Up) << 2;
    QTest::newRow("down without a row") << -1 << int(Qt::Key_Down) << 0;
    QTest::newRow("up in the middle") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("down in the middle") << 1 << int(Qt::Key_Down) << 2;
}

void tst_FindEdit::arrowKeysStopAtTheEnds()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    m_edit->setFindData(threeRows());
    QListView *list = m_edit->listView();
    // For -1 nothing is set, so the key meets the list just as the fill left it.
    if (start >= 0)
        list->setCurrentIndex(list->model()->index(start, 0));
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(list->currentIndex().row(), expected);
    // Moving through the rows alone must not touch the edit's text.
    QVERIFY(m_edit->text().isEmpty());
}

void tst_FindEdit::returnCopiesTheRowAndEscapeKeepsTheList()
{
    QSignalSpy selected(m_edit, &FindEdit::signalSelectData);
    m_edit->setFindData(threeRows());
    QListView *list = m_edit->listView();
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(m_edit->text(), QString("丙"));
    // Return differs from a click: it copies the text but sends no payload and leaves the list
    // open.
    QCOMPARE(selected.size(), 0);
    QVERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(list->isVisible());
    // Text typed while the list has the key goes into the edit.
    QTest::keyClick(list, Qt::Key_X);
    // The x lands behind 丙, so the copied text is kept and not replaced by further typing.
    QCOMPARE(m_edit->text(), QString("丙x"));
}

QTEST_MAIN(tst_FindEdit)
#include "tst_FindEdit.moc"
