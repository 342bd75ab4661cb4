/*
 * Answers the text layout's question for an inline object's size and later paints its text into
 * that box; both read the character format, so the handler keeps no state.
 */
#include "im/DIYTextObjectHandler.h"

#include <QPainter>

DIYTextObjectHandler::DIYTextObjectHandler(QObject *parent) : QObject(parent) {}

DIYTextObjectHandler::~DIYTextObjectHandler() = default;

QSizeF DIYTextObjectHandler::intrinsicSize(QTextDocument *, int, const QTextFormat &format)
{
    // A unit of 16 and the text "@Tom" give a box 64 wide and 16 high. A format without these
    // properties reads as 0 and "", which makes the box empty.
    const int unit = format.intProperty(SizeUnitProperty);
    const int length = format.stringProperty(DisplayTextProperty).size();
    return QSizeF(unit * length, unit);
}

void DIYTextObjectHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                                      const QTextFormat &format)
{
    // The painter is shared with the rest of the document, so the pen must be put back.
    painter->save();
    painter->setPen(QColor(84, 141, 212, 255));
    painter->drawText(rect, format.stringProperty(DisplayTextProperty));
    painter->restore();
}
