#include "TestTimeouts.h"
#include "common/EmptyNotice.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

// An empty page says what is missing over its whole area, stays over rows
// added later, follows the area's size and goes when the page has rows.
class tst_EmptyNotice : public QObject
{
    Q_OBJECT

private slots:
    void coversTheAreaUntilHidden();
};

void tst_EmptyNotice::coversTheAreaUntilHidden()
{
    QWidget area;
    area.resize(300, 200);
    auto *rows = new QVBoxLayout(&area);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area, TestEnv::waitMs));

    EmptyNotice::show(&area, QStringLiteral("暂无任务"));
    auto *notice = area.findChild<QLabel *>(QStringLiteral("label_emptyNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("暂无任务"));
    QCOMPARE(notice->geometry(), area.rect());
    // Clicks reach the page below.
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A row added later does not cover it; a new size is followed.
    auto *row = new QLabel(QStringLiteral("row"), &area);
    rows->addWidget(row);
    row->show();
    QCOMPARE(area.children().last(), notice);
    area.resize(420, 260);
    QCOMPARE(notice->geometry(), area.rect());

    // One notice per area, with the newest text.
    EmptyNotice::setShown(&area, true, QStringLiteral("没有找到相符的顾问单位"));
    QCOMPARE(area.findChildren<QLabel *>(QStringLiteral("label_emptyNotice")).size(), 1);
    QCOMPARE(notice->text(), QStringLiteral("没有找到相符的顾问单位"));

    EmptyNotice::setShown(&area, false, QString());
    QVERIFY(!notice->isVisible());
}

QTEST_MAIN(tst_EmptyNotice)
#include "tst_EmptyNotice.moc"
