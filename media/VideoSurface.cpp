#include "media/VideoSurface.h"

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
    QVideoFrame copy(frame);
    if (!copy.map(QAbstractVideoBuffer::ReadOnly))
        return false;
    // Qt Multimedia names no picture format for BGR24 frames, which it
    // hands over when a video stores plain 24-bit pixels.
    const QImage::Format format = copy.pixelFormat() == QVideoFrame::Format_BGR24
                                      ? QImage::Format_BGR888
                                      : QVideoFrame::imageFormatFromPixelFormat(copy.pixelFormat());
    // The picture is copied while the frame's memory is still mapped.
    const QImage image = QImage(copy.bits(), copy.width(), copy.height(), copy.bytesPerLine(), format).copy();
    copy.unmap();
    if (image.isNull())
        return false;
    emit signalCoverImage(image);
    return true;
}
