/*
 * Drives the message box, the input dialog, the two dialog frames and the pop-up with the events a
 * user would cause, then checks their sizes, positions, results and shade signals. A blocking
 * exec() is steered by an action that whenModal queues beforehand, while mouse gestures go
 * straight to a widget through sendMouse and drag. The tests share the Global singleton: the
 * values given to setMainRect decide where the frames open, and a spy on signalShadeEffect records
 * the order of shading. Both are reset before each test.
 */
#include "TestEnv.h"
#include "common/CommonDialog.h"
#include "common/CommonDialog2.h"
#include "common/DialogTitle.h"
#include "common/FrameScale.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "common/PopUpDialog.h"
#include "common/ToolTips.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Searches the whole child tree by object name and yields null when nothing matches. The callers
// dereference the result at once, so renaming a button in a dialog means renaming it here too.
QPushButton *button(QWidget *parent, const char *name)
{
    return parent->findChild<QPushButton *>(QLatin1String(name));
}

// Runs action on the modal dialog once exec() has opened it.
void whenModal(const std::function<void(QWidget *)> &action)
{
    // The zero timer fires when an event loop next runs, which is the one exec() starts, so
    // whenModal has to be called before exec(). The action is copied into the lambda because it
    // runs after whenModal has returned.
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
    });
    // Never let a broken test hang in exec().
    QTimer::singleShot(5000, qApp, [] {
        // A result of -1 is neither Accepted nor Rejected, so a dialog ended here fails the
        // caller's comparison of the exec() result.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// sendEvent delivers synchronously, so the target's handler has finished when this returns and the
// caller can check the outcome at once. The local and global positions are passed separately and
// need not agree; drag relies on that.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &local, const QPoint &global,
               Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses at local, then moves the mouse to global with the given buttons.
void drag(QWidget *target, const QPoint &local, const QPoint &global, Qt::MouseButton pressed,
          Qt::MouseButtons held)
{
    // The press gets a true global position, derived from local, because the grip point is what a
    // dragged window is later placed by.
    sendMouse(target, QEvent::MouseButtonPress, local, target->mapToGlobal(local), pressed, held);
    // The local position shifts by a token 5 pixels while global carries the real destination. A
    // handler that moved the window by local positions would therefore miss the expected place.
    sendMouse(target, QEvent::MouseMove, local + QPoint(5, 5), global, Qt::NoButton, held);
    sendMouse(target, QEvent::MouseButtonRelease, local + QPoint(5, 5), global, pressed, Qt::NoButton);
}

// Flattens the recorded emissions into their first arguments in order of arrival: showing and then
// closing one dialog reads {true, false}. Comparing whole lists catches a missing, doubled or
// misplaced signal alike.
QList<bool> shadeValues(const QSignalSpy &spy)
{
    QList<bool> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toBool());
    return values;
}

class TrackingDialog2 final : public CommonDialog2
{
public:
    using CommonDialog2::CommonDialog2;
    QList<QPoint> positions;

protected:
    // Stores pos() as it is during the call, so a hook that ran before the dialog had moved would
    // record the old position and fail the comparison.
    void onPositionChanged() override { positions.append(pos()); }
};

} // namespace

class tst_Dialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void picturesAndStyleExist();

    void messageBoxReturnsButton_data();
    void messageBoxReturnsButton();
    void messageBoxTexts();
    void titleDragMovesMessageBox();
    void dialogTitleDragNeedsLeftButtonAlone();

    void inputDialogRefusesEmptyText();
    void inputDialogCancelAndClose();
    void inputDialogSize_data();
    void inputDialogSize();

    void commonDialogSize();
    void commonDialogOpensCentredAndModal();
    void dialogFrameFromADialogOpensOnTheMainWindow_data();
    void dialogFrameFromADialogOpensOnTheMainWindow();
    void plainDialogOpensInItsFramesClientArea();
    void commonDialogShadeBalanced();
    void nestedDialogsShade();
    void commonDialogIgnoresEscape();
    void commonDialogDrag();

    void commonDialog2EscapeAndClose();
    void commonDialog2ShadeBalanced();
    void commonDialog2FollowsPosition();
    void commonDialog2Size();

    void popUpDialogPaintsAndEscapes();

private:
    // Lives until the test object is destroyed, so it outlasts the Global instance that
    // cleanupTestCase deletes.
    QScopedPointer<TestEnv::Sandbox> m_sandbox;
    QScopedPointer<QSignalSpy> m_shade;
};

