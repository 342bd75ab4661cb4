/*
 * Checks the helpers that fit sizes, style sheets, texts and pictures to the screen and to the
 * room a widget has, along with byte size texts and file digests. A slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name without that ending once for each row.
 * Expected texts are measured with the font the helper is given, so pixel limits are not tied to
 * one machine's fonts. The row tests build real layouts, fill the name while the window is still
 * hidden, then show it, deliver the pending layout requests and measure the result.
 */
#include "common/UiUtils.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

// The test functions share no member but m_font; temporary folders and widgets are locals of the
// function that needs them.
class tst_UiUtils : public QObject
{
    Q_OBJECT

private slots:
    void scaling_data();
    void scaling();
    void scalingFollowsScreen();
    void styleSheet_data();
    void styleSheet();
    void byteSize_data();
    void byteSize();
    void md5_data();
    void md5();
    void md5OfMissingFile();
    void wrapBreaksAtWidth_data();
    void wrapBreaksAtWidth();
    void wrapAlwaysProgresses_data();
    void wrapAlwaysProgresses();
    void elide();
    void elideLabel();
    void elideInRow_data();
    void elideInRow();
    void elideInRowAmongParts_data();
    void elideInRowAmongParts();
    void avatarDefault_data();
    void avatarDefault();
    void avatarFromContentWithRoundedCorners();
    void pixmapWithCallerDefault();

private:
    static QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);
    static QImage defaultHead(const QSize &size);

    // The wrapping tests and elide pass this font to the helper and also measure with it. Both
    // must use the same font, or the widths compared mean nothing.
    QFont m_font;
};

// Returns the full path of the new file, which is closed, and so flushed, when the function
// returns. A failed or short write ends the whole run by qFatal, because QVERIFY cannot be used in
// a function that returns a value.
QString tst_UiUtils::writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Scales the picture the same way the tests expect of the loader, with no rounding of corners. The
// result is a QImage because its comparison looks at the pixels.
QImage tst_UiUtils::defaultHead(const QSize &size)
{
    return QPixmap(QStringLiteral(":/images/ic_black_list.png"))
        .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

// Expected values are n * dpi / 96 with the fraction dropped. At 120 dpi, 10 gives 12.5 and so 12,
// 47 gives 58.75 and so 58, and a row height of 38 gives 47.5 and so 47.
void tst_UiUtils::scaling_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("scaled");
    QTest::addColumn<int>("avatar40");
    QTest::addColumn<int>("avatar47");
    QTest::addColumn<int>("rowHeight");

    QTest::newRow("96 leaves values") << 96.0 << 10 << 10 << 40 << 47 << 38;
    QTest::newRow("120 truncates 12.5") << 120.0 << 10 << 12 << 50 << 58 << 47;
    QTest::newRow("120 small value") << 120.0 << 3 << 3 << 50 << 58 << 47;
    QTest::newRow("144") << 144.0 << 3 << 4 << 60 << 70 << 57;
    QTest::newRow("192 doubles") << 192.0 << 10 << 20 << 80 << 94 << 76;
    // Dropping the fraction takes -12.5 to -12; rounding down would give -13.
    QTest::newRow("negative toward zero") << 120.0 << -10 << -12 << 50 << 58 << 47;
}

void tst_UiUtils::scaling()
{
    QFETCH(double, dpi);
    QFETCH(int, n);
    QFETCH(int, scaled);
    QFETCH(int, avatar40);
    QFETCH(int, avatar47);
    QFETCH(int, rowHeight);

    QCOMPARE(scaleByDpi(n, dpi), scaled);
    QCOMPARE(scaledAvatarSize40(dpi), QSize(avatar40, avatar40));
    QCOMPARE(scaledAvatarSize47(dpi), QSize(avatar47, avatar47));
    QCOMPARE(scaledTableRowHeight(dpi), rowHeight);
}

