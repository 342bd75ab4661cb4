#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

// fontconfig sets its configuration up once per process and may be called
// from any thread; should Qt ask before this thread is done, both read it and
// one copy is dropped.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}
