/*
 * Keeps the single live bridge in a file-level pointer, which the destructor clears so that
 * instance() can create another.
 */
#include "signin/Bridge.h"

namespace {

Bridge *s_bridge = nullptr;

} // namespace

Bridge *Bridge::instance()
{
    if (!s_bridge)
        s_bridge = new Bridge;
    return s_bridge;
}

Bridge::~Bridge()
{
    if (s_bridge == this)
        s_bridge = nullptr;
}

void Bridge::genUserSig(const QString &unionid, const QString &result)
{
    emit signalGenUserSig(unionid, result);
}
