#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;
class QPainter;
class QRect;

// Measuring and drawing the pieces of chat bubbles. Pixel constants pass
// through scaleByDpi, so every result follows the screen's DPI.
namespace ChatPaintUtils {

// Text cut into plain pieces and bracketed pieces ("[微笑]"); an unmatched
// "[" starts a plain piece that runs to the end.
QStringList splitEmojiText(const QString &text);

// The size of the pieces laid out in lines of at most 240 (scaled) pixels,
// emoji tokens as 20 × 20 pictures, other text in font.
QSize measureEmojiText(const QStringList &tokens, const QFont &font);

// Draws the pieces into box as measureEmojiText lays them out.
void drawEmojiText(QPainter *painter, const QRect &box, const QStringList &tokens, const QFont &font);

// The display size of a picture: within 300 × 170 (scaled), aspect ratio
// kept; invalid for a null picture.
QSize thumbnailSize(const QPixmap &pixmap);

// The height of text wrapped to width in font; "\n" starts a line.
int textHeight(const QString &text, int width, const QFont &font);

// "999B", "1.54KB", "2.50MB" (decimal units).
QString formatFileSize(qint64 bytes);

// The picture of the file (format read from its content) scaled into size,
// aspect ratio kept; null when there is no readable picture.
QPixmap loadScaledPixmap(const QString &path, const QSize &size);

} // namespace ChatPaintUtils