void tst_Dialogs::initTestCase()
{
    // The sandbox is set up before the first use of Global::instance() here; keep this order, so
    // that the singleton comes to life inside it.
    m_sandbox.reset(new TestEnv::Sandbox);
    m_shade.reset(new QSignalSpy(Global::instance(), &Global::signalShadeEffect));
}

void tst_Dialogs::init()
{
    m_shade->clear();
    // Puts back the state before a main window has reported itself. The singleton outlives each
    // test, so without this a centre such as (450, 300) would carry over into tests that expect
    // the dialog at the screen's corner.
    Global::instance()->setMainRect(QRect(), QPoint(0, 0));
}

void tst_Dialogs::cleanupTestCase()
{
    // The spy is released while its sender still exists, and only then is the singleton deleted.
    m_shade.reset();
    delete Global::instance();
}

// Gathers the pictures named in the list and those the style sheet refers to, then asks the
// resource system for each. A misspelt resource path otherwise fails silently, with a picture
// merely missing on screen.
void tst_Dialogs::picturesAndStyleExist()
{
    QFile sheet(QStringLiteral(":/style/hub.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    QStringList paths = {
        QStringLiteral(":/images/common/titleClose.png"),  QStringLiteral(":/images/tools/shadow.png"),
        QStringLiteral(":/images/window/waiting2.gif"),    QStringLiteral(":/images/toolbar/right.png"),
        QStringLiteral(":/images/toolbar/down.png"),       QStringLiteral(":/images/common/edit.png"),
        QStringLiteral(":/images/common/edit_hover.png"),  QStringLiteral(":/images/common/delete.png"),
        QStringLiteral(":/images/common/delete_hover.png")};
    // Captures what stands between "url(" and the next ")" if it begins with a colon, so
    // url(:/images/a.png) yields :/images/a.png. A quoted path would not match.
    QRegularExpressionMatchIterator urls =
        QRegularExpression(QStringLiteral("url\\((:[^)]+)\\)")).globalMatch(text);
    while (urls.hasNext())
        paths.append(urls.next().captured(1));
    // Nine paths are listed by hand, so passing needs at least twelve matches from the sheet. This
    // keeps the loop below from succeeding on an expression that no longer matches anything.
    QVERIFY(paths.size() > 20);
    for (const QString &path : qAsConst(paths))
        QVERIFY2(QFile::exists(path), qPrintable(path));
}

void tst_Dialogs::messageBoxReturnsButton_data()
{
    // The action strings are keywords for the lambda in messageBoxReturnsButton. A word it does
    // not know ends in its last branch and presses Escape, so a new row needs a new branch there.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("ok") << "ok" << int(QDialog::Accepted);
    QTest::newRow("cancel") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("title close") << "close" << int(QDialog::Rejected);
    QTest::newRow("escape") << "escape" << int(QDialog::Rejected);
}

void tst_Dialogs::messageBoxReturnsButton()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    QWidget owner;
    MessageBox box(&owner);
    box.setText(QStringLiteral("一旦删除该案件,其相关资料都会一并被删除,您确定要删除吗?"),
                QStringLiteral("删除"));
    box.setCancelText(QStringLiteral("取消"));
    // Has to stand before exec(), which blocks until the box closes. The action is captured by
    // value and the box is reached through the active modal widget.
    whenModal([action](QWidget *modal) {
        if (action == QLatin1String("ok"))
            button(modal, "pushButton")->click();
        else if (action == QLatin1String("cancel"))
            button(modal, "pushButton_cancle")->click();
        else if (action == QLatin1String("close"))
            button(modal, "pushButton_dlgCloseSmall")->click();
        else
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(box.exec(), result);
}

void tst_Dialogs::messageBoxTexts()
{
    MessageBox box;
    box.setText(QStringLiteral("是否确定删除?"), QStringLiteral("删除"));
    // The box is shown first because isVisible() is false for any child of a hidden window, which
    // would make the check for a missing cancel button pass without proving anything.
    box.show();
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("label_text"))->text(), QStringLiteral("是否确定删除?"));
    QCOMPARE(button(&box, "pushButton")->text(), QStringLiteral("删除"));
    // Without a cancel text the box can only be confirmed or dismissed.
    QVERIFY(!button(&box, "pushButton_cancle")->isVisible());
    // Set while the box is already open: the button has to appear at once, not at the next show.
    box.setCancelText(QStringLiteral("再想想"));
    QVERIFY(button(&box, "pushButton_cancle")->isVisible());
    QCOMPARE(button(&box, "pushButton_cancle")->text(), QStringLiteral("再想想"));
}

