/*
 * Drives a chat row delegate directly, with no view around it: a modelInfo is stored in the single
 * item of a shared model, and the delegate's sizeHint, paint and editorEvent are then called on
 * index (0, 0). The helper rowRect both stores a row and measures it, and activeRect and send go
 * through it, so the row the delegate sees is the one measured last. One delegate and one model
 * serve all the tests, which is why init clears the menu, the tip and the cursors before each run.
 * Expected values are partly bare pixel counts, and these hold because main sets the DPI to 96
 * before the application object exists.
 */
#include "common/Global.h"
#include "common/UiUtils.h"
#include "im/ChatListDelegate.h"
#include "im/ChatPaintUtils.h"
#include "im/EmojiTables.h"
#include "tests/support/TipProbe.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace ChatPaintUtils;

namespace {

// Rows start at (0, 0) and have this width, so the delegate's rectangles, the event positions and
// the canvas pixels all use the same coordinates.
constexpr int kRowWidth = 600;

// Fills in just enough for a row of the given kind to have something to show. Kinds without a
// case, such as 3 and 8, get the common fields alone, and the caller adds the rest. The id 77 is
// what the signal checks later compare with.
modelInfo elementRow(int kind, bool self)
{
    modelInfo info;
    info.msgElem.elem_type = kind;
    info.isSelf = self;
    info.msgId = 77;
    info.msgStatus = 2;
    // Stamped with the current time because the revoke action depends on a message's age;
    // revokeAndDeleteOffered overwrites it with the age it wants.
    info.msgTime = uint64_t(QDateTime::currentSecsSinceEpoch());
    info.senderName = QStringLiteral("张三");
    // At 160 by 90 the picture lies within the 300 by 170 limit that sizesAt96Dpi checks, so it is
    // not shrunk.
    QPixmap picture(160, 90);
    picture.fill(Qt::darkGreen);
    switch (kind) {
    case 0:
        info.msgElem.text_elem_content = QStringLiteral("你好[微笑]");
        break;
    case 1:
        info.imagePixmap = picture;
        info.imagePath = QStringLiteral("/nowhere/thumb");
        break;
    case 2:
        info.msgElem.sound.sound_elem_file_time = 12;
        break;
    case 4:
        info.msgElem.file.file_elem_file_name = QStringLiteral("起诉状.docx");
        info.msgElem.file.file_elem_file_size = 2048;
        // A file row counts as already received by default; the download test turns this off to
        // get the request instead.
        info.fileDownloaded = true;
        break;
    case 9:
        info.coverPixmap = picture;
        break;
    default:
        break;
    }
    return info;
}

// Sets the centred text and nothing else, so the id, the status and the element keep the defaults
// of modelInfo.
modelInfo noticeRow(const QString &text)
{
    modelInfo info;
    info.centerText = text;
    return info;
}

} // namespace

// QTest runs the private slots in the order declared here and feeds each test from the slot of the
// same name ending in _data, once per data row.
class tst_ChatListDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void splitEmojiText_data();
    void splitEmojiText();
    void emojiTables();
    void sizesAt96Dpi();
    void onePeerTextLineRowHeight();
    void paintsOwnBubbleLeftOfTheAvatar();
    void paintsEveryKind_data();
    void paintsEveryKind();
    void revokeAndDeleteOffered_data();
    void revokeAndDeleteOffered();
    void menuActionsByKind_data();
    void menuActionsByKind();
    void noMenuOnNoticeRows_data();
    void noMenuOnNoticeRows();
    void uploadingFileIgnoresClicks();
    void peerFileNotDownloadedAsksForIt();
    void leftClicksAndMoreRow();
    void popsOnlyItsOwnCursor();

private:
    // Sends a mouse event at pos over a row showing info.
    void send(QEvent::Type type, const modelInfo &info, const QPoint &pos, Qt::MouseButton button);
    QRect rowRect(const modelInfo &info);
    QRect activeRect(const modelInfo &info);

    // A child of the test object, which deletes it; it is made once, so whatever state it holds
    // carries over from test to test.
    ChatListDelegate *m_delegate = nullptr;
    // Holds exactly one item, whose kRowRole data is replaced by each call of rowRect.
    QStandardItemModel m_model;
};

