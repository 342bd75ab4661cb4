/*
 * Creates the Qt Multimedia implementations behind the factory interface; each call returns a new
 * object that the caller owns.
 */
#include "media/MediaFactoryPlugin.h"

#include "media/MultimediaSoundPlayer.h"
#include "media/MultimediaVideoProbe.h"

std::unique_ptr<SoundPlayer> MediaFactoryPlugin::createSoundPlayer()
{
    return std::make_unique<MultimediaSoundPlayer>();
}

std::unique_ptr<VideoProbe> MediaFactoryPlugin::createVideoProbe()
{
    return std::make_unique<MultimediaVideoProbe>();
}
