#include "SheetProbe.h"
#include "TestTimeouts.h"
#include "im/DlgEmojiPanel.h"
#include "im/EmojiPanelModel.h"
#include "im/EmojiTables.h"
#include "im/EmotionWindow.h"

#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>

// The emoji picture panel of the chat input and the Unicode emoji window.
class tst_EmojiPickers : public QObject
{
    Q_OBJECT

private slots:
    void panelGrid();
    void panelPickAndToolTip();
    void unicodeWindow();
    void chosenEmojiInTheProgramsColour();
};

void tst_EmojiPickers::panelGrid()
{
    DlgEmojiPanel panel;
    auto *table = panel.findChild<QTableView *>(QStringLiteral("tableView_emojiPanel"));
    auto *model = qobject_cast<EmojiPanelModel *>(table->model());
    QVERIFY(model);
    QCOMPARE(emojiNameList.size(), 142);
    QCOMPARE(model->rowCount(), 24);
    QCOMPARE(model->columnCount(), 6);
    // Every entry has its own picture; the two cells after the last are empty.
    for (int number = 0; number < 144; ++number) {
        const QModelIndex cell = model->index(number / 6, number % 6);
        const QVariant picture = cell.data(Qt::DecorationRole);
        if (number < 142) {
            QCOMPARE(model->pathAt(cell), ":/images/emoji/" + emojiNameList.at(number) + ".png");
            QVERIFY2(QPixmap(model->pathAt(cell)).width() > 0, qPrintable(model->pathAt(cell)));
            QVERIFY(!picture.value<QPixmap>().isNull());
        } else {
            QVERIFY(!picture.isValid());
            QCOMPARE(model->pathAt(cell), QString());
        }
        QVERIFY(!cell.data(Qt::DisplayRole).isValid());
    }
}

void tst_EmojiPickers::panelPickAndToolTip()
{
    DlgEmojiPanel panel;
    QSignalSpy picked(&panel, &DlgEmojiPanel::signalSelectEmoji);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel, TestEnv::waitMs));
    auto *table = panel.findChild<QTableView *>(QStringLiteral("tableView_emojiPanel"));
    auto click = [table](int row, int column) {
        const QModelIndex cell = table->model()->index(row, column);
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    };

    click(23, 5);
    QCOMPARE(picked.size(), 0);
    QVERIFY(panel.isVisible());

    const int ok = emojiNameList.indexOf(QStringLiteral("[OK]"));
    const QModelIndex okCell = table->model()->index(ok / 6, ok % 6);
    emit table->entered(okCell);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("OK"));

    click(ok / 6, ok % 6);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.first().first().toString(), QStringLiteral(":/images/emoji/[OK].png"));
    QVERIFY(!panel.isVisible());
}

void tst_EmojiPickers::unicodeWindow()
{
    EmotionWindow window;
    QCOMPARE(window.size(), QSize(420, 220));
    const auto buttons = window.findChildren<QPushButton *>(QStringLiteral("emojiButton"));
    QCOMPARE(buttons.size(), 66);
    QSignalSpy picked(&window, &EmotionWindow::signalSelectedEmoji);

    window.show();
    buttons.at(12)->click();
    QCOMPARE(picked.size(), 1);
    const QString pair = picked.first().first().toString();
    QCOMPARE(pair, emojiCodePoint(12));
    QCOMPARE(pair.size(), 2);
    QVERIFY(pair.at(0).isHighSurrogate() && pair.at(1).isLowSurrogate());
    QVERIFY(!window.isVisible());

    // Losing activation closes it without a pick.
    window.show();
    QVERIFY(!window.isActiveWindow());
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &deactivated);
    QVERIFY(!window.isVisible());
    QCOMPARE(picked.size(), 1);
}

// A chosen emoji's row is in the program's light blue.
void tst_EmojiPickers::chosenEmojiInTheProgramsColour()
{
    const ProgramSheet sheet;
    DlgEmojiPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *table = panel.findChild<QTableView *>(QStringLiteral("tableView_emojiPanel"));
    QCOMPARE(qtHighlightInChosenRow(table, 0), 0);
}

QTEST_MAIN(tst_EmojiPickers)
#include "tst_EmojiPickers.moc"
