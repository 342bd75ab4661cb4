/*
 * Drives the custom widgets with synthetic events and compares what they show or emit with fixed
 * expectations: hover rows, label line counts, cursor overrides, button icons, star grades and the
 * edit and delete icons of a table cell. Events mostly go straight to the widget or delegate, so
 * results do not depend on where the real mouse is. One sandbox is created before the first test
 * and lives until the last has ended. Tests that open a modal dialog must schedule their reaction
 * through whenModal() first, because the triggering call does not return until the dialog closes.
 */
#include "TestEnv.h"
#include "common/ModifyDeleteDelegate.h"
#include "common/ToolButton.h"
#include "common/UiUtils.h"
#include "common/WigAdviserStarClass.h"
#include "common/XCheckBox.h"
#include "common/XLabel.h"
#include "common/XLineEdit.h"
#include "common/XTableView.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

// Runs action on the modal dialog that the caller is about to open. The zero timer fires only once
// an event loop spins, which is the dialog's own loop, so this must be called before the dialog
// opens. The action is captured by value because this function has returned by the time it runs.
void whenModal(const std::function<void(QWidget *)> &action)
{
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
    });
    // Keeps a failed action from hanging the run: a dialog still open after five seconds is closed
    // with -1, which is neither Accepted nor Rejected.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// Collects the first argument of every recorded emission, so one comparison checks the values,
// their order and their number.
QList<int> ints(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toInt());
    return values;
}

// QIcon has no equality operator, so icons are compared through images rendered at one fixed size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(12, 12)).toImage();
}

// A text of the given font that is more than min and at most max pixels wide.
QString textWider(const QFont &font, int min, int max)
{
    const QFontMetrics metrics(font);
    QString text;
    // Adding one character at a time overshoots min by no more than the width of one x, so max
    // only has to leave room for that.
    while (metrics.horizontalAdvance(text) <= min)
        text += QLatin1Char('x');
    Q_ASSERT(metrics.horizontalAdvance(text) <= max);
    return text;
}

// BitmapCursor stands for an empty override stack, since none of the tests sets that shape.
Qt::CursorShape overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

} // namespace

class tst_Controls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hoverRowTracking();

    void xLabelLines_data();
    void xLabelLines();
    void xLabelOneLineIsElided();

    void disabledCursor_data();
    void disabledCursor();

    void toolButtonIcons();

    void starRating();

    void delegateGeometryAndTips();
    void delegatePaintsIconsUnderAppStyleSheet();
    void delegateActsOnButtonUnderRelease();
    void delegateDeleteNeedsConfirmation();

private:
    // Shared by all tests of this class; reset in cleanupTestCase() while the application object
    // still exists.
    QScopedPointer<TestEnv::Sandbox> m_sandbox;
};

void tst_Controls::initTestCase()
{
    m_sandbox.reset(new TestEnv::Sandbox);
}

void tst_Controls::cleanupTestCase()
{
    m_sandbox.reset();
}

