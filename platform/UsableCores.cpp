/*
 * Counts the cores in the calling thread's affinity mask, falling back on Qt's own count.
 */
#include "platform/UsableCores.h"

#include <QThread>

#include <sched.h>

int usableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    return QThread::idealThreadCount();
}
