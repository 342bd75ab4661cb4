#include "media/MultimediaSoundPlayer.h"

#include <QUrl>

MultimediaSoundPlayer::MultimediaSoundPlayer()
{
    QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                             finish();
                     });
    // Without a sound device the player fails instead of ending: the
    // caller hears of it the same way.
    QObject::connect(&m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), &m_player,
                     [this](QMediaPlayer::Error) { finish(); });
}

MultimediaSoundPlayer::~MultimediaSoundPlayer()
{
    // The player's last signals, while it goes, find no one to tell.
    m_finished = nullptr;
}

void MultimediaSoundPlayer::play(const QString &path, std::function<void()> finished)
{
    // The sound it replaces ends unannounced: the caller knows it replaced it.
    m_finished = nullptr;
    m_player.setMedia(QUrl::fromLocalFile(path));
    m_finished = std::move(finished);
    m_player.play();
}

void MultimediaSoundPlayer::stop()
{
    m_finished = nullptr;
    m_player.stop();
}

void MultimediaSoundPlayer::finish()
{
    // Taken out first: the caller may play the next sound from its callback.
    const std::function<void()> finished = std::move(m_finished);
    m_finished = nullptr;
    if (finished)
        finished();
}