void tst_Controls::hoverRowTracking()
{
    QStandardItemModel model(5, 3);
    XTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    // Without mouse tracking, Qt delivers moves only while a button is held, and hovering would go
    // unnoticed.
    QVERIFY(view.viewport()->hasMouseTracking());
    QSignalSpy hover(&view, &XTableView::sigHoverRow);

    const auto moveTo = [&view](int row, int column, QPoint offset = QPoint()) {
        const QPoint pos = view.visualRect(view.model()->index(row, column)).center() + offset;
        QMouseEvent move(QEvent::MouseMove, pos, view.viewport()->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    };
    moveTo(1, 0);
    // Another cell of the same row must not emit again: the signal reports changes of row, not
    // every move.
    moveTo(1, 2, QPoint(3, 1));
    QCOMPARE(ints(hover), QList<int>({1}));
    moveTo(3, 1);
    QCOMPARE(ints(hover), QList<int>({1, 3}));

    // Below the last row there is no row.
    const QPoint empty(10, view.visualRect(model.index(4, 0)).bottom() + 20);
    QMouseEvent below(QEvent::MouseMove, empty, view.viewport()->mapToGlobal(empty), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &below);
    QCOMPARE(ints(hover), QList<int>({1, 3, -1}));

    // Enters a row again first, because the view last reported -1 and leaving would otherwise have
    // nothing to report. The second HoverEnter then shows that -1 is not repeated.
    moveTo(2, 0);
    QHoverEvent enterHeader(QEvent::HoverEnter, QPointF(5, 5), QPointF(-1, -1));
    QApplication::sendEvent(view.horizontalHeader(), &enterHeader);
    QApplication::sendEvent(view.horizontalHeader(), &enterHeader);
    QCOMPARE(ints(hover), QList<int>({1, 3, -1, 2, -1}));

    moveTo(4, 0);
    QEvent leave(QEvent::Leave);
    // The leave goes to the view itself, not to its viewport. It is sent twice as well, and only
    // the first may emit.
    QApplication::sendEvent(&view, &leave);
    QApplication::sendEvent(&view, &leave);
    QCOMPARE(ints(hover), QList<int>({1, 3, -1, 2, -1, 4, -1}));
}

void tst_Controls::xLabelLines_data()
{
    const QFont font = XLabel().font();
    // Wider than 200 pixels, so two lines of 100 cannot hold it and it needs three; at most 300,
    // so it fits on one line of 400.
    const QString longLine = textWider(font, 200, 300);

    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("lines");

    QTest::newRow("one long line") << 100 << longLine << -1 << 3;
    // Both 0 and -1 mean no limit, and a limit above the need adds no blank lines.
    QTest::newRow("limit 0 is no limit") << 100 << longLine << 0 << 3;
    QTest::newRow("limit 2") << 100 << longLine << 2 << 2;
    QTest::newRow("limit above need") << 100 << longLine << 5 << 3;
    QTest::newRow("limit 1") << 100 << longLine << 1 << 1;
    QTest::newRow("wide enough") << 400 << longLine << -1 << 1;
    // A trailing line break counts as the start of a further line.
    QTest::newRow("second line empty") << 100 << QStringLiteral("案件\n") << -1 << 2;
    // The parts wrap separately: 3 lines, then 1 for ab, then 3 again, which makes 7.
    QTest::newRow("lines of their own") << 100 << (longLine + "\n" + "ab\n" + longLine) << -1 << 7;
    QTest::newRow("empty text") << 100 << QString() << -1 << 1;
    // With no width to wrap at, only the line breaks in the text count; empty text still takes one
    // line.
    QTest::newRow("no width") << 0 << (longLine + "\nab") << -1 << 2;
    QTest::newRow("no width, empty text") << 0 << QString() << -1 << 1;
}

void tst_Controls::xLabelLines()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(int, lines);

    QWidget area;
    area.show();
    auto *label = new XLabel(&area);
    label->show();
    label->setFullText(text);
    label->setMaxLines(maxLines);
    // The height of 5 is deliberately wrong: the label has to replace it with its line count times
    // the font height.
    label->resize(width, 5);
    QCOMPARE(label->lineCount(), lines);
    QCOMPARE(label->height(), lines * QFontMetrics(label->font()).height());
    // Only a limit of exactly 1 shortens the text. With a limit of 2 the painted text stays
    // complete and just the height is cut.
    if (maxLines != 1)
        QCOMPARE(label->paintedText(), text);
}

void tst_Controls::xLabelOneLineIsElided()
{
    QWidget area;
    area.show();
    auto *label = new XLabel(&area);
    label->show();
    const QString text = textWider(label->font(), 200, 300);
    label->setFullText(text);
    label->setMaxLines(1);
    label->resize(100, 5);
    const QString painted = label->paintedText();
    QVERIFY(painted != text);
    // U+2026 is the single ellipsis character, not three dots. The width check below includes it.
    QVERIFY(painted.endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(painted) <= 100);
    // Painting draws the label's own text, never QLabel's.
    label->setText(QStringLiteral("ignored"));
    QVERIFY(!label->grab().isNull());
}

void tst_Controls::disabledCursor_data()
{
    // Both controls go through the same sequence, so they must keep the same cursor rules.
    QTest::addColumn<bool>("checkBox");
    QTest::newRow("XLineEdit") << false;
    QTest::newRow("XCheckBox") << true;
}

