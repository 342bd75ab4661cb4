#pragma once

#include "common/Media.h"
#include "common/MediaFactory.h"

#include <utility>

// Stands in for the media library while it lives: it records what is played
// and probed, and the test hands over frames, lengths, failures and the ends
// of sounds itself, as the library would.
class FakeMedia final : public MediaFactory
{
public:
    FakeMedia() { Media::setFactory(this); }
    ~FakeMedia() override { Media::setFactory(nullptr); }
    FakeMedia(const FakeMedia &) = delete;
    FakeMedia &operator=(const FakeMedia &) = delete;

    std::unique_ptr<SoundPlayer> createSoundPlayer() override { return std::make_unique<Sound>(*this); }
    std::unique_ptr<VideoProbe> createVideoProbe() override { return std::make_unique<Probe>(*this); }

    // The last sound played and the last video probed.
    QString soundPath;
    QString probePath;
    bool playing() const { return bool(m_finished); }
    bool probing() const { return m_probing; }

    void endSound() { call(std::exchange(m_finished, nullptr)); }
    void presentFrame(const QImage &frame) { call(m_callbacks.firstFrame, frame); }
    void reportDuration(qint64 durationMs) { call(m_callbacks.duration, durationMs); }
    void failProbe() { call(m_callbacks.failed, QStringLiteral("unreadable")); }

private:
    struct Sound final : SoundPlayer
    {
        explicit Sound(FakeMedia &media) : media(media) {}
        void play(const QString &path, std::function<void()> finished) override
        {
            media.soundPath = path;
            media.m_finished = std::move(finished);
        }
        void stop() override { media.m_finished = nullptr; }
        FakeMedia &media;
    };
    struct Probe final : VideoProbe
    {
        explicit Probe(FakeMedia &media) : media(media) {}
        void probe(const QString &path, const VideoProbeCallbacks &callbacks) override
        {
            media.probePath = path;
            media.m_callbacks = callbacks;
            media.m_probing = true;
        }
        void stop() override
        {
            media.m_callbacks = {};
            media.m_probing = false;
        }
        FakeMedia &media;
    };

    // A copy is called: the receiver may stop the probe, clearing the original.
    template <typename Callback, typename... Args> static void call(Callback callback, Args... args)
    {
        if (callback)
            callback(args...);
    }

    std::function<void()> m_finished;
    VideoProbeCallbacks m_callbacks;
    bool m_probing = false;
};