void tst_Dialogs::titleDragMovesMessageBox()
{
    MessageBox box;
    box.show();
    DialogTitle *title = box.findChild<DialogTitle *>();
    QVERIFY(title);
    // The title is gripped at (30, 10) and the mouse goes to (500, 400), so the box has to land at
    // (500 - 30, 400 - 10) = (470, 390), which keeps the grip point under the cursor.
    drag(title, QPoint(30, 10), QPoint(500, 400), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(box.pos(), QPoint(470, 390));
}

void tst_Dialogs::dialogTitleDragNeedsLeftButtonAlone()
{
    DialogTitle title;
    title.resize(300, 34);
    QSignalSpy moves(&title, &DialogTitle::signalMove);
    // Neither the right button by itself nor the left with the right held down as well may start a
    // drag, so the two gestures together leave the spy empty.
    drag(&title, QPoint(20, 10), QPoint(200, 100), Qt::RightButton, Qt::RightButton);
    drag(&title, QPoint(20, 10), QPoint(200, 100), Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(moves.count(), 0);
    drag(&title, QPoint(20, 10), QPoint(200, 100), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(moves.count(), 1);
    // The signal carries the new top-left corner rather than a distance: global (200, 100) less
    // the grip (20, 10) gives (180, 90).
    QCOMPARE(moves.at(0).at(0).toPoint(), QPoint(180, 90));
    // After the release a move without the button moves nothing.
    sendMouse(&title, QEvent::MouseMove, QPoint(1, 1), QPoint(300, 300), Qt::NoButton, Qt::LeftButton);
    // The event reports the left button as held, so it is the release at the end of the last drag,
    // not the button state, that has to stop this move from counting.
    QCOMPARE(moves.count(), 1);
}

void tst_Dialogs::inputDialogRefusesEmptyText()
{
    // A long display time keeps the tip on screen until the action has looked for it. The member
    // is static, so the value also holds for later tests.
    ToolTips::displayMs = 60000;
    QWidget owner;
    InputDialog dialog(QStringLiteral("新建分组"), QStringLiteral("请输入分组名称"), &owner);
    dialog.setMaxLength(5);
    bool stayedOpen = false;
    QString tipText;
    // Capturing by reference works because exec() runs the action while these locals are alive.
    // The findings are stored and checked after exec(), since a failing QVERIFY inside the lambda
    // would leave only the lambda.
    whenModal([&](QWidget *modal) {
        button(modal, "pushButton_Ok")->click();
        stayedOpen = modal->isVisible();
        // The tip is a window of its own and not a child of the dialog, so it is looked for among
        // the application's top-level widgets.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<ToolTips *>(widget) && widget->isVisible())
                tipText = widget->findChild<QLabel *>(QStringLiteral("label_msg"))->text();
        }
        // Spaces are a text like any other.
        QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("lineEdit")),
                         QStringLiteral("  ab  cd"));
        button(modal, "pushButton_Ok")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(stayedOpen);
    QCOMPARE(tipText, QStringLiteral("内容不能为空"));
    // Eight characters are typed but the limit is 5, so the first five remain: two spaces, "ab"
    // and one space. The outer spaces must survive, as the text is not trimmed.
    QCOMPARE(dialog.text(), QStringLiteral("  ab "));
    QCOMPARE(dialog.findChild<QLineEdit *>()->placeholderText(), QStringLiteral("请输入分组名称"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text(),
             QStringLiteral("新建分组"));
}

void tst_Dialogs::inputDialogCancelAndClose()
{
    InputDialog dialog(QStringLiteral("重命名"), QString());
    // Text is entered first to show that cancelling rejects even when OK would have accepted. The
    // same dialog is then run a second time, so it must be usable again after a rejection.
    whenModal([](QWidget *modal) {
        modal->findChild<QLineEdit *>()->setText(QStringLiteral("x"));
        button(modal, "pushButton_cancle")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    whenModal([](QWidget *modal) { button(modal, "pushButton_dlgCloseSmall")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void tst_Dialogs::inputDialogSize_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("size");
    QTest::newRow("96") << 96.0 << QSize(286, 147);
    // 286 × 1.25 is 357.5 and becomes 357, while in the next row 147 × 1.5 is 220.5 and becomes
    // 221. Halves go down in the width and up in the height, so the table cannot be rebuilt with
    // one rounding rule.
    QTest::newRow("120") << 120.0 << QSize(357, 184);
    QTest::newRow("144") << 144.0 << QSize(429, 221);
}

void tst_Dialogs::inputDialogSize()
{
    QFETCH(double, dpi);
    QFETCH(QSize, size);
    InputDialog dialog(QStringLiteral("t"), QString(), nullptr, dpi);
    QCOMPARE(dialog.size(), size);
    // Equal minimum, maximum and current sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
}

void tst_Dialogs::commonDialogSize()
{
    CommonDialog at96(QStringLiteral("选择联系人"));
    at96.slotlogicalDotsPerInchChanged(96);
    // The numbers follow from a 359 × 310 frame multiplied by dpi / 100 and cut to whole pixels:
    // 344.64 × 297.6 becomes 344 × 297. At 120 the same frame gives 430.8 × 372, hence 430 × 372
    // below.
    QCOMPARE(at96.size(), QSize(344, 297));

    CommonDialog at120(QStringLiteral("新增日程"));
    at120.slotlogicalDotsPerInchChanged(120);
    QCOMPARE(at120.size(), QSize(430, 372));
    // A later change multiplies the present size again.
    at120.slotlogicalDotsPerInchChanged(144);
    // Starts from 430 × 372, not from the original frame: 619.2 × 535.68 is cut to 619 × 535.
    // Repeated DPI changes therefore add up.
    QCOMPARE(at120.size(), QSize(619, 535));

    // The content is sized for the screen's own DPI.
    CommonDialog dialog(QStringLiteral("选择联系人"));
    auto *content = new QWidget;
    dialog.setContentWidget(content);
    // setContentWidget names the content and makes it a child of the dialog, which then deletes
    // it. Other tests find the content by this name.
    QCOMPARE(content->objectName(), QStringLiteral("CommonDialogFrame"));
    QCOMPARE(content->parentWidget(), &dialog);
    // The expected size is computed with the running screen's DPI, because a fixed number would
    // hold on one kind of screen only.
    QCOMPARE(dialog.size(), scaleFrameSize(QSize(359, 310), currentLogicalDpi()));

    // Sizes a dialog sets afterwards are kept as they are.
    dialog.setFixedSize(scaleByDpi(500), scaleByDpi(400));
    dialog.show();
    QCOMPARE(dialog.size(), QSize(scaleByDpi(500), scaleByDpi(400)));
}

void tst_Dialogs::commonDialogOpensCentredAndModal()
{
    CommonDialog dialog(QStringLiteral("新增日程"));
    dialog.setFixedSize(200, 100);
    dialog.show();
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    // Before the main window reports its centre, the dialog is kept on the
    // screen: centred on (0, 0) its title bar and close button would be off it.
    QCOMPARE(dialog.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    dialog.close();

    // Every show centres anew on the main window's present centre.
    Global::instance()->setMainRect(QRect(0, 0, 900, 600), QPoint(450, 300));
    // The centre of a 200 × 100 rectangle at the origin is (99, 49), so centring on (450, 300)
    // puts the corner at (351, 251).
    dialog.show();
    // QRect's centre of an even size lies left of and above the middle.
    QCOMPARE(dialog.pos(), QPoint(351, 251));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text(),
             QStringLiteral("新增日程"));
    dialog.setTitle(QStringLiteral("编辑日程"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text(),
             QStringLiteral("编辑日程"));
    dialog.hideTitleBar();
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("frame_dlgTitle"))->isHidden());
}

void tst_Dialogs::dialogFrameFromADialogOpensOnTheMainWindow_data()
{
    QTest::addColumn<int>("height");
    // The dialog below is 300 pixels high, so 150 fits inside it and 380 in the next row exceeds
    // even its full height.
    QTest::newRow("lower than the room below the title bar") << 150;
    QTest::newRow("taller than the room below the title bar") << 380;
}

// A dialog frame opened from another (the people picker from 添加群组)
// opens where every dialog frame does, on the main window's centre, however
// much room the one below leaves it.
void tst_Dialogs::dialogFrameFromADialogOpensOnTheMainWindow()
{
    QFETCH(int, height);
    Global::instance()->setMainRect(QRect(0, 0, 900, 600), QPoint(450, 300));
    CommonDialog group(QStringLiteral("添加群组"));
    group.setContentWidget(new QWidget);
    group.setFixedSize(400, 300);
    group.show();
    // The parent is the content inside the first frame, not the frame itself, so a placement
    // relative to the parent would show up as a shifted centre.
    CommonDialog picker(QStringLiteral("选择联系人"),
                        group.findChild<QWidget *>(QStringLiteral("CommonDialogFrame")));
    picker.setContentWidget(new QWidget);
    picker.setFixedSize(300, height);
    picker.show();
    QCOMPARE(picker.geometry().center(), QPoint(450, 300));
    CommonDialog2 code(&picker);
    code.setFixedSize(200, 120);
    code.show();
    QCOMPARE(code.geometry().center(), QPoint(450, 300));
}

// A dialog that does not place itself (the appraisal over the feedback
// window) opens over the client area of the frame it was opened from, and
// stays on the screen however near its edge that frame was dragged.
void tst_Dialogs::plainDialogOpensInItsFramesClientArea()
{
    Global::instance()->setMainRect(QRect(0, 0, 800, 600), QPoint(400, 300));
    CommonDialog feedback(QStringLiteral("意见反馈"));
    feedback.setContentWidget(new QWidget);
    feedback.setFixedSize(400, 300);
    feedback.show();
    QWidget *content = feedback.findChild<QWidget *>(QStringLiteral("CommonDialogFrame"));
    QDialog appraise(content, Qt::Dialog | Qt::FramelessWindowHint);
    appraise.resize(200, 100);
    appraise.show();
    // The expected centre is that of the content in screen coordinates. The title bar is not part
    // of the content, so centring on the whole frame would come out differently.
    QCOMPARE(appraise.geometry().center(), QRect(content->mapToGlobal(QPoint()), content->size()).center());
    appraise.hide();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Leaves just the top 100 pixels or so of the frame on the screen. A 250 pixel high dialog
    // centred on its content would run past the lower edge and has to be moved up.
    feedback.move(feedback.x(), screen.bottom() - 100);
    appraise.resize(200, 250);
    appraise.show();
    QVERIFY2(screen.contains(appraise.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(appraise.x())
                                                                       .arg(appraise.y())
                                                                       .arg(appraise.width())
                                                                       .arg(appraise.height())));
}

void tst_Dialogs::commonDialogShadeBalanced()
{
    // A dialog that was never shown never announced a shade, so closing it must not announce the
    // end of one.
    CommonDialog neverShown(QStringLiteral("a"));
    neverShown.close();
    neverShown.close();
    QCOMPARE(shadeValues(*m_shade), QList<bool>());

    CommonDialog dialog(QStringLiteral("b"));
    dialog.show();
    // Showing a visible dialog again must not add a second true, since one close follows and gives
    // back one false.
    dialog.show();
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true}));
    dialog.close();
    dialog.close();
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true, false}));

    m_shade->clear();
    dialog.show();
    button(&dialog, "pushButton_dlgClose")->click();
    QVERIFY(!dialog.isVisible());
    dialog.show();
    dialog.hide();
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true, false, true, false}));

    m_shade->clear();
    // Created on the heap so that it can be destroyed while still visible. Destruction alone has
    // to send the closing false, or the shade would stay on.
    auto *deleted = new CommonDialog(QStringLiteral("c"));
    deleted->show();
    delete deleted;
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true, false}));
}

