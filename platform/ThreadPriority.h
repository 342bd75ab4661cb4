#pragma once

// Background work that keeps a core busy for seconds (a large file's copy or
// checksum) runs below the GUI thread: on a machine with few cores the
// window would otherwise wait for its share of the CPU while the work runs.
namespace ThreadPriority {

// Lowers the calling thread's CPU priority for good; once a thread.
void lowerCurrentThread();

// The nice value background threads run at.
constexpr int kBackgroundNice = 10;

} // namespace ThreadPriority