void tst_ChatListDelegate::initTestCase()
{
    Global::instance();
    m_delegate = new ChatListDelegate(this);
    // The empty item exists so that index (0, 0) is valid; without it rowRect would have no item
    // to write to.
    m_model.appendRow(new QStandardItem);
}

// Runs before every test function and again before every data row. A menu left visible by one row
// would otherwise spoil the visibility checks of the next.
void tst_ChatListDelegate::init()
{
    m_delegate->contextMenu()->hide();
    TipProbe::clearTip();
    // Override cursors are a stack and each restore pops one entry, so it takes a loop to empty it
    // whatever number the previous test left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Stores info in the model before measuring, because the delegate reads the row from the index.
// Calling this for another row therefore changes what later paint and editorEvent calls see.
QRect tst_ChatListDelegate::rowRect(const modelInfo &info)
{
    m_model.item(0)->setData(QVariant::fromValue(info), ChatListDelegate::kRowRole);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, kRowWidth, 1000);
    const QSize hint = m_delegate->sizeHint(option, m_model.index(0, 0));
    // A kind the delegate does not show hints an invalid size with height -1. Raising it to 1
    // keeps the rectangle, and the canvas made from it, from being empty.
    return QRect(0, 0, kRowWidth, qMax(hint.height(), 1));
}

// Goes through rowRect, so it also makes info the stored row.
QRect tst_ChatListDelegate::activeRect(const modelInfo &info)
{
    return m_delegate->activeRect(rowRect(info), info);
}

// Delivers the event straight to editorEvent. The call goes through the base class, where that
// method is public, and virtual dispatch still reaches the override.
void tst_ChatListDelegate::send(QEvent::Type type, const modelInfo &info, const QPoint &pos,
                                Qt::MouseButton button)
{
    QStyleOptionViewItem option;
    option.rect = rowRect(info);
    // A move carries no held button, which makes it a hover and not a drag.
    QMouseEvent event(type, pos, button, type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    static_cast<QAbstractItemDelegate *>(m_delegate)
        ->editorEvent(&event, &m_model, option, m_model.index(0, 0));
}

// The two lists run in parallel: emoji holds one flag for each entry of tokens. Joined together,
// the tokens of a row give its text again, so splitting drops no character.
void tst_ChatListDelegate::splitEmojiText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    QTest::addColumn<QList<bool>>("emoji");

    QTest::newRow("emoji inside") << QStringLiteral("你好[微笑]吗")
                                  << QStringList{QStringLiteral("你好"), QStringLiteral("[微笑]"),
                                                 QStringLiteral("吗")}
                                  << QList<bool>{false, true, false};
    // An opening bracket starts a new token even if nothing closes it, and the rest of the text
    // stays with it.
    QTest::newRow("unmatched bracket")
        << QStringLiteral("abc[xyz") << QStringList{QStringLiteral("abc"), QStringLiteral("[xyz")}
        << QList<bool>{false, false};
    // The first closing bracket ends the token and the second is left over as plain text. A token
    // in brackets is still no emoji unless the table has it, hence false for "[a]".
    QTest::newRow("extra closing bracket")
        << QStringLiteral("[a]]") << QStringList{QStringLiteral("[a]"), QStringLiteral("]")}
        << QList<bool>{false, false};
    // Table names are matched with their case: "[ok]" is plain text while "[OK]" in the next row
    // is an emoji.
    QTest::newRow("lower-case name") << QStringLiteral("[ok]") << QStringList{QStringLiteral("[ok]")}
                                     << QList<bool>{false};
    QTest::newRow("Latin name") << QStringLiteral("[OK][NO]")
                                << QStringList{QStringLiteral("[OK]"), QStringLiteral("[NO]")}
                                << QList<bool>{true, true};
    QTest::newRow("no bracket") << QStringLiteral("开庭改期") << QStringList{QStringLiteral("开庭改期")}
                                << QList<bool>{false};
    // Empty text gives no tokens at all, not a single empty one.
    QTest::newRow("empty") << QString() << QStringList() << QList<bool>();
}