void tst_Dialogs::nestedDialogsShade()
{
    CommonDialog outer(QStringLiteral("outer"));
    outer.show();
    CommonDialog inner(QStringLiteral("inner"), &outer);
    inner.show();
    CommonDialog2 third(&inner);
    third.show();
    third.accept();
    inner.close();
    outer.close();
    // Every dialog sends its own pair whatever lies beneath it, so three open dialogs give three
    // trues before the first false. A receiver has to count them rather than treat a false as the
    // end of all shading.
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true, true, true, false, false, false}));
}

void tst_Dialogs::commonDialogIgnoresEscape()
{
    CommonDialog dialog(QStringLiteral("a"));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // The single true also rules out a dialog that closes on Escape and opens again.
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true}));
}

void tst_Dialogs::commonDialogDrag()
{
    CommonDialog dialog(QStringLiteral("拖动"));
    dialog.setFixedSize(300, 200);
    dialog.show();
    const QPoint start = dialog.pos();
    drag(&dialog, QPoint(40, 12), QPoint(600, 500), Qt::RightButton, Qt::RightButton);
    drag(&dialog, QPoint(40, 12), QPoint(600, 500), Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(dialog.pos(), start);

    // The title bar hands its mouse events to the frame.
    QLabel *title = dialog.findChild<QLabel *>(QStringLiteral("label_dlgTitle"));
    drag(title, QPoint(10, 5), QPoint(600, 500), Qt::LeftButton, Qt::LeftButton);
    // The label's grip point is first converted to dialog coordinates, because the dialog is
    // placed by its own corner. Subtracting (10, 5) directly would ignore where the label sits in
    // the frame.
    QCOMPARE(dialog.pos(), QPoint(600, 500) - (title->mapTo(&dialog, QPoint(10, 5))));
}

void tst_Dialogs::commonDialog2EscapeAndClose()
{
    CommonDialog2 dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    button(&dialog, "pushButton_Dialog2Close")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true, false}));
}

