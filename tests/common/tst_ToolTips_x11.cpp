#include "TestTimeouts.h"
#include "common/ToolTips.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolTip>

// What a message tip's end does to the hover tip on screen, on a real X
// server: the offscreen platform moves the active window to every window
// shown, which ends a hover tip by itself.
class tst_ToolTips_x11 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void goingAwayLeavesTheHoverTip_data();
    void goingAwayLeavesTheHoverTip();

private:
    int m_savedMs = 0;
};

void tst_ToolTips_x11::init()
{
    m_savedMs = ToolTips::displayMs;
    ToolTips::displayMs = 40;
}

void tst_ToolTips_x11::cleanup()
{
    QToolTip::hideText();
    ToolTips::displayMs = m_savedMs;
}

void tst_ToolTips_x11::goingAwayLeavesTheHoverTip_data()
{
    QTest::addColumn<bool>("hiddenFirst");
    QTest::newRow("on its time") << false;
    // As a test's probe does between steps: its timer still runs.
    QTest::newRow("hidden before its time") << true;
}

// Qt takes any window's close, or a change of the active window, as the end
// of the hover tip on screen: a message going away must not take the tip the
// mouse rests on with it.
void tst_ToolTips_x11::goingAwayLeavesTheHoverTip()
{
    QFETCH(bool, hiddenFirst);
    QWidget card;
    card.resize(200, 100);
    card.show();
    card.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&card));

    ToolTips tip;
    tip.showTip(QStringLiteral("保存成功"), 0, QRect(), QPoint(400, 400), 96);
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    QTimer *timer = tip.findChild<QTimer *>();
    if (hiddenFirst)
        tip.hide();
    QToolTip::showText(card.mapToGlobal(QPoint(20, 20)), QStringLiteral("name-p021"), &card);
    QVERIFY(QToolTip::isVisible());
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(!tip.isVisible());
    // The close or activation events the tip's end would send are queued.
    QCoreApplication::processEvents();
    QVERIFY(QToolTip::isVisible());
}

QTEST_MAIN(tst_ToolTips_x11)
#include "tst_ToolTips_x11.moc"