void tst_ChatListDelegate::splitEmojiText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QFETCH(QList<bool>, emoji);
    const QStringList split = ChatPaintUtils::splitEmojiText(text);
    QCOMPARE(split, tokens);
    // Looks up the tokens that were really split off, so a row checks the cutting first and the
    // table lookup second.
    QList<bool> known;
    for (const QString &token : split)
        known << isEmojiToken(token);
    QCOMPARE(known, emoji);
}

void tst_ChatListDelegate::emojiTables()
{
    QCOMPARE(emojiNameList.size(), 142);
    QCOMPARE(emojiNameList.first(), QStringLiteral("[鼓掌]"));
    QCOMPARE(emojiNameList.last(), QStringLiteral("[磕头]"));
    QCOMPARE(emojiResourcePath(QStringLiteral("[微笑]")), QStringLiteral(":/images/emoji/[微笑].png"));
    // A name counts only with both brackets: one missing bracket, or none, is ordinary text.
    QVERIFY(!isEmojiToken(QStringLiteral("[微笑")));
    QVERIFY(!isEmojiToken(QStringLiteral("微笑")));
    for (const QString &token : emojiNameList)
        QVERIFY2(!QImage(emojiResourcePath(token)).isNull(), qPrintable(token));
    // The loop above found a picture for every name. With 142 files for 142 names, provided the
    // names differ, no picture is left without a name.
    QCOMPARE(QDir(QStringLiteral(":/images/emoji")).entryList(QDir::Files).size(), 142);

    // Both code points lie above U+FFFF, so they are kept as char32_t and become two QChar units
    // each in a QString.
    const char32_t first = 0x1F602;
    const char32_t last = 0x1F44D;
    QCOMPARE(emojiCodePoint(0), QString::fromUcs4(&first, 1));
    QCOMPARE(emojiCodePoint(65), QString::fromUcs4(&last, 1));
    // One past the last entry gives an empty string, not a read beyond the table.
    QCOMPARE(emojiCodePoint(66), QString());
    // Each entry has to be exactly one surrogate pair; an entry below U+10000, or one made of
    // several code points, would fail here.
    for (int i = 0; i < kEmojiCodePointCount; ++i) {
        const QString entry = emojiCodePoint(i);
        QCOMPARE(entry.size(), 2);
        QVERIFY(entry.at(0).isHighSurrogate() && entry.at(1).isLowSurrogate());
    }
}

void tst_ChatListDelegate::sizesAt96Dpi()
{
    // The numbers below are bare pixels without scaleByDpi. QCOMPARE leaves the test on a
    // mismatch, so a wrong DPI is reported as such and not as a string of wrong sizes.
    QCOMPARE(currentLogicalDpi(), 96.0);

    QList<int> widths;
    // The bubble grows by 3 pixels a second from 60: 30 s gives 60 + 90 = 150 and 60 s gives 240.
    // At 90 s it would be 330, but the width stops at 240.
    for (int seconds : {0, 30, 60, 90}) {
        modelInfo sound = elementRow(2, true);
        sound.msgElem.sound.sound_elem_file_time = seconds;
        widths << activeRect(sound).width();
    }
    QCOMPARE(widths, QList<int>({60, 150, 240, 240}));

    const auto thumb = [](int w, int h) {
        QPixmap pixmap(w, h);
        return thumbnailSize(pixmap);
    };
    // Pictures are fitted into 300 by 170 with their proportions kept. 600 by 170 is halved
    // because of its width, 100 by 340 because of its height, and 200 by 100 already fits and is
    // not enlarged.
    QCOMPARE(thumb(600, 170), QSize(300, 85));
    QCOMPARE(thumb(100, 340), QSize(50, 170));
    QCOMPARE(thumb(200, 100), QSize(200, 100));
    QVERIFY(!thumbnailSize(QPixmap()).isValid());

    // The units step by 1000 and not by 1024: 1536 / 1000 is 1.536, shown as 1.54KB, where 1024
    // would have given 1.50KB.
    QCOMPARE(formatFileSize(999), QStringLiteral("999B"));
    QCOMPARE(formatFileSize(1536), QStringLiteral("1.54KB"));
    QCOMPARE(formatFileSize(2500000), QStringLiteral("2.50MB"));

    // A picture not loaded yet: only the margins.
    modelInfo image = elementRow(1, true);
    image.imagePixmap = QPixmap();
    // The -1 is the height of the invalid QSize that a null pixmap yields; with the two margins of
    // 5 the row is 9 pixels high.
    QCOMPARE(rowRect(image).height(), -1 + 5 + 5);
    QVERIFY(activeRect(image).isEmpty());
}

