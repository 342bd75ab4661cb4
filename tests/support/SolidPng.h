#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// A picture of one colour as PNG bytes, for the fake service to serve as a
// head picture, a cover or a photo, or for a test to store as one.
inline QByteArray solidPng(const QColor &color, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

inline QByteArray solidPng(const QColor &color, int side)
{
    return solidPng(color, QSize(side, side));
}
