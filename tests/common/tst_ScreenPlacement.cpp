#include "common/ScreenPlacement.h"

#include <QTest>

// Where a pop-up goes near the screen's edges: moved only as far as it must
// to lie inside the available area, and beside its field without covering it.
class tst_ScreenPlacement final : public QObject
{
    Q_OBJECT

private slots:
    void keptInsideMovesOnlyAsFarAsNeeded_data();
    void keptInsideMovesOnlyAsFarAsNeeded();
    void besideFieldNeverCoversItsField_data();
    void besideFieldNeverCoversItsField();
};

namespace {
// An area whose top left is not the origin, as a screen right of another
// with a panel on top has.
const QRect kArea(100, 30, 800, 600);
} // namespace

void tst_ScreenPlacement::keptInsideMovesOnlyAsFarAsNeeded_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("kept");
    QTest::newRow("inside") << QRect(200, 100, 160, 120) << QPoint(200, 100);
    QTest::newRow("on the bottom right edge") << QRect(740, 510, 160, 120) << QPoint(740, 510);
    QTest::newRow("a pixel past the right edge") << QRect(741, 100, 160, 120) << QPoint(740, 100);
    QTest::newRow("past the bottom") << QRect(200, 600, 160, 120) << QPoint(200, 510);
    QTest::newRow("past the top left") << QRect(0, 0, 160, 120) << QPoint(100, 30);
    QTest::newRow("past the bottom right corner") << QRect(899, 629, 160, 120) << QPoint(740, 510);
    // Taller than the area: its top (a title, the first rows) stays in sight.
    QTest::newRow("taller than the area") << QRect(200, 400, 160, 900) << QPoint(200, 30);
}

void tst_ScreenPlacement::keptInsideMovesOnlyAsFarAsNeeded()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, kept);
    QCOMPARE(keptInside(rect, kArea), kept);
}

void tst_ScreenPlacement::besideFieldNeverCoversItsField_data()
{
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QPoint>("topLeft");
    // A suggestion list of 240x200 under a field.
    QTest::newRow("room below") << QRect(200, 100, 240, 30) << QPoint(200, 130);
    QTest::newRow("just room below") << QRect(200, 400, 240, 30) << QPoint(200, 430);
    QTest::newRow("no room below") << QRect(200, 401, 240, 30) << QPoint(200, 201);
    QTest::newRow("at the bottom edge") << QRect(200, 600, 240, 30) << QPoint(200, 400);
    QTest::newRow("past the right edge") << QRect(800, 100, 240, 30) << QPoint(660, 130);
    // Room on neither side: the side with more room, kept inside.
    QTest::newRow("more room below") << QRect(200, 200, 240, 250) << QPoint(200, 430);
    QTest::newRow("more room above") << QRect(200, 210, 240, 250) << QPoint(200, 30);
}

void tst_ScreenPlacement::besideFieldNeverCoversItsField()
{
    QFETCH(QRect, field);
    QFETCH(QPoint, topLeft);
    QCOMPARE(besideField(field, QSize(240, 200), kArea), topLeft);
}

QTEST_MAIN(tst_ScreenPlacement)
#include "tst_ScreenPlacement.moc"