void tst_ChatListDelegate::onePeerTextLineRowHeight()
{
    // Line heights depend on the fonts installed, so the test measures the same two fonts itself
    // and adds their heights to the fixed distances.
    QFont font10(QStringLiteral("Microsoft Yahei"));
    font10.setPointSize(scaleByDpi(10));
    QFont font9(QStringLiteral("Microsoft Yahei"));
    font9.setPointSize(scaleByDpi(9));
    const int line10 = QFontMetrics(font10).height();
    const int line9 = QFontMetrics(font9).height();

    modelInfo text = elementRow(0, false);
    text.msgElem.text_elem_content = QStringLiteral("好的");
    // At 96 DPI the fixed parts come to 7 + 14 + 10 = 31 pixels, to which one line of each font is
    // added.
    QCOMPARE(rowRect(text).height(), scaleByDpi(7) + 2 * scaleByDpi(7) + 2 * scaleByDpi(5) + line9 + line10);
    // Emoji count as 20 pixels; a long text wraps at 240.
    text.msgElem.text_elem_content = QStringLiteral("[微笑][微笑]");
    // Two emoji of 20 and a padding of 7 on either side give 54 pixels at 96 DPI.
    QCOMPARE(activeRect(text).width(), 2 * scaleByDpi(20) + 2 * scaleByDpi(7));
    // Sixty letters without a space leave no word boundary to break at, so the text has to be
    // broken within the word to stay inside 240 pixels.
    text.msgElem.text_elem_content = QString(60, QLatin1Char('w'));
    QCOMPARE(activeRect(text).width(), scaleByDpi(240) + 2 * scaleByDpi(7));
    // A lower bound of two lines, since the real number of lines depends on how wide the font
    // draws the letter.
    QVERIFY(rowRect(text).height() >=
            scaleByDpi(7) + 2 * scaleByDpi(7) + 2 * scaleByDpi(5) + line9 + 2 * line10);
}

