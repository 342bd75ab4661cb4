/*
 * Plays one local sound at a time and calls back when it ends or fails.
 */
#pragma once

#include "common/MediaFactory.h"

#include <QMediaPlayer>

// Plays a sound file through Qt Multimedia.
class MultimediaSoundPlayer final : public SoundPlayer
{
    Q_DISABLE_COPY(MultimediaSoundPlayer)

public:
    MultimediaSoundPlayer();
    ~MultimediaSoundPlayer() override;

    void play(const QString &path, std::function<void()> finished) override;
    void stop() override;

private:
    void finish();

    std::function<void()> m_finished;
    // Declared last, so destroyed first, while m_finished still exists.
    QMediaPlayer m_player;
};
