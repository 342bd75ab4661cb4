#pragma once

// Background work that keeps a core busy for seconds (a large file's copy or
// checksum) runs below the GUI thread: on a machine with few cores the
// window would otherwise wait for its share of the CPU while the work runs.
namespace ThreadPriority {

// Lowers the calling thread's CPU priority for good; once a thread.
void lowerCurrentThread();

// The nice value background threads run at: the lowest ordinary one. The
// work still has every core the window leaves idle; at 10 a key typed while
// two large files hashed took up to half as long again.
constexpr int kBackgroundNice = 19;

} // namespace ThreadPriority
