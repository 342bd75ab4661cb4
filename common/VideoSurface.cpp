/*
 * Turns presented video frames into QImages that own their pixels and emits them, so a receiver
 * can keep a picture after its frame is unmapped.
 */
#include "common/VideoSurface.h"

VideoSurface::VideoSurface(QObject *parent) : QAbstractVideoSurface(parent) {}

VideoSurface::~VideoSurface() = default;

QList<QVideoFrame::PixelFormat> VideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType) const
{
    return {QVideoFrame::Format_RGB32, QVideoFrame::Format_BGR24};
}

bool VideoSurface::present(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return false;
    // Mapping needs a non-const frame; this copy shares the buffer of the one passed in, so no
    // pixels are duplicated here.
    QVideoFrame copy(frame);
    if (!copy.map(QAbstractVideoBuffer::ReadOnly))
        return false;
    // The picture is copied while the frame's memory is still mapped.
    const QImage image = QImage(copy.bits(), copy.width(), copy.height(), copy.bytesPerLine(),
                                QVideoFrame::imageFormatFromPixelFormat(copy.pixelFormat()))
                             .copy();
    copy.unmap();
    if (image.isNull())
        return false;
    emit signalCoverImage(image);
    return true;
}