void tst_ChatListDelegate::paintsOwnBubbleLeftOfTheAvatar()
{
    const modelInfo info = elementRow(0, true);
    const QRect row = rowRect(info);
    // QRect::right() is left + width - 1, here 599. With 35 for the avatar the bubble must end at
    // 599 - 35 - 20 - 7 = 537.
    const QRect bubble = m_delegate->activeRect(row, info);
    // Right edge 7 pixels left of the avatar, which is 20 pixels in from the row's right end.
    QCOMPARE(bubble.right() + 1, row.right() - scaleByDpi(35) - scaleByDpi(20) - scaleByDpi(7));

    QImage canvas(row.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = row;
    // Paints the row that rowRect stored above; calling the delegate's own activeRect in between
    // did not replace it.
    m_delegate->paint(&painter, option, m_model.index(0, 0));
    painter.end();
    // Two pixels inside the left edge is bubble colour and not text, because the text starts after
    // the 7 pixel padding. Half way down also keeps clear of the corners.
    QCOMPARE(canvas.pixelColor(bubble.left() + 2, bubble.center().y()), QColor(QStringLiteral("#9EE656")));
    QCOMPARE(canvas.pixelColor(bubble.left() - 3, bubble.center().y()), QColor(Qt::white));
}

void tst_ChatListDelegate::paintsEveryKind_data()
{
    QTest::addColumn<modelInfo>("info");
    QTest::addColumn<bool>("paints");

    modelInfo more;
    more.isMoreItem = true;
    QTest::newRow("more") << more << true;
    QTest::newRow("notice") << noticeRow(QStringLiteral("昨天 23:59")) << true;
    // Has a centred text as well as a card, unlike the notice rows, which have the text alone.
    modelInfo custom = elementRow(3, false);
    custom.centerText = QStringLiteral("2026年12月14日 09:05");
    custom.msgElem.custom.data.title = QStringLiteral("案件更新");
    custom.msgElem.custom.data.content = QStringLiteral("（2026）浙0106民初1234号 开庭时间已改期");
    QTest::newRow("custom card") << custom << true;
    for (int kind : {0, 1, 2, 4, 9}) {
        for (bool self : {true, false}) {
            modelInfo info = elementRow(kind, self);
            info.soundPlaying = true;
            info.soundFrame = 1;
            QTest::addRow("kind %d %s", kind, self ? "own" : "peer") << info << true;
        }
    }
    modelInfo uploading = elementRow(4, true);
    uploading.msgStatus = 1;
    uploading.progressCurrent = 300;
    uploading.progressTotal = 1000;
    QTest::newRow("file being sent") << uploading << true;
    // A total of 0 with 5 already counted: a share worked out by plain division would divide by
    // zero, yet the row must still paint.
    modelInfo pie = elementRow(9, false);
    pie.progressCurrent = 5;
    pie.progressTotal = 0;
    QTest::newRow("video, zero total") << pie << true;
    // Expected to leave the canvas untouched, which is the one false in this table.
    QTest::newRow("other kind") << elementRow(8, false) << false;
}

void tst_ChatListDelegate::paintsEveryKind()
{
    QFETCH(modelInfo, info);
    QFETCH(bool, paints);

    const QRect row = rowRect(info);
    QImage canvas(row.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = row;
    // Marks the row as hovered, so that drawing which depends on the mouse being over it is run as
    // well.
    option.state |= QStyle::State_MouseOver;
    m_delegate->paint(&painter, option, m_model.index(0, 0));
    painter.end();
    // Comparing with a blank image of the same size and format tells whether anything was drawn,
    // not whether it was drawn correctly.
    QImage white(row.size(), QImage::Format_ARGB32);
    white.fill(Qt::white);
    QCOMPARE(canvas != white, paints);
    if (!paints)
        QVERIFY(!m_delegate->sizeHint(option, m_model.index(0, 0)).isValid());
}

void tst_ChatListDelegate::revokeAndDeleteOffered_data()
{
    QTest::addColumn<bool>("self");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("revoke");

    // 119, not 120: the clock may tick a second between the stamp and the menu.
    QTest::newRow("own, 119 s") << true << 119 << true;
    QTest::newRow("own, just sent") << true << 0 << true;
    QTest::newRow("own, 121 s") << true << 121 << false;
    // An age of -30 puts the stamp 30 seconds ahead of the clock; a negative age does not count as
    // recent.
    QTest::newRow("own, in the future") << true << -30 << false;
    QTest::newRow("peer's") << false << 0 << false;
}

void tst_ChatListDelegate::revokeAndDeleteOffered()
{
    QFETCH(bool, self);
    QFETCH(int, age);
    QFETCH(bool, revoke);

    modelInfo info = elementRow(0, self);
    info.msgTime = uint64_t(QDateTime::currentSecsSinceEpoch() - age);
    send(QEvent::MouseButtonRelease, info, activeRect(info).center(), Qt::RightButton);
    QMenu *menu = m_delegate->contextMenu();
    QVERIFY(menu->isVisible());
    const QList<QAction *> actions = menu->actions();
    // The menu always holds the same four actions and hides those that do not apply, so the tests
    // can address them by position: 2 is revoke and 3 is delete.
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions.at(2)->isVisible(), revoke);
    QCOMPARE(actions.at(3)->isVisible(), self);

    QSignalSpy revoked(m_delegate, &ChatListDelegate::SigRevokeMsg);
    QSignalSpy deleted(m_delegate, &ChatListDelegate::SigDeleteMsg);
    // Both are triggered even in rows where they are hidden, since hiding does not stop trigger().
    // What counts here is that each signal carries the id of the clicked row.
    actions.at(2)->trigger();
    actions.at(3)->trigger();
    QCOMPARE(revoked.count(), 1);
    QCOMPARE(revoked.first().first().value<uint64_t>(), uint64_t(77));
    QCOMPARE(deleted.first().first().value<uint64_t>(), uint64_t(77));
}

void tst_ChatListDelegate::menuActionsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("openActions");

    QTest::newRow("text") << 0 << false;
    QTest::newRow("sound") << 2 << false;
    QTest::newRow("image") << 1 << true;
    QTest::newRow("file") << 4 << true;
    QTest::newRow("video") << 9 << true;
}