// The overloads without a dpi must give what the explicit ones give for the primary screen. The
// screen is checked first because the next line dereferences it.
void tst_UiUtils::scalingFollowsScreen()
{
    QVERIFY(QGuiApplication::primaryScreen());
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    QCOMPARE(currentLogicalDpi(), dpi);
    QCOMPARE(scaleByDpi(33), scaleByDpi(33, dpi));
    QCOMPARE(scaledAvatarSize40(), scaledAvatarSize40(dpi));
    QCOMPARE(scaledAvatarSize47(), scaledAvatarSize47(dpi));
    QCOMPARE(scaledTableRowHeight(), scaledTableRowHeight(dpi));
}

// Lengths in a style sheet are rounded to the nearest whole pixel, halves up, while scaleByDpi
// drops the fraction: 3 at 144 dpi is 4.5, which becomes 5 here and 4 there.
void tst_UiUtils::styleSheet_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << 120.0 << QString() << QString();
    QTest::newRow("no px") << 192.0 << "color: #3D7EFF; font: 9pt;"
                           << "color: #3D7EFF; font: 9pt;";
    QTest::newRow("96 unchanged") << 96.0 << "margin: 3px 0px 12px 7PX;"
                                  << "margin: 3px 0px 12px 7PX;";
    // 100 * 96.5 / 96 is about 100.52 and rounds to 101, so the dpi must not be cut to a whole 96
    // before scaling.
    QTest::newRow("96.5 scales") << 96.5 << "height:100px;"
                                 << "height:101px;";
    QTest::newRow("120 rounds 12.5 up") << 120.0 << "height:10px;"
                                        << "height:13px;";
    QTest::newRow("120 rounds 1.25 down") << 120.0 << "border: 1px solid;"
                                          << "border: 1px solid;";
    QTest::newRow("144 three") << 144.0 << "padding:3px"
                               << "padding:5px";
    // The unit is recognised in upper, lower or mixed case and written back as it was found; the
    // numbers alone change.
    QTest::newRow("192 keeps letter case") << 192.0 << "4px 10PX 6Px"
                                           << "8px 20PX 12Px";
    QTest::newRow("192 decimal") << 192.0 << "width: 1.5px;"
                                 << "width: 1.10px;";
    // The second number begins right after the first unit, so no space or other separator may be
    // required between lengths.
    QTest::newRow("192 adjacent") << 192.0 << "1px2px"
                                  << "2px4px";
    // 55 becomes 110 and 500 becomes 1000, so the text grows while it is rewritten and positions
    // in the input no longer match those in the result.
    QTest::newRow("192 longer result") << 192.0 << "QLabel{font-size:55px;min-width:500px}"
                                       << "QLabel{font-size:110px;min-width:1000px}";
    QTest::newRow("digits not before px") << 192.0 << "#123 5em 7p x"
                                          << "#123 5em 7p x";
    // A number beyond the range of int is left as it stands, and the 2px after it must still
    // become 4px: one such number does not end the scaling.
    QTest::newRow("too large for int stays") << 192.0 << "99999999999px 2px"
                                             << "99999999999px 4px";
    // The value decides, not the count of digits: twelve digits that make 3 are scaled to 6 and
    // lose their zeros, while 2147483648, one above the largest 32-bit int, stays.
    QTest::newRow("leading zeros") << 192.0 << "000000000003px 2147483648px"
                                   << "6px 2147483648px";
}

void tst_UiUtils::styleSheet()
{
    QFETCH(double, dpi);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(scaleStyleSheetPx(dpi, input), expected);
}

