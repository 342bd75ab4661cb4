#pragma once

#include <memory>

class MediaFactory;
class QString;
class SoundPlayer;
class VideoProbe;

// The loader of the media library, which lies beside the program.
namespace Media {

// The library's file name.
QString libraryFileName();
// The factory: the one setFactory gave, or the library's, loaded on the
// first call; nullptr (with a warning) when the library is missing or
// broken.
MediaFactory *factory();
// A new player or probe of factory(); nullptr when it has none.
std::unique_ptr<SoundPlayer> createSoundPlayer();
std::unique_ptr<VideoProbe> createVideoProbe();
// Puts factory in place of the library's (nullptr: the library's again).
// Tests use it to hand over frames and ends of sounds themselves.
void setFactory(MediaFactory *factory);

} // namespace Media
