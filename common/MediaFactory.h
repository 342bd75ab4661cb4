#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

// Sound and video live in a library of their own (media/), loaded on first
// use (Media::factory), so that the program starts without Qt Multimedia and
// the audio stack it brings. The library knows nothing of the program: only
// Qt's core and gui types and callbacks cross this interface. Callbacks run
// on the thread that made the object, never after stop() or its deletion.

// Plays voice messages, one at a time.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    // Plays the file from its start, in place of what was playing. finished
    // is called once, when the sound ends or cannot be played.
    virtual void play(const QString &path, std::function<void()> finished) = 0;
    virtual void stop() = 0;
};

// What a probed video reports. Each callback may be empty.
struct VideoProbeCallbacks
{
    // The video's length, once known (it may come more than once).
    std::function<void(qint64 durationMs)> duration;
    // The video's first frame.
    std::function<void(const QImage &frame)> firstFrame;
    // The file cannot be read as a video.
    std::function<void(const QString &reason)> failed;
};

// Opens a video without sound to learn its length and first frame.
class VideoProbe
{
public:
    virtual ~VideoProbe() = default;

    // Starts on path, in place of the video probed before.
    virtual void probe(const QString &path, const VideoProbeCallbacks &callbacks) = 0;
    virtual void stop() = 0;
};

class MediaFactory
{
public:
    virtual ~MediaFactory() = default;

    virtual std::unique_ptr<SoundPlayer> createSoundPlayer() = 0;
    virtual std::unique_ptr<VideoProbe> createVideoProbe() = 0;
};

#define MediaFactory_iid "org.torvale.MediaFactory/1.0"
Q_DECLARE_INTERFACE(MediaFactory, MediaFactory_iid)