// The next unit is taken when the value is above 1024, not when it equals it. So 1024 bytes stay
// 1024.00 B, and 1025 bytes are 1.00 KB after rounding to two places.
void tst_UiUtils::byteSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");

    const qint64 kb = 1024;
    QTest::newRow("zero") << qint64(0) << "0.00 B";
    QTest::newRow("500") << qint64(500) << "500.00 B";
    QTest::newRow("1024 stays in B") << kb << "1024.00 B";
    QTest::newRow("1025") << kb + 1 << "1.00 KB";
    QTest::newRow("1536") << qint64(1536) << "1.50 KB";
    QTest::newRow("1024 KB") << kb * kb << "1024.00 KB";
    QTest::newRow("just over 1024 KB") << kb * kb + 1 << "1.00 MB";
    // Computed from left to right in qint64: five times 1 GB, then halved. The product is too
    // large for a 32-bit int, so kb must keep its type.
    QTest::newRow("2.5 GB") << kb * kb * kb * 5 / 2 << "2.50 GB";
    // GB is the largest unit, so 5 * 1024 GB is written as 5120.00 GB.
    QTest::newRow("beyond GB") << kb * kb * kb * kb * 5 << "5120.00 GB";
}

void tst_UiUtils::byteSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(formatByteSize(bytes), text);
}

void tst_UiUtils::md5_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("digest");

    QTest::newRow("empty file") << QByteArray() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    // Several blocks and a partial last one.
    QByteArray big;
    // The pattern repeats after 251 bytes, a prime, so it does not line up with read blocks of a
    // power of two; a block skipped or read twice changes the digest.
    for (int i = 0; i < 10000; ++i)
        big.append(char(i % 251));
    QTest::newRow("10000 bytes") << big << QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex();
}

// The folder is a local of this function, so the file still exists when fileMd5 reads it, and both
// are removed on return.
void tst_UiUtils::md5()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, digest);
    QTemporaryDir dir;
    QCOMPARE(fileMd5(writeFile(dir, QStringLiteral("f.bin"), content)), digest);
}

void tst_UiUtils::md5OfMissingFile()
{
    // The debug line this test expects is off unless switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*.debug=true"));
    QTemporaryDir dir;
    // The message has to be announced before the call that prints it. Qt Test fails the function
    // if it does not come.
    QTest::ignoreMessage(QtDebugMsg, "file open error.");
    QVERIFY(fileMd5(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

void tst_UiUtils::wrapBreaksAtWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    QTest::newRow("chinese") << QStringLiteral("本案的代理律师已经提交了全部证据材料并等待法院开庭审理")
                             << 80;
    QTest::newRow("latin") << QStringLiteral("WiiiiiiWWWmmmm.....lllllAAAAA") << 40;
    QTest::newRow("mixed") << QStringLiteral("合同A-2023第15号补充协议（草案）") << 55;
}

// Every line but a lone wide character stays below the width, and no line
// could have taken one more character.
void tst_UiUtils::wrapBreaksAtWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFontMetrics metrics(m_font);
    // Adds up the advances of single characters, which can differ from the advance of the whole
    // string where the font kerns. Full lines are judged by this sum; the last line may pass by
    // either measure.
    auto charSum = [&](const QString &s) {
        int sum = 0;
        for (const QChar c : s)
            sum += metrics.horizontalAdvance(c);
        return sum;
    };
    // A text that already fits would come back as one line and leave the checks below nothing to
    // judge.
    QVERIFY(metrics.horizontalAdvance(text) > width);

    const QString wrapped = wrapTextToWidth(m_font, text, width);
    const QStringList lines = wrapped.split(QLatin1Char('\n'));
    QVERIFY2(lines.size() > 1, qPrintable(wrapped));
    // Joining the lines must give back the input: wrapping adds line breaks and neither drops nor
    // changes a character.
    QCOMPARE(lines.join(QString()), text);
    for (int i = 0; i < lines.size() - 1; ++i) {
        const QString &line = lines.at(i);
        QVERIFY(!line.isEmpty());
        QVERIFY2(line.size() == 1 || charSum(line) < width, qPrintable(line));
        QVERIFY2(charSum(line + lines.at(i + 1).at(0)) >= width, qPrintable(line));
    }
    QVERIFY(metrics.horizontalAdvance(lines.last()) <= width || charSum(lines.last()) < width);

    // A width equal to the text's own advance counts as enough, so no break is added.
    QCOMPARE(wrapTextToWidth(m_font, text, metrics.horizontalAdvance(text)), text);
}

// A line takes at least one character even where the width has no room for it, or wrapping would
// not get to the end. With width 0, "abc" becomes three lines of one character.
void tst_UiUtils::wrapAlwaysProgresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("width 0") << QStringLiteral("abc") << 0 << QStringLiteral("a\nb\nc");
    QTest::newRow("negative width") << QStringLiteral("律师") << -5 << QStringLiteral("律\n师");
    QTest::newRow("narrower than a char") << QStringLiteral("WW") << 1 << QStringLiteral("W\nW");
    QTest::newRow("single wide char") << QStringLiteral("W") << 1 << QStringLiteral("W");
    QTest::newRow("empty, negative width") << QString() << -1 << QString();
    // Each of these characters is two QChars long. A break after one QChar would split the pair,
    // so the expected text has one break and not three.
    QTest::newRow("surrogate pairs kept whole")
        << QStringLiteral("\U0001F600\U0001F4C4") << 1 << QStringLiteral("\U0001F600\n\U0001F4C4");
}

