/*
 * Draws, measures and handles the mouse for the rows of the chat list. kindOf sorts a row into a
 * RowKind, and painting, measuring and hit testing all branch on it. layoutRow places avatar, name
 * and element for both paint and activeRect, so the clickable area is the drawn one; measure adds
 * up the same paddings on its own and must be changed along with it. editorEvent copies the row
 * under the mouse into m_menuRow, which the menu's slots later work on. Downloads, playback,
 * revoking and deleting are only requested through signals.
 */
#include "im/ChatListDelegate.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "im/ChatListModel.h"
#include "im/ChatPaintUtils.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace ChatPaintUtils;

namespace {

// These numbers are compared with msgElem.elem_type, so they have to match what the messages
// carry. A type not listed here ends up as RowKind::Other, unless the row is a more row or has a
// centerText.
constexpr int kElemText = 0;
constexpr int kElemImage = 1;
constexpr int kElemSound = 2;
constexpr int kElemCustom = 3;
constexpr int kElemFile = 4;
constexpr int kElemVideo = 9;
constexpr int kStatusSending = 1;
// The measuring width under which rows whose size does not follow the width are kept.
constexpr int kAnyWidth = -2;

const QColor kOwnBubble(QStringLiteral("#9EE656"));
const QColor kPeerBubble(QStringLiteral("#DAD9CF"));
const QColor kGreyText(180, 180, 180);
const QColor kCardGrey(183, 183, 183);
const QColor kMoreText(44, 144, 255);
const QColor kTrack(243, 243, 243);
const QColor kBar(24, 214, 108);
const QColor kCardHover(245, 245, 247);
const QColor kTitleBand(238, 238, 238);
const QColor kDetailsColour(255, 207, 38);

const QString kDetailsText = QStringLiteral("查看详情              >");
const QString kPlayPicture = QStringLiteral(":/images/common/play.png");

QFont chatFont(int points)
{
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPointSize(points);
    return font;
}

// The file's kind by the ending of its path, or of its name when the path
// has none (a peer's path may be empty).
int fileKindOf(const ImServerDefine::FileElemInfo &file)
{
    QString suffix = QFileInfo(file.file_elem_file_path).completeSuffix();
    if (suffix.isEmpty())
        suffix = QFileInfo(file.file_elem_file_name).completeSuffix();
    return getFileKind(QStringLiteral("Y"), QLatin1Char('.') + suffix);
}

// Pen and brush share one colour, so the outline merges with the fill. Both stay set on the
// painter, which is why callers choose their own pen before drawing text.
void fillBubble(QPainter *painter, const QRect &bubble, bool isSelf)
{
    const QColor colour = isSelf ? kOwnBubble : kPeerBubble;
    painter->setPen(colour);
    painter->setBrush(colour);
    const int radius = scaleByDpi(4);
    painter->drawRoundedRect(bubble, radius, radius);
}

} // namespace

// The menu is created without a parent and is therefore deleted in the destructor. Its four
// actions are built once and afterwards only shown or hidden for the row at hand.
ChatListDelegate::ChatListDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_font10(chatFont(scaleByDpi(10))), m_font9(chatFont(scaleByDpi(9))),
      m_menu(new QMenu), m_ownSoundFrames{QStringLiteral(":/images/TaskMsg/soundLeft1.png"),
                                          QStringLiteral(":/images/TaskMsg/soundLeft2.png"),
                                          QStringLiteral(":/images/TaskMsg/soundLeft3.png")},
      m_peerSoundFrames{QStringLiteral(":/images/TaskMsg/soundRight1.png"),
                        QStringLiteral(":/images/TaskMsg/soundRight2.png"),
                        QStringLiteral(":/images/TaskMsg/soundRight3.png")}
{
    registerChatRowMetaTypes();
    m_menu->setFixedWidth(scaleByDpi(120));
    m_openFileAction = m_menu->addAction(QIcon(QStringLiteral(":/images/TaskMsg/openFile.png")),
                                         tr("&打开文件"), this, &ChatListDelegate::OnOpenFile);
    m_openFolderAction = m_menu->addAction(QIcon(QStringLiteral(":/images/TaskMsg/openFolder.png")),
                                           tr("&打开文件夹"), this, &ChatListDelegate::OnOpenFolder);
    m_revokeAction = m_menu->addAction(QIcon(QStringLiteral(":/images/TaskMsg/revokeMsg.png")), tr("&撤回"),
                                       this, &ChatListDelegate::OnRevoke);
    m_deleteAction = m_menu->addAction(QIcon(QStringLiteral(":/images/rightDown/delete.png")), tr("&删除"),
                                       this, &ChatListDelegate::OnDelete);
}

