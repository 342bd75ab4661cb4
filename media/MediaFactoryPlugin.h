/*
 * Offers the sound player and video probe to a host as a Qt plugin.
 */
#pragma once

#include "common/MediaFactory.h"

#include <QObject>

// The plugin object of the media library.
class MediaFactoryPlugin final : public QObject, public MediaFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MediaFactory_iid)
    Q_INTERFACES(MediaFactory)
    Q_DISABLE_COPY(MediaFactoryPlugin)

public:
    // Qt creates the plugin object without arguments, so this must remain.
    MediaFactoryPlugin() = default;

    std::unique_ptr<SoundPlayer> createSoundPlayer() override;
    std::unique_ptr<VideoProbe> createVideoProbe() override;
};