void tst_UiUtils::wrapAlwaysProgresses()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(wrapTextToWidth(m_font, text, width), expected);
}

// The limit is inclusive: a text as wide as the room stays whole, and one pixel less makes it lose
// characters to an ellipsis.
void tst_UiUtils::elide()
{
    const QFontMetrics metrics(m_font);
    const QString text = QStringLiteral("北京市朝阳区人民法院民事判决书");
    const int exact = metrics.horizontalAdvance(text);

    QCOMPARE(elideText(text, m_font, exact), text);
    QCOMPARE(elideText(text, m_font, exact + 50), text);
    const QString elided = elideText(text, m_font, exact - 1);
    QCOMPARE(elided, metrics.elidedText(text, Qt::ElideRight, exact - 1));
    // Comparing with Qt's own elided text would also pass if both were uncut; these two checks
    // make sure that a cut took place.
    QVERIFY(elided != text);
    QVERIFY(elided.endsWith(QChar(0x2026)));
}

void tst_UiUtils::elideLabel()
{
    // The label sits in no layout and is not shown, so the fixed width is what gives it a known 60
    // pixels to elide to.
    QLabel label;
    label.setFixedWidth(60);
    const QFontMetrics metrics(label.font());
    const QString longText = QStringLiteral("张三李四王五赵六钱七孙八周九吴十");
    QVERIFY(metrics.horizontalAdvance(longText) > 60);

    elideLabelText(&label, QStringLiteral("张三"));
    QCOMPARE(label.text(), QStringLiteral("张三"));

    elideLabelText(&label, longText);
    QCOMPARE(label.text(), metrics.elidedText(longText, Qt::ElideRight, 60));
    QVERIFY(label.text().endsWith(QChar(0x2026)));

    elideLabelText(&label, longText, true);
    QCOMPARE(label.text(), metrics.elidedText(longText, Qt::ElideMiddle, 60));
    // The character is the first one of longText: eliding in the middle keeps the start of the
    // name.
    QVERIFY(label.text().startsWith(QChar(0x5F20)));
}

// Each row of the table fills the label at two widths, so a name cut for the first must be worked
// out again from the full text for the second, whether the room shrinks or grows.
void tst_UiUtils::elideInRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("spacer"); // an expanding spacer follows the label
    QTest::addColumn<int>("width");   // the row's width when filled
    QTest::addColumn<int>("resized"); // its width after, filled again

    const QString shortText = QStringLiteral("白文华");
    const QString longText = QString(60, QChar(0x540D));
    QTest::newRow("a short name whole") << shortText << false << 400 << 400;
    QTest::newRow("a long name cut") << longText << false << 400 << 400;
    QTest::newRow("a long name beside a spacer") << longText << true << 400 << 400;
    QTest::newRow("a long name, the row narrowed") << longText << false << 600 << 300;
    QTest::newRow("a long name, the row widened") << longText << true << 300 << 600;
    QTest::newRow("a short name, the row at its narrowest") << shortText << false << 600 << 200;
}

