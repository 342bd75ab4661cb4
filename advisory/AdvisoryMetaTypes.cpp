/*
 * Registers the advisory value types with Qt's meta-type system under fixed names, so that signals
 * can carry them through queued connections. It has to run before the first such delivery.
 */
#include "advisory/AdvisoryMetaTypes.h"

#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/SharedMetaTypes.h"

void registerAdvisoryMetaTypes()
{
    // Qt looks a type up by this text, so it must match the spelling, namespace included, used in
    // the signal signatures.
    registerWithList<AdvisoryUnitNet::AdvisoryUnit>("AdvisoryUnitNet::AdvisoryUnit",
                                                    "QVector<AdvisoryUnitNet::AdvisoryUnit>");
    qRegisterMetaType<AdvisoryUnitNet::AdvisoryUnitList>("AdvisoryUnitNet::AdvisoryUnitList");
    registerWithList<AdvisoryUnitNet::AdvisoryUnitMember>("AdvisoryUnitNet::AdvisoryUnitMember",
                                                          "QVector<AdvisoryUnitNet::AdvisoryUnitMember>");
    registerWithList<AdvisoryUnitNet::AdvisoryUnitSigningRecord>(
        "AdvisoryUnitNet::AdvisoryUnitSigningRecord", "QVector<AdvisoryUnitNet::AdvisoryUnitSigningRecord>");
    registerWithList<AdvisoryUnitNet::UnitRelevanceCase>("AdvisoryUnitNet::UnitRelevanceCase",
                                                         "QVector<AdvisoryUnitNet::UnitRelevanceCase>");
    qRegisterMetaType<AdvisoryUnitNet::UnitbenchInfo>("AdvisoryUnitNet::UnitbenchInfo");
}
