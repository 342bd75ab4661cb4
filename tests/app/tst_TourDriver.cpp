#include "FakeService.h"
#include "TestTimeouts.h"

#include "app/TourDriver.h"
#include "network/net/ImageThread.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>

// The tour's steps that walk other accounts: a file dialog accepted, a code
// read from the service log, and the environment named in a step; and its
// waits, which last as long as the program needs on a slow machine.
class tst_TourDriver : public QObject
{
    Q_OBJECT

private slots:
    void typesVariablesAndLoggedCodes();
    void acceptsTheDialogOnTop();
    void waitLastsUntilRepliesAndAnimationsEnd();

private:
    // Walks the steps and returns the failures.
    static QStringList walk(const QStringList &steps)
    {
        TourDriver driver(steps, {}, [](const QString &, QWidget *) {});
        QSignalSpy finished(&driver, &TourDriver::finished);
        driver.start();
        if (!finished.wait(TestEnv::waitMs))
            return {QStringLiteral("never finished")};
        return driver.failures();
    }
};

void tst_TourDriver::typesVariablesAndLoggedCodes()
{
    QWidget window;
    window.setObjectName(QStringLiteral("TourWindow"));
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("edit"));
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    qputenv("TOUR_TEST_PICTURE", "/tmp/license front.png");
    QCOMPARE(walk({QStringLiteral("type TourWindow/edit ${TOUR_TEST_PICTURE}")}), QStringList());
    QCOMPARE(edit->text(), QString("/tmp/license front.png"));

    // The newest code of the log, whatever it was sent for.
    QTemporaryFile log;
    QVERIFY(log.open());
    log.write("00:01:02 verification code for 13900000003: 111111\n"
              "00:01:03 loginController/login account=13900000003\n"
              "00:01:04 verification code for the phone change of 13900000003: 222222\n");
    log.flush();
    qputenv("TORVALE_TOUR_SERVICE_LOG", log.fileName().toLocal8Bit());
    QCOMPARE(walk({QStringLiteral("code TourWindow/edit")}), QStringList());
    QCOMPARE(edit->text(), QString("222222"));

    // No code logged: the step fails and the field keeps its text.
    QTemporaryFile empty;
    QVERIFY(empty.open());
    qputenv("TORVALE_TOUR_SERVICE_LOG", empty.fileName().toLocal8Bit());
    QCOMPARE(walk({QStringLiteral("code TourWindow/edit")}).size(), 1);
    QCOMPARE(edit->text(), QString("222222"));
    qunsetenv("TORVALE_TOUR_SERVICE_LOG");
    qunsetenv("TOUR_TEST_PICTURE");
}

void tst_TourDriver::acceptsTheDialogOnTop()
{
    QCOMPARE(walk({QStringLiteral("accept")}).size(), 1);

    QDialog dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(walk({QStringLiteral("accept")}), QStringList());
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_TourDriver::waitLastsUntilRepliesAndAnimationsEnd()
{
    // A picture the service sends late, and a slide that outlasts the pause.
    FakeService service;
    QVERIFY(service.start());
    FakeService::Reply late = FakeService::Reply::text("picture");
    late.delayMs = 1500;
    service.onPath(QStringLiteral("/late.png"), late);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("late.png"));

    QWidget window;
    window.setObjectName(QStringLiteral("TourWindow"));
    auto *panel = new QWidget(&window);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *slide = new QPropertyAnimation(panel, "pos", &window);
    slide->setDuration(1200);
    slide->setStartValue(QPoint(400, 0));
    slide->setEndValue(QPoint(0, 0));

    bool pictureAtShot = false;
    QPoint panelAtShot;
    TourDriver driver({QStringLiteral("wait 10"), QStringLiteral("shot settled")}, {},
                      [&](const QString &, QWidget *) {
                          pictureAtShot = QFile::exists(picture);
                          panelAtShot = panel->pos();
                      });
    (new ImageThread(service.url("/late.png"), picture))->start();
    slide->start();
    QSignalSpy finished(&driver, &TourDriver::finished);
    driver.start();
    QVERIFY(finished.wait(TestEnv::waitMs));
    QCOMPARE(driver.failures(), QStringList());
    QVERIFY(pictureAtShot);
    QCOMPARE(panelAtShot, QPoint(0, 0));
}

QTEST_MAIN(tst_TourDriver)
#include "tst_TourDriver.moc"
