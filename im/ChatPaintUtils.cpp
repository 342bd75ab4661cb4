/*
 * Lays out, measures and draws the text, emoji and pictures of chat bubbles. Text is first cut by
 * splitEmojiText; measureEmojiText and drawEmojiText then run the same walk over the pieces, so a
 * bubble sized by one fits what the other draws as long as both get the same pieces and font. The
 * remaining functions work alone and keep no state, except that loadScaledPixmap shares pictures
 * through Qt's global pixmap cache.
 */
#include "im/ChatPaintUtils.h"

#include "common/UiUtils.h"
#include "im/EmojiTables.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QRect>

#include <cmath>

namespace ChatPaintUtils {

namespace {

// Walks the pieces as they are laid out: visit(piece, isEmoji, x, y, width)
// for each emoji and each character (a surrogate pair counts as one, so that
// Unicode emoji are never cut in half). Returns the number of lines and the
// end position of the last.
template <typename Visit> int layOut(const QStringList &tokens, const QFont &font, int &endX, Visit visit)
{
    const QFontMetrics metrics(font);
    const int lineLimit = scaleByDpi(240);
    const int emojiSize = scaleByDpi(20);
    const int lineHeight = metrics.height();
    int x = 0;
    int lines = 1;
    const auto place = [&](const QString &piece, bool isEmoji, int width) {
        // A piece moves whole to the next line when it would cross the limit; one ending exactly
        // on it stays. At scale 1, twelve emoji of 20 fill 240, and the thirteenth would end at
        // 260, so it starts line two at x 0.
        if (x + width > lineLimit) {
            ++lines;
            x = 0;
        }
        visit(piece, isEmoji, x, (lines - 1) * lineHeight, width);
        x += width;
    };
    for (const QString &token : tokens) {
        // A bracketed piece that is no known emoji falls through and is laid out character by
        // character, like other text.
        if (isEmojiToken(token)) {
            place(token, true, emojiSize);
            continue;
        }
        for (int i = 0; i < token.size(); ++i) {
            int units = 1;
            if (token.at(i).isHighSurrogate() && i + 1 < token.size() && token.at(i + 1).isLowSurrogate())
                units = 2;
            const QString character = token.mid(i, units);
            place(character, false, metrics.horizontalAdvance(character));
            // The loop's own step adds the last unit, so a surrogate pair advances by two in
            // total.
            i += units - 1;
        }
    }
    endX = x;
    return lines;
}

} // namespace

QStringList splitEmojiText(const QString &text)
{
    QStringList tokens;
    QString rest = text;
    // "a[微笑]b" becomes "a", "[微笑]", "b". A piece ends at the first "]", so "[a[b]" stays one
    // piece. Empty text gives an empty list.
    while (rest.contains(QLatin1Char('['))) {
        const int open = rest.indexOf(QLatin1Char('['));
        if (open > 0) {
            tokens << rest.left(open);
            rest.remove(0, open);
        }
        // The text before "[" is already cut off, so a stray "]" ahead of it, as in "a]b[c]",
        // cannot be taken for the closing one.
        const int close = rest.indexOf(QLatin1Char(']'));
        if (close < 0)
            break;
        tokens << rest.left(close + 1);
        rest.remove(0, close + 1);
    }
    if (!rest.isEmpty())
        tokens << rest;
    return tokens;
}

QSize measureEmojiText(const QStringList &tokens, const QFont &font)
{
    int endX = 0;
    const int lines = layOut(tokens, font, endX, [](const QString &, bool, int, int, int) {});
    const int lineLimit = scaleByDpi(240);
    // Wrapped text claims the full limit, however short its last line. No pieces at all still give
    // one line's height, at width 0.
    const int width = lines > 1 ? lineLimit : qMin(endX, lineLimit);
    return QSize(width, lines * QFontMetrics(font).height());
}

void drawEmojiText(QPainter *painter, const QRect &box, const QStringList &tokens, const QFont &font)
{
    const int emojiSize = scaleByDpi(20);
    const int lineHeight = QFontMetrics(font).height();
    painter->save();
    painter->setFont(font);
    int endX = 0;
    layOut(tokens, font, endX, [&](const QString &piece, bool isEmoji, int x, int y, int width) {
        if (isEmoji) {
            const QPixmap picture = loadScaledPixmap(emojiResourcePath(piece), QSize(emojiSize, emojiSize));
            painter->drawPixmap(QRect(box.left() + x, box.top() + y, emojiSize, emojiSize), picture);
        } else {
            painter->drawText(QRect(box.left() + x, box.top() + y, width, lineHeight), Qt::AlignCenter,
                              piece);
        }
    });
    painter->restore();
}

QSize thumbnailSize(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QSize();
    const int maxWidth = scaleByDpi(300);
    const int maxHeight = scaleByDpi(170);
    const int w = pixmap.width();
    const int h = pixmap.height();
    if (w <= maxWidth && h <= maxHeight)
        return QSize(w, h);
    // The side that overshoots more decides the scale. At scale 1, 600 × 200 gives ratios 2 and
    // about 1.18, hence 300 × 100; 200 × 340 gives 100 × 170. Smaller pictures returned above are
    // never enlarged.
    const double rw = double(w) / maxWidth;
    const double rh = double(h) / maxHeight;
    if (rw > rh)
        return QSize(maxWidth, int(h / rw));
    return QSize(int(w / rh), maxHeight);
}

int textHeight(const QString &text, int width, const QFont &font)
{
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const int usable = qMax(1, (width - width % 2) - metrics.averageCharWidth());
    int height = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const int lineWidth = metrics.horizontalAdvance(line);
        if (lineWidth >= usable)
            height += lineHeight * int(std::ceil(double(lineWidth) / usable));
        else
            height += lineHeight;
    }
    return height;
}

QString formatFileSize(qint64 bytes)
{
    if (bytes > 999999)
        return QString::number(bytes / 1000000.0, 'f', 2) + QStringLiteral("MB");
    if (bytes > 999)
        return QString::number(bytes / 1000.0, 'f', 2) + QStringLiteral("KB");
    return QString::number(bytes) + QStringLiteral("B");
}

QPixmap loadScaledPixmap(const QString &path, const QSize &size)
{
    if (!QFileInfo::exists(path))
        return QPixmap();
    // Emoji and icons are drawn many times a second while a list scrolls.
    const QString key = QStringLiteral("chat:%1:%2x%3").arg(path).arg(size.width()).arg(size.height());
    // Only Qt resources are cached: they are built into the program, while a file on disk may
    // change under the same path. The key holds the size, so one picture can be kept at several
    // sizes.
    const bool cacheable = path.startsWith(QLatin1String(":/"));
    QPixmap pixmap;
    if (cacheable && QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    // The result may be smaller than size on one side: 100 × 50 into 20 × 20 gives 20 × 10. Small
    // pictures are enlarged.
    pixmap = QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (cacheable)
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace ChatPaintUtils
