#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A square picture of one colour as PNG bytes, for the fake service to serve
// as a head picture or cover.
inline QByteArray solidPng(const QColor &color, int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
