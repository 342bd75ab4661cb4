#include "home/HomeMetaTypes.h"

#include "home/net/MessageNet.h"
#include "network/net/SharedMetaTypes.h"

void registerHomeMetaTypes()
{
    // The home dashboard's messages.
    qRegisterMetaType<MessageNet::ModuleStatusInfo>("MessageNet::ModuleStatusInfo");
}