void tst_ChatListDelegate::menuActionsByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, openActions);

    for (bool self : {false, true}) {
        // init runs once per data row, not per pass of this loop, so the menu from the first pass
        // has to be closed here.
        m_delegate->contextMenu()->hide();
        const modelInfo info = elementRow(kind, self);
        const QRect active = activeRect(info);
        // An empty rectangle would make both positions below meaningless.
        QVERIFY(!active.isEmpty());
        // Outside the element nothing happens.
        send(QEvent::MouseButtonRelease, info, QPoint(active.left() - 3, active.top()), Qt::RightButton);
        QVERIFY(!m_delegate->contextMenu()->isVisible());
        send(QEvent::MouseButtonRelease, info, active.center(), Qt::RightButton);
        QVERIFY(m_delegate->contextMenu()->isVisible());
        const QList<QAction *> actions = m_delegate->contextMenu()->actions();
        QCOMPARE(actions.at(0)->isVisible(), openActions);
        QCOMPARE(actions.at(1)->isVisible(), openActions);
    }
}

void tst_ChatListDelegate::noMenuOnNoticeRows_data()
{
    QTest::addColumn<modelInfo>("info");

    QTest::newRow("time") << noticeRow(QStringLiteral("09:05"));
    QTest::newRow("group tip") << noticeRow(QStringLiteral("张三加入了群聊"));
    // Still carries the text element and an id of its own; the centred text is what turns it into
    // a notice with no menu.
    modelInfo revoked = elementRow(0, true);
    revoked.centerText = QStringLiteral("你撤回了一条消息");
    revoked.msgStatus = 6;
    QTest::newRow("revoke notice") << revoked;
    QTest::newRow("other kind") << elementRow(8, false);
}

void tst_ChatListDelegate::noMenuOnNoticeRows()
{
    QFETCH(modelInfo, info);
    QSignalSpy down(m_delegate, &ChatListDelegate::SigDownFile);
    const QRect row = rowRect(info);
    // The centre, a corner and a point near the top in the middle, so that no part of the row
    // reacts.
    for (const QPoint &pos :
         {row.center(), QPoint(row.left() + 1, row.top() + 1), QPoint(kRowWidth / 2, 12)}) {
        send(QEvent::MouseButtonRelease, info, pos, Qt::RightButton);
        send(QEvent::MouseButtonRelease, info, pos, Qt::LeftButton);
        send(QEvent::MouseMove, info, pos, Qt::NoButton);
    }
    QVERIFY(!m_delegate->contextMenu()->isVisible());
    QCOMPARE(down.count(), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_ChatListDelegate::uploadingFileIgnoresClicks()
{
    modelInfo info = elementRow(4, true);
    info.msgStatus = 1;
    // Marked as downloaded so that the sending status 1 is the only thing left to hold back the
    // menu, the click and the cursor.
    info.fileDownloaded = true;
    QSignalSpy down(m_delegate, &ChatListDelegate::SigDownFile);
    const QPoint inside = activeRect(info).center();
    send(QEvent::MouseButtonRelease, info, inside, Qt::RightButton);
    send(QEvent::MouseButtonRelease, info, inside, Qt::LeftButton);
    send(QEvent::MouseMove, info, inside, Qt::NoButton);
    QVERIFY(!m_delegate->contextMenu()->isVisible());
    QCOMPARE(down.count(), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(TipProbe::lastTip(), QString());
}

void tst_ChatListDelegate::peerFileNotDownloadedAsksForIt()
{
    modelInfo info = elementRow(4, false);
    info.fileDownloaded = false;
    info.progressTotal = 2048;
    QSignalSpy down(m_delegate, &ChatListDelegate::SigDownFile);
    send(QEvent::MouseButtonRelease, info, activeRect(info).center(), Qt::LeftButton);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("下载中"));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.first().at(0).value<uint64_t>(), uint64_t(77));
    QCOMPARE(down.first().at(1).value<FileOperateStatus>(), OpenFile);

    // The folder action asks for the download with its own follow-up.
    send(QEvent::MouseButtonRelease, info, activeRect(info).center(), Qt::RightButton);
    m_delegate->contextMenu()->actions().at(1)->trigger();
    QCOMPARE(down.count(), 2);
    QCOMPARE(down.last().at(1).value<FileOperateStatus>(), OpenFolder);

    // A downloaded file that is gone from disk.
    info.fileDownloaded = true;
    info.filePath = QStringLiteral("/nowhere/起诉状.docx");
    TipProbe::clearTip();
    send(QEvent::MouseButtonRelease, info, activeRect(info).center(), Qt::LeftButton);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("文件已删除"));
    // A file gone from disk is reported by the tip alone; the count stays at 2 because no new
    // download is asked for.
    QCOMPARE(down.count(), 2);
}