void tst_Controls::disabledCursor()
{
    QFETCH(bool, checkBox);
    // An outer override shows whether the control keeps the stack balanced.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<QWidget> control;
    if (checkBox)
        control.reset(new XCheckBox);
    else
        control.reset(new XLineEdit);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);

    // An enabled control must leave the override stack untouched on both enter and leave.
    QApplication::sendEvent(control.get(), &enter);
    QCOMPARE(overrideShape(), Qt::WaitCursor);
    QApplication::sendEvent(control.get(), &leave);
    QCOMPARE(overrideShape(), Qt::WaitCursor);

    // While disabled, enter pushes the forbidden cursor and leave pops exactly that one, which
    // uncovers the wait cursor again.
    control->setEnabled(false);
    QApplication::sendEvent(control.get(), &enter);
    QCOMPARE(overrideShape(), Qt::ForbiddenCursor);
    QApplication::sendEvent(control.get(), &leave);
    QCOMPARE(overrideShape(), Qt::WaitCursor);

    // Enabled while the mouse is over it: the forbidden cursor goes at once
    // and the leave takes nothing more off the stack.
    QApplication::sendEvent(control.get(), &enter);
    control->setEnabled(true);
    QCOMPARE(overrideShape(), Qt::WaitCursor);
    QApplication::sendEvent(control.get(), &leave);
    QCOMPARE(overrideShape(), Qt::WaitCursor);

    // Disabled while the mouse is over it.
    QApplication::sendEvent(control.get(), &enter);
    // Sets the flag that underMouse() reports, so the control counts as hovered when it is
    // disabled, wherever the real pointer is.
    control->setAttribute(Qt::WA_UnderMouse);
    control->setEnabled(false);
    QCOMPARE(overrideShape(), Qt::ForbiddenCursor);

    // Destroyed while hovered and disabled.
    control.reset();
    QCOMPARE(overrideShape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    // The restore above removes the outer cursor. Anything still on the stack now would be one the
    // control had pushed and not taken back.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_Controls::toolButtonIcons()
{
    const QString down = QStringLiteral(":/images/toolbar/down.png");
    const QString right = QStringLiteral(":/images/toolbar/right.png");
    const QString star = QStringLiteral(":/images/contacts/start.png");
    const QString lit = QStringLiteral(":/images/contacts/start_hover.png");
    // If the two arrow pictures were equal, the comparisons below could not tell which one a
    // button had chosen.
    QVERIFY(iconImage(QIcon(down)) != iconImage(QIcon(right)));

    // Without a normal icon the button shows nothing until checked and then the down arrow; the
    // hover picture passed last is not used in that case.
    ToolButton under(QStringLiteral("我的好友"), nullptr, Qt::ToolButtonTextUnderIcon, QString(), lit);
    QCOMPARE(under.text(), QStringLiteral("我的好友"));
    QVERIFY(under.isCheckable());
    QCOMPARE(under.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(under.icon().isNull());
    under.setChecked(true);
    QCOMPARE(iconImage(under.icon()), iconImage(QIcon(down)));
    under.setChecked(false);
    QVERIFY(under.icon().isNull());

    ToolButton beside(QStringLiteral("团队"), nullptr, Qt::ToolButtonTextBesideIcon, QString(), QString());
    // The reversed layout direction puts the icon to the right of the text. This style uses the
    // right arrow when checked.
    QCOMPARE(beside.layoutDirection(), Qt::RightToLeft);
    beside.setChecked(true);
    QCOMPARE(iconImage(beside.icon()), iconImage(QIcon(right)));

    ToolButton both(QStringLiteral("群组"), nullptr, Qt::ToolButtonTextUnderIcon, star, lit);
    QCOMPARE(iconImage(both.icon()), iconImage(QIcon(star)));
    // With both pictures given, checking swaps the first for the second. click() takes the user's
    // route, while the cases above call setChecked().
    both.click();
    QCOMPARE(iconImage(both.icon()), iconImage(QIcon(lit)));
}

void tst_Controls::starRating()
{
    WigAdviserStarClass stars;
    // findChildren() returns siblings in the order they were added to the parent, so an index here
    // is the star's position and the pattern below reads from the first star to the last.
    const QList<QPushButton *> buttons = stars.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 5);
    const auto lit = [&buttons] {
        QString pattern;
        for (QPushButton *button : buttons)
            pattern += button->isChecked() ? QLatin1Char('*') : QLatin1Char('.');
        return pattern;
    };
    for (QPushButton *button : buttons) {
        QCOMPARE(button->objectName(), QStringLiteral("buttonStar"));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(button->text().isEmpty());
    }
    // The lit stars and the stored grade are separate: a new widget lights none yet reports 1.
    QCOMPARE(lit(), QStringLiteral("....."));
    QCOMPARE(stars.starCount(), 1);

    // Clicking the star at index 2 raises the grade from 2 to 3. The next case lowers it from 5 to
    // 4, so a click sets the grade to the clicked position in both directions.
    stars.setStarCount(2);
    buttons.at(2)->click();
    QCOMPARE(lit(), QStringLiteral("***.."));
    QCOMPARE(stars.starCount(), 3);

    stars.setStarCount(5);
    buttons.at(3)->click();
    QCOMPARE(lit(), QStringLiteral("****."));
    QCOMPARE(stars.starCount(), 4);

    // Clicking the only lit star keeps it lit instead of switching it off, so a click cannot bring
    // the grade to 0; setStarCount(0) can.
    stars.setStarCount(1);
    buttons.at(0)->click();
    QCOMPARE(lit(), QStringLiteral("*...."));
    QCOMPARE(stars.starCount(), 1);

    stars.setStarCount(0);
    QCOMPARE(lit(), QStringLiteral("....."));
    QCOMPARE(stars.starCount(), 0);

    // A grade beyond the stars lights them all and is kept as given.
    stars.setStarCount(7);
    QCOMPARE(lit(), QStringLiteral("*****"));
    QCOMPARE(stars.starCount(), 7);

    stars.setReadOnly();
    for (QPushButton *button : buttons)
        QVERIFY(!button->isEnabled());
}

namespace {

// Shows a small table with the delegate in column 1 and feeds it events for the cell in row 1. The
// members depend on their order: the delegate is created with the view as parent, so the view must
// be declared before it, and the view also deletes it.
struct DelegateFixture
{
    DelegateFixture() : model(3, 2)
    {
        view.setModel(&model);
        view.setItemDelegateForColumn(1, delegate);
        view.resize(400, 300);
        view.show();
        option.widget = &view;
        // Taken after the model is set and the view shown, because visualRect() depends on the
        // table's layout.
        option.rect = view.visualRect(model.index(1, 1));
    }

    // Sends a mouse event at pos (view coordinates) to the delegate of row 1.
    bool mouse(QEvent::Type type, const QPoint &pos)
    {
        // buttons() describes the state after the event, so the left button is held on a press but
        // no longer on a release. A move carries no button at all and is a plain hover.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, held, Qt::NoModifier);
        // Called through the base class, where editorEvent() is public; the virtual call still
        // reaches the delegate's own version. A true result means the delegate consumed the event.
        return static_cast<QAbstractItemDelegate *>(delegate)->editorEvent(&event, &model, option,
                                                                           model.index(1, 1));
    }

    // Button 0 is the edit icon and button 1 the delete icon.
    QPoint editCentre() const { return delegate->buttonRect(option.rect, 0).center(); }
    QPoint deleteCentre() const { return delegate->buttonRect(option.rect, 1).center(); }

    QStandardItemModel model;
    QTableView view;
    ModifyDeleteDelegate *delegate = new ModifyDeleteDelegate(&view);
    QStyleOptionViewItem option;
};

} // namespace

void tst_Controls::delegateGeometryAndTips()
{
    DelegateFixture fixture;
    ModifyDeleteDelegate *delegate = fixture.delegate;
    const int spacing = scaleByDpi(14);
    const int size = scaleByDpi(16);
    const QRect cell(10, 20, 101, 31);
    // The two icons and the gap are centred as one group, with odd sizes rounded down. With
    // unscaled sizes, left is 10 + (101 - 14 - 32) / 2 = 37, the top is 20 + 15 / 2 = 27, and the
    // second icon starts at 37 + 16 + 14 = 67.
    const int left = 10 + (101 - spacing - 2 * size) / 2;
    QCOMPARE(delegate->buttonRect(cell, 0), QRect(left, 20 + (31 - size) / 2, size, size));
    QCOMPARE(delegate->buttonRect(cell, 1), QRect(left + size + spacing, 20 + (31 - size) / 2, size, size));

    QVERIFY(fixture.mouse(QEvent::MouseMove, fixture.editCentre()));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("修改"));
    QVERIFY(fixture.mouse(QEvent::MouseMove, fixture.deleteCentre()));
    QCOMPARE(QToolTip::text(), QStringLiteral("删除"));
    // Off both icons the tip goes and the view gets the event.
    QVERIFY(!fixture.mouse(QEvent::MouseMove, fixture.option.rect.topLeft() + QPoint(1, 1)));
    // Qt hides a tooltip after a short delay, so this has to wait rather than check once.
    QTRY_VERIFY(!QToolTip::isVisible());

    // Painting with the pressed and hovered looks does not disturb the view.
    QVERIFY(!fixture.view.grab().isNull());
}