// A row as lists make them: the label in a frame's line beside a text that
// takes what is left and a button; filled before it is ever shown.
void tst_UiUtils::elideInRow()
{
    QFETCH(QString, text);
    QFETCH(bool, spacer);
    QFETCH(int, width);
    QFETCH(int, resized);

    QWidget row;
    auto *outer = new QHBoxLayout(&row);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(&row);
    outer->addWidget(frame);
    auto *line = new QHBoxLayout(frame);
    line->setContentsMargins(10, 0, 10, 0);
    line->setSpacing(8);
    auto *name = new QLabel(frame);
    line->addWidget(name);
    if (spacer)
        line->addStretch(1);
    auto *rest = new QLabel(QStringLiteral("想向您请教"), frame);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line->addWidget(rest);
    auto *button = new QPushButton(QStringLiteral("删除"), frame);
    button->setFixedWidth(50);
    line->addWidget(button);
    const QFontMetrics metrics(name->font());

    // Filled at one width and again at another before it is ever shown, as
    // a stamp or a row made before its list shows.
    for (const int at : {width, resized}) {
        // The size comes first because the room for the name depends on it. The leading :: reaches
        // the free function, which the test method of the same name would otherwise hide.
        row.resize(at, 40);
        ::elideInRow(&row, name, text);
    }
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // A new text posts a layout request; it is delivered here so that the geometry read below
    // belongs to the text shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString shown = name->text();
    // Readable: whole, or cut with an ellipsis, never cut at the edge.
    QVERIFY2(metrics.horizontalAdvance(shown) <= name->contentsRect().width(), qPrintable(shown));
    QVERIFY2(rest->isVisible() && button->geometry().right() < frame->width(), qPrintable(shown));
    // The line's margins, spacings, button and the text at its preferred width.
    const int room = row.width() - 20 - 2 * 8 - 50 - rest->sizeHint().width();
    // At a row width of 400 the room is 400 - 20 - 16 - 50 = 314 pixels, less the preferred width
    // of the neighbouring text. A name within that must not be shortened.
    if (metrics.horizontalAdvance(text) <= room) {
        QCOMPARE(shown, text);
    } else {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        // Cut where the room ends, not before.
        QVERIFY2(metrics.horizontalAdvance(shown) > room - 2 * metrics.horizontalAdvance(text.at(0)),
                 qPrintable(shown));
    }
}