ChatListDelegate::~ChatListDelegate()
{
    // The override cursor belongs to the whole application, so a hand cursor still pushed here
    // would outlive the delegate.
    restoreCursor();
    delete m_menu;
}

QMenu *ChatListDelegate::contextMenu() const
{
    return m_menu;
}

// The order of the tests decides. A custom card may also have a centerText, which paintCustom
// draws as the line above the card, so it must be recognised before the notice test. Any other row
// with a centerText is a notice, whatever its elem_type says.
ChatListDelegate::RowKind ChatListDelegate::kindOf(const modelInfo &info)
{
    if (info.isMoreItem)
        return RowKind::More;
    if (info.msgElem.elem_type == kElemCustom)
        return RowKind::Custom;
    if (!info.centerText.isEmpty())
        return RowKind::Notice;
    switch (info.msgElem.elem_type) {
    case kElemText:
        return RowKind::Text;
    case kElemImage:
        return RowKind::Image;
    case kElemSound:
        return RowKind::Sound;
    case kElemFile:
        return RowKind::File;
    case kElemVideo:
        return RowKind::Video;
    default:
        return RowKind::Other;
    }
}

// The bubble grows linearly with the duration between two limits. Where scaleByDpi leaves values
// unchanged, shortest is 60 and range 180: 30 seconds give 60 + 180 * 30 / 60 = 150, and 60
// seconds or more give 240. A negative duration counts as 0 and gives 60.
int ChatListDelegate::soundWidth(const modelInfo &info) const
{
    const int seconds = info.msgElem.sound.sound_elem_file_time;
    const int shortest = scaleByDpi(60);
    const int range = scaleByDpi(240) - shortest;
    // The threshold is the scaled constant, as the width grows with it.
    const int extra = seconds >= shortest ? range : range * qMax(0, seconds) / shortest;
    return shortest + extra;
}

// Size of the bubble, card or picture alone, without avatar, name or outer gaps. Kinds that have
// no such element return an invalid QSize, which layoutRow takes as the sign to leave element
// empty.
QSize ChatListDelegate::elementSize(const modelInfo &info) const
{
    const int pad = scaleByDpi(7);
    switch (kindOf(info)) {
    case RowKind::Text: {
        // Text and font must be the ones paintText draws with, or the text no longer fits the
        // bubble. The padding added here on both sides is taken off again there.
        const QSize content = measureEmojiText(splitEmojiText(info.msgElem.text_elem_content), m_font10);
        return QSize(content.width() + 2 * pad, content.height() + 2 * pad);
    }
    case RowKind::Image:
        return thumbnailSize(info.imagePixmap);
    case RowKind::Sound:
        return QSize(soundWidth(info), QFontMetrics(m_font10).height() + 2 * pad);
    case RowKind::File:
        return QSize(scaleByDpi(240), scaleByDpi(80));
    case RowKind::Video:
        return thumbnailSize(info.coverPixmap);
    default:
        return QSize();
    }
}

