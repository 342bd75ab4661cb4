#pragma once

#include <QAbstractVideoSurface>
#include <QImage>

// Turns every frame a media player presents into a still picture, so that a
// video's first frame can serve as its cover. It keeps nothing: the receiver
// takes what it needs and stops the player.
class VideoSurface final : public QAbstractVideoSurface
{
    Q_OBJECT
    Q_DISABLE_COPY(VideoSurface)

public:
    explicit VideoSurface(QObject *parent = nullptr);
    ~VideoSurface() override;

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType type = QAbstractVideoBuffer::NoHandle) const override;
    // False, and nothing emitted, for an invalid or unreadable frame.
    bool present(const QVideoFrame &frame) override;

signals:
    void signalCoverImage(QImage img);
};
