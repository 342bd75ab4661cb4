#include "TestEnv.h"
#include "common/FirstRunGuide.h"
#include "common/Global.h"
#include "common/SlidePanel.h"

#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kTestGuideKey = QStringLiteral("newGuidTest");

// A page with a button, in a window, and a sibling page that can cover it.
struct GuidePage
{
    QWidget window;
    QWidget *page;
    QPushButton *button;
    QWidget *cover;

    GuidePage()
    {
        window.resize(600, 400);
        page = new QWidget(&window);
        page->setGeometry(window.rect());
        button = new QPushButton(QStringLiteral("成员"), page);
        button->setGeometry(40, 40, 100, 30);
        cover = new QWidget(&window);
        cover->setGeometry(window.rect());
        cover->hide();
    }
};

} // namespace

// Guide steps go out only for a control the user can see where it stays; a
// step that could not go out comes the next time it is asked for.
class tst_FirstRunGuide : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stepWaitsForTheSlideAndPointsAtTheFinalPlace();
    void noStepForAControlOutOfSight_data();
    void noStepForAControlOutOfSight();
    void dimmersDoNotCoverAControl();
    void oneStepPerKeyWhileItWaits();
    void onlyTheMainWindowShowsSteps();

private:
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_FirstRunGuide::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
}

void tst_FirstRunGuide::stepWaitsForTheSlideAndPointsAtTheFinalPlace()
{
    GuidePage shown;
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestEnv::waitMs));
    QSignalSpy steps(Global::instance(), &Global::signalNewGuidRect);
    QSignalSpy slid(Global::instance(), &Global::signalSlideFinished);
    // The page slides in from beside the window, as panels do; it asks for
    // its step when it shows, at the start of the slide.
    shown.page->hide();
    SlidePanel::slideIn(shown.page, &shown.window, 300);
    FirstRunGuide::request(shown.button, kTestGuideKey, 2);
    TestEnv::settle();
    QCOMPARE(steps.size(), 0);
    QVERIFY(!QSettings().value(kTestGuideKey).toBool());

    QTRY_COMPARE(steps.size(), 1);
    QCOMPARE(slid.size(), 1);
    QCOMPARE(steps.first().at(1).toRect(), QRect(shown.button->mapToGlobal(QPoint(0, 0)), QSize(100, 30)));
    QVERIFY(shown.window.geometry().contains(steps.first().at(1).toRect()));
    QCOMPARE(steps.first().at(2).toInt(), 2);
    QVERIFY(!qvariant_cast<QPixmap>(steps.first().at(0)).isNull());
    QVERIFY(QSettings().value(kTestGuideKey).toBool());

    // Once shown, never again.
    FirstRunGuide::request(shown.button, kTestGuideKey, 2);
    TestEnv::settle(50);
    QCOMPARE(steps.size(), 1);
}

void tst_FirstRunGuide::noStepForAControlOutOfSight_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("covered by another page") << "covered";
    QTest::newRow("its page hidden right after showing") << "hidden";
    QTest::newRow("outside its window") << "outside";
    QTest::newRow("partly outside its window") << "partly";
}

void tst_FirstRunGuide::noStepForAControlOutOfSight()
{
    QFETCH(QString, situation);
    GuidePage shown;
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestEnv::waitMs));
    QSignalSpy steps(Global::instance(), &Global::signalNewGuidRect);
    FirstRunGuide::request(shown.button, kTestGuideKey, 0);
    if (situation == "covered")
        shown.cover->show();
    else if (situation == "hidden")
        shown.page->hide();
    else if (situation == "outside")
        shown.button->move(700, 40);
    else
        shown.button->move(550, 40);

    // A second control asked for after it goes out: the first was judged by then.
    auto *other = new QPushButton(&shown.window);
    other->setGeometry(300, 300, 60, 30);
    other->show();
    FirstRunGuide::request(other, kTestGuideKey + QStringLiteral("2"), 1);
    QTRY_COMPARE(steps.size(), 1);
    QCOMPARE(steps.first().at(2).toInt(), 1);
    QVERIFY(!QSettings().value(kTestGuideKey).toBool());

    // The next time the control is in sight, the step comes.
    shown.cover->hide();
    shown.page->show();
    shown.button->move(40, 40);
    FirstRunGuide::request(shown.button, kTestGuideKey, 0);
    QTRY_COMPARE(steps.size(), 2);
    QCOMPARE(steps.last().at(2).toInt(), 0);
    QVERIFY(QSettings().value(kTestGuideKey).toBool());
}

void tst_FirstRunGuide::dimmersDoNotCoverAControl()
{
    GuidePage shown;
    FirstRunGuide::markAsDimmer(shown.cover);
    shown.window.show();
    shown.cover->show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestEnv::waitMs));
    QSignalSpy steps(Global::instance(), &Global::signalNewGuidRect);
    FirstRunGuide::request(shown.button, kTestGuideKey, 3);
    QTRY_COMPARE(steps.size(), 1);
}

void tst_FirstRunGuide::oneStepPerKeyWhileItWaits()
{
    GuidePage shown;
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestEnv::waitMs));
    QSignalSpy steps(Global::instance(), &Global::signalNewGuidRect);
    // Paint and show events ask again and again before the first step goes.
    for (int i = 0; i < 3; ++i)
        FirstRunGuide::request(shown.button, kTestGuideKey, 4);
    QTRY_COMPARE(steps.size(), 1);
    TestEnv::settle(50);
    QCOMPARE(steps.size(), 1);
}

void tst_FirstRunGuide::onlyTheMainWindowShowsSteps()
{
    // The overlay covers the main window only: a control in a dialog of its
    // own gets no step, and its flag waits for a host in the main window.
    QMainWindow main;
    main.resize(600, 400);
    Global::instance()->setMainWindow(&main);
    main.show();
    GuidePage dialog;
    dialog.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog.window, TestEnv::waitMs));
    QSignalSpy steps(Global::instance(), &Global::signalNewGuidRect);
    FirstRunGuide::request(dialog.button, kTestGuideKey, 6);
    auto *inMain = new QPushButton(&main);
    inMain->setGeometry(20, 20, 80, 30);
    inMain->show();
    FirstRunGuide::request(inMain, kTestGuideKey + QStringLiteral("Main"), 6);
    QTRY_COMPARE(steps.size(), 1);
    QVERIFY(!QSettings().value(kTestGuideKey).toBool());
    QVERIFY(QSettings().value(kTestGuideKey + QStringLiteral("Main")).toBool());
    Global::instance()->setMainWindow(nullptr);
}

QTEST_MAIN(tst_FirstRunGuide)
#include "tst_FirstRunGuide.moc"
