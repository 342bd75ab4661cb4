#include "TestTimeouts.h"
#include "common/UiUtils.h"
#include "common/WidgetHead.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>

// The avatar frame: where it paints its picture and when it shows the
// owner mark.
class tst_WidgetHead : public QObject
{
    Q_OBJECT

private slots:
    void picturePlacement_data();
    void picturePlacement();
    void ownerMark();
};

void tst_WidgetHead::picturePlacement_data()
{
    // The picture's side as the frame's side plus this; the margin it leaves.
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("margin");
    QTest::newRow("fills the frame") << 0 << 0;
    QTest::newRow("smaller picture centred") << -10 << 5;
    QTest::newRow("larger picture clipped") << 10 << -5;
}

void tst_WidgetHead::picturePlacement()
{
    QFETCH(int, extra);
    QFETCH(int, margin);
    WidgetHead head(nullptr);
    // 40 × 40 at 96 DPI.
    const int frame = scaleByDpi(40);
    QCOMPARE(head.size(), QSize(frame, frame));
    QCOMPARE(head.objectName(), QStringLiteral("frame_groupIcon"));
    QPixmap picture(frame + extra, frame + extra);
    picture.fill(Qt::red);
    head.setPixmap(picture);

    QImage shot(head.size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    head.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    const int inset = qMax(margin, 0);
    for (int i = 0; i < frame; ++i) {
        const bool inside = i >= inset && i < frame - inset;
        QCOMPARE(QColor(shot.pixel(i, frame / 2)) == QColor(Qt::red), inside);
        QCOMPARE(QColor(shot.pixel(frame / 2, i)) == QColor(Qt::red), inside);
    }
}

void tst_WidgetHead::ownerMark()
{
    WidgetHead head(nullptr);
    head.setPixmap(QPixmap(scaleByDpi(40), scaleByDpi(40)));
    head.show();
    QLabel *mark = head.markLabel();
    QVERIFY(!mark->isVisible());
    QVERIFY(mark->text().isEmpty());
    QCOMPARE(mark->property("showProperty").toString(), QString());

    head.showOwnerMark();
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->text(), QStringLiteral("群主"));
    QCOMPARE(mark->property("showProperty").toString(), QStringLiteral("owner"));
    // The mark sits in the top right corner.
    QTRY_VERIFY(mark->geometry().right() == head.width() - 1 && mark->geometry().top() == 0);

    // A head filled again for a member who does not own the group drops it.
    head.hideOwnerMark();
    QVERIFY(!mark->isVisible());
    QCOMPARE(mark->property("showProperty").toString(), QString());
}

QTEST_MAIN(tst_WidgetHead)
#include "tst_WidgetHead.moc"
