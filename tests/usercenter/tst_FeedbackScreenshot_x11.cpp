#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/SelvardFolders.h"
#include "common/WidAddFile.h"
#include "usercenter/WigFeedBack.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWindow>

// The feedback page opens application-modal over the work area; its
// screenshot runs above it. Events go through the window system, where a
// modal window blocks every window it does not own.
class tst_FeedbackScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screenshotFromTheModalPage();

private:
    static QWidget *captureOverlay(const QWidget *page);
    static void clickThroughWindow(QWidget *widget);

    FakeService m_service;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_FeedbackScreenshot::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(me);
    QVERIFY(QDir().mkpath(getOtherFileDir()));
}

void tst_FeedbackScreenshot::cleanupTestCase()
{
    m_service.stop();
}

QWidget *tst_FeedbackScreenshot::captureOverlay(const QWidget *page)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The frozen screen stays above every other window.
        if (window != page && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    }
    return nullptr;
}

void tst_FeedbackScreenshot::clickThroughWindow(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

void tst_FeedbackScreenshot::screenshotFromTheModalPage()
{
    // The work area behind the page, which the page makes modal to.
    QWidget workArea;
    workArea.resize(900, 600);
    workArea.show();
    QVERIFY(QTest::qWaitForWindowExposed(&workArea, TestEnv::waitMs));
    WigFeedBack page(&workArea);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, TestEnv::waitMs));
    QCOMPARE(page.windowModality(), Qt::ApplicationModal);
    auto *files = page.findChild<WidAddFile *>();
    QVERIFY(files);
    auto *screen = page.findChild<QPushButton *>(QStringLiteral("pushButton_screen"));
    QVERIFY(screen);

    // A region dragged over the frozen screen comes back as an attachment.
    clickThroughWindow(screen);
    QWidget *overlay = nullptr;
    QTRY_VERIFY((overlay = captureOverlay(&page)) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(overlay, TestEnv::waitMs));
    QWindow *handle = overlay->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseMove(handle, QPoint(120, 90));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(160, 110));
    QTRY_COMPARE(files->chipCount(), 1);
    QCOMPARE(files->addedFilePaths().size(), 1);
    QTRY_VERIFY(!captureOverlay(&page));

    // Escape gives the page back, which then takes the user's clicks: the
    // next capture is left by a right click.
    clickThroughWindow(screen);
    QTRY_VERIFY((overlay = captureOverlay(&page)) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(overlay, TestEnv::waitMs));
    // The press ends the capture; its window is gone before a release.
    QTest::keyPress(overlay->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!captureOverlay(&page));
    QCOMPARE(files->chipCount(), 1);
    clickThroughWindow(screen);
    QTRY_VERIFY((overlay = captureOverlay(&page)) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(overlay, TestEnv::waitMs));
    QTest::mousePress(overlay->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    QTRY_VERIFY(!captureOverlay(&page));
    QCOMPARE(files->chipCount(), 1);
    QVERIFY(page.isVisible());
}

QTEST_MAIN(tst_FeedbackScreenshot)
#include "tst_FeedbackScreenshot_x11.moc"
