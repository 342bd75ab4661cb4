/*
 * Checks the message tip that showTip puts up: its size and place at two screen resolutions, its
 * text on one line under a style sheet, the icon for each type and its closing after a set time.
 * Each test builds its own ToolTips and looks into it by object name through label(). Two settings
 * outlive a tip, the application's style sheet and ToolTips::displayMs, so the tests that change
 * them put them back at the end.
 */
#include "TestTimeouts.h"
#include "common/ToolTips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QtMath>

class tst_ToolTips : public QObject
{
    Q_OBJECT

private slots:
    void placementAndSize_data();
    void placementAndSize();
    void styledTextStaysOnOneLine_data();
    void styledTextStaysOnOneLine();
    void typePicksIcon();
    void closesAfterItsTime();

private:
    // Finds a child by its object name, so renaming a label in the tip breaks these tests. The
    // result is null if there is no such label.
    static QLabel *label(ToolTips &tip, const char *name)
    {
        return tip.findChild<QLabel *>(QLatin1String(name));
    }
};

void tst_ToolTips::placementAndSize_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("mainRect");
    QTest::addColumn<QPoint>("center");
    // At 96 dpi this is 68; 144 dpi scales it by 1.5 to 102.
    QTest::addColumn<int>("padding"); // 4 + 2 × 24 + 16 scaled

    QTest::newRow("96 dpi") << 96.0 << QStringLiteral("保存成功") << QRect(0, 0, 900, 600) << QPoint(700, 500)
                            << 68;
    QTest::newRow("144 dpi") << 144.0 << QStringLiteral("保存成功") << QRect(0, 0, 900, 600)
                             << QPoint(700, 500) << 102;
    // Heights that do not divide by three and a centre left of the screen.
    QTest::newRow("144 dpi, odd sizes")
        << 144.0 << QStringLiteral("文件上传失败 x") << QRect(20, 30, 901, 601) << QPoint(-101, 7) << 102;
    // A null QRect has height 0, so the tip's top edge is expected right at the centre's y.
    QTest::newRow("no main window yet") << 96.0 << QStringLiteral("请稍候") << QRect() << QPoint(0, 0) << 68;
}

void tst_ToolTips::placementAndSize()
{
    QFETCH(double, dpi);
    QFETCH(QString, text);
    QFETCH(QRect, mainRect);
    QFETCH(QPoint, center);
    QFETCH(int, padding);

    ToolTips tip;
    tip.showTip(text, 0, mainRect, center, dpi);
    QLabel *message = label(tip, "label_msg");
    // Measured after showTip, with the font the label really ended up with, and rounded up so that
    // a fraction of a pixel does not cut the text.
    const int textWidth = qCeil(QFontMetricsF(message->font()).horizontalAdvance(text));

    QCOMPARE(message->text(), text);
    QCOMPARE(message->width(), textWidth);
    QCOMPARE(ToolTips::tipWidth(textWidth, dpi), padding + textWidth);
    QCOMPARE(tip.width(), padding + textWidth);
    // Centred across, and a third of the main window's height above the centre. With height 600
    // and centre y 500 the top is at 300; with 601 and 7, integer division gives 7 - 200 = -193.
    QCOMPARE(tip.pos(), QPoint(center.x() - tip.width() / 2, center.y() - mainRect.height() / 3));
    QVERIFY(tip.isVisible());
}

// The sheet sets the message's bold font only when the tip is polished: the
// text is measured in it, so its last word does not wrap. Digits are laid out
// in fractions of a pixel: a width rounded down wrapped the last character.
void tst_ToolTips::styledTextStaysOnOneLine_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("text");
    const QString sheet13 =
        QStringLiteral("ToolTips QLabel#label_msg { font: bold 13px \"WenQuanYi Micro Hei\"; }");
    const QString sheet15 = QStringLiteral("ToolTips QLabel#label_msg { font: bold 15px; }");
    for (const QString &text :
         {QStringLiteral("图文咨询价格不能低于50元"), QStringLiteral("视频咨询价格不能低于100元")}) {
        QTest::newRow(qPrintable(text + QStringLiteral(", 13 px"))) << sheet13 << text;
        QTest::newRow(qPrintable(text + QStringLiteral(", 15 px"))) << sheet15 << text;
    }
}

void tst_ToolTips::styledTextStaysOnOneLine()
{
    QFETCH(QString, sheet);
    QFETCH(QString, text);
    // Set before the tip exists, so that the sheet applies when the tip is first polished.
    qApp->setStyleSheet(sheet);
    ToolTips tip;
    tip.showTip(text, 1, QRect(0, 0, 900, 600), QPoint(450, 300), 96.0);
    QLabel *message = label(tip, "label_msg");
    // Shows that the sheet reached the label; otherwise the width checks would run on the default
    // font.
    QVERIFY(message->font().bold());
    // At 10000 pixels the text fits on one line, so an equal height means it does not wrap at its
    // actual width either.
    QCOMPARE(message->heightForWidth(message->width()), message->heightForWidth(10000));
    QCOMPARE(message->width(), qCeil(QFontMetricsF(message->font()).horizontalAdvance(text)));
    // The sheet applies to the whole application and would change the fonts in later tests.
    qApp->setStyleSheet(QString());
}

void tst_ToolTips::typePicksIcon()
{
    ToolTips tip;
    QLabel *icon = label(tip, "label_msg_icon");
    // Reads the property anew at each call, as the same tip is reused for all types below.
    const auto iconType = [icon] {
        return icon->property("type").toString();
    };

    tip.showTip(QStringLiteral("失败"), 2, QRect(), QPoint(), 96);
    QCOMPARE(iconType(), QStringLiteral("error"));
    tip.showTip(QStringLiteral("注意"), 1, QRect(), QPoint(), 96);
    QCOMPARE(iconType(), QStringLiteral("warning"));
    tip.showTip(QStringLiteral("成功"), 0, QRect(), QPoint(), 96);
    QCOMPARE(iconType(), QStringLiteral("info"));
    // An unknown type keeps the icon but still shows the text.
    tip.showTip(QStringLiteral("其他"), 9, QRect(), QPoint(), 96);
    QCOMPARE(iconType(), QStringLiteral("info"));
    QCOMPARE(label(tip, "label_msg")->text(), QStringLiteral("其他"));

    // The bar is the same for every type: only the icon follows the type.
    QCOMPARE(tip.findChild<QFrame *>(QStringLiteral("frame_toolTips"))->property("type").toString(),
             QStringLiteral("info"));
}

void tst_ToolTips::closesAfterItsTime()
{
    // displayMs is shared by all tips, so it is saved here and restored below. It is shortened
    // before showTip to keep the test quick.
    const int saved = ToolTips::displayMs;
    ToolTips::displayMs = 40;
    // The tip lives on the stack, so closing has to hide it and must not delete it.
    ToolTips tip;
    tip.showTip(QStringLiteral("保存成功"), 0, QRect(), QPoint(), 96);
    QVERIFY(tip.isVisible());
    QVERIFY(tip.findChild<QTimer *>()->isActive());
    QTRY_VERIFY(!tip.isVisible());
    ToolTips::displayMs = saved;
}

QTEST_MAIN(tst_ToolTips)
#include "tst_ToolTips.moc"
