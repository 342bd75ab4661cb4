/*
 * Creates the hub on first use and returns the same object ever after.
 */
#include "case/CaseGlobal.h"

CaseGlobal *CaseGlobal::instance()
{
    static CaseGlobal hub;
    return &hub;
}