namespace {

// How the name's line is built: beside a Designer spacer (40 px that gives
// way), in a column under a second line, in a column with a margin of its
// own, or in a frame that shares the row with a neighbour that grows with it.
enum class Parts
{
    Spacer,
    Column,
    ColumnWithMargin,
    GrowingNeighbour
};

// Used both to build the parts and to work out the room in partsRow, so the expected widths follow
// a change of these values.
constexpr int kSpacing = 8;
constexpr int kButtonWidth = 50;
constexpr int kColumnMargin = 24;

// A list's row widget (a child, as rows are, never a window of its own) with
// the name's label among real parts; room gives the width the name may take
// at the row's width, or -1 where the neighbour's share decides it.
struct PartsRow
{
    // The host owns these widgets through the parent chain. The pointers, and those held by room,
    // are valid only while the host lives.
    QWidget *row = nullptr;
    QLabel *name = nullptr;
    std::function<int()> room;
};

// Builds one row under host without showing it. The button is made first because all kinds need
// it, but each case adds it to a layout after the name.
PartsRow partsRow(QWidget *host, Parts parts)
{
    PartsRow made;
    made.row = new QWidget(host);
    auto *line = new QHBoxLayout(made.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kSpacing);
    auto *button = new QPushButton(QStringLiteral("删除"), made.row);
    button->setFixedWidth(kButtonWidth);
    // The room functions capture this pointer by value. Capturing made by reference would leave
    // them with a dead local once it is returned.
    QWidget *row = made.row;
    switch (parts) {
    case Parts::Spacer:
        made.name = new QLabel(row);
        line->addWidget(made.name);
        line->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        line->addWidget(button);
        // No spacing beside a spacer: Qt lays none there.
        made.room = [row] {
            return row->width() - 40 - kButtonWidth;
        };
        break;
    // The two column kinds differ in the right margin alone: at a row width of 400 the room is 334
    // pixels without it and 310 with it, each less the preferred width of rest.
    case Parts::Column:
    case Parts::ColumnWithMargin: {
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        const int margin = parts == Parts::ColumnWithMargin ? kColumnMargin : 0;
        column->setContentsMargins(0, 0, margin, 0);
        made.name = new QLabel(row);
        column->addWidget(made.name);
        column->addWidget(new QLabel(QStringLiteral("合伙人"), row));
        line->addLayout(column);
        auto *rest = new QLabel(QStringLiteral("想向您请教"), row);
        rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        line->addWidget(rest);
        line->addWidget(button);
        made.room = [row, rest, margin] {
            return row->width() - margin - 2 * kSpacing - kButtonWidth - rest->sizeHint().width();
        };
        break;
    }
    // The name and the button share a frame, and the label beside the frame also takes part of the
    // free width. The button moves from the row to the frame, whose layout places it.
    case Parts::GrowingNeighbour: {
        auto *frame = new QFrame(row);
        auto *inner = new QHBoxLayout(frame);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(kSpacing);
        made.name = new QLabel(frame);
        inner->addWidget(made.name);
        button->setParent(frame);
        inner->addWidget(button);
        line->addWidget(frame);
        line->addWidget(new QLabel(QStringLiteral("2026-12-14 09:30"), row));
        made.room = [] {
            return -1;
        };
        break;
    }
    }
    return made;
}

} // namespace

// The kind travels as an int, which Qt Test can store without a metatype being declared for the
// enum.
void tst_UiUtils::elideInRowAmongParts_data()
{
    QTest::addColumn<int>("parts");

    QTest::newRow("beside a spacer") << int(Parts::Spacer);
    QTest::newRow("in a column") << int(Parts::Column);
    QTest::newRow("in a column with a margin") << int(Parts::ColumnWithMargin);
    QTest::newRow("beside a neighbour that grows with it") << int(Parts::GrowingNeighbour);
}

// A name among the parts rows are built of, filled at 600 px and then,
// narrowed to 400, again: elided where its room ends, never cut, and the
// same as in a row filled once at 400.
void tst_UiUtils::elideInRowAmongParts()
{
    QFETCH(int, parts);
    const int before = 600;
    const int width = 400;
    const QString text(60, QChar(0x540D));

    QWidget host;
    host.resize(800, 120);
    const PartsRow refilled = partsRow(&host, Parts(parts));
    const PartsRow fresh = partsRow(&host, Parts(parts));
    // The rows are 40 pixels high and in no layout, so the second is moved down by hand to keep
    // them apart.
    fresh.row->move(0, 60);
    // Only this row is filled at 600 first. The loop below then gives both rows the same last step
    // at 400, so a difference between them can come only from that earlier fill.
    refilled.row->resize(before, 40);
    ::elideInRow(refilled.row, refilled.name, text);
    for (const PartsRow &made : {refilled, fresh}) {
        made.row->resize(width, 40);
        ::elideInRow(made.row, made.name, text);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const QString shown = refilled.name->text();
    const QFontMetrics metrics(refilled.name->font());
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // Readable: never cut at the label's edge.
    QVERIFY2(metrics.horizontalAdvance(shown) <= refilled.name->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px in %2")
                            .arg(metrics.horizontalAdvance(shown))
                            .arg(refilled.name->contentsRect().width())));
    // What was shown before decides nothing.
    QCOMPARE(shown, fresh.name->text());
    // With the spacer this is 400 - 40 - 50 = 310 pixels. A negative value means that no exact
    // room is known, and the checks above have to do.
    const int room = refilled.room();
    if (room < 0)
        return;
    // Cut where the room ends: not past it, not well before it.
    QVERIFY2(metrics.horizontalAdvance(shown) <= room,
             qPrintable(QStringLiteral("%1 px in %2").arg(metrics.horizontalAdvance(shown)).arg(room)));
    // Two character widths are allowed for: elision drops whole characters, so the text can end a
    // little before the room does.
    QVERIFY2(metrics.horizontalAdvance(shown) > room - 2 * metrics.horizontalAdvance(text.at(0)),
             qPrintable(QStringLiteral("%1 px in %2").arg(metrics.horizontalAdvance(shown)).arg(room)));
}

