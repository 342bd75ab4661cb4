#pragma once

#include <thread>

// Reads the font configuration on a thread of its own while the program
// sets up everything else. On Linux, fontconfig's start (its configuration
// files and font caches) is a good part of the time to the first window and
// needs nothing of Qt; the first font Qt loads then finds it done. Made first
// thing in main, joined when destroyed.
class FontWarmUp final
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Qt's own list of the fonts fontconfig knows is filled on first use,
    // under a lock: this fills it on the thread pool instead. Call once the
    // application object exists; a font asked for meanwhile waits for it at
    // most.
    static void readFontListAside();

private:
    std::thread m_thread;
};
