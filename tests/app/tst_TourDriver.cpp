#include "app/TourDriver.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>

// The tour's steps that walk other accounts: a file dialog accepted, a code
// read from the service log, and the environment named in a step.
class tst_TourDriver : public QObject
{
    Q_OBJECT

private slots:
    void typesVariablesAndLoggedCodes();
    void acceptsTheDialogOnTop();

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

QTEST_MAIN(tst_TourDriver)
#include "tst_TourDriver.moc"