void tst_Controls::delegatePaintsIconsUnderAppStyleSheet()
{
    // An application style sheet must not hide the icons' own style sheets.
    qApp->setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    DelegateFixture fixture;
    const QRect icon = fixture.delegate->buttonRect(fixture.option.rect, 0);
    const QImage view = fixture.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPixmap pencil(QStringLiteral(":/images/common/edit.png"));
    QImage expected(icon.size(), QImage::Format_RGB32);
    // Rebuilds the expected cell part by hand: the background colour is read two pixels left of
    // the icon, then the pencil is drawn over it at icon size. Both images are RGB32, so a
    // difference in format cannot fail the comparison.
    expected.fill(view.pixel(icon.left() - 2, icon.top()));
    QPainter painter(&expected);
    painter.drawPixmap(expected.rect(), pencil);
    painter.end();
    // Cleared before the comparison, because a failing QCOMPARE returns at once and would leave
    // the style sheet set for later tests.
    qApp->setStyleSheet(QString());
    QCOMPARE(view.copy(icon), expected);
}

void tst_Controls::delegateActsOnButtonUnderRelease()
{
    DelegateFixture fixture;
    QSignalSpy modify(fixture.delegate, &ModifyDeleteDelegate::signalModify);
    QSignalSpy remove(fixture.delegate, &ModifyDeleteDelegate::signalDelete);

    // The press lands on delete and the release on edit. Only the release position decides, so the
    // result is one modify signal for row 1 and no delete.
    QVERIFY(fixture.mouse(QEvent::MouseButtonPress, fixture.deleteCentre()));
    QVERIFY(fixture.mouse(QEvent::MouseButtonRelease, fixture.editCentre()));
    QCOMPARE(ints(modify), QList<int>({1}));
    QCOMPARE(remove.count(), 0);

    // A click beside the icons belongs to the view.
    QVERIFY(!fixture.mouse(QEvent::MouseButtonPress, fixture.option.rect.topLeft() + QPoint(1, 1)));
    QVERIFY(!fixture.mouse(QEvent::MouseButtonRelease, fixture.option.rect.topLeft() + QPoint(1, 1)));
    QCOMPARE(modify.count(), 1);
}

