#include "advisory/AdvisoryMetaTypes.h"

#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/SharedMetaTypes.h"

void registerAdvisoryMetaTypes()
{
    registerWithList<AdvisoryUnitNet::AdvisoryUnitMember>("AdvisoryUnitNet::AdvisoryUnitMember",
                                                          "QVector<AdvisoryUnitNet::AdvisoryUnitMember>");
}