// Own rows are placed from the right edge and show no name; other rows start at the left with the
// name above the element. Unscaled, an own row of width 400 starting at 0 has right() 399, so the
// avatar begins at 399 - 35 - 20 = 344 and a bubble 100 wide at 344 - 7 - 100 = 237.
ChatListDelegate::Layout ChatListDelegate::layoutRow(const QRect &rowRect, const modelInfo &info) const
{
    const int avatarSide = scaleByDpi(35);
    const int gap = scaleByDpi(7);
    const QSize size = elementSize(info);
    Layout layout;
    if (info.isSelf) {
        layout.avatar = QRect(rowRect.right() - avatarSide - scaleByDpi(20), rowRect.top() + scaleByDpi(5),
                              avatarSide, avatarSide);
        if (size.isValid())
            layout.element = QRect(layout.avatar.left() - gap - size.width(), layout.avatar.top(),
                                   size.width(), size.height());
        return layout;
    }
    layout.avatar =
        QRect(rowRect.left() + scaleByDpi(20), rowRect.top() + scaleByDpi(5), avatarSide, avatarSide);
    const QFontMetrics metrics9(m_font9);
    // QRect::right() is the last pixel inside the rectangle. With the row starting at 0, the
    // avatar covers 20 to 54 unscaled and the name begins at 54 + 7 = 61.
    layout.name = QRect(layout.avatar.right() + gap, layout.avatar.top(),
                        metrics9.horizontalAdvance(info.senderName), metrics9.height());
    if (size.isValid())
        layout.element = QRect(layout.name.left(), layout.name.bottom() + gap, size.width(), size.height());
    return layout;
}

// The clickable lower part of a custom card. It is computed upwards from the row's bottom, so
// title and content need not be laid out again. It shares the card's left edge and width, and both
// end at rowRect.bottom() - margin - 1; a change to the card's geometry in paintCustom has to be
// repeated here.
QRect ChatListDelegate::detailsBand(const QRect &rowRect) const
{
    const int margin = scaleByDpi(30);
    const int space = scaleByDpi(10);
    const int details = textHeight(kDetailsText, rowRect.width() - 2 * margin, m_font10);
    return QRect(rowRect.left() + margin, rowRect.bottom() - 2 * space - details - margin,
                 rowRect.width() - 2 * margin, details + 2 * space);
}

// More and notice rows yield an empty rectangle, which contains no point. editorEvent handles the
// more row before it gets here, and a notice therefore never reacts to the mouse.
QRect ChatListDelegate::activeRect(const QRect &rowRect, const modelInfo &info) const
{
    switch (kindOf(info)) {
    case RowKind::Custom:
        return detailsBand(rowRect);
    case RowKind::Text:
    case RowKind::Image:
    case RowKind::Sound:
    case RowKind::File:
    case RowKind::Video:
        return layoutRow(rowRect, info).element;
    default:
        return QRect();
    }
}

void ChatListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // With a ChatListModel the row is used by reference, which saves copying a whole record at
    // every repaint. Any other model is asked through kRowRole, and the local copy then keeps the
    // record alive for the reference.
    const auto *chat = qobject_cast<const ChatListModel *>(index.model());
    const modelInfo copy = chat ? modelInfo() : index.data(kRowRole).value<modelInfo>();
    const modelInfo &info = chat ? chat->rowAt(index.row()) : copy;
    const QRect &rowRect = option.rect;
    const RowKind kind = kindOf(info);
    // This return has to stay ahead of save(), so that every save() is matched by the restore() at
    // the end.
    if (kind == RowKind::Other)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case RowKind::More:
        paintMore(painter, rowRect);
        break;
    case RowKind::Custom:
        paintCustom(painter, option, info);
        break;
    case RowKind::Notice:
        paintNotice(painter, rowRect, info.centerText);
        break;
    default: {
        const Layout layout = layoutRow(rowRect, info);
        const int avatarSide = scaleByDpi(35);
        painter->drawPixmap(layout.avatar, loadAvatarPixmap(info.headPath, QSize(avatarSide, avatarSide), 8));
        if (!info.isSelf) {
            painter->setFont(m_font9);
            painter->setPen(kGreyText);
            painter->drawText(layout.name, Qt::AlignVCenter, info.senderName);
        }
        // Only the element differs between these kinds. The avatar and, for other people's
        // messages, the name have been drawn above in the same way for all of them.
        if (kind == RowKind::Text)
            paintText(painter, layout.element, info);
        else if (kind == RowKind::Image)
            paintPicture(painter, layout.element, info.imagePixmap);
        else if (kind == RowKind::Sound)
            paintSound(painter, layout.element, info);
        else if (kind == RowKind::File)
            paintFile(painter, layout.element, info);
        else if (kind == RowKind::Video)
            paintVideo(painter, layout.element, info);
        break;
    }
    }
    painter->restore();
}

void ChatListDelegate::paintMore(QPainter *painter, const QRect &rowRect) const
{
    painter->setFont(m_font10);
    painter->setPen(kMoreText);
    painter->drawText(rowRect, Qt::AlignCenter, QStringLiteral("查看更多信息"));
}

