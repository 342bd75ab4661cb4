#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

// fontconfig sets its configuration up once per process and may be called
// from any thread; should Qt ask before this thread is done, both read it and
// one copy is dropped.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}

void FontWarmUp::readFontListAside()
{
    QThreadPool::globalInstance()->start([] { const QFontDatabase fonts; });
}
