#pragma once

#include "common/MediaFactory.h"
#include "media/VideoSurface.h"

#include <QMediaPlayer>

// Plays a video without sound into a VideoSurface to learn its length and
// its first frame.
class MultimediaVideoProbe final : public VideoProbe
{
    Q_DISABLE_COPY(MultimediaVideoProbe)

public:
    MultimediaVideoProbe();
    ~MultimediaVideoProbe() override;

    void probe(const QString &path, const VideoProbeCallbacks &callbacks) override;
    void stop() override;

private:
    void reportDuration(qint64 durationMs);
    void reportFrame(const QImage &frame);
    void reportFailure();

    VideoProbeCallbacks m_callbacks;
    bool m_framed = false;
    VideoSurface m_surface;
    QMediaPlayer m_player;
};