// The text is centred by its own measured width. A text wider than the row gives a negative offset
// and runs over both edges equally, as it is neither wrapped nor shortened.
void ChatListDelegate::paintNotice(QPainter *painter, const QRect &rowRect, const QString &text) const
{
    const QFontMetrics metrics(m_font9);
    const int width = metrics.horizontalAdvance(text);
    const QRect box(rowRect.left() + (rowRect.width() - width) / 2, rowRect.top() + scaleByDpi(10), width,
                    metrics.height());
    painter->setFont(m_font9);
    painter->setPen(kGreyText);
    painter->drawText(box, Qt::AlignCenter, text);
}

// Stacks the time line, the card, the title band, the content, a separating line and the details
// text from top to bottom. Each rectangle starts from the bottom of the one before, so a changed
// gap moves everything below it and must also be reflected in measure and detailsBand.
void ChatListDelegate::paintCustom(QPainter *painter, const QStyleOptionViewItem &option,
                                   const modelInfo &info) const
{
    const QRect &rowRect = option.rect;
    const ImServerDefine::CustomElemData &data = info.msgElem.custom.data;
    const int margin = scaleByDpi(30);
    const int space = scaleByDpi(10);
    const QFontMetrics metrics10(m_font10);

    const int timeWidth = metrics10.horizontalAdvance(info.centerText);
    const QRect time(rowRect.left() + (rowRect.width() - timeWidth) / 2, rowRect.top(), timeWidth,
                     metrics10.height());
    painter->setPen(kCardGrey);
    painter->drawText(time, Qt::AlignCenter, info.centerText);

    // The height is what remains of the row after the time line, one gap and the bottom margin.
    // The card thus fills the height that measure reserved.
    const QRect card(rowRect.left() + margin, time.bottom() + space, rowRect.width() - 2 * margin,
                     rowRect.height() - space - margin - time.height());
    painter->setBrush(option.state & QStyle::State_MouseOver ? QBrush(kCardHover) : QBrush(Qt::NoBrush));
    painter->setPen(QPen(Qt::black, 0.3));
    const int radius = scaleByDpi(4);
    painter->drawRoundedRect(card, radius, radius);

    const int innerWidth = card.width() - 2 * space;
    const QRect title(card.left() + space, card.top() + space, innerWidth,
                      textHeight(data.title, rowRect.width() - 2 * space, m_font10));
    painter->setPen(kTitleBand);
    painter->setBrush(kTitleBand);
    // The band is inset by 2 pixels so that it does not cover the card's outline. It must be drawn
    // before the title, which would otherwise disappear under it.
    painter->drawRect(QRect(card.left() + 2, card.top() + 2, card.width() - 4, title.height() + space));
    painter->setFont(m_font10);
    painter->setPen(Qt::black);
    painter->drawText(title, Qt::TextWordWrap, data.title);

    const QRect content(card.left() + space, title.bottom() + space, innerWidth,
                        textHeight(data.content, innerWidth, m_font10));
    painter->drawText(content, Qt::AlignVCenter | Qt::TextWrapAnywhere, data.content);

    painter->setPen(QPen(Qt::black, 0.3));
    painter->drawLine(QPoint(card.left() + space, content.bottom() + space),
                      QPoint(card.right() - space, content.bottom() + space));

    // The line lies one gap below the content and the details text two, which leaves one gap
    // between line and text.
    const QRect details(card.left() + space, content.bottom() + 2 * space, innerWidth,
                        textHeight(kDetailsText, innerWidth, m_font10));
    painter->setPen(kDetailsColour);
    painter->drawText(details, Qt::AlignVCenter, kDetailsText);
}

void ChatListDelegate::paintText(QPainter *painter, const QRect &bubble, const modelInfo &info) const
{
    fillBubble(painter, bubble, info.isSelf);
    const int pad = scaleByDpi(7);
    const QStringList tokens = splitEmojiText(info.msgElem.text_elem_content);
    painter->setPen(Qt::black);
    // The bubble was made larger than the text by pad on each side, so shrinking it gives back the
    // measured text area.
    drawEmojiText(painter, bubble.adjusted(pad, pad, -pad, -pad), tokens, m_font10);
}