void tst_ChatListDelegate::leftClicksAndMoreRow()
{
    QSignalSpy images(m_delegate, &ChatListDelegate::SigClickImage);
    QSignalSpy sounds(m_delegate, &ChatListDelegate::SigClickSound);
    QSignalSpy more(m_delegate, &ChatListDelegate::SigMoreMsg);

    const modelInfo image = elementRow(1, false);
    // A press alone does nothing: the click takes effect on release, so one click gives one
    // signal.
    send(QEvent::MouseButtonPress, image, activeRect(image).center(), Qt::LeftButton);
    QCOMPARE(images.count(), 0);
    send(QEvent::MouseButtonRelease, image, activeRect(image).center(), Qt::LeftButton);
    QCOMPARE(images.count(), 1);
    QCOMPARE(images.first().first().toString(), image.imagePath);

    const modelInfo sound = elementRow(2, true);
    send(QEvent::MouseButtonRelease, sound, activeRect(sound).center(), Qt::LeftButton);
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(sounds.first().first().value<modelInfo>().msgId, uint64_t(77));

    modelInfo moreRow;
    moreRow.isMoreItem = true;
    send(QEvent::MouseMove, moreRow, QPoint(10, 5), Qt::NoButton);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // A position far below the row still reaches the delegate here, and leaving the row must take
    // the hand cursor away again.
    send(QEvent::MouseMove, moreRow, QPoint(10, 500), Qt::NoButton);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    send(QEvent::MouseButtonRelease, moreRow, QPoint(10, 5), Qt::LeftButton);
    QCOMPARE(more.count(), 1);

    // A custom card answers any button, but only in its details band.
    QSignalSpy details(m_delegate, &ChatListDelegate::SigClickCustomDetails);
    modelInfo custom = elementRow(3, false);
    custom.centerText = QStringLiteral("2026年12月14日 09:05");
    custom.msgElem.custom.data.title = QStringLiteral("案件更新");
    // For a custom card the active rectangle is the details band and not the whole card, so a
    // click 5 pixels above it misses.
    const QRect band = activeRect(custom);
    QVERIFY(rowRect(custom).contains(band));
    send(QEvent::MouseButtonRelease, custom, QPoint(band.center().x(), band.top() - 5), Qt::LeftButton);
    QCOMPARE(details.count(), 0);
    send(QEvent::MouseButtonRelease, custom, band.center(), Qt::RightButton);
    QCOMPARE(details.count(), 1);
    QVERIFY(!m_delegate->contextMenu()->isVisible());

    // Moving over a picture points; moving off it restores.
    send(QEvent::MouseMove, image, activeRect(image).center(), Qt::NoButton);
    QVERIFY(QGuiApplication::overrideCursor());
    send(QEvent::MouseMove, image, QPoint(1, 1), Qt::NoButton);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_ChatListDelegate::popsOnlyItsOwnCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const modelInfo image = elementRow(1, false);
    // The first move ends outside the picture while only the wait cursor is set, and must not pop
    // it. The next two push the hand cursor and take it off again, leaving the wait cursor on top.
    send(QEvent::MouseMove, image, QPoint(1, 1), Qt::NoButton);
    send(QEvent::MouseMove, image, activeRect(image).center(), Qt::NoButton);
    send(QEvent::MouseMove, image, QPoint(1, 1), Qt::NoButton);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// The sizes are checked at the 96 DPI that the pixel constants are written for.
int main(int argc, char *argv[])
{
    // Has to come before the QApplication is built, because Qt reads the variable when it sets up
    // the screens.
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it, which lets the delegate and its
    // menu go while a QApplication still exists.
    tst_ChatListDelegate test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ChatListDelegate.moc"
