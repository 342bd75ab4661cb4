/*
 * Hands out the one signal hub, a local static that C++ initialises once even under concurrent
 * calls.
 */
#include "im/net/msgTaskGlobal.h"

msgTaskGlobal *msgTaskGlobal::instance()
{
    static msgTaskGlobal hub;
    return &hub;
}