// Draws the picture scaled into the box with rounded corners. A null picture or an empty box draws
// nothing. The clip is undone by the inner save and restore, so that paintVideo can draw its
// symbol over the cover unclipped.
void ChatListDelegate::paintPicture(QPainter *painter, const QRect &box, const QPixmap &picture) const
{
    if (picture.isNull() || !box.isValid())
        return;
    painter->save();
    QPainterPath clip;
    const int radius = scaleByDpi(6);
    clip.addRoundedRect(box, radius, radius);
    painter->setClipPath(clip);
    painter->drawPixmap(box, picture);
    painter->restore();
}

void ChatListDelegate::paintSound(QPainter *painter, const QRect &bubble, const modelInfo &info) const
{
    fillBubble(painter, bubble, info.isSelf);
    const int iconSide = scaleByDpi(25);
    const int gap = scaleByDpi(7);
    // In an own bubble the icon sits at the right end and the duration to its left; in the other
    // case the order is mirrored.
    const int iconLeft = info.isSelf ? bubble.left() + bubble.width() - iconSide : bubble.left();
    const QRect icon(iconLeft, bubble.top() + (bubble.height() - iconSide) / 2, iconSide, iconSide);
    const QStringList &frames = info.isSelf ? m_ownSoundFrames : m_peerSoundFrames;
    // At rest the last of the three pictures is shown. While playing, soundFrame picks one, and
    // limiting it to 0 to 2 keeps at() inside the list.
    const int frame = info.soundPlaying ? qBound(0, info.soundFrame, 2) : 2;
    painter->drawPixmap(icon, loadScaledPixmap(frames.at(frame), icon.size()));

    const QString duration = QString::number(info.msgElem.sound.sound_elem_file_time) + QStringLiteral("''");
    const int width = QFontMetrics(m_font10).horizontalAdvance(duration);
    const int left = info.isSelf ? icon.left() - gap - width : icon.right() + gap;
    painter->setPen(Qt::black);
    painter->drawText(QRect(left, bubble.top() + gap, width, QFontMetrics(m_font10).height()),
                      Qt::AlignCenter, duration);
}

