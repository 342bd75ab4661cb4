#include "common/FormScale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

// A form drawn for 96 DPI grows with the screen's density: its sizes,
// margins, spacings and spacers, while "none" and "any" stay what they are.
class tst_FormScale : public QObject
{
    Q_OBJECT

private slots:
    void everySizeOfTheFormFollowsTheDensity_data();
    void everySizeOfTheFormFollowsTheDensity();
};

void tst_FormScale::everySizeOfTheFormFollowsTheDensity_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QList<int>>("expected");
    // Truncated: 10 at 120 DPI is 12.5, so 12; a style sheet's 30 px, as
    // the application's sheet, rounded: 37.5 gives 38.
    QTest::newRow("96") << 96.0 << QList<int>{817, 620, 750, 475, 295, 10, 30, 18, 9, 7, 40, 20, 30};
    QTest::newRow("120") << 120.0 << QList<int>{1021, 775, 937, 593, 368, 12, 37, 22, 11, 8, 50, 25, 38};
    QTest::newRow("144") << 144.0 << QList<int>{1225, 930, 1125, 712, 442, 15, 45, 27, 13, 10, 60, 30, 45};
}

void tst_FormScale::everySizeOfTheFormFollowsTheDensity()
{
    QFETCH(double, dpi);
    QFETCH(QList<int>, expected);
    QWidget form;
    form.resize(817, 620);
    auto *outer = new QVBoxLayout(&form);
    outer->setContentsMargins(10, 30, 0, 30);
    outer->setSpacing(18);
    auto *card = new QWidget(&form);
    card->setFixedSize(750, 475);
    card->setStyleSheet(QStringLiteral("QWidget { min-height: 30px; }"));
    outer->addWidget(card);
    auto *column = new QLabel(card);
    column->setMinimumWidth(295);
    column->setMaximumWidth(295);
    auto *row = new QHBoxLayout;
    row->setSpacing(9);
    auto *spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addItem(spacer);
    outer->addLayout(row);
    auto *grid = new QGridLayout(card);
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(-1);
    grid->addWidget(column, 0, 0);

    // What the style gives where the form sets nothing.
    const int styleDown = grid->verticalSpacing();
    const QMargins styleMargins = grid->contentsMargins();

    scaleFormByDpi(&form, dpi);

    const QList<int> found{
        form.width(),
        form.height(),
        card->minimumWidth(),
        card->maximumHeight(),
        column->minimumWidth(),
        outer->contentsMargins().left(),
        outer->contentsMargins().top(),
        outer->spacing(),
        row->spacing(),
        grid->horizontalSpacing(),
        spacer->sizeHint().width(),
        spacer->sizeHint().height(),
        QRegularExpression(QStringLiteral("(\\d+)px")).match(card->styleSheet()).captured(1).toInt()};
    QCOMPARE(found, expected);
    // Nothing stays nothing, any stays any, and the style's stays the style's.
    QCOMPARE(outer->contentsMargins().right(), 0);
    QCOMPARE(column->maximumHeight(), QWIDGETSIZE_MAX);
    QCOMPARE(column->minimumHeight(), 0);
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(grid->verticalSpacing(), styleDown);
    QCOMPARE(grid->contentsMargins(), styleMargins);
}

QTEST_MAIN(tst_FormScale)
#include "tst_FormScale.moc"