// An empty name stands for a file that is not there; the other rows write a file whose content
// cannot be decoded as a picture.
void tst_UiUtils::avatarDefault_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("missing") << QString() << QByteArray();
    QTest::newRow("not a picture") << QStringLiteral("head.png") << QByteArray("<html>not found</html>");
    QTest::newRow("empty file") << QStringLiteral("head.jpg") << QByteArray();
}

void tst_UiUtils::avatarDefault()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path =
        name.isEmpty() ? dir.filePath(QStringLiteral("absent.png")) : writeFile(dir, name, content);

    const QSize size(40, 40);
    // A radius of 8 is asked for, yet the result must equal the scaled default picture pixel by
    // pixel, and defaultHead rounds nothing.
    const QPixmap pixmap = loadAvatarPixmap(path, size, 8);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(pixmap.toImage(), defaultHead(size));
}

void tst_UiUtils::avatarFromContentWithRoundedCorners()
{
    QImage red(80, 60, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(red.save(&buffer, "PNG"));
    QTemporaryDir dir;
    // The cache keeps head images under names without a picture suffix.
    const QString path = writeFile(dir, QStringLiteral("user42.dat"), png);

    // 80 x 60 fitted into 40 x 40 is halved to 40 x 30. The middle stays red, and two opposite
    // corners must be fully transparent from the rounding.
    const QImage rounded = loadAvatarPixmap(path, QSize(40, 40), 8).toImage();
    QCOMPARE(rounded.size(), QSize(40, 30)); // aspect ratio kept
    QCOMPARE(QColor(rounded.pixel(20, 15)), QColor(Qt::red));
    QCOMPARE(qAlpha(rounded.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(rounded.pixel(39, 29)), 0);

    // With radius 0 the corner pixel keeps its colour, which shows that the transparency above
    // comes from the radius and not from the scaling.
    const QImage square = loadAvatarPixmap(path, QSize(40, 40), 0).toImage();
    QCOMPARE(QColor(square.pixel(0, 0)), QColor(Qt::red));

    QVERIFY(roundedPixmap(QPixmap(), 4).isNull());
}

// The path does not exist, so the picture named by the caller is used, scaled within the size with
// its aspect ratio kept and compared without rounding, although a radius of 2 is passed.
void tst_UiUtils::pixmapWithCallerDefault()
{
    const QString fallback = QStringLiteral(":/images/lawCase/pdfBig.png");
    const QSize size(32, 32);
    const QPixmap pixmap = loadPixmapWithDefault(QStringLiteral("/nonexistent/x.png"), size, fallback, 2);
    QCOMPARE(pixmap.toImage(),
             QPixmap(fallback).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
}

QTEST_MAIN(tst_UiUtils)
#include "tst_UiUtils.moc"
