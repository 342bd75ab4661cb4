#include "marketplace/SelvardGlobal.h"

SelvardGlobal *SelvardGlobal::instance()
{
    // Lives as long as the program: pages connect to it at any time.
    static SelvardGlobal *hub = new SelvardGlobal;
    return hub;
}
