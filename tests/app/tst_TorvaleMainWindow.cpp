/*
 * Drives the main window from outside, through its title bar buttons, its login window's signal
 * and the signals of the Global and ImServer singletons, and checks what it shows, counts or
 * stores. Before a test runs, init() makes a sandbox and a shown window; cleanup() takes the
 * window down before the sandbox. Tests that need other answers, sheets or leftovers drop that
 * window, prepare the state and build another, because the constructor and the first paint are
 * what they examine. The fake service, the singletons, the application font and the application
 * style sheet outlive a window, so their state is reset or put back by hand.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/DlgExit.h"
#include "app/TorvaleMainWindow.h"
#include "app/UpdateModuleForm.h"
#include "app/WigNewGuidelines.h"
#include "app/WorkWidget.h"
#include "app/mainwindowtitle.h"
#include "common/CommonDialog.h"
#include "common/CommonDialog2.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/OpenedPictures.h"
#include "common/SystemTrayIcon.h"
#include "common/UiUtils.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "signin/WinLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <utility>

class tst_TorvaleMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void laterPartsWaitForTheFirstPaint();
    void defaultFontIsTheSheetsFont();
    void shadeStaysWhileAnyDialogIsOpen();
    void closeButtonFollowsRememberedChoice();
    void closeDialogRemembersTheChoice();
    void cancelInCloseDialogWritesNothing();
    void guideStepsAreShownOneAfterAnother();
    void guideStaysInsideTheWindowWhereverItPoints_data();
    void guideStaysInsideTheWindowWhereverItPoints();
    void everyShadeIsLeftByItsCloseButton();
    void loginAndLogoutBuildAFreshWorkArea();
    void kickOffReturnsToTheLoginWindow();
    void workAreaStyleArrivesWithTheFirstLogin();
    void componentNoticeOnlyForResultOne_data();
    void componentNoticeOnlyForResultOne();
    void flashingOnlyWhileInactive();

private:
    // Sets the result the service gives to the version check. The window asks once it has been
    // painted, so this has to be called before then.
    void answerComponentCheck(const QByteArray &result);

    // Members are destroyed in reverse order: the window goes first, then the sandbox, and last
    // the service that the window sends its requests to.
    FakeService m_service;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<TorvaleMainWindow> m_window;
};

// Runs once for the whole class: all tests share one service, so its recorded requests pile up
// until they are cleared.
void tst_TorvaleMainWindow::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
}

void tst_TorvaleMainWindow::answerComponentCheck(const QByteArray &result)
{
    m_service.onAction(
        "softwareVersionController", "checkSoftwareVersion",
        FakeService::Reply::json(R"({"result":")" + result + R"(","bean":{"version":"1.0.1"}})"));
}

void tst_TorvaleMainWindow::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    ImSdkTestControl::reset();
    // With result 0 no update notice opens, so the other tests start without that form.
    answerComponentCheck("0");
    // Tests count requests exactly, so those recorded for an earlier test must not be included.
    m_service.clearRequests();
    m_window = std::make_unique<TorvaleMainWindow>(QString(), nullptr, nullptr);
    m_window->show();
}

void tst_TorvaleMainWindow::cleanup()
{
    // The window's destructor takes the IM layer, the transfer store and the
    // hub with it, as at shutdown.
    m_window.reset();
    // Objects given to deleteLater() are normally deleted only when an event loop gets to them.
    // This deletes them now, while the sandbox still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_sandbox.reset();
}

void tst_TorvaleMainWindow::laterPartsWaitForTheFirstPaint()
{
    // The window from init() may already be on its way to its first paint. It is dropped so that
    // the tray icon, the tip and the leftover link can be prepared before a new window is built.
    m_window.reset();
    // The tray icon is a singleton and may still be visible from an earlier window, which would
    // make the checks below meaningless.
    SystemTrayIcon::instance()->setVisible(false);
    m_service.clearRequests();
    // The start-up holds tips (a failed version check's) for the window. The
    // login window's own request is answered, so that no tip of its own
    // replaces the held one.
    m_service.onAction("allUserController", "getRegisterData",
                       FakeService::Reply::json(R"({"totalNum":0,"list":[]})"));
    // Ten minutes (600000 ms), so that the tip cannot run out while the test waits for the paint.
    // The exchange hands back the old value, which is restored at the end.
    const int displayMs = std::exchange(ToolTips::displayMs, 600000);
    Global::instance();
    Global::holdTips();
    Global::showErrorTip(QStringLiteral("网络错误"));
    // A link through which an earlier run opened a picture, left when that
    // run ended abruptly.
    const QString picture = m_sandbox->fileDir() + QStringLiteral("abc");
    // The link needs a real file to point at: only then can the last check tell removing the link
    // from removing its target.
    QFile pictureFile(picture);
    QVERIFY(pictureFile.open(QIODevice::WriteOnly));
    pictureFile.close();
    QVERIFY(QDir().mkpath(OpenedPictures::folder()));
    QVERIFY(QFile::link(picture, OpenedPictures::folder() + QStringLiteral("/abc.png")));
    m_window = std::make_unique<TorvaleMainWindow>(QString(), nullptr, nullptr);
    m_window->show();
    // Shown but not yet painted: only the login window and the title bar.
    QVERIFY(!m_window->findChild<DlgExit *>());
    QVERIFY(!m_window->guideOverlay());
    QVERIFY(!SystemTrayIcon::instance()->isVisible());
    QVERIFY(TipProbe::tipText().isEmpty());

    // Once painted, the tray icon, the component check and the held tip follow.
    QTRY_VERIFY(SystemTrayIcon::instance()->isVisible());
    QTRY_COMPARE(m_service.requestsFor("softwareVersionController", "checkSoftwareVersion").size(), 1);
    // Compared without a retry: once the version check has reached the service, the held tip must
    // already be showing.
    QCOMPARE(TipProbe::tipText(), QStringLiteral("网络错误"));
    // The earlier run's link is gone, what it named stays.
    QVERIFY(!QFileInfo::exists(OpenedPictures::folder()));
    QVERIFY(QFileInfo::exists(picture));
    ToolTips::displayMs = displayMs;
}

void tst_TorvaleMainWindow::defaultFontIsTheSheetsFont()
{
    // Text laid out before the first polish (a line edit's, when made) uses
    // the default font: it is the one the sheet gives every widget, so that
    // no other font is loaded for it.
    const QFont saved = QApplication::font();
    m_window.reset();
    m_window = std::make_unique<TorvaleMainWindow>(
        QStringLiteral("QWidget { font-family: \"DejaVu Sans\"; font-size: 20px; }"), nullptr, nullptr);
    // Pixel sizes in the sheet are meant for 96 dpi and grow with the screen's; adding 0.5 before
    // the cut to int rounds to the nearest. At 96 dpi 20px stays 20, at 120 dpi it becomes 25, at
    // 144 dpi 30.
    const int pixels = int(20 * currentLogicalDpi() / 96 + 0.5);
    QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QApplication::font().pixelSize(), pixels);
    QLineEdit edit;
    QCOMPARE(edit.font().pixelSize(), pixels);
    // Up to here the edit has only the default font. Polishing applies the sheet, and the font
    // must come out the same.
    edit.ensurePolished();
    QCOMPARE(edit.font(), QApplication::font());
    m_window.reset();
    // The application font outlives the window, so the saved one is put back for the tests that
    // follow.
    QApplication::setFont(saved);
}

void tst_TorvaleMainWindow::shadeStaysWhileAnyDialogIsOpen()
{
    QWidget *shade = m_window->shade();
    QVERIFY(shade->isHidden());

    CommonDialog first(QStringLiteral("一"));
    CommonDialog second(QStringLiteral("二"));
    CommonDialog neverShown(QStringLiteral("三"));
    first.show();
    second.show();
    QVERIFY(shade->isVisible());
    // The shade is counted, not just switched on and off: two dialogs shown make 2, closing the
    // first leaves 1 and the shade stays, closing the second makes 0 and hides it.
    QCOMPARE(m_window->shadeCount(), 2);

    first.close();
    QVERIFY(shade->isVisible());
    neverShown.close(); // must not count
    QCOMPARE(m_window->shadeCount(), 1);
    second.close();
    QVERIFY(shade->isHidden());
    QCOMPARE(m_window->shadeCount(), 0);

    // A log-out while a dialog is open resets the count.
    first.show();
    m_window->slotLogout();
    QVERIFY(shade->isHidden());
    QCOMPARE(m_window->shadeCount(), 0);
}

void tst_TorvaleMainWindow::closeButtonFollowsRememberedChoice()
{
    // With a stored choice the close button (3) hides the window at once; without one it opens a
    // dialog that waits for an answer.
    QSettings().setValue(KEY_CHOSE_ACTION, CHOSE_ACTION_TRAY);
    m_window->showMaximized();
    m_window->titleButtonClick(3);
    QVERIFY(m_window->isHidden());
    QCOMPARE(QSettings().value(KEY_WINDOWS_TYPE).toBool(), false);

    m_window->showNormal();
    m_window->titleButtonClick(3);
    QVERIFY(m_window->isHidden());
    // A missing key also reads as false, so the check after the maximized window proves little
    // alone. This one, after a normal window, shows that the state is really written at each hide.
    QCOMPARE(QSettings().value(KEY_WINDOWS_TYPE).toBool(), true);
}

void tst_TorvaleMainWindow::closeDialogRemembersTheChoice()
{
    // Queued before the click, so that it runs from the event loop when the dialog is already
    // open. This works even if the click does not return until the dialog is closed.
    QTimer::singleShot(0, this, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_minTray"))->click();
    });
    m_window->titleButtonClick(3);
    QTRY_VERIFY(m_window->isHidden());
    QCOMPARE(QSettings().value(KEY_CHOSE_ACTION).toString(), CHOSE_ACTION_TRAY);

    // Later clicks hide at once, without asking.
    m_window->show();
    m_window->titleButtonClick(3);
    QVERIFY(m_window->isHidden());
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_TorvaleMainWindow::cancelInCloseDialogWritesNothing()
{
    QTimer::singleShot(0, this, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // The box is ticked on purpose: cancelling must win over the wish to remember.
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    });
    m_window->titleButtonClick(3);
    // Lets the queued lambda run in case the click came back before it had its turn.
    QCoreApplication::processEvents();
    QVERIFY(m_window->isVisible());
    QVERIFY(!QSettings().contains(KEY_CHOSE_ACTION));
}

void tst_TorvaleMainWindow::guideStepsAreShownOneAfterAnother()
{
    // The overlay is built with its first step.
    QVERIFY(!m_window->guideOverlay());
    // The signal carries the target in screen coordinates, hence mapToGlobal().
    const QRect target(m_window->mapToGlobal(QPoint(100, 100)), QSize(100, 40));
    for (int index : {0, 4, 6})
        emit Global::instance()->signalNewGuidRect(QPixmap(100, 40), target, index);
    WigNewGuidelines *guide = m_window->guideOverlay();
    QVERIFY(guide);
    // The overlay does not exist before the first step, so the spy can only be attached here. It
    // counts the closings, not the showing.
    QSignalSpy closed(guide, &WigNewGuidelines::signalNewGuidClose);
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->geometry(), m_window->rect());
    // Three steps were sent: the first is on show and the other two wait.
    QCOMPARE(m_window->queuedGuideSteps(), 2);

    auto *close = guide->findChild<QPushButton *>(QStringLiteral("pushButton_newGuidClose"));
    close->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(guide->isVisible());
    QCOMPARE(m_window->queuedGuideSteps(), 1);
    // The second click brings up the last step and empties the queue; only the third, with nothing
    // left to show, hides the overlay.
    close->click();
    close->click();
    QVERIFY(guide->isHidden());
    QCOMPARE(m_window->queuedGuideSteps(), 0);
    QCOMPARE(closed.count(), 3);
}

void tst_TorvaleMainWindow::guideStaysInsideTheWindowWhereverItPoints_data()
{
    // The offset is measured from the window's top left corner, and the test makes the window 800
    // by 600. An offset of 2400 is thus far outside it, and -600 with a width of 90 ends at -510,
    // wholly to the left.
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("index");
    // Where a control was measured while its page slid in from twice its
    // width, or is larger than the window.
    QTest::newRow("far right, picture beside") << QPoint(2400, 200) << QSize(200, 40) << 6;
    QTest::newRow("far right, picture below") << QPoint(2400, 200) << QSize(90, 30) << 2;
    QTest::newRow("left of the window") << QPoint(-600, 100) << QSize(90, 30) << 2;
    QTest::newRow("below the window") << QPoint(100, 1500) << QSize(90, 30) << 3;
    QTest::newRow("above the window") << QPoint(100, -900) << QSize(90, 30) << 0;
    // This target itself still fits (700 + 90 = 790 of 800), but leaves hardly any room beside it.
    QTest::newRow("at the right edge") << QPoint(700, 300) << QSize(90, 30) << 4;
}

void tst_TorvaleMainWindow::guideStaysInsideTheWindowWhereverItPoints()
{
    QFETCH(QPoint, offset);
    QFETCH(QSize, size);
    QFETCH(int, index);
    m_window->resize(800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestEnv::waitMs));
    emit Global::instance()->signalNewGuidRect(QPixmap(size), QRect(m_window->mapToGlobal(offset), size),
                                               index);
    WigNewGuidelines *guide = m_window->guideOverlay();
    QVERIFY(guide && guide->isVisible());
    auto *picture = guide->findChild<QWidget *>(QStringLiteral("label_newGuidIcon"));
    auto *close = guide->findChild<QPushButton *>(QStringLiteral("pushButton_newGuidClose"));
    // The widgets sit inside the overlay, so their own positions cannot be compared with the
    // window's rectangle. This maps them to window coordinates first.
    const auto inWindow = [this](const QWidget *widget) {
        return QRect(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
    };
    QVERIFY(m_window->rect().contains(inWindow(picture)));
    QVERIFY(m_window->rect().contains(inWindow(close)));

    // A smaller window lays the step out again.
    m_window->resize(640, 480);
    QTRY_COMPARE(guide->size(), m_window->size());
    QVERIFY(m_window->rect().contains(inWindow(picture)));
    QVERIFY(m_window->rect().contains(inWindow(close)));

    // The close button takes a real click where it shows.
    QSignalSpy closed(guide, &WigNewGuidelines::signalNewGuidClose);
    // Sent to the native window and delivered by position, so something lying over the button
    // would catch it. A call to click() would reach the button even when covered.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      close->mapTo(m_window.get(), close->rect().center()));
    QCOMPARE(closed.size(), 1);
    QVERIFY(guide->isHidden());
}

void tst_TorvaleMainWindow::everyShadeIsLeftByItsCloseButton()
{
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestEnv::waitMs));
    // Before the main window reported its place, a dialog still opens with
    // its close button on screen.
    Global::instance()->setMainRect(QRect(), QPoint(0, 0));
    CommonDialog first(QStringLiteral("对话框"), m_window.get());
    first.resize(400, 300);
    CommonDialog2 second(m_window.get());
    second.resize(400, 300);
    // The available geometry leaves out panels and docks, which could cover a button that is
    // formally on screen.
    const QRect screen = m_window->windowHandle()->screen()->availableGeometry();
    // The list type is spelled out because the two pointers have different types, from which none
    // can be deduced.
    for (QWidget *dialog : std::initializer_list<QWidget *>{&first, &second}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog, TestEnv::waitMs));
        QVERIFY(m_window->shade()->isVisible());
        QVERIFY(screen.contains(dialog->frameGeometry()));
        // The dialog's own close button, the only one it shows.
        QPushButton *close = nullptr;
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isVisible() && (button->objectName() == QLatin1String("pushButton_dlgClose") ||
                                        button->objectName() == QLatin1String("pushButton_Dialog2Close")))
                close = button;
        }
        QVERIFY(close);
        QVERIFY(screen.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          close->mapTo(dialog, close->rect().center()));
        QTRY_VERIFY(dialog->isHidden());
        // Checked within the loop, so the second dialog starts with the shade hidden and has to
        // bring it back itself.
        QVERIFY(m_window->shade()->isHidden());
    }
}

void tst_TorvaleMainWindow::loginAndLogoutBuildAFreshWorkArea()
{
    QVERIFY(m_window->titleBar()->loginLook());
    // Emitting the signal stands in for a completed sign-in, so no account or server answer is
    // needed.
    emit m_window->loginWindow()->signalLogin();
    // A QPointer turns null when its object is deleted, which is how the test sees the old work
    // area really go.
    QPointer<WorkWidget> first = m_window->workWidget();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!m_window->titleBar()->loginLook());

    m_window->slotLogout();
    QVERIFY(!m_window->workWidget());
    QVERIFY(m_window->loginWindow()->isVisible());
    QVERIFY(m_window->titleBar()->loginLook());
    // After a log-out workWidget() is null at once, but the old object may only be scheduled for
    // deletion. This carries the deletion out before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    emit m_window->loginWindow()->signalLogin();
    QVERIFY(m_window->workWidget());
}

void tst_TorvaleMainWindow::kickOffReturnsToTheLoginWindow()
{
    emit m_window->loginWindow()->signalLogin();
    QVERIFY(m_window->workWidget());
    emit ImServer::instance()->signalKickedOffline();
    // Retried, as the return to the login window may take a turn of the event loop.
    QTRY_VERIFY(!m_window->workWidget());
    QVERIFY(m_window->loginWindow()->isVisible());
}

void tst_TorvaleMainWindow::workAreaStyleArrivesWithTheFirstLogin()
{
    m_window.reset();
    const QString start = QStringLiteral("#WinLogin { color: #101010; }");
    const QString whole = start + QStringLiteral("#WorkWidget { color: #202020; }");
    int reads = 0;
    // The first sheet is given as text, the full one as a function, so the test can count how
    // often it is fetched.
    m_window = std::make_unique<TorvaleMainWindow>(
        start,
        [&reads, whole] {
            ++reads;
            return whole;
        },
        nullptr);
    m_window->show();
    QCOMPARE(qApp->styleSheet(), start);
    QCOMPARE(reads, 0);

    emit m_window->loginWindow()->signalLogin();
    // The full sheet contains the start sheet and replaces it; appending would give the #WinLogin
    // rule twice.
    QCOMPARE(qApp->styleSheet(), whole);
    m_window->slotLogout();
    emit m_window->loginWindow()->signalLogin();
    QCOMPARE(qApp->styleSheet(), whole);
    // Two logins but one read: the second login must use what the first one fetched.
    QCOMPARE(reads, 1);
    // The sheet belongs to the application, not the window, and would otherwise style the
    // following tests.
    qApp->setStyleSheet(QString());
}

void tst_TorvaleMainWindow::componentNoticeOnlyForResultOne_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<bool>("shown");
    QTest::newRow("one") << QByteArray("1") << true;
    QTest::newRow("zero") << QByteArray("0") << false;
    // The result is compared as exact text: " 1" is not trimmed or read as a number, so it brings
    // no notice.
    QTest::newRow("padded") << QByteArray(" 1") << false;
}

void tst_TorvaleMainWindow::componentNoticeOnlyForResultOne()
{
    QFETCH(QByteArray, result);
    QFETCH(bool, shown);
    m_window.reset();
    answerComponentCheck(result);
    m_service.clearRequests();
    m_window = std::make_unique<TorvaleMainWindow>(QString(), nullptr, nullptr);
    m_window->show();
    QTRY_COMPARE(m_service.requestsFor("softwareVersionController", "checkSoftwareVersion").size(), 1);
    const FakeService::Request check =
        m_service.requestsFor("softwareVersionController", "checkSoftwareVersion").first();
    QCOMPARE(check.field("clientType"), QStringLiteral("windows_update"));
    QCOMPARE(check.field("version"), QStringLiteral("1.0.0"));

    // A notice that should come can be waited for. One that should not come gives no sign, so the
    // test lets some time pass and then looks.
    if (shown)
        QTRY_VERIFY(m_window->findChild<UpdateModuleForm *>());
    else
        TestEnv::settle(200);
    auto *form = m_window->findChild<UpdateModuleForm *>();
    // A form that was never made and one that exists but is hidden both count as not shown.
    QCOMPARE(form != nullptr && form->isVisible(), shown);
    if (shown) {
        // The notice can always be dismissed.
        form->findChild<QPushButton *>(QStringLiteral("pushButton_later"))->click();
        QVERIFY(form->isHidden());
        QCOMPARE(m_window->shadeCount(), 0);
    }
}

void tst_TorvaleMainWindow::flashingOnlyWhileInactive()
{
    QSettings().setValue(KEY_MSG_PUSH, true);
    SystemTrayIcon::instance()->setMsgPush(true);
    SystemTrayIcon::instance()->setFlashing(false);
    m_window->hide(); // a hidden window is never the active one
    emit Global::instance()->signalFlashingIcon(true, QStringLiteral("c2c_lawyer2"));
    QVERIFY(SystemTrayIcon::instance()->isFlashing());
    // A false for the same conversation does not stop the flashing while the window is inactive;
    // only activation does.
    emit Global::instance()->signalFlashingIcon(false, QStringLiteral("c2c_lawyer2"));
    QVERIFY(SystemTrayIcon::instance()->isFlashing());

    QEvent activate(QEvent::WindowActivate);
    // Sent directly, so the test depends neither on a window manager granting focus nor on the
    // window being visible.
    QCoreApplication::sendEvent(m_window.get(), &activate);
    QVERIFY(!SystemTrayIcon::instance()->isFlashing());
}

// Widgets, fonts and style sheets need a QApplication, which this macro creates before the tests
// run.
QTEST_MAIN(tst_TorvaleMainWindow)
#include "tst_TorvaleMainWindow.moc"