void ChatListDelegate::paintFile(QPainter *painter, const QRect &card, const modelInfo &info) const
{
    const ImServerDefine::FileElemInfo &file = info.msgElem.file;
    const int gap = scaleByDpi(7);
    const int radius = scaleByDpi(4);
    painter->setPen(QPen(kCardGrey, 0.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(card, radius, radius);

    const QRect icon(card.left() + gap, card.top() + gap, scaleByDpi(45), scaleByDpi(60));
    painter->drawPixmap(icon.topLeft(), loadScaledPixmap(FILE_KIND_ICONS.at(fileKindOf(file)), icon.size()));

    const QFontMetrics metrics10(m_font10);
    // The width is what the card leaves beside the icon: unscaled, 240 - 3 * 7 - 45 = 174. A
    // longer name is shortened in the middle, so its beginning and its ending stay readable.
    const QRect name(icon.right() + gap, icon.top(), scaleByDpi(240) - 3 * gap - scaleByDpi(45),
                     metrics10.height());
    painter->setFont(m_font10);
    painter->setPen(Qt::black);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics10.elidedText(file.file_elem_file_name, Qt::ElideMiddle, name.width()));

    const QString size = formatFileSize(file.file_elem_file_size);
    painter->setFont(m_font9);
    painter->drawText(
        QRect(name.left(), name.bottom() + gap, metrics10.horizontalAdvance(size), metrics10.height()),
        Qt::AlignLeft | Qt::AlignVCenter, size);

    const bool uploading = info.msgStatus == kStatusSending;
    // A file not yet downloaded shows the bar only once progress is above its initial 0; before
    // that the card looks idle.
    const bool downloading = !info.fileDownloaded && info.progressCurrent != 0;
    if (!uploading && !downloading)
        return;
    const int barHeight = scaleByDpi(3);
    const QRect track(card.left(), card.bottom() - barHeight, card.width(), barHeight);
    painter->fillRect(track, kTrack);
    // Without a known total only the empty track is drawn, which also avoids dividing by zero. On
    // a card 240 wide, 30 of 120 gives a bar of 60. The product is formed in double so that large
    // byte counts do not overflow an int, and qMin holds the bar inside the track.
    if (info.progressTotal > 0) {
        const int done = int(double(card.width()) * info.progressCurrent / info.progressTotal);
        painter->fillRect(QRect(track.left(), track.top(), qMin(done, track.width()), barHeight), kBar);
    }
}

void ChatListDelegate::paintVideo(QPainter *painter, const QRect &cover, const modelInfo &info) const
{
    paintPicture(painter, cover, info.coverPixmap);
    if (!cover.isValid())
        return;
    const int side = scaleByDpi(40);
    const QRect box(cover.center().x() - side / 2, cover.center().y() - side / 2, side, side);
    // An own video counts as in transfer while its message is being sent, another person's while
    // its progress is below the total. With both values at 0 the latter is false, so a video whose
    // download has not begun shows the play symbol.
    const bool transferring =
        info.isSelf ? info.msgStatus == kStatusSending : info.progressCurrent < info.progressTotal;
    if (!transferring) {
        painter->drawPixmap(
            box, QPixmap(kPlayPicture).scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    if (info.progressTotal <= 0)
        return;
    // drawPie takes angles in sixteenths of a degree, so a full circle is 360 * 16 = 5760. With 25
    // of 100 transferred, span is 1440, a quarter of the circle.
    const int span = int(360.0 * 16 * info.progressCurrent / info.progressTotal);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    // From 12 o'clock, clockwise (negative angles run clockwise).
    painter->drawPie(box, 90 * 16, -span);
}

// Measuring text is costly and views ask for sizes often, so results are kept in the ChatListModel
// per row and key. Rows from any other model are measured on each call.
QSize ChatListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = option.rect.width();
    const auto *chat = qobject_cast<const ChatListModel *>(index.model());
    if (!chat)
        return measure(width, index.data(kRowRole).value<modelInfo>());
    const int row = index.row();
    const modelInfo &info = chat->rowAt(row);
    // Only a custom card's height follows the width; other rows keep one
    // size whatever width they are asked at.
    const RowKind kind = kindOf(info);
    // A custom card is stored under the real width, because its text wraps differently at another
    // one. The other kinds share the key kAnyWidth, which is negative and so cannot be mistaken
    // for the width of a real row.
    const int key = kind == RowKind::Custom ? width : kAnyWidth;
    // The value read here counts only if isMeasured confirms it; otherwise it is replaced and
    // stored.
    QSize size = chat->measuredSize(row, key);
    if (!chat->isMeasured(row, key)) {
        size = measure(width, info);
        chat->keepMeasuredSize(row, key, size);
    }
    // Bubbles, notices and the more row span the width they are asked at.
    const bool spansWidth =
        kind == RowKind::Text || kind == RowKind::Notice || kind == RowKind::More || kind == RowKind::Sound;
    // A stored size holds the width of the first request. For these kinds it is replaced by the
    // current width, so resizing the view needs no new measuring.
    return spansWidth ? QSize(width, size.height()) : size;
}

// Adds up each kind's height from the gaps that layoutRow and the paint methods use. If one side
// changes alone, neighbouring rows overlap or gaps open between them.
QSize ChatListDelegate::measure(int width, const modelInfo &info) const
{
    const int s3 = scaleByDpi(3);
    const int s5 = scaleByDpi(5);
    const int s7 = scaleByDpi(7);
    const int s10 = scaleByDpi(10);
    const int s20 = scaleByDpi(20);
    const int s30 = scaleByDpi(30);
    const int s35 = scaleByDpi(35);
    const int s80 = scaleByDpi(80);
    const int line10 = QFontMetrics(m_font10).height();
    const int line9 = QFontMetrics(m_font9).height();
    switch (kindOf(info)) {
    case RowKind::More:
        return QSize(width, line10 + s5 + s5);
    case RowKind::Notice:
        return QSize(width, line9 + s5 + s5);
    case RowKind::Custom: {
        // This is the inner width of the card in paintCustom; a row 400 wide leaves 400 - 60 - 20
        // = 320 unscaled.
        const int wrap = width - 2 * s30 - 2 * s10;
        const ImServerDefine::CustomElemData &data = info.msgElem.custom.data;
        // The 30 is the margin below the card. Of the six gaps of 10, one lies between time line
        // and card and five inside the card: above the title, above the content, two around the
        // line and one below the details.
        return QSize(width, s30 + 6 * s10 + textHeight(info.centerText, wrap, m_font10) +
                                textHeight(data.title, wrap, m_font10) +
                                textHeight(data.content, wrap, m_font10) +
                                textHeight(kDetailsText, wrap, m_font10));
    }
    case RowKind::Text: {
        const int h = measureEmojiText(splitEmojiText(info.msgElem.text_elem_content), m_font10).height();
        // An own row is 5 above the bubble, the text with 7 of padding on both sides, and 5 below.
        // Other rows add the name line and the gap of 7 under it.
        return QSize(width, info.isSelf ? s5 + 2 * s7 + s5 + h : s7 + 2 * s7 + s5 + s5 + line9 + h);
    }
    case RowKind::Sound:
        return QSize(width, info.isSelf ? s5 + s5 + line10 + 2 * s7 : s7 + s5 + s5 + line9 + line10 + 2 * s7);
    case RowKind::Image:
    case RowKind::Video: {
        QSize picture = thumbnailSize(kindOf(info) == RowKind::Image ? info.imagePixmap : info.coverPixmap);
        // A missing picture counts as -1 by -1, so the paddings still produce a valid row size.
        if (!picture.isValid())
            picture = QSize(-1, -1);
        const int rowWidth = picture.width() + s7 + s20 + s20 + s35;
        return QSize(rowWidth,
                     info.isSelf ? picture.height() + s5 + s5 : line9 + picture.height() + s7 + s5 + s5);
    }
    case RowKind::File: {
        const int rowWidth = scaleByDpi(240) + s35 + s7 + s20 + s20;
        // Own file rows come to 3 + 80 + 5 + 5 = 93 unscaled, of which 80 is the card that
        // elementSize reports.
        const int own = s3 + s80 + s5 + s5;
        return QSize(rowWidth, info.isSelf ? own : own + s7 + line9);
    }
    default:
        return QSize();
    }
}

// Mouse actions take effect on release; a press or double click only refreshes the stored row and
// the cursor. Every path ends in the base class's handler, whose result is returned.
bool ChatListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    // The types are checked first because the cast to QMouseEvent below is valid only for these
    // events.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    const modelInfo info = index.data(kRowRole).value<modelInfo>();
    // The cursor is reset on each mouse event and pushed again further down if the position calls
    // for it. Leaving a clickable area for another spot in the list thus brings the normal cursor
    // back.
    restoreCursor();
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool release = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;
    const RowKind kind = kindOf(info);

    if (kind == RowKind::More) {
        if (option.rect.contains(mouse->pos())) {
            if (release)
                emit SigMoreMsg();
            else if (move)
                setPointingCursor();
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    // A file still being sent has nothing to offer yet.
    if (kind == RowKind::File && info.msgStatus == kStatusSending)
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    // The row is stored as a copy, so a menu action chosen later still refers to this message even
    // if the list has changed by then.
    m_menuRow = info;
    m_deleteAction->setVisible(info.isSelf);
    const QRect active = activeRect(option.rect, info);
    if (!active.contains(mouse->pos()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    if (move) {
        // Text offers only a menu on right click, so it keeps the normal cursor.
        if (kind != RowKind::Text)
            setPointingCursor();
    } else if (release) {
        const bool left = mouse->button() == Qt::LeftButton;
        const bool right = mouse->button() == Qt::RightButton;
        switch (kind) {
        // Unlike the other kinds, a card does not look at the button: any release inside the
        // details band emits.
        case RowKind::Custom:
            emit SigClickCustomDetails(info);
            break;
        case RowKind::Text:
            if (right)
                showMenu(false);
            break;
        case RowKind::Sound:
            if (left)
                emit SigClickSound(info);
            else if (right)
                showMenu(false);
            break;
        case RowKind::Image:
            if (left)
                emit SigClickImage(info.imagePath);
            else if (right)
                showMenu(true);
            break;
        case RowKind::File:
        case RowKind::Video:
            if (left)
                OnOpenFile();
            else if (right)
                showMenu(true);
            break;
        default:
            break;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Adapts the shared menu to the row in m_menuRow before showing it at the mouse position. Delete
// has already been shown or hidden by editorEvent.
void ChatListDelegate::showMenu(bool withOpenActions)
{
    m_openFileAction->setVisible(withOpenActions);
    m_openFolderAction->setVisible(withOpenActions);
    // Converting msgTime to a signed 64-bit value lets the age become negative when the local
    // clock is behind: a message of second 1000 seen at second 990 gives -10. Revoke is then
    // hidden, as it is for a message older than kRevokeWindowSecs.
    const qint64 age = QDateTime::currentSecsSinceEpoch() - qint64(m_menuRow.msgTime);
    m_revokeAction->setVisible(m_menuRow.isSelf && age >= 0 && age <= kRevokeWindowSecs);
    showOnScreen(m_menu, QCursor::pos());
}

// Override cursors form a stack, and m_cursorPushed can record only one entry. Callers must
// therefore run restoreCursor first, as editorEvent does, or an extra entry would remain.
void ChatListDelegate::setPointingCursor()
{
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_cursorPushed = true;
}

void ChatListDelegate::restoreCursor()
{
    // Only the cursor pushed here is popped: others belong to someone else.
    if (!m_cursorPushed)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_cursorPushed = false;
}

// Serves both the menu entry and a left click on a file or video. It acts on the m_menuRow copy,
// so the download state is the one the row had at the last mouse event.
void ChatListDelegate::OnOpenFile()
{
    switch (kindOf(m_menuRow)) {
    case RowKind::Image:
        if (QFileInfo(m_menuRow.imagePath).isFile()) {
            // If the picture cannot be opened, its folder is shown instead.
            if (!openPicture(m_menuRow.imagePath))
                openContainingFolder(m_menuRow.imagePath);
        } else {
            Global::showErrorTip(QStringLiteral("文件已删除"));
        }
        break;
    case RowKind::File:
        // A file that was never downloaded is requested by msgId, with OpenFile naming the wish
        // behind the request. One that was downloaded but is gone from the disk only gives a tip
        // and is not fetched again.
        if (!m_menuRow.fileDownloaded) {
            Global::showInfoTip(QStringLiteral("下载中"));
            emit SigDownFile(m_menuRow.msgId, OpenFile);
        } else if (QFileInfo(m_menuRow.filePath).isFile()) {
            openDownloadedFile(m_menuRow.filePath);
        } else {
            Global::showErrorTip(QStringLiteral("文件已删除"));
        }
        break;
    case RowKind::Video:
        // A video has no such flag check: a missing local file is taken as not yet downloaded and
        // is requested.
        if (QFileInfo(m_menuRow.videoPath).isFile())
            openDownloadedFile(m_menuRow.videoPath);
        else
            emit SigDownFile(m_menuRow.msgId, OpenFile);
        break;
    default:
        break;
    }
}

// Only a file starts a download from here. An image or video without a local file leads to the tip
// at the end, as does a downloaded file that has since been removed.
void ChatListDelegate::OnOpenFolder()
{
    QString path;
    switch (kindOf(m_menuRow)) {
    case RowKind::Image:
        path = m_menuRow.imagePath;
        break;
    case RowKind::File:
        if (!m_menuRow.fileDownloaded) {
            Global::showInfoTip(QStringLiteral("下载中"));
            emit SigDownFile(m_menuRow.msgId, OpenFolder);
            // Returning here skips the check below, which would report a file still to be
            // downloaded as deleted.
            return;
        }
        path = m_menuRow.filePath;
        break;
    case RowKind::Video:
        path = m_menuRow.videoPath;
        break;
    default:
        return;
    }
    if (QFileInfo(path).isFile())
        openContainingFolder(path);
    else
        Global::showErrorTip(QStringLiteral("文件已删除"));
}

// Passes on only the message id; the row itself is not touched here, and neither is it in
// OnDelete.
void ChatListDelegate::OnRevoke()
{
    emit SigRevokeMsg(m_menuRow.msgId);
}

void ChatListDelegate::OnDelete()
{
    emit SigDeleteMsg(m_menuRow.msgId);
}
