/*
 * Hands out the one msgTaskGlobal, built on first use.
 */
#include "im/msgTaskGlobal.h"

msgTaskGlobal *msgTaskGlobal::instance()
{
    static msgTaskGlobal hub;
    return &hub;
}
