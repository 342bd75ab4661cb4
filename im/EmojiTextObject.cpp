/*
 * Reserves a fixed square for an inline emoji when the document layout asks for its size, then
 * paints the picture stored in the character's format, stretched to the rectangle the layout hands
 * back.
 */
#include "im/EmojiTextObject.h"

#include "common/UiUtils.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

EmojiTextObject::EmojiTextObject(QObject *parent) : QObject(parent) {}

QSizeF EmojiTextObject::intrinsicSize(QTextDocument *, int, const QTextFormat &)
{
    const int side = scaleByDpi(16);
    return QSizeF(side, side);
}

void EmojiTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                                 const QTextFormat &format)
{
    const QVariant picture = format.property(kPictureProperty);
    QImage image;
    if (picture.userType() == QMetaType::QImage)
        image = picture.value<QImage>();
    else if (picture.userType() == QMetaType::QPixmap)
        image = picture.value<QPixmap>().toImage();
    // A missing property or another type leaves the image null; the square then stays blank.
    if (image.isNull())
        return;
    painter->drawImage(rect, image);
}
