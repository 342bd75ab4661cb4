#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace ThreadPriority {

void lowerCurrentThread()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    // On Linux a nice value is a thread's own, named by its id. Raised
    // only: a thread already below it (the whole program started niced)
    // stays where it is.
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0 && now < kBackgroundNice)
        ::setpriority(PRIO_PROCESS, self, kBackgroundNice);
}

} // namespace ThreadPriority
