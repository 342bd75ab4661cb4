#pragma once

#include "TestTimeouts.h"
#include "platform/imsdk/ImSdkTestControl.h"

#include <QCoreApplication>

// The IM stand-in answers and pushes on a thread of its own, and the program
// hands what it gets there to the GUI thread as queued calls. Waits until
// that thread has nothing queued or running, then delivers the queued calls,
// again until what they started is done too. After it, every answer and push
// so far has reached the program: a check that one did nothing can follow at
// once. False when the stand-in stayed busy past the ceiling.
inline bool imDelivered()
{
    do {
        if (!ImSdkTestControl::waitForIdle(TestEnv::waitMs))
            return false;
        QCoreApplication::sendPostedEvents();
    } while (!ImSdkTestControl::waitForIdle(0));
    return true;
}