void tst_Controls::delegateDeleteNeedsConfirmation()
{
    DelegateFixture fixture;
    QSignalSpy modify(fixture.delegate, &ModifyDeleteDelegate::signalModify);
    QSignalSpy remove(fixture.delegate, &ModifyDeleteDelegate::signalDelete);

    QString question;
    QString okText;
    // Starts as true so that the check below fails if the action never ran.
    bool cancelShown = true;
    // Capturing locals by reference works because the mouse call below returns only after the
    // dialog has closed, while they still exist.
    whenModal([&](QWidget *modal) {
        question = modal->findChild<QLabel *>(QStringLiteral("label_text"))->text();
        okText = modal->findChild<QPushButton *>(QStringLiteral("pushButton"))->text();
        cancelShown = modal->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->isVisible();
        modal->findChild<QPushButton *>(QStringLiteral("pushButton_dlgCloseSmall"))->click();
    });
    // The delegate consumes the release even when the user backs out; only the signal is withheld.
    QVERIFY(fixture.mouse(QEvent::MouseButtonRelease, fixture.deleteCentre()));
    QCOMPARE(question, QStringLiteral("是否确定删除?"));
    QCOMPARE(okText, QStringLiteral("删除"));
    QVERIFY(!cancelShown);
    QCOMPARE(remove.count(), 0);

    whenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    fixture.mouse(QEvent::MouseButtonRelease, fixture.deleteCentre());
    QCOMPARE(remove.count(), 0);

    // Of the three ways to end the dialog, only the confirm button emits the signal, once and with
    // row 1.
    whenModal([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("pushButton"))->click(); });
    fixture.mouse(QEvent::MouseButtonRelease, fixture.deleteCentre());
    QCOMPARE(ints(remove), QList<int>({1}));
    QCOMPARE(modify.count(), 0);
}

QTEST_MAIN(tst_Controls)
#include "tst_Controls.moc"
