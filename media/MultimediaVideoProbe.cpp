#include "media/MultimediaVideoProbe.h"

#include <QUrl>

MultimediaVideoProbe::MultimediaVideoProbe() : m_player(nullptr, QMediaPlayer::VideoSurface)
{
    m_player.setMuted(true);
    m_player.setVideoOutput(&m_surface);
    QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player,
                     [this](qint64 durationMs) { reportDuration(durationMs); });
    // Some files tell their length only in their meta data.
    QObject::connect(&m_player, &QMediaPlayer::metaDataAvailableChanged, &m_player, [this](bool available) {
        const QString key = QStringLiteral("Duration");
        if (available && m_player.availableMetaData().contains(key))
            reportDuration(m_player.metaData(key).toLongLong());
    });
    QObject::connect(&m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), &m_player,
                     [this](QMediaPlayer::Error) { reportFailure(); });
    QObject::connect(&m_surface, &VideoSurface::signalCoverImage, &m_player,
                     [this](const QImage &frame) { reportFrame(frame); });
}

MultimediaVideoProbe::~MultimediaVideoProbe()
{
    // The player's last signals, while it goes, find no one to tell.
    m_callbacks = {};
}

void MultimediaVideoProbe::probe(const QString &path, const VideoProbeCallbacks &callbacks)
{
    stop();
    m_callbacks = callbacks;
    m_player.setMedia(QUrl::fromLocalFile(path));
    m_player.play();
}

void MultimediaVideoProbe::stop()
{
    // Cleared first: the player's signals while it stops find no probe.
    m_callbacks = {};
    m_framed = false;
    m_player.stop();
    m_player.setMedia(QMediaContent());
}

// Each report calls a copy: the caller may stop the probe from its callback,
// which clears the callbacks.
void MultimediaVideoProbe::reportDuration(qint64 durationMs)
{
    const auto duration = m_callbacks.duration;
    if (duration && durationMs > 0)
        duration(durationMs);
}

void MultimediaVideoProbe::reportFrame(const QImage &frame)
{
    const auto firstFrame = m_callbacks.firstFrame;
    if (m_framed || !firstFrame)
        return;
    m_framed = true;
    firstFrame(frame);
}

void MultimediaVideoProbe::reportFailure()
{
    const auto failed = m_callbacks.failed;
    if (failed)
        failed(m_player.errorString());
}