void tst_Dialogs::commonDialog2ShadeBalanced()
{
    CommonDialog2 neverShown;
    neverShown.close();
    // reject() ends a dialog by another route than close(), so the rule that an unshown dialog
    // stays silent is checked for both.
    neverShown.reject();
    QCOMPARE(shadeValues(*m_shade), QList<bool>());

    CommonDialog2 dialog;
    whenModal([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    dialog.show();
    dialog.close();
    dialog.close();
    // One pair comes from the exec() run and one from show() and close(); the second close() adds
    // nothing.
    QCOMPARE(shadeValues(*m_shade), QList<bool>({true, false, true, false}));
}

void tst_Dialogs::commonDialog2FollowsPosition()
{
    Global::instance()->setMainRect(QRect(0, 0, 900, 600), QPoint(450, 300));
    TrackingDialog2 dialog;
    dialog.setFixedSize(200, 100);
    dialog.show();
    QCOMPARE(dialog.positions, QList<QPoint>({QPoint(351, 251)}));

    // Every mouse move that reaches the dialog reports, dragged or not, after
    // the dialog moved.
    sendMouse(&dialog, QEvent::MouseMove, QPoint(5, 5), QPoint(5, 5), Qt::NoButton, Qt::RightButton);
    drag(&dialog, QPoint(20, 10), QPoint(520, 410), Qt::LeftButton, Qt::LeftButton);
    // The first entry comes from opening. The right-button move reports the unchanged place, and
    // the drag reports (520 - 20, 410 - 10) = (500, 400). Press and release add no entries.
    QCOMPARE(dialog.positions, QList<QPoint>({QPoint(351, 251), QPoint(351, 251), QPoint(500, 400)}));
    QCOMPARE(dialog.pos(), QPoint(500, 400));
}

void tst_Dialogs::commonDialog2Size()
{
    CommonDialog2 dialog;
    dialog.slotlogicalDotsPerInchChanged(120);
    // 628 × 742 multiplied by 1.2 is 753.6 × 890.4, cut to 753 × 890.
    QCOMPARE(dialog.size(), QSize(753, 890));

    // The dialog takes its content's size, not the frame's own 628 × 742.
    CommonDialog2 other;
    auto *content = new QWidget;
    content->resize(797, 583);
    other.setContentWidget(content);
    QCOMPARE(other.size(), scaleFrameSize(QSize(797, 583), currentLogicalDpi()));
}

void tst_Dialogs::popUpDialogPaintsAndEscapes()
{
    PopUpDialog popUp;
    popUp.resize(120, 80);
    popUp.show();
    // grab() renders the widget with its transparency, so the alpha of the border pixels can be
    // read without looking at the screen.
    const QImage image = popUp.grab().toImage();
    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::white));
    // The shadow shows what lies below only where a compositor blends it.
    QCOMPARE(image.pixelColor(1, 1).alpha() < 255, WindowFrame::compositionEnabled());
    // Unlike the two dialog frames, the pop-up closes on Escape and never touches the shade.
    QTest::keyClick(&popUp, Qt::Key_Escape);
    QVERIFY(!popUp.isVisible());
    QCOMPARE(shadeValues(*m_shade), QList<bool>());
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots in order
// of declaration. The moc file is included below because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(tst_Dialogs)
#include "tst_Dialogs.moc"
